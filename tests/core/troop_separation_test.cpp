// Troop separation: the one-member steps, the shares of experience, ammunition, fuel and
// strengths, the commit and the headless dialog's script.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle_fixture.h"
#include "data/force_tables.h"
#include "windows/battle_dialogs.h"
#include "windows/troop_separation.h"

namespace battle_rules_test {
namespace {

// The cases set up a pair of troops, step members across on a TroopSeparation and read the shares
// it would give or the records after CommitSeparation. The first troop's strengths start at 11 and
// the second's at 21, so the origin of a member can be read from its value after a commit.
class SeparationTest : public BattleFixture {
protected:
    /// Troop a (index 0) with `membersA` and troop b (index 1) with `membersB` infantry
    /// members of strengths 11, 12, ... and 21, 22, ...
    static void MakePair(int membersA, int membersB, int unitType = kInfantryType)
    {
        // PlaceTroop takes a troop number, so 1 and 2 become records 0 and 1. They stand on
        // neighbouring cells, (10,10) and (11,10), which the deletion case uses to find them
        // again.
        Troop& a = PlaceTroop(1, 1, unitType, 10, 10);
        Troop& b = PlaceTroop(2, 1, unitType, 11, 10);
        SetMembers(a, membersA, 11);
        SetMembers(b, membersB, 21);
    }
    // Sets the count and the strengths together and clears the places beyond the count, so that no
    // old strength is collected by a commit.
    static void SetMembers(Troop& t, int members, int firstStrength)
    {
        t.unum = int8_t(members);
        for (int place = 0; place < TroopMemberSlots(t); ++place)
            SetMemberHP(t, place, place < members ? firstStrength + place : 0);
    }
    /// The pair's calculator after `moves` steps (> 0 first → second, < 0 back).
    static TroopSeparation Moved(int moves)
    {
        // At most one of the two loops runs, and each step is expected to succeed. A case must
        // therefore ask for no more steps than the pair allows; refused steps are tested directly
        // on the calculator.
        TroopSeparation s;
        EXPECT_EQ(s.SetSeparationPair(0, 1), 1);
        for (int k = 0; k < moves; ++k) EXPECT_EQ(s.MoveMemberToSecond(), 1);
        for (int k = 0; k < -moves; ++k) EXPECT_EQ(s.MoveMemberToFirst(), 1);
        return s;
    }
    // Returns the empty places too, so a comparison covers the whole member table and catches
    // strengths left behind.
    static std::vector<int> Strengths(const Troop& t)
    {
        std::vector<int> hp;
        for (int place = 0; place < TroopMemberSlots(t); ++place) hp.push_back(GetMemberHP(t, place));
        return hp;
    }
};

TEST_F(SeparationTest, StepsStopAtAnEmptyTroopAndAtTheMemberMaximum)
{
    MakePair(3, 1, kTankType);  // four members at most
    TroopSeparation s;
    ASSERT_EQ(s.SetSeparationPair(0, 1), 1);
    // The counts go from 3 and 1 to 4 and 0. Four steps the other way then give 0 and 4, and a
    // fifth is refused.
    EXPECT_EQ(s.MoveMemberToFirst(), 1);
    EXPECT_EQ(s.CanMoveToFirst(), 0) << "troop b is empty";
    EXPECT_EQ(s.MoveMemberToFirst(), 0);
    EXPECT_EQ(s.Count(kSeparationFirst), 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.MoveMemberToSecond(), 1);
    EXPECT_EQ(s.MoveMemberToSecond(), 0);
    EXPECT_EQ(s.Count(kSeparationFirst), 0);
    EXPECT_EQ(s.Count(kSeparationSecond), 4);
    // The first troop still has members to give here, so the refusal comes from the receiving side
    // alone.
    Troops[1].unum = 4;
    TroopSeparation full;
    ASSERT_EQ(full.SetSeparationPair(0, 1), 1);
    EXPECT_EQ(full.CanMoveToSecond(), 0) << "troop b at the maximum";
}

TEST_F(SeparationTest, RefusedPairs)
{
    MakePair(3, 1);
    // By index: 0 and 1 are the plain pair, 2 has another unit type, 3 another pack, 4 and 5 have
    // no members, and 20 was not placed.
    PlaceTroop(3, 1, kTankType, 12, 10);
    Troop& packed = PlaceTroop(4, 1, kInfantryType, 13, 10);
    packed.pack = 1;
    Troop& empty = PlaceTroop(5, 1, kInfantryType, 14, 10);
    Troop& empty2 = PlaceTroop(6, 1, kInfantryType, 15, 10);
    empty.unum = 0;
    empty2.unum = 0;
    struct Case {
        int first, second;
        const char* why;
    };
    const Case cases[] = {
        {0, kNoSeparationTroop, "no second troop"}, {kNoSeparationTroop, 1, "no first troop"},
        {0, 0, "the same troop"},                   {0, 2, "another unit type"},
        {0, 3, "another pack"},                     {4, 5, "no member on either side"},
        {0, 20, "a free record"},
    };
    for (const Case& c : cases) {
        TroopSeparation s;
        EXPECT_EQ(s.SetSeparationPair(c.first, c.second), 0) << c.why;
        // An answer of 1 would move a member and press OK, so a result of 0 must come from the
        // refused pair and not from an empty script. It is cleared afterwards in case the refusal
        // left it unread.
        headless::UiRecorder().answers.push_back(1);
        EXPECT_EQ(ShowSeparationDialog(c.first, c.second), 0) << c.why;
        headless::UiRecorder().answers.clear();
    }
    TroopSeparation s;
    EXPECT_EQ(s.SetSeparationPair(3, 0), 0) << "another pack";
    // Members on one side are enough, since they can be moved into the empty troop; two empty
    // troops were refused above.
    EXPECT_EQ(s.SetSeparationPair(0, 4), 1) << "one empty troop is fine";
}

// Hand-worked: share = total x 10 / (F + S); s = F x share / 10, rounded up from .5.
TEST_F(SeparationTest, AmmunitionShares)
{
    struct Case {
        int membersA, membersB, moves, ammoA, ammoB, cap, first, second;
    };
    // No round is lost when a cap cuts a share. With 9 rounds, counts 1 and 3 and cap 5, the
    // first's share is 2; the rest of 7 is cut to 5 and the surplus goes back to the first, making
    // 4. With cap 3 and equal counts the first is cut from 4 to 3 and the second takes 6, even
    // above the cap.
    const Case cases[] = {
        {3, 1, 0, 5, 2, 10, 5, 2},   // nothing moved: each keeps its own
        {3, 1, 1, 5, 2, 10, 3, 4},   // 2 and 2, 7 in all: share 17, s 3
        {3, 1, 1, 6, 2, 10, 4, 4},   // equal counts, even total: halves
        {3, 1, 1, 7, 2, 3, 3, 6},    // s 4 above the cap: the first gets the cap
        {3, 1, 2, 7, 2, 5, 4, 5},    // 1 and 3: s 2, the rest 7 above the cap
        {3, 1, -1, 7, 2, 10, 9, 0},  // 4 and 0: share 22, s 8.8 rounds up
        {2, 2, 1, 3, 4, 10, 2, 5},   // 1 and 3: share 17, s 1.7 rounds up to 2
    };
    for (const Case& c : cases) {
        // Every row starts from fresh tables, because the rows share the same two troops and the
        // same unit type.
        SetUp();
        MakePair(c.membersA, c.membersB);
        // Weapon slot 1 is used: its rounds are in b[1] and its cap in ammo[1] of pack 0, the pack
        // of these troops.
        Troops[0].b[1] = uint8_t(c.ammoA);
        Troops[1].b[1] = uint8_t(c.ammoB);
        Type(kInfantryType).packs[0].ammo[1] = uint8_t(c.cap);
        const TroopSeparation s = Moved(c.moves);
        EXPECT_EQ(s.SplitAmmo(kSeparationFirst, 1), c.first) << c.moves << " " << c.ammoA << "+" << c.ammoB;
        EXPECT_EQ(s.SplitAmmo(kSeparationSecond, 1), c.second) << c.moves << " " << c.ammoA << "+" << c.ammoB;
    }
}

TEST_F(SeparationTest, ExperienceSharesAreCutAtLevelNine)
{
    struct Case {
        int levelA, expA, levelB, expB, membersA, membersB, moves;
        SeparationExperience first, second;
    };
    // Points are level × 256 + exp, and the two troops' points are added without weighting by
    // members, then divided by the new counts. 1279 is level 4 with 255. A share stops at 2559,
    // level 9 with 255, and the second gets what the first leaves after its cut: with 3 and 1 that
    // is 5118 − 2559 = 2559, not the 1280 of a plain quarter.
    const Case cases[] = {
        {2, 0, 0, 0, 3, 1, 1, {1, 0}, {1, 0}},            // 512 over 2 and 2
        {9, 255, 9, 255, 3, 1, 1, {9, 255}, {9, 255}},    // 5118: both halves cut
        {9, 255, 9, 255, 2, 2, -1, {9, 255}, {9, 255}},   // 3 and 1: the first's 3838 cut
        {9, 255, 9, 255, 2, 2, 1, {4, 255}, {9, 255}},    // 1 and 3: 1279, the rest cut
        {1, 128, 0, 100, 2, 2, 0, {0, 242}, {0, 242}},    // unmoved, yet shown pooled
    };
    for (const Case& c : cases) {
        SetUp();
        MakePair(c.membersA, c.membersB);
        Troops[0].level = int8_t(c.levelA);
        Troops[0].exp = uint8_t(c.expA);
        Troops[1].level = int8_t(c.levelB);
        Troops[1].exp = uint8_t(c.expB);
        const TroopSeparation s = Moved(c.moves);
        const SeparationExperience first = s.SplitExperience(kSeparationFirst);
        const SeparationExperience second = s.SplitExperience(kSeparationSecond);
        EXPECT_EQ(first.level, c.first.level) << c.levelA << " " << c.moves;
        EXPECT_EQ(first.exp, c.first.exp) << c.levelA << " " << c.moves;
        EXPECT_EQ(second.level, c.second.level) << c.levelA << " " << c.moves;
        EXPECT_EQ(second.exp, c.second.exp) << c.levelA << " " << c.moves;
    }
}

TEST_F(SeparationTest, CommitSharesFuelAndStrengthsAndWritesTheFigures)
{
    MakePair(3, 1);
    Troop& a = Troops[0];
    Troop& b = Troops[1];
    a.def_fuel = b.def_fuel = 100;
    a.fuel = 100;
    b.fuel = 60;
    a.level = 9;
    a.exp = 255;
    b.level = 9;
    b.exp = 255;
    TroopSeparation s = Moved(2);  // 1 and 3
    EXPECT_EQ(s.CommitSeparation(), 1);
    EXPECT_EQ(a.fuel, 40) << "160 in all: 40 for one member";
    EXPECT_EQ(b.fuel, 100) << "120 above full fuel is lost down to 100";
    EXPECT_EQ(a.unum, 1);
    EXPECT_EQ(b.unum, 3);
    // The strengths of both troops are laid end to end, first troop first, and divided at the
    // first troop's new count: 11 | 12 13 21.
    EXPECT_EQ(Strengths(a), (std::vector<int>{11, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Strengths(b), (std::vector<int>{12, 13, 21, 0, 0, 0, 0, 0, 0, 0}))
        << "the first troop's last members move";
    EXPECT_EQ(a.level, 4);
    EXPECT_EQ(a.exp, 255);
    EXPECT_EQ(b.level, 9);
    EXPECT_EQ(b.exp, 255);
}

TEST_F(SeparationTest, MembersMovedBackAreTheSecondTroopsFirst)
{
    MakePair(2, 3);
    TroopSeparation s = Moved(-2);
    EXPECT_EQ(s.CommitSeparation(), 1);
    // The same list is now 11 12 21 22 23 with a new count of 4 for the first troop, so the
    // second's leading members cross over and 23 stays.
    EXPECT_EQ(Strengths(Troops[0]), (std::vector<int>{11, 12, 21, 22, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Strengths(Troops[1]), (std::vector<int>{23, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SeparationTest, StrengthsNeverReadPastTheOnesCollected)
{
    MakePair(3, 1);
    // The member count stays 3, so one step gives 2 and 2. Just 11, 13 and 21 are collected; the
    // first troop takes two of them and the second has a single strength for its two members.
    SetMemberHP(Troops[0], 1, 0);  // three members counted, two with strength
    TroopSeparation s = Moved(1);
    EXPECT_EQ(s.CommitSeparation(), 1);
    EXPECT_EQ(Strengths(Troops[0]), (std::vector<int>{11, 13, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Strengths(Troops[1]), (std::vector<int>{21, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the place left over stays 0";
}

TEST_F(SeparationTest, EmptyingATroopDeletesItEitherWay)
{
    // Three steps empty the first troop and one step back empties the second; either way the other
    // ends with all four members.
    for (int moves : {3, -1}) {
        SetUp();
        MakePair(3, 1);
        TroopSeparation s = Moved(moves);
        EXPECT_EQ(s.CommitSeparation(), 1);
        const int emptied = moves > 0 ? 0 : 1;
        // A deleted troop has camp 0 and must also be gone from its map cell, or the map would
        // still point to a freed record.
        EXPECT_EQ(Troops[emptied].camp, 0) << moves;
        EXPECT_EQ(TroopAt(10 + emptied, 10), 0) << moves;
        EXPECT_EQ(Troops[1 - emptied].unum, 4) << moves;
    }
}

TEST_F(SeparationTest, OkWithoutAMoveOrAfterMovingBackWritesNothing)
{
    MakePair(3, 1);
    // Experience is shown pooled even without a move, so unequal levels make an unwanted write
    // visible: level 3 and its partner's lower one would be evened out.
    Troops[0].level = 3;
    const std::vector<Troop> before(Troops, Troops + 2);
    TroopSeparation s = Moved(0);
    EXPECT_EQ(s.CommitSeparation(), 0);
    TroopSeparation there = Moved(1);
    // One step each way returns the counts to 3 and 1. The commit goes by the counts reached and
    // not by the number of steps, so it answers 0 as well.
    there.MoveMemberToFirst();
    EXPECT_EQ(there.CommitSeparation(), 0);
    EXPECT_EQ(std::memcmp(before.data(), Troops, sizeof(Troop) * 2), 0);
}

TEST_F(SeparationTest, HeadlessScriptMovesThenPressesOk)
{
    struct Case {
        std::vector<int> answers;
        int result, membersA, membersB;
    };
    // An answer other than 0 is a signed number of steps followed by OK. With 3 and 1 members, −5
    // can make one step before troop b is empty; the other four are refused, and the result equals
    // that of −1.
    const Case cases[] = {
        {{}, 0, 3, 1},     // none: Cancel
        {{0}, 0, 3, 1},    // Cancel
        {{2}, 1, 1, 3},    // two members a → b
        {{-1}, 1, 4, 0},   // one back, troop b deleted
        {{-5}, 1, 4, 0},   // steps past the limit do nothing
    };
    for (const Case& c : cases) {
        SetUp();
        MakePair(3, 1);
        for (int a : c.answers) headless::UiRecorder().answers.push_back(a);
        EXPECT_EQ(ShowSeparationDialog(0, 1), c.result);
        // The call is recorded even when the dialog is cancelled.
        EXPECT_TRUE(headless::UiRecorder().Saw("ShowSeparationDialog: 0,1"));
        EXPECT_EQ(Troops[0].unum, c.membersA);
        EXPECT_EQ(Troops[1].unum, c.membersB);
    }
}

}  // namespace
}  // namespace battle_rules_test
