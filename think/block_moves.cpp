// Block-value moves, ring moves and transformation (`ThinkMoveByBlockValue`,
// `ThinkMoveReadyTroops` and `ThinkTransformTroops` are declared with the other steps).
#include "think/block_moves.h"

#include <algorithm>
#include <array>

#include "data/alliances.h"
#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/master_tables.h"
#include "rules/movement_range.h"
#include "rules/refuel_map.h"
#include "rules/supply.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/attack_estimates.h"
#include "think/attack_plan.h"
#include "think/block_eval.h"
#include "think/hex_rings.h"
#include "think/order_queue.h"
#include "think/supply_runs.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"

namespace {

// Style bits.
constexpr int kAvoidLine = 0x01;       ///< blocks with front bit "戦" are avoided
// With this bit the troop tries to transform in the chosen block before it falls back to a plain
// move.
constexpr int kTransformFirst = 0x02;
constexpr int kFewerUndersea = 0x08;
constexpr int kNoOwnAir = 0x40;
constexpr int kLineWhenCrowded = 0x80;  ///< with kAvoidLine: "戦" allowed with 3 own troops

constexpr int kRingFirst = -1;          ///< style: a ring move first, else kNoOwnAir
constexpr int kTransformInPlace = -2;   ///< style: never moves, transforms where it stands

struct MarkStyle {
    uint8_t mark;
    int style;
};
// Styles combine the bits above: 0x81 avoids the line unless it is crowded, 3 avoids it and
// transforms first. The list is shorter than the array; the rest is filled with Mark 0, which
// StyleOf skips. Marks not listed get style 0, no special limits.
constexpr std::array<MarkStyle, 19> kMarkStyles = {{
    {11, kRingFirst}, {13, 0x81}, {20, 0x81}, {32, 0x81}, {25, 1}, {26, 1}, {27, 1}, {33, 3}, {41, 1}, {42, 1},
    {47, 8}, {48, 8}, {52, 8}, {53, kTransformInPlace}, {54, kTransformInPlace}, {55, kTransformInPlace}}};

int StyleOf(int mark)
{
    for (const MarkStyle& s : kMarkStyles)
        if (s.mark == mark && s.mark != 0) return s.style;
    return 0;
}

/// When a troop with a transformation target transforms, by its Mark and move points.
enum class TransformRule { kNeedFront, kNeedRear, kBlockCalls, kBlockQuiet, kNever };
struct TransformRow {
    uint8_t mark;          ///< 0: any other Mark
    bool moves;            ///< "df_mv_mx" above 0
    TransformRule rule;
};
// IsTransformDue acts on the first row that fits, so the rows of Mark 33 must stand before the row
// for any Mark. A troop of Mark 47 without move points falls to that last row; a moving troop of a
// Mark not listed never transforms.
constexpr std::array<TransformRow, 6> kTransformRows = {{
    {33, false, TransformRule::kNeedFront}, {33, true, TransformRule::kNeedFront},
    {52, true, TransformRule::kBlockCalls}, {47, true, TransformRule::kBlockQuiet}, {48, true, TransformRule::kBlockQuiet},
    {0, false, TransformRule::kNeedRear}}};

constexpr int kMaxTries = 2;
constexpr int kMinFreeHexes = 3;
constexpr int kMoveLimitExtra = 8, kMoveLimitCap = 30;
constexpr int kWaitThreshold = 50;
constexpr int kRingCompanions = 3, kCompanionRadius = 5, kEnemyClearRadius = 2, kMinRingCount = 2;
constexpr int kNoReach = 99, kFarBase = 63;
constexpr int kReadyNeeds = kNeedFuel | kNeedAmmo | kNeedStrength;
constexpr uint8_t kTransformCalls = kFrontAssault | kFrontSupport | kFrontLine;
constexpr uint8_t kCoverFronts = kFrontLine | kFrontAlert | kFrontSupport;
constexpr uint8_t kQuietFronts = 0x0F;

BlockEval& B(int block) { return TheBlockEvaluation.blocks[block]; }

// The fuel left after holding back half a turn's move points, in steps of eight hexes, the side of
// a block. Fuel 50 with 20 move points gives (50 - 10) / 8 = 5.
int FuelMargin(const Troop& t) { return (t.fuel - t.mv_mx / 2) / 8; }

int SupplyMaskOf(const Troop& t) { return UnitTypeCursor(t.unitType).GetUnitTypeSupplyMask(); }

// Tells whether the troop can end on the hex: reached within the limit, outside the zone state,
// free, and with a way back when the refuel check is on. It trusts that the grid and
// ThinkRefuelCheck were last set for this very troop.
bool GoodHex(const RangeGrid& grid, int troop, int x, int y, int limit)
{
    const RangeCell& c = grid.At(x, y);
    if (c.distance == kRangeUnreached || c.distance > limit || c.state == kRangeInZone) return false;
    if (TroopIndexAtHex(x, y) >= 0) return false;
    return ThinkRefuelCheck == 0 || CanReturnFromHex(troop, x, y) == 1;
}

int CountGoodHexes(int troop, int block, int limit)
{
    const RangeGrid* grid = GetMoveGrid();
    if (grid == nullptr) return 0;
    const int bx = (block % kBlockColumns) * kBlockSize, by = (block / kBlockColumns) * kBlockSize;
    int n = 0;
    for (int y = by; y < by + kBlockSize; ++y)
        for (int x = bx; x < bx + kBlockSize; ++x)
            if (GoodHex(*grid, troop, x, y, limit)) ++n;
    return n;
}

bool IsTransformDue(int troop, const Troop& t)
{
    const bool moves = t.df_mv_mx > 0;
    for (const TransformRow& row : kTransformRows) {
        if ((row.mark != 0 && row.mark != t.mk) || row.moves != moves) continue;
        switch (row.rule) {
        case TransformRule::kNeedFront: return RateTransformNeed(troop, t.x, t.y) == 1;
        case TransformRule::kNeedRear: return RateTransformNeed(troop, t.x, t.y) == 2;
        case TransformRule::kBlockCalls: return CheckBlockForTransform(troop, t.x, t.y) == 1;
        case TransformRule::kBlockQuiet: return CheckBlockForTransform(troop, t.x, t.y) == 0;
        case TransformRule::kNever: return false;
        }
    }
    return false;
}

}  // namespace

// The shortest block distance to a base kind named in the supply mask. Mask 0x06 with an airfield
// 5 blocks away and a city 2 away gives 2; a mask without these bits gives 99.
int GetBlockMinReach(int block, int supplyMask)
{
    const BlockEval& b = B(block);
    int reach = kNoReach;
    if ((supplyMask & 0x03) != 0) reach = std::min<int>(reach, b.actionRange[kRangeAirfield]);
    if ((supplyMask & 0x04) != 0) reach = std::min<int>(reach, b.actionRange[kRangeCity]);
    if ((supplyMask & 0x08) != 0) reach = std::min<int>(reach, b.actionRange[kRangePort]);
    return reach;
}

int IsFuelShortForBlock(int troop, int block, int supplyMask)
{
    int reach = GetBlockMinReach(block, supplyMask);
    // Real distances end at 14 blocks, so 64 (no such base) and 99 (no kind asked) both land here.
    // With no base to return to, distance is no reason to hold the troop back.
    if (reach >= kFarBase) return 0;
    const Troop& t = Troops[troop];
    if (t.altitude <= kClassLowAir) reach = 0;
    const int margin = FuelMargin(t);
    if (margin > 0) return 0;
    return margin < reach ? 1 : 0;
}

// Answers 0 when the troop cannot transform, 1 when (x, y) lies in a block that calls for it, and
// 2 when the troop belongs in the rear. Callers compare with 1 or 2 exactly, so the values must
// not be read as true or false.
int RateTransformNeed(int troop, int x, int y)
{
    const Troop& t = Troops[troop];
    const UnitTypeCursor type(t.unitType);
    if ((t.flag & kTroopOffMapBits) != 0 || type.GetUnitTypeTransform() == 0) return 0;
    if (t.at_mx < type.GetUnitTypeByte4F(3)) return 0;
    // Comes before the look at the block, so a troop short of ammunition, strength or members
    // answers 2 even in the middle of a front.
    if ((GetTroopNeedFlags(troop, 20) & kNeedAmmo) != 0 || (GetTroopNeedFlags(troop, 40) & (kNeedStrength | kNeedMembers)) != 0) return 2;
    if (!IsOnBattleMap(x, y)) return 2;
    return (B(BlockOfHex(x, y)).front & kTransformCalls) != 0 ? 1 : 2;
}

// Answers 0 off the map and in an own block without assault, front, alert or support bits; defence
// and advance bits do not count as unrest. Elsewhere a troop with a rate below 50 still answers 0
// when an own port is at most one block away.
int CheckBlockForTransform(int troop, int x, int y)
{
    if (!IsOnBattleMap(x, y)) return 0;
    const BlockEval& b = B(BlockOfHex(x, y));
    const Troop& t = Troops[troop];
    if ((b.front & kQuietFronts) == 0 && b.owner == t.camp) return 0;
    return GetTroopLowestRate(troop, kAllAspects) >= 50 || b.actionRange[kRangePort] > 1 ? 1 : 0;
}

int ThinkPickHexInBlock(int troop, int block, int innerOnly, int action)
{
    int x = 0, y = 0;
    const RangeGrid* grid = GetMoveGrid();
    if (grid == nullptr || GetTroopPos(troop, x, y) == 0) return 0;
    const Troop& t = Troops[troop];
    // The inner range is rows and columns 2 to 5, the middle 4 x 4 hexes of the block.
    const int first = innerOnly != 0 ? 2 : 0, last = innerOnly != 0 ? 5 : kBlockSize - 1;
    const int bx = (block % kBlockColumns) * kBlockSize, by = (block / kBlockColumns) * kBlockSize;
    const bool takesCover = (t.altitude == kClassVehicle || t.altitude == kClassInfantry || t.altitude == kClassBuilding) &&
                            (B(block).front & kCoverFronts) != 0;
    // Two winners are tracked: the best hex within this turn's move points and the best one in the
    // whole reached range. Scores must exceed 0, so a hex at distance 0 without a cover bonus is
    // never taken.
    int bestNear = 0, nearX = 0, nearY = 0, bestAny = 0, anyX = 0, anyY = 0;
    for (int hy = by + first; hy <= by + last; ++hy)
        for (int hx = bx + first; hx <= bx + last; ++hx) {
            const RangeCell& c = grid->At(hx, hy);
            if (c.distance == kRangeUnreached || c.state == kRangeInZone || TroopIndexAtHex(hx, hy) >= 0) continue;
            if (ThinkRefuelCheck != 0 && CanReturnFromHex(troop, hx, hy) != 1) continue;
            // Distance counts in favour, so the troop goes as deep into the block as it can. Near
            // a front, ground troops add a fifth of the hex's defence: distance 6 with defence 30
            // scores 12, or 14 when transforming.
            int score = c.distance;
            if (takesCover) {
                const int defence = HexNameAt(CellTerrain(MapCellAt(hx, hy))).defence;
                score += defence / 5;
                if (action == kCmdTransform && defence > 20) score += 2;
            }
            if (c.distance <= t.mv_mx && score > bestNear) {
                bestNear = score;
                nearX = hx;
                nearY = hy;
            }
            if (score > bestAny) {
                bestAny = score;
                anyX = hx;
                anyY = hy;
            }
        }
    // A hex reachable now gets the requested action. A farther one below gets a plain move
    // whatever was asked, so a transformation waits until the troop can arrive.
    if (bestNear > 0) return AddThinkOrder(troop + 1, action, 0, 0, nearX, nearY, 1);
    if (bestAny <= 0) return 0;
    if (FindApproachHex(troop, anyX, anyY) >= kApproachInZone) return 0;
    return AddThinkOrder(troop + 1, kCmdMove, 0, 0, anyX, anyY, 1);
}

// Moves the troop to the neighbouring block with the strongest pull that its style allows. Own
// needs come first: too little fuel, or a shortage while a supply kind is reported, ends the
// attempt before any range is calculated.
int ThinkMoveTroopByStyle(int troop, int style)
{
    int x = 0, y = 0;
    if (GetTroopPos(troop, x, y) == 0) return 0;
    const Troop& t = Troops[troop];
    if (t.altitude <= kClassHeli && (t.flag & kTroopCarried) != 0) return 0;
    const int own = BlockOfHex(x, y);
    const int camp = TheTacticsDriver.camp;
    int value = 0;
    // The pull a neighbour has to match. It stays 0 when the block is neither the camp's nor
    // marked, or is a line the style avoids, so the troop leaves for almost any permitted block.
    if (B(own).front != 0 || B(own).owner == camp)
        value = (style & kAvoidLine) != 0 && (B(own).front & kFrontLine) != 0 ? 0 : B(own).enemyDirection;
    if (FuelMargin(t) <= 0) return 0;
    uint32_t kinds = 0;
    if ((GetTroopNeedFlags(troop, kWaitThreshold) & kReadyNeeds) != 0 && GetTroopSupplyKinds(troop, kinds) != 0) return 0;
    // Looks a little past this turn but never past the fuel: 12 move points and fuel 25 give 20,
    // 26 move points and fuel 60 give the cap of 30.
    const int limit = std::min({t.mv_mx + kMoveLimitExtra, int(t.fuel), kMoveLimitCap});
    CalcMoveRangeFrom(x, y, troop, GetTroopMoveType(troop), limit);
    // CountGoodHexes and ThinkPickHexInBlock both read the grid and the refuel check as left here;
    // another range calculation in between would make them judge by the wrong troop.
    PrepareThinkRefuelCheck(troop);
    // Staying in the own block stands for "nothing found". The start values differ on purpose of
    // the tests below: 999 lets the first block pass, while 0 means that kNoOwnAir accepts only
    // blocks without own air troops.
    int best = own, bestUnder = 999, bestAir = 0;
    const int mask = SupplyMaskOf(t);
    for (const HexOffset& step : kNeighbourBlocks) {
        const int col = own % kBlockColumns + step.dx, row = own / kBlockColumns + step.dy;
        if (col < 0 || col >= kBlockColumns || row < 0 || row >= kBlockColumns) continue;
        const int block = row * kBlockColumns + col;
        const BlockEval& b = B(block);
        const BlockGroupForces& mine = b.groups[kGroupOwn];
        if (b.front == 0 && b.owner != camp) continue;
        if ((style & kAvoidLine) != 0 && (b.front & kFrontLine) != 0 &&
            !((style & kLineWhenCrowded) != 0 && mine.troopCount >= kRingCompanions))
            continue;
        if ((style & kFewerUndersea) != 0 && mine.troops[kLayerUndersea] > bestUnder) continue;
        if ((style & kNoOwnAir) != 0 && mine.troops[kLayerAir] > bestAir) continue;
        // Equal pull passes, so among equal neighbours the later one in kNeighbourBlocks wins.
        if (b.enemyDirection < value || IsFuelShortForBlock(troop, block, mask) != 0) continue;
        if (CountGoodHexes(troop, block, limit) < kMinFreeHexes) continue;
        best = block;
        value = b.enemyDirection;
        bestUnder = mine.troops[kLayerUndersea];
        bestAir = mine.troops[kLayerAir];
    }
    if (best == own) return 0;
    // The middle hex merely names the block for RateTransformNeed; the real target is picked
    // afterwards.
    const int middleX = (best % kBlockColumns) * kBlockSize + kBlockSize / 2;
    const int middleY = (best / kBlockColumns) * kBlockSize + kBlockSize / 2;
    if ((style & kTransformFirst) != 0 && RateTransformNeed(troop, middleX, middleY) == 1 &&
        ThinkPickHexInBlock(troop, best, 0, kCmdTransform) != 0)
        return 1;
    return ThinkPickHexInBlock(troop, best, 0, kCmdMove);
}

// Moves an air troop to the hex where the most comrades that can still act are within 5 hexes,
// away from enemies. Other classes gather no companions and leave with 0, as does a troop with any
// need at threshold 30.
int ThinkRingMove(int troop)
{
    int x = 0, y = 0;
    if (GetTroopPos(troop, x, y) == 0 || GetTroopNeedFlags(troop, 30) != 0) return 0;
    const Troop& t = Troops[troop];
    CalcMoveRangeFrom(x, y, troop, GetTroopMoveType(troop), t.mv_mx);
    HexMap group{};
    int companions = 0;
    if (t.altitude <= kClassHeli)
        for (int i = 0; i < kTroopCount; ++i) {
            if (i == troop || GetTroopActState(i) != 0) continue;
            StampHexRing(group, Troops[i].x, Troops[i].y, kCompanionRadius, [](int16_t& c) { ++c; });
            ++companions;
        }
    if (companions < kRingCompanions) return 0;
    // Runs after the companions are stamped; the other way round their rings would put counts back
    // onto hexes near enemies.
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& e = Troops[i];
        if (!IsTroopStandingOnMap(e) || !IsThinkEnemy(e)) continue;
        group[size_t(e.y * 64 + e.x)] = 0;
        StampHexRing(group, e.x, e.y, kEnemyClearRadius, [](int16_t& c) { c = 0; });
    }
    const RangeGrid* grid = GetMoveGrid();
    if (grid == nullptr) return 0;
    const HexWindow w = ScanWindow(x, y, t.mv_mx);
    int best = 0, bestDistance = 0, bx = 0, by = 0;
    for (int hy = w.y0; hy <= w.y1; ++hy)
        for (int hx = w.x0; hx <= w.x1; ++hx) {
            const int d = grid->At(hx, hy).distance;
            if (d == kRangeUnreached || TroopIndexAtHex(hx, hy) >= 0) continue;
            const int count = group[size_t(hy * 64 + hx)];
            // More companions win, then the shorter way. With three rings at distance 4 and three
            // at distance 7, the hex at 4 is kept.
            if (count < best || (count == best && d > bestDistance)) continue;
            best = count;
            bestDistance = d;
            bx = hx;
            by = hy;
        }
    if (best <= kMinRingCount) return 0;
    return AddThinkOrder(troop + 1, kCmdMove, 0, 0, bx, by, 1);
}

// Answers 1 when a move or its transformation was stored. A Mark that transforms in place answers
// 0 even after its order, so the caller carries on with the next troop.
int ChooseMoveStyle(int troop, int ringMoves)
{
    const Troop& t = Troops[troop];
    int style = StyleOf(t.mk);
    if (style == kTransformInPlace) {
        if (RateTransformNeed(troop, t.x, t.y) == 2) AddThinkOrder(troop + 1, kCmdTransform, 0, 0, t.x, t.y, 0);
        return 0;
    }
    if (style == kRingFirst) {
        // Callers that pass 0 leave these Marks standing altogether; the fallback below is reached
        // only after a ring move was tried and failed.
        if (ringMoves == 0) return 0;
        if (ThinkRingMove(troop) != 0) return 1;
        style = kNoOwnAir;
    }
    return ThinkMoveTroopByStyle(troop, style);
}

// Stores at most one move per call, for the troop whose block has the strongest pull, and answers
// 1; equal pulls go to the higher index. When nobody is left it sets the cursor to done and
// answers 0.
int ThinkMoveByBlockValue(int ringMoves)
{
    if (Troops == nullptr) return 0;
    for (;;) {
        int chosen = -1, bestValue = 0;
        for (int i = 0; i < kTroopCount; ++i) {
            int x = 0, y = 0;
            if (GetTroopActState(i) == 1 || Troops[i].mv_mx <= 1 || TheTacticsDriver.tries[i] >= kMaxTries) continue;
            if (GetTroopPos(i, x, y) == 0) continue;
            const int value = B(BlockOfHex(x, y)).enemyDirection;
            if (value < 0 || (chosen >= 0 && value < bestValue)) continue;
            chosen = i;
            bestValue = value;
        }
        if (chosen < 0) {
            TheTacticsDriver.troopCursor = kThinkCursorDone;
            return 0;
        }
        if (ChooseMoveStyle(chosen, ringMoves) == 1) return 1;
        // Adding kMaxTries at once puts a troop that found no move out of the running, so each
        // round removes one candidate and the loop must end.
        TheTacticsDriver.tries[chosen] = int8_t(TheTacticsDriver.tries[chosen] + kMaxTries);
    }
}

// Takes troops in index order, not by pull, and only supplied ones at full "at_mx" that are
// carried or stand on a building hex. It passes no ring moves, so ring Marks stay where they are.
int ThinkMoveReadyTroops()
{
    if (Troops == nullptr) return 0;
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        int x = 0, y = 0;
        if (GetTroopActState(i) == 1 || t.mv_mx <= 1 || t.at_mx != t.df_at_mx || (t.flag & kTroopSupplied) == 0) continue;
        if (GetTroopPos(i, x, y) == 0) continue;
        // The map test comes first so that a carried troop without a valid hex is not looked up in
        // the cells.
        const bool onBuilding = IsOnBattleMap(t.x, t.y) && CellTerrain(MapCellAt(t.x, t.y)) >= kFirstBuildingCode;
        if ((t.flag & kTroopCarried) == 0 && !onBuilding) continue;
        if (ChooseMoveStyle(i, 0) == 1) return 1;
    }
    return 0;
}

// Unlike the move steps it handles the whole camp in one call and answers the number of orders
// stored, also when a full queue cuts it short.
int ThinkTransformTroops()
{
    if (Troops == nullptr) return 0;
    int orders = 0;
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (t.camp != TheTacticsDriver.camp || !IsTroopStandingOnMap(t) || t.at_mx < 1) continue;
        if (UnitTypeCursor(t.unitType).GetUnitTypeTransform() == 0 || !IsTransformDue(i, t)) continue;
        // Freed for the order only once it is stored, so a full queue keeps the troop's hold.
        if (AddThinkOrder(i + 1, kCmdTransform, 0, 0, t.x, t.y, 0) == 0) return orders;
        t.flag = uint8_t(t.flag & ~kTroopActed);
        ++orders;
    }
    return orders;
}
