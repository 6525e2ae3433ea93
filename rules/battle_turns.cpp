// Battle turns: camp rotation, the computer run, action requests and the player's turn start.
#include "rules/battle_turns.h"

#include <algorithm>
#include <string>

#include "data/alliances.h"
#include "data/troop_delete.h"
#include "rules/troop_command_back.h"
#include "rules/battle_marks.h"
#include "data/area_summaries.h"
#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "data/hex_geometry.h"
#include "data/master_tables.h"
#include "data/rule_functions.h"
#include "data/troop_check.h"
#include "plat/sjis.h"
#include "rules/deployment.h"
#include "rules/division_targets.h"
#include "rules/division_withdrawal.h"
#include "rules/move_machine.h"
#include "rules/phase_flow.h"
#include "rules/sight_map.h"
#include "rules/supply.h"
#include "rules/troop_command.h"
#include "rules/troop_command_run.h"
#include "rules/troop_operations.h"
#include "shell/command_state.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "think/action_request.h"
#include "think/tactics_driver.h"
#include "think/run_window.h"
#include "windows/battle_dialogs.h"
#include "windows/info_services.h"
#include "windows/list_services.h"

namespace {

constexpr int kHQRefreshAll = 1, kHQRefreshSight = 2;
constexpr int kSightLayersWithRebuild = 4;  ///< view layers below this show the sight map
constexpr int kAircraftClassLast = 1;       ///< target classes 0 and 1 fly
constexpr int kCrashMessage = 0;            ///< "燃料切れで墜落しました"
constexpr int kFatigueRested = 5;
constexpr int kFatigueActed = 2;
constexpr uint8_t kTurnKeptFlags = kTroopPlaceBits;
constexpr int kRecoveryStep = 10;
constexpr int kRecoveryNearFull = 240;      ///< above this a building recovers at once
constexpr int kRecoveryFull = 250;
constexpr int kTurnTicks = 100, kTurnSound = 1;                  ///< "TURN1.WAV"
constexpr int kAlliesTicks = 5, kAlliesSound = 6;                ///< "ENGUN2.WAV"
constexpr int kOwnReinforcementSound = 5;                        ///< "ENGUN3.WAV"

struct RunState {
    bool running = false;
    bool paused = false;
    bool finishPlayerTurn = false;
    bool rotationRequest = false;
    bool turnOverSeen = false;  ///< the turn advance met the turn limit
    bool busy = false;
    int camp = 0;               ///< camp acting in the run; 0 the player's turn
    int lastPicked = kTroopCount - 1;  ///< troop index the next-troop search continues after
};

// Shared by the run functions below: a Prepare call sets the camp, BeginThinkRun rotates from it,
// StepThinkRun repeats until it answers 1, and EndThinkRun hands the turn back to the player.
RunState run;

// Reaching the limit is not enough: the rotation must also have been asked to go past it, so the
// camp then acting still finishes its plan.
bool IsTurnOver() { return run.turnOverSeen && TheBattleRecord.turn >= TheBattleRecord.turnLimit; }

// Tests deployment only, so troops inside a garrison or a carrier count too.
bool IsOnMap(const Troop& t) { return t.camp != 0 && (t.flag & kTroopDeployed); }

/// The next camp of the rotation after camp `from`; 0 for the player's camp. `wrapped` tells
/// whether the order started again from camp 1.
int NextCampInRotation(int from, bool& wrapped)
{
    // The player's camp is reported as 0. With player camp 3 and camps 1, 3 and 5 in the battle, 3
    // leads to 5, 5 wraps to 1, and 1 leads to 0.
    auto pick = [](int camp) { return camp == PlayerCampWork ? 0 : camp; };
    wrapped = false;
    for (int k = from + 1; k <= kCampCount; ++k)
        if (TheBattleRecord.camps[k - 1].role != kRoleNone) return pick(k);
    wrapped = true;
    for (int k = 1; k <= kCampCount; ++k)
        if (TheBattleRecord.camps[k - 1].role != kRoleNone) return pick(k);
    return 0;
}

void StartNextCampTurn()
{
    if (!run.rotationRequest) return;
    // At the limit the request stays pending and the camp is unchanged; StepThinkRun ends the run
    // at its next completed step.
    if (TheBattleRecord.turn >= TheBattleRecord.turnLimit) {
        run.turnOverSeen = true;
        return;
    }
    bool wrapped = false;
    run.camp = NextCampInRotation(run.camp, wrapped);
    TheGameState.actingCamp = uint8_t(run.camp);
    // The turn number rises only when the search starts again from camp 1, so one turn covers one
    // pass over the camps.
    if (wrapped) {
        ++TheBattleRecord.turn;
        TheGameState.tacticalTurn = TheBattleRecord.turn;
    }
    PlayBgm(kBgmCampBase + (run.camp != 0 ? run.camp : PlayerCampWork));
    run.rotationRequest = false;
    // Clearing the flag is what makes StepThinkRun end the run when the player's camp is due.
    if (run.camp == 0) ComputerExecutingFlag = false;
}

/// An aircraft out of supply burns fuel for the moves it did not make; at 0 it crashes.
void BurnIdleFuel(int troop, uint8_t oldFlags)
{
    Troop& t = Troops[troop];
    // The flags come from the caller's copy because the troop's own have already been masked for
    // the new turn.
    if ((oldFlags & kTroopJustPlaced) || CacheUnitType(t.unitType, 0) != 0) return;
    if (t.altitude > kAircraftClassLast || (t.flag & kTroopOffMapBits)) return;
    uint32_t kinds = 0;
    if (GetTroopSupplyKinds(troop, kinds)) return;
    const int half = t.df_mv_mx / 2;
    // Moves short of half of df_mv_mx cost one fuel each: with df_mv_mx 10 and mv_ct 2, 5 - 2 = 3
    // is burned, and a fuel of 2 stops at 0, which is a crash.
    if (t.mv_ct < half) t.fuel = uint16_t(std::max(0, t.fuel - (half - t.mv_ct)));
    if (t.fuel != 0) return;
    ShowTroopMessage(troop, kCrashMessage);
    DeleteTroop(troop);
}

void TroopTurnUpkeep()
{
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (!IsOnMap(t)) continue;
        const uint8_t oldFlags = t.flag;
        // Troops that acted recover 2 instead of 5; the result stops at 0, so a fatigue of 4 after
        // a rest becomes 0, not -1.
        t.fatigue = int8_t(std::max(0, t.fatigue - ((oldFlags & kTroopActed) ? kFatigueActed : kFatigueRested)));
        t.flag &= kTurnKeptFlags;
        BurnIdleFuel(i, oldFlags);
    }
}

void RecoverBattleBuildings()
{
    // The first building of kind 0 ends the list.
    for (int i = 0; i < kBuildingCount && Buildings[i].kind != 0; ++i) {
        Building& b = Buildings[i];
        if (b.occupyLeft >= b.durability) continue;
        // The step is 10 up to 240, and anything above goes straight to 250; durability then caps
        // it. 95 with durability 100 becomes 105, then 100.
        const int raised = b.occupyLeft > kRecoveryNearFull ? kRecoveryFull : b.occupyLeft + kRecoveryStep;
        b.occupyLeft = uint8_t(std::min<int>(raised, b.durability));
    }
}

void RestoreTroopPoints()
{
    bool idle = false;
    for (int i = 0; i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        if (!IsOnMap(t)) continue;
        t.at_mx = t.df_at_mx;
        // Fuel limits the moves: df_mv_mx 12 with fuel 5 gives 5. This therefore has to run after
        // the idle burn and the supply of the same turn.
        t.mv_mx = uint8_t(std::min<int>(t.df_mv_mx, t.fuel));
        // BurnIdleFuel needs last turn's count, so the reset must not come before TroopTurnUpkeep.
        t.mv_ct = 0;
        if (t.df_at_mx == 0) idle = true;
    }
    if (idle) AskMessageBox("行動値のない部隊がいます", "Korvalis", 0);
}

void RebuildAndRedrawSight()
{
    RebuildSightMapAll();
    RebuildSightMap();
    RedrawViewMap(0);
    NotifyHQMap(kHQRefreshAll);
}

void ReportTurnStart()
{
    char digits[kFullWidthNumberBytes] = {};
    ToFullWidthNumber(digits, TheBattleRecord.turn);
    ShowReport(kTurnTicks, kTurnSound, (plat::SjisToUtf8(digits) + " ターン 開始").c_str());
}

bool IsTargetedAction(int action) { return action == kCmdAttack || action == kCmdFire; }

}  // namespace

bool IsThinkRunning() { return run.running; }
void SetThinkRunning(bool running) { run.running = running; }
bool IsThinkPaused() { return run.paused; }
int CurrentThinkCamp() { return run.camp; }

void ToggleThinkPause()
{
    // Both values are flipped, not set, so a second call undoes the first only if nothing else
    // changed ComputerExecutingFlag in between.
    run.paused = !run.paused;
    ComputerExecutingFlag = !ComputerExecutingFlag;
}

void SetThinkEndsPlayerTurn(int computerFinishes)
{
    run.finishPlayerTurn = computerFinishes != 0;
    for (int i = 0; Troops && i < kTroopCount; ++i) {
        Troop& t = Troops[i];
        // Troops of the player that have already spent part of at_mx are closed for the turn,
        // whichever way `computerFinishes` is set; the flag also gives them the smaller fatigue
        // recovery.
        if (t.camp == 0 || t.camp != PlayerCampWork || t.at_mx >= t.df_at_mx) continue;
        t.at_mx = 0;
        t.flag |= kTroopActed;
    }
    RedrawViewMap(0);
}

void PrepareThinkStart()
{
    ComputerExecutingFlag = true;
    // The player's turn is stored as 0, but the rotation must continue after the player's real
    // camp number, not from the start of the order.
    run.camp = TheGameState.actingCamp != 0 ? TheGameState.actingCamp : PlayerCampWork;
    ClearThinkAction();
}

int PrepareThinkResume()
{
    if (TheGameState.actingCamp == 0) return 1;
    ComputerExecutingFlag = true;
    // One camp back, because BeginThinkRun searches from the next number: a saved camp 5 becomes 4
    // and the search finds 5 again. Camp 1 becomes 0 and is found without a wrap, so the turn is
    // not counted twice.
    run.camp = TheGameState.actingCamp - 1;
    TheGameState.actingCamp = uint8_t(run.camp);
    return 0;
}

void BeginThinkRun()
{
    TheActionRequest.action = kThinkNoAction;
    // When the computer finishes the player's turn there is no rotation yet: the run starts with
    // the player's own camp and rotates once that plan is finished.
    if (!run.finishPlayerTurn) {
        run.rotationRequest = true;
        StartNextCampTurn();
    }
    run.busy = false;
    ResetThinkOrders();
    run.running = true;
    SetCmdModeThinkRun();
    UpdateCommandState(false);
}

int StepThinkRun()
{
    // A step that arrives while a request is still being executed does nothing, so requests never
    // nest.
    if (run.busy) return 0;
    if (!ThinkTacticsStep(run.camp)) return 0;
    RepaintThinkWindow();
    if (IsTurnOver()) {
        ComputerExecutingFlag = false;
        run.running = false;
        return 1;
    }
    // A finished plan passes the turn to the next camp; any other completed step carries one
    // request to execute.
    if (TheActionRequest.status == kThinkPlanFinished) {
        run.rotationRequest = true;
        StartNextCampTurn();
        ClearThinkAction();
        TheActionRequest.action = kThinkNoAction;
    } else {
        run.busy = true;
        ExecuteActionRequest();
        run.busy = false;
    }
    if (ComputerExecutingFlag) return 0;
    run.running = false;
    return 1;
}

void EndThinkRun()
{
    run.rotationRequest = true;
    if (ComputerExecutingFlag) {
        // Interrupted while a computer camp acts: a save resumes with that camp.
        TheGameState.actingCamp = uint8_t(run.camp);
        return;
    }
    run.running = false;
    run.finishPlayerTurn = false;
    TheGameState.actingCamp = 0;
    RedrawViewMap(0);
    // Any pending troop command is dropped before the turn upkeep changes or deletes troops.
    CancelTroopCommand();
    // A battle decided during the run has left the tactics phase: no turn starts.
    if (TheGameState.phase != kPhaseTactics) return;
    StartBattleTurn();
    if (TheGameState.phase != kPhaseTactics) return;
    SetCmdModeTactics();
    UpdateCommandState(false);
}

void ExecuteActionRequest()
{
    ActionRequest& r = TheActionRequest;
    if (r.action == kThinkNoAction) return;
    const bool targeted = IsTargetedAction(r.action);
    // Both troops are tested before anything is picked, so a stale request leaves no pick.
    if (!IsTroopInUse(r.troop) || (targeted && !IsTroopInUse(r.targetTroop))) {
        r.action = kThinkNoAction;
        return;
    }
    ShowTroopTest(r.troop + 1);
    const Troop& t = Troops[r.troop];
    const uint32_t own = PackHex(t.x, t.y);
    const uint32_t dest = PackHex(r.x, r.y);
    // An action without a target names the acting troop itself as the other troop.
    const int other = targeted ? r.targetTroop : r.troop;
    PickMoveTroop(own, r.troop);
    // A move with an action goes in two stages: the destination is chosen under kCmdMove, then the
    // command is switched so that ConfirmCommand receives the requested action. Without a move,
    // the action is set first and the choice is made on the other troop.
    if (dest != own) {
        TheTroopCommand.command = kCmdMove;
        ChooseDestination(dest, r.troop);
        TheTroopCommand.command = r.action;
    } else {
        TheTroopCommand.command = r.action;
        ChooseDestination(dest, other);
    }
    ConfirmCommand(dest, other);
    r.action = kThinkNoAction;
}

// Also puts `lastPicked` back to the last index, so the next search begins at troop index 0.
void ResetBattleTurnState() { run = RunState{}; }

// The order matters: upkeep reads last turn's flags and moves, supply follows, and points are
// restored from the resulting fuel. The winner is checked after weak camps withdraw, and a decided
// battle returns before the turn report and the reinforcements.
void StartBattleTurn()
{
    CheckTroopData();
    TroopTurnUpkeep();
    RecoverBattleBuildings();
    PurgeBattleForces();
    SupplyAllTroops();
    ShowFundsStatus();
    RestoreTroopPoints();
    if (AutoWithdrawWeakCamps() > 0) RecountAreaSummaries();
    if (const int winner = CheckAreaWinner(0)) {
        ReportBattleWin(winner);
        EndAreaBattle(winner);
        LeaveDecidedBattle();
        return;
    }
    RefreshStatusGauge();
    RebuildAndRedrawSight();
    if (TheBattleRecord.turn != 0) ReportTurnStart();
    SetFrameMenu();
    ArriveReinforcements();
}

int CheckWinAtTurnEnd()
{
    const int winner = CheckAreaWinner(1);
    if (winner != 0) ReportBattleWin(winner);
    // Called without a winner too; only the report is left out then.
    return EndAreaBattle(winner);
}

void ArriveReinforcements()
{
    if (DropAbsentCampEntries() > 0) RefreshDivLists();
    const int turn = TheBattleRecord.turn;
    bool ownArrive = false;
    for (const BattleParticipant& e : TheBattleRecord.participants) {
        // Only entries due exactly this turn are handled. The player's are just noted, so several
        // of them still give one report and one deployment window after the other camps' arrivals.
        if (e.camp == 0 || e.arrivalTurn != turn) continue;
        if (e.camp == PlayerCampWork) {
            ownArrive = true;
            continue;
        }
        if (!IsBattleCampPresent(e.camp)) continue;
        ShowReport(kAlliesTicks, kAlliesSound, (CampNameText(e.camp) + "に\n援軍がきた").c_str());
        if (e.division == 0) continue;
        AutoDeployDivision(e.division, e.side);
        // Rebuilt after each deployment, so the map already shows this division when the next
        // arrival is reported.
        RebuildAndRedrawSight();
    }
    if (!ownArrive) return;
    ShowReport(kAlliesTicks, kOwnReinforcementSound, "援軍が到着しました");
    BuildDeployList(PlayerCampWork, 1);
    FrameOpenDeployWin(PlayerCampWork);
}

void SelectNextTroop()
{
    int from = run.lastPicked;
    if (TheTroopCommand.troop != kNoTroop) {
        from = int(TheTroopCommand.troop);
        TheTroopCommand.command = kCmdCancel;
        ExecTroopCommand();
        // If the cancel leaves a troop selected, the search is given up and that selection stays.
        if (TheTroopCommand.troop != kNoTroop) return;
        ClearSubTroop();
    }
    // The search wraps and tests the starting troop last, so a sole usable troop is found again;
    // with none usable, `lastPicked` stays as it was.
    for (int step = 1; step <= kTroopCount; ++step) {
        const int i = (from + step) % kTroopCount;
        const Troop& t = Troops[i];
        if (t.camp == 0 || t.camp != PlayerCampWork || !IsOnMap(t) || t.mv_mx == 0 || t.at_mx == 0) continue;
        run.lastPicked = i;
        SelectTroop(i + 1);
        return;
    }
}

void RefreshMapViews()
{
    if (TheSettings.viewSight < kSightLayersWithRebuild) RebuildSightMap();
    RedrawViewMap(1);
    NotifyHQMap(kHQRefreshSight);
}
