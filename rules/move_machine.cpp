// The move state machine and the route walk.
#include "rules/move_machine.h"

#include <algorithm>

#include "data/battle_cells.h"
#include "rules/battle_marks.h"
#include "data/alliances.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/layer_hooks.h"
#include "display/view_map_services.h"
#include "rules/battle_work.h"
#include "rules/fight.h"
#include "rules/movement_range.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_command_run.h"
#include "rules/troop_operations.h"
#include "rules/troop_select_popup.h"
#include "shell/notify.h"
#include "shell/sound.h"
#include "windows/battle_dialogs.h"

namespace {

inline constexpr int kStepSound = 4;                 ///< sound effect of the first step
// With the fuel skill a third of the distance is saved, rounded down: distance 7 saves 2 and burns
// 5, while distances 1 and 2 save nothing.
inline constexpr int kFuelSavingDivisor = 3;

// The route as walked, kept apart from the shared buffer that later searches reuse.
RouteStep walkedRoute[kRouteStepsMax + 1];
// Number of leading entries of walkedRoute that were really walked; a cut walk leaves it smaller
// than the route that was built.
int walkedSteps = 0;

bool IsFireOrOrganise(uint32_t command)
{
    return command == kCmdAttack || command == kCmdFire || command == kCmdOrganise;
}

// Null stands both for a hex off the map and for buffers not allocated, so callers must test it
// before reading a state or distance.
const RangeCell* GridCell(int x, int y)
{
    RangeGrid* grid = GetMoveGrid();
    return grid && IsOnBattleMap(x, y) ? &grid->At(x, y) : nullptr;
}

// A hex in an enemy zone counts as reached because a move may end there, though it may not pass
// through. Target and partner states do not count.
bool IsReachedHex(uint32_t hex)
{
    const RangeCell* cell = GridCell(PackedHexX(hex), PackedHexY(hex));
    return cell && (cell->state == kRangeReached || cell->state == kRangeInZone);
}

/// `SetCommandFromHex`: a target or partner hex sets the command; any other must be reached.
bool SetCommandFromHex(uint32_t hex)
{
    // A command already chosen, such as fire, is kept whatever hex is clicked; only a plain move
    // is reinterpreted by the hex.
    if (Cmd().command != kCmdMove)
        return true;
    // Tested before the reach test, which would refuse these hexes: a target turns the move into
    // an attack, a partner into organise.
    if (IsTargetHex(hex)) {
        Cmd().command = uint32_t(GetCommandForHex(hex));
        return true;
    }
    return IsReachedHex(hex);
}

/// `LiftTroop`: slot 0 saves the start cell and stands the troop on the map for the command;
/// slot 1 saves the destination's cell.
void LiftTroop(int troop, int slot)
{
    TroopCommand& c = Cmd();
    if (slot == 1) {
        // Must run before the walk writes the troop's number into this cell, since mode 1 of
        // RestoreLiftedTroop puts this value back.
        c.lifted.cells[1] = CellAt(c.destX, c.destY);
        return;
    }
    Troop& t = Troops[troop];
    uint16_t& cell = CellAt(c.startX, c.startY);
    // Saved before the troop is written in. For a troop coming out of a carrier or garrison this
    // is the hex as it looked without it. Cells hold the index plus 1, with 0 for no troop.
    c.lifted.cells[0] = cell;
    cell = WithCellTroop(cell, troop + 1);
    c.lifted.x = t.x;
    c.lifted.y = t.y;
    c.lifted.flag = t.flag;
    c.lifted.facing = t.facing;
    c.lifted.trcno = t.trcno;
    // A carried or garrisoned troop poses as deployed while the command is open. Its real flag and
    // trcno wait in `lifted`, where ChargeCommand finds them again.
    if (t.flag & kTroopOffMapBits) {
        t.flag = uint8_t((t.flag & ~kTroopOffMapBits) | kTroopDeployed);
        t.trcno = 0;
    }
}

/// The enemy the troop runs into on entering (x, y): a troop there, or one next to an empty
/// hex. -1 when none.
int UnseenEnemyAt(int x, int y, bool& stopBefore)
{
    int occupant = CellTroopNo(CellAt(x, y));
    stopBefore = false;
    // On an occupied hex only the occupant is asked, not the neighbours: a friendly or seen troop
    // gives -1 and the walk passes over it.
    if (occupant != 0) {
        stopBefore = IsUnseenForeignTroop(occupant - 1) != 0;
        return stopBefore ? occupant - 1 : -1;
    }
    // With unseen enemies on several sides, the first in direction order becomes the opponent.
    for (int d = 0; d < kHexDirections; ++d) {
        int nx = -1;
        int ny = -1;
        GetHexNeighbourXY(x, y, d, nx, ny);
        if (nx < 0)
            continue;
        int near = CellTroopNo(CellAt(nx, ny));
        if (near != 0 && IsTroopRecordInUse(Troops[near - 1]) && IsUnseenForeignTroop(near - 1))
            return near - 1;
    }
    return -1;
}

/// What the player sees of one step from (x, y) to (nx, ny), the tables already changed: the
/// view follows the troop when `follow`, both hexes are redrawn, the first step with a sound.
void ShowWalkStep(int x, int y, int nx, int ny, bool follow, bool first)
{
    if (follow)
        CenterViewOnHex(nx, ny, 0);
    UpdateMapHex(nx, ny);
    UpdateMapHex(x, y);
    if (first)
        PlaySoundEffect(kStepSound);
}

/// Marks the walk as cut by an encounter or the map's edge; `routeSteps` is what the commit
/// counts as moved (a troop stopped beside an enemy has entered one hex more).
void CutWalk(WalkResult& result, WalkStop stop, int enemy, int routeSteps)
{
    Cmd().encounter = 1;
    Cmd().routeSteps = uint8_t(routeSteps);
    result.stop = stop;
    result.enemy = enemy;
}

/// Aims an attack or fire at the troop on the hex: false when there is no such troop, or when
/// a player clicked a hex the range does not mark as a target.
bool AimAtTroop(TroopCommand& c, uint32_t hex, int troop)
{
    if (!IsTroopIndex(troop))
        return false;
    c.targetX = int16_t(PackedHexX(hex));
    c.targetY = int16_t(PackedHexY(hex));
    c.targetTroop = uint32_t(troop);
    // PickMoveTroop calculates the range only for a player, so the computer's target is not held
    // against the grid's marks.
    return ComputerExecutingFlag || IsTargetHex(hex);
}

/// `RepairTroopAtHex`: troops standing on the map whose cell lost them are written back.
void RepairTroopAtHex()
{
    for (int i = 0; i < kTroopCount; ++i) {
        const Troop& t = Troops[i];
        if (!IsTroopRecordInUse(t) || !IsTroopStandingOnMap(t) || t.trcno != 0)
            continue;
        uint16_t& cell = CellAt(t.x, t.y);
        // Fills empty cells only and never displaces a number. If two troops claim one hex, the
        // lower index gets it.
        if (CellTroopNo(cell) == 0)
            cell = WithCellTroop(cell, i + 1);
    }
}

/// Replays the walked route for sight, the troop seen from every hex it passed.
void ReplayRouteForSight(Troop& t, int destX, int destY)
{
    const uint8_t flag = t.flag;
    t.flag &= uint8_t(~kTroopInGarrison);
    int x = Cmd().startX;
    int y = Cmd().startY;
    // Uses walkedSteps rather than the planned length, so after a cut walk only the hexes really
    // entered give sight.
    for (int i = 0; i < walkedSteps; ++i) {
        x += walkedRoute[i].dx;
        y += walkedRoute[i].dy;
        t.x = uint8_t(x);
        t.y = uint8_t(y);
        RebuildSightMap();
    }
    t.flag = flag;
    t.x = uint8_t(destX);
    t.y = uint8_t(destY);
}

/// The actions left after the command: one for having moved, and by command nothing more,
/// all of them (join, store) or one.
int ActionsAfter(const Troop& t, uint32_t command)
{
    if (t.at_mx == 0)
        return 0;
    // A troop with 2 actions that moved and then supplies ends with 2 - 1 - 1 = 0; if it moved and
    // attacks, 1 is left here.
    int m = Cmd().routeSteps != 0 ? t.at_mx - 1 : t.at_mx;
    switch (command) {
    case kCmdMove:
    case kCmdAttack:
    case kCmdFire:
    case kCmdBomb:
        break;
    case kCmdJoin:
    case kCmdStore:
        m = 0;
        break;
    default:
        --m;
        break;
    }
    // With 1 action, moving and then a command of the default case would give -1, which would wrap
    // in the byte that stores it.
    return std::max(m, 0);
}

// Charges by the distance the grid holds for the destination, so it must run while that search
// still stands and before ClearMoveSelect wipes the command and the lifted state.
void ChargeCommand(int troop)
{
    TroopCommand& c = Cmd();
    Troop& t = Troops[troop];
    const RangeCell* cell = GridCell(c.destX, c.destY);
    int d = cell ? cell->distance : 0;
    // A troop that stayed put pays nothing, and the unreached marker must not be taken for a real
    // distance.
    if ((c.destX == c.startX && c.destY == c.startY) || d == kRangeUnreached)
        d = 0;
    const int saved = PilotHasSkill(t.pilot, kSkillFuel) ? d / kFuelSavingDivisor : 0;
    // Supply burns no fuel here, but the move points below are charged for every command.
    if (c.command != kCmdSupply)
        t.fuel = uint16_t(std::max(0, t.fuel - (d - saved)));
    t.mv_mx = uint8_t(std::max(0, t.mv_mx - d));
    t.mv_ct = uint8_t(t.mv_ct + d);
    t.at_mx = uint8_t(ActionsAfter(t, c.command));
    // The real flag and trcno go back first, so that the troop is again recorded in its holder
    // when it is taken out. LeaveGarrison takes the index, UnloadTroop the number.
    if (c.lifted.flag & kTroopOffMapBits) {
        t.flag = c.lifted.flag;
        t.trcno = c.lifted.trcno;
        if (c.lifted.flag & kTroopInGarrison) {
            LeaveGarrison(troop);
            t.flag |= kTroopDeployed;
        } else {
            UnloadTroop(troop + 1);
        }
    }
    t.x = uint8_t(c.destX);
    t.y = uint8_t(c.destY);
    // Comes after the flag was restored from `lifted`, which would otherwise wipe the acted bit.
    if (t.at_mx == 0)
        t.flag |= kTroopActed;
    if (IsFogOfWarOn())
        ReplayRouteForSight(t, c.destX, c.destY);
    NotifyTroopList(troop + 1);
}

}  // namespace

void ResetRouteWalk()
{
    std::fill(std::begin(walkedRoute), std::end(walkedRoute), RouteStep{0, 0});
    walkedSteps = 0;
}

int OnViewMapHexClick(uint32_t hex) { return OnViewMapClick(PackedHexX(hex), PackedHexY(hex)); }

int OnViewMapClick(int x, int y)
{
    int troop = GetClickedTroop(x, y);
    // While idle, an empty hex means nothing. In the later states it may be a destination, so the
    // click goes on.
    if (Cmd().moveState == kMoveIdle && troop == kNoTroop)
        return 0;
    ShowTroopTest(troop + 1);
    ShowSubTroop(troop, 0);
    return OnTroopHexClick(PackHex(x, y), troop);
}

int GetClickedTroop(int x, int y)
{
    if (!IsOnBattleMap(x, y))
        return kNoTroop;
    HexInfo info;
    GetHexInfo(x, y, info);
    TroopCommand& c = Cmd();
    // Once a destination is chosen, `clicked` stays frozen: ConfirmCommand needs to know who stood
    // there before the walk put the acting troop on the hex.
    if (c.moveState != kMoveDestination)
        c.clicked = info;
    // A player must first say which of several troops is meant, so this click picks none, whether
    // or not the menu opens. curX and curY keep the hex.
    if (c.moveState == kMoveIdle && !ComputerExecutingFlag && HexHoldsSeveralTroops(info)) {
        c.curX = int16_t(x);
        c.curY = int16_t(y);
        if (OpenTroopMenuAt(info))
            ShowTroopMenu();
        return kNoTroop;
    }
    return info.troop != 0 ? info.troop - 1 : kNoTroop;
}

int OnTroopHexClick(uint32_t hex, int troop)
{
    // The first stage that returns non-zero ends the chain. Without that, the click that picks a
    // troop would go on to choose the troop's own hex as its destination.
    return PickMoveTroop(hex, troop) || ChooseDestination(hex, troop) || ConfirmCommand(hex, troop);
}

int PickMoveTroop(uint32_t hex, int troop)
{
    TroopCommand& c = Cmd();
    if (c.moveState != kMoveIdle || !IsTroopIndex(troop) || !IsTroopRecordInUse(Troops[troop]))
        return 0;
    Troop& t = Troops[troop];
    // The computer may pick a troop that has no actions left; a player may not.
    if (t.camp != GetActingCampNo() || (!ComputerExecutingFlag && t.at_mx == 0))
        return 0;
    if ((t.flag & kTroopCarried) && !CanLeaveCarrierHere(t.trcno, troop + 1))
        return 0;
    const int x = PackedHexX(hex);
    const int y = PackedHexY(hex);
    if (!IsOnBattleMap(x, y))
        return 0;
    // The command fields are set before the range is calculated, because the search reads the
    // troop and curX/curY from them, and a leftover routeSteps would make each weapon slot cost
    // one action more.
    c.routeSteps = 0;
    c.troop = uint32_t(troop);
    c.startX = c.curX = c.destX = int16_t(x);
    c.startY = c.curY = c.destY = int16_t(y);
    SetCancelEnabled(1);
    c.moveState = kMovePicked;
    if (!ComputerExecutingFlag) {
        CalcSelectedTroopRange(troop, 1);
        MapCellAt(x, y) |= CellMarkBits(kMarkPicked);
    }
    UpdateTroopCommandBits(hex, troop);
    // Reads startX and startY, so it must follow their assignment above.
    LiftTroop(troop, 0);
    RedrawViewMap(0);
    if (!IsFogOfWarOn())
        UpdateMapHex(x, y);
    return 1;
}

int ChooseDestination(uint32_t hex, int troop)
{
    TroopCommand& c = Cmd();
    if (c.moveState != kMovePicked)
        return 0;
    if (!ComputerExecutingFlag) {
        if (!SetCommandFromHex(hex))
            return 0;
        // Fire and organise aim at another troop's hex instead of ending a move there, so the
        // destination test does not apply to them.
        if (!IsFireOrOrganise(c.command) && !IsAcceptableDestination(hex))
            return 0;
    }
    c.moveState = kMoveDestination;
    const int x = PackedHexX(hex);
    const int y = PackedHexY(hex);
    if (c.command == kCmdAttack || c.command == kCmdFire) {
        if (!AimAtTroop(c, hex, troop))
            return 0;
        ExecTroopCommand();
        return 1;
    }
    if (c.command == kCmdOrganise) {
        if (!IsTroopIndex(troop) || !IsTargetHex(hex))
            return 0;
        c.enableMask |= kEnableOrganise;
        c.targetTroop = uint32_t(troop);
        ExecTroopCommand();
        return 1;
    }
    c.curX = c.destX = int16_t(x);
    c.curY = c.destY = int16_t(y);
    // The destination must be set already, and its cell saved before WalkRoute overwrites it.
    LiftTroop(int(c.troop), 1);
    // After arrival the targets are marked afresh from the new hex. A walk cut by an enemy has
    // already been committed and its command cleared by StartEncounter, so nothing is left to
    // mark.
    if (WalkRoute().Arrived() && !ComputerExecutingFlag) {
        RemarkTargetsAtDestination(int(c.troop));
        UpdateTroopCommandBits(hex, int(c.troop));
    }
    RedrawViewMap(0);
    return 1;
}

int IsAcceptableDestination(uint32_t hex)
{
    const int x = PackedHexX(hex);
    const int y = PackedHexY(hex);
    if (!IsOnBattleMap(x, y))
        return 0;
    const int troop = int(Cmd().troop);
    HexInfo info;
    GetHexInfo(x, y, info);
    // Asked before the occupant test, so a hex whose building can store the troop is accepted even
    // when a troop stands there.
    if (info.building != 0 && CanStoreTroopAt(hex, troop))
        return 1;
    const int occupant = CellTroopNo(CellAt(x, y));
    if (occupant == 0 || CanJoinAt(hex, troop))
        return 1;
    // Refusing a hex held by an unseen enemy would give it away. The move is accepted, and
    // WalkRoute stops in front of the enemy.
    return Troops[occupant - 1].flag == 0 || IsUnseenForeignTroop(occupant - 1);
}

int IsUnseenForeignTroop(int troop)
{
    if (!IsTroopIndex(troop))
        return 0;
    const Troop& t = Troops[troop];
    const int acting = GetActingCampNo();
    // Goes by the acting camp, not the player's, so the computer's troops run into enemies they
    // have not seen in the same way.
    return t.camp != acting && !(t.look & GetCampBit(acting)) && !(t.flag & kTroopOffMapBits);
}

int ConfirmCommand(uint32_t hex, int troop)
{
    TroopCommand& c = Cmd();
    if (c.moveState != kMoveDestination)
        return 0;
    const int acting = int(c.troop);
    if (!ComputerExecutingFlag) {
        // Joining is tried before anything else, and its enable bit is set or cleared to match
        // this hex.
        const bool join = CanJoinAt(hex, acting) != 0;
        c.enableMask = join ? (c.enableMask | kEnableJoin) : (c.enableMask & ~kEnableJoin);
        if (join) {
            c.command = kCmdJoin;
            c.targetX = int16_t(PackedHexX(hex));
            c.targetY = int16_t(PackedHexY(hex));
            // Taken from the frozen click, because the cell itself now holds the acting troop's
            // number.
            c.targetTroop = c.clicked.troop != 0 ? uint32_t(c.clicked.troop - 1) : uint32_t(kNoTroop);
            return ExecTroopCommand();
        }
        if (!SetCommandFromHex(hex))
            return 0;
        // After the walk the acting troop itself stands on the destination, so only a different
        // occupant is put to the test.
        if (IsTroopIndex(troop) && troop != acting && !IsFireOrOrganise(c.command) && !IsAcceptableDestination(hex))
            return 0;
    }
    const int x = PackedHexX(hex);
    const int y = PackedHexY(hex);
    if (c.command == kCmdAttack || c.command == kCmdFire)
        return AimAtTroop(c, hex, troop) ? ExecTroopCommand() : 0;
    if (c.command == kCmdOrganise) {
        if (!IsTargetHex(hex))
            return 0;
        c.enableMask |= kEnableOrganise;
        c.targetX = int16_t(x);
        c.targetY = int16_t(y);
        c.targetTroop = IsTroopIndex(troop) ? uint32_t(troop) : uint32_t(kNoTroop);
        return ExecTroopCommand();
    }
    // A plain move is not confirmed onto a hex that held a troop when it was chosen; joining and
    // storing have commands of their own.
    if (c.command == kCmdMove && c.clicked.troop != 0)
        return 0;
    // A player confirms by clicking the chosen hex again; a click elsewhere changes nothing.
    if (!ComputerExecutingFlag && (x != c.curX || y != c.curY))
        return 0;
    c.curX = c.destX = int16_t(x);
    c.curY = c.destY = int16_t(y);
    return ExecTroopCommand();
}

WalkResult WalkRoute()
{
    TroopCommand& c = Cmd();
    c.encounter = 0;
    WalkResult result;
    const int troop = int(c.troop);
    RangeGrid* grid = GetMoveGrid();
    MoveQueue* queue = GetMoveQueue();
    const int steps = grid && queue ? BuildRoute(*grid, *queue, c.destX, c.destY) : 0;
    // routeSteps is one byte, so a longer route is counted as 255 instead of wrapping, which could
    // read as not moved.
    c.routeSteps = uint8_t(std::min(steps, 255));
    walkedSteps = 0;
    // An unreached destination, missing buffers or the start hex itself end here with 0 steps and
    // kArrived, before any cell is touched.
    if (steps == 0 || (c.destX == c.startX && c.destY == c.startY))
        return result;
    std::copy(queue->route, queue->route + steps, walkedRoute);

    uint16_t& startCell = CellAt(c.startX, c.startY);
    // A troop that came out of a holder leaves the hex as it was before the pick; any other leaves
    // it without a troop.
    startCell = (c.lifted.flag & kTroopOffMapBits) ? c.lifted.cells[0] : VacatedCell(startCell);

    Troop& t = Troops[troop];
    const uint16_t number = uint16_t(troop + 1);
    const bool follow = GetActingCampNo() == TheGameState.playerCamp;
    int x = c.startX;
    int y = c.startY;
    uint16_t behind = startCell;  // what the cell the troop stands on held before it came
    for (int i = 0; i < steps; ++i) {
        const int nx = x + walkedRoute[i].dx;
        const int ny = y + walkedRoute[i].dy;
        if (!IsOnBattleMap(nx, ny)) {
            CutWalk(result, WalkStop::kMapEdge, kNoTroop, i);
            break;
        }
        bool stopBefore = false;
        const int enemy = UnseenEnemyAt(nx, ny, stopBefore);
        if (enemy >= 0) {
            // An enemy on the next hex ends the walk at once. For one beside it, the step below is
            // still made, and the encounter flag ends the loop afterwards.
            CutWalk(result, stopBefore ? WalkStop::kUnseenOnRoute : WalkStop::kUnseenBeside, enemy, i);
            if (stopBefore)
                break;
        }
        t.facing = uint8_t(GetEdgeCode(y, nx - x, ny - y));
        uint16_t& next = CellAt(nx, ny);
        // Read before the troop's number goes in. If number 5 crosses a hex holding 9, the cell
        // reads 5 while it stands there and 9 again once it has left.
        const uint16_t entered = next;
        next = WithCellTroop(next, number);
        t.x = uint8_t(nx);
        t.y = uint8_t(ny);
        CellAt(x, y) = behind;
        // walkedSteps is raised only further down, so it is still 0 for the first step, the one
        // with the sound.
        ShowWalkStep(x, y, nx, ny, follow, walkedSteps == 0);
        behind = entered;
        x = nx;
        y = ny;
        ++walkedSteps;
        if (c.encounter)
            break;
    }
    result.steps = walkedSteps;
    // Needed when the walk was cut before the first step: the start cell was vacated above and
    // must get its troop back.
    uint16_t& last = CellAt(x, y);
    last = WithCellTroop(last, number);
    if (!c.encounter)
        return result;
    // The commit charges the distance of this hex, so the troop pays for the part walked and not
    // for the destination it missed.
    c.curX = c.destX = int16_t(x);
    c.curY = c.destY = int16_t(y);
    if (result.enemy != kNoTroop)
        StartEncounter(troop, result.enemy);
    return result;
}

void StartEncounter(int troop, int enemy)
{
    // The walked part is charged before the fight. The commit clears the command, so the fight
    // rows are filled from the parameters.
    CommitTroopMove(troop);
    FightSlot* slots = ClearFightSlots();
    slots[kFightAttackerRow].side = 0;
    slots[kFightAttackerRow].troop = troop;
    slots[kFightAttackerRow].fireOrder = kFireOrderEncounter;
    slots[kFightDefenderRow].side = 1;
    slots[kFightDefenderRow].troop = enemy;
    DoFight(slots);
    RebuildSightMap();
}

void CommitTroopMove(int troop)
{
    TroopCommand& c = Cmd();
    // Copied because ClearMoveSelect wipes the command before the bits of this hex are updated.
    const int startX = c.startX;
    const int startY = c.startY;
    if (!c.skipCharges && IsTroopIndex(troop))
        ChargeCommand(troop);
    ClearMoveSelect();
    UpdateTroopCommandBits(PackHex(startX, startY), kNoTroop);
    if (!ComputerExecutingFlag)
        ClearMoveMarks();
    RedrawViewMap(0);
    ShowSubTroop(troop, 0);
    NotifyHQMap(2);
    RepairTroopAtHex();
    // The fire tests read any count above 0 as having moved and ask one action more, so none may
    // be left over.
    c.routeSteps = 0;
}

// Only forgets: nothing is put back on the map, so undoing a pick takes RestoreLiftedTroop first,
// while the saved cells still exist.
void ClearMoveSelect()
{
    ClearTroopCommand();
    SetCancelEnabled(0);
    Cmd().lifted = LiftedState{};
}

// Registers the clearing during static initialisation, so that a loaded game does not go on with a
// troop picked before the load.
[[maybe_unused]] static const bool kClearedByLoads = SetAfterLoadHook(AfterLoadStep::kMoveSelection, ClearMoveSelect);

void RestoreLiftedTroop(int troop, int mode)
{
    TroopCommand& c = Cmd();
    if (!IsOnBattleMap(c.startX, c.startY))
        return;
    // The destination goes first: if it is the start hex, the second write still leaves the troop
    // standing there.
    if (mode == 1) {
        if (IsOnBattleMap(c.destX, c.destY))
            CellAt(c.destX, c.destY) = c.lifted.cells[1];
        uint16_t& start = CellAt(c.startX, c.startY);
        start = WithCellTroop(start, troop + 1);
        return;
    }
    // Mode 0 does not touch the destination cell, so after a walk the troop's number stays there
    // unless mode 1 has run.
    CellAt(c.startX, c.startY) = c.lifted.cells[0];
    Troop& t = Troops[troop];
    t.x = c.lifted.x;
    t.y = c.lifted.y;
    t.facing = c.lifted.facing;
    t.flag = c.lifted.flag;
    t.trcno = c.lifted.trcno;
    // With these cleared, a later charge does not try to take the troop out of a holder again.
    c.lifted.flag = 0;
    c.lifted.trcno = 0;
}
