// The real fight's scene without windows: geometry, formations, backgrounds, styles, the events
// of a fire as (delay, event) lists worked by hand, and the steps of a show with its sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_fixture.h"
#include "display/real_fight_scene.h"
#include "rules/fight_types.h"
#include "shell/sound.h"
#include "tests/wave_recorder.h"

namespace battle_rules_test {
namespace {

// Panel widths are 64 pixels times a factor: 64 * 4 = 256 and 64 * 3 = 192 on the small area, 64 *
// 5 = 320 on the big one. Flag false is the plain fight, true the fight with area targets, which
// uses more panels.
TEST(RealFightGeometryTest, PanelsAndFactorsOfTwoWorkAreas)
{
    const RealFightGeometry small = ComputeRealFightGeometry({0, 0, 640, 480}, false);
    EXPECT_EQ(small.factor[0], 4);
    EXPECT_EQ(small.factor[1], 3);
    EXPECT_EQ(small.factor[2], 2);
    // Panel 0 is centred, (640 - 256) / 2 = 192, and stands 2 pixels above the lower edge: 480 -
    // 160 - 2 = 318.
    EXPECT_EQ(small.panel[0].left, 192);
    EXPECT_EQ(small.panel[0].top, 318);
    EXPECT_EQ(small.panel[0].width, 256);
    EXPECT_EQ(small.panel[0].height, 160);
    EXPECT_EQ(small.panel[1].left, (640 - 192) / 2);
    EXPECT_EQ(small.panel[2].left, 640 - 192 - 2);
    EXPECT_EQ(small.panel[3].top, 80);
    const RealFightGeometry big = ComputeRealFightGeometry({10, 20, 800, 600}, true);
    EXPECT_EQ(big.factor[0], 5);
    EXPECT_EQ(big.factor[1], 4);
    EXPECT_EQ(big.factor[2], 3);
    EXPECT_EQ(big.panel[0].left, 10 + (800 - 320) / 2);  // the work area's corner added
    EXPECT_EQ(big.panel[4].width, 192);
    EXPECT_EQ(big.panel[4].top, 20 + 4);
    EXPECT_EQ(big.depthKind[1], 1);  // the centre panel's percentages from kind 1
    EXPECT_EQ(big.tableKind[1], 4);  // its positions from kind 4
    EXPECT_EQ(big.depthKind[5], 4);
    EXPECT_EQ(DepthCentreX(10, 4, 3), 58 * 3);
    EXPECT_EQ(DepthCentreY(0, 2), 2);
    // Here the percentage falls by 5 from row 10 to row 9, and the lower bound keeps a sprite in
    // the farthest row from shrinking to nothing.
    EXPECT_EQ(DepthPercent(10, 4), 100);
    EXPECT_EQ(DepthPercent(9, 4), 95);
    EXPECT_EQ(DepthPercent(0, 1), 5);  // never below 5
}

TEST(RealFightGeometryTest, FormationsOfEveryCountAndSide)
{
    // A count outside 1 to 10 gives 0. A real cell is row * 16 + column, so the single member of
    // side 1 at 8 * 16 + 2 = 130 stands on row 8, column 2.
    EXPECT_EQ(GetFormationCell(0, 0, 1), 0);
    EXPECT_EQ(GetFormationCell(11, 0, 1), 0);
    EXPECT_EQ(GetFormationCell(1, 0, 1), 8 * 16 + 2);
    EXPECT_EQ(GetFormationCell(1, 0, 0), 5 * 16 + 2);
    EXPECT_EQ(GetFormationCell(10, 9, 1), 9 * 16 + 4);
    EXPECT_EQ(GetFormationCell(3, 1, 0), 5 * 16 + 1);
    // This walks 2 * (1 + 2 + ... + 10) = 110 positions. Side 1 keeps to rows 7 to 9 and side 0 to
    // rows 5 to 7; two members on one cell would be drawn over each other.
    for (int count = 1; count <= 10; ++count)
        for (int side = 0; side <= 1; ++side) {
            std::vector<int> cells;
            for (int m = 0; m < count; ++m) {
                const int cell = GetFormationCell(count, m, side);
                const int row = cell / 16;
                EXPECT_TRUE(side ? row >= 7 && row <= 9 : row >= 5 && row <= 7) << count << " " << m;
                EXPECT_LT(cell % 16, kDepthColumns);
                for (int other : cells) EXPECT_NE(other, cell) << "two members on one cell";
                cells.push_back(cell);
            }
        }
}

TEST(RealFightGeometryTest, BackgroundsStylesAndFrames)
{
    EXPECT_STREQ(FightBackgroundFile(4, 3), "heichi.bmp");
    EXPECT_STREQ(FightBackgroundFile(4, 0), "sky.bmp");  // aircraft always
    EXPECT_STREQ(FightBackgroundFile(45, 1), "sky.bmp");
    EXPECT_STREQ(FightBackgroundFile(45, 5), "fback_13.bmp");  // ships
    EXPECT_STREQ(FightBackgroundFile(57, 6), "fback_13.bmp");
    EXPECT_STREQ(FightBackgroundFile(45, 3), "fback_17.bmp");
    // The bits above the low six are cut off: 0x40 | 12 is 76, and 76 & 63 is 12 again.
    EXPECT_STREQ(FightBackgroundFile(0x40 | 12, 5), "umi.bmp");  // low six bits
    EXPECT_STREQ(FightBackgroundFile(53, 4), "fback_16.bmp");
    EXPECT_EQ(WeaponAnimationStyle(24), 4);
    EXPECT_EQ(WeaponAnimationStyle(40), 0);
    EXPECT_EQ(WeaponAnimationStyle(-1), 0);
    // In these rows a lone member with three or more shots gets its style plus 10, so {7, 1, 3}
    // gives 11 while {7, 1, 2} stays at 1. Style 0 is not raised, even with nine shots, and
    // styleless forces 0. Effect 24 gives base style 4 against layers 2 and 3, but 1 against
    // layers 0 and 1.
    struct Case {
        int effect, before, shots, layer;
        bool styleless;
        int style;
    };
    const Case cases[] = {
        {7, 4, 4, 1, false, 1},    {7, 1, 3, 1, false, 11},  {7, 1, 2, 1, false, 1},
        {1, 1, 5, 1, false, 12},   {8, 2, 2, 3, false, 3},   {24, 3, 3, 3, false, 4},
        {24, 3, 3, 1, false, 1},   {24, 1, 4, 2, false, 14}, {24, 1, 4, 0, false, 11},
        {0, 1, 9, 1, false, 0},    {1, 3, 3, 1, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShooterStyle(c.effect, c.before, c.shots, c.layer, c.styleless), c.style) << c.effect;
    EXPECT_EQ(EffectFrameCount(3), 16);
    EXPECT_EQ(EffectFrameCount(14), 12);
    EXPECT_EQ(EffectFrameCount(60), 4);
    EXPECT_EQ(EffectFrameCount(119), 24);
    EXPECT_EQ(EffectFrameCount(8), 0);
    EXPECT_EQ(EffectFrameCount(121), 0);
    EXPECT_EQ(HitClassOfTarget(2).layer, 2);
    EXPECT_EQ(HitClassOfTarget(6).hitClass, 5);
    EXPECT_EQ(HitClassOfTarget(6).layer, 0);
}


// The tests place troops, clear the rows with SetUpRows, fill them with SetRow, then build the
// scene. From there they either lay out one shooter's events with BuildFireEvents and compare the
// text from Events, or run the show with StepRealFight. The scene is one shared object, so each
// build replaces the last.
class RealFightSceneTest : public BattleFixture {
protected:
    // A recorder is a local object of its test, so the global backend must not go on pointing to
    // it when the next test starts.
    void TearDown() override { SetAudioBackend(nullptr); }

    /// Row i of troop number `no` that fired at `opponent` with the given member results.
    static void SetRow(int i, int no, int opponent, int fireOrder, std::initializer_list<int> results, int before)
    {
        // Camp and unit type are copied from the troop, so it has to be placed before this call.
        // Results beyond the given list keep kMemberAbsent from SetUpRows, which therefore has to
        // run first.
        FightSlot& row = rows_[i];
        row.troop = no - 1;
        row.camp = Troops[no - 1].camp;
        row.opponentRow = opponent;
        row.fireOrder = fireOrder;
        row.unitType = Troops[no - 1].unitType;
        row.weapon = kGun;
        row.weaponSlot = 0;
        row.membersBefore = before;
        // One shot per member, which keeps the shot counts in the expected lists equal to the
        // member counts.
        row.shotCount = before;
        int p = 0;
        for (int r : results) row.results[p++] = r;
    }

    void SetUpRows()
    {
        for (FightSlot& row : rows_) {
            // A zeroed row would name troop 0, row 0 and slot 0, which are all valid, so the
            // fields that refer to something are set to -1. rows_ is static and would otherwise
            // carry values over from the test before.
            row = FightSlot{};
            row.troop = row.weaponSlot = row.fireOrder = row.opponentRow = row.hexX = row.hexY = row.building = -1;
            for (int32_t& r : row.results) r = kMemberAbsent;
        }
    }

    /// The events as "delay kind detail".
    static std::vector<std::string> Events()
    {
        std::vector<std::string> out;
        for (const RealFightEvent& e : TheRealFightScene().events) {
            // Free entries are skipped and the rest keep their place, so comparing with a list
            // checks the order of the entries in the table, not an order by delay.
            if (e.kind == kEventFree) continue;
            std::string line = std::to_string(e.delay) + " ";
            auto cell = [](const FightCell& c) {
                return std::to_string(c.panel) + "/" + std::to_string(c.column) + "/" + std::to_string(c.row);
            };
            switch (e.kind) {
            // For a sound, the counter picks the group of wave files and the hold the number in
            // the name: "3:4" is MIS2_4.WAV, "0:2" is EXP1_2.WAV.
            case kEventSound: line += "sound " + std::to_string(e.counter) + ":" + std::to_string(e.hold); break;
            case kEventShot: line += "shot " + cell(e.cell) + ">" + cell(e.target); break;
            case kEventExplosion: line += "explosion " + cell(e.cell) + " p" + std::to_string(e.picture); break;
            case kEventRemoval: line += "removal " + std::to_string(e.cell.panel) + ":" + std::to_string(e.counter); break;
            // A kind not named above still yields a line, so an unexpected event makes the
            // comparison fail instead of passing unseen.
            default: line += "kind " + std::to_string(e.kind); break;
            }
            out.push_back(line);
        }
        return out;
    }

    static inline FightSlot rows_[kFightSlotCount];
};

TEST_F(RealFightSceneTest, StyleTwoSixMembersThreeHits)
{
    Weapons[kGun].effect = 1;  // shells and missiles
    Troop& a = PlaceTroop(1, 1, kInfantryType, 5, 5);
    a.unum = 6;
    Troop& b = PlaceTroop(2, 2, kInfantryType, 6, 5);
    b.unum = 4;
    SetUpRows();
    // The results belong to the target's members, not to the shooters: members 0 and 1 are lost
    // (-1), member 2 is hit but stays (1), member 3 is not hit (0). That makes three hits for six
    // shots.
    SetRow(0, 1, 1, 0, {-1, -1, 1, 0}, 6);
    SetRow(1, 2, -1, -1, {}, 4);
    BuildRealFightScene(rows_, false, {0, 0, 640, 480});
    BuildFireEvents(0);
    // Attacker cells (side 1, six members): 2/7 1/8 3/8 0/9 2/9 4/9; defender cells (side 0,
    // four members): 1/7 3/7 1/5 3/5; per shot d grows by 3 from 1.
    const std::vector<std::string> expected = {
        "20 sound 0:2",  // "EXP1_2.WAV": N = 3
        "2 sound 3:4",   // "MIS2_4.WAV": M = 6
        "1 shot 0/2/7>1/1/7", "13 explosion 1/1/7 p3", "23 removal 1:0",
        "4 shot 0/1/8>1/3/7", "16 explosion 1/3/7 p3", "26 removal 1:1",
        "7 shot 0/3/8>1/1/5", "19 explosion 1/1/5 p4",
        "10 shot 0/0/9>1/3/0",  // no hit left: column m mod 5 on row 0
        "13 shot 0/2/9>1/4/0",
        "16 shot 0/4/9>1/0/0",
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(RealFightSceneTest, NoHitsShellsFlyToTheNoHitCellsWithoutExplosionSound)
{
    Weapons[kGun].effect = 1;
    PlaceTroop(1, 1, kTankType, 5, 5).unum = 2;
    PlaceTroop(2, 2, kTankType, 6, 5).unum = 2;
    SetUpRows();
    SetRow(0, 1, 1, 0, {0, 0}, 2);
    SetRow(1, 2, -1, -1, {}, 2);
    BuildRealFightScene(rows_, false, {0, 0, 640, 480});
    BuildFireEvents(0);
    // With both results 0, shots 0 and 1 go to columns 0 and 1 of row 0. The firing sound stays,
    // and neither an explosion nor its sound is entered.
    const std::vector<std::string> expected = {"2 sound 3:2", "1 shot 0/1/8>1/0/0", "4 shot 0/3/8>1/1/0"};
    EXPECT_EQ(Events(), expected);
}

TEST_F(RealFightSceneTest, AShowRunsItsPhasesWithItsSounds)
{
    Weapons[kGun].effect = 1;
    WaveRecorder log;
    SetAudioBackend(&log);
    PlaceTroop(1, 1, kTankType, 5, 5).unum = 2;
    PlaceTroop(2, 2, kTankType, 6, 5).unum = 2;
    SetUpRows();
    SetRow(0, 1, 1, 0, {-1, 0}, 2);
    SetRow(1, 2, -1, 1, {}, 2);  // did not fire back
    BuildRealFightScene(rows_, false, {0, 0, 640, 480});
    std::vector<std::string> timeline;
    int tick = 0;
    for (int phase = 1; phase <= 4; ++phase) {
        int guard = 0;
        // A step returns 0 once its phase is over. The guard turns a phase that never ends into a
        // failed check rather than a hanging test.
        while (StepRealFight(phase) != 0 && ++guard < 500) {
            // The tick is not reset between phases, so the times count through the whole show.
            // Waves are taken and cleared at each step, which ties a sound to the step that played
            // it.
            ++tick;
            for (const std::string& w : log.waves) timeline.push_back(std::to_string(tick) + " " + w);
            log.waves.clear();
        }
        EXPECT_LT(guard, 500);
    }
    // The ticks equal the events' delays: the firing sound at 2, the explosion at 20. The defender
    // did not fire back and so adds no sound of its own.
    const std::vector<std::string> expected = {"2 MIS2_2.WAV", "20 EXP1_1.WAV"};
    EXPECT_EQ(timeline, expected);
    // The defender's panel ends with its members after.
    EXPECT_EQ(TheRealFightScene().combatants[1].present, 0b10u);
    EXPECT_EQ(TheRealFightScene().combatants[0].present, 0b11u);
    EXPECT_EQ(ShooterOfPhase(2), 1);
    EXPECT_EQ(StepRealFight(2), 0);  // a defender that did not fire ends its phase at once
}

TEST_F(RealFightSceneTest, AreaTargetsLoseTheirOwnMembers)
{
    Weapons[kGun].effect = 1;
    PlaceTroop(1, 1, kTankType, 5, 5).unum = 1;
    PlaceTroop(2, 2, kTankType, 6, 5).unum = 3;
    PlaceTroop(3, 2, kTankType, 7, 5).unum = 3;
    SetUpRows();
    // In an area fight the attacker's row has no results. The losses stand in each target's own
    // row, so here row 2 has a lost and a hit member while row 1 comes through whole.
    SetRow(0, 1, 1, 0, {}, 1);
    SetRow(1, 2, -1, -1, {0, 0, 0}, 3);
    SetRow(2, 3, -1, -1, {-1, 1, 0}, 3);
    BuildRealFightScene(rows_, true, {0, 0, 800, 600});
    BuildFireEvents(0);
    const std::vector<std::string> events = Events();
    auto has = [&](const std::string& line) { return std::find(events.begin(), events.end(), line) != events.end(); };
    // Cells are asked for after the build, since they depend on the scene's formations.
    const FightCell first = GetMemberCell(2, 0), second = GetMemberCell(2, 1);
    auto cell = [](const FightCell& c) {
        return std::to_string(c.panel) + "/" + std::to_string(c.column) + "/" + std::to_string(c.row);
    };
    // Member 0 of row 2 is lost: picture 3 and a removal 4 later. Member 1 is hit but stays:
    // picture 4, one step later, and no removal.
    EXPECT_TRUE(has("14 explosion " + cell(first) + " p3"));
    EXPECT_TRUE(has("18 removal 2:0"));
    EXPECT_TRUE(has("15 explosion " + cell(second) + " p4"));
    EXPECT_TRUE(has("16 sound 0:1"));
    // At most ten members are shown, so their sprites never pass their own entries.
    rows_[1].membersBefore = 14;
    BuildRealFightScene(rows_, true, {0, 0, 800, 600});
    EXPECT_EQ(TheRealFightScene().combatants[1].members, kRealFightMembers);
    for (int s = 0; s < kRealFightSprites; ++s) {
        if (TheRealFightScene().sprites[s].kind == kSpriteMember) {
            EXPECT_EQ(TheRealFightScene().sprites[s].picture, s / 10) << s;  // entry 10i + m is combatant i's
        }
    }
    for (int i = 0; i < kRealFightCombatants; ++i)
        EXPECT_LE(TheRealFightScene().combatants[i].members, kRealFightMembers);
}

TEST_F(RealFightSceneTest, TheShotPictureAtTheTargetStaysInItsHalf)
{
    Weapons[kGun].effect = 8;    // attack run
    // The 12 frames are two halves of six, one for each direction, so this shot may show frames 0
    // to 5; frame 6 would already be the picture of the other direction.
    Weapons[kGun].picture = 14;  // 12 frames
    PlaceTroop(1, 1, kTankType, 5, 5).unum = 1;
    PlaceTroop(2, 2, kTankType, 6, 5).unum = 1;
    SetUpRows();
    SetRow(0, 1, 1, 0, {0}, 1);
    SetRow(1, 2, -1, -1, {}, 1);
    BuildRealFightScene(rows_, false, {0, 0, 640, 480});
    // Without this flag the test would pass even if no shot ever reached the target with a sprite.
    // An event whose sprite is 0xFF has none yet and must not be used as an index.
    bool seen = false;
    for (int guard = 0; guard < 200 && StepRealFight(1) != 0; ++guard)
        for (const RealFightEvent& e : TheRealFightScene().events)
            if (e.kind == kEventShotAtTarget && e.sprite != 0xFF) {
                seen = true;
                EXPECT_LT(TheRealFightScene().sprites[e.sprite].frame, 6);  // direction 1 starts at 0
            }
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace battle_rules_test
