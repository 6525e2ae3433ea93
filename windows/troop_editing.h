// Troop editing: the working copy of one division's troops and the commander candidates
// that the troop editing dialogs change, written to the game tables only on OK. Shared by the
// game's dialogs and the tests' scripts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/force_types.h"

inline constexpr int kTroopEditNameBytes = 16;  ///< troop and commander names
inline constexpr int kCandidatePilots = 122;    ///< commanders 0..121 may be chosen here
inline constexpr int kShownAbilities = 6;       ///< the commander dialog shows six at most
inline constexpr int kAbilityCount = 12;

/// One troop of the division as the dialogs edit it. Names are Shift-JIS, terminated.
struct TroopEditEntry {
    int mark = 0;   ///< the unit type's class mark
    int troop = 0;  ///< troop number
    int pilot = 0;  ///< commander number, 0 none
    char troopName[kTroopEditNameBytes + 1] = {};
    char pilotName[kTroopEditNameBytes + 1] = {};
    bool changed = false;
};

/// `DivisionTroopList`: the working copy of a division's troops.
class DivisionTroopList {
public:
    /// `LoadDivisionTroopList`: one entry per troop slot in use, in slot order.
    void Load(int divisionNo);
    /// `WriteDivisionTroopList`: the changed entries' names and commanders into the tables.
    void Write() const;

    int Count() const { return count_; }
    int DivisionType() const { return type_; }
    /// Entry 0..19, null for any other index.
    const TroopEditEntry* Entry(int entry) const;
    TroopEditEntry* Entry(int entry);
    /// UTF-8 names of an entry; empty for an invalid one.
    std::string TroopName(int entry) const;
    std::string PilotName(int entry) const;
    /// A confirmed rename: the name (cut to 16 bytes) and the changed mark.
    void Rename(int entry, std::string_view utf8);

private:
    std::string name_;  ///< the division's name, Shift-JIS
    int camp_ = 0, type_ = 0, count_ = 0;
    TroopEditEntry entries_[kDivisionTroops];
};

/// One commander the player may choose.
struct Candidate {
    int pilot = 0;
    std::string name;  ///< UTF-8
    int skills = 0;    ///< bit n - 1 = ability n
};

/// `CommanderCandidates`: the run's copy of which troop each commander 0..121 leads, and the
/// candidates offered to one troop.
class CommanderCandidates {
public:
    /// The copy taken from the commander table when the run starts.
    void CopyCommanderTroops();
    /// `FillCommanderCandidates` for troop `troopNo` of a division of `divisionType`, with
    /// `current` as its commander (−1: the troop's own).
    void Fill(int troopNo, int divisionType, int current);
    /// `ChooseCandidate`: the chosen commander is that row's.
    void Choose(int row);
    /// After OK of the commander dialog: the entry's old commander freed in the copy, the
    /// chosen one bound to the entry's troop, the entry changed. Only commanders 0..121 are in
    /// the copy: one above keeps his troop in it until the tables are written.
    void Apply(TroopEditEntry& entry);

    int Count() const { return int(candidates_.size()); }
    const Candidate& At(int row) const { return candidates_[size_t(row)]; }
    int SelectedRow() const { return selected_; }
    void SelectRow(int row);
    int Chosen() const { return chosen_; }
    /// The commander dialog's caption: the troop name, " - " and the selected candidate's.
    std::string Caption() const;
    /// The copy's troop of commander 0..121; 0 for any other.
    int TroopOf(int pilot) const;

private:
    uint16_t troops_[kCandidatePilots] = {};
    std::vector<Candidate> candidates_;
    std::string troopName_;  ///< UTF-8
    int current_ = 0, chosen_ = 0, selected_ = 0;
};

/// The abilities 1..12 of `skills` that the commander dialog shows, in order, at most six.
std::vector<int> ShownAbilities(int skills);

/// One run of `EditDivisionTroops`: both working lists and the troop list's selection.
struct TroopEditing {
    DivisionTroopList troops;
    CommanderCandidates candidates;
    int selected = -1;  ///< entry selected in the troop list, −1 none

    void Select(int entry);
    /// Fills the candidates for the selected entry, before the commander dialog opens; false
    /// when no entry is selected.
    bool PrepareCommanderChoice();
    /// The commander dialog's OK on candidate `row`.
    void ConfirmCommander(int row);
};

/// `EditDivisionTroops`' steps: the lists loaded, every command suspended while `dialog` runs
/// (1 OK, 0 Cancel), the changes written after OK. Answers the dialog's result. `EditDivisionTroops`
/// runs it over dialog 107, or headless over the steps of headless/division_dialog_scripts.h.
int RunEditDivisionTroops(int divisionNo, const std::function<int(TroopEditing&)>& dialog);
