// Deployment of the arriving divisions: by hand from the deployment window and automatically.
#include "rules/deployment.h"

#include <algorithm>
#include <array>
#include <span>

#include "data/battle_cells.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "data/troop_check.h"
#include "display/view_map_services.h"
#include "display/view_redraw.h"
#include "rules/battle_turns.h"
#include "rules/battle_work.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/command_executors.h"
#include "rules/troop_operations.h"
#include "shell/command_state.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "shell/sound.h"
#include "think/terrain_regions.h"
#include "windows/battle_dialogs.h"

namespace {

// Puts the troops of divisions arriving this turn on the battle map, by hand or automatically. By
// hand, BuildDeployList fills the shared `deploy` state, a troop is selected and its hexes are
// marked in the map cells, and DropTroopOnHex then accepts marked hexes only, so marking has to
// come first. Automatic deployment walks a division's troops, looks for a transport in the entry
// region and otherwise takes the free hex with the lowest score. Both ways end in PlaceTroopOnHex,
// or in LoadTroop followed by MarkLoaded, and UndeployTroop takes a placement back.
inline constexpr int kDefaultMoveType = 18;     ///< used for a unit type without movement type
// Assigned whole, not added, so a placed troop loses its garrison and carried bits. The
// just-placed bit is what keeps the troop in a rebuilt deployment list.
inline constexpr uint8_t kDeployedFlags = kTroopDeployed | kTroopActed | kTroopJustPlaced;
// Contains the deployed bit, so the counts of remaining troops treat a loaded troop as placed.
inline constexpr uint8_t kLoadedFlags = kTroopDeployed | kTroopCarried | kTroopActed;
inline constexpr int kPlaceSound = 2;
inline constexpr int kRegionCountCap = 250;     ///< a region's count stops rising here
inline constexpr int kRegionNumbers = 255;      ///< region numbers 1..254
inline constexpr int kGoodEnoughScore = 1;      ///< a new best this low ends its row's scan
inline constexpr uint8_t kHoldingKindBit = 0x10; ///< set in building kinds 48..63 and ruins 31
inline constexpr uint8_t kDivMaskAirForce = 0x02;

// Automatic placement scores a hex by its distance to the aim point plus these weights; the
// lowest score wins, so each weight says how far a troop would rather walk than stand there.
enum PlacementWeight {
    kOffCapitalLand,      ///< land troop outside the capital's land region, in the entry's main one
    kCapitalByRoadOnly,   ///< land troop in another land region that a road joins to the capital's
    kCutOffLand,          ///< land troop in a land region that leads neither to the capital nor the entry's main one
    kOtherSea,            ///< ship outside the entry's main sea region
    kShipOffOwnBuilding,  ///< ship not lying at a building of its own camp
    kAirOffOwnHolding,    ///< aircraft away from its camp's airfields and ports
    kAirAtOtherArmsBase,  ///< aircraft at an own airfield that air-force divisions may not field
    kPlacementWeightCount
};
inline constexpr std::array<int, kPlacementWeightCount> kPlacementWeights = {5, 20, 60, 60, 15, 15, 5};

/// A land troop's weight for the terrain defence of its hex: the first row whose limit the
/// defence stays within; better cover adds nothing.
struct CoverWeight {
    // Inclusive, and the rows must ascend because the first match is taken: defence 5 costs 25, 6
    // to 15 cost 10, and 16 costs nothing.
    int maxDefence;
    int weight;
};
inline constexpr CoverWeight kLandCoverWeights[] = {
    {5, 25},   // open ground: the troop meets the first fire unshielded
    {15, 10},  // light cover only
};

struct EntryRegion {
    int8_t left, top, right, bottom;  ///< inclusive
    int8_t aimX, aimY;                ///< aim point of automatic placement
};
/// Entry regions and aim points by keypad code 0..15; codes 10..15 are the whole map and aim
/// at its centre.
inline constexpr std::array<EntryRegion, 16> kEntryRegions = {{
    {16, 16, 47, 47, 32, 32},  // 0
    {0, 48, 15, 63, 3, 60},    // 1
    {0, 56, 63, 63, 32, 60},   // 2
    {48, 48, 63, 63, 60, 60},  // 3
    {0, 0, 7, 63, 3, 32},      // 4
    {16, 16, 47, 47, 32, 32},  // 5
    {56, 0, 63, 63, 60, 32},   // 6
    {0, 0, 15, 15, 3, 3},      // 7
    {0, 0, 63, 7, 32, 3},      // 8
    {48, 0, 63, 15, 60, 3},    // 9
    {0, 0, 63, 63, 32, 32},    // 10
    {0, 0, 63, 63, 32, 32},    // 11
    {0, 0, 63, 63, 32, 32},    // 12
    {0, 0, 63, 63, 32, 32},    // 13
    {0, 0, 63, 63, 32, 32},    // 14
    {0, 0, 63, 63, 32, 32},    // 15
}};

// `current` and `troops` hold troop numbers from 1, with 0 for none, while most functions here
// take a troop index, one lower.
DeployState deploy;

// The turn must match exactly, so a division is handled in its arrival turn and in no other.
bool ArrivesNow(const BattleParticipant& p) { return p.camp != 0 && p.arrivalTurn == TheBattleRecord.turn; }

/// The movement costs of a troop's unit type for deployment.
struct EntryCosts {
    // Cost by terrain code, with extra entries for road and railway; 0 means the troop cannot
    // enter that way.
    uint8_t row[kMoveRowSize];
    bool noBuildings;  ///< a unit type without movement type never stands on a building
};

EntryCosts CostsOf(const Troop& t)
{
    EntryCosts costs{};
    const UnitType* type = FindUnitType(t.unitType);
    // An unknown unit type is treated like one without movement type: it gets the default cost row
    // and is barred from buildings.
    int moveType = type != nullptr ? type->moveType : 0;
    costs.noBuildings = moveType == 0;
    GetMoveCostRow(moveType == 0 ? kDefaultMoveType : moveType, costs.row);
    return costs;
}

// The building ban is tested first, so a road or railway on the hex cannot lift it. Otherwise a
// road or railway opens terrain whose own cost is 0, provided the unit type has a cost for it.
bool CanEnter(const EntryCosts& costs, int x, int y)
{
    const uint32_t cell = MapCellAt(x, y);
    const int code = CellTerrain(cell);
    if (costs.noBuildings && code >= kFirstBuildingCode)
        return false;
    if (costs.row[code] != 0)
        return true;
    return ((CellCode(cell) & kWorldRoad) && costs.row[kMoveRowRoad] != 0) ||
           ((CellCode(cell) & kWorldRailway) && costs.row[kMoveRowRailway] != 0);
}

bool IsFreeHex(int x, int y)
{
    const uint16_t cell = CellAt(x, y);
    return CellTroopNo(cell) == 0 && !CellHasOtherOccupant(cell);
}

/// A troop of the camp on the hex that has a free slot for the troop's cargo class.
bool HasTransportFor(const Troop& t, int x, int y)
{
    const uint16_t cell = CellAt(x, y);
    const int occupant = CellTroopNo(cell);
    if (occupant == 0 || CellHasOtherOccupant(cell))
        return false;
    const Troop& carrier = Troops[occupant - 1];
    // The free cargo classes of the carrier are a bit mask, so one shared bit is enough. This is a
    // first selection only; CanLoadTroop decides when the troop is dropped.
    return carrier.camp == t.camp && (carrier.cyf & t.bdf) != 0;
}

}  // namespace

int RecountRemaining()
{
    int remaining = 0;
    for (int i = 0; i < deploy.count; ++i)
        if (IsTroopNo(deploy.troops[i]) && !(Troops[deploy.troops[i] - 1].flag & kTroopDeployed))
            ++remaining;
    deploy.remaining = remaining;
    return remaining;
}

// The answer 0 is ambiguous: it stands for an unlisted division as well as for entry code 0, the
// central rectangle 16..47.
int EntryCodeOfDivision(int division)
{
    for (int i = 0; i < deploy.divisionCount; ++i)
        if (deploy.divisions[i].division == division)
            return deploy.divisions[i].entryCode;
    return 0;
}

namespace {

/// Transforms troop index `troop` through the command executor, which works on the command's
/// troop; the command in progress keeps its troop.
int TransformTroop(int troop)
{
    const uint32_t saved = TheTroopCommand.troop;
    TheTroopCommand.troop = uint32_t(troop);
    const int done = ExecTransform();
    TheTroopCommand.troop = saved;
    return done;
}

bool HasTransformTarget(const Troop& t)
{
    const UnitType* type = FindUnitType(t.unitType);
    return type != nullptr && type->transform != 0;
}

/// `MostCommonRegion`: the region number 1..254 most often found in the rectangle, the lowest
/// on ties; 0 when none.
int MostCommonRegion(const uint8_t* regions, const HexRect& r)
{
    int counts[kRegionNumbers] = {};
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            int n = regions[y * kBattleMapSize + x];
            // Numbers 0 and 255 are not counted. Because of the cap, two regions of 300 and 900
            // hexes both end at 250 and tie, and the lower number wins.
            if (n >= 1 && n < kRegionNumbers && counts[n] < kRegionCountCap)
                ++counts[n];
        }
    // Entry 0 is never counted, so it serves as a start value of zero, and a best that stays there
    // means no region was found.
    int best = 0;
    for (int n = 1; n < kRegionNumbers; ++n)
        if (counts[n] > counts[best])
            best = n;
    return counts[best] > 0 ? best : 0;
}

/// Where automatic placement aims, and the regions its scores prefer.
struct PlacementAim {
    int x = 0;
    int y = 0;
    int capitalLand = 0;   ///< land region of an own capital in the region; 0 none
    int capitalRoad = 0;   ///< road region of that capital
    // Not set by AimFor; AutoPlaceTroop fills it in for land troops and ships, and it stays 0 for
    // aircraft.
    int preferred = 0;     ///< most common land (or sea) region of the rectangle
};

// The aim is the entry's fixed point, such as (3, 60) for code 1, unless the troop's camp owns a
// capital inside the region. The first such capital in building order then replaces it and
// supplies its land and road regions.
PlacementAim AimFor(const Troop& t, int code, const HexRect& region)
{
    PlacementAim aim;
    const EntryRegion& entry = kEntryRegions[code & kEntryCodeMask];
    aim.x = entry.aimX;
    aim.y = entry.aimY;
    for (const Building& b : std::span<const Building>(Buildings, kBuildingCount)) {
        bool capital = b.kind >= kFirstBuildingCode && b.kind < kFirstBuildingCode + kCodesPerBuildingClass;
        if (!capital || b.owner != t.camp || b.x < region.left || b.x > region.right || b.y < region.top ||
            b.y > region.bottom)
            continue;
        aim.x = b.x;
        aim.y = b.y;
        aim.capitalLand = LandRegionCells[b.y * kBattleMapSize + b.x];
        aim.capitalRoad = RoadRegionCells[b.y * kBattleMapSize + b.x];
        break;
    }
    return aim;
}

bool IsLandClass(int c) { return c == kClassVehicle || c == kClassInfantry || c == kClassBuilding; }
bool IsSeaClass(int c) { return c == kClassSurface || c == kClassSubmerged; }
// Relies on the air classes being numbered up to kClassHeli, with no lower bound tested; ScoreHex
// asks for it after land and sea.
bool IsAirClass(int c) { return c <= kClassHeli; }

// Adds the weights for the troop's class to the distance from the aim. A land hex 4 away, in the
// entry's main region but outside the capital's, with defence 10, scores 4 + 5 + 10 = 19; in a
// cut-off region it would score 4 + 60 + 10 = 74.
int ScoreHex(const Troop& t, const PlacementAim& aim, int x, int y)
{
    const int cell = y * kBattleMapSize + x;
    // `altitude` holds the target class of the unit type's mark, as ExecTransform sets it, not a
    // height.
    const int targetClass = t.altitude;
    int score = GetHexDistance(x, y, aim.x, aim.y);
    const Building* b = BuildingAtHex(x, y);
    if (IsLandClass(targetClass)) {
        const int land = LandRegionCells[cell];
        // Without a capital in the region this is false for every hex, so even the main region
        // pays 5. That raises its hexes alike and leaves their ranking unchanged.
        const bool inCapitalLand = aim.capitalLand != 0 && land == aim.capitalLand;
        if (!inCapitalLand) {
            if (aim.preferred != 0 && land == aim.preferred)
                score += kPlacementWeights[kOffCapitalLand];
            else if (aim.capitalRoad != 0 && RoadRegionCells[cell] == aim.capitalRoad)
                score += kPlacementWeights[kCapitalByRoadOnly];
            else
                score += kPlacementWeights[kCutOffLand];
        }
        const int defence = HexNameAt(CellTerrain(MapCellAt(x, y))).defence;
        for (const CoverWeight& row : kLandCoverWeights) {
            if (defence <= row.maxDefence) {
                score += row.weight;
                // Without this stop, defence 3 would match both rows and cost 35 instead of 25.
                break;
            }
        }
    } else if (IsSeaClass(targetClass)) {
        // When the region has no sea number to prefer, each hex pays the weight, so distance and
        // own buildings alone decide.
        if (SeaRegionCells[cell] != aim.preferred || aim.preferred == 0)
            score += kPlacementWeights[kOtherSea];
        // A berth at an own building 14 hexes from the aim still beats open water right at the
        // aim, 14 against 15.
        if (!b || b->owner != t.camp)
            score += kPlacementWeights[kShipOffOwnBuilding];
    } else if (IsAirClass(targetClass)) {
        // Needs a building of the own camp and the kind bit together; an own building without that
        // bit costs as much as open ground.
        const bool ownHolding = b && b->owner == t.camp && (b->kind & kHoldingKindBit);
        const UnitType* type = FindUnitType(t.unitType);
        if (!ownHolding)
            score += kPlacementWeights[kAirOffOwnHolding];
        else if (type != nullptr && !(type->divMask & kDivMaskAirForce))
            score += kPlacementWeights[kAirAtOtherArmsBase];
    }
    return score;
}

// Call only after LoadTroop has succeeded, since this overwrites the flags without touching the
// carrier's slots. The troop takes the carrier's coordinates, but no battle cell is written
// because the carrier already occupies it.
void MarkLoaded(Troop& t, const Troop& carrier)
{
    t.flag = kLoadedFlags;
    t.at_mx = 0;
    t.mv_mx = 0;
    t.x = carrier.x;
    t.y = carrier.y;
}

}  // namespace

const DeployState& GetDeployState() { return deploy; }

// With the visible-only bit the region is cut to the view: code 1 covers x 0..15 and y 48..63, and
// a view of x 10..29 and y 40..59 leaves x 10..15 and y 48..59. If they do not overlap, the
// rectangle is inverted and loops over it do nothing.
HexRect GetEntryRegion(int code)
{
    const EntryRegion& e = kEntryRegions[code & kEntryCodeMask];
    HexRect r{e.left, e.top, e.right, e.bottom};
    if (code & kEntryVisibleOnly) {
        const HexRect view = GetViewMapHexRect();
        r.left = std::max(r.left, view.left);
        r.top = std::max(r.top, view.top);
        r.right = std::min(r.right, view.right);
        r.bottom = std::min(r.bottom, view.bottom);
    }
    return r;
}

// Divides the map into three columns of 16, 32 and 16 hexes, each with its own row limits: row 48
// belongs to the middle band at the sides but to the bottom band in the centre column. There the
// row's parity also counts, so (32, 60) gives 2 and (32, 61) gives 1.
int GetDeployFacing(int x, int y)
{
    const bool odd = (y & 1) != 0;
    if (x <= 15)
        return y < 16 ? 4 : (y <= 48 ? 3 : 2);
    if (x <= 47) {
        if (y < 16)
            return odd ? 4 : 5;
        if (y < 48)
            return 0;
        return odd ? 1 : 2;
    }
    return y <= 15 ? 5 : (y <= 48 ? 0 : 1);
}

void ResetDeployWork() { deploy = DeployState{}; }

// Lists the camp's arriving troops that are unplaced or just placed. Without `force`, a call after
// tactical turn 0 answers 0 and leaves the earlier list as it was.
int BuildDeployList(int camp, int force)
{
    if (!force && TheGameState.tacticalTurn != 0)
        return 0;
    deploy = DeployState{};
    deploy.camp = uint8_t(camp);
    bool anyNew = false;
    for (const BattleParticipant& p : TheBattleRecord.participants) {
        if (p.camp != camp || !ArrivesNow(p) || p.division == 0 || p.division > kDivisionCount)
            continue;
        if (deploy.divisionCount < kDeployDivisionsMax)
            deploy.divisions[deploy.divisionCount++] = DeployDivision{p.division, p.side};
        for (uint16_t troopNo : Divisions[p.division - 1].troops) {
            if (!IsTroopNo(troopNo) || deploy.count >= kDeployListMax)
                continue;
            Troop& t = Troops[troopNo - 1];
            // Tested before the place bits, because a just-placed troop may carry those too and
            // would otherwise drop out of the list and could not be recalled from it.
            if (t.flag & kTroopJustPlaced) {
                deploy.troops[deploy.count++] = troopNo;
            } else if (!(t.flag & kTroopPlaceBits)) {
                deploy.troops[deploy.count++] = troopNo;
                anyNew = true;
                // A troop without movement is transformed as soon as it is listed, so its hexes
                // are later judged by the costs of the new unit type.
                if (t.df_mv_mx == 0 && HasTransformTarget(t))
                    TransformTroop(troopNo - 1);
            }
        }
    }
    // A list holding nothing but troops already placed counts as empty, which tells the caller
    // there is nothing left to deploy.
    if (!anyNew)
        deploy.count = 0;
    deploy.remaining = deploy.count;
    return deploy.count;
}

// Answers a troop number, not an index; an index outside the list clears the selection.
int SelectDeployEntry(int index)
{
    deploy.current = index >= 0 && index < deploy.count ? deploy.troops[index] : 0;
    return deploy.current;
}

// Only adds marks. Those of another troop stay until ClearDeployMarks, and DropTroopOnHex cannot
// tell whose they are, so clear before marking for the next troop. A hex with a suitable transport
// is marked even if the troop could not enter its terrain.
int MarkDeployHexes(int troop, int code)
{
    const Troop& t = Troops[troop];
    const EntryCosts costs = CostsOf(t);
    const HexRect r = GetEntryRegion(code);
    int marked = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x)
            if (HasTransportFor(t, x, y) || (IsFreeHex(x, y) && CanEnter(costs, x, y))) {
                MapCellAt(x, y) |= kDeployMark;
                ++marked;
            }
    return marked;
}

int MarkDeployHexesForCurrent()
{
    if (!IsTroopNo(deploy.current))
        return 0;
    const int code = EntryCodeOfDivision(Troops[deploy.current - 1].division);
    return MarkDeployHexes(deploy.current - 1, code | kEntryVisibleOnly);
}

// The visible-only form clears and redraws just the marked hexes in the current view. Marks made
// before the view moved can remain outside it and need the full form.
void ClearDeployMarks(int visibleOnly)
{
    if (!visibleOnly) {
        for (int i = 0; i < kBattleCells; ++i)
            BattleMapCells[i] &= ~kDeployMark;
        RedrawViewMap(0);
        return;
    }
    const HexRect view = GetViewMapHexRect();
    for (int y = std::max(view.top, 0); y <= std::min(view.bottom, kBattleMapSize - 1); ++y)
        for (int x = std::max(view.left, 0); x <= std::min(view.right, kBattleMapSize - 1); ++x)
            if (MapCellAt(x, y) & kDeployMark) {
                MapCellAt(x, y) &= ~kDeployMark;
                RedrawViewHex(x, y);
            }
}

// Does not test whether the hex is free or passable; callers must have done so. Answers 0 for a
// bad hex or index, a troop without camp or known unit type, or one that could not be taken from
// its old place.
int PlaceTroopOnHex(int troop, int x, int y)
{
    if (!IsOnBattleMap(x, y) || !IsTroopIndex(troop))
        return 0;
    Troop& t = Troops[troop];
    const UnitType* type = FindUnitType(t.unitType);
    if (t.camp == 0 || type == nullptr)
        return 0;
    if (t.flag & kTroopPlaceBits) {
        UndeployTroop(troop);
        // UndeployTroop leaves this bit set when a carried troop could not be unloaded; placing it
        // anyway would put it in two places.
        if (t.flag & kTroopDeployed)
            return 0;
    }
    t.at_mx = 0;
    t.mv_mx = 0;
    t.x = uint8_t(x);
    t.y = uint8_t(y);
    t.flag = kDeployedFlags;
    t.facing = uint8_t(GetDeployFacing(x, y));
    ApplyPackFigures(t, *type, t.pack);
    // Follows ApplyPackFigures so that the tank is filled to the full value in force once the pack
    // is applied.
    t.fuel = t.def_fuel;
    t.cmd = 0;
    t.taget = 0;
    t.mx = 0;
    t.my = 0;
    uint16_t& cell = CellAt(x, y);
    // Cells store troop numbers, index plus 1, because 0 means no troop.
    cell = WithCellTroop(cell, troop + 1);
    UpdateMapHex(x, y);
    PlaySoundEffect(kPlaceSound);
    return 1;
}

// Takes a troop out of its carrier, its garrison or off its hex, whichever holds it, and then
// sends its own cargo off the map too. There is no answer, so callers test the deployed bit to
// learn whether it worked.
void UndeployTroop(int troop)
{
    Troop& t = Troops[troop];
    if (t.flag & kTroopCarried) {
        // The flags are cleared only if unloading succeeded, so a failure leaves the troop
        // recorded as carried.
        if (UnloadTroop(troop + 1))
            t.flag &= uint8_t(~kTroopPlaceBits);
        return;
    }
    if (t.flag & kTroopInGarrison) {
        LeaveGarrison(troop);
        t.flag &= uint8_t(~kTroopPlaceBits);
        t.x = 0;
        t.y = 0;
    } else if (t.flag & kTroopDeployed) {
        t.flag &= uint8_t(~kTroopDeployed);
        if (IsOnBattleMap(t.x, t.y)) {
            uint16_t& cell = CellAt(t.x, t.y);
            // The cell is emptied only if it still names this troop; otherwise another troop's
            // entry would be wiped.
            if (CellTroopNo(cell) == troop + 1)
                cell = WithCellTroop(cell, 0);
            UpdateMapHex(t.x, t.y);
        }
        t.x = 0;
        t.y = 0;
    }
    t.flag &= uint8_t(~kTroopJustPlaced);
    // The cargo is copied first, so the unloading loop does not depend on what UnloadTroop does to
    // the carrier's slots.
    uint16_t cargo[kLoadTableSlots] = {};
    int n = 0;
    // With a load table, `cyno` is a count of loaded troops, as ReloadCargo keeps it, so it may be
    // read as a troop number only when there is no table.
    if (t.cytbl >= 1 && t.cytbl <= kLoadTableCount) {
        for (uint16_t entry : LoadTables[t.cytbl - 1].cargo)
            if (IsTroopNo(entry))
                cargo[n++] = entry;
    } else if (IsTroopNo(t.cyno)) {
        cargo[n++] = uint16_t(t.cyno);
    }
    for (int i = 0; i < n; ++i) {
        UnloadTroop(cargo[i]);
        Troops[cargo[i] - 1].flag &= uint8_t(~kTroopPlaceBits);
    }
}

// The deployment mark stands in for the region and terrain tests. An empty hex takes the troop
// directly; on an occupied one the player is asked whether to load it aboard the troop standing
// there.
int DropTroopOnHex(int x, int y, int troopNo)
{
    if (!IsTroopNo(troopNo) || !IsOnBattleMap(x, y) || !(MapCellAt(x, y) & kDeployMark))
        return 0;
    const uint16_t cell = CellAt(x, y);
    if (CellHasOtherOccupant(cell))
        return 0;
    const int occupant = CellTroopNo(cell);
    if (occupant == 0)
        return PlaceTroopOnHex(troopNo - 1, x, y);
    uint8_t kinds[kLoadTableSlots];
    // Checked before the question, so the player is not offered a loading that cannot happen. Any
    // answer but -1 names a usable slot.
    if (CanLoadTroop(troopNo, occupant, kinds) == -1)
        return 0;
    if (AskMessageBox("搭載して配置します", "配置", kAskQuestion) != kAnswerOk)
        return 0;
    Troop& t = Troops[troopNo - 1];
    if (t.flag & kTroopPlaceBits) {
        UndeployTroop(troopNo - 1);
        if (t.flag & kTroopDeployed)
            return 0;  // still standing elsewhere: nothing was loaded
    }
    if (!LoadTroop(troopNo, occupant))
        return 0;
    MarkLoaded(t, Troops[occupant - 1]);
    return 1;
}

// Answers 0 when a troop was recalled and 1 when there was nothing to recall, the reverse of
// RecallAllDeployed.
int RecallDeployEntry(int index)
{
    if (index < 0 || index >= deploy.count || !IsTroopNo(deploy.troops[index]))
        return 1;
    const int troop = deploy.troops[index] - 1;
    const bool placed = (Troops[troop].flag & kTroopPlaceBits) != 0;
    if (placed)
        UndeployTroop(troop);
    RecountRemaining();
    return placed ? 0 : 1;
}

int RecallAllDeployed()
{
    bool any = false;
    for (int i = 0; i < deploy.count; ++i) {
        const int troopNo = deploy.troops[i];
        if (!IsTroopNo(troopNo))
            continue;
        const Troop& t = Troops[troopNo - 1];
        // The flags are read anew for each entry, so cargo already cleared along with its carrier
        // earlier in the loop is not undeployed again.
        if (t.camp != deploy.camp || !(t.flag & (kTroopDeployed | kTroopInGarrison)))
            continue;
        UndeployTroop(troopNo - 1);
        any = true;
    }
    if (!any)
        return 0;
    RecountRemaining();
    return 1;
}

// Applies the same test as RecountRemaining but stops at the first hit and leaves
// `deploy.remaining` alone.
int HasUndeployedTroops()
{
    for (int i = 0; i < deploy.count; ++i)
        if (IsTroopNo(deploy.troops[i]) && !(Troops[deploy.troops[i] - 1].flag & kTroopDeployed))
            return 1;
    return 0;
}

int TransformDeployEntry(int index)
{
    if (index < 0 || index >= deploy.count || !IsTroopNo(deploy.troops[index]))
        return 0;
    const int troop = deploy.troops[index] - 1;
    return HasTransformTarget(Troops[troop]) && TransformTroop(troop) ? 1 : 0;
}

// Does more than count: it automatically deploys the arriving divisions of the camp in `deploy`,
// then stores and answers how many troops found no place. The camp must have been set by
// BuildDeployList.
int CountDeployableTroops()
{
    int unplaced = 0;
    for (const BattleParticipant& p : TheBattleRecord.participants)
        if (p.camp == deploy.camp && ArrivesNow(p) && p.division != 0)
            unplaced += AutoDeployDivision(p.division, p.side);
    deploy.remaining = unplaced;
    return unplaced;
}

void AutoDeployOtherCamps()
{
    ComputerExecutingFlag = false;
    SetFrameMenu();
    for (const BattleParticipant& p : TheBattleRecord.participants)
        if (p.camp != TheGameState.playerCamp && ArrivesNow(p) && p.division != 0)
            AutoDeployDivision(p.division, p.side);
    // The displays are refreshed once, after all divisions are placed, rather than per troop.
    RefreshStatusGauge();
    NotifyTroopList(-2);
    RefreshMapViews();
    RefreshDivLists();
}

// Takes a division number from 1 and answers how many troops found neither a transport nor a hex.
// Troops go in division order, so a carrier placed early can take in later ones.
int AutoDeployDivision(int division, int code)
{
    if (division < 1 || division > kDivisionCount)
        return 0;
    int unplaced = 0;
    for (uint16_t troopNo : Divisions[division - 1].troops) {
        if (!IsTroopNo(troopNo))
            continue;
        const Troop& t = Troops[troopNo - 1];
        // Troops already placed or still linked to a carrier or garrison are passed over and do
        // not count as unplaced.
        if (t.camp == 0 || (t.flag & kTroopPlaceBits) || t.trcno != 0)
            continue;
        if (!LoadIntoTransportInRegion(troopNo - 1, code) && !AutoPlaceTroop(troopNo - 1, code))
            ++unplaced;
    }
    return unplaced;
}

// Scores each free, passable hex of the region row by row and places the troop on the lowest.
// Equal scores keep the hex found first, the one further up or further left.
int AutoPlaceTroop(int troop, int code)
{
    Troop& t = Troops[troop];
    if (FindUnitType(t.unitType) == nullptr)
        return 0;
    const EntryCosts costs = CostsOf(t);
    const HexRect region = GetEntryRegion(code);
    PlacementAim aim = AimFor(t, code, region);
    if (IsLandClass(t.altitude))
        aim.preferred = MostCommonRegion(LandRegionCells, region);
    else if (IsSeaClass(t.altitude))
        aim.preferred = MostCommonRegion(SeaRegionCells, region);
    int best = kNoPlaceScore;
    int bestX = -1;
    int bestY = -1;
    for (int y = region.top; y <= region.bottom; ++y) {
        for (int x = region.left; x <= region.right; ++x) {
            if (!IsFreeHex(x, y) || !CanEnter(costs, x, y))
                continue;
            const int score = ScoreHex(t, aim, x, y);
            if (score >= best)
                continue;
            best = score;
            bestX = x;
            bestY = y;
            // Ends this row only; the following rows are still scanned, but after a best of 1 only
            // a score of 0 can replace it.
            if (best <= kGoodEnoughScore)
                break;
        }
    }
    if (bestX < 0)
        return 0;
    // The view moves before the troop is placed, so the player sees the hex change.
    if (t.camp == TheGameState.playerCamp)
        CenterViewOnHex(bestX, bestY, 0);
    return PlaceTroopOnHex(troop, bestX, bestY);
}

// Takes the first carrier by troop index that stands in the region and accepts the troop; distance
// plays no part.
int LoadIntoTransportInRegion(int troop, int code)
{
    Troop& t = Troops[troop];
    const HexRect r = GetEntryRegion(code);
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& carrier = Troops[i];
        if (i == troop || carrier.camp != t.camp || !IsTroopRecordInUse(carrier) || !IsTroopStandingOnMap(carrier))
            continue;
        if (carrier.x < r.left || carrier.x > r.right || carrier.y < r.top || carrier.y > r.bottom)
            continue;
        // The class mask rules out most carriers cheaply. LoadTroop does the loading itself, and
        // if it refuses, the search goes on with the next carrier.
        if (!(carrier.cyf & t.bdf) || !LoadTroop(troop + 1, i + 1))
            continue;
        MarkLoaded(t, carrier);
        return 1;
    }
    return 0;
}

// Not repeatable: each call adds one battle to the pilot of every troop in the arriving divisions,
// whether or not the troop found a place. Call it once per arrival turn.
void RefreshDeployCounts()
{
    RebuildSightMapAll();
    RebuildSightMap();
    for (const BattleParticipant& p : TheBattleRecord.participants) {
        if (!ArrivesNow(p) || p.division == 0 || p.division > kDivisionCount)
            continue;
        for (uint16_t troopNo : Divisions[p.division - 1].troops)
            if (IsTroopNo(troopNo)) {
                const int pilot = Troops[troopNo - 1].pilot;
                // Pilot 0 means none, so entry 0 is never counted.
                if (pilot > 0 && pilot < kPilotCount)
                    ++Pilots[pilot].battles;
            }
    }
}

// Takes a division index from 0, unlike AutoDeployDivision, which takes a number from 1. One
// deployed troop is enough, and a troop loaded during deployment counts.
int IsDivisionDeployed(int division)
{
    if (division < 0 || division >= kDivisionCount)
        return 0;
    for (uint16_t troopNo : Divisions[division].troops)
        if (IsTroopNo(troopNo) && (Troops[troopNo - 1].flag & kTroopDeployed))
            return 1;
    return 0;
}
