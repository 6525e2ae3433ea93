// Movement range and routes: the shared range grid filled by one search with enemy zones of
// control, the marking of attackable enemies and organise partners, and the route read back.
#pragma once

#include <cstdint>

#include "data/battle_types.h"

inline constexpr uint8_t kRangeImpassable = 255;   ///< cost of a hex that cannot be entered
inline constexpr uint16_t kRangeUnreached = 0xFFFF;  ///< distance of a hex the search did not reach
inline constexpr int kCostLimitMax = 0xFFFE;       ///< highest limit: distances stay below 0xFFFF
inline constexpr int kSearchLimitWide = 255;       ///< limit of the searches without move points
inline constexpr int kRouteStepsMax = 4095;        ///< steps a route holds before its end mark
inline constexpr int kMoveBufferBytes = 16384;     ///< grid and route buffers, 16 KB each
inline constexpr int kOwnMoveType = 255;           ///< move type argument: the troop's own

// Weapon slot kinds of a unit type (byte 4 of a slot).
inline constexpr uint8_t kSlotAttackDefence = 0;  ///< "攻防"
inline constexpr uint8_t kSlotAttackOnly = 1;     ///< "攻専"
inline constexpr uint8_t kSlotDefenceOnly = 2;    ///< "防専": never fires on its own turn
inline constexpr uint8_t kSlotStowed = 4;         ///< "格納": never fires on its own turn

/// States of a range cell.
enum RangeState : uint8_t {
    kRangeNone = 0,     ///< unreached, blocked, or an enemy that cannot be hit
    kRangeReached = 1,  ///< reached (during the search also: waiting in the queue)
    kRangeInZone = 2,   ///< reached inside an enemy zone of control: entered, never passed
    kRangeTarget = 3,   ///< an enemy troop the searching troop can fire at from the start hex
    kRangePartner = 4,  ///< an adjacent friendly troop to exchange members with
};

#pragma pack(push, 1)

/// One cell of the range grid (4 bytes).
struct RangeCell {
    uint8_t cost;       ///< entry cost during a search; 0 after every search
    uint8_t state;      ///< RangeState
    uint16_t distance;  ///< least entry cost from the start; 0xFFFF unreached
};
static_assert(sizeof(RangeCell) == 4);

/// One step of a route: the offset from one hex to the next (the column offset as it applies
/// to the row the step leaves). A route ends with {0, 0}.
struct RouteStep {
    int8_t dx;  ///< column offset
    int8_t dy;  ///< row offset
};
static_assert(sizeof(RouteStep) == 2);

#pragma pack(pop)

/// The range grid, row-major: the cell of hex (x, y) is y × 64 + x.
struct RangeGrid {
    RangeCell cells[kBattleCells];
    RangeCell& At(int x, int y) { return cells[y * kBattleMapSize + x]; }
    const RangeCell& At(int x, int y) const { return cells[y * kBattleMapSize + x]; }
};
static_assert(sizeof(RangeGrid) == kMoveBufferBytes);

/// The route and queue buffer. A search uses it as its ring of waiting hexes (one entry per
/// hex of the map, so it can never overrun); afterwards a route is written into it.
union MoveQueue {
    RouteStep route[kMoveBufferBytes / sizeof(RouteStep)];  ///< route steps and their end mark
    uint16_t ring[kBattleCells];                            ///< cell numbers waiting to spread
};
static_assert(sizeof(MoveQueue) == kMoveBufferBytes);

/// The parameters of one search.
struct RangeSearch {
    RangeGrid* grid = nullptr;   ///< filled by the search
    MoveQueue* queue = nullptr;  ///< the ring of the spread
    int startX = 0;              ///< start hex
    int startY = 0;
    int troop = 0xFFFF;          ///< searching troop index; 0xFFFF none
    int costLimit = 0;           ///< highest total entry cost (clamped to 0..0xFFFE)
    int camp = 0;                ///< searching troop's camp; 0 without troop
    bool noZones = false;        ///< no zones of control (CalcMoveRangeAt)
};

/// `AllocMoveBuffers`: allocates the grid and the route and queue buffer once at start-up;
/// false when out of memory. A second call keeps the buffers.
bool AllocMoveBuffers();
/// Frees both buffers at exit; searches then do nothing.
void FreeMoveBuffers();
/// `GetMoveGrid`: the range grid of the last search (null before AllocMoveBuffers).
RangeGrid* GetMoveGrid();
/// `GetMoveQueue`: the route and queue buffer.
MoveQueue* GetMoveQueue();

/// `RunRangeSearch`: one search with move type 0..19 (255 = the troop's own).
void RunRangeSearch(const RangeSearch& search, int moveType);

/// `CalcTroopMoveRange`: search from the troop's hex with its move points, zones on, then the
/// attackable enemies; the troop and its hex become the troop command's troop and hexes.
void CalcTroopMoveRange(int troop);
/// `CalcSelectedTroopRange`: search from the command's current hex with min("mv_mx", "fuel"),
/// then enemies and partners; with `mark` the result goes into the display marks.
void CalcSelectedTroopRange(int troop, int mark);
/// `CalcMoveRangeFrom`: `CalcTroopMoveRange`, then a search from (x, y) with the move type
/// (255 = the troop's own) and cost limit, zones on, and the enemies measured from (x, y).
void CalcMoveRangeFrom(int x, int y, int troop, int moveType, int costLimit);
/// `CalcMoveRangeAt`: a search from (x, y) for a move type without troop: limit 255, no zones.
RangeGrid* CalcMoveRangeAt(int x, int y, int moveType);
/// `CalcMoveRangeAtTroop`: `CalcTroopMoveRange`, then a search from (x, y) with limit 255.
RangeGrid* CalcMoveRangeAtTroop(int x, int y, int troop, int moveType);
/// `RemarkTargetsAtDestination`: enemies and partners marked again from the current hex.
void RemarkTargetsAtDestination(int troop);
/// `ShowOrganisePartners`: partners around the current hex, then the partner display marks.
int ShowOrganisePartners(int troop);
/// `MarkFireTargets`: a search for the command's troop from its current hex; state-3 hexes get
/// the target mark at distance 1 for command 4 (攻撃), farther for any other command.
void MarkFireTargets(int command);

/// `MarkAttackableEnemies`: every enemy on the map gets state 3 when the searching troop can
/// fire at it from (fromX, fromY), else 0.
void MarkAttackableEnemies(RangeGrid& grid, int troop, int fromX, int fromY);
/// `MarkPartnerHexes`: neighbours of (x, y) holding an organise partner get state 4.
void MarkPartnerHexes(RangeGrid& grid, int x, int y);
/// `IsOrganisePartner`: whether troop numbers a and b may exchange members.
int IsOrganisePartner(int troopNoA, int troopNoB);
/// `ClearTargetMarks`: clears the target and partner display marks of every battle-map cell.
void ClearTargetMarks();
/// `ClearPartnerStates`: every state 4 becomes 0.
void ClearPartnerStates(RangeGrid& grid);

/// `IsTargetHex`: 1 when the cell of the packed hex is in state 3 or 4.
int IsTargetHex(uint32_t hex);
/// `GetCommandForHex`: state 3 → 4 (攻撃), state 4 → 8 (編成), else 0 (移動).
int GetCommandForHex(uint32_t hex);
/// `HasOrganisePartner`: the enable test of 編成 on the grid of the last search.
int HasOrganisePartner(int x, int y);
/// `BuildRoute`: writes the route from the search's start to (x, y) into the buffer and answers
/// its steps; 0 steps (and only the end mark) when the destination was not reached.
int BuildRoute(const RangeGrid& grid, MoveQueue& buffer, int x, int y);
/// `CanTroopFireAt`: whether the shooter has a usable weapon for the target at that distance.
int CanTroopFireAt(int shooter, int target, int distance, int targetClass);
