// The camp set-up dialog's working copy of the eight camps and its OK rule, shared by the
// dialog of the game and the scripted one of the tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/campaign_types.h"

inline constexpr int kCampNameBytes = 20;    ///< Shift-JIS bytes of a camp name
inline constexpr int kBudgetDigits = 6;      ///< the budget edit holds 0..999999
inline constexpr int kSeriesChoices = 11;    ///< weapon series 1..11 are offered

/// One camp as the dialog edits it.
struct CampSetupEntry {
    bool inPlay = false;
    std::string name;        ///< Shift-JIS, at most kCampNameBytes
    uint8_t series = 0;      ///< weapon series; 0 out of play
    int32_t budget = 0;
    uint8_t alliance = 0;    ///< the camp record's alliance mask, written back as read
};

class CampSetupModel {
public:
    /// The working copy taken from the camp records; the first entry selected.
    void Load();

    /// One list entry per camp in play, in camp order; each stands for the camp it shows.
    int EntryCount() const { return int(listed_.size()); }
    int EntryCamp(int entry) const;
    /// "%s:%s": the camp's colour word and its working name (UTF-8).
    std::string EntryText(int entry) const;
    /// Whether the entry's text is white: its camp colour's red + green + blue <= 381.
    bool EntryTextWhite(int entry) const;

    int SelectedEntry() const { return selected_; }
    int SelectedCamp() const { return EntryCamp(selected_); }
    /// Another entry becomes the selected one (the caller stored the fields first); the
    /// player's camp follows the selection at once.
    void Select(int entry);

    /// The selected camp's fields as the dialog shows them.
    std::string Name() const;       ///< UTF-8
    int SeriesChoice() const;       ///< list index of the series (series - 1), -1 for none
    std::string BudgetText() const; ///< unsigned decimal
    /// Stores an edited field of the selected camp: the name cut to 20 Shift-JIS bytes on a
    /// character boundary; the series by list index; the budget from its digits (empty 0).
    void StoreName(std::string_view utf8);
    void StoreSeries(int choice);
    void StoreBudget(std::string_view digits);

    /// OK: the player's camp and side mask from the selection; every camp's fields written
    /// back; the working series and alliance copies retaken from the camps.
    void Apply() const;

    const CampSetupEntry& Camp(int camp) const { return camps_[camp - 1]; }

private:
    CampSetupEntry& Selected() { return camps_[SelectedCamp() - 1]; }
    const CampSetupEntry& Selected() const { return camps_[SelectedCamp() - 1]; }

    CampSetupEntry camps_[kCampCount];
    std::vector<int> listed_;  ///< camp number of each entry
    int selected_ = 0;
};

/// The text of series list entry `choice` (series choice + 1).
const char* SeriesChoiceText(int choice);

/// Whether a typed character may go into the budget: a digit or a control character.
bool IsBudgetCharacter(char32_t c);
