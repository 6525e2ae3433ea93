// The weekly turn and weapon development.
#include "data/alliances.h"
#include "data/troop_strength.h"
#include "rules/weekly_turn.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/random.h"
#include "data/campaign_tables.h"
#include "data/rule_functions.h"
#include "plat/sjis.h"
#include "rules/division_records.h"
#include "rules/phase_flow.h"
#include "rules/troop_operations.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "windows/info_services.h"
#include "windows/list_services.h"

// Carries the world from one week to the next and collects the player's figures in TheWeekReport.
// StartNewWeek runs the steps over the shared tables in a fixed order: weather, repairs and counts
// come first, then income, then reinforcement, which spends the industry that income has just set.
// The funds before income are noted ahead of that step, or the report would show them already
// raised. The week number then advances, and development follows only if the game is still going
// on.
WeekReport TheWeekReport{};
int32_t PlayerReinforcementSpending = 0;

namespace {

constexpr int kWeatherMax = 29;
constexpr int kWeatherDraw = 8;              ///< weather drifts by a number below 8 ...
// The draw gives 0..7, so climate 0 moves the weather by -5..+2 and climates 2 and 3 by -3..+4.
constexpr int kWeatherDrift[] = {5, 4, 3, 3};  ///< ... less this, by climate 0..3
constexpr int kClimateCount = 4;
constexpr int kRepairPerWeek = 5;
constexpr int kFullDurability = 250;
constexpr int kReinforcePasses = 6;
constexpr int kSkilledPassFirst = 3;         ///< passes 3..5 take only skilled commanders
constexpr int kHalfPassDraw = 10;            ///< pass 0 takes a troop when a draw below 10 ...
constexpr int kHalfPassAbove = 4;            ///< ... is above 4
constexpr int kDevelopReportTicks = 5;
constexpr int kDevelopReportSound = 4;       ///< "NEW_WEPN.WAV"

enum BuildingClass : int {
    kClassCapital = 0, kClassCity = 1, kClassFactory = 2, kClassShipyard = 3, kClassRefinery = 4,
};

// Each class owns a run of consecutive codes, one for each damage state, so the division drops the
// state and leaves the class.
int ClassOf(int code) { return (code - kFirstBuildingCode) / kCodesPerBuildingClass; }
/// The damage state 0..3 of a durability.
int DamageStateOf(int durability)
{
    return durability >= 200 ? 0 : durability >= 100 ? 1 : durability >= 50 ? 2 : 3;
}
// The result is an index from 0, whereas Camp::capitalArea holds a number from 1.
int AreaOfBuilding(const WorldBuilding& b) { return b.y / kAreaHexes * kAreaColumns + b.x / kAreaHexes; }

int32_t CappedAdd(int32_t value, int32_t add) { return std::min(value + add, kCampFundsCap); }

bool IsAnyCapitalArea(int area)
{
    for (int c = 0; c < kCampCount; ++c)
        if (Camps[c].capitalArea == area + 1) return true;
    return false;
}

template <class Visit>
void ForEachBuilding(Visit visit)
{
    // The first record of kind 0 ends the list, so buildings in use must stand without gaps.
    for (int i = 0; i < kWorldBuildingCount && WorldBuildings[i].kind != 0; ++i) visit(WorldBuildings[i]);
}

/// Whether camp c holds its capital: its capital area names it.
bool HoldsCapital(int camp)
{
    // Both sides must agree: the camp names the area and the area names the camp. A capital area
    // number alone is not enough.
    const int area = Camps[camp - 1].capitalArea;
    return area >= 1 && area <= kAreaCount && Areas[area - 1].capitalOf == camp;
}

Camp* PlayerCamp() { return IsCampNoValid(PlayerCampWork) ? &Camps[PlayerCampWork - 1] : nullptr; }

void ClearDivisionOrders()
{
    for (int i = 0; i < kDivisionCount; ++i) {
        Division& d = Divisions[i];
        if (d.camp == 0) continue;
        // A carried division keeps its target; the entry side and the moved bit are cleared for it
        // as well.
        if (d.carrier == 0) ClearDivisionTarget(d);
        d.entrySide = 0;
        d.weekFlags &= uint8_t(~kDivisionMoved);
    }
}

/// One reinforcement of troop index `troop` in `pass`; true when a member came back.
bool ReinforceOnce(int troop, int pass)
{
    Troop& t = Troops[troop];
    if (!IsTroopRecordInUse(t) || t.unum >= t.umax || t.unitType < 1 || t.unitType > kUnitTypeCount) return false;
    const int members = UnitTypes[t.unitType - 1].members;
    if (members <= 0 || !IsCampNoValid(t.camp)) return false;
    // One member costs an equal share of the unit price, rounded down: a price of 100 for 8
    // members gives 12. UnitIndexes is indexed by the type itself, UnitTypes by the type less 1.
    const int cost = UnitIndexes[t.unitType].price / members;
    Camp& camp = Camps[t.camp - 1];
    if (camp.industry < cost) return false;
    // Draws 5..9 pass, half of the ten. Pass 0 thus takes about half of the eligible troops,
    // passes 1 and 2 take them all, and passes 3 to 5 need the skill, so a week restores at most
    // three members, or six under a skilled commander.
    if (pass == 0 && RandomBelow(kHalfPassDraw) <= kHalfPassAbove) return false;
    if (pass >= kSkilledPassFirst && !(GetPilotFlags(t.pilot) & kSkillReplenish)) return false;
    const int slots = TroopMemberSlots(t);
    // The first slot with 0 hit points is the one to refill. If there is none, the troop is left
    // alone and nothing is paid.
    int dead = 0;
    while (dead < slots && GetMemberHP(t, dead) != 0) ++dead;
    if (dead == slots) return false;
    SetMemberHP(t, dead, t.defHP);
    // Payment, member count and hit points change together only after every test has passed, so a
    // refusal costs nothing.
    camp.industry -= cost;
    ++t.unum;
    if (t.camp == PlayerCampWork) PlayerReinforcementSpending += cost;
    return true;
}

}  // namespace

void AnnounceGameEnd()
{
    AskMessageBox("ゲーム終了です", "Korvalis", 0);
    SetGamePhase(kPhaseEnd);
}

void UpdateWeather()
{
    for (int a = 0; a < kAreaCount; ++a) {
        Area& area = Areas[a];
        int weather = area.weather;
        // A climate outside the drift table leaves the weather as it was, apart from the clamp.
        if (area.climate < kClimateCount) weather += RandomBelow(kWeatherDraw) - kWeatherDrift[area.climate];
        area.weather = uint8_t(std::clamp(weather, 0, kWeatherMax));
    }
}

void RepairWorldBuildings()
{
    ForEachBuilding([](WorldBuilding& b) {
        // The sum is taken as int and capped before it is narrowed to a byte: 248 becomes 250, and
        // a building at 0 rises to 5.
        b.durability = uint8_t(std::min(b.durability + kRepairPerWeek, kFullDurability));
        // The mask clears the old damage state and keeps the class, which works only while the
        // number of codes per class is a power of two.
        int code = (b.kind & ~(kCodesPerBuildingClass - 1)) | DamageStateOf(b.durability);
        // A capital building in an area that is no camp's capital drops to the city class with its
        // damage state kept. Income is collected later in the same turn, so it already earns at
        // the city rate.
        if (ClassOf(code) == kClassCapital && !IsAnyCapitalArea(AreaOfBuilding(b))) code += kCodesPerBuildingClass;
        b.kind = uint8_t(code);
        // The map byte repeats the building code in its terrain bits; it is rewritten with the
        // record so the two agree, and its other bits are kept.
        uint8_t& hex = WorldMapBytes[b.y * kWorldSize + b.x];
        hex = uint8_t((hex & ~kWorldTerrainMask) | code);
    });
}

void AdvanceHospitalWeek()
{
    for (int p = 0; p < kPilotCount; ++p)
        if (Pilots[p].hospitalWeeks > 0) --Pilots[p].hospitalWeeks;
}

void CountCampForces()
{
    for (int c = 0; c < kCampCount; ++c) {
        // The loop below adds to these counts, so they must start from zero each week.
        Camps[c].divisionCount = 0;
        Camps[c].troopCount = 0;
    }
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (!IsCampNoValid(d.camp)) continue;
        Camp& camp = Camps[d.camp - 1];
        ++camp.divisionCount;
        camp.troopCount = uint16_t(camp.troopCount + std::count_if(std::begin(d.troops), std::end(d.troops), [](uint16_t t) { return t != 0; }));
    }
}

void CollectWeeklyIncome()
{
    // Income is summed per camp before it touches the funds, so that the report can show the
    // week's income apart from the new total.
    int32_t budget[kCampCount] = {}, industry[kCampCount] = {}, fuel[kCampCount] = {};
    ForEachBuilding([&](const WorldBuilding& b) {
        const int owner = Areas[AreaOfBuilding(b)].owner;
        if (!IsCampNoValid(owner) || b.kind < kFirstBuildingCode) return;
        const int i = owner - 1, d = b.durability;
        switch (ClassOf(b.kind)) {
        // At the full durability of 250 a capital yields 1000 budget, a city 500, and a factory or
        // shipyard 250 industry.
        case kClassCapital: budget[i] = CappedAdd(budget[i], 4 * d); break;
        case kClassCity: budget[i] = CappedAdd(budget[i], 2 * d); break;
        case kClassFactory:
        case kClassShipyard: industry[i] = CappedAdd(industry[i], d); break;
        case kClassRefinery: fuel[i] = CappedAdd(fuel[i], d); break;
        default: break;
        }
    });
    for (int c = 0; c < kCampCount; ++c) {
        Camp& camp = Camps[c];
        if (budget[c] != 0) camp.budget = CappedAdd(camp.budget, budget[c]);
        // Industry is replaced, not added to, so unspent points do not carry over, while budget
        // and fuel accumulate. A camp that produced none this week keeps its old figure.
        if (industry[c] != 0) camp.industry = std::min(industry[c], kCampFundsCap);
        if (fuel[c] != 0) camp.fuel = CappedAdd(camp.fuel, fuel[c]);
        if (c + 1 != PlayerCampWork) continue;
        SetWeekReportBudget(budget[c], camp.budget);
        SetWeekReportIndustry(industry[c], camp.industry);
        SetWeekReportFuel(fuel[c], camp.fuel);
    }
}

void ReinforceTroops()
{
    PlayerReinforcementSpending = 0;
    // Passes form the outer loop, so a troop regains at most one member before the others get
    // their turn. Within a pass, lower troop indexes draw on the camp's industry first.
    for (int pass = 0; pass < kReinforcePasses; ++pass)
        for (int troop = 0; troop < kTroopCount; ++troop) ReinforceOnce(troop, pass);
}

int IsGameGoingOn()
{
    if (!Camps || !Areas) return 0;
    // A player camp without a capital area ends the game at once; without a valid player camp only
    // the pairs below decide.
    if (const Camp* player = PlayerCamp(); player != nullptr && player->capitalArea == 0) return 0;
    // Counts pairs of camps that both hold their capitals and are not allied. Three such camps,
    // all unallied, give 3; once the remaining holders are all allied, or only one is left, the
    // answer is 0.
    int pairs = 0;
    for (int i = 1; i < kCampCount; ++i)
        for (int j = i + 1; j <= kCampCount; ++j)
            if (HoldsCapital(i) && HoldsCapital(j) && !IsCampAllied(i, j)) ++pairs;
    return pairs;
}

void AdvanceDevelopment()
{
    bool announced = false;
    for (int c = 1; c <= kCampCount; ++c) {
        const Camp& camp = Camps[c - 1];
        if (camp.series == 0 || camp.capitalArea == 0) continue;
        for (DevelopEntry& entry : DevelopLists[c - 1].entries) {
            // Industry is a threshold here and is not spent. In the weekly turn it is what
            // reinforcement has left over, so heavy losses can delay a type.
            if (entry.unitType == 0 || entry.cost == 0 || camp.industry < entry.cost) continue;
            // Cost 0 marks the type as available for computer camps too, and makes the test above
            // skip it from now on, so it is reported once.
            entry.cost = 0;
            if (c != PlayerCampWork || entry.unitType > kUnitTypeCount) continue;
            const std::string text = plat::SjisFieldToUtf8(UnitTypes[entry.unitType - 1].name, sizeof UnitTypes[0].name) + " が開発できました";
            ShowReport(kDevelopReportTicks, kDevelopReportSound, text.c_str());
            announced = true;
        }
    }
    // The list is refreshed once after the loop, however many types were finished.
    if (announced) RefreshUnitList();
}

void FillWeekReportHead()
{
    const Camp* player = PlayerCamp();
    // The game state counts weeks from 0 and the report from 1, so a stored week of 1 is captioned
    // as week 2.
    TheWeekReport.week = TheGameState.week + 1;
    char caption[kWeekCaptionBytes];
    std::snprintf(caption, sizeof caption, "第%d週", int(TheWeekReport.week));
    // The field is zeroed and one byte is held back from the conversion, so the caption stays
    // terminated.
    std::fill(std::begin(TheWeekReport.caption), std::end(TheWeekReport.caption), '\0');
    plat::Utf8ToSjisField(caption, TheWeekReport.caption, kWeekCaptionBytes - 1);
    TheWeekReport.areas = player ? player->areaCount : 0;
    TheWeekReport.divisions = player ? player->divisionCount : 0;
    TheWeekReport.troops = player ? player->troopCount : 0;
}

void FillWeekReportBefore()
{
    const Camp* player = PlayerCamp();
    TheWeekReport.budgetBefore = player ? player->budget : 0;
    TheWeekReport.industryBefore = player ? player->industry : 0;
    TheWeekReport.fuelBefore = player ? player->fuel : 0;
}

void SetWeekReportBudget(int32_t income, int32_t after)
{
    TheWeekReport.budgetIncome = income;
    TheWeekReport.budgetAfter = after;
}
// The weekly turn sets this before reinforcement, so the figure does not include that spending;
// PlayerReinforcementSpending holds it separately.
void SetWeekReportIndustry(int32_t fromBuildings, int32_t after)
{
    TheWeekReport.industryFromBuildings = fromBuildings;
    TheWeekReport.industryAfter = after;
}
void SetWeekReportFuel(int32_t income, int32_t after)
{
    TheWeekReport.fuelIncome = income;
    TheWeekReport.fuelAfter = after;
}

void ResetWeeklyTurnState()
{
    TheWeekReport = WeekReport{};
    PlayerReinforcementSpending = 0;
}

int StartNewWeek()
{
    // Without its tables the turn changes nothing and answers 0, the same answer as at the end of
    // the game.
    if (!Areas || !Camps || !Divisions || !Troops || !WorldBuildings || !WorldMapBytes || !Pilots) return 0;
    UpdateWeather();
    RepairWorldBuildings();
    AdvanceHospitalWeek();
    ClearDivisionOrders();
    PostRedrawWorldMap();
    CountCampAreas();
    CountCampForces();
    FillWeekReportBefore();
    CollectWeeklyIncome();
    ReinforceTroops();
    RedrawCampList();
    UpdateDivisionPower();
    CountAreaTargetDivisions();
    // The week is raised before the history entry is made, so the entry carries the new number.
    ++TheGameState.week;
    AddHistoryEntry(kHistoryWeekEnd, 0, 0, TheGameState.week);
    // When the game ends here, the report's head is not refilled and keeps its earlier week and
    // counts.
    if (IsGameGoingOn() == 0) {
        AnnounceGameEnd();
        return 0;
    }
    FillWeekReportHead();
    AdvanceDevelopment();
    return 1;
}
