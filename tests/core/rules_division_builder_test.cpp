// The division builder: limits, names, additions with refusals and refunds, commits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "strategy_fixture.h"
#include "plat/sjis.h"
#include "rules/division_builder.h"
#include "rules/division_orders.h"

namespace {

using namespace strategy_test;

// The index counts from zero, while the builder reports areas one higher, so tests compare
// GetBuilderArea with kHome + 1. Column 2, row 3 appears in the caption as C4.
constexpr int kHome = AreaAt(2, 3);

std::string Utf8(const char* sjis) { return plat::SjisToUtf8(sjis); }

// Gives the player a capital, a working budget and a short development list. Tests then drive the
// builder's shared state through StartNew, or by setting an existing division's number and calling
// InitDivBuilder.
class DivisionBuilderTest : public StrategyFixture {
protected:
    void SetUp() override
    {
        StrategyFixture::SetUp();
        SetCapital(kPlayer, kHome);
        Areas[kHome].owner = kPlayer;
        Camps[kPlayer - 1].budget = 1000;
        Camps[kPlayer - 1].industry = 50;
        UnitTypes[rules_test::kTankType - 1].divMask = 0x1F;
        // Bit n of divMask admits the unit to division type n, so the ship fits a navy division
        // and no other.
        UnitTypes[rules_test::kShipType - 1].divMask = 1 << kDivisionNavy;
        std::strcpy(UnitTypes[rules_test::kTankType - 1].name, "Tank");
        BuildUnitIndex();
        // The three entries exercise separate filters for an army: the ship is developed but has
        // the wrong mask, the tank passes, and the infantry is still undeveloped.
        DevelopLists[kPlayer - 1].entries[0] = {rules_test::kShipType, 0};
        DevelopLists[kPlayer - 1].entries[1] = {rules_test::kTankType, 0};
        DevelopLists[kPlayer - 1].entries[2] = {rules_test::kInfantryType, 100};  // not developed
    }

    // Division 0 asks for a new division. The type has to be set before InitDivBuilder, because
    // the home area is chosen from it.
    static void StartNew(int type)
    {
        SetBuilderDivision(0);
        SetBuilderDivType(type);
        InitDivBuilder();
        BuildUnitTypeList();
        BuildPilotList(rules_test::kTankType);
    }
};

TEST_F(DivisionBuilderTest, TheDivisionLimitSharesFortyThreeAmongTheCampsInPlay)
{
    // The limit is 43 divided by the camps in play, rounded down and capped at 20: 43 / 2 = 21
    // becomes 20, 43 / 3 gives 14 and 43 / 8 gives 5. With no camps the result is 0 instead of a
    // division by zero.
    const struct {
        int camps, limit;
    } cases[] = {{0, 0}, {1, 20}, {2, 20}, {3, 14}, {8, 5}};
    for (const auto& c : cases) {
        // A camp is in play while it has a capital. Capital numbers start at one, so 0 means none,
        // and the loop rewrites every camp so that no case inherits from the one before.
        for (int camp = 1; camp <= kCampCount; ++camp) Camps[camp - 1].capitalArea = camp <= c.camps ? uint8_t(camp) : 0;
        EXPECT_EQ(GetDivisionLimit(), c.limit) << c.camps;
    }
}

TEST_F(DivisionBuilderTest, TroopNamesUseTheSerialAndWrapAfterNineNinetyNine)
{
    char name[kNameFieldBytes + 1];
    Camps[kPlayer - 1].troopSerial = 999;
    // With a last argument of 0 the name shows the current serial and leaves it alone. With 1 the
    // serial is raised first: 999 becomes 1000, is printed and then wraps to 1, so the next name
    // is 002.
    MakeTroopName(kPlayer, name, 0);
    EXPECT_EQ(Utf8(name), "紺999部隊");
    MakeTroopName(kPlayer, name, 1);
    EXPECT_EQ(Utf8(name), "紺1000部隊");
    EXPECT_EQ(Camps[kPlayer - 1].troopSerial, 1);
    MakeTroopName(kPlayer, name, 1);
    EXPECT_EQ(Utf8(name), "紺002部隊");
}

TEST_F(DivisionBuilderTest, ANewDivisionOffersFieldedTypesOfItsKindAndPaysForTroops)
{
    StartNew(kDivisionArmy);
    // For a new division this is the index of the free record, counted from zero, while the
    // caption shows the same record as No.1.
    EXPECT_EQ(GetBuilderDivision(), 0);
    EXPECT_EQ(GetBuilderArea(), kHome + 1);
    EXPECT_EQ(Utf8(GetBuilderCaption()), "軍団No.1[ｴﾘｱ C4]");
    EXPECT_EQ(Utf8(GetBuilderDivName()), "紺101陸軍軍団");
    ASSERT_EQ(GetUnitTypeListCount(), 1);
    EXPECT_EQ(GetUnitTypeListEntry(0), rules_test::kTankType);
    // Rows count from one here, so row 2 is the tank in entries[1] and row 1 is the ship.
    EXPECT_EQ(IsUnitTypeRowAvailable(2), 1);
    EXPECT_EQ(IsUnitTypeRowAvailable(1), 0);
    EXPECT_EQ(AddBuilderTroop(0, 0), 1);
    EXPECT_EQ(AddBuilderTroop(0, 0), 1);
    EXPECT_EQ(GetBuilderBudget(), 1000 - 2 * battle_test::kFixturePrice);
    // The budget of 1000 covers two troops at the fixture price but not a third, so this refusal
    // is about money and the troop count stays at 2.
    EXPECT_EQ(AddBuilderTroop(0, 0), 0);
    EXPECT_TRUE(Saw("AskMessageBox: Korvalis: 予算が足りないので、部隊を編制できませんでした。"));
    EXPECT_EQ(GetBuilderTroopCount(), 2);
    EXPECT_EQ(Utf8(GetBuilderUnitTypeText()), "Tank");
    // Removing a slot and lowering the count are two separate calls, made together throughout
    // these tests.
    RemoveBuilderSlot(0);
    DecBuilderTroopCount();
    EXPECT_EQ(GetBuilderBudget(), 1000 - battle_test::kFixturePrice) << "a troop added while building is refunded";
    CommitDivision();
    const Division& d = Divisions[0];
    EXPECT_EQ(d.camp, kPlayer);
    EXPECT_EQ(d.moveRange, 2);
    EXPECT_EQ(DivisionAreaIndex(d), kHome);
    EXPECT_EQ(CountFilledTroopSlots(d.troops), 1);
    // Slots hold troop numbers counted from one with 0 for empty, hence the - 1. The troop's own
    // division field is also a number, so record 0 reads as 1.
    EXPECT_EQ(Troops[d.troops[0] - 1].division, 1);
    EXPECT_EQ(Camps[kPlayer - 1].budget, 1000 - battle_test::kFixturePrice);
}

TEST_F(DivisionBuilderTest, AJobThatDoesNotFitTheArmyTypeIsRefused)
{
    for (int p = 1; p < kBuilderPilots; ++p) Pilots[p].job = kJobCaptain;
    Pilots[4].job = kJobGeneral;
    StartNew(kDivisionArmy);
    EXPECT_EQ(GetPilotListCount(), 2) << "row 0 and the general";
    // A commander handed back from elsewhere joins the list even when he does not suit.
    EXPECT_EQ(AddBuilderTroop(0, 1), 1);
    EXPECT_EQ(GetPilotListCount(), 1);
    EXPECT_EQ(ReturnSlotPilot(0), 1);
    EXPECT_EQ(GetPilotListEntry(1), 4);
    // His job changes after he joined the list, so the refusal shows that AddBuilderTroop checks
    // the job itself and does not rely on the list having been filtered.
    Pilots[4].job = kJobCaptain;
    EXPECT_EQ(AddBuilderTroop(0, 1), 0);
    EXPECT_TRUE(Saw("AskMessageBox: Korvalis: 現在指定中の隊員の職種がユニットの種類と一致していないので、部隊を編制できませんでした。"));
}

TEST_F(DivisionBuilderTest, ReorganisingKeepsTroopsRemovesDroppedOnesAndDestroysAnEmptiedDivision)
{
    MakeDivision(1, kPlayer, kDivisionArmy, 2, 3);
    AddTroop(1, 1, rules_test::kTankType);
    AddTroop(1, 2, rules_test::kTankType);
    SetBuilderDivision(1);
    InitDivBuilder();
    EXPECT_EQ(IsBuilderEditing(), 1);
    EXPECT_EQ(GetBuilderTroopCount(), 2);
    // isNew separates troops bought in this session, which are refunded, from troops the division
    // already had, which are not.
    EXPECT_EQ(GetBuilderSlotView(0).isNew, 0);
    RemoveBuilderSlot(0);
    DecBuilderTroopCount();
    EXPECT_EQ(GetBuilderBudget(), 1000) << "a kept troop refunds nothing";
    CommitDivision();
    EXPECT_EQ(Troops[0].camp, 0) << "the dropped troop is removed";
    // The commit closes the gap: troop 2 moves up from the second slot to the first.
    EXPECT_EQ(Divisions[0].troops[0], 2);
    SetBuilderDivision(1);
    InitDivBuilder();
    RemoveBuilderSlot(0);
    DecBuilderTroopCount();
    EXPECT_EQ(IsEditedDivisionEmpty(), 1);
    CommitDivision();
    EXPECT_EQ(Divisions[0].camp, 0);
    EXPECT_EQ(Troops[1].camp, 0);
}

TEST_F(DivisionBuilderTest, HomesByTypeFallBackToTheCapital)
{
    Camps[kPlayer - 1].navyBase = uint8_t(AreaAt(5, 5) + 1);
    // A navy base is set, yet naval helicopters still start from the capital; the base serves
    // kDivisionNavy.
    StartNew(kDivisionNavalHeli);
    EXPECT_EQ(GetBuilderArea(), kHome + 1);
    StartNew(kDivisionNavy);
    EXPECT_EQ(GetBuilderArea(), AreaAt(5, 5) + 1);
    StartNew(kDivisionAirForce);
    EXPECT_EQ(GetBuilderArea(), kHome + 1) << "no air home";
}

TEST_F(DivisionBuilderTest, FewFreeTroopsAreAnnouncedAndLimitTheDivision)
{
    // Occupies troops 1 to 857 of the 859 that can be used, leaving two free.
    for (int t = 1; t <= 859 - 2; ++t) {
        Troops[t - 1].camp = kEnemy;
        Troops[t - 1].unitType = 1;
    }
    StartNew(kDivisionArmy);
    EXPECT_TRUE(Saw("AskMessageBox: Korvalis: 2部隊しか編制できません。"));
    EXPECT_EQ(AddBuilderTroop(0, 0), 1);
    EXPECT_EQ(IsBuilderDivisionFull(), 0);
    // The larger budget makes sure that the third addition fails for want of a troop number and
    // not of money. The troop added before was not committed, so both numbers are free again.
    Camps[kPlayer - 1].budget = 100000;
    StartNew(kDivisionArmy);
    EXPECT_EQ(AddBuilderTroop(0, 0), 1);
    EXPECT_EQ(AddBuilderTroop(0, 0), 1);
    EXPECT_EQ(IsBuilderDivisionFull(), 1) << "no reserved number left";
    const int32_t budget = GetBuilderBudget();
    EXPECT_EQ(AddBuilderTroop(0, 0), 0);
    EXPECT_EQ(GetBuilderBudget(), budget) << "refused without paying";
}

TEST_F(DivisionBuilderTest, WithEveryDivisionRecordInUseNothingCanBeAdded)
{
    for (int i = 0; i < kDivisionCount; ++i) Divisions[i].camp = kEnemy;
    EXPECT_EQ(FindFreeDivision(), -1);
    StartNew(kDivisionArmy);
    EXPECT_EQ(GetBuilderDivision(), -1);
    EXPECT_EQ(AddBuilderTroop(0, 0), 0);
    EXPECT_EQ(IsBuilderDivisionFull(), 1);
    // Without a record to write to, the commit must leave the camp's budget untouched.
    CommitDivision();
    EXPECT_EQ(Camps[kPlayer - 1].budget, 1000);
}

TEST_F(DivisionBuilderTest, CancelRestoresTheSerialAndCommitNeverDropsItBelowOne)
{
    StartNew(kDivisionArmy);
    MakeBuilderTroopName(1);
    MakeBuilderTroopName(1);
    EXPECT_EQ(Camps[kPlayer - 1].troopSerial, 3);
    // Two names took the serial from 1 to 3. Restoring returns it to its value when the builder
    // was started.
    RestoreTroopSerial();
    EXPECT_EQ(Camps[kPlayer - 1].troopSerial, 1);
    AddBuilderTroop(0, 0);
    CommitDivision();
    EXPECT_EQ(Camps[kPlayer - 1].troopSerial, 1);
}

}  // namespace
