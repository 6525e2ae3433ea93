// The division withdrawal dialog's list and what its choice does.
#include "windows/withdraw_list.h"

#include "data/game_block.h"
#include "rules/deployment.h"
#include "rules/division_records.h"
#include "rules/division_withdrawal.h"
#include "windows/battle_dialogs.h"

namespace {

bool Add(WithdrawList& list, int division, uint8_t flags)
{
    if (list.count >= kWithdrawListMax)
        return false;
    list.entries[list.count++] = {uint8_t(division), flags};
    return true;
}

/// Whether participant `p` is one of the player's divisions standing on the battle map.
Division* ListedCarrier(const BattleParticipant& p)
{
    // Carried divisions are left out here because BuildWithdrawList adds them through their
    // carrier's cargo. DivisionByNo takes the 1-based number, IsDivisionDeployed the index one
    // below it.
    if (p.camp != PlayerCampWork)
        return nullptr;
    Division* d = DivisionByNo(p.division);
    if (d == nullptr || d->carrier != 0 || !IsDivisionDeployed(p.division - 1))
        return nullptr;
    return d;
}

}  // namespace

WithdrawList BuildWithdrawList()
{
    WithdrawList list;
    for (const BattleParticipant& p : TheBattleRecord.participants) {
        Division* carrier = ListedCarrier(p);
        if (carrier == nullptr)
            continue;
        const uint8_t flags = CanWithdrawDivision(p.division - 1) == 1 ? kWithdrawAllowed : 0;
        // A full list ends the build early, keeping the entries already added.
        if (!Add(list, p.division, flags))
            break;
        // Taken by reference, so zeroing a slot below changes the division's own record, not a
        // copy.
        for (uint8_t& slot : carrier->cargo) {
            if (slot == 0)
                continue;
            if (DivisionByNo(slot) == nullptr)
                slot = 0;
            else if (!Add(list, slot, flags | kWithdrawCarried))
                return list;
        }
    }
    return list;
}

int WithdrawChoice(const WithdrawList& list, int index)
{
    if (index < 0 || index >= list.count)
        return 0;
    const WithdrawEntry& e = list.entries[index];
    // Both bits are tested together, so 0x01 yields the division, while 0x03, 0x02 and 0 yield 0.
    return (e.flags & (kWithdrawAllowed | kWithdrawCarried)) == kWithdrawAllowed ? e.division : 0;
}

int FindWithdrawEntry(const WithdrawList& list, int division)
{
    for (int i = 0; i < list.count; ++i)
        if (list.entries[i].division == division)
            return i;
    return -1;
}

int WithdrawChosenDivision(int division)
{
    // The number is checked first, since the withdrawal itself runs inside this condition.
    if (!IsDivisionNo(division) || WithdrawDivision(division - 1) == 0)
        return 0;
    // The cargo is read after the carrier has withdrawn, so this relies on WithdrawDivision
    // leaving those slots filled.
    for (uint8_t carried : Divisions[division - 1].cargo)
        if (DivisionByNo(carried) != nullptr)
            WithdrawCarriedDivision(carried - 1);
    RefreshDivLists();
    return division;
}
