// What the status window of a computer run shows for the action request.
#include "think_fixture.h"

#include <cstring>

#include "think/think_status.h"

namespace think_test {
namespace {

using namespace battle_rules_test;

// Uses ThinkFixture unchanged; the separate name just groups the status window's tests.
class ThinkStatusTest : public ThinkFixture {};

TEST_F(ThinkStatusTest, TextsFollowTheRequestsActionAndTarget)
{
    // Troop and target are indices from 0, while PlaceTroop and TroopCursor take numbers from 1:
    // troop 0 is the acting troop placed as 1, and target 1 is the troop named as 2.
    struct Case {
        int troop;
        int action;
        int target;
        bool valid;
        const char* acting;  ///< null: no action line
        const char* target_text;
    };
    const Case cases[] = {
        {0, kCmdJoin, 1, true, "合流行動中", ""},
        {0, kCmdFire, 1, true, "射撃行動中", "目標部隊 標的"},
        {0, kCmdAttack, kNoTroop, true, "攻撃行動中", ""},
        {0, kThinkNoAction, 1, true, nullptr, ""},
        {kNoTroop, kCmdMove, 1, false, nullptr, ""},
        {5, kCmdMove, 1, false, nullptr, ""},  // a free record
    };
    PlaceTroop(1, kThinker, kTankType, 10, 10);
    TroopCursor(1).SetTroopName("紺001部隊");
    PlaceTroop(2, kPlayer, kTankType, 11, 10);
    TroopCursor(2).SetTroopName("\x95\x57\x93\x49");  // "標的" in Shift-JIS
    Troops[0].shilet = 7;
    CampSeriesWork[kThinker] = 3;
    for (const Case& c : cases) {
        // The global request is filled in before the status object is built, so the row counts
        // whether the object reads it in its constructor or in its getters.
        TheActionRequest = {0, uint16_t(c.troop), uint8_t(c.action), 10, 10, uint16_t(c.target), 0};
        ThinkStatus status;
        EXPECT_EQ(status.IsThinkStatusValid(), c.valid) << c.action;
        // Without a valid acting troop there is no camp, flag or silhouette to compare.
        if (!c.valid) continue;
        EXPECT_EQ(status.GetActingTroopCamp(), kThinker);
        EXPECT_EQ(status.GetActingCampFlag(), 3);
        EXPECT_EQ(status.GetActingTroopSilhouette(), 7);
        const char* acting = status.FormatActingText();
        if (c.acting == nullptr) {
            EXPECT_EQ(acting, nullptr) << c.action;
        } else {
            EXPECT_STREQ(acting, c.acting);
        }
        EXPECT_STREQ(status.FormatActingTargetText(), c.target_text) << c.action;
    }
    // The series table is global, so the value set above is taken back for later tests.
    CampSeriesWork[kThinker] = 0;
}

}  // namespace
}  // namespace think_test
