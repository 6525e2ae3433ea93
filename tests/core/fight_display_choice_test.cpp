// The fight displays' rules without windows: the display a fight takes, the copy of its rows,
// and the weapon slot the attack dialog preselects.
#include <gtest/gtest.h>

#include "display/battle_displays.h"
#include "shared_state.h"

namespace {

// Checks the choices made around a fight before a display opens: which display is used, whether
// the fight's rows are copied for it, and which weapon slot is preselected or already fixed. The
// inputs are plain values and rows, together with the shared frame flags and settings.
class FightDisplayChoiceTest : public SharedStateTest {};

TEST_F(FightDisplayChoiceTest, ModeAndSettingChooseTheDisplay)
{
    struct Case {
        int32_t mode;
        int fightMode1;
        FightDisplayMode shown;
    };
    // A mode that names a display wins over the setting. Only kDisplayBySetting reads fightMode1,
    // where 1 and 2 give the simple display, 3 the real one and other values none. An unknown mode
    // such as -7 shows nothing.
    const Case cases[] = {
        {kDisplayReal, 0, kDisplayReal},         {kDisplaySimple, 3, kDisplaySimple},
        {kDisplayNone, 3, kDisplayNone},         {kDisplayBySetting, 0, kDisplayNone},
        {kDisplayBySetting, 1, kDisplaySimple},  {kDisplayBySetting, 2, kDisplaySimple},
        {kDisplayBySetting, 3, kDisplayReal},    {kDisplayBySetting, 4, kDisplayNone},
        {kDisplayBySetting, 255, kDisplayNone},  {kDisplayCancelled, 3, kDisplayNone},
        {-7, 3, kDisplayNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFightDisplay(c.mode, c.fightMode1), c.shown) << c.mode << " " << c.fightMode1;
}

TEST_F(FightDisplayChoiceTest, PrepareCopiesTheRowsUnlessTheFrameIsMinimised)
{
    FightSlot rows[kFightSlotCount] = {};
    rows[kFightAttackerRow].troop = 41;
    rows[kFightAttackerRow].displayMode = kDisplayBySetting;
    rows[kFightSlotCount - 1].troop = 7;
    // Marks the first and last checked rows of the copy, so that an untouched copy can be told
    // from a written one.
    FightDisplayCopy[kFightAttackerRow].troop = -1;
    FightDisplayCopy[kFightSlotCount - 1].troop = -1;

    FrameStateFlags = kFrameMinimised;
    EXPECT_EQ(PrepareFightDisplay(rows), kDisplayNone);
    EXPECT_EQ(FightDisplayCopy[kFightAttackerRow].troop, -1);

    // An inactive program, unlike a minimised one, still gets its display.
    FrameStateFlags = kAppInactive;
    TheSettings.fightMode1 = 1;
    EXPECT_EQ(PrepareFightDisplay(rows), kDisplaySimple);
    EXPECT_EQ(FightDisplayCopy[kFightAttackerRow].troop, 41);
    EXPECT_EQ(FightDisplayCopy[kFightSlotCount - 1].troop, 7);
}

TEST_F(FightDisplayChoiceTest, DefaultSlotPrefersKillsThenHitRate)
{
    struct Case {
        const char* what;
        AttackSlotRow rows[kWeaponSlots];
        int slot;
    };
    // Rows hold whether the slot can fire, its kills and its hit rate. In the first row slots 1
    // and 3 both kill 3, and slot 1 wins although slot 3 hits more often.
    const Case cases[] = {
        {"equal kills take the lower slot", {{true, 1, 50}, {true, 3, 10}, {false, 9, 0}, {true, 3, 90}, {}}, 1},
        {"a slot that cannot fire never counts", {{false, 5, 0}, {true, 1, 20}, {}, {}, {}}, 1},
        {"all kills 0: highest hit rate", {{true, 0, 20}, {true, 0, 60}, {true, 0, 60}, {false, 0, 99}, {}}, 1},
        {"none usable: slot 0", {{false, 0, 40}, {false, 2, 70}, {}, {}, {}}, 0},
        {"only the last can fire", {{}, {}, {}, {}, {true, 0, 5}}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultAttackSlot(c.rows), c.slot) << c.what;
}

TEST_F(FightDisplayChoiceTest, EncountersAndPresetSlotsAreNotAsked)
{
    FightSlot rows[kFightSlotCount] = {};
    rows[kFightAttackerRow].weaponSlot = -1;
    rows[kFightAttackerRow].fireOrder = kFireOrderAttack;
    EXPECT_FALSE(PresetAttackSlot(rows).has_value());
    rows[kFightAttackerRow].weaponSlot = 3;
    EXPECT_EQ(PresetAttackSlot(rows), 3);
    // An encounter gives slot 0 even though slot 3 is still set in the row.
    rows[kFightAttackerRow].fireOrder = kFireOrderEncounter;
    EXPECT_EQ(PresetAttackSlot(rows), 0);
}

}  // namespace
