// The own-commander dialog's working state and its OK rule, shared by the dialog of the
// game and the scripted one of the tests: commander 1's name, skills, portrait and job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kUserCommander = 1;        ///< the player's own commander
inline constexpr int kUserNameBytes = 16;       ///< Shift-JIS bytes of the name
inline constexpr int kUserSkillLimit = 3;       ///< skills that may be chosen
inline constexpr int kUserSkillChoices = 12;    ///< list entry n stands for skill bit n
inline constexpr int kFirstUserFace = 251;      ///< portraits 251..255
inline constexpr int kUserFaceCount = 5;
inline constexpr int kUserJobCount = 4;         ///< 1 "車長" .. 4 "艦長"
inline constexpr std::string_view kDefaultUserName = "Korvalis五郎";

// What the portrait's scroll bar reports.
enum class PortraitScroll { LineUp, LineDown, PageUp, PageDown, Thumb, Other };

class UserCharModel {
public:
    std::string name{kDefaultUserName};  ///< UTF-8 as typed; cut to 16 Shift-JIS bytes on OK
    int job = 1;                         ///< 1..4, 0 when no job button is on

    /// The skill list reports its selected entries (in list order): answers the entry to
    /// deselect again when a fourth was chosen, else -1 (and the selection is remembered).
    int SkillSelectionChanged(const std::vector<int>& selected);
    const std::vector<int>& Skills() const { return skills_; }

    /// Moves the portrait index by the scroll code; `thumb` is the thumb's position.
    int ScrollPortrait(PortraitScroll code, int thumb = 0);
    int Portrait() const { return portrait_; }
    int Face() const { return kFirstUserFace + portrait_; }

    /// OK: name, exactly the chosen skills, face and job (when one is on) into commander 1.
    void Apply() const;

private:
    std::vector<int> skills_;  ///< the remembered selection, at most three entries
    int portrait_ = 0;         ///< 0..4
};

/// The text of skill list entry `entry` (skill bit `entry`).
const char* UserSkillText(int entry);
/// The labels of the four job buttons, job 1 first.
extern const char* const kUserJobLabels[kUserJobCount];
