// Sector redeployment (`ThinkRedeploy`, declared with the other steps).
#include "think/redeploy.h"

#include <array>
#include <cstdlib>

#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "rules/movement_range.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"
#include "think/block_eval.h"
#include "think/order_queue.h"
#include "think/tactical_steps.h"
#include "think/tactics_driver.h"
#include "think/troop_position.h"

namespace {

// Start value of the searches for the cheapest hex; a goal counts only once its cost falls below
// this.
constexpr int kNoGoal = 999;
// Added to the distance of an occupied hex, so a free hex at distance 12 beats a taken one at 8,
// which costs 13.
constexpr int kTakenHexExtra = 5;
// The airlift range limit grows with the block distance: three blocks away gives 36. The 99 is the
// starting distance a block has to beat.
constexpr int kAirliftCostPerBlock = 12, kNoAirliftBlock = 99;
constexpr int kSectors = 8;
constexpr int kGroundBit = 4;
// A block is quiet when none of these flags is set. `kFrontSupport` is not among them, so a
// support block can still be quiet.
constexpr uint8_t kQuietFronts = kFrontAssault | kFrontLine | kFrontAlert;
constexpr int kShipyardClass = 3, kAirportClass = 5, kPortClass = 6;

enum class Aboard { kNone, kAirliftAirports, kAirliftAny, kLandingAny, kLandingBuildings };
enum class BaseMove { kNone, kAir, kNaval };

// One row per troop mark that redeploys. `aboard` is tried first and only with ground troops
// loaded; `landingAfter` and `base` follow in that order whatever the cargo.
struct RedeployKind {
    uint8_t mark;
    Aboard aboard;      ///< with ground troops aboard
    bool landingAfter;  ///< then the landing move, any hex
    BaseMove base;
};
constexpr std::array<RedeployKind, 6> kKinds = {{
    {7, Aboard::kAirliftAirports, true, BaseMove::kAir},
    {8, Aboard::kAirliftAirports, true, BaseMove::kAir},
    {20, Aboard::kAirliftAny, true, BaseMove::kNone},
    {43, Aboard::kLandingAny, true, BaseMove::kNaval},
    {44, Aboard::kLandingBuildings, false, BaseMove::kNaval},
    {46, Aboard::kLandingAny, true, BaseMove::kNone}}};

/// The base classes and the sea test of the two base moves.
struct BaseSetting {
    // A building of either class will do; a setting that needs just one class repeats it.
    std::array<int, 2> classes;
    bool sameSea;
};
constexpr BaseSetting kAirBase = {{kAirportClass, kAirportClass}, false};
constexpr BaseSetting kNavalBase = {{kShipyardClass, kPortClass}, true};

// Null for a mark without a row, which makes `ThinkRedeploy` pass the troop over.
const RedeployKind* KindOf(int mark)
{
    for (const RedeployKind& k : kKinds)
        if (k.mark == mark) return &k;
    return nullptr;
}

// Sector 1 is bit 0 and sector 8 is bit 7 (128). Region 0 or anything above 8 gives 0, which
// matches no sector mask.
int RegionBit(int region) { return region >= 1 && region <= kSectors ? 1 << (region - 1) : 0; }
// Row by row table, so x and y must be on the battle map. A null table reads as region 0, which
// belongs to no sector.
int LandRegion(int x, int y) { return LandRegionCells != nullptr ? LandRegionCells[y * kBattleMapSize + x] : 0; }
int SeaRegion(int x, int y) { return SeaRegionCells != nullptr ? SeaRegionCells[y * kBattleMapSize + x] : 0; }
// Consecutive codes share a class; a code below the first building code gives -1, which equals
// none of the classes tested here.
int ClassOfCode(int code) { return code >= kFirstBuildingCode ? (code - kFirstBuildingCode) / kCodesPerBuildingClass : -1; }
bool IsQuiet(const BlockEval& b) { return (b.front & kQuietFronts) == 0; }
BlockEval& BlockAt(int x, int y) { return TheBlockEvaluation.blocks[BlockOfHex(x, y)]; }

void Range(int troop, int x, int y, int limit)
{
    ClearTroopCommand();
    CalcMoveRangeFrom(x, y, troop, GetTroopMoveType(troop), limit);
}

/// The move to `goal` once `FindApproachHex` finds a way there; the prepared range set first.
int QueueMove(int troop, int x, int y)
{
    // A result of 3 is still accepted here; only higher values give the move up.
    if (FindApproachHex(troop, x, y) > 3) return 0;
    // Stored as troop index plus one, so that 0 can stand for no prepared range.
    TheTacticsDriver.preparedRange = troop + 1;
    return AddThinkOrder(troop + 1, kCmdMove, 0, 0, x, y, 1);
}

// A nonzero `cytbl` is a one-based load table number and takes precedence; otherwise `cyno` is the
// single troop carried, also one-based. The class bits are joined, so a helicopter and a ground
// troop aboard give 2 | 4 = 6.
int KindsAboard(const Troop& t)
{
    int kinds = 0;
    if (t.cytbl != 0) {
        if (LoadTables == nullptr || t.cytbl < 1 || t.cytbl > kLoadTableCount) return 0;
        for (uint16_t no : LoadTables[t.cytbl - 1].cargo)
            if (IsTroopNo(no)) kinds |= GetTroopClassBit(no - 1);
    } else if (IsTroopNo(t.cyno)) {
        kinds = GetTroopClassBit(t.cyno - 1);
    }
    return kinds;
}

// Besides the right building under the troop, the block must be quiet and hold an own land troop,
// so a base without ground cover does not keep the troop there.
bool HoldsOwnBase(const Troop& t, int x, int y, const BaseSetting& s)
{
    const Building* b = BuildingAtHex(x, y);
    if (b == nullptr || b->owner != t.camp) return false;
    const int c = ClassOfCode(b->kind);
    const BlockEval& e = BlockAt(x, y);
    return (c == s.classes[0] || c == s.classes[1]) && IsQuiet(e) && e.groups[kGroupOwn].troops[kLayerLand] > 0;
}

// Scans the buildings once and keeps a base only if its `enemyDirection` is no higher and its
// travel cost lower than those of the base kept so far. With 3 at cost 20 kept, 3 at cost 10
// replaces it, while 2 at cost 25 does not. The outcome therefore depends on building order.
int BaseMoveBy(int troop, int own, const BaseSetting& s)
{
    int x = 0, y = 0;
    if (GetTroopPos(troop, x, y) == 0) return 0;
    Troop& t = Troops[troop];
    if (HoldsOwnBase(t, x, y, s)) {
        // The troop stays put. The 0 returned means only that no order was queued, so the caller's
        // scan goes on.
        t.flag |= kTroopActed;
        return 0;
    }
    ClearTroopCommand();
    int bestD = kNoGoal, bestV = 9999, gx = x, gy = y;
    bool ranged = false;
    for (int i = 0; Buildings != nullptr && i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        const int c = ClassOfCode(b.kind);
        if (b.owner != TheTacticsDriver.camp || (c != s.classes[0] && c != s.classes[1]) || !IsOnBattleMap(b.x, b.y)) continue;
        const BlockEval& e = BlockAt(b.x, b.y);
        // The cast turns a negative value into a large one: -1 would read as 65535, above the
        // starting 9999, and be passed over.
        const int v = uint16_t(e.enemyDirection);
        if (v > bestV) continue;
        if ((RegionBit(LandRegion(b.x, b.y)) & own) == 0) continue;
        if (s.sameSea && SeaRegion(b.x, b.y) != SeaRegion(x, y)) continue;
        if (!IsQuiet(e) || e.groups[kGroupOwn].troops[kLayerLand] == 0 || e.owner != TheTacticsDriver.camp) continue;
        // The range is calculated only when a first base has passed the cheaper tests, and once is
        // enough because the start hex and fuel stay the same.
        if (!ranged) {
            CalcMoveRangeFrom(x, y, troop, GetTroopMoveType(troop), t.fuel);
            TheTacticsDriver.preparedRange = troop + 1;
            ranged = true;
        }
        const RangeGrid* grid = GetMoveGrid();
        if (grid == nullptr || grid->At(b.x, b.y).distance == kRangeUnreached) continue;
        const int d = grid->At(b.x, b.y).distance + (CellAt(b.x, b.y) != 0 ? kTakenHexExtra : 0);
        if (d >= bestD) continue;
        bestD = d;
        bestV = v;
        gx = b.x;
        gy = b.y;
    }
    if (bestD < kNoGoal && FindApproachHex(troop, gx, gy) <= 3 && AddThinkOrder(troop + 1, kCmdMove, 0, 0, gx, gy, 1) != 0)
        return 1;
    // No order came of it, so the range prepared above is withdrawn.
    TheTacticsDriver.preparedRange = 0;
    return 0;
}

/// The own and enemy sectors of the thinking camp, the block records' masks left as they were.
SectorCounts StepSectors()
{
    BlockEvaluation& e = TheBlockEvaluation;
    // `ComputeSectorMasks` is wanted here only for the counts it fills in; callers take the masks
    // from those.
    const uint16_t own = e.ownSectors, enemy = e.enemySectors, landing = e.landingSectors;
    SectorCounts counts;
    ComputeSectorMasks(TheTacticsDriver.camp, &counts);
    e.ownSectors = own;
    e.enemySectors = enemy;
    e.landingSectors = landing;
    return counts;
}

}  // namespace

int GetTroopClassBit(int troop)
{
    // Indexed by `altitude`: 0 and 1 give 1, 2 gives 2, 3 and 4 give 4, 5 and 6 give 8, and from 7
    // on the answer is 0.
    constexpr std::array<int, 7> kBits = {1, 1, 2, 4, 4, 8, 8};
    const int c = Troops[troop].altitude;
    return c < int(kBits.size()) ? kBits[size_t(c)] : 0;
}

int ThinkLandingMove(int troop, int own, int enemy, int buildingsOnly)
{
    int x = 0, y = 0;
    if (GetTroopPos(troop, x, y) == 0) return 0;
    const int rs = SeaRegion(x, y), bit = RegionBit(rs);
    // Landing sectors are those with the enemy and without the own side: own 0b0011 and enemy
    // 0b0110 leave 0b0100, sector 3.
    const int landing = enemy & ~own & 0xFFFF;
    if (landing == 0) return 0;
    Troop& t = Troops[troop];
    if ((RegionBit(LandRegion(x, y)) & landing) != 0) {
        t.flag |= kTroopActed;
        return 0;
    }
    Range(troop, x, y, t.fuel);
    const RangeGrid* grid = GetMoveGrid();
    if (grid == nullptr) return 0;
    int best = kNoGoal, gx = x, gy = y;
    for (int block = 0; block < kBlockCount; ++block) {
        const BlockEval& b = TheBlockEvaluation.blocks[block];
        // The block masks rule out whole blocks before any hex is read. A troop outside sea
        // regions 1 to 8 has bit 0, so every block is skipped and no move results.
        if ((b.seaRegions & bit) == 0 || (b.landRegions & landing) == 0) continue;
        const int bx = (block % kBlockColumns) * kBlockSize, by = (block / kBlockColumns) * kBlockSize;
        for (int hx = bx; hx < bx + kBlockSize; ++hx)
            for (int hy = by; hy < by + kBlockSize; ++hy) {
                const int d = grid->At(hx, hy).distance;
                // A block may span several regions, so each hex must itself be reachable, lie in
                // the troop's sea region and belong to a landing sector.
                if (d == kRangeUnreached || SeaRegion(hx, hy) != rs || (RegionBit(LandRegion(hx, hy)) & landing) == 0) continue;
                const int c = d + (CellAt(hx, hy) != 0 ? kTakenHexExtra : 0);
                // Equal costs pass, so among equally near hexes the last one scanned wins.
                if (c > best) continue;
                if (buildingsOnly != 0 && BuildingAtHex(hx, hy) == nullptr) continue;
                if (c == 0) {
                    t.flag |= kTroopActed;
                    return 0;
                }
                best = c;
                gx = hx;
                gy = hy;
            }
    }
    return best < kNoGoal ? QueueMove(troop, gx, gy) : 0;
}

int ThinkAirliftMove(int troop, int anyBuilding)
{
    int x = 0, y = 0;
    if (GetTroopPos(troop, x, y) == 0) return 0;
    const int bx = x / kBlockSize, by = y / kBlockSize;
    // If no block qualifies, the troop's own block is searched, with a range limit of 99 * 12 =
    // 1188.
    int target = BlockOfHex(x, y), bd = kNoAirliftBlock;
    for (int block = 0; block < kBlockCount; ++block) {
        const BlockEval& b = TheBlockEvaluation.blocks[block];
        // Rows plus columns between the two blocks; on equal distance the lower block number
        // stays.
        const int d = std::abs(block / kBlockColumns - by) + std::abs(block % kBlockColumns - bx);
        const int places = anyBuilding != 0 ? b.buildings[kGroupOwn][kCountBuildings] : b.buildings[kGroupOwn][kCountAirfields];
        if (d >= bd || (b.front & (kFrontLine | kFrontSupport)) == 0 || places == 0) continue;
        target = block;
        bd = d;
    }
    Range(troop, x, y, bd * kAirliftCostPerBlock);
    const RangeGrid* grid = GetMoveGrid();
    if (grid == nullptr) return 0;
    int best = kNoGoal, gx = x, gy = y;
    const int tx = (target % kBlockColumns) * kBlockSize, ty = (target / kBlockColumns) * kBlockSize;
    for (int hy = ty; hy < ty + kBlockSize; ++hy)
        for (int hx = tx; hx < tx + kBlockSize; ++hx) {
            const int d = grid->At(hx, hy).distance;
            const Building* b = BuildingAtHex(hx, hy);
            // Unlike the landing move, an occupied hex is ruled out here and not just made dearer.
            if (d == kRangeUnreached || CellAt(hx, hy) != 0 || b == nullptr) continue;
            if ((anyBuilding == 0 && ClassOfCode(b->kind) != kAirportClass) || d >= best) continue;
            best = d;
            gx = hx;
            gy = hy;
        }
    return best < kNoGoal ? QueueMove(troop, gx, gy) : 0;
}

int ThinkAirBaseMove(int troop, int own) { return BaseMoveBy(troop, own, kAirBase); }
int ThinkNavalBaseMove(int troop, int own) { return BaseMoveBy(troop, own, kNavalBase); }

// Queues at most one order per call: the first troop in index order that gets a move ends the step
// with 1, and 0 means that none did.
int ThinkRedeploy()
{
    if (Troops == nullptr) return 0;
    // Taken once before the loop, since the sector masks serve all troops alike.
    const SectorCounts sectors = StepSectors();
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        const RedeployKind* kind = KindOf(t.mk);
        int x = 0, y = 0;
        if (kind == nullptr || GetTroopActState(i) != 0 || t.mv_mx <= 1 || GetTroopPos(i, x, y) == 0) continue;
        // Without ground troops aboard the carrying move is skipped and the troop goes straight to
        // the fallbacks below.
        if ((KindsAboard(t) & kGroundBit) != 0) {
            int r = 0;
            switch (kind->aboard) {
            case Aboard::kAirliftAirports: r = ThinkAirliftMove(i, 0); break;
            case Aboard::kAirliftAny: r = ThinkAirliftMove(i, 1); break;
            case Aboard::kLandingAny: r = ThinkLandingMove(i, sectors.ownMask, sectors.enemyMask, 0); break;
            case Aboard::kLandingBuildings: r = ThinkLandingMove(i, sectors.ownMask, sectors.enemyMask, 1); break;
            case Aboard::kNone: break;
            }
            if (r == 1) return 1;
        }
        // Reached with or without cargo, when the move above queued nothing; here any coast hex
        // will do, not just one with a building.
        if (kind->landingAfter && ThinkLandingMove(i, sectors.ownMask, sectors.enemyMask, 0) == 1) return 1;
        if (kind->base == BaseMove::kAir && ThinkAirBaseMove(i, sectors.ownMask) == 1) return 1;
        if (kind->base == BaseMove::kNaval && ThinkNavalBaseMove(i, sectors.ownMask) == 1) return 1;
    }
    return 0;
}
