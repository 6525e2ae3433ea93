// Division moves and the upkeep of divisions on the world map.
#include "rules/division_moves.h"

#include <cstring>

#include "data/game_block.h"
#include "data/rule_functions.h"
#include "data/troop_delete.h"
#include "rules/troop_operations.h"
#include "shell/command_ids.h"
#include "shell/notify.h"
#include "windows/info_services.h"

namespace {

bool IsDivisionNo(int number) { return number >= 1 && number <= kDivisionCount; }

/// Takes troop index `troop` off the map with its cargo and clears its records.
void RemoveDivisionTroop(int troop)
{
    RemoveTroop(troop);
    std::memset(&Troops[troop], 0, sizeof(Troop));
    std::memset(&TroopNames[troop], 0, sizeof(TroopName));
}

/// One pass of the carried divisions; true when a division changed.
bool SyncOnePass()
{
    for (int i = 0; i < kDivisionCount; ++i) {
        Division& d = Divisions[i];
        if (d.camp == 0 || !IsDivisionNo(d.carrier)) continue;
        const Division& carrier = Divisions[d.carrier - 1];
        if (carrier.camp != d.camp || (d.areaX == carrier.areaX && d.areaY == carrier.areaY)) continue;
        d.areaX = carrier.areaX;
        d.areaY = carrier.areaY;
        d.goalX = carrier.goalX;
        d.goalY = carrier.goalY;
        d.weekFlags |= kDivisionMoved;
        return true;
    }
    return false;
}

}  // namespace

void SyncCarriedDivisions()
{
    if (!Divisions) return;
    // A change can move a carrier that another division rides on, so scan again from the top.
    // Each pass moves one division onto its carrier's area, so a carrier cycle ends too: the
    // pass count is bounded by the chains' lengths.
    for (int passes = 0; passes < kDivisionCount * kDivisionCount && SyncOnePass(); ++passes) {}
}

void DestroyDivision(int division)
{
    if (division < 0 || division >= kDivisionCount) return;
    Division& record = Divisions[division];
    if (record.camp == 0) return;
    const int number = division + 1;
    RemoveBattleDivision(number);
    for (uint8_t& cargo : record.cargo) {
        if (IsDivisionNo(cargo) && Divisions[cargo - 1].carrier == number) Divisions[cargo - 1].carrier = 0;
        cargo = 0;
    }
    if (IsDivisionNo(record.carrier)) {
        for (uint8_t& slot : Divisions[record.carrier - 1].cargo)
            if (slot == number) slot = 0;
    }
    record.carrier = 0;
    for (uint16_t troopNo : record.troops)
        if (troopNo >= 1 && troopNo <= kTroopCount && IsTroopRecordInUse(Troops[troopNo - 1]))
            RemoveDivisionTroop(troopNo - 1);
    for (int t = 0; t < kTroopCount; ++t)
        if (Troops[t].camp != 0 && Troops[t].division == number) RemoveDivisionTroop(t);
    std::memset(&record, 0, sizeof(Division));
    if (IsTableWindowOpen(cmd::kDivisionTable)) RepaintDivList();
}
