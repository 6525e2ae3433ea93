// The armament dialog's model: its copy of the unit type, the packs that can be chosen, the
// pack columns, and OK applying another pack only.
#include <gtest/gtest.h>

#include <cstring>

#include "battle_fixture.h"
#include "data/master_tables.h"
#include "windows/arm_change.h"
#include "windows/battle_dialogs.h"

namespace battle_rules_test {
namespace {

class ArmChangeTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        UnitType& tank = Type(kTankType);
        tank.packs[0].action = 2;
        tank.packs[1] = tank.packs[0];
        tank.packs[1].action = 3;
        tank.packs[1].ammo[0] = 4;
        tank.packs[1].cruise = 70;
        tank.packs[2] = {};
        tank.packs[2].durability = 9;  // stored, though the pack does not exist
        PlaceTroop(1, 1, kTankType, 10, 10);
    }
};

TEST_F(ArmChangeTest, ModelKeepsItsOwnCopyAndTheColumns)
{
    ArmChange change;
    ASSERT_EQ(LoadArmChange(change, 0), 0);
    EXPECT_EQ(UnitTypeCache[kCacheSlotDerive].number, kTankType);
    CacheUnitType(kInfantryType, kCacheSlotDerive);  // the slot's next owner
    EXPECT_EQ(ArmPackFigure(change, 1, 1), 70) << "cruising range";
    EXPECT_EQ(ArmPackFigure(change, 1, 4), 3) << "action value";
    EXPECT_EQ(ArmPackFigure(change, 1, 5), 4) << "slot 0's ammunition";
    EXPECT_EQ(ArmPackFigure(change, 2, 0), 9) << "a missing pack's column still shows";
    EXPECT_EQ(ArmPackFigure(change, 1, kPackColumnRows), 0);
    EXPECT_EQ(ArmSlotWeapon(change, 0), Type(kTankType).slots[0].weapon);
    EXPECT_TRUE(IsArmPackUsable(change, 1));
    EXPECT_FALSE(IsArmPackUsable(change, 2)) << "action value 0";
    EXPECT_FALSE(ChooseArmPack(change, 2));
    EXPECT_FALSE(ChooseArmPack(change, 0)) << "already chosen";
    EXPECT_TRUE(ChooseArmPack(change, 1));
    EXPECT_EQ(change.chosen, 1);
    EXPECT_EQ(LoadArmChange(change, 30), -1) << "a free record";
}

TEST_F(ArmChangeTest, OkAppliesAnotherPackOnly)
{
    struct Case {
        std::vector<int> answers;  // through the headless dialog
        int result, pack;
        bool changed;
    };
    const Case cases[] = {
        {{}, 1, 0, false},   // OK on the troop's own pack
        {{1}, 1, 0, false},  // the same pack
        {{2}, 1, 1, true},
        {{3}, 1, 0, false},  // a missing pack cannot be chosen
        {{0}, 0, 0, false},  // Cancel
    };
    for (const Case& c : cases) {
        SetUp();
        Troops[0].fuel = 5;
        const Troop before = Troops[0];
        for (int a : c.answers) headless::UiRecorder().answers.push_back(a);
        EXPECT_EQ(ShowArmChangeDialog(0), c.result);
        EXPECT_TRUE(headless::UiRecorder().Saw("ShowArmChangeDialog: 0"));
        EXPECT_EQ(Troops[0].pack, c.pack);
        EXPECT_EQ(std::memcmp(&before, &Troops[0], sizeof(Troop)) != 0, c.changed);
    }
}

TEST_F(ArmChangeTest, SecondPackThenFirstAgainChangesNothing)
{
    Troops[0].fuel = 5;
    const Troop before = Troops[0];
    EXPECT_EQ(RunArmChange(0, [](ArmChange& change) {
                  EXPECT_TRUE(ChooseArmPack(change, 1));
                  EXPECT_TRUE(ChooseArmPack(change, 0));
                  return 1;
              }),
              1);
    EXPECT_EQ(std::memcmp(&before, &Troops[0], sizeof(Troop)), 0);
}

}  // namespace
}  // namespace battle_rules_test
