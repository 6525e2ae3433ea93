// Which commanders fit which unit types and division types.
#include "data/unit_jobs.h"

#include "data/game_block.h"

namespace {

// Troop classes whose troops need a helicopter pilot or a vehicle commander.
constexpr int kFirstHeliClass = 16;
constexpr int kLastHeliClass = 20;
constexpr int kFirstVehicleClass = 21;
constexpr int kLastVehicleClass = 33;

/// Division types each job may serve in (bit t = type t), by job.
constexpr uint8_t kJobDivisionMask[kJobCount] = {
    0x1F,  // "全般": any type
    0x01,  // "車長": army
    0x11,  // "ヘリ": army, naval helicopters
    0x0C,  // "機長": air force, naval air
    0x02,  // "艦長": navy
};

}  // namespace

int GetUnitTypeJob(int unitType)
{
    if (unitType < 1 || unitType > kUnitTypeCount)
        return kJobGeneral;
    const int troopClass = int8_t(UnitIndexes[unitType].mark);
    if (troopClass >= kFirstHeliClass && troopClass <= kLastHeliClass)
        return kJobHeli;
    if (troopClass >= kFirstVehicleClass && troopClass <= kLastVehicleClass)
        return kJobCommander;
    return kJobGeneral;
}

int IsPilotFitDivision(int divisionType, int pilotNo)
{
    if (pilotNo == 0)
        return 1;
    if (pilotNo < 0 || pilotNo >= kPilotCount)
        return 0;
    const int job = Pilots[pilotNo].job;
    if (job == kJobGeneral)
        return 1;
    if (job >= kJobCount || divisionType < 0 || divisionType >= kDivisionTypeCount)
        return 0;
    return (kJobDivisionMask[job] >> divisionType) & 1;
}
