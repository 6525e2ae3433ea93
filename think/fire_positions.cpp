// Fire positions and scouts (`ThinkFirePositions`, `ThinkPlaceTroops`, declared with the other
// steps).
#include "think/fire_positions.h"

#include <algorithm>
#include <array>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "shell/settings.h"
#include "think/attack_estimates.h"
#include "think/block_eval.h"
#include "think/block_moves.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"

namespace {

// Gives the computer camp's troops move orders, one per call: ranged troops towards hexes with
// more enemies in weapon reach, scouts towards hidden enemies or poorly seen neighbour blocks.
// Both steps stamp counts around enemies into a hex map, run CalcMoveRangeFrom for the troop, and
// let FindBestHex combine map and move grid, so the range calculation has to come before the
// search. ThinkFirePositions resumes at the driver's troop cursor, while ThinkPlaceTroops scans
// from the first troop on each call. A scout without a spotting hex within its move falls back on
// ExploreBlock.
constexpr int kCoveredEnough = 3;       ///< enemies in reach at the own hex: the troop stays
constexpr int kFireNeedThreshold = 49;
constexpr int kScoutNeedThreshold = 45;
constexpr int kNearestSpotting = 2;     ///< spotting radii up to this add nothing
// Not smaller than kNearestSpotting: a spotting disc of radius 2 or less would be wiped completely
// by this clearing, which is why such enemies are left out of the count.
constexpr int kEnemyClearRadius = 2;
constexpr int kMinExploreHexes = 3;
constexpr uint8_t kScoutMark = 0x08;    ///< Mark "mf2"

int16_t& At(HexMap& map, int x, int y) { return map[size_t(y * 64 + x)]; }

bool IsStandingEnemy(const Troop& t) { return IsTroopStandingOnMap(t) && IsThinkEnemy(t); }

/// How a block's visibility is valued for a scout of the Mark.
enum class Sight { kHighRadar, kGroundLand, kAllLayers };
struct MarkSight {
    uint8_t mark;
    Sight sight;
};
constexpr std::array<MarkSight, 4> kMarkSights = {{{10, Sight::kHighRadar}, {12, Sight::kGroundLand}, {22, Sight::kGroundLand}, {31, Sight::kGroundLand}}};

// A lower value makes a block more attractive to ExploreBlock. Marks not in the table get the sum
// of the four layers. For ground sight the value is scaled by land: visible[2] of 60 with
// landHexes of 50 gives 60 * 50 / 100 = 30.
int VisibilityValue(int mark, const BlockEval& b)
{
    Sight sight = Sight::kAllLayers;
    for (const MarkSight& m : kMarkSights)
        if (m.mark == mark) sight = m.sight;
    switch (sight) {
    case Sight::kHighRadar: return b.visible[0];
    case Sight::kGroundLand: return b.visible[2] * b.landHexes / 100;
    case Sight::kAllLayers: break;
    }
    return b.visible[0] + b.visible[1] + b.visible[2] + b.visible[3];
}

// The flags are masked to fuel and members, so another need does not hold a troop back here.
// ThinkPlaceTroops is stricter and skips a scout with any flag set.
bool IsFireCandidate(int troop)
{
    const Troop& t = Troops[troop];
    if (GetTroopActState(troop) != 0 || t.at_mx < 2 || t.mv_mx == 0 || t.mv_ct != 0) return false;
    return (GetTroopNeedFlags(troop, kFireNeedThreshold) & (kNeedFuel | kNeedMembers)) == 0;
}

/// The hex of the highest count in the window that the grid reached within `limit` and that no
/// troop holds; equal counts: the nearer, equal distances: the later with `laterWins`.
struct BestHex {
    int count = 0, distance = 0, x = -1, y = -1;
};
// Reads the grid left by the last CalcMoveRangeFrom, so that call must have been made for the same
// troop. Without a grid, or with no acceptable hex, x stays -1. A hex with count 0 can still be
// returned, since the first acceptable hex is taken whatever its count, so callers must test both
// x and count.
template <typename Accept>
BestHex FindBestHex(const HexMap& map, const HexWindow& w, int limit, bool laterWins, Accept accept)
{
    BestHex best;
    const RangeGrid* grid = GetMoveGrid();
    if (grid == nullptr) return best;
    for (int y = w.y0; y <= w.y1; ++y)
        for (int x = w.x0; x <= w.x1; ++x) {
            const RangeCell& c = grid->At(x, y);
            if (c.distance == kRangeUnreached || c.distance > limit || CellAt(x, y) != 0 || !accept(x, y, c)) continue;
            const int count = map[size_t(y * 64 + x)];
            const bool better = best.x < 0 || count > best.count ||
                                (count == best.count && (c.distance < best.distance || (laterWins && c.distance == best.distance)));
            if (better) best = {count, c.distance, x, y};
        }
    return best;
}

// Offsets are inclusive and relative to the block's top-left hex: 0 to kBlockSize - 1 covers the
// whole block, while a first of 2 leaves out its first two columns and rows.
HexWindow BlockWindow(int block, int first, int last)
{
    const int bx = (block % kBlockColumns) * kBlockSize, by = (block / kBlockColumns) * kBlockSize;
    return {bx + first, by + first, bx + last, by + last};
}

/// The neighbour block the scout explores, or its own block when none sees less.
int ExploreBlock(const Troop& t, int own)
{
    const RangeGrid* grid = GetMoveGrid();
    int best = own, value = VisibilityValue(t.mk, TheBlockEvaluation.blocks[own]);
    for (const HexOffset& step : kNeighbourBlocks) {
        const int col = own % kBlockColumns + step.dx, row = own / kBlockColumns + step.dy;
        if (col < 0 || col >= kBlockColumns || row < 0 || row >= kBlockColumns) continue;
        const int block = row * kBlockColumns + col;
        const BlockEval& b = TheBlockEvaluation.blocks[block];
        // A foreign block is worth exploring only when its front value is set; the camp's own
        // blocks pass either way.
        if (b.owner != TheTacticsDriver.camp && b.front == 0) continue;
        int v = VisibilityValue(t.mk, b);
        if (b.groups[kGroupOwn].reconTroops != 0) v /= 2;
        // Strictly less, so on equal values the own block or the neighbour tried earlier is kept.
        if (v >= value) continue;
        const HexWindow w = BlockWindow(block, 2, kBlockSize - 1);
        // Counts free hexes the scout can reach. Without a move grid the count stays 0, every
        // neighbour is rejected and the own block is returned.
        int free = 0;
        for (int y = w.y0; grid != nullptr && y <= w.y1; ++y)
            for (int x = w.x0; x <= w.x1; ++x)
                if (grid->At(x, y).distance != kRangeUnreached && CellAt(x, y) == 0) ++free;
        if (free < kMinExploreHexes) continue;
        best = block;
        value = v;
    }
    return best;
}

constexpr auto kAnyHex = [](int, int, const RangeCell&) { return true; };

}  // namespace

// Adds to the map without clearing it, so calls for several weapons add up and the caller has to
// zero it first. The position arguments are not used.
int BuildInRangeCountMap(int, int, int weapon, int range, HexMap& map)
{
    if (range < 1) return 0;
    // The ring table ends at radius 16; a larger range would read past its 816 offsets.
    range = std::min(range, kRingRadius);
    const Weapon& w = WeaponAt(weapon);
    const bool fog = IsFogOfWarOn();
    int count = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& e = Troops[i];
        if (!IsStandingEnemy(e) || (fog && !IsSeenByThinker(e))) continue;
        // The hit table is indexed by altitude, with higher altitudes sharing the last class. A 0
        // there means the weapon cannot hit this enemy, which then adds nothing.
        if (w.attackHit[std::min<int>(e.altitude, kTargetClassCount - 1)] == 0) continue;
        // StampHexRing leaves out the centre, so the enemy's own hex is counted separately.
        ++At(map, e.x, e.y);
        StampHexRing(map, e.x, e.y, range, [](int16_t& c) { ++c; });
        ++count;
    }
    return count;
}

// The map is cleared first, so without fog it comes back all zero and the answer is 0. Enemies
// already seen are not stamped, but the second pass still clears around them.
int BuildEnemyRingMap(int scout, HexMap& map)
{
    map.fill(0);
    if (!IsFogOfWarOn()) return 0;
    int sight[kSightLayers] = {};
    for (int layer = 0; layer < kSightLayers; ++layer) sight[layer] = GetTroopSightRange(scout, layer + 1);
    int count = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& e = Troops[i];
        if (!IsStandingEnemy(e) || IsSeenByThinker(e)) continue;
        // The spotting radius is the scout's longest sight range among the layers set in the
        // enemy's sight bits. With ranges 3 and 7 on two set layers the enemy is spotted from 7
        // hexes away.
        int radius = 0;
        for (int layer = 0; layer < kSightLayers; ++layer)
            if ((e.sight & (1 << layer)) != 0) radius = std::max(radius, sight[layer]);
        if (radius <= kNearestSpotting) continue;
        StampHexRing(map, e.x, e.y, std::min(radius, kRingRadius), [](int16_t& c) { ++c; });
        ++count;
    }
    // Runs after all the stamping, because one enemy's disc can cover another enemy's
    // surroundings. Clearing inside the first loop would let later stamps put counts back next to
    // an enemy.
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& e = Troops[i];
        if (!IsStandingEnemy(e)) continue;
        At(map, e.x, e.y) = 0;
        StampHexRing(map, e.x, e.y, kEnemyClearRadius, [](int16_t& c) { c = 0; });
    }
    return count;
}

int ThinkFirePositions(int)
{
    if (Troops == nullptr || TheTacticsDriver.troopCursor >= kThinkCursorDone) return 0;
    HexMap map{};
    // Resumes after the last troop that got an order; a negative cursor starts at troop 0.
    for (int i = std::max(0, TheTacticsDriver.troopCursor); i < kTroopCount; ++i) {
        if (!IsFireCandidate(i)) continue;
        const Troop& t = Troops[i];
        const UnitType* type = FindUnitType(t.unitType);
        if (type == nullptr) continue;
        map.fill(0);
        int stamped = 0, reach = 0;
        for (int s = 0; s < kWeaponSlots; ++s) {
            if (t.b[s] == 0 || type->slots[s].weapon == 0) continue;
            reach = GetPilotWeaponRange(t.pilot, type->slots[s].weapon);
            // Counts from the weapon slots add up in one map, so an enemy that two slots can hit
            // from a hex counts twice there. A slot takes part only with a reach of at least 2 and
            // at_mx above its shots: 3 shots need an at_mx of 4.
            if (reach > 1 && t.at_mx >= type->slots[s].shots + 1)
                stamped += BuildInRangeCountMap(t.x, t.y, type->slots[s].weapon, reach, map);
        }
        const int here = At(map, t.x, t.y);
        // Leaves before the move range is calculated when no enemy was stamped or the present hex
        // is good enough.
        if (stamped == 0 || here >= kCoveredEnough) continue;
        CalcMoveRangeFrom(t.x, t.y, i, GetTroopMoveType(i), t.mv_mx);
        // The target must lie in a block the camp owns and must not have the in-zone state. Among
        // equally good hexes at equal distance the last one scanned wins.
        const BestHex best = FindBestHex(map, ScanWindow(t.x, t.y, reach), t.mv_mx, true, [](int x, int y, const RangeCell& c) {
            return c.state != kRangeInZone && TheBlockEvaluation.blocks[BlockOfHex(x, y)].owner == TheTacticsDriver.camp;
        });
        // The move has to gain something: with 2 here, a best hex of 2 keeps the troop in place
        // and one of 3 moves it.
        if (best.x < 0 || best.count < 1 || (best.x == t.x && best.y == t.y) || here >= best.count) continue;
        // Orders take troop numbers from 1, hence i + 1. If the order is refused, the cursor stays
        // where it was.
        if (AddThinkOrder(i + 1, kCmdMove, 0, 0, best.x, best.y, 0) == 0) return 0;
        TheTacticsDriver.troopCursor = i + 1;
        return 1;
    }
    return 0;
}

int ThinkPlaceTroops()
{
    if (Troops == nullptr) return 0;
    HexMap map{};
    for (int i = 0; i < kTroopCount; ++i) {
        int x = 0, y = 0;
        const Troop& t = Troops[i];
        if (GetTroopActState(i) == 1 || (MarkAt(t.mk).mf2 & kScoutMark) == 0) continue;
        if (GetTroopPos(i, x, y) == 0 || GetTroopNeedFlags(i, kScoutNeedThreshold) != 0) continue;
        CalcMoveRangeFrom(x, y, i, GetTroopMoveType(i), t.mv_mx);
        // Widens the search in at_mx steps, so a near hex with any count beats a farther one with
        // more. With mv_mx 10 and at_mx 4 the limits are 3, 6, 8 and 10. The test for at_mx above
        // 0 also keeps the division valid.
        if (BuildEnemyRingMap(i, map) > 0 && t.at_mx > 0)
            for (int j = 1; j <= t.at_mx; ++j) {
                const int s = std::min(t.mv_mx * j / t.at_mx + 1, int(t.mv_mx));
                const BestHex best = FindBestHex(map, ScanWindow(x, y, s), s, false, kAnyHex);
                if (best.x >= 0 && best.count > 0) return AddThinkOrder(i + 1, kCmdMove, 0, 0, best.x, best.y, 0);
            }
        // This test comes after the spotting search, so such a troop may still move to spot an
        // enemy but is not sent to another block.
        if (t.at_mx < t.df_at_mx && t.mv_ct != 0) continue;
        const int own = BlockOfHex(x, y);
        const int block = ExploreBlock(t, own);
        if (block == own) continue;
        if (BuildEnemyRingMap(i, map) > 0) {
            // The limit 0xFFFF sets no distance bound of its own; hexes the grid marks as
            // unreached are still refused.
            const BestHex best = FindBestHex(map, BlockWindow(block, 0, kBlockSize - 1), 0xFFFF, false, kAnyHex);
            if (best.x >= 0 && best.count > 0) return AddThinkOrder(i + 1, kCmdMove, 0, 0, best.x, best.y, 1);
        }
        // The block's middle: a scout looks over its whole block from there.
        if (ThinkPickHexInBlock(i, block, 1, kCmdMove) == 0) continue;
        // Keeps the scout counts in step with the order just given, since ExploreBlock reads them
        // for the next scouts. The count is a byte, so lowering it at 0 would wrap to 255.
        uint8_t& arrived = TheBlockEvaluation.blocks[block].groups[kGroupOwn].reconTroops;
        uint8_t& left = TheBlockEvaluation.blocks[own].groups[kGroupOwn].reconTroops;
        ++arrived;
        if (left > 0) --left;
        return 1;
    }
    return 0;
}
