// The winner of a battle area and the conclusion of the battle.
#include "rules/battle_winner.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "data/alliances.h"
#include "rules/camp_removal.h"
#include "data/area_summaries.h"
#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "data/rule_functions.h"
#include "plat/sjis.h"
#include "rules/area_resolution.h"
#include "rules/battle_turns.h"
#include "rules/division_moves.h"
#include "rules/division_targets.h"
#include "rules/division_withdrawal.h"
#include "rules/experience.h"
#include "rules/phase_flow.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/command_executors.h"
#include "rules/troop_operations.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "windows/battle_dialogs.h"
#include "windows/list_services.h"

namespace {

constexpr int kWinTicks = 100;            ///< the victory report of a turn flashes long
constexpr int kEndTicks = 50;             ///< the end of a battle by a fight or a capital
constexpr int kWinSound = 3;              ///< "WIN.WAV"
constexpr int kLoseSound = 2;             ///< "LOSE.WAV"
constexpr int kWipedOutTicks = 5;
constexpr int kNoSound = 0;
constexpr size_t kWinTextBytes = 60;      ///< the victory text's limit
constexpr int kBattleEndExp = 10;         ///< experience every troop and commander gets
constexpr int kExpCarry = 255;            ///< experience wraps into a level or a rank here
constexpr int kMaxBonusLevel = 9;         ///< the end-of-battle bonus lifts levels and ranks to 9
constexpr int kCapitalKindFirst = 32;     ///< terrain codes 32..35: the capital class
constexpr int kCapitalKindLast = 35;
constexpr int kRuinsKind = 31;
constexpr int kRuinedState = 3;           ///< the last damage state of a building class
constexpr int kHQRefreshAll = 1, kHQRefreshSight = 2;

// The test reads the deployed flag, not the coordinates, so it answers false for every troop once
// ClearBattleTroops has zeroed the flags.
bool IsOnMap(const Troop& t) { return t.camp != 0 && (t.flag & kTroopDeployed); }

bool IsCapitalKind(int kind) { return kind >= kCapitalKindFirst && kind <= kCapitalKindLast; }

/// Experience outside the player's camp: the carry past 255 raises the level (or rank), at most 9.
void AddBonusExperience(uint8_t& exp, auto& level)
{
    // The carry needs a sum above 255: 245 becomes 255 and stays, while 250 gives 260, which
    // leaves 5 and raises the level by one. At level 9 the experience still wraps but the level
    // stays put.
    int sum = exp + kBattleEndExp;
    if (sum > kExpCarry) {
        sum -= kExpCarry;
        level = static_cast<std::remove_reference_t<decltype(level)>>(std::min<int>(level + 1, kMaxBonusLevel));
    }
    exp = static_cast<uint8_t>(sum);
}

// Only deployed troops are rewarded, so this has to run before ClearBattleTroops clears their
// flags. The player's troops and pilots go through the regular grant functions, the other camps'
// through the plain carry above.
void GrantBattleEndExperience()
{
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (!IsOnMap(t)) continue;
        const bool player = t.camp == PlayerCampWork;
        if (player) GrantTroopExperience(i, kBattleEndExp);
        else AddBonusExperience(t.exp, t.level);
        // Pilot 0 means the troop has none. The number indexes Pilots directly, unlike the 1-based
        // division and garrison numbers.
        if (t.pilot == 0 || t.pilot >= kPilotCount) continue;
        if (player) GrantPilotExperience(t.pilot, kBattleEndExp);
        else AddBonusExperience(Pilots[t.pilot].exp, Pilots[t.pilot].rank);
    }
}

/// A troop standing transformed (no moves of its own) takes its moving form back.
void TransformBack(int troop)
{
    const Troop& t = Troops[troop];
    if (t.df_mv_mx != 0 || CacheUnitType(t.unitType, 0) != 0 || UnitTypeCache[0].type.transform == 0) return;
    // ExecTransform is given its troop through the global command, so the troop in command is
    // saved here and put back afterwards. Without that, the command would be left pointing at the
    // last troop transformed.
    const uint32_t acting = TheTroopCommand.troop;
    TheTroopCommand.troop = uint32_t(troop);
    ExecTransform();
    TheTroopCommand.troop = acting;
}

// Restores an empty carrier from its unit type: cmx counts the non-zero slots and cyf collects
// their kinds as bits, so slots 1, 2 and 0 give cmx 2 and cyf 3. A troop whose cytbl, a 1-based
// number, names no load table is left unchanged.
void ResetCarrierSlots(Troop& t)
{
    LoadTable* table = t.cytbl >= 1 && t.cytbl <= kLoadTableCount ? &LoadTables[t.cytbl - 1] : nullptr;
    if (!table || CacheUnitType(t.unitType, 0) != 0) return;
    t.cmx = 0;
    t.cyf = 0;
    for (uint8_t kind : UnitTypeCache[0].type.carrierSlots) {
        if (kind == 0) continue;
        ++t.cmx;
        t.cyf |= kind;
    }
    std::fill(std::begin(table->cargo), std::end(table->cargo), uint16_t{0});
}

// Works in two passes. The first handles deployed troops and needs their flags to find them; the
// second clears flags, carrying links and cargo of every troop that has a camp, deployed or not.
void ClearBattleTroops()
{
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (!IsOnMap(t)) continue;
        if (t.flag & kTroopCarried) t.trcno = 0;
        TransformBack(i);
        t.flag &= uint8_t(~kTroopInGarrison);
        t.x = t.y = 0;
        t.at_mx = 0;
    }
    std::memset(Garrisons, 0, sizeof(Garrison) * kGarrisonCount);
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (t.camp == 0) continue;
        t.flag = 0;
        t.trcno = 0;
        t.cyno = 0;
        ResetCarrierSlots(t);
    }
}

// An area number is row times kAreaColumns plus column, so the remainder gives the column and the
// quotient the row.
bool StandsInArea(const Division& d, int area)
{
    return d.areaX == area % kAreaColumns && d.areaY == area / kAreaColumns;
}

void SettleDivision(const BattleParticipant& entry, int winner, int area)
{
    // Participants hold 1-based division numbers with 0 for none; SettleDivisions has already
    // filtered out anything outside the table.
    const int index = entry.division - 1;
    Division& d = Divisions[index];
    if (entry.camp == winner) {
        // A winner that came in along the area's row or column holds; one from a corner keeps
        // its target.
        if (d.areaX == area % kAreaColumns || d.areaY == area / kAreaColumns) d.goalX = d.goalY = kDivisionHolds;
        return;
    }
    // A loser that was destroyed earlier, or that no longer stands in the area, has nothing to
    // withdraw from.
    if (d.camp == 0 || !StandsInArea(d, area)) return;
    // The neighbouring area is tried only when the way back to the origin fails. When both fail
    // the division is destroyed, with a report only if it was the player's.
    if (!WithdrawToOrigin(index) && !WithdrawToNeighbour(index)) {
        if (d.camp == PlayerCampWork) {
            const std::string name = plat::SjisFieldToUtf8(d.name, sizeof d.name);
            ShowReport(kWipedOutTicks, kNoSound, (name + "\n撤退できずに全滅").c_str());
        }
        DestroyDivision(index);
    }
    SyncCarriedDivisions();
}

// With winner 0 no entry matches the winner, so every listed division is settled as a loser and
// must withdraw or be destroyed.
void SettleDivisions(int winner, int area)
{
    for (const BattleParticipant& entry : TheBattleRecord.participants) {
        if (entry.camp == 0 || entry.division < 1 || entry.division > kDivisionCount) continue;
        SettleDivision(entry, winner, area);
    }
}

// Compares the winner with the owner from before the battle, so it must run before EndAreaBattle
// stores the new one. With owner 2, a win by camp 2 is logged as held and a win by camp 5 as
// conquered; with owner 0, a win by camp 5 is an encounter.
void LogBattle(int winner, int area, int camps)
{
    const int owner = Areas[area].owner;
    if (owner != 0 && owner == winner) {
        AddHistoryEntry(kHistoryHeld, area, winner, camps);
        return;
    }
    // An unowned area is an encounter whether or not it found a winner.
    AddHistoryEntry(owner != 0 ? kHistoryConquered : kHistoryEncounter, area, winner, camps);
    RedrawWorldMapArea(area);
}

// The building number is an 8-bit field packed into the map cell. It is 1-based, so the caller
// treats 0 as no building.
int BattleBuildingAt(int x, int y)
{
    return int((BattleMapCells[y * kBattleMapSize + x] >> kCellBuildingShift) & 0xFF);
}

// Copies the battle's building damage to the world map. It reads BattleMapCells, so it must run
// before ClearBattleMapData. The world list ends at the first entry of kind 0.
void WriteBackBattleBuildings(int area)
{
    const int ax = (area % kAreaColumns) * kAreaHexes;
    const int ay = (area / kAreaColumns) * kAreaHexes;
    for (int i = 0; i < kWorldBuildingCount && WorldBuildings[i].kind != 0; ++i) {
        WorldBuilding& w = WorldBuildings[i];
        if (w.x < ax || w.x >= ax + kAreaHexes || w.y < ay || w.y >= ay + kAreaHexes) continue;
        // Subtracting the area's first hex and adding the margin turns world coordinates into
        // battle coordinates: a building at ax + 2 is looked up in column 2 + kBattleMargin.
        const int no = BattleBuildingAt(w.x - ax + kBattleMargin, w.y - ay + kBattleMargin);
        if (no < 1 || no > kBuildingCount || Buildings[no - 1].kind == 0 || GetTerrainGroup(w.kind) == 0) continue;
        const Building& b = Buildings[no - 1];
        w.durability = b.durability;
        // Group 1 starts at kFirstBuildingCode itself and each later group one class further on.
        // Ruins in battle share a single code that no longer tells the class, so the class is
        // taken from the old world kind, which must be read before it is overwritten.
        const int classFirst = kFirstBuildingCode + GetTerrainGroup(w.kind) * kCodesPerBuildingClass - kCodesPerBuildingClass;
        w.kind = uint8_t(b.kind == kRuinsKind ? classFirst + kRuinedState : b.kind);
        uint8_t& hex = WorldMapBytes[w.y * kWorldSize + w.x];
        // Only the terrain bits are replaced; the other bits of the world map byte are kept.
        hex = uint8_t((hex & ~kWorldTerrainMask) | w.kind);
    }
}

}  // namespace

// Camp numbers are 1-based, and the text is also empty while the Camps table is not there.
std::string CampNameText(int camp)
{
    if (!IsCampNoValid(camp) || !Camps) return "";
    return plat::SjisFieldToUtf8(Camps[camp - 1].name, sizeof Camps[camp - 1].name);
}

std::string CampReportText(int camp, const char* tail)
{
    const std::string text = CampNameText(camp) + tail;
    // The limit counts Shift-JIS bytes, where a kanji takes two instead of the three of UTF-8, so
    // the text is converted before the cut and back after it.
    return plat::SjisToUtf8(plat::CutSjis(plat::Utf8ToSjis(text), kWinTextBytes));
}

void RecountAreaSummaries()
{
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
}

bool IsBattleCampPresent(int camp)
{
    for (const BattleParticipant& e : TheBattleRecord.participants)
        if (e.camp == camp && e.arrivalTurn < TheBattleRecord.turn) return true;
    return false;
}

// Scores each camp by its deployed troops and by what it holds in the centre, troops and buildings
// alike. A lone camp on the field wins outright; otherwise the battle goes on while hostile pairs
// remain, and after that the centre decides, then centre plus troops.
int CheckAreaWinner(int turnLimitRule)
{
    int troops[kCampCount + 1] = {};
    int centre[kCampCount + 1] = {};
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        if (!IsCampNoValid(t.camp) || !(t.flag & kTroopDeployed)) continue;
        ++troops[t.camp];
        if (IsBattleCentreHex(t.x, t.y)) ++centre[t.camp];
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if (b.kind >= kFirstBuildingCode && IsCampNoValid(b.owner) && IsBattleCentreHex(b.x, b.y)) ++centre[b.owner];
    }
    uint8_t fielded[kCampCount] = {};
    int lastFielded = 0;
    int fieldedCount = 0;
    for (int c = 1; c <= kCampCount; ++c)
        if (troops[c] > 0) {
            fielded[c - 1] = 1;
            lastFielded = c;
            ++fieldedCount;
        }
    if (fieldedCount == 1) return lastFielded;
    int pairs = CountHostilePairs(fielded);
    const int player = PlayerCampWork;
    // When the player takes part but has no troops left, the remaining camps are scored at once
    // instead of fighting on. The player's centre count is dropped so that buildings alone cannot
    // win it the battle.
    if (IsCampNoValid(player) && TheBattleRecord.camps[player - 1].role != kRoleNone && troops[player] == 0) {
        pairs = 0;
        centre[player] = 0;
    }
    if (turnLimitRule) pairs = 0;
    if (pairs != 0) return 0;
    int best = 0;
    int leader = 0;
    for (int c = 1; c <= kCampCount; ++c) {
        // Centre counts of 2, 4, 4, 5 make camp 4 the leader, while 2, 4, 4, 1 leave none, because
        // the tie at 4 is never beaten.
        if (centre[c] > best) {
            best = centre[c];
            leader = c;
        } else if (centre[c] == best && leader != 0) {
            leader = 0;  // a tie cancels the leader
        }
    }
    if (leader != 0) return leader;
    // The fallback keeps best at the tied centre count, so a sum must exceed it. The comparison is
    // strict, so equal sums go to the lower camp number, and 0 is returned when nobody holds or
    // fields anything.
    int winner = 0;
    for (int c = 1; c <= kCampCount; ++c) {
        if (centre[c] + troops[c] > best) {
            best = centre[c] + troops[c];
            winner = c;
        }
    }
    return winner;
}

// The order matters: experience needs the deployed flags, the log needs the old owner, and the
// building write-back needs the battle map, so each comes before the step that wipes its input. An
// invalid area skips the world map changes, but the battle data is still cleared.
int EndAreaBattle(int winner)
{
    const int area = TheBattleRecord.area;
    const int camps = GetBattleCampSet(0);
    GrantBattleEndExperience();
    ClearBattleTroops();
    if (IsAreaIndexValid(area)) {
        SettleDivisions(winner, area);
        LogBattle(winner, area, camps);
        WriteBackBattleBuildings(area);
    }
    ClearBattleMapData();
    if (IsAreaIndexValid(area)) {
        Area& a = Areas[area];
        a.flags &= uint8_t(~kAreaContested);
        // The winner is stored before RemoveCamp runs, so by then the area no longer counts among
        // the fallen camp's.
        a.owner = uint8_t(winner);
        // RemoveCamp logs the capital's fall and clears the marker.
        if (a.capitalOf != 0 && a.capitalOf != winner) RemoveCamp(a.capitalOf, winner);
    }
    RedrawCampList();
    RecountAreaSummaries();
    RebuildSightForViewer();  // the cleared battle map carries the fog marks a load gives it
    return winner;
}

void LeaveDecidedBattle()
{
    GameStateCursor state;
    if (IsGameOver()) ComputerExecutingFlag = false;
    else state.PrevPhase();
    // The phase is read after the step back, so the windows shown match the phase just entered.
    ShowPhaseWindows(state.GetPhase());
}

void ReportBattleWin(int camp)
{
    ShowReport(kWinTicks, kWinSound, CampReportText(camp, "\nが勝利しました").c_str());
}

// An entry stays if it is the player's, was due by turn 1, or belongs to a camp that already has
// another entry present. On turn 4, a camp with arrivals 2 and 6 keeps both, while one with only
// arrival 6 loses it.
int DropAbsentCampEntries()
{
    int dropped = 0;
    for (BattleParticipant& e : TheBattleRecord.participants) {
        if (e.camp == 0 || e.camp == PlayerCampWork || e.arrivalTurn <= 1 || IsBattleCampPresent(e.camp)) continue;
        e.camp = 0;
        e.division = 0;
        e.arrivalTurn = 0;
        ++dropped;
    }
    return dropped;
}

// Orphaned troops go first and the rest are counted per division, so the second pass can destroy
// divisions whose count is 0. It covers all divisions, not just those in this battle.
int PurgeBattleForces()
{
    int troopsOf[kDivisionCount] = {};
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        if (t.camp == 0) continue;
        if (t.division < 1 || t.division > kDivisionCount || Divisions[t.division - 1].camp == 0) RemoveTroop(i);
        else ++troopsOf[t.division - 1];
    }
    int destroyed = 0;
    for (int d = 0; d < kDivisionCount; ++d) {
        if (Divisions[d].camp == 0 || troopsOf[d] != 0) continue;
        DestroyDivision(d);
        ++destroyed;
    }
    if (destroyed != 0) {
        DropAbsentCampEntries();
        RefreshDivLists();
    }
    return destroyed;
}

int TestBattleWinner()
{
    // The purge comes first so that troops without a division are not counted towards a win.
    PurgeBattleForces();
    NotifyHQMap(kHQRefreshSight);
    return CheckAreaWinner(0);
}

void AnnounceBattleWinner(int camp)
{
    ComputerExecutingFlag = false;
    ShowReport(kEndTicks, kWinSound, CampReportText(camp, "が勝ち\n戦闘は、終結しました。").c_str());
    // The battle is concluded before LeaveDecidedBattle asks whether the game is over, so that
    // question is put after any camp has been removed.
    EndAreaBattle(camp);
    LeaveDecidedBattle();
}

// A non-zero answer means the battle has been concluded here. A capital that falls while the
// battle goes on still answers 0.
int CheckCapitalCapture(int camp)
{
    NotifyHQMap(kHQRefreshAll);
    const int area = TheBattleRecord.area;
    const int capitalCamp = IsAreaIndexValid(area) ? Areas[area].capitalOf : 0;
    bool standing = false;
    for (int i = 0; i < kBuildingCount; ++i)
        if (IsCapitalKind(Buildings[i].kind) && Buildings[i].owner == capitalCamp) standing = true;
    // The capital counts as standing while its camp owns any capital-class building on the battle
    // map. In that case a winner is looked for only if the purge destroyed a division.
    if (capitalCamp == 0 || standing) {
        if (PurgeBattleForces() == 0) return 0;
        const int winner = TestBattleWinner();
        if (winner != 0) AnnounceBattleWinner(winner);
        return winner;
    }
    // All the fallen camp's buildings in the battle pass to the captor, not just the capital, and
    // their garrisons change owner with them so the two tables agree.
    for (int i = 0; i < kBuildingCount; ++i) {
        Building& b = Buildings[i];
        if (b.kind == 0 || b.owner != capitalCamp) continue;
        b.owner = uint8_t(camp);
        if (b.garrison >= 1 && b.garrison <= kGarrisonCount) Garrisons[b.garrison - 1].owner = uint8_t(camp);
    }
    RebuildSightMap();
    RefreshMapViews();
    ShowReport(kEndTicks, kLoseSound, (CampNameText(capitalCamp) + "の\n首都が占領されました").c_str());
    // The fallen camp keeps the area, still contested, until the battle ends, which logs it
    // as a conquest; RemoveCamp would leave it without an owner.
    Area& a = Areas[area];
    const uint8_t owner = a.owner;
    // Only the contested bit is saved, and it is merged back with OR, so other flag changes made
    // by RemoveCamp survive.
    const uint8_t flags = a.flags & kAreaContested;
    RemoveCamp(capitalCamp, camp);
    a.owner = owner;
    a.flags |= flags;
    const int winner = TestBattleWinner();
    RefreshDivLists();
    if (winner == 0) return 0;
    AnnounceBattleWinner(winner);
    return capitalCamp;
}
