// Troop position and approach hex of the computer player.
#include "think/troop_position.h"

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/troop_operations.h"

namespace {

constexpr int kApproachSearchStart = 999;  ///< above every distance an unreached goal takes
constexpr int kCheapestStart = 0x7FFF;
constexpr int kNoChoiceDistance = 99;      ///< hex distance of "no neighbour chosen yet"
constexpr int kOwnBuildingBonus = 30;      ///< worth of an own building that suits the troop
constexpr int kAirportClass = 5;

// Building preference bits of a troop's kind.
constexpr uint8_t kPrefAir = 0x01, kPrefHeli = 0x02, kPrefGround = 0x04, kPrefShip = 0x08;

/// Preference bits by target class 0..9 (aircraft, helicopter, ground, ship; 7..9 none).
constexpr std::array<uint8_t, kTargetClassCount> kClassPreferences = {
    kPrefAir, kPrefAir, kPrefAir | kPrefHeli, kPrefGround, kPrefGround, kPrefShip, kPrefShip, 0, 0, 0};
/// Preference bits a building of each class 0..7 earns.
constexpr std::array<uint8_t, kBuildingClassCount> kBuildingPreferences = {
    kPrefGround, kPrefGround, 0, kPrefShip, 0, kPrefAir, kPrefShip, kPrefHeli | kPrefGround};

uint8_t PreferencesOf(const Troop& t) { return t.altitude < kTargetClassCount ? kClassPreferences[t.altitude] : 0; }
bool IsGroundTroop(const Troop& t) { return t.altitude == kClassVehicle || t.altitude == kClassInfantry; }

int BuildingClassOf(int code) { return GetTerrainGroup(code) - 1; }

RangeCell& Cell(int x, int y) { return GetMoveGrid()->At(x, y); }
int Distance(int x, int y) { return Cell(x, y).distance; }
bool HoldsTroop(int x, int y) { return CellTroopNo(CellAt(x, y)) != 0; }
bool IsReachedNotStart(int x, int y)
{
    const int d = Distance(x, y);
    return d != kRangeUnreached && d != 0;
}

/// Worth of a free neighbour of an occupied goal for the troop.
int NeighbourValue(const Troop& t, int x, int y)
{
    const int code = CellTerrain(MapCellAt(x, y));
    int value = 0;
    if (IsGroundTroop(t) && (HexNameAt(code).holding & kHoldsAirfield) == 0) value = HexNameAt(code).defence;
    const Building* b = BuildingAtHex(x, y);
    if (b != nullptr && b->owner == t.camp && BuildingClassOf(b->kind) >= 0 &&
        (kBuildingPreferences[BuildingClassOf(b->kind)] & PreferencesOf(t)) != 0)
        value += kOwnBuildingBonus;
    return value;
}

/// The reached free neighbour of an unreached goal with the least distance; false for none.
bool NearestReachedNeighbour(int& x, int& y)
{
    int best = kApproachSearchStart;
    int bx = x, by = y;
    for (int dir : kApproachNeighbourOrder) {
        int nx = 0, ny = 0;
        GetHexNeighbourXY(x, y, dir, nx, ny);
        if (nx < 0 || !IsReachedNotStart(nx, ny) || HoldsTroop(nx, ny)) continue;
        if (Distance(nx, ny) < best) {
            best = Distance(nx, ny);
            bx = nx;
            by = ny;
        }
    }
    if (best == kApproachSearchStart) return false;
    x = bx;
    y = by;
    return true;
}

/// A free neighbour of the occupied (cx, cy) within the limit, the best worth nearest the goal.
bool ChooseFreeNeighbour(const Troop& t, int limit, int goalX, int goalY, int& cx, int& cy)
{
    int bestValue = 0, bestDistance = kNoChoiceDistance;
    int bx = -1, by = -1;
    for (int dir : kApproachNeighbourOrder) {
        int nx = 0, ny = 0;
        GetHexNeighbourXY(cx, cy, dir, nx, ny);
        if (nx < 0 || !IsReachedNotStart(nx, ny) || Distance(nx, ny) > limit || HoldsTroop(nx, ny)) continue;
        const int value = NeighbourValue(t, nx, ny);
        const int distance = GetHexDistance(nx, ny, goalX, goalY);
        // Worth first, then nearness to the goal: every neighbour of the goal is one hex from it,
        // so nearness alone would always take the first free one.
        if (value > bestValue || (value == bestValue && distance < bestDistance)) {
            bestValue = value;
            bestDistance = distance;
            bx = nx;
            by = ny;
        }
    }
    if (bx < 0) return false;
    cx = bx;
    cy = by;
    return true;
}

/// One step down the distance map; false when no neighbour qualifies.
bool StepCheaper(int& cx, int& cy)
{
    int dx = 0, dy = 0;
    if (!FindCheapestNeighbour(cx, cy, dx, dy)) return false;
    cx += dx;
    cy += dy;
    return true;
}

}  // namespace

int FindCheapestNeighbour(int x, int y, int& dx, int& dy)
{
    if (GetMoveGrid() == nullptr) return 0;
    int best = kCheapestStart;
    bool found = false;
    for (int dir : kCheapestNeighbourOrder) {
        int nx = 0, ny = 0;
        GetHexNeighbourXY(x, y, dir, nx, ny);
        if (nx < 0) continue;
        const RangeCell& c = Cell(nx, ny);
        if (c.distance == kRangeUnreached) continue;
        if ((c.state == kRangeInZone || c.state == kRangeTarget) && c.distance != 0) continue;
        if (c.distance < best) {
            best = c.distance;
            dx = nx - x;
            dy = ny - y;
            found = true;
        }
    }
    return found ? 1 : 0;
}

int FindApproachHex(int troop, int& x, int& y)
{
    if (!IsOnBattleMap(x, y) || !IsLiveTroop(troop) || GetMoveGrid() == nullptr) return kApproachOffMap;
    const Troop& t = Troops[troop];
    int limit = t.mv_mx;
    int result = 0;
    int cx = x, cy = y;
    if (Distance(cx, cy) == kRangeUnreached) {
        if (!NearestReachedNeighbour(cx, cy)) return kApproachOffMap;
        result = kApproachMoved;
        limit = Distance(cx, cy);  // the walk accepts it at once
    }
    for (int step = 0; step < kApproachWalkSteps; ++step) {
        if (!IsOnBattleMap(cx, cy)) return kApproachOffMap;
        const int d = Distance(cx, cy);
        if (d == 0) {
            result = kApproachNoWay;
            break;
        }
        if (d <= limit) {
            if (!HoldsTroop(cx, cy)) break;
            if (ChooseFreeNeighbour(t, limit, x, y, cx, cy)) break;
        }
        if (!StepCheaper(cx, cy)) {
            result = kApproachNoWay;
            break;
        }
    }
    if (cx != x || cy != y) result |= kApproachMoved;
    if (Cell(cx, cy).state == kRangeInZone) result |= kApproachInZone;
    x = cx;
    y = cy;
    return result;
}

int GetTroopPos(int troop, int& x, int& y)
{
    if (!IsLiveTroop(troop)) return 0;
    Troop& t = Troops[troop];
    if ((t.flag & kTroopDeployed) == 0 || (t.flag & kTroopActed) != 0) return 0;
    if ((t.flag & kTroopInGarrison) != 0 || (t.flag & kTroopCarried) == 0) {
        x = t.x;
        y = t.y;
        return 1;
    }
    // Aboard a carrier: the troop counts where its carrier stands, if it could get off there.
    const int carrier = t.trcno - 1;
    if (!IsLiveTroop(carrier)) return 0;
    const Troop& c = Troops[carrier];
    if ((c.flag & kTroopDeployed) == 0 && c.camp != t.camp && t.mv_mx == 0) return 0;
    if (!IsOnBattleMap(c.x, c.y) || BattleMapCells == nullptr) return 0;
    uint8_t costs[kMoveRowSize] = {};
    GetMoveCostRow(GetTroopMoveType(troop), costs);
    if (costs[CellTerrain(MapCellAt(c.x, c.y))] == 0) return 0;
    if (c.altitude < kClassHeli) {
        const Building* b = BuildingAtHex(c.x, c.y);
        if (b == nullptr || BuildingClassOf(b->kind) != kAirportClass || b->owner != t.camp) return 0;
    }
    t.x = c.x;
    t.y = c.y;
    x = c.x;
    y = c.y;
    return 1;
}
