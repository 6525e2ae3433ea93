// What the status window of a computer run shows: the acting troop of the action request, its
// camp, its action and its target. Built for every paint; it never changes the request.
#pragma once

#include <string>

#include "data/force_tables.h"

/// `ThinkStatus`: the acting troop of the `ActionRequest`, read for one paint.
class ThinkStatus {
public:
    ThinkStatus();  ///< InitThinkStatus: the accessor, then `LoadThinkStatus`

    /// `LoadThinkStatus`: valid when the request names a troop in use.
    void LoadThinkStatus();
    bool IsThinkStatusValid() const { return valid_ != 0; }
    /// `GetActingCampFlag`: the flag of the troop's camp (its weapon series).
    int GetActingCampFlag() const;
    int GetActingTroopCamp() const;
    /// `GetActingTroopName`: the troop's name (UTF-8).
    const char* GetActingTroopName();
    /// `GetActingTroopSilhouette`: the troop's "shilet" icon.
    int GetActingTroopSilhouette() const;
    /// `FormatActingText`: "%s行動中" with the action's name; null without an action.
    const char* FormatActingText();
    /// `FormatActingTargetText`: "目標部隊 %s" with the target's name for an attack or fire at
    /// a troop; else empty.
    const char* FormatActingTargetText();

private:
    TroopCursor troop_;
    int valid_ = 0;
    std::string text_;  ///< overwritten by each text getter
};
