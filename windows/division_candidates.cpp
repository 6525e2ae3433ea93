// The boarding and unloading candidates, and what OK does with the chosen one.
#include "windows/division_candidates.h"

#include <cstring>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "plat/sjis.h"
#include "rules/division_orders.h"
#include "rules/division_records.h"

// Empties the list and the choice before looking the division up, so a number that finds no record
// answers 0 with nothing listed; the subject and area change only on success.
int DivisionCandidateList::SetDivisionListSubject(int divisionNo)
{
    count_ = 0;
    chosen_ = -1;
    const Division* d = DivisionByNo(divisionNo);
    if (d == nullptr) return 0;
    subject_ = divisionNo;
    area_ = DivisionAreaIndex(*d);
    return 1;
}

void DivisionCandidateList::Add(int divisionNo)
{
    // Entries past the limit are dropped silently, which keeps the write inside listed_;
    // ListCarriedDivisions depends on this because its loop has no limit of its own.
    if (count_ < kMaxDivisionCandidates) listed_[count_++] = divisionNo;
}

int DivisionCandidateList::ListCarrierDivisions()
{
    const Division* subject = DivisionByNo(subject_);
    if (subject == nullptr || HasDivisionGoal(*subject) || !IsDivisionPlaced(*subject)) return count_;
    if (DivisionCursor(subject_).CountDivisionCargo() > 0) return count_;
    // Division numbers start at 1. The loop also ends once the list is full, so the lowest numbers
    // win when more than six carriers qualify.
    for (int no = 1; no <= kDivisionCount && count_ < kMaxDivisionCandidates; ++no) {
        const Division* d = DivisionByNo(no);
        if (d == nullptr || no == subject_ || d->camp != subject->camp || !IsDivisionPlaced(*d)) continue;
        // The load rule takes zero-based indices: subject 5 and candidate 9 are tested as 4 and 8.
        if (DivisionAreaIndex(*d) == area_ && CanLoadDivision(subject_ - 1, no - 1)) Add(no);
    }
    return count_;
}

int DivisionCandidateList::ListCarriedDivisions()
{
    const Division* subject = DivisionByNo(subject_);
    if (subject == nullptr) return count_;
    for (uint8_t cargo : subject->cargo)
        if (DivisionByNo(cargo) != nullptr && CanDivisionTargetArea(cargo, area_)) Add(cargo);
    return count_;
}

int DivisionCandidateList::ListedDivision(int row) const { return row >= 0 && row < count_ ? listed_[row] : 0; }

std::string DivisionCandidateList::GetDivisionListName(int row) const
{
    const Division* d = DivisionByNo(ListedDivision(row));
    if (d == nullptr) return {};
    // strnlen bounds the read when a name fills its whole field without a terminator.
    return std::string(plat::CutSjis(std::string_view(d->name, strnlen(d->name, sizeof d->name)), sizeof d->name));
}

int DivisionCandidateList::BoardListedDivision() const
{
    // Before a choice is made chosen_ is -1, so ListedDivision answers 0 and no load is attempted.
    const int carrier = ListedDivision(chosen_);
    return carrier != 0 ? LoadDivision(subject_ - 1, carrier - 1) : 0;
}

int DivisionCandidateList::UnloadListedDivision() const
{
    const int carried = ListedDivision(chosen_);
    return carried != 0 ? UnloadDivision(carried - 1) : 0;
}

int RunDivisionList(int divisionNo, DivisionListUse use, const std::function<int(const DivisionCandidateList&)>& dialog)
{
    DivisionCandidateList list;
    list.SetDivisionListSubject(divisionNo);
    if (use == DivisionListUse::kBoard)
        list.ListCarrierDivisions();
    else
        list.ListCarriedDivisions();
    const int row = dialog(list);
    // SetDivisionListChoice stores whatever row it gets, so the dialog's answer is checked first.
    if (row < 0 || row >= list.GetDivisionListCount()) return 0;
    list.SetDivisionListChoice(row);
    return use == DivisionListUse::kBoard ? list.BoardListedDivision() : list.UnloadListedDivision();
}
