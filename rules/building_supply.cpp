// The building-supply rule: capitals, cities and factories serve supply-mask bit 0x04,
// airports bit 0x01, shipyards and ports bit 0x08.
#include "rules/building_supply.h"

#include <array>

#include "data/master_tables.h"

namespace {

constexpr int kGroupCount = 9;  ///< group 0 natural terrain, 1..8 building classes

/// Supply-mask bit that each building group serves (0: none): 1 主都, 2 都市, 3 工場 → 0x04;
/// 4 造船所 → 0x08; 5 製油所 none; 6 空港 → 0x01; 7 港 → 0x08; 8 予備 none.
constexpr std::array<uint8_t, kGroupCount> kGroupSupplyBit = {0, 0x04, 0x04, 0x04, 0x08, 0, 0x01, 0x08, 0};

}  // namespace

bool BuildingSuppliesMask(int supplyMask, int group)
{
    if (group < 0 || group >= kGroupCount) return false;
    return (supplyMask & kGroupSupplyBit[group]) != 0;
}

int GetBuildingSupplyKinds(int& kinds, const UnitTypeCursor& type, int group)
{
    kinds = BuildingSuppliesMask(type.GetUnitTypeSupplyMask(), group) ? kBuildingSupplyAll : 0;
    return kinds;
}
