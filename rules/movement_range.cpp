// Movement range and routes: entry costs, enemy zones of control, a label-correcting spread over
// the battle map, attackable enemies, organise partners and the route by steepest descent.
#include "rules/movement_range.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "data/alliances.h"
#include "rules/battle_marks.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "data/rule_functions.h"
#include "rules/battle_work.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_operations.h"

namespace {

std::unique_ptr<RangeGrid> Grid;    ///< the shared range grid
std::unique_ptr<MoveQueue> Queue;   ///< the shared route and queue buffer

/// A neighbour off the map: the cell one past the last, so that the spread's bit rows can block
/// it with the same test as an enemy hex.
constexpr int16_t kNoNeighbour = kBattleCells;
constexpr uint32_t kRingMask = kBattleCells - 1;  ///< the ring holds one entry per hex
static_assert((kBattleCells & kRingMask) == 0, "the ring size must be a power of two");
constexpr uint32_t kTargetPartnerMarks = CellMarkBits(kMarkAttack | kMarkPartner);

/// Cell numbers of the six neighbours of every battle hex in step-direction order, so that the
/// spread never recomputes the row-parity geometry.
struct NeighbourTable {
    int16_t cell[kBattleCells][kHexDirections];
};
NeighbourTable Neighbours;
bool NeighboursReady = false;

void BuildNeighbourTable()
{
    for (int y = 0; y < kBattleMapSize; ++y) {
        for (int x = 0; x < kBattleMapSize; ++x) {
            for (int d = 0; d < kHexDirections; ++d) {
                int nx = 0;
                int ny = 0;
                GetHexNeighbourXY(x, y, d, nx, ny);
                Neighbours.cell[y * kBattleMapSize + x][d] =
                    nx < 0 ? kNoNeighbour : int16_t(ny * kBattleMapSize + nx);
            }
        }
    }
    NeighboursReady = true;
}

int CellOf(int x, int y) { return y * kBattleMapSize + x; }

constexpr uint32_t kUnreachedWord = uint32_t(kRangeUnreached) << 16;  ///< cost 0, state 0, unreached

/// Writes a whole cell (cost | state << 8 | distance << 16) in one store.
void SetCellWord(RangeCell& cell, uint32_t word) { std::memcpy(&cell, &word, sizeof word); }

int TroopNoAtCell(int cell) { return CellTroopNo(TroopAtHexCells[cell]); }

/// Entry cost of a hex with map byte `code` for a move-type row; costs compare as signed
/// bytes, and a road or railway replaces an impassable or dearer terrain.
uint8_t EntryCost(const uint8_t row[kMoveRowSize], int code)
{
    int8_t cost = int8_t(row[code & kWorldTerrainMask]);
    if ((code & kWorldRoad) != 0) {
        const int8_t road = int8_t(row[kMoveRowRoad]);
        if (cost == 0 || (road > 0 && road < cost)) cost = road;
    }
    if ((code & kWorldRailway) != 0) {
        const int8_t rail = int8_t(row[kMoveRowRailway]);
        if (cost == 0 || (rail > 0 && rail < cost)) cost = rail;
    }
    return cost == 0 ? kRangeImpassable : uint8_t(cost);
}

/// `FillMoveCosts`, first half: the entry cost of every map byte for the move type.
constexpr int kMapByteValues = 256;  ///< terrain code with road and railway bits

struct CostTable {
    uint8_t ofCode[kMapByteValues];  ///< entry cost by map byte; 255 impassable
};

/// The last cost table made and the cost row it was made from: searches in a row mostly use
/// one move type, and a table depends on nothing but its row.
struct CostTableMemo {
    uint8_t row[kMoveRowSize] = {};  ///< the row `table` was made from
    CostTable table = {};            ///< its entry costs
    bool valid = false;              ///< false until the first table
};
CostTableMemo LastCostTable;

const CostTable& MakeCostTable(int moveType)
{
    uint8_t row[kMoveRowSize];
    GetMoveCostRow(moveType, row);
    CostTableMemo& memo = LastCostTable;
    if (memo.valid && std::memcmp(memo.row, row, kMoveRowSize) == 0) return memo.table;
    std::memcpy(memo.row, row, kMoveRowSize);
    for (int code = 0; code < kMapByteValues; ++code) memo.table.ofCode[code] = EntryCost(row, code);
    memo.valid = true;
    return memo.table;
}

/// `FillMoveCosts`, second half: every cell state 0 and unreached, the start at distance 0.
/// The spread itself never re-enters the start or an enemy hex (those are kept in the enemy
/// list's bit rows) and reads a terrain's cost from the cost table as it reaches the hex, so
/// every cost byte stays 0, as it must be after every search.
void FillMoveCosts(RangeGrid& grid, int startX, int startY)
{
    for (RangeCell& cell : grid.cells) SetCellWord(cell, kUnreachedWord);
    if (IsOnBattleMap(startX, startY)) grid.At(startX, startY).distance = 0;
}

/// Camps whose troops a search ignores, bit c - 1 for camp c: the acting camp, the searching
/// camp and the camps allied with it.
uint32_t IgnoredCampMask(int searchCamp, int actingCamp)
{
    uint32_t mask = uint32_t(GetCampBit(actingCamp) | GetCampBit(searchCamp));
    for (int camp = 1; camp <= kCampCount; ++camp) {
        if (IsCampAllied(camp, searchCamp) != 0) mask |= uint32_t(GetCampBit(camp));
    }
    return mask;
}

/// Walks the enemies of a search: `visit(troop index, record)`. An enemy stands on the battle
/// map itself (by its flags: a troop carried, garrisoned or taken off the map is no enemy,
/// whatever hex it keeps), is of no ignored camp, and is seen under fog of war.
template <typename Visit>
void ForEachSearchEnemy(int searchCamp, Visit visit)
{
    const uint32_t ignored = IgnoredCampMask(searchCamp, GetActingCampNo());
    const bool fog = IsFogOfWarOn();
    const uint16_t campBit = uint16_t(GetCampBit(searchCamp));
    if (fog && campBit == 0) return;  // a camp outside 1..8 sees no troop under fog
    // Bit c for an enemy camp c, so that one shift rejects camp 0, camps past 8 and ignored ones.
    const uint64_t enemyCamps = uint64_t(~ignored & ((1u << kCampCount) - 1)) << 1;
    constexpr int kCampBitsWidth = 64;  ///< camp numbers the shift can test
    const uint16_t mustSee = fog ? campBit : 0;
    for (int t = 0; t < kTroopCount; ++t) {
        const Troop& e = Troops[t];
        if (e.camp >= kCampBitsWidth || ((enemyCamps >> e.camp) & 1) == 0) continue;
        if (e.unitType == 0 || !IsTroopStandingOnMap(e) || (e.look & mustSee) != mustSee) continue;
        visit(t, e);
    }
}

/// What one shooter can fire at a target class with: the longest range of a usable slot that
/// has ammunition, and the longest of those that may fire at an adjacent hex; -1 for none.
struct FireReach {
    int any = -1;       ///< for a target at distance 2 or more (or 0)
    int adjacent = -1;  ///< for a target at distance 1
};

/// The slot rules of `CanTroopFireAt` for a shooter of unit type `type`.
FireReach GetFireReach(const Troop& s, const UnitType& type, int targetClass)
{
    FireReach reach;
    const bool acting = s.camp == GetActingCampNo();
    const int movedCost = TheTroopCommand.routeSteps != 0 ? 1 : 0;
    for (int slot = 0; slot < kUnitWeaponSlots; ++slot) {
        const UnitWeaponSlot& ws = type.slots[slot];
        if (ws.weapon == 0 || WeaponAt(ws.weapon).attackHit[targetClass] == 0) continue;
        if (acting) {
            // Troops of other camps fire back whatever they hold: these tests are the acting camp's.
            if (ws.kind == kSlotDefenceOnly || ws.kind == kSlotStowed) continue;
            if (ws.apCost + movedCost > s.at_mx) continue;
        }
        if (s.b[slot] == 0) continue;
        const int range = GetSlotWeaponRange(s.pilot, type, slot);
        reach.any = std::max(reach.any, range);
        if ((s.t[slot] & kWeaponArea) == 0) reach.adjacent = std::max(reach.adjacent, range);
    }
    return reach;
}

/// Whether some usable slot reaches distance d: the first such slot exists exactly when the
/// longest range does.
bool ReachCovers(const FireReach& reach, int distance)
{
    return distance == 1 ? reach.adjacent >= 1 : reach.any >= distance;
}

/// Slots of a unit type that could fire at the searching troop's class at distance 1 whatever
/// the troop holds: a weapon with a hit rate and a range. Enemies are never of the acting camp,
/// so the acting camp's slot tests do not apply, and a commander's range bonus only lengthens
/// ranges of 2 or more. Kept per search, so the spread never copies unit-type records.
struct ZoneSlotMemo {
    uint32_t stamp[kUnitIndexCount] = {};  ///< search the mask was made for
    uint8_t mask[kUnitIndexCount] = {};    ///< bit s: slot s qualifies
    uint32_t search = 0;                   ///< the running search
};
ZoneSlotMemo ZoneSlots;

/// The enemies the last search with zones found, so that the marking of attackable enemies that
/// follows it within one entry does not walk the troop table again.
struct ListedEnemy {
    uint16_t troop;     ///< troop index
    uint16_t unitType;  ///< its unit type
    uint8_t altitude;   ///< its target class
    int8_t zone;        ///< it could fire at the searching troop at distance 1; -1 not asked yet
};
static_assert(kBattleMapSize == 64, "one 64-bit word holds a row of enemy hexes");
constexpr int kBlockRows = kBattleMapSize + 1;          ///< the map's rows and the one of kNoNeighbour
constexpr uint64_t kOffMapBit = uint64_t(1) << (kNoNeighbour % kBattleMapSize);
constexpr uint16_t kStartEntry = kTroopCount;           ///< list entry of the start while it is blocked
constexpr ListedEnemy kNoZoneEntry = {0, 0, 0, 0};      ///< an entry that never exerts a zone

/// Whether the bit of a cell (or of kNoNeighbour) is set in rows of one word per map row.
bool RowsHold(const uint64_t* rows, int cell)
{
    return (rows[unsigned(cell) / kBattleMapSize] >> (unsigned(cell) % kBattleMapSize)) & 1;
}
void SetRowBit(uint64_t* rows, int cell) { rows[cell / kBattleMapSize] |= uint64_t(1) << (cell % kBattleMapSize); }
void ClearRowBit(uint64_t* rows, int cell) { rows[cell / kBattleMapSize] &= ~(uint64_t(1) << (cell % kBattleMapSize)); }

struct EnemyList {
    ListedEnemy enemies[kTroopCount + 1] = {};  ///< the enemies, then the start's entry
    int count = 0;
    int searcher = -1;                  ///< the searching troop; -1 when stale
    int targetClass = 0;                ///< the searching troop's class
    bool anyZone = false;               ///< some enemy's type could exert a zone
    uint64_t rowBits[kBlockRows] = {};  ///< bit x of word y: an enemy stands on hex (x, y)
    uint16_t atCell[kBattleCells] = {}; ///< last list entry on an enemy hex (valid where its bit is set)

    bool At(int cell) const { return RowsHold(rowBits, cell); }
    /// No enemy; the off-map neighbour stays blocked.
    void Clear()
    {
        count = 0;
        anyZone = false;
        std::fill(std::begin(rowBits), std::end(rowBits), uint64_t(0));
        rowBits[kBattleMapSize] = kOffMapBit;
        enemies[kStartEntry] = kNoZoneEntry;
    }
};
EnemyList LastEnemies;

uint8_t ZoneSlotMask(int unitType, int targetClass)
{
    if (ZoneSlots.stamp[unitType] == ZoneSlots.search) return ZoneSlots.mask[unitType];
    const UnitType* type = FindUnitType(unitType);
    uint8_t mask = 0;
    for (int slot = 0; type != nullptr && slot < kUnitWeaponSlots; ++slot) {
        const int weapon = type->slots[slot].weapon;
        if (weapon == 0) continue;
        const Weapon& w = WeaponAt(weapon);
        if (w.attackHit[targetClass] != 0 && w.range >= 1) mask |= uint8_t(1 << slot);
    }
    ZoneSlots.stamp[unitType] = ZoneSlots.search;
    ZoneSlots.mask[unitType] = mask;
    return mask;
}

/// `CanTroopFireAt`(enemy, searching troop, 1, its class) for a troop of another camp.
bool CanEnemyFireAdjacent(const Troop& e, int targetClass)
{
    if (FindUnitType(e.unitType) == nullptr) return false;
    const uint8_t candidates = ZoneSlotMask(e.unitType, targetClass);
    for (int slot = 0; slot < kUnitWeaponSlots; ++slot) {
        if ((candidates & (1 << slot)) != 0 && e.b[slot] != 0 && (e.t[slot] & kWeaponArea) == 0) return true;
    }
    return false;
}

/// Whether some listed enemy's type could exert a zone at all, so that the spread asks for
/// zones only then; what an enemy holds is asked when the spread comes beside it.
bool AnyZoneCandidate(const EnemyList& list)
{
    const int targetClass = list.targetClass;
    if (targetClass >= kTargetClassCount || UnitTypes == nullptr) return false;
    for (int i = 0; i < list.count; ++i) {
        const int unitType = list.enemies[i].unitType;
        if (unitType <= kUnitTypeCount && ZoneSlotMask(unitType, targetClass) != 0) return true;
    }
    return false;
}

/// `MarkEnemyZones`: one pass over the troop table lists the enemies and sets their hexes'
/// bits, which make them impassable. The neighbours of an enemy that could fire at the
/// searching troop at distance 1 lie in its zone of control: the spread gives such a hex state
/// 2 when it first reaches it, asking the enemy beside it then (and only then its unit type).
/// That ends as marking every neighbour beforehand would, since a zone hex the search never
/// reaches ends in state 0 anyway.
void CollectSearchEnemies(const RangeSearch& search)
{
    const Troop* searcher = TroopAt(search.troop);
    if (searcher == nullptr) return;
    LastEnemies.targetClass = searcher->altitude;
    if (++ZoneSlots.search == 0) {  // the stamps wrapped: forget them all
        std::fill(std::begin(ZoneSlots.stamp), std::end(ZoneSlots.stamp), 0u);
        ZoneSlots.search = 1;
    }
    EnemyList& list = LastEnemies;
    int count = 0;
    ForEachSearchEnemy(search.camp, [&](int t, const Troop& e) {
        list.enemies[count] = {uint16_t(t), e.unitType, e.altitude, -1};
        list.rowBits[e.y] |= uint64_t(1) << e.x;
        list.atCell[CellOf(e.x, e.y)] = uint16_t(count++);
    });
    list.count = count;
    list.anyZone = AnyZoneCandidate(list);
    list.searcher = search.troop;
}

/// Whether the listed enemy exerts a zone: asked the first time the spread comes beside it.
/// A type without a weapon that could fire at the searching troop's class at distance 1 never
/// does, whatever it holds.
bool ExertsZone(ListedEnemy& e)
{
    if (e.zone < 0) {
        e.zone = LastEnemies.targetClass < kTargetClassCount &&
                 CanEnemyFireAdjacent(Troops[e.troop], LastEnemies.targetClass);
    }
    return e.zone != 0;
}

/// Whether a neighbour of the cell holds an enemy that exerts a zone.
bool IsInEnemyZone(int cell)
{
    for (int16_t n : Neighbours.cell[cell]) {
        if (n != kNoNeighbour && LastEnemies.At(n) && ExertsZone(LastEnemies.enemies[LastEnemies.atCell[n]])) {
            return true;
        }
    }
    return false;
}

/// Which cells wait in the ring: one bit per hex, 64 to a word.
struct QueuedSet {
    static constexpr int kWordShift = 6;
    static constexpr int kBitMask = 63;
    uint64_t words[kBattleCells >> kWordShift];
    bool Has(int cell) const { return (words[cell >> kWordShift] >> (cell & kBitMask)) & 1; }
    void Add(int cell) { words[cell >> kWordShift] |= uint64_t(1) << (cell & kBitMask); }
    void Remove(int cell) { words[cell >> kWordShift] &= ~(uint64_t(1) << (cell & kBitMask)); }
};

/// `SpreadRange`: breadth-first, label-correcting spread of entry costs from the start. A hex
/// in a zone takes a distance but never enters the queue, so it is entered, never passed; the
/// start is expanded even inside a zone. A hex waits in the ring at most once at a time, so
/// one entry per hex of the map always suffices.
void SpreadRange(RangeGrid& grid, MoveQueue& queue, const CostTable& costs, int startX, int startY, int limit,
                 bool zones)
{
    if (!IsOnBattleMap(startX, startY)) return;
    QueuedSet queued{};
    uint16_t* ring = queue.ring;
    uint32_t head = 0;
    uint32_t tail = 0;
    const int start = CellOf(startX, startY);
    // One bit test blocks the hexes never entered: off the map, enemies and, for the spread's
    // time, the start (whose entry exerts no zone, unless an enemy stands on it).
    uint64_t* const blocked = LastEnemies.rowBits;
    const bool startBlocked = RowsHold(blocked, start);
    if (!startBlocked) {
        SetRowBit(blocked, start);
        LastEnemies.atCell[start] = kStartEntry;
    }
    // Locals, so that the stores into the grid's bytes never make the compiler reload them.
    const uint32_t* const map = BattleMapCells;
    RangeCell* const cells = grid.cells;
    ring[tail++ & kRingMask] = uint16_t(start);
    queued.Add(start);
    while (head != tail) {
        const int h = ring[head++ & kRingMask];
        queued.Remove(h);
        const int distance = cells[h].distance;
        for (int16_t n : Neighbours.cell[h]) {
            if (RowsHold(blocked, n)) continue;
            RangeCell& cell = cells[n];
            const int cost = costs.ofCode[CellCode(map[n])];
            if (cost == kRangeImpassable) continue;
            const int g = cost + distance;
            // An equal distance changes nothing, so only a shorter one spreads again.
            if (g > limit || cell.distance <= g) continue;
            if (cell.distance == kRangeUnreached) {
                // Reached for the first time: its final state is known now.
                cell.state = zones && IsInEnemyZone(n) ? kRangeInZone : kRangeReached;
            }
            cell.distance = uint16_t(g);
            if (cell.state == kRangeReached && !queued.Has(n)) {
                ring[tail++ & kRingMask] = uint16_t(n);
                queued.Add(n);
            }
        }
    }
    if (!startBlocked) ClearRowBit(blocked, start);
}

/// `FinishRangeStates` and `ClearGridCosts`: the spread has left unreached cells in state 0,
/// given reached ones their final state and every cost byte 0, so only the start remains.
void FinishRangeStates(RangeGrid& grid, int startX, int startY)
{
    if (IsOnBattleMap(startX, startY)) grid.At(startX, startY).state = kRangeReached;
}

RangeSearch MakeSearch(int x, int y, int troop, int limit, bool noZones)
{
    RangeSearch search;
    search.grid = Grid.get();
    search.queue = Queue.get();
    search.startX = x;
    search.startY = y;
    const Troop* t = TroopAt(troop);
    search.troop = t != nullptr ? troop : kNoTroop;
    search.costLimit = limit;
    search.camp = t != nullptr ? t->camp : 0;
    search.noZones = noZones;
    return search;
}

/// Whether the acting troop carries nothing and may split its members.
bool CanSplitMembers(int troop, const Troop& t) { return CountCarriedTroops(troop) == 0 && t.umax != 1; }

/// No search made yet: every cell unreached and the route empty.
void ClearMoveBufferContents()
{
    for (RangeCell& cell : Grid->cells) cell = {0, kRangeNone, kRangeUnreached};
    std::fill(std::begin(Queue->route), std::end(Queue->route), RouteStep{0, 0});
}

}  // namespace

bool AllocMoveBuffers()
{
    if (Grid && Queue) return true;
    Grid.reset(new (std::nothrow) RangeGrid);
    Queue.reset(new (std::nothrow) MoveQueue);
    if (!Grid || !Queue) {
        FreeMoveBuffers();
        return false;
    }
    ClearMoveBufferContents();
    if (!NeighboursReady) BuildNeighbourTable();
    return true;
}

void FreeMoveBuffers()
{
    Grid.reset();
    Queue.reset();
}

void ResetRangeSearchWork()
{
    if (Grid && Queue) ClearMoveBufferContents();
    LastCostTable = CostTableMemo{};
    ZoneSlots = ZoneSlotMemo{};
    LastEnemies = EnemyList{};
}

RangeGrid* GetMoveGrid() { return Grid.get(); }
MoveQueue* GetMoveQueue() { return Queue.get(); }

void RunRangeSearch(const RangeSearch& search, int moveType)
{
    LastEnemies.searcher = -1;
    if (search.grid == nullptr || search.queue == nullptr || BattleMapCells == nullptr ||
        Troops == nullptr || !NeighboursReady) {
        return;
    }
    RangeGrid& grid = *search.grid;
    if (moveType == kOwnMoveType) moveType = GetTroopMoveType(search.troop);
    const CostTable& costs = MakeCostTable(moveType);
    LastEnemies.Clear();
    if (!search.noZones && search.troop != kNoTroop) CollectSearchEnemies(search);
    FillMoveCosts(grid, search.startX, search.startY);
    const int limit = std::clamp(search.costLimit, 0, kCostLimitMax);
    SpreadRange(grid, *search.queue, costs, search.startX, search.startY, limit, LastEnemies.anyZone);
    FinishRangeStates(grid, search.startX, search.startY);
}

namespace {

/// Marks the enemies that `forEach(mark, longest)` walks: state 3 when the searching troop can
/// fire at them from (fromX, fromY), else 0. One shooter for every target: its reach per target
/// class is worked out once. Right after a search every enemy hex is in state 0 already
/// (`fresh`), so only enemies within the longest reach (in rows) need a look.
template <typename ForEach>
void MarkEnemiesFrom(RangeGrid& grid, const Troop& searcher, int fromX, int fromY, bool fresh,
                     ForEach forEach)
{
    const UnitType* type = FindUnitType(searcher.unitType);
    if (type == nullptr) {
        if (!fresh) forEach([&](int x, int y, int) { grid.At(x, y).state = kRangeNone; }, kBattleMapSize);
        return;
    }
    FireReach reach[kTargetClassCount];
    int longest = 1;
    for (int c = 0; c < kTargetClassCount; ++c) {
        reach[c] = GetFireReach(searcher, *type, c);
        longest = std::max(longest, reach[c].any);
    }
    forEach([&](int x, int y, int altitude) {
        // The distance is at least the row difference.
        const int rows = std::abs(y - fromY);
        if (fresh && rows > longest) return;
        const bool hit = altitude < kTargetClassCount && !(rows > 1 && rows > reach[altitude].any) &&
                         ReachCovers(reach[altitude], CalcHexDistance(x, y, fromX, fromY));
        grid.At(x, y).state = hit ? kRangeTarget : kRangeNone;
    }, longest);
}

/// `MarkAttackableEnemies` right after a search for the same troop: the enemies that search
/// found are the ones to mark, and only the rows within reach of (fromX, fromY) hold any that
/// can change. Of several enemies on one hex the last listed sets its state, so it alone is
/// asked.
void MarkSearchEnemies(RangeGrid& grid, int troop, int fromX, int fromY)
{
    const Troop* searcher = TroopAt(troop);
    if (searcher == nullptr || LastEnemies.searcher != troop) {
        MarkAttackableEnemies(grid, troop, fromX, fromY);
        return;
    }
    MarkEnemiesFrom(grid, *searcher, fromX, fromY, true, [fromY](auto mark, int longest) {
        const int firstRow = std::max(fromY - longest, 0);
        const int lastRow = std::min(fromY + longest, kBattleMapSize - 1);
        for (int y = firstRow; y <= lastRow; ++y) {
            for (uint64_t bits = LastEnemies.rowBits[y]; bits != 0; bits &= bits - 1) {
                const int x = std::countr_zero(bits);
                mark(x, y, LastEnemies.enemies[LastEnemies.atCell[CellOf(x, y)]].altitude);
            }
        }
    });
}

}  // namespace

void MarkAttackableEnemies(RangeGrid& grid, int troop, int fromX, int fromY)
{
    const Troop* searcher = TroopAt(troop);
    if (searcher == nullptr || Troops == nullptr) return;
    MarkEnemiesFrom(grid, *searcher, fromX, fromY, false, [&](auto mark, int) {
        ForEachSearchEnemy(searcher->camp, [&](int, const Troop& e) { mark(e.x, e.y, e.altitude); });
    });
}

void CalcTroopMoveRange(int troop)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr || !Grid) return;
    TheTroopCommand.troop = uint32_t(troop);
    TheTroopCommand.startX = TheTroopCommand.curX = t->x;
    TheTroopCommand.startY = TheTroopCommand.curY = t->y;
    RunRangeSearch(MakeSearch(t->x, t->y, troop, GetTroopMovePoints(troop), false), kOwnMoveType);
    MarkSearchEnemies(*Grid, troop, t->x, t->y);
}

void CalcSelectedTroopRange(int troop, int mark)
{
    const Troop* t = TroopAt(troop);
    if (t == nullptr || !Grid) return;
    const int x = TheTroopCommand.curX;
    const int y = TheTroopCommand.curY;
    RunRangeSearch(MakeSearch(x, y, troop, std::min<int>(t->mv_mx, t->fuel), false), kOwnMoveType);
    MarkSearchEnemies(*Grid, troop, x, y);
    MarkPartnerHexes(*Grid, x, y);
    if (mark != 0) MarkReachHexes(*Grid);
}

void CalcMoveRangeFrom(int x, int y, int troop, int moveType, int costLimit)
{
    if (!Grid) return;
    CalcTroopMoveRange(troop);
    RunRangeSearch(MakeSearch(x, y, troop, costLimit, false), moveType);
    MarkSearchEnemies(*Grid, troop, x, y);
}

RangeGrid* CalcMoveRangeAt(int x, int y, int moveType)
{
    RunRangeSearch(MakeSearch(x, y, kNoTroop, kSearchLimitWide, true), moveType);
    return Grid.get();
}

RangeGrid* CalcMoveRangeAtTroop(int x, int y, int troop, int moveType)
{
    if (!Grid) return nullptr;
    CalcTroopMoveRange(troop);
    RunRangeSearch(MakeSearch(x, y, troop, kSearchLimitWide, false), moveType);
    MarkSearchEnemies(*Grid, troop, x, y);
    return Grid.get();
}

void RemarkTargetsAtDestination(int troop)
{
    if (!Grid || BattleMapCells == nullptr) return;
    ClearTargetMarks();
    MarkAttackableEnemies(*Grid, troop, TheTroopCommand.curX, TheTroopCommand.curY);
    ClearPartnerStates(*Grid);
    MarkPartnerHexes(*Grid, TheTroopCommand.curX, TheTroopCommand.curY);
    MarkReachHexes(*Grid);
}

int ShowOrganisePartners(int troop)
{
    (void)troop;  // the partners are those of the command's troop
    if (!Grid) return 0;
    MarkPartnerHexes(*Grid, TheTroopCommand.curX, TheTroopCommand.curY);
    return ShowMoveRange(*Grid);
}

void MarkFireTargets(int command)
{
    const int troop = int(TheTroopCommand.troop);
    if (!Grid || TroopAt(troop) == nullptr) return;
    const int x = TheTroopCommand.curX;
    const int y = TheTroopCommand.curY;
    RunRangeSearch(MakeSearch(x, y, troop, kSearchLimitWide, false), kOwnMoveType);
    MarkSearchEnemies(*Grid, troop, x, y);
    for (int cell = 0; cell < kBattleCells; ++cell) {
        if (Grid->cells[cell].state != kRangeTarget) continue;
        const int d = GetHexDistance(cell % kBattleMapSize, cell / kBattleMapSize, x, y);
        const bool adjacent = d == 1;
        if (command == kCmdAttack ? adjacent : d > 1) {
            BattleMapCells[cell] |= CellMarkBits(kMarkAttack);
        }
    }
}

void MarkPartnerHexes(RangeGrid& grid, int x, int y)
{
    const Troop* acting = TroopAt(int(TheTroopCommand.troop));
    if (acting == nullptr || !IsOnBattleMap(x, y) || TroopAtHexCells == nullptr) return;
    const int actingNo = int(TheTroopCommand.troop) + 1;
    for (int16_t n : Neighbours.cell[CellOf(x, y)]) {
        if (n == kNoNeighbour) continue;
        const int troopNo = TroopNoAtCell(n);
        if (troopNo != 0 && IsOrganisePartner(troopNo, actingNo) != 0) grid.cells[n].state = kRangePartner;
    }
}

int IsOrganisePartner(int troopNoA, int troopNoB)
{
    const Troop* a = TroopByNo(troopNoA);
    const Troop* b = TroopByNo(troopNoB);
    if (a == nullptr || b == nullptr || troopNoA == troopNoB) return 0;
    if (!IsTroopRecordInUse(*a) || !IsTroopRecordInUse(*b)) return 0;
    const bool bothFull = a->umax == a->unum && b->umax == b->unum;
    return a->camp == b->camp && a->unitType == b->unitType && a->umax != 1 && !bothFull &&
           a->pack == b->pack && a->cmx == 0 && b->cmx == 0;
}

void ClearTargetMarks()
{
    if (BattleMapCells == nullptr) return;
    for (int i = 0; i < kBattleCells; ++i) BattleMapCells[i] &= ~kTargetPartnerMarks;
}

void ClearPartnerStates(RangeGrid& grid)
{
    for (RangeCell& cell : grid.cells) {
        if (cell.state == kRangePartner) cell.state = kRangeNone;
    }
}

int IsTargetHex(uint32_t hex)
{
    const int x = PackedHexX(hex);
    const int y = PackedHexY(hex);
    if (!Grid || !IsOnBattleMap(x, y)) return 0;
    const int state = Grid->At(x, y).state;
    return state == kRangeTarget || state == kRangePartner;
}

int GetCommandForHex(uint32_t hex)
{
    const int x = PackedHexX(hex);
    const int y = PackedHexY(hex);
    if (!Grid || !IsOnBattleMap(x, y)) return kCmdMove;
    switch (Grid->At(x, y).state) {
    case kRangeTarget: return kCmdAttack;
    case kRangePartner: return kCmdOrganise;
    default: return kCmdMove;
    }
}

int HasOrganisePartner(int x, int y)
{
    const int troop = int(TheTroopCommand.troop);
    const Troop* acting = TroopAt(troop);
    if (!Grid || acting == nullptr || !IsOnBattleMap(x, y) || TroopAtHexCells == nullptr) return 0;
    if (!CanSplitMembers(troop, *acting)) return 0;
    for (int16_t n : Neighbours.cell[CellOf(x, y)]) {
        if (n == kNoNeighbour) continue;
        const int state = Grid->cells[n].state;
        if (state != kRangeReached && state != kRangeInZone) continue;
        const int troopNo = TroopNoAtCell(n);
        const Troop* p = TroopByNo(troopNo);
        if (p == nullptr || troopNo == troop + 1 || !IsTroopRecordInUse(*p)) continue;
        if (p->camp == acting->camp && p->unitType == acting->unitType && p->pack == acting->pack &&
            CanSplitMembers(troopNo - 1, *p)) {
            return 1;
        }
    }
    return 0;
}

namespace {

/// `FindRouteStep`: the neighbour with the smallest distance among those reached and not in a
/// zone or target state (the start, at distance 0, always counts); the first in direction
/// order on ties. -1 when there is none.
int FindRouteStep(const RangeGrid& grid, int cell)
{
    int best = -1;
    int bestDistance = kRangeUnreached;
    for (int16_t n : Neighbours.cell[cell]) {
        if (n == kNoNeighbour) continue;
        const RangeCell& c = grid.cells[n];
        if (c.distance == kRangeUnreached) continue;
        if (c.distance != 0 && (c.state == kRangeInZone || c.state == kRangeTarget)) continue;
        if (c.distance < bestDistance) {
            best = n;
            bestDistance = c.distance;
        }
    }
    return best;
}

}  // namespace

int BuildRoute(const RangeGrid& grid, MoveQueue& buffer, int x, int y)
{
    RouteStep* route = buffer.route;
    int steps = 0;
    if (NeighboursReady && IsOnBattleMap(x, y) && grid.At(x, y).distance != kRangeUnreached) {
        int cell = CellOf(x, y);
        while (grid.cells[cell].distance != 0 && steps < kRouteStepsMax) {
            const int from = FindRouteStep(grid, cell);
            if (from < 0) {  // no reached neighbour leads here: no route
                steps = 0;
                break;
            }
            route[steps++] = {int8_t(cell % kBattleMapSize - from % kBattleMapSize),
                              int8_t(cell / kBattleMapSize - from / kBattleMapSize)};
            cell = from;
        }
    }
    route[steps] = {0, 0};
    std::reverse(route, route + steps);
    return steps;
}

int CanTroopFireAt(int shooter, int target, int distance, int targetClass)
{
    (void)target;  // the target counts only through its class and distance
    const Troop* s = TroopAt(shooter);
    const UnitType* type = s != nullptr ? FindUnitType(s->unitType) : nullptr;
    if (type == nullptr || targetClass < 0 || targetClass >= kTargetClassCount) return 0;
    return ReachCovers(GetFireReach(*s, *type, targetClass), distance) ? 1 : 0;
}
