// The troop editing dialogs' working lists.
#include "windows/troop_editing.h"

#include <algorithm>
#include <cstring>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/unit_jobs.h"
#include "plat/sjis.h"
#include "rules/division_records.h"
#include "shell/command_state.h"

namespace {

// dest must hold kTroopEditNameBytes + 1 bytes. Clearing all of them first leaves a terminator
// even behind a name of the full 16 bytes, and a null src yields an empty name.
void CopyName(char* dest, const char* src)
{
    std::memset(dest, 0, kTroopEditNameBytes + 1);
    if (src) std::memcpy(dest, src, strnlen(src, kTroopEditNameBytes));
}

// Troop numbers start at 1 and the table at 0, so number 1 is Troops[0]. Number 0, a number past
// the table or a table that is not set gives null.
Troop* TroopOfNo(int troopNo) { return Troops && troopNo >= 1 && troopNo <= kTroopCount ? &Troops[troopNo - 1] : nullptr; }
// Commander numbers index the table directly. Number 0 therefore gives a real record, and code
// that treats 0 as no commander has to test for it separately.
Pilot* PilotOfNo(int pilotNo) { return Pilots && pilotNo >= 0 && pilotNo < kPilotCount ? &Pilots[pilotNo] : nullptr; }
const char* PilotNameField(int pilotNo)
{
    const Pilot* p = PilotOfNo(pilotNo);
    return p ? p->name : "";
}
int UnitTypeMark(int unitType)
{
    // This table is indexed by the unit type itself, without the - 1 used for troops.
    return UnitIndexes && unitType >= 1 && unitType <= kUnitTypeCount ? UnitIndexes[unitType].mark : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void DivisionTroopList::Load(int divisionNo)
{
    *this = DivisionTroopList{};
    // The reset above comes first, so a division that is not found leaves an empty list and not
    // the previous one.
    const Division* d = DivisionByNo(divisionNo);
    if (d == nullptr || !TroopNames) return;
    name_.assign(d->name, strnlen(d->name, sizeof d->name));
    camp_ = d->camp;
    type_ = d->type;
    // Unused slots are skipped and the entries packed, so an entry index is not a slot index: with
    // troops in slots 0 and 2, they become entries 0 and 1.
    for (uint16_t troopNo : d->troops) {
        const Troop* t = TroopOfNo(troopNo);
        if (t == nullptr || t->unitType == 0) continue;
        TroopEditEntry& e = entries_[count_++];
        e.troop = troopNo;
        e.pilot = t->pilot;
        CopyName(e.troopName, TroopNames[troopNo - 1].name);
        e.mark = UnitTypeMark(t->unitType);
        CopyName(e.pilotName, PilotNameField(e.pilot));
    }
}

void DivisionTroopList::Write() const
{
    // The list is filtered once for the three passes below. Because TroopOfNo has accepted each
    // number here, they use its result without another null test.
    const auto changed = [this] {
        std::vector<const TroopEditEntry*> list;
        for (int i = 0; i < count_; ++i)
            if (entries_[i].changed && TroopOfNo(entries_[i].troop)) list.push_back(&entries_[i]);
        return list;
    }();
    for (const TroopEditEntry* e : changed) {
        char* field = TroopNames[e->troop - 1].name;
        // The table field gets exactly 16 bytes, one fewer than the entry's buffer, so a
        // full-length name is stored without a terminator and readers must bound it.
        std::memset(field, 0, kTroopEditNameBytes);
        std::memcpy(field, e->troopName, strnlen(e->troopName, kTroopEditNameBytes));
    }
    // Every previous commander is released before any is bound, so a commander handed from one
    // troop to another ends with the troop that now names him.
    for (const TroopEditEntry* e : changed) {
        // The old commander is read from the troop record, which the next pass overwrites. When
        // troops 5 and 6 swap commanders 10 and 11, this pass clears both and the next binds 11 to
        // 5 and 10 to 6. In a single pass, troop 6 would release commander 11 just after troop 5
        // had received him.
        const int previous = TroopOfNo(e->troop)->pilot;
        if (previous != 0 && PilotOfNo(previous)) PilotOfNo(previous)->troop = 0;
    }
    for (const TroopEditEntry* e : changed) {
        TroopOfNo(e->troop)->pilot = uint8_t(e->pilot);
        // Number 0 means no commander, so record 0 is not bound to a troop.
        if (Pilot* chosen = PilotOfNo(e->pilot); chosen && e->pilot != 0) chosen->troop = uint16_t(e->troop);
    }
}

const TroopEditEntry* DivisionTroopList::Entry(int entry) const
{
    // The bound is the capacity, not count_, so an index past the loaded entries answers a blank
    // entry and not null.
    return entry >= 0 && entry < kDivisionTroops ? &entries_[entry] : nullptr;
}
TroopEditEntry* DivisionTroopList::Entry(int entry)
{
    return entry >= 0 && entry < kDivisionTroops ? &entries_[entry] : nullptr;
}

std::string DivisionTroopList::TroopName(int entry) const
{
    const TroopEditEntry* e = Entry(entry);
    return e ? plat::SjisToUtf8(e->troopName) : std::string();
}

std::string DivisionTroopList::PilotName(int entry) const
{
    const TroopEditEntry* e = Entry(entry);
    return e ? plat::SjisToUtf8(e->pilotName) : std::string();
}

void DivisionTroopList::Rename(int entry, std::string_view utf8)
{
    TroopEditEntry* e = Entry(entry);
    if (e == nullptr) return;
    // All 17 bytes are cleared and the conversion is limited to 16, which keeps the last byte as
    // terminator.
    std::memset(e->troopName, 0, sizeof e->troopName);
    plat::Utf8ToSjisField(utf8, e->troopName, kTroopEditNameBytes);
    e->changed = true;
}

// ---------------------------------------------------------------------------------------------

void CommanderCandidates::CopyCommanderTroops()
{
    // Choices made during the run change this copy, so several troops can trade commanders before
    // the tables are written, and Cancel has nothing to undo.
    for (int p = 0; p < kCandidatePilots; ++p) troops_[p] = Pilots ? Pilots[p].troop : 0;
}

void CommanderCandidates::Fill(int troopNo, int divisionType, int current)
{
    candidates_.clear();
    const Troop* t = TroopOfNo(troopNo);
    troopName_ = t && TroopNames ? plat::SjisFieldToUtf8(TroopNames[troopNo - 1].name, kTroopEditNameBytes) : "";
    // Only a negative number falls back to the record's commander. 0 is kept, since it says the
    // entry has been left without one during this run.
    current_ = current >= 0 ? current : (t ? t->pilot : 0);
    chosen_ = current_;
    selected_ = 0;  // a current commander who is no candidate leaves row 0, no commander
    const int job = t ? GetUnitTypeJob(t->unitType) : 0;
    for (int i = 0; i < kCandidatePilots && Pilots; ++i) {
        // The run's copy decides who is free, not the commander table: a commander released from
        // one entry can be offered to the next, and one just given away is not. The current
        // commander and number 0 stay on offer whatever the copy holds.
        const bool offered = troops_[i] == 0 || i == current_ || i == 0;
        const bool fits = i == 0 || IsPilotFitDivision(divisionType, i);
        // The commander's job has to match the unit type's job in army divisions only.
        const bool jobFits = divisionType != kDivisionArmy || i == 0 || Pilots[i].job == job;
        if (!offered || !fits || !jobFits) continue;
        // Count() is read before the push, so it is the row this candidate is about to take.
        if (i == current_) selected_ = Count();
        candidates_.push_back({i, plat::SjisFieldToUtf8(Pilots[i].name, kTroopEditNameBytes), Pilots[i].skills});
    }
}

void CommanderCandidates::SelectRow(int row)
{
    // Moves the selection alone; chosen_ changes in Choose.
    if (row >= 0 && row < Count()) selected_ = row;
}

void CommanderCandidates::Choose(int row)
{
    // A row out of range leaves chosen_ as Fill set it, on the current commander.
    if (row >= 0 && row < Count()) chosen_ = At(row).pilot;
}

void CommanderCandidates::Apply(TroopEditEntry& entry)
{
    // The old commander is freed before the chosen one is bound. When both are the same, the
    // reverse order would leave him marked free while the entry still names him. Slot 0 may be
    // bound here like the others, which does no harm because Fill offers number 0 regardless.
    if (entry.pilot >= 0 && entry.pilot < kCandidatePilots) troops_[entry.pilot] = 0;
    entry.pilot = chosen_;
    CopyName(entry.pilotName, PilotNameField(chosen_));
    if (chosen_ >= 0 && chosen_ < kCandidatePilots) troops_[chosen_] = uint16_t(entry.troop);
    entry.changed = true;
}

std::string CommanderCandidates::Caption() const
{
    return troopName_ + " - " + (selected_ >= 0 && selected_ < Count() ? At(selected_).name : std::string());
}

int CommanderCandidates::TroopOf(int pilot) const { return pilot >= 0 && pilot < kCandidatePilots ? troops_[pilot] : 0; }

std::vector<int> ShownAbilities(int skills)
{
    std::vector<int> shown;
    // Ability n is bit n - 1, so skills 5 (bits 0 and 2) gives abilities 1 and 3. Bits above the
    // twelfth are ignored, and the loop ends once six are found.
    for (int n = 1; n <= kAbilityCount && int(shown.size()) < kShownAbilities; ++n)
        if (skills & (1 << (n - 1))) shown.push_back(n);
    return shown;
}

// ---------------------------------------------------------------------------------------------

void TroopEditing::Select(int entry) { selected = entry >= 0 && entry < troops.Count() ? entry : -1; }

bool TroopEditing::PrepareCommanderChoice()
{
    const TroopEditEntry* e = troops.Entry(selected);
    if (selected < 0 || e == nullptr) return false;
    // The entry's commander is passed, not the record's, because an earlier choice in this run may
    // have changed it.
    candidates.Fill(e->troop, troops.DivisionType(), e->pilot);
    return true;
}

// PrepareCommanderChoice must have run for the same selection: the row refers to the candidates it
// filled, and Apply hands over the commander chosen from them.
void TroopEditing::ConfirmCommander(int row)
{
    TroopEditEntry* e = troops.Entry(selected);
    if (e == nullptr) return;
    candidates.Choose(row);
    candidates.Apply(*e);
}

int RunEditDivisionTroops(int divisionNo, const std::function<int(TroopEditing&)>& dialog)
{
    TroopEditing run;
    run.candidates.CopyCommanderTroops();
    run.troops.Load(divisionNo);
    SuspendCommands();
    UpdateCommandState(false);
    // Any answer but 1 counts as Cancel, and the working lists are dropped with the local run.
    const int result = dialog(run) == 1 ? 1 : 0;
    // The tables are written while commands are still suspended, so the state update after
    // resuming sees the new names and commanders.
    if (result == 1) run.troops.Write();
    ResumeCommands();
    UpdateCommandState(false);
    return result;
}
