// Division upkeep on the world map.
#include "rules/division_moves.h"

#include <cstring>

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "data/troop_delete.h"

namespace {

void ClearTroopRecord(int troop)
{
    std::memset(&Troops[troop], 0, sizeof(Troop));
    std::memset(&TroopNames[troop], 0, sizeof(TroopName));
}

}  // namespace

// Stand-in: the troop operations' `RemoveTroop` (unloading from carriers, leaving garrisons)
// is later work; deployed troops go through `DeleteTroop`, the others are cleared in place.
void DestroyDivision(int division)
{
    if (division < 0 || division >= kDivisionCount) return;
    Division& record = Divisions[division];
    if (record.camp == 0) return;
    const int number = division + 1;
    RemoveBattleDivision(number);
    for (uint8_t& cargo : record.cargo) {
        if (cargo >= 1 && cargo <= kDivisionCount && Divisions[cargo - 1].carrier == number)
            Divisions[cargo - 1].carrier = 0;
        cargo = 0;
    }
    if (record.carrier >= 1 && record.carrier <= kDivisionCount) {
        for (uint8_t& slot : Divisions[record.carrier - 1].cargo)
            if (slot == number) slot = 0;
    }
    record.carrier = 0;
    for (int t = 0; t < kTroopCount; ++t) {
        if (Troops[t].camp == 0 || Troops[t].division != number) continue;
        if (Troops[t].flag & kTroopDeployed) DeleteTroop(t);
        else ClearTroopRecord(t);
    }
    for (uint16_t troopNo : record.troops)
        if (troopNo >= 1 && troopNo <= kTroopCount && Troops[troopNo - 1].camp != 0) ClearTroopRecord(troopNo - 1);
    std::memset(&record, 0, sizeof(Division));
}
