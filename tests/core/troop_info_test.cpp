// The troop-information object and its free questions, over hand-made records.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tables_fixture.h"
#include "windows/troop_info.h"

namespace {

// The numbers differ from one another so that a value taken from the wrong table shows up.
// UnitTypes, Divisions and Camps are indexed by number − 1, Weapons and Pilots by the number
// itself.
constexpr int kTypeNo = 5;
constexpr int kWeaponNo = 12;
constexpr int kDivisionNo = 3;
constexpr int kCampNo = 2;
constexpr int kPilotNo = 7;

class TroopInfoTest : public GameTablesTest {
protected:
    void SetUp() override
    {
        GameTablesTest::SetUp();
        UnitType& type = UnitTypes[kTypeNo - 1];
        std::memcpy(type.name, "Tank", 4);
        type.mark = 200;  // reads back as a signed byte
        type.slots[0].weapon = kWeaponNo;
        // Slots 0 and 3 are armed and the ones between stay empty. The second weapon gets hit
        // rates but no range, which the range case relies on.
        type.slots[3].weapon = kWeaponNo + 1;
        type.slots[3].hitMod = 10;
        // The 20 rounds belong to pack 1, the pack MakeTroop selects. Reading pack 0 instead would
        // give no full load for slot 0.
        type.packs[1].ammo[0] = 20;
        Weapons[kWeaponNo].effect = 9;
        Weapons[kWeaponNo].range = 4;
        // attackHit is indexed by the class of the target; the classes left out keep a rate of 0,
        // which is shown as a dash.
        Weapons[kWeaponNo].attackHit[2] = 90;
        Weapons[kWeaponNo + 1].attackHit[2] = 95;
        Weapons[kWeaponNo + 1].attackHit[3] = 40;
        std::memcpy(Divisions[kDivisionNo - 1].name, "First", 5);
        Camps[kCampNo - 1].series = 4;
        Pilot& pilot = Pilots[kPilotNo];
        std::memcpy(pilot.name, "Aoki", 4);
        pilot.rank = 3;
        pilot.exp = 77;
        // Bits 0 and 2 are set, so abilities 1 and 3 are present and ability 2 is not.
        pilot.skills = 0x0005;
    }

    // `troop` is a record index, so MakeTroop(0, ...) goes with Select(1). Strengths are not set
    // here; a case that needs them writes them afterwards, once umax has fixed whether members are
    // stored as words or bytes.
    static Troop& MakeTroop(int troop, int umax)
    {
        Troop& t = Troops[troop];
        t.unitType = kTypeNo;
        t.division = kDivisionNo;
        t.camp = kCampNo;
        t.pilot = kPilotNo;
        t.pack = 1;
        t.umax = int8_t(umax);
        t.unum = int8_t(umax);
        t.b[0] = 13;
        return t;
    }
};

TEST_F(TroopInfoTest, SelectPlacesFiveRecordsOnTheTroop)
{
    MakeTroop(0, 3);
    TroopInfo info;
    EXPECT_EQ(info.Select(1), 1);
    EXPECT_EQ(info.GetFlagSeries(), 4);
    EXPECT_EQ(info.GetCampNo(), kCampNo);
    EXPECT_EQ(info.GetUnitTypeText(), "Tank");
    EXPECT_EQ(info.GetDivisionText(), "First");
    // The rank word follows the name directly, with no blank between them.
    EXPECT_EQ(info.GetPilotNameRank(), "Aoki大尉");
    int value = 0, maximum = 0;
    EXPECT_EQ(info.GetPilotExperience(value, maximum), "大尉");
    EXPECT_EQ(value, 77);
    EXPECT_EQ(maximum, 255);
    EXPECT_NE(info.HasAbility(1), 0);
    EXPECT_EQ(info.HasAbility(2), 0);
    EXPECT_NE(info.HasAbility(3), 0);
    EXPECT_EQ(info.HasAbility(0), 0);
    int present = 0, slots = 0;
    // The mark comes back as a signed byte, so 200 reads as −56; the cast on the expected side
    // does the same conversion.
    EXPECT_EQ(info.GetMembers(present, slots), int8_t(200));
    EXPECT_EQ(present, 3);
    EXPECT_EQ(slots, 3);
}

TEST_F(TroopInfoTest, SelectOfAnEmptyRecordLeavesTheUnitTypeWhereItWas)
{
    MakeTroop(0, 1);
    TroopInfo info;
    ASSERT_EQ(info.Select(1), 1);
    // The record has a camp and a division but no unit type. Select answers 0, yet the troop
    // accessor has already moved to troop 2 while the unit type still belongs to troop 1. After a
    // 0 the two must not be read as one troop.
    Troops[1] = Troop{};
    Troops[1].camp = kCampNo;
    Troops[1].division = kDivisionNo;
    EXPECT_EQ(info.Select(2), 0);
    EXPECT_EQ(info.UnitType().GetUnitTypeNo(), kTypeNo);
    EXPECT_EQ(info.Troop().GetTroopNo(), 2);
    EXPECT_EQ(info.Select(0), 0);   // out of range: the troop accessor stays
    EXPECT_EQ(info.Troop().GetTroopNo(), 2);
}

TEST_F(TroopInfoTest, MemberListPacksTheLivingToTheFront)
{
    struct Case {
        int umax;
        std::vector<int> hp;        // member strengths as stored
        std::vector<int> expected;  // GetMemberHP(0..)
    };
    // Living members come first in their stored order, then zeros up to umax, then −1. In the
    // first row 7 entries hold two zeros, so 10, 11, 13, 14 and 16 move up, positions 5 and 6 read
    // 0, and position 7 is past the end.
    const Case cases[] = {
        {7, {10, 11, 0, 13, 14, 0, 16}, {10, 11, 13, 14, 16, 0, 0, -1}},
        {3, {5, 6, 7}, {5, 6, 7, -1}},
        // A damaged "umax" reads no further than the ten entries.
        {12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.umax);
        Troop& t = MakeTroop(0, c.umax);
        for (size_t m = 0; m < c.hp.size(); ++m)
            SetMemberHP(t, int(m), c.hp[m]);
        TroopInfo info;
        info.Select(1);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(info.GetMemberHP(int(i)), c.expected[i]) << "position " << i;
        EXPECT_EQ(info.GetMemberHP(-1), -1);
    }
}

TEST_F(TroopInfoTest, RankWordsClampAtTheHighestRank)
{
    MakeTroop(0, 1);
    TroopInfo info;
    Pilots[kPilotNo].rank = 8;
    info.Select(1);
    EXPECT_EQ(info.GetPilotNameRank(), "Aoki大佐");
    // The rank is changed without another Select and the new word appears at once, so the text is
    // made from the pilot's record at the time of the question.
    Pilots[kPilotNo].rank = 0;
    EXPECT_EQ(info.GetPilotNameRank(), "Aoki曹長");
}

TEST_F(TroopInfoTest, SlotsReadWeaponEffectAndPackAmmunition)
{
    Troop& t = MakeTroop(0, 1);
    t.b[3] = 2;
    TroopInfo info;
    info.Select(1);
    // The outputs start at −1, a value none of the answers has, so an output left unwritten would
    // fail the check.
    int effect = -1, ammo = -1, full = -1;
    EXPECT_EQ(info.GetSlot(0, effect, ammo, full), 1);
    EXPECT_EQ(effect, 9);
    EXPECT_EQ(ammo, 13);
    EXPECT_EQ(full, 20);
    Weapons[0].effect = 3;  // an empty slot reads weapon record 0
    // An empty slot still answers 1. The return value therefore does not tell whether a weapon is
    // fitted.
    EXPECT_EQ(info.GetSlot(1, effect, ammo, full), 1);
    EXPECT_EQ(effect, 3);
    EXPECT_EQ(ammo, 0);
    EXPECT_EQ(full, 0);
    // Any count must be reduced to a plain yes: 2 answers 1.
    t.antiMissile = 2;
    EXPECT_EQ(info.HasAntiMissile(), 1);
    t.antiMissile = 0;
    EXPECT_EQ(info.HasAntiMissile(), 0);
}

TEST_F(TroopInfoTest, HitRateCellsCapBelowACertainHit)
{
    struct Case {
        int slot, targetClass, hitMod;
        const char* text;
    };
    // The cell is the weapon's rate for the class plus the slot's modifier. A sum of exactly 100
    // is shown as it is, while 105 turns into 99; a negative sum is not raised to 0. A base rate
    // of 0 gives the dash before the modifier counts.
    const Case cases[] = {
        {1, 2, 0, "-"},     // no weapon
        {3, 5, 30, "-"},    // rate 0, whatever the modifier
        {0, 2, 10, "100"},  // 90 + 10 stays 100
        {3, 2, 10, "99"},   // 95 + 10 reads 99
        {3, 3, -50, "-10"}, // 40 - 50
    };
    for (const Case& c : cases) {
        // Each row writes its own modifier before the cursor is made, so rows that share slot 3 do
        // not affect one another.
        UnitTypes[kTypeNo - 1].slots[c.slot].hitMod = int8_t(c.hitMod);
        const UnitTypeCursor type(kTypeNo);
        EXPECT_EQ(FormatSlotHitRate(type, c.slot, c.targetClass), c.text) << c.slot << "/" << c.targetClass;
    }
}

TEST_F(TroopInfoTest, RangeCellsShowADashForNoRange)
{
    const UnitTypeCursor type(kTypeNo);
    EXPECT_EQ(FormatSlotRange(type, 0), "4");
    EXPECT_EQ(FormatSlotRange(type, 1), "-");  // no weapon
    EXPECT_EQ(FormatSlotRange(type, 3), "-");  // range 0
}

TEST_F(TroopInfoTest, DragIndexNamesTheObjectBehindEachKey)
{
    MakeTroop(4, 1);
    // Keys 0 to 3 name the camp, division, unit type and pilot; keys 4 to 9 are weapon slots 0 to
    // 5. The armed slots 0 and 3 thus answer at keys 4 and 7, and empty slots give 0.
    const int expected[] = {kCampNo, kDivisionNo, kTypeNo, kPilotNo, kWeaponNo, 0, 0, kWeaponNo + 1, 0, 0};
    for (int key = 0; key < 10; ++key)
        EXPECT_EQ(GetTroopDragIndex(4, key), expected[key]) << "key " << key;
    EXPECT_EQ(GetTroopDragIndex(4, -1), 0);
    // A record without unit type carries no weapon, and no index outside 0..859 names one.
    Troops[4].unitType = 0;
    // The first unit type is armed on purpose: if unit type 0 were mistaken for that record, the
    // answer would be 9 instead of 0.
    UnitTypes[0].slots[0].weapon = 9;
    EXPECT_EQ(GetTroopDragIndex(4, kTroopDragFirstSlot), 0);
    EXPECT_EQ(GetTroopDragIndex(-1, kTroopDragCamp), 0);
    EXPECT_EQ(GetTroopDragIndex(860, kTroopDragCamp), 0);
}

}  // namespace
