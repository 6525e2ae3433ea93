// Block evaluation of the battle map for one camp.
#include "think/block_eval.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "data/alliances.h"
#include "data/battle_cells.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/master_tables.h"
#include "rules/sight_map.h"
#include "think/terrain_regions.h"

// Rates the 64 blocks of the battle map for one camp and leaves the result in one shared record.
// AnalyzeBlockMaps fills the terrain fields from the region maps; AnalyzeBlockForces keeps those
// and rebuilds the rest, so the maps must be analysed first. The force analysis is a chain whose
// stages read what earlier ones wrote: buildings and troops give danger and owners, these give the
// front bits, and the bits become priorities that spread to neighbouring blocks. The sector masks
// come last because they need the final owners.
BlockEvaluation TheBlockEvaluation;

namespace {

constexpr int kCampSlots = kCampCount + 1;     ///< camps 0..8 for the owner rule
constexpr int kFirstTransportMark = 41;        ///< Marks 41, 42, 43 carry troops
constexpr int kTransportMarks = 3;
constexpr int kRegionCoverMin = 8;             ///< a region counts for a block from 8 hexes on
constexpr int kDefensiveTerrain = 20;          ///< defence percent of a defensive hex
constexpr int kOwnerShareMin = 50;             ///< percent of the scores that makes an owner
constexpr int kOwnerFillPasses = 3;
constexpr int kFrontBothMin = 3;               ///< troops of each side that make a front
constexpr int kOutnumberedBy = 3;              ///< a majority above this decides alone
constexpr int kLowDanger = 3;                  ///< an advance block below this is only alert
constexpr int kSectorShareDivisor = 5;         ///< a sector holds above a fifth of the blocks
constexpr int kSectorCount = 8;
constexpr int kHitDivisor = 200;
constexpr int kLastCapitalCode = 35;           ///< codes 32..35 are capitals
constexpr int kLastCityCode = 39;              ///< codes 32..39 are capitals or cities

// Priorities by front bit.
constexpr int kFrontPull = 60, kEnemyCapitalPull = 300, kAssaultPull = 500, kAlertPull = 15, kBasePull = 15;

// Set by the first AnalyzeBlockMaps, so later calls leave the building entries alone until
// ResetBlockEvaluation clears it.
bool syncedThisRun = false;

/// Layer 0..3 of a target class; -1 for classes 7..9, which are not evaluated.
constexpr std::array<int, kTargetClassCount> kClassLayer = {
    kLayerAir, kLayerAir, kLayerAir, kLayerLand, kLayerLand, kLayerSea, kLayerUndersea, -1, -1, -1};

int LayerOf(int targetClass) { return targetClass >= 0 && targetClass < kTargetClassCount ? kClassLayer[targetClass] : -1; }

/// Adds in 32 bits and stores saturated, so a strong block never wraps negative.
void AddSat(int16_t& field, int value)
{
    field = int16_t(std::clamp<long>(long(field) + value, SHRT_MIN, SHRT_MAX));
}

BlockEval& B(int block) { return TheBlockEvaluation.blocks[block]; }

/// The straight neighbours of a block (left, up, right, down), -1 off the grid.
std::array<int, 4> StraightNeighbours(int block)
{
    // Column and row are tested apart before they are joined into an index. A plain block + 1
    // would make block 8, the start of the next row, the right neighbour of block 7.
    const int bx = block % kBlockColumns, by = block / kBlockColumns;
    auto at = [](int x, int y) { return x >= 0 && x < kBlockColumns && y >= 0 && y < kBlockColumns ? y * kBlockColumns + x : -1; };
    return {at(bx - 1, by), at(bx, by - 1), at(bx + 1, by), at(bx, by + 1)};
}
/// The diagonal neighbours (up-left, up-right, down-left, down-right), -1 off the grid.
std::array<int, 4> DiagonalNeighbours(int block)
{
    const int bx = block % kBlockColumns, by = block / kBlockColumns;
    auto at = [](int x, int y) { return x >= 0 && x < kBlockColumns && y >= 0 && y < kBlockColumns ? y * kBlockColumns + x : -1; };
    return {at(bx - 1, by - 1), at(bx + 1, by - 1), at(bx - 1, by + 1), at(bx + 1, by + 1)};
}

// Sorts an owner into one of three groups as seen by the camp. Owner 0 and numbers above
// kCampCount fall through to the enemy group, so unowned buildings are counted there too. The
// range test also keeps the index into CampAllianceWork valid.
int GroupOf(int owner, int camp)
{
    if (owner == camp) return kGroupOwn;
    if (owner >= 1 && owner <= kCampCount && (CampAllianceWork[owner] & GetCampBit(camp)) != 0) return kGroupAllied;
    return kGroupEnemy;
}

/// Work of one analysis: the per-camp counts of the owner rule.
struct OwnerCounts {
    // Slot 0 stays empty for troops, since CountTroops skips camp 0, but fills with unowned
    // buildings. A block full of unowned buildings can therefore end up with "no owner" as its
    // winner.
    int troops[kBlockCount][kCampSlots] = {};
    int buildings[kBlockCount][kCampSlots] = {};
};

// --- 1: buildings --------------------------------------------------------------------------

void CountBuildings(int camp, OwnerCounts& owners)
{
    for (int i = 0; Buildings != nullptr && i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        // A cleared entry (kind 0) is no building, wherever its hex was left.
        if (b.kind == 0 || b.durability == 0 || !IsOnBattleMap(b.x, b.y)) continue;
        const int block = BlockOfHex(b.x, b.y);
        uint8_t* counts = B(block).buildings[GroupOf(b.owner, camp)];
        const int holding = HexNameAt(b.kind).holding;
        ++counts[kCountBuildings];
        if (holding & kHoldsAirfield) ++counts[kCountAirfields];
        if (holding & kHoldsPort) ++counts[kCountPorts];
        // The two code ranges overlap on purpose of the counts: a capital such as code 33 raises
        // both the city and the capital count, code 37 raises the city count alone.
        if (b.kind >= kFirstBuildingCode && b.kind <= kLastCityCode) ++counts[kCountCities];
        if (b.kind >= kFirstBuildingCode && b.kind <= kLastCapitalCode) ++counts[kCountCapitals];
        if (b.owner < kCampSlots) ++owners.buildings[block][b.owner];
    }
}

// --- 2, 3: visibility and action ranges ----------------------------------------------------

void CountVisibility(int camp)
{
    // Sight layers are numbered from 1 but stored from index 0. The counts add up row by row, so
    // they rely on ClearForces having zeroed them; a block has 64 hexes per layer, which fits the
    // byte.
    const int bit = GetCampBit(camp);
    for (int layer = 1; layer <= kSightLayers; ++layer)
        for (int y = 0; y < kBattleMapSize; ++y) {
            const SightCell* row = GetSightRow(y, layer);
            if (row == nullptr) continue;
            // A row crosses eight blocks of eight hexes each: one count per block and row.
            for (int x0 = 0; x0 < kBattleMapSize; x0 += kBlockSize) {
                int seen = 0;
                for (int x = x0; x < x0 + kBlockSize; ++x) seen += (row[x].seenBy & bit) != 0;
                uint8_t& visible = B(BlockOfHex(x0, y)).visible[layer - 1];
                visible = uint8_t(visible + seen);
            }
        }
}

void MeasureActionRanges()
{
    // The index k doubles as the slot in actionRange, so this order must match BlockActionRange:
    // airfield, city, port.
    constexpr std::array<int, 3> kCounts = {kCountAirfields, kCountCities, kCountPorts};
    // The few blocks holding each kind are listed once instead of tested again for every block.
    std::array<std::vector<int>, kCounts.size()> holders;
    for (size_t k = 0; k < kCounts.size(); ++k)
        for (int other = 0; other < kBlockCount; ++other)
            if (B(other).buildings[kGroupOwn][kCounts[k]] != 0) holders[k].push_back(other);
    // Needs the building counts of the whole map, hence the place after CountBuildings. The
    // distance is columns plus rows, at most 7 + 7 = 14 between opposite corners, so
    // kNoActionRange (64) cannot be mistaken for a real one.
    for (int block = 0; block < kBlockCount; ++block) {
        BlockEval& e = B(block);
        for (size_t k = 0; k < kCounts.size(); ++k) {
            int best = kNoActionRange;
            for (const int other : holders[k]) {
                const int d = std::abs(block % 8 - other % 8) + std::abs(block / 8 - other / 8);
                best = std::min(best, d);
            }
            e.actionRange[k] = uint8_t(best);
        }
        e.actionRange[kRangePortAgain] = e.actionRange[kRangePort];
    }
}

// --- 4: troops -----------------------------------------------------------------------------

int MemberStrength(const Troop& t)
{
    int sum = 0;
    for (int slot = 0; slot < TroopMemberSlots(t); ++slot) sum += GetMemberHP(t, slot);
    // The floor of 1 keeps a troop whose member HP add up to 0 visible in the durability fields.
    return std::max(sum, 1);
}

/// The troop's attack value against each layer: its best slot and class of that layer.
std::array<int, kBlockLayers> AttackValues(const Troop& t)
{
    std::array<int, kBlockLayers> best = {};
    const UnitTypeCursor type(t.unitType);
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        const int weapon = type.GetUnitTypeSlotWeapon(slot);
        const Weapon& w = WeaponAt(weapon);
        if (weapon == 0 || t.b[slot] == 0 || w.power == 0) continue;
        // The strength of one slot before the hit value: 10 units with 2 shots of power 30 give
        // 600. With a hit value of 40 and a slot modifier of 10, the line below makes 50 * 600 /
        // 200 = 150 of it.
        const int v = t.unum * type.GetUnitTypeSlotShots(slot) * w.power;
        for (int k = 0; k < kTargetClassCount; ++k) {
            const int layer = LayerOf(k);
            if (layer < 0) continue;
            const int a = (w.attackHit[k] + type.GetUnitTypeSlotHitMod(slot)) * v / kHitDivisor;
            // The best result per layer is kept, not the sum, so a troop with three weapons
            // against land counts with its strongest one. Starting from 0 also drops negative
            // results.
            best[size_t(layer)] = std::max(best[size_t(layer)], a);
        }
    }
    return best;
}

/// The one role count a troop falls into, in the order of its Mark's bits.
void CountRole(BlockGroupForces& g, const Mark& m)
{
    // The first test that matches wins: "mf2" 0x21 counts as an attack troop and neither as
    // transport nor as escort target. A Mark with none of these bits gets no role, so the role
    // counts can add up to less than troopCount.
    if (m.mf2 & 0x03) {
        ++g.attackTroops;
    } else if (m.mf2 & 0x20) {
        ++g.transportTroops;
        ++g.escortTargets;
    } else if (m.mf2 & 0x40) {
        ++g.supplyTroops;
        ++g.escortTargets;
    } else if (m.mf1 & 0x40) {
        ++g.occupyTroops;
        ++g.escortTargets;
    } else if (m.mf2 & 0x08) {
        ++g.reconTroops;
    } else if (m.mf2 & 0x04) {
        ++g.fixedTroops;
    }
}

void CountTroops(int camp, OwnerCounts& owners)
{
    for (int i = 0; Troops != nullptr && i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        const int layer = LayerOf(t.altitude);
        // Carried troops are left out altogether, as are troops of classes without a layer. Every
        // later stage, from danger to owners, therefore sees just the deployed troops standing on
        // the map themselves.
        if (t.camp == 0 || (t.flag & kTroopDeployed) == 0 || (t.flag & kTroopCarried) != 0 || layer < 0) continue;
        if (!IsOnBattleMap(t.x, t.y)) continue;
        const int block = BlockOfHex(t.x, t.y);
        const int group = GroupOf(t.camp, camp);
        BlockGroupForces& g = B(block).groups[group];
        ++g.troops[layer];
        ++g.troopCount;
        const int strength = MemberStrength(t);
        AddSat(g.durability[layer], strength);
        AddSat(g.durabilityTotal, strength);
        CountRole(g, MarkAt(t.mk));
        // Counted for the evaluated camp alone; allied transports stay out. The block counts and
        // the camp-wide counts rise together, so the latter remain the sum of the former.
        if (group == kGroupOwn && t.mk >= kFirstTransportMark && t.mk < kFirstTransportMark + kTransportMarks) {
            ++B(block).transports[t.mk - kFirstTransportMark];
            ++TheBlockEvaluation.transports[t.mk - kFirstTransportMark];
        }
        if (t.camp < kCampSlots) ++owners.troops[block][t.camp];
        const std::array<int, kBlockLayers> attack = AttackValues(t);
        // Durability was booked under the layer the troop is in, attack is booked under the layers
        // it can hit. An aircraft that hits land targets thus adds to air durability and to land
        // attack, which is what SpreadDanger relies on when it compares the two by the same index.
        for (int l = 0; l < kBlockLayers; ++l) {
            AddSat(g.attack[l], attack[size_t(l)]);
            AddSat(g.attackTotal, attack[size_t(l)]);
        }
    }
}

// --- 5: danger and direction words ---------------------------------------------------------

void SpreadDanger()
{
    for (int block = 0; block < kBlockCount; ++block) {
        BlockEval& e = B(block);
        const BlockGroupForces& own = e.groups[kGroupOwn];
        const BlockGroupForces& enemy = e.groups[kGroupEnemy];
        for (int l = 0; l < kBlockLayers; ++l) {
            // Danger per layer is what the enemy can destroy plus what survives the camp's own
            // attack. With enemy attack 120 and durability 80 against own durability 50 and attack
            // 30, the two lines add min(120, 50) = 50 and 80 - 30 = 50, together 100.
            AddSat(e.danger, std::min(enemy.attack[l], own.durability[l]));
            AddSat(e.danger, std::max(0, enemy.durability[l] - own.attack[l]));
            // The words are set, not added to, and start equal in the three media; they drift
            // apart only later, when SpreadPriorities passes them along regions.
            for (int m = 0; m < kBlockMedia; ++m) e.direction[l][m] = int16_t(enemy.durability[l] / 2);
        }
        // The moment matters. Blocks run in index order, so the danger halved here already holds
        // the shares of the left and upper neighbours, while those of the right and lower ones
        // arrive later and raise danger alone.
        e.enemyDirection = int16_t(e.danger / 2);
        for (int n : StraightNeighbours(block)) {
            if (n < 0) continue;
            for (int l = 0; l < kBlockLayers; ++l) {
                // A quarter of the enemy attack reaches over to each straight neighbour, limited
                // by what stands there. Attack 100 gives 25: a guard of 40 takes the full 25, a
                // guard of 10 takes 10, and an unguarded layer takes half, 12.
                int q = enemy.attack[l] / 4;
                if (q < 1) continue;
                const int guard = B(n).groups[kGroupOwn].durability[l];
                if (guard < q) q = guard == 0 ? q / 2 : guard;
                AddSat(B(n).danger, q);
            }
        }
    }
}

// --- 6: owners -----------------------------------------------------------------------------

void DecideOwners(const OwnerCounts& owners)
{
    for (int block = 0; block < kBlockCount; ++block) {
        int total = 0, best = 0, bestScore = -1;
        for (int c = 0; c < kCampSlots; ++c) {
            // Buildings weigh double. One troop and two buildings of camp 2 score 5 against four
            // troops of camp 3; 5 * 100 / 9 = 55 percent makes camp 2 the owner. Scores of 3, 3
            // and 2 give 37 percent and no owner.
            const int score = owners.troops[block][c] + 2 * owners.buildings[block][c];
            total += score;
            // The strict comparison gives a tie to the lower slot. Two camps with half the score
            // each leave the block to the lower number, and a tie with unowned buildings in slot 0
            // leaves it without an owner.
            if (score > bestScore) {
                bestScore = score;
                best = c;
            }
        }
        // A block where nobody scores has no owner.
        B(block).owner = int8_t(total > 0 && bestScore * 100 / total >= kOwnerShareMin ? best : 0);
    }
}

bool IsEmptyBlock(const BlockEval& e)
{
    for (int g = 0; g < kBlockGroups; ++g)
        if (e.buildings[g][kCountBuildings] != 0 || e.groups[g].troopCount != 0) return false;
    return true;
}

// Hands empty blocks to the camp around them when their owned straight neighbours agree. Owners
// are written in place, so within one pass an owner can run far to the right and down, but just
// one block to the left or up; the pass limit bounds that second reach.
void FillEmptyOwners()
{
    for (int pass = 0; pass < kOwnerFillPasses; ++pass)
        for (int block = 0; block < kBlockCount; ++block) {
            BlockEval& e = B(block);
            // A block without an owner that holds troops or buildings is contested, not empty, and
            // must keep owner 0.
            if (e.owner != 0 || !IsEmptyBlock(e)) continue;
            int owner = 0;
            bool agree = true;
            for (int n : StraightNeighbours(block)) {
                if (n < 0 || B(n).owner == 0) continue;
                if (owner != 0 && B(n).owner != owner) agree = false;
                owner = B(n).owner;
            }
            if (agree) e.owner = int8_t(owner);
        }
}

// --- 7, 8: front bits ----------------------------------------------------------------------

bool HeldByOther(int block, int camp) { return block >= 0 && B(block).owner != 0 && B(block).owner != camp; }

// Works out the front bits of one block from counts, owners and danger alone. It reads no front
// bits of other blocks, so the blocks can be handled in any order once the owners are final.
uint8_t FirstPassFront(int block, int camp)
{
    const BlockEval& e = B(block);
    const auto straight = StraightNeighbours(block);
    const int own = e.groups[kGroupOwn].troopCount, enemy = e.groups[kGroupEnemy].troopCount;
    auto hasOwnCapital = [](int b) { return b >= 0 && B(b).buildings[kGroupOwn][kCountCapitals] != 0; };
    uint8_t front = 0;
    bool defence = hasOwnCapital(block);
    for (int n : straight) defence = defence || hasOwnCapital(n);
    // Diagonal neighbours extend the defence ring around a capital only for blocks that are the
    // camp's or nobody's; a block of another camp must touch the capital's block on a straight
    // side.
    if (e.owner == 0 || e.owner == camp)
        for (int n : DiagonalNeighbours(block)) defence = defence || hasOwnCapital(n);
    if (defence) front |= kFrontDefence;
    // Blocks of allied camps count as held by another here too, so an own block with danger beside
    // an ally is also put on alert.
    if (e.owner == camp && e.danger != 0 && std::any_of(straight.begin(), straight.end(), [&](int n) { return HeldByOther(n, camp); }))
        front |= kFrontAlert;
    // Both sides are present. Three against three is a front; five against one is an alert, as the
    // lead of 4 exceeds kOutnumberedBy; one against five is a front. Two against two sets nothing
    // here and is left to the tests below.
    if (own > 0 && enemy > 0) {
        if (own >= kFrontBothMin && enemy >= kFrontBothMin)
            front |= kFrontLine;
        else if (own - enemy > kOutnumberedBy)
            front |= kFrontAlert;
        else if (enemy - own > kOutnumberedBy)
            front |= kFrontLine;
    }
    if (e.owner == camp && (front & (kFrontLine | kFrontAlert)) == 0) {
        // Only whether the sum is 0 matters. An own block still without front or alert goes on
        // alert for a single enemy inside, or for a straight neighbour where enemies outnumber own
        // troops.
        int s = enemy;
        for (int n : straight)
            if (n >= 0 && B(n).groups[kGroupOwn].troopCount < B(n).groups[kGroupEnemy].troopCount)
                s += B(n).groups[kGroupEnemy].troopCount;
        if (s != 0) front |= kFrontAlert;
    }
    const bool enemyCapital = e.buildings[kGroupEnemy][kCountCapitals] != 0;
    // Assault builds on a front or alert bit already set, so it has to run after the branch that
    // decides those bits. That is why it is called at the end of each branch and not once
    // beforehand.
    auto assault = [&] {
        if (enemyCapital && (front & (kFrontLine | kFrontAlert)) != 0) front |= kFrontAssault;
    };
    if (e.owner == camp) {
        assault();
    } else if (std::any_of(straight.begin(), straight.end(), [&](int n) { return n >= 0 && B(n).owner == camp; })) {
        // Unowned buildings sit in the enemy group, so one of them is enough to turn an advance
        // block into an alert, or into a front once danger reaches 3.
        if (enemy == 0 && e.buildings[kGroupEnemy][kCountBuildings] == 0)
            front |= kFrontAdvance;
        else if (e.danger < kLowDanger)
            front |= kFrontAlert;
        else
            front |= kFrontLine;
        assault();
    }
    return front;
}

void MarkFronts(int camp)
{
    for (int block = 0; block < kBlockCount; ++block) B(block).front = FirstPassFront(block, camp);
    // The second pass judges lines and capitals by this copy of the first pass, which keeps its
    // result independent of the block order.
    std::array<uint8_t, kBlockCount> first = {};
    for (int block = 0; block < kBlockCount; ++block) first[size_t(block)] = B(block).front;
    for (int block = 0; block < kBlockCount; ++block) {
        BlockEval& e = B(block);
        if (e.owner != camp) continue;
        const bool enemies = e.groups[kGroupEnemy].troopCount != 0;
        bool frontNeighbour = false, quietOwnNeighbour = false;
        for (int n : StraightNeighbours(block)) {
            if (n < 0) continue;
            if (first[size_t(n)] & kFrontLine) frontNeighbour = true;
            else if (B(n).owner == camp) quietOwnNeighbour = true;
        }
        // Support marks the second row: an own block off the line, with the line on one side and
        // another own block off the line on a further side. Without that quiet neighbour it gets
        // no support bit.
        if ((first[size_t(block)] & kFrontLine) == 0 && frontNeighbour && quietOwnNeighbour) e.front |= kFrontSupport;
        if (enemies) e.front |= kFrontAlert;
        if (enemies && (first[size_t(block)] & kFrontDefence)) e.front |= kFrontAssault;
    }
}

// --- 9, 10: priorities and spreading -------------------------------------------------------

void AddToWords(BlockEval& e, int value)
{
    for (auto& layer : e.direction)
        for (int16_t& word : layer) AddSat(word, value);
}

void AddPriorities(int camp)
{
    for (int block = 0; block < kBlockCount; ++block) {
        BlockEval& e = B(block);
        auto both = [&](int value) {
            AddSat(e.enemyDirection, value);
            AddToWords(e, value);
        };
        // The pulls add up. A block of another camp with an enemy capital and both front and
        // assault bits gains 60 + 300 + 500 = 860, which outweighs anything a plain front adds.
        if (e.front & kFrontLine) both(kFrontPull);
        if (e.owner != camp && e.buildings[kGroupEnemy][kCountCapitals] != 0) both(kEnemyCapitalPull);
        if (e.front & kFrontAssault) both(kAssaultPull);
        // Alert goes before advance, so a block with both bits gets the pull once. Advance raises
        // only the general index and leaves the words per layer alone, since there is no enemy to
        // hit.
        if (e.front & kFrontAlert)
            both(kAlertPull);
        else if (e.front & kFrontAdvance)
            AddSat(e.enemyDirection, kAlertPull);
        // Lifts the words above 0 in all blocks. TakeLarger reports no change when it overwrites a
        // 0, so this also makes each later raise of a word count as one and keep the spreading
        // going.
        AddToWords(e, kBasePull);
    }
}

/// Raises `to` to `from` when larger; answers whether a value other than 0 was overwritten.
bool TakeLarger(int16_t& to, int16_t from)
{
    if (to >= from) return false;
    const bool counted = to != 0;
    to = from;
    return counted;
}

void SpreadPriorities()
{
    // Sweeps repeat until one reports no change. Values only rise and never exceed the largest one
    // on the map, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int block = 0; block < kBlockCount; ++block) {
            const BlockEval& b = B(block);
            // The general index loses half per block step: 400 gives 200 next door, then 100, then
            // 50. This slope is what lets ThinkMoveTroopByStyle walk troops towards the fighting.
            const int16_t h = int16_t(b.enemyDirection / 2);
            for (int n : StraightNeighbours(block)) {
                if (n < 0) continue;
                BlockEval& e = B(n);
                changed |= TakeLarger(e.enemyDirection, h);
                // Words over land or sea pass only between blocks that share a region, so a pull
                // does not jump to an island the troop cannot walk to. Words travel undiminished,
                // unlike the index above.
                const bool land = (e.landRegions & b.landRegions) != 0, sea = (e.seaRegions & b.seaRegions) != 0;
                for (int l = 0; l < kBlockLayers; ++l) {
                    changed |= TakeLarger(e.direction[l][0], b.direction[l][0]);
                    if (land) changed |= TakeLarger(e.direction[l][1], b.direction[l][1]);
                    if (sea) changed |= TakeLarger(e.direction[l][2], b.direction[l][2]);
                }
            }
        }
    }
}

// Resets everything except the six terrain fields. A new field filled by AnalyzeBlockMaps must be
// copied here as well, or the next force analysis loses it.
void ClearForces()
{
    TheBlockEvaluation.transports[0] = TheBlockEvaluation.transports[1] = TheBlockEvaluation.transports[2] = 0;
    for (BlockEval& e : TheBlockEvaluation.blocks) {
        BlockEval cleared;
        cleared.seaHexes = e.seaHexes;
        cleared.landHexes = e.landHexes;
        cleared.defensiveHexes = e.defensiveHexes;
        cleared.roadRegions = e.roadRegions;
        cleared.landRegions = e.landRegions;
        cleared.seaRegions = e.seaRegions;
        e = cleared;
    }
}

// Without a map each cell counts as region 0, which leads to empty region bits instead of a failed
// read.
uint8_t RegionAt(const uint8_t* map, int cell) { return map != nullptr ? map[cell] : 0; }

}  // namespace

void AnalyzeBlockMaps()
{
    if (!syncedThisRun) {
        SyncBattleBuildings();
        syncedThisRun = true;
    }
    // Hexes per block, map kind and region number. Index 0 gathers the hexes outside any region
    // and is never turned into a bit.
    int counts[kBlockCount][3][kBlockRegions + 1] = {};
    for (BlockEval& e : TheBlockEvaluation.blocks) e.seaHexes = e.landHexes = e.defensiveHexes = 0;
    for (int y = 0; y < kBattleMapSize; ++y)
        for (int x = 0; x < kBattleMapSize; ++x) {
            const int cell = y * kBattleMapSize + x;
            const int block = BlockOfHex(x, y);
            BlockEval& e = B(block);
            const int land = RegionAt(LandRegionCells, cell), sea = RegionAt(SeaRegionCells, cell);
            const int road = RoadRegionCells[cell];
            if (sea != 0) ++e.seaHexes;
            if (land != 0) {
                ++e.landHexes;
                if (BattleMapCells != nullptr && HexNameAt(CellTerrain(BattleMapCells[cell])).defence >= kDefensiveTerrain)
                    ++e.defensiveHexes;
            }
            // Region numbers above 16 have no bit and are dropped here, though their hexes were
            // still counted as land or sea above.
            if (land <= kBlockRegions) ++counts[block][0][land];
            if (road <= kBlockRegions) ++counts[block][1][road];
            if (sea <= kBlockRegions) ++counts[block][2][sea];
        }
    for (int block = 0; block < kBlockCount; ++block) {
        uint16_t bits[3] = {};
        for (int m = 0; m < 3; ++m)
            for (int j = 1; j <= kBlockRegions; ++j)
                if (counts[block][m][j] >= kRegionCoverMin) bits[m] |= uint16_t(1u << (j - 1));
        B(block).landRegions = bits[0];
        B(block).roadRegions = bits[1];
        B(block).seaRegions = bits[2];
    }
}

void AnalyzeBlockForces(int camp)
{
    TheBlockEvaluation.camp = int8_t(camp);
    // The counting steps below only add, so a second run without this would pile up on the first.
    ClearForces();
    OwnerCounts owners;
    CountBuildings(camp, owners);
    CountVisibility(camp);
    MeasureActionRanges();
    CountTroops(camp, owners);
    SpreadDanger();
    DecideOwners(owners);
    FillEmptyOwners();
    MarkFronts(camp);
    AddPriorities(camp);
    SpreadPriorities();
    ComputeSectorMasks(camp);
}

void ComputeSectorMasks(int camp, SectorCounts* out)
{
    SectorCounts c;
    for (int i = 0; Buildings != nullptr && i < kBuildingCount; ++i) {
        const Building& b = Buildings[i];
        if (GetTerrainGroup(b.kind) != 1 || b.owner == 0 || !IsOnBattleMap(b.x, b.y)) continue;
        const int r = RegionAt(LandRegionCells, b.y * kBattleMapSize + b.x);
        // Sectors exist for land regions 1 to 8 only, though blocks carry bits up to region 16.
        if (r < 1 || r > kSectorCount) continue;
        // The evaluated camp's own capitals, whichever camp thinks.
        if (b.owner == camp)
            c.ownMask |= uint16_t(1u << (r - 1));
        else if (!IsCampAllied(b.owner, camp))
            c.enemyMask |= uint16_t(1u << (r - 1));
    }
    for (const BlockEval& e : TheBlockEvaluation.blocks) {
        const bool own = e.owner == camp;
        // Blocks of allies count for neither side, so they do not thin out the shares either.
        if (!own && IsCampAllied(e.owner, camp)) continue;
        for (int s = 0; s < kSectorCount; ++s) {
            // A block with two land regions counts once in each and twice in the total, so the
            // totals are pairs of block and region, not blocks.
            if ((e.landRegions & (1u << s)) == 0) continue;
            ++(own ? c.own[s] : c.enemy[s]);
            ++(own ? c.ownTotal : c.enemyTotal);
        }
    }
    for (int s = 0; s < kSectorCount; ++s) {
        // The share is a whole number and must be exceeded: 12 pairs give 12 / 5 = 2, so a sector
        // needs 3. With fewer than 5 pairs one is enough, and with none the test fails.
        if (c.own[s] > c.ownTotal / kSectorShareDivisor) c.ownMask |= uint16_t(1u << s);
        if (c.enemy[s] > c.enemyTotal / kSectorShareDivisor) c.enemyMask |= uint16_t(1u << s);
    }
    if (out != nullptr) *out = c;
    TheBlockEvaluation.ownSectors = c.ownMask;
    TheBlockEvaluation.enemySectors = c.enemyMask;
    // A sector where both sides qualify is no landing sector, because the camp already has a
    // footing there.
    TheBlockEvaluation.landingSectors = uint16_t(c.enemyMask & ~c.ownMask);
}

void SyncBattleBuildings()
{
    if (BattleMapCells == nullptr) return;
    for (int i = 0; Buildings != nullptr && i < kBuildingCount; ++i) {
        Building& b = Buildings[i];
        if (b.kind == 0) continue;
        HexInfo info;
        GetHexInfo(b.x, b.y, info);
        // Codes are compared by class, so a hex whose code changed within its class keeps the
        // entry. A cleared entry lands on (0, 0), a real hex; readers have to test "kind" for 0 to
        // skip it.
        if (info.terrain / kCodesPerBuildingClass == b.kind / kCodesPerBuildingClass) continue;
        b.kind = 0;
        b.x = b.y = 0;
        b.owner = 0;
    }
}

// Wipes the terrain fields as well, so AnalyzeBlockMaps must run again before the next force
// analysis.
void ResetBlockEvaluation()
{
    TheBlockEvaluation = BlockEvaluation{};
    syncedThisRun = false;
}
