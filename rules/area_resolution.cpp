// The automatic resolution of contested areas: one-against-one fights drawn at random in five
// passes, the strongest camp taking the area when no camp has won, and the result applied.
#include "data/alliances.h"
#include "data/troop_strength.h"
#include "rules/camp_removal.h"
#include "rules/area_resolution.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/area_summaries.h"
#include "data/campaign_tables.h"
#include "data/fixed_field.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "data/random.h"
#include "data/rule_functions.h"
#include "plat/sjis.h"
#include "rules/area_battle.h"
#include "rules/battle_winner.h"
#include "rules/division_moves.h"
#include "rules/division_targets.h"
#include "rules/division_withdrawal.h"
#include "rules/fight.h"
#include "rules/movement_range.h"
#include "rules/phase_flow.h"
#include "rules/troop_operations.h"
#include "rules/weekly_turn.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "windows/info_services.h"

namespace {

inline constexpr int kPasses = 5;
inline constexpr int kLateArrivalPass = 3;     ///< late arrivals fight from this pass on
inline constexpr uint8_t kUnfireableFlags = 0x1E;  ///< weapon flags 0x02..0x10 all set
inline constexpr int kHitDice = 100;
inline constexpr int kLostReportTicks = 5;
inline constexpr int kNoSound = 0;
inline constexpr int kNameReportBytes = 16;

/// Troop numbers of one resolution; 0 = a removed entry.
std::vector<int> troopList;
int processingPosition = 0;

bool IsDivisionNo(int number) { return number >= 1 && number <= kDivisionCount; }
bool IsLive(int troopNo) { return troopNo >= 1 && troopNo <= kTroopCount && IsTroopRecordInUse(Troops[troopNo - 1]); }
int16_t& Counter(int troop) { return TroopNames[troop].fightMembers; }

/// Calls `visit(entry, troopNo)` for troop slot 0..19 in turn over the entries with a camp and
/// a division, so the first troop of every division comes before the second of any.
template <typename Visit>
void ForEachEntryTroopBySlot(Visit visit)
{
    for (int slot = 0; slot < kDivisionTroops; ++slot)
        for (const BattleParticipant& e : TheBattleRecord.participants) {
            if (e.camp == 0 || !IsDivisionNo(e.division)) continue;
            const int troopNo = Divisions[e.division - 1].troops[slot];
            if (IsLive(troopNo)) visit(e, troopNo);
        }
}

void BuildTroopList()
{
    troopList.clear();
    ForEachEntryTroopBySlot([](const BattleParticipant& e, int troopNo) {
        Troop& t = Troops[troopNo - 1];
        if (!(t.flag & kTroopDeployed)) return;
        if (e.arrivalTurn == 0) troopList.push_back(troopNo);
        else t.flag &= uint8_t(~kTroopDeployed);  // it arrives later
    });
}

void JoinLateArrivals()
{
    ForEachEntryTroopBySlot([](const BattleParticipant& e, int troopNo) {
        if (e.arrivalTurn == 0) return;
        Troops[troopNo - 1].flag |= kTroopDeployed;
        troopList.push_back(troopNo);
    });
}

/// Whether the list holds an existing troop of a camp other than `camp`.
bool HasOpponentFor(int camp)
{
    return std::any_of(troopList.begin(), troopList.end(),
                       [camp](int no) { return IsLive(no) && Troops[no - 1].camp != camp; });
}

/// A random opponent of another camp; entries of troops that have gone are removed on the way.
int DrawOpponent(int camp)
{
    const int length = int(troopList.size());
    for (;;) {
        int& entry = troopList[RandomBelow(length)];
        if (entry == 0) continue;
        const Troop& t = Troops[entry - 1];
        if (t.camp == camp && IsTroopRecordInUse(t)) continue;
        if (!IsTroopRecordInUse(t)) {
            entry = 0;
            continue;
        }
        return entry;
    }
}

void ForgetGoneTroops()
{
    for (int& entry : troopList)
        if (entry != 0 && !IsLive(entry)) entry = 0;
}

/// One fight of list position k; answers the winning camp when the fight decided the battle.
int FightAt(int k)
{
    const int troopNo = troopList[k];
    if (troopNo == 0) return 0;
    if (!IsLive(troopNo)) {
        troopList[k] = 0;
        return 0;
    }
    const int camp = Troops[troopNo - 1].camp;
    if (!HasOpponentFor(camp)) return 0;
    const int opponentNo = DrawOpponent(camp);
    FightSlot* slots = ClearFightSlots();
    slots[kFightAttackerRow].troop = troopNo - 1;
    slots[kFightDefenderRow].troop = opponentNo - 1;
    SnapshotFightCounts();
    ClearFightExperience();
    if (AutoFight(troopNo - 1, opponentNo - 1) == 0) return 0;
    ApplyFightResults();
    ForgetGoneTroops();
    return TestBattleWinner();
}

int RunPasses()
{
    for (int pass = 0; pass < kPasses; ++pass) {
        if (pass == kLateArrivalPass) JoinLateArrivals();
        for (int k = 0; k < int(troopList.size()); ++k)
            if (const int winner = FightAt(k); winner != 0) return winner;
    }
    return 0;
}

void DestroyEmptyDivisions()
{
    for (const BattleParticipant& e : TheBattleRecord.participants) {
        if (e.camp == 0 || !IsDivisionNo(e.division)) continue;
        const Division& d = Divisions[e.division - 1];
        if (d.camp == 0) continue;
        if (std::none_of(std::begin(d.troops), std::end(d.troops), [](uint16_t no) { return IsLive(no); }))
            DestroyDivision(e.division - 1);
    }
}

// ---- the result ----

bool StandsIn(const Division& d, int area) { return d.areaX + kAreaColumns * d.areaY == area; }

void ReportLostDivision(const Division& d)
{
    const std::string name = plat::SjisFieldToUtf8(d.name, kNameReportBytes);
    ShowReport(kLostReportTicks, kNoSound, (name + "\n撤退できずに全滅").c_str());
}

/// A division of a camp that lost the area leaves it, or perishes when it has nowhere to go.
void WithdrawLoser(int division, int area)
{
    const Division& d = Divisions[division];
    if (d.camp == 0 || !StandsIn(d, area)) return;
    if (WithdrawToOrigin(division) || WithdrawToNeighbour(division)) return;
    const bool players = d.camp == PlayerCampWork;
    Division lost = d;
    DestroyDivision(division);
    if (players) ReportLostDivision(lost);
}

/// The history entry of the area's result, and the fall of the capital camp it may bring.
void LogAreaResult(int area, int winner, int camps)
{
    const Area& a = Areas[area];
    if (a.owner == 0) {
        AddHistoryEntry(kHistoryEncounter, area, winner, camps);
        return;
    }
    if (a.owner == winner) {
        AddHistoryEntry(kHistoryHeld, area, winner, camps);
        return;
    }
    AddHistoryEntry(kHistoryConquered, area, winner, camps);
    // RemoveCamp logs the capital's fall itself and clears the capital marker.
    if (a.capitalOf != 0 && a.capitalOf != winner) RemoveCamp(a.capitalOf, winner);
}

}  // namespace

int GetBattleCampSet(int mode)
{
    int defender = 0;
    int set = 0;
    for (int camp = 1; camp <= kCampCount; ++camp) {
        const int role = TheBattleRecord.camps[camp - 1].role;
        if (role == kRoleNone) continue;
        set |= GetCampBit(camp);
        if (role == kRoleDefender) defender = camp;
    }
    return mode == kBattleCampDefender ? defender : set;
}

void MarkBattleTroopsOnMap()
{
    ForEachEntryTroopBySlot([](const BattleParticipant&, int troopNo) { Troops[troopNo - 1].flag |= kTroopDeployed; });
}

int ResolveAreaBattle(int area)
{
    if (!IsAreaIndexValid(area)) return 0;
    SetupAreaBattle(area, 0);
    BuildBattleMap();
    // The fights count as the battle's first turn: the divisions standing in the area are
    // present, so a purge keeps the late arrivals of their camps for the later passes.
    TheBattleRecord.turn = 1;
    MarkBattleTroopsOnMap();
    BuildTroopList();
    int winner = RunPasses();
    if (winner == 0) {
        int32_t strengths[kCampCount + 1] = {};
        SumCampStrength(strengths);
        winner = PickStrongestCamp(strengths, Areas[area].owner);
    }
    DestroyEmptyDivisions();
    return winner;
}

void SumCampStrength(int32_t strengths[kCampCount + 1])
{
    std::fill(strengths, strengths + kCampCount + 1, 0);
    const int turn = TheBattleRecord.turn;
    ForEachEntryTroopBySlot([&](const BattleParticipant& e, int troopNo) {
        const bool arrived = e.arrivalTurn < turn;
        if (!IsCampNoValid(e.camp) || (!arrived && !(Troops[troopNo - 1].flag & kTroopDeployed))) return;
        strengths[e.camp] += GetTroopPower(troopNo - 1);
    });
}

int PickStrongestCamp(const int32_t strengths[kCampCount + 1], int owner)
{
    int32_t counted[kCampCount + 1];
    std::copy(strengths, strengths + kCampCount + 1, counted);
    if (IsCampNoValid(owner)) counted[owner] = counted[owner] * 3 / 2;  // the holder's home ground
    int winner = 0;
    int32_t best = 0;
    for (int camp = 1; camp <= kCampCount; ++camp) {
        if (counted[camp] > best) {
            best = counted[camp];
            winner = camp;
        } else if (counted[camp] == best && best > 0) {
            winner = 0;
        }
    }
    return winner;
}

void ApplyAreaBattleResult(int area, int winner)
{
    int column = 0;
    int row = 0;
    AreaToXY(area, column, row);
    for (const BattleParticipant& e : TheBattleRecord.participants) {
        if (e.camp == 0 || !IsDivisionNo(e.division)) continue;
        Division& d = Divisions[e.division - 1];
        if (e.camp == winner) {
            if (d.areaX == column || d.areaY == row) d.goalX = d.goalY = -1;
        } else {
            WithdrawLoser(e.division - 1, area);
        }
    }
    SyncCarriedDivisions();
}

// ---- one fight ----

int AutoFight(int attacker, int defender)
{
    const FightSide& a = FillFightSide(0, attacker, kFightAttackerRow);
    const FightSide& d = FillFightSide(1, defender, kFightDefenderRow);
    if (a.type == nullptr || d.type == nullptr) {
        ReleaseFightSides();
        return 0;
    }
    int best = -1;
    int bestRate = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        if (Troops[attacker].b[slot] == 0) continue;
        int usable = 0;
        const int rate = GetSlotHitRateVs(attacker, defender, slot, usable);
        if (rate > bestRate) {
            best = slot;
            bestRate = rate;
        }
    }
    if (best < 0) {
        ReleaseFightSides();
        return 0;
    }
    const int counter = ChooseCounterSlot(1);
    SetFightSideWeapon(0, best);
    if (counter >= 0) SetFightSideWeapon(1, counter);
    AutoShoot(0);
    if (counter >= 0) AutoShoot(1);
    ReleaseFightSides();
    return 1;
}

int ChooseCounterSlot(int side)
{
    const FightSide& s = GetFightSide(side);
    if (s.type == nullptr || s.rec == nullptr) return -1;
    // No camp acts in the automatic resolution: every troop fires back on the same terms,
    // without action points.
    int best = -1;
    int bestRate = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        const uint8_t kind = s.type->slots[slot].kind;
        if (kind == kSlotAttackOnly || kind == kSlotStowed || s.rec->b[slot] == 0) continue;
        if ((s.rec->t[slot] & kUnfireableFlags) == kUnfireableFlags) continue;
        const int rate = GetSideHitRate(side, slot);
        if (rate != 0 && rate >= bestRate) {
            best = slot;
            bestRate = rate;
        }
    }
    return best;
}

namespace {

/// Cargo lost with the members killed: the first troops of the target's load table.
void LoseCargo(int target, int killed)
{
    const Troop& t = Troops[target];
    const int carried = CountCarriedTroops(target);
    if (killed <= 0 || carried <= 0 || Counter(target) <= 0) return;
    // A carrier without a load table holds its one troop elsewhere; it loses none here.
    if (t.cytbl <= 0 || t.cytbl > kLoadTableCount) return;
    const int lost = std::min(killed * carried / Counter(target), carried);
    const LoadTable& table = LoadTables[t.cytbl - 1];
    for (int i = 0; i < lost; ++i) {
        const auto first = std::find_if(std::begin(table.cargo), std::end(table.cargo), [](uint16_t no) { return no != 0; });
        if (first == std::end(table.cargo) || !IsLive(*first)) break;
        RemoveTroop(*first - 1);
    }
}

}  // namespace

int AutoShoot(int side)
{
    const FightSide& s = GetFightSide(side);
    const FightSide& o = GetFightSide(1 - side);
    if (s.type == nullptr || o.rec == nullptr || s.weaponSlot < 0) return -1;
    const int shots = s.type->slots[s.weaponSlot].shots * Counter(s.troop);
    Troop& target = *o.rec;
    int strength[kFightSlotResults];
    LoadMemberStrengths(target, strength);
    const int living = int(std::count_if(strength, strength + kFightSlotResults, [](int v) { return v > 0; }));
    if (shots <= 0 || living == 0) return -1;

    int perMember[kFightSlotResults] = {};
    for (int given = 0, p = 0; given < shots; p = (p + 1) % kFightSlotResults)
        if (strength[p] > 0) {
            ++perMember[p];
            ++given;
        }
    int usable = 0;
    const int rate = GetSlotHitRateVs(s.troop, o.troop, s.weaponSlot, usable);
    target.antiMissile = 0;
    int hits[kFightSlotResults] = {};
    for (int p = 0; p < kFightSlotResults; ++p)
        for (int k = 0; k < perMember[p]; ++k) hits[p] += RandomBelow(kHitDice) < rate;

    const MemberLosses losses = ApplyMemberHits(side, strength, hits);
    BookFightExperience(s.troop).points += LossPoints(losses);
    AddFatigue(s.troop, 1);
    StoreMemberStrengths(target, strength);
    if (s.rec->b[s.weaponSlot] > 0) --s.rec->b[s.weaponSlot];
    LoseCargo(o.troop, losses.killed);
    Counter(o.troop) = int16_t(std::max(0, Counter(o.troop) - losses.killed));
    if (Counter(o.troop) == 0) BookFightExperience(o.troop).wipedOut = 1;
    return 1;
}

// ---- the run ----

std::string AreaProcessingLine(int area)
{
    char name[sizeof(Area::name) + 1];
    CopyFieldText(name, Areas[area].name, sizeof(Area::name));
    if (name[0] == '\0') FormatAreaCode(name, area);
    return plat::SjisToUtf8(name) + " 処理";
}

void ProcessContestedArea(int area)
{
    const int winner = ResolveAreaBattle(area);
    ApplyAreaBattleResult(area, winner);
    Areas[area].flags &= uint8_t(~kAreaContested);
    LogAreaResult(area, winner, GetBattleCampSet(0));
    Areas[area].owner = uint8_t(winner);
    RedrawWorldMapArea(area);
    // No battle stays behind a resolution: the next area, a save or a tactical battle starts
    // from clear battle tables and troops off the map.
    ClearBattleMapData();
    TakeTroopsOffBattleMap();
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
}

void BeginAreaProcessing() { processingPosition = 0; }

int AreaProcessingPosition() { return processingPosition < kAreaCount ? processingPosition : -1; }

bool StepAreaProcessing(const std::function<void(const std::string&)>& announce)
{
    const int area = AreaProcessingPosition();
    if (area < 0) return true;
    if (Areas[area].flags & kAreaContested) {
        announce(AreaProcessingLine(area));
        ProcessContestedArea(area);
    }
    return ++processingPosition >= kAreaCount;
}

void FinishAreaProcessing()
{
    TheGameState.phase = kPhaseStrategy;
    const int goesOn = StartNewWeek();
    RebuildSightForViewer();  // the cleared battle map and the week's weather, as a load sees them
    if (goesOn) ShowPhaseWindows(kPhaseStrategy);
}

void RunAreaProcessing()
{
    RunAreaProcessingDialog();
    if (TheGameState.phase == kPhaseEnd) return;
    ShowWeekReport();
    ShowReinforcementCost();
}

void ShowReinforcementCost()
{
    const int player = PlayerCampWork;
    const long industry = IsCampNoValid(player) ? long(Camps[player - 1].industry) : 0L;
    char text[96];
    std::snprintf(text, sizeof text, "補充による消費工業力:%d\t現工業力:%ld", int(PlayerReinforcementSpending), industry);
    AskMessageBox(text, "工業力", 0);
}
