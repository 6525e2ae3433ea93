// Division withdrawal from a battle.
#include "rules/division_withdrawal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "data/area_summaries.h"
#include "data/hex_geometry.h"
#include "data/rule_functions.h"
#include "display/view_redraw.h"
#include "plat/sjis.h"
#include "rules/area_resolution.h"
#include "rules/division_records.h"
#include "rules/troop_command.h"
#include "rules/command_executors.h"
#include "rules/troop_operations.h"
#include "shell/message_box.h"
#include "windows/battle_dialogs.h"

namespace {

/// Keypad digits in the order the neighbour route tries them.
constexpr std::array<int, 8> kNeighbourOrder = {1, 2, 3, 4, 6, 7, 8, 9};
constexpr int kAirportClass = 5;             ///< "空港"
constexpr int kWithdrawReportTicks = 10;
constexpr int kNoSound = 0;
constexpr int kNameBytes = 16;

int BattleArea() { return TheBattleRecord.area; }

// The index test comes first, so a -1 from a failed lookup is turned away before Areas is read.
bool IsOpenOwnArea(int area, int camp)
{
    return IsAreaIndexValid(area) && Areas[area].owner == camp && !(Areas[area].flags & kAreaContested);
}

/// The origin area index of a division standing in the battle area, or -1.
int OriginArea(const Division& d)
{
    const int battle = BattleArea();
    // After a move the target fields hold the area the division came from, so the target index is
    // the origin here.
    const int origin = DivisionTargetIndex(d);
    if (origin < 0 || origin == battle) return -1;
    // Column and row are compared apart because indexes wrap at the row end: the last area of one
    // row and the first of the next differ by 1 as indexes but are not neighbours.
    const int dx = origin % kAreaColumns - battle % kAreaColumns, dy = origin / kAreaColumns - battle / kAreaColumns;
    if (std::abs(dx) > 1 || std::abs(dy) > 1) return -1;
    if (Areas[origin].owner != d.camp || CountStandingDivisions(origin, d.camp) >= kAreaDivisionLimit) return -1;
    return origin;
}

/// Whether a division of d's type can step from the battle area to the keypad neighbour.
bool SuitsNeighbour(const Division& d, int keypad, int area)
{
    const Area& battle = Areas[BattleArea()];
    const uint8_t link = GetKeypadLinkBit(keypad);
    // Army and navy depend on the battle area's own links towards the keypad direction, air
    // divisions on an airfield in the destination, and naval helicopters on a direction that is
    // not diagonal.
    switch (d.type) {
    case kDivisionArmy: return (link & (battle.landLinks | battle.roadLinks)) != 0;
    case kDivisionNavy: return (link & battle.seaLinks) != 0;
    case kDivisionNavalHeli: return !IsKeypadDiagonal(keypad);
    case kDivisionAirForce:
    case kDivisionNavalAir: return (Areas[area].flags & kAreaAirfield) != 0;
    default: return true;
    }
}

/// The neighbour the route to a neighbour takes: the first candidate with room for standing
/// and heading divisions, else the first with room for standing ones; -1 when none.
int NeighbourArea(const Division& d)
{
    // One pass keeps two candidates. With one place left and one division already heading there,
    // an area fails the first test but still passes the second, and is used only when no roomier
    // area turns up.
    int roomy = -1, standingRoom = -1;
    for (int keypad : kNeighbourOrder) {
        const int area = GetKeypadNeighbourArea(BattleArea(), keypad);
        if (area < 0 || !IsOpenOwnArea(area, d.camp) || !SuitsNeighbour(d, keypad, area)) continue;
        const int standing = CountStandingDivisions(area, 0);
        if (roomy < 0 && standing + CountHeadingDivisions(area) < kAreaDivisionLimit) roomy = area;
        if (standingRoom < 0 && standing < kAreaDivisionLimit) standingRoom = area;
    }
    return roomy >= 0 ? roomy : standingRoom;
}

bool StandsInBattle(const Division& d) { return DivisionAreaIndex(d) == BattleArea(); }

// Gates the unchecked indexing of Divisions and Areas in the helpers above, so each public entry
// tests it before it looks for a route.
bool IsBattleReady() { return Divisions && Areas && IsAreaIndexValid(BattleArea()); }

// These figures are derived from the divisions' positions and must be rebuilt whenever one changes
// its area.
void RecountAreas()
{
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
}

/// Moves division index `division` to area index `area` and out of the battle.
void MoveOutOfBattle(int division, int area)
{
    Division& d = Divisions[division];
    // Undoes index = column + kAreaColumns * row.
    d.areaX = int8_t(area % kAreaColumns);
    d.areaY = int8_t(area / kAreaColumns);
    // This wipes the origin, so the destination has to be worked out before the call; both callers
    // pass it in as an argument.
    ClearDivisionTarget(d);
    RecountAreas();
    // The battle record knows divisions by number, which is the index plus 1.
    RemoveBattleDivision(division + 1);
}

// ExecTransform takes its troop from the global TheTroopCommand, so the command in progress is
// saved, pointed at this troop and put back afterwards. Troops with df_mv_mx left, or of a type
// without a transform, are left as they are.
void TransformBack(int troop)
{
    const Troop& t = Troops[troop];
    if (t.df_mv_mx != 0 || t.unitType < 1 || t.unitType > kUnitTypeCount || UnitTypes[t.unitType - 1].transform == 0) return;
    const TroopCommand saved = TheTroopCommand;
    TheTroopCommand.troop = uint32_t(troop);
    ExecTransform();
    TheTroopCommand = saved;
}

// Troop numbers count from 1 and 0 is an empty place. Troops that are not deployed are passed over
// by RemoveTroopFromMap itself.
void TakeDivisionOffMap(const Division& d)
{
    for (uint16_t troopNo : d.troops)
        if (troopNo != 0) RemoveTroopFromMap(troopNo - 1);
}

std::string FieldText(const char* field) { return plat::SjisFieldToUtf8(field, kNameBytes); }

}  // namespace

int CanWithdrawToOrigin(int division)
{
    const Division* d = DivisionAt(division);
    if (d == nullptr || !IsBattleReady()) return 0;
    // A division standing in the battle area needs an origin to go back to. One that stands
    // elsewhere has only an entry in the battle, so its own area merely has to be open.
    if (StandsInBattle(*d)) return OriginArea(*d) >= 0 ? 1 : 0;
    return IsOpenOwnArea(DivisionAreaIndex(*d), d->camp) ? 1 : 0;
}

int WithdrawToOrigin(int division)
{
    if (!CanWithdrawToOrigin(division)) return 0;
    const Division& d = Divisions[division];
    if (StandsInBattle(d)) MoveOutOfBattle(division, OriginArea(d));
    else RemoveBattleDivision(division + 1);
    return 1;
}

int CanWithdrawToNeighbour(int division)
{
    const Division* d = DivisionAt(division);
    return d != nullptr && IsBattleReady() && NeighbourArea(*d) >= 0 ? 1 : 0;
}

int WithdrawToNeighbour(int division)
{
    if (!CanWithdrawToNeighbour(division)) return 0;
    MoveOutOfBattle(division, NeighbourArea(Divisions[division]));
    return 1;
}

// Checks without changing anything: a route must exist, and one deployed troop that cannot be
// taken off blocks the whole division.
int CanWithdrawDivision(int division)
{
    const Division* d = DivisionAt(division);
    if (d == nullptr || (!CanWithdrawToOrigin(division) && !CanWithdrawToNeighbour(division))) return 0;
    for (uint16_t troopNo : d->troops) {
        const Troop* t = TroopByNo(troopNo);
        if (t != nullptr && IsTroopRecordInUse(*t) && (t->flag & kTroopDeployed) && !CanRemoveTroopFromMap(troopNo - 1))
            return 0;
    }
    return 1;
}

int WithdrawDivision(int division)
{
    // The neighbour route is tried only when the origin route answered 0, so the division moves at
    // most once. The troops are not checked here; the callers below ask CanWithdrawDivision first.
    if (!WithdrawToOrigin(division) && !WithdrawToNeighbour(division)) return 0;
    TakeDivisionOffMap(Divisions[division]);
    return 1;
}

// No route is searched. The carrier's present fields are copied, so the carrier has to be moved
// before this call for the division to follow it.
void WithdrawCarriedDivision(int division)
{
    Division* d = DivisionAt(division);
    if (d == nullptr) return;
    const Division* carrier = DivisionByNo(d->carrier);
    if (carrier == nullptr) return;
    d->areaX = carrier->areaX;
    d->areaY = carrier->areaY;
    d->goalX = carrier->goalX;
    d->goalY = carrier->goalY;
    TakeDivisionOffMap(*d);
    RemoveBattleDivision(division + 1);
}

int CanRemoveTroopFromMap(int troop)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr) return 0;
    // Only a troop in use that belongs to no division is refused.
    return !IsTroopRecordInUse(*t) || t->division != 0 ? 1 : 0;
}

int RemoveTroopFromMap(int troop)
{
    Troop* t = TroopAt(troop);
    if (t == nullptr || !IsTroopRecordInUse(*t) || !(t->flag & kTroopDeployed)) return 0;
    // A deployed troop is in one of three places: a garrison, a carrier or a hex of its own. Each
    // has its own record to undo before the flags go.
    if ((t->flag & kTroopInGarrison) && t->trcno != 0) {
        LeaveGarrison(troop);
        t->flag &= uint8_t(~(kTroopDeployed | kTroopInGarrison));
    } else if (t->flag & kTroopCarried) {
        UnloadTroop(troop + 1);
        t->flag &= uint8_t(~kTroopPlaceBits);
    } else {
        // Done while the troop is still deployed and its hex still known.
        TransformBack(troop);
        const int x = t->x, y = t->y;
        t->flag &= uint8_t(~kTroopDeployed);
        if (TroopAtHexCells && x < kBattleMapSize && y < kBattleMapSize) {
            uint16_t& cell = TroopAtHexCells[y * kBattleMapSize + x];
            // The cell is cleared only if it still names this troop (index 4 is stored as 5), and
            // its other bits are kept.
            if ((cell & kTroopAtHexMask) == troop + 1) cell &= uint16_t(~kTroopAtHexMask);
            RedrawViewHex(x, y);
        }
    }
    t->x = 0;
    t->y = 0;
    return 1;
}

void SumDivisionFuel(int division, int32_t& fuel, int32_t& fullFuel)
{
    // Zeroed first, so an unknown division leaves 0 of 0 and not the caller's old values.
    fuel = 0;
    fullFuel = 0;
    const Division* d = DivisionByNo(division);
    if (d == nullptr || !Troops) return;
    for (uint16_t troopNo : d->troops) {
        const Troop* t = TroopByNo(troopNo);
        if (t == nullptr || !IsTroopRecordInUse(*t) || !(t->flag & kTroopDeployed)) continue;
        fuel += t->fuel;
        fullFuel += t->def_fuel;
    }
}

int CountCampAirports(int camp)
{
    if (!Buildings) return 0;
    int count = 0;
    for (int i = 0; i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        // GetTerrainGroup is compared one above the class number, so airport class 5 is looked for
        // as group 6.
        if (b.kind != 0 && GetTerrainGroup(b.kind) == kAirportClass + 1 && b.owner == camp) ++count;
    }
    return count;
}

int32_t SumSideStrength(int32_t sides[kCampCount], int32_t camps[kCampCount])
{
    // Indexed by camp number; slot 0 is dropped by the copy, which puts camp c at c - 1.
    int32_t byCamp[kCampCount + 1];
    SumCampStrength(byCamp);
    std::copy(byCamp + 1, byCamp + kCampCount + 1, camps);
    int32_t largest = 0;
    for (int a = 1; a <= kCampCount; ++a) {
        int32_t side = camps[a - 1];
        // Only direct allies are added. With strengths 100, 50 and 30 and camps 1 and 2 allied,
        // the sides are 150, 150 and 30, and the largest is 150.
        for (int b = 1; b <= kCampCount; ++b)
            if (b != a && IsCampAllied(a, b)) side += camps[b - 1];
        sides[a - 1] = side;
        largest = std::max(largest, side);
    }
    return largest;
}

int WithdrawCampFromBattle(int camp)
{
    if (!IsCampNoValid(camp) || !IsBattleReady()) return 0;
    int withdrawn = 0, blocked = 0;
    for (BattleParticipant& entry : TheBattleRecord.participants) {
        if (entry.camp != camp || !IsDivisionNo(entry.division) || entry.arrivalTurn >= TheBattleRecord.turn) continue;
        // Read before the withdrawal, which takes the division's entry out of the battle.
        const int division = entry.division - 1;
        if (!CanWithdrawDivision(division)) {
            ++blocked;
            continue;
        }
        if (!WithdrawDivision(division)) continue;
        ++withdrawn;
        const std::string text = FieldText(Camps[camp - 1].name) + "の" + FieldText(Divisions[division].name) + "は、\n 撤退しました";
        ShowReport(kWithdrawReportTicks, kNoSound, text.c_str());
    }
    // Divisions due in later turns are struck off only when no division of the camp was blocked;
    // otherwise they still come to join the one that stays.
    if (withdrawn > 0 && blocked == 0) {
        for (BattleParticipant& entry : TheBattleRecord.participants)
            if (entry.camp == camp && entry.arrivalTurn > TheBattleRecord.turn) {
                entry.camp = 0;
                entry.division = 0;
            }
    }
    if (withdrawn > 0) RefreshDivLists();
    return withdrawn;
}

// Works in two passes over the computer camps: first air divisions short of fuel whose camp holds
// no airport here, then whole camps on a side that is far weaker than the strongest.
int AutoWithdrawWeakCamps()
{
    if (!IsBattleReady()) return 0;
    int withdrawn = 0;
    const int battleAreaNo = BattleArea() + 1;
    for (int camp = 1; camp <= kCampCount; ++camp) {
        if (camp == PlayerCampWork || CountCampAirports(camp) != 0) continue;
        for (const BattleParticipant& entry : TheBattleRecord.participants) {
            const Division* d = entry.camp == camp ? DivisionByNo(entry.division) : nullptr;
            if (d == nullptr || (d->type != kDivisionAirForce && d->type != kDivisionNavalAir)) continue;
            int32_t fuel = 0, full = 0;
            SumDivisionFuel(entry.division, fuel, full);
            // Half is rounded down: of 101 full fuel, 50 left withdraws and 51 stays. A sum of 0
            // of 0 gives nothing to judge by and is passed over.
            if ((fuel != 0 || full != 0) && full / 2 >= fuel && CanWithdrawDivision(entry.division - 1) &&
                WithdrawDivision(entry.division - 1))
                ++withdrawn;
        }
    }
    int32_t sides[kCampCount], strengths[kCampCount];
    // Measured once after the fuel pass, so a camp that withdraws in the loop below does not alter
    // the comparison for the next.
    const int32_t largest = SumSideStrength(sides, strengths);
    for (int camp = 1; camp <= kCampCount; ++camp) {
        // A camp defending its own capital area stays however weak it is.
        if (camp == PlayerCampWork || strengths[camp - 1] <= 0 || Camps[camp - 1].capitalArea == battleAreaNo) continue;
        // With a largest side of 100 the limit is 33: a side of 32 withdraws, one of 33 stays.
        if (sides[camp - 1] < largest / 3) withdrawn += WithdrawCampFromBattle(camp);
    }
    if (withdrawn > 0) RefreshDivLists();
    return withdrawn;
}
