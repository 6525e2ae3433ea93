// The building-supply rule: which building groups resupply which supply masks.
#include <gtest/gtest.h>

#include "data/master_tables.h"
#include "rules/building_supply.h"
#include "rules_fixture.h"

namespace {

using namespace rules_test;

class BuildingSupplyTest : public RulesFixture {};

TEST_F(BuildingSupplyTest, GroupsServeTheirMaskBits)
{
    struct Case {
        int supplyMask;
        int group;   ///< 0 natural terrain, 1 + building class
        int kinds;
    };
    const Case cases[] = {
        {0x04, 1, 15}, {0x04, 2, 15}, {0x04, 3, 15},  // capital, city, factory
        {0x04, 4, 0},  {0x04, 6, 0},  {0x04, 0, 0},
        {0x01, 6, 15}, {0x01, 7, 0},                   // airport
        {0x08, 4, 15}, {0x08, 7, 15}, {0x08, 5, 0},    // shipyard and port; not a refinery
        {0xFF, 8, 0},  {0xFF, 9, 0},  {0xFF, -1, 0},   // class 7 and groups that do not exist
    };
    for (const Case& c : cases) {
        UnitTypes[kTankType - 1].supplyMask = uint8_t(c.supplyMask);
        int kinds = -1;
        EXPECT_EQ(GetBuildingSupplyKinds(kinds, UnitTypeCursor(kTankType), c.group), c.kinds)
            << "mask " << c.supplyMask << " group " << c.group;
        EXPECT_EQ(kinds, c.kinds);
    }
}

}  // namespace
