// The troop transfer model: loading, moving, the dialog's selection rules and the write.
#include "windows/troop_transfer.h"

#include <algorithm>

#include "data/area_summaries.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "rules/division_moves.h"
#include "rules/division_orders.h"
#include "rules/division_records.h"
#include "shell/notify.h"

namespace {

// LoadTroopTransfer has already refused a subject with a negative area index, so the area
// comparison cannot pair two divisions that are both outside every area.
bool IsOtherDivision(const Division& d, int no, const Division& subject, int subjectNo)
{
    return no != subjectNo && d.camp == subject.camp && IsDivisionPlaced(d) &&
           d.type == subject.type && !HasDivisionGoal(d) && DivisionAreaIndex(d) == DivisionAreaIndex(subject);
}

// Drops empty slots while keeping the order: slots 7, 0, 9 become 7, 9 with count 2. The move and
// selection code relies on this packing.
TransferEntry EntryOf(int no, const Division& d)
{
    TransferEntry entry;
    entry.division = no;
    for (uint16_t troop : d.troops)
        if (troop != 0) entry.troops[entry.count++] = troop;
    return entry;
}

}  // namespace

int TroopTransferModel::LoadTroopTransfer(int divisionNo)
{
    *this = {};
    const Division* subject = DivisionByNo(divisionNo);
    if (subject == nullptr || DivisionAreaIndex(*subject) < 0) return 0;
    area_ = DivisionAreaIndex(*subject) + 1;
    entries_[0] = EntryOf(divisionNo, *subject);
    // Lower division numbers win, since the search stops as soon as both places for others are
    // taken.
    for (int no = 1; no <= kDivisionCount && others_ < kTransferOthers; ++no) {
        const Division* d = DivisionByNo(no);
        if (d != nullptr && IsOtherDivision(*d, no, *subject, divisionNo)) {
            ++others_;
            entries_[others_] = EntryOf(no, *d);
        }
    }
    if (others_ == 0) return 0;
    // An empty subject opens with row −1, which MoveTransferTroop refuses.
    SelectLeftRow(entries_[0].count > 0 ? 0 : -1);
    return 1;
}

int TroopTransferModel::MoveTransferTroop(int* sourceCount)
{
    TransferEntry& from = Source();
    TransferEntry& to = Destination();
    if (sourceCount != nullptr) *sourceCount = from.count;
    // All refusals come before the first change, so a 0 leaves both entries as they were. The
    // count test on the destination also keeps the append inside its slots.
    if (to.division == 0 || to.count >= kDivisionTroops || from.count == 0 || storedRow_ < 0 || storedRow_ >= from.count)
        return 0;
    to.troops[to.count++] = from.troops[storedRow_];
    // Closes the gap to keep the source packed: moving row 1 of 7, 8, 9 leaves 7, 9, and the freed
    // last slot is zeroed below.
    std::copy(from.troops + storedRow_ + 1, from.troops + from.count, from.troops + storedRow_);
    from.troops[--from.count] = 0;
    if (sourceCount != nullptr) *sourceCount = from.count;
    return 1;
}

void TroopTransferModel::SelectLeftRow(int row) { SelectRow(kTransferLeft, row); }

void TroopTransferModel::SelectRightRow(int row) { SelectRow(kTransferRight, row); }

void TroopTransferModel::SelectRow(int side, int row)
{
    // The side selected moves its troop across; the other list loses its selection.
    moveRight_ = side == kTransferLeft;
    moveLeft_ = side == kTransferRight;
    leftSelection_ = side == kTransferLeft ? row : -1;
    rightSelection_ = side == kTransferRight ? row : -1;
    activeSide_ = side;
    storedRow_ = row;
}

void TroopTransferModel::ShowOther(int index)
{
    // Entry 0 is the subject, so index 0 shows entry 1; an index without a loaded division changes
    // nothing.
    if (index < 0 || index >= others_) return;
    shownOther_ = index + 1;
    rightSelection_ = -1;  // the right list is refilled without selection
}

int TroopTransferModel::PressMove()
{
    int left = 0;
    if (!MoveTransferTroop(&left)) return 0;  // the previous selection stays
    leftSelection_ = rightSelection_ = -1;    // both lists are refilled
    // With the source empty there is nothing left to select, so both directions are switched off
    // until a list selection calls SelectRow again.
    if (left == 0) {
        moveRight_ = moveLeft_ = false;
        return 1;
    }
    // The row number stays and so falls on the next troop. Moving row 2 of three leaves two rows
    // and no selection, while a single remaining troop is selected whichever row was moved.
    SelectRow(activeSide_, left == 1 ? 0 : (storedRow_ < left ? storedRow_ : -1));
    return 1;
}

void TroopTransferModel::WriteTroopTransfer() const
{
    for (const TransferEntry& entry : entries_) {
        Division* d = DivisionByNo(entry.division);
        if (d == nullptr || entry.count == 0) continue;
        std::fill(std::begin(d->troops), std::end(d->troops), uint16_t(0));
        std::copy(entry.troops, entry.troops + entry.count, d->troops);
        // The troop's own division number must follow the slots, because the destroy pass below
        // also goes by it.
        for (int i = 0; i < entry.count; ++i)
            if (IsTroopNo(entry.troops[i])) Troops[entry.troops[i] - 1].division = uint8_t(entry.division);
    }
    // Destroying a division deletes every troop listed in it or naming it: the troops moved out
    // name their new division by now, and its slots are cleared first.
    for (const TransferEntry& entry : entries_) {
        Division* d = DivisionByNo(entry.division);
        if (d == nullptr || entry.count != 0) continue;
        std::fill(std::begin(d->troops), std::end(d->troops), uint16_t(0));
        // DestroyDivision takes a 0-based index, while the entry holds the 1-based division
        // number.
        DestroyDivision(entry.division - 1);
    }
}

int RunTroopTransfer(int divisionNo, const std::function<int(TroopTransferModel&)>& dialog)
{
    TroopTransferModel model;
    if (!model.LoadTroopTransfer(divisionNo)) return 0;
    if (dialog(model) == 1) model.WriteTroopTransfer();
    // The recounts follow the write because it may have destroyed divisions.
    CountPlacedDivisions();
    UpdateAreaSight();
    MarkWorldMapArea(0);
    RedrawWorldMapArea(model.AreaNo() - 1);
    return 0;
}
