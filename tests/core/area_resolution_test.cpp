// The automatic resolution of contested areas: the damage and points of one volley from fixed
// draws, counter-fire without an acting camp, cargo losses, the strength rule with the owner's
// 3/2, late arrivals, ties, the history, withdrawal and the run over the 64 areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "data/troop_strength.h"
#include "area_battle_fixture.h"

#include "data/force_tables.h"
#include "data/random.h"
#include "plat/sjis.h"
#include "rules/area_battle.h"
#include "rules/area_resolution.h"
#include "rules/fight.h"

namespace campaign_test {
namespace {

inline constexpr int kArea = 27;

class AreaResolution : public AreaBattleFixture {
protected:
    /// Troop numbers a and b fight one automatic fight; the results stay in the fight's list.
    static int Fight(int a, int b)
    {
        SnapshotFightCounts();
        ClearFightExperience();
        return AutoFight(a - 1, b - 1);
    }

    static const FightExperienceEntry* ResultOf(int troopNo)
    {
        const FightExperience& list = GetFightExperience();
        for (int i = 0; i < list.count; ++i)
            if (list.entries[i].troop == troopNo - 1) return &list.entries[i];
        return nullptr;
    }

    /// A division of one troop standing in `area`; answers the troop number.
    int OneTroopDivision(int no, int camp, int unitType, int area = kArea)
    {
        AddDivision(no, camp, kDivisionArmy, area, 1, unitType);
        return Divisions[no - 1].troops[0];
    }
};

// One member fires one shot that always hits (rate 100) at one member of strength 20.
TEST_F(AreaResolution, DamageFollowsPenetrationAgainstArmourWithFixedDraws)
{
    Weapons[kMissile].attackHit[kClassVehicle] = 100;  // penetration 20, power 15
    struct Case {
        int armour;
        int divisor;  ///< RandomBelow(divisor) after the hit draw; 0: no damage draw
        int base;
    };
    const Case cases[] = {{42, 0, 0}, {41, 10, 15 / 2 + 1}, {21, 10, 15 / 2 + 1}, {20, 10, 15 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armour);
        std::memset(Troops, 0, sizeof(Troop) * kTroopCount);
        const int a = OneTroopDivision(1, 1, kMissileType);
        const int d = OneTroopDivision(2, 2, kMissileType);
        Troops[d - 1].armer = uint8_t(c.armour);
        Troops[d - 1].b[0] = 0;  // cannot fire back
        SeedRandom(kFixedSeed);
        ASSERT_EQ(Fight(a, d), 1);
        SeedRandom(kFixedSeed);
        RandomBelow(100);
        const int damage = c.divisor == 0 ? 0 : RandomBelow(c.divisor) + c.base;
        EXPECT_EQ(GetMemberHP(Troops[d - 1], 0), std::max(0, 20 - damage));
        EXPECT_EQ(Troops[a - 1].b[0], 9);
        EXPECT_EQ(Troops[a - 1].fatigue, 1);
    }
}

TEST_F(AreaResolution, AWipedTargetGivesTwoPointsAKillAndFiveForTheWipe)
{
    Weapons[kHeavyGun].attackHit[kClassVehicle] = 100;  // power 100: every hit kills
    const int a = OneTroopDivision(1, 1, kHeavyType);
    const int d = OneTroopDivision(2, 2, kTankType);
    Troops[d - 1].antiMissile = 3;
    Troops[a - 1].at_mx = 0;
    ASSERT_EQ(Fight(a, d), 1);
    ASSERT_NE(ResultOf(a), nullptr);
    EXPECT_EQ(ResultOf(a)->points, 4 * 2 + 5);
    ASSERT_NE(ResultOf(d), nullptr);
    EXPECT_EQ(ResultOf(d)->wipedOut, 1);
    EXPECT_EQ(TroopNames[d - 1].fightMembers, 0);
    EXPECT_EQ(Troops[d - 1].antiMissile, 0);
    EXPECT_EQ(Troops[d - 1].b[0], 10) << "a destroyed troop fires nothing back";
    ApplyFightResults();
    EXPECT_EQ(Troops[d - 1].camp, 0);
    EXPECT_EQ(Troops[a - 1].exp, 4 * 2 + 5 + 1);
}

TEST_F(AreaResolution, EveryTroopFiresBackWithoutActionPoints)
{
    // The player's troop has no action points left; in a tactical turn of its camp it could
    // not fire back, here no camp is acting.
    const int a = OneTroopDivision(1, 2, kTankType);
    const int d = OneTroopDivision(2, kPlayer, kTankType);
    Troops[d - 1].at_mx = 0;
    Troops[a - 1].at_mx = 0;
    ASSERT_EQ(Fight(a, d), 1);
    EXPECT_EQ(Troops[d - 1].b[0], 9);
    EXPECT_EQ(Troops[a - 1].b[0], 9);
    EXPECT_EQ(Troops[d - 1].at_mx, 0);
}

TEST_F(AreaResolution, CounterSlotSkipsAttackOnlyStowedEmptyAndUnfireableSlots)
{
    const int a = OneTroopDivision(1, 2, kTankType);
    const int d = OneTroopDivision(2, 1, kTankType);
    struct Case {
        const char* what;
        uint8_t kind;
        uint8_t ammo;
        uint8_t flags;
        int slot;
    };
    const Case cases[] = {{"usable", 0, 5, 0, 0},       {"attack only", kSlotAttackOnly, 5, 0, -1},
                          {"stowed", kSlotStowed, 5, 0, -1}, {"no ammunition", 0, 0, 0, -1},
                          {"unfireable", 0, 5, 0x1E, -1},  {"three of four flags", 0, 5, 0x0E, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Type(kTankType).slots[0].kind = c.kind;
        for (CachedUnitType& cached : UnitTypeCache) cached.number = 0;  // the type changed
        Troops[d - 1].b[0] = c.ammo;
        Troops[d - 1].t[0] = c.flags;
        FillFightSide(0, a - 1, kFightAttackerRow);
        FillFightSide(1, d - 1, kFightDefenderRow);
        EXPECT_EQ(ChooseCounterSlot(1), c.slot);
        ReleaseFightSides();
    }
}

TEST_F(AreaResolution, AttackerTakesItsBestSlotWithAmmunitionAndNoneWithoutARate)
{
    UnitType& tank = Type(kTankType);
    tank.slots[1] = tank.slots[0];
    tank.slots[1].weapon = kHeavyGun;
    Weapons[kHeavyGun].attackHit[kClassVehicle] = 90;
    const int a = OneTroopDivision(1, 1, kTankType);
    const int d = OneTroopDivision(2, 2, kTankType);
    Troops[a - 1].b[1] = 0;  // the better slot is empty
    Troops[d - 1].b[0] = 0;
    ASSERT_EQ(Fight(a, d), 1);
    EXPECT_EQ(Troops[a - 1].b[0], 9);

    const int guard = OneTroopDivision(3, 1, kGuardType);  // no weapon at all
    EXPECT_EQ(Fight(guard, d), 0);
    const int before = int(GetRandomState());
    EXPECT_EQ(int(GetRandomState()), before);
}

TEST_F(AreaResolution, NoShotsAtATargetWithoutLivingMembers)
{
    const int a = OneTroopDivision(1, 1, kTankType);
    const int d = OneTroopDivision(2, 2, kTankType);
    Troops[d - 1].b[0] = 0;
    for (int p = 0; p < 4; ++p) SetMemberHP(Troops[d - 1], p, 0);
    const uint32_t state = GetRandomState();
    ASSERT_EQ(Fight(a, d), 1);
    EXPECT_EQ(GetRandomState(), state) << "no hit was drawn";
    EXPECT_EQ(Troops[a - 1].b[0], 10);
    EXPECT_EQ(Troops[a - 1].fatigue, 0);
}

TEST_F(AreaResolution, ACarrierLosesCargoFromItsLoadTableOnly)
{
    Weapons[kHeavyGun].attackHit[kClassVehicle] = 100;
    Type(kHeavyType).members = 2;  // two shots: two of the carrier's four members die
    const int a = OneTroopDivision(1, 1, kHeavyType);
    const int carrier = OneTroopDivision(2, 2, kCarrierType);
    Troops[carrier - 1].b[0] = 0;
    const int c1 = AddTroop(2, kTankType);
    const int c2 = AddTroop(2, kTankType);
    ASSERT_EQ(LoadTroop(c1, carrier), 1);
    ASSERT_EQ(LoadTroop(c2, carrier), 1);
    ASSERT_EQ(Fight(a, carrier), 1);
    EXPECT_EQ(TroopNames[carrier - 1].fightMembers, 2);
    EXPECT_EQ(Troops[c1 - 1].camp, 0) << "2 killed x 2 carried / 4 members: the first is lost";
    EXPECT_EQ(Troops[c2 - 1].camp, 2);

    const int ship = OneTroopDivision(3, 2, kShipType);  // one carrier slot: no load table
    Troops[ship - 1].b[0] = 0;
    const int c3 = AddTroop(3, kTankType);
    ASSERT_EQ(LoadTroop(c3, ship), 1);
    ASSERT_EQ(Fight(a, ship), 1);
    EXPECT_EQ(TroopNames[ship - 1].fightMembers, 0);
    EXPECT_EQ(Troops[c3 - 1].camp, 2);
}

TEST(StrongestCamp, TheOwnerCountsThreeHalves)
{
    struct Case {
        int32_t owner, other;
        int ownerCamp;
        int winner;
    };
    const Case cases[] = {{100, 149, 1, 1}, {100, 150, 1, 0}, {100, 151, 1, 2},
                          {100, 149, 0, 2}, {0, 0, 1, 0},     {0, 0, 0, 0}};
    for (const Case& c : cases) {
        int32_t strengths[kCampCount + 1] = {};
        strengths[1] = c.owner;
        strengths[2] = c.other;
        EXPECT_EQ(PickStrongestCamp(strengths, c.ownerCamp), c.winner) << c.owner << " vs " << c.other;
    }
}

TEST_F(AreaResolution, LateArrivalsCountInTheStrengthSum)
{
    // Weaponless troops: no fight changes anything, the strengths decide.
    AddDivision(1, kPlayer, kDivisionArmy, kArea, 2, kGuardType);
    AddDivision(2, 2, kDivisionArmy, kArea, 1, kGuardType);
    CameFrom(Divisions[1], kArea + 1);
    AddDivision(3, 2, kDivisionAirForce, kArea + 9, 2, kGuardType);  // joins from below right
    EXPECT_EQ(ResolveAreaBattle(kArea), 2);
    int32_t strengths[kCampCount + 1] = {};
    SumCampStrength(strengths);
    EXPECT_EQ(strengths[2], 3 * GetTroopPower(Divisions[0].troops[0] - 1));
    EXPECT_EQ(strengths[1], 2 * GetTroopPower(Divisions[0].troops[0] - 1));
}

TEST_F(AreaResolution, LateArrivalsFightOnlyFromPassThree)
{
    // Armour 100 keeps every member alive, so every pass runs; the late tank's ammunition
    // counts its volleys: two attacks (passes 3 and 4) and at most two counters.
    Areas[kArea].landLinks = kLinkRight;
    AddDivision(1, kPlayer, kDivisionArmy, kArea, 1, kTankType);
    AddDivision(2, 2, kDivisionArmy, kArea, 1, kGuardType);
    CameFrom(Divisions[1], kArea + 1);
    AddDivision(3, 2, kDivisionArmy, kArea + 1, 1, kTankType);
    for (int no = 1; no <= 3; ++no) Troops[no - 1].armer = 100;
    Troops[0].b[0] = 20;
    ResolveAreaBattle(kArea);
    const int late = Divisions[2].troops[0];
    ASSERT_EQ(late, 3);
    ASSERT_GT(Entry(EntryOf(3)).arrivalTurn, 0);
    const int spent = 10 - Troops[late - 1].b[0];
    EXPECT_GE(spent, 2);
    EXPECT_LE(spent, 4);
}

TEST_F(AreaResolution, LateArrivalsOutlastAPurgeAndFireExactlyInPassesThreeAndFour)
{
    // Pass 0 destroys a division of camp 2, so the purge runs while camp 2's late division is
    // still to come: camp 2 is present through its holder and keeps it. The late troop's gun
    // only attacks, so its ammunition counts its own turns: passes 3 and 4.
    Areas[kArea].landLinks = kLinkRight;
    Weapons[kHeavyGun].attackHit[kClassVehicle] = 100;
    Weapons[kHeavyGun].defendHit[kClassVehicle] = 100;
    Type(kFastTankType).slots[0].kind = kSlotAttackOnly;
    const int player = OneTroopDivision(1, kPlayer, kHeavyType);
    const int holder = OneTroopDivision(2, 2, kGuardType);
    const int weak = OneTroopDivision(3, 2, kTankType);
    CameFrom(Divisions[2], kArea + 1);
    const int late = OneTroopDivision(4, 2, kFastTankType, kArea + 1);
    for (int no : {player, holder, late}) Troops[no - 1].armer = 100;  // out of reach of every gun here
    Troops[player - 1].b[0] = 20;
    EXPECT_EQ(ResolveAreaBattle(kArea), 2) << "no winner by fights: camp 2 has the strength";
    EXPECT_EQ(Troops[weak - 1].camp, 0);
    EXPECT_EQ(Divisions[2].camp, 0) << "the purge destroyed the emptied division";
    ASSERT_GE(EntryOf(4), 0) << "the late arrival was kept";
    EXPECT_GT(Entry(EntryOf(4)).arrivalTurn, 1);
    EXPECT_EQ(Troops[late - 1].b[0], 10 - 2);
}

TEST_F(AreaResolution, TiesLeaveTheAreaWithoutOwnerAndTheHistorySaysSo)
{
    struct Case {
        const char* what;
        int owner;
        int kind;
    };
    const Case cases[] = {{"unowned: an undecided encounter", 0, kHistoryEncounter},
                          {"owned: lost to nobody", 3, kHistoryConquered}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        AddDivision(1, kPlayer, kDivisionArmy, kArea, 1, kGuardType);
        AddDivision(2, 2, kDivisionArmy, kArea, 1, kGuardType);
        CameFrom(Divisions[1], kArea + 1);
        CameFrom(Divisions[0], kArea - 1);
        Areas[kArea].owner = uint8_t(c.owner);
        Areas[kArea].flags |= kAreaContested;
        ProcessContestedArea(kArea);
        ASSERT_EQ(History->count, 1);
        const HistoryEntry& h = History->entries[0];
        EXPECT_EQ(h.kind, c.kind);
        EXPECT_EQ(h.area, kArea);
        EXPECT_EQ(h.b, 0);
        EXPECT_EQ(h.c, GetCampBit(1) | GetCampBit(2));
        EXPECT_EQ(Areas[kArea].owner, 0);
        EXPECT_EQ(Areas[kArea].flags & kAreaContested, 0);
        // Neither could withdraw (no route yet): both perished; only the player is told.
        EXPECT_EQ(Divisions[0].camp, 0);
        EXPECT_EQ(Divisions[1].camp, 0);
        EXPECT_TRUE(headless::UiRecorder().Saw("ShowReport: 5,0: D1\n撤退できずに全滅"));
        EXPECT_FALSE(headless::UiRecorder().Saw("ShowReport: 5,0: D2"));
    }
}

TEST_F(AreaResolution, AFallenCapitalIsLoggedOnceAndTheWinnerKeepsItsOwn)
{
    Weapons[kHeavyGun].attackHit[kClassVehicle] = 100;
    Camps[2].capitalArea = kArea + 1;
    Areas[kArea].capitalOf = 3;
    Areas[kArea].owner = 3;
    Areas[kArea].flags |= kAreaContested | kAreaCapital;
    AddDivision(1, kPlayer, kDivisionArmy, kArea, 3, kHeavyType);
    CameFrom(Divisions[0], kArea - 1);
    AddDivision(2, 3, kDivisionArmy, kArea, 1, kGuardType);
    ProcessContestedArea(kArea);
    EXPECT_EQ(Areas[kArea].owner, kPlayer);
    EXPECT_EQ(Areas[kArea].capitalOf, 0);
    EXPECT_EQ(Camps[2].capitalArea, 0);
    int fallen = 0;
    for (int i = 0; i < History->count; ++i) fallen += History->entries[i].kind == kHistoryCampDestroyed;
    EXPECT_EQ(fallen, 1);
    EXPECT_EQ(History->entries[0].kind, kHistoryConquered);
    EXPECT_EQ(History->entries[0].b, kPlayer);
    // The winner holds; no battle stays behind.
    EXPECT_EQ(Divisions[0].goalX, -1);
    EXPECT_EQ(TheBattleRecord.participants[0].camp, 0);
    for (int i = 0; i < kTroopCount; ++i) EXPECT_EQ(Troops[i].flag & kTroopDeployed, 0) << i;
}

TEST_F(AreaResolution, TheWinnersJoiningDivisionsHoldOnlyInLine)
{
    AddDivision(1, kPlayer, kDivisionArmy, kArea, 2, kGuardType);
    AddDivision(2, 2, kDivisionArmy, kArea, 1, kGuardType);
    CameFrom(Divisions[1], kArea + 1);
    Division& diagonal = AddDivision(3, kPlayer, kDivisionAirForce, kArea + 9, 1, kGuardType);
    diagonal.goalX = 5;
    diagonal.goalY = 5;
    Division& side = AddDivision(4, kPlayer, kDivisionAirForce, kArea - 1, 1, kGuardType);
    side.goalX = 6;
    side.goalY = 6;
    SetupAreaBattle(kArea, kPlayer);
    ApplyAreaBattleResult(kArea, kPlayer);
    EXPECT_EQ(Divisions[2].goalX, 5);
    EXPECT_EQ(Divisions[3].goalX, -1);
    EXPECT_EQ(Divisions[1].camp, 0);
    EXPECT_FALSE(headless::UiRecorder().Saw("ShowReport"));
}

TEST_F(AreaResolution, TheRunResolvesEveryContestedAreaAndStartsTheWeek)
{
    for (int area : {3, 40}) {
        StoreFieldText(Areas[area].name, sizeof(Area::name), "");
        Areas[area].flags |= kAreaContested;
        const int no = area == 3 ? 1 : 3;
        AddDivision(no, kPlayer, kDivisionArmy, area, 2, kGuardType);
        AddDivision(no + 1, 2, kDivisionArmy, area, 1, kGuardType);
        CameFrom(Divisions[no], area + 1);
    }
    StoreFieldText(Areas[40].name, sizeof(Area::name), plat::Utf8ToSjis("北岬"));
    Camps[0].industry = 321;
    // Two hostile capitals far from the fights, so the week that follows goes on.
    for (const auto& [camp, area] : {std::pair{kPlayer, 63}, std::pair{2, 56}}) {
        Camps[camp - 1].capitalArea = uint8_t(area + 1);
        Areas[area].capitalOf = uint8_t(camp);
        Areas[area].owner = uint8_t(camp);
    }
    TheGameState.phase = kPhaseOthers;
    RunAreaProcessing();
    const std::string industry = "AskMessageBox: 工業力: 補充による消費工業力:0\t現工業力:" +
                                 std::to_string(Camps[0].industry) + ": 0";
    EXPECT_EQ(TheGameState.phase, kPhaseStrategy);
    EXPECT_EQ(Areas[3].owner, kPlayer);
    EXPECT_EQ(Areas[40].owner, kPlayer);
    const auto& calls = headless::UiRecorder().calls;
    const auto at = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) - calls.begin(); };
    EXPECT_LT(at("AreaProcessing: Ｄ１ 処理"), at("AreaProcessing: 北岬 処理"));
    EXPECT_LT(at("AreaProcessing: 北岬 処理"), at("ShowWeekReport"));
    EXPECT_LT(at("ShowWeekReport"), at(industry));
    EXPECT_LT(at(industry), std::ptrdiff_t(calls.size()));
    EXPECT_EQ(History->count, 3);  // one entry per resolved area, then the end of the week
}

}  // namespace
}  // namespace campaign_test
