// The flow of phases: the game start, the end of a phase and the window set of each phase.
#include "rules/phase_flow.h"

#include "data/alliances.h"
#include "data/game_block.h"
#include "data/game_setup.h"
#include <cstdio>
#include <iterator>
#include <string>
#include "data/area_summaries.h"
#include "data/campaign_tables.h"
#include "data/name_tables.h"
#include "data/rule_functions.h"
#include "data/troop_check.h"
#include "rules/area_resolution.h"
#include "rules/battle_turns.h"
#include "rules/deployment.h"
#include "rules/division_moves.h"
#include "rules/division_targets.h"
#include "rules/move_machine.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/weapon_development.h"
#include "shell/command_state.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "shell/sound.h"
#include "think/strategy.h"
#include "think/terrain_regions.h"
#include "think/think_commands.h"
#include "windows/battle_funds.h"
#include "windows/info_services.h"

// Holds the battle's area index plus one while the phase 3 windows are set, so area 0 is stored as
// 1 and 0 means no battle area. ShowPhaseWindows clears it on entry and ShowBattleWindows then
// fills it.
uint8_t BattleAreaMarker = 0;
// Set once StartGame has installed the frame menu, so a later StartGame skips that block until
// ResetPhaseFlowState clears the flag.
uint8_t MenuSetFlag = 0;

namespace {

constexpr int kDeclined = 1, kEnded = 0;
constexpr int kWorldModeTerritory = 1, kWorldModeDivisions = 2;
constexpr int kHQRefreshSight = 2;
constexpr int kLineMapChanged = 1;
constexpr int kNewGame = 1;  ///< StartGame after a map was opened

// The HQ map setting: 2 reopen it when a battle starts, 1 not. Only the window set that ends a
// battle records it, so an HQ map the player closed stays closed until then.
constexpr uint8_t kHQReopen = 2, kHQStayClosed = 1;

struct PhaseFlowState {
    uint8_t hqSetting = kHQReopen;
    bool tacticsWindowsUp = false;  ///< the last window set was phase 3's
};

PhaseFlowState flow;

// Keep leaves a window exactly as it is, open or closed. The tables column acts on Close alone.
enum class Win : uint8_t { Keep, Open, Close };

/// One row of the window sets; the HQ map and the deployment window of phase 3 follow rules
/// of their own.
struct PhaseWindowRow {
    Win world;
    Win view;      ///< the view map and the selected-troop panel
    Win tables;    ///< the troop table and the division table
    Win gameEnd;
    int worldMode; ///< display mode set when the world map opens; 0 none
};

// Indexed by phase number, so the row order is fixed. The fallback row must stay last, because
// RowOf finds it by the table's size.
constexpr PhaseWindowRow kPhaseWindows[] = {
    {Win::Keep, Win::Close, Win::Close, Win::Close, 0},                    // 0 初期
    {Win::Open, Win::Close, Win::Close, Win::Close, kWorldModeDivisions},  // 1 戦略
    {Win::Open, Win::Close, Win::Close, Win::Close, 0},                    // 2 実行
    {Win::Close, Win::Open, Win::Keep, Win::Close, 0},                     // 3 戦術
    {Win::Keep, Win::Close, Win::Keep, Win::Close, 0},                     // 4 他国
    {Win::Close, Win::Close, Win::Close, Win::Open, 0},                    // 5 終了
    {Win::Keep, Win::Close, Win::Close, Win::Close, 0},                    // any other value
};

// With seven rows kOther is 6: phase 5 gets its own row, while 6 or -1 both get the last one.
const PhaseWindowRow& RowOf(int phase)
{
    constexpr int kOther = int(std::size(kPhaseWindows)) - 1;
    return kPhaseWindows[phase >= 0 && phase < kOther ? phase : kOther];
}

void ApplyWorld(const PhaseWindowRow& row)
{
    if (row.world == Win::Open) {
        FrameOpenWorldMap();
        // Mode 0 leaves the map in whatever mode it had, as in the row of phase 2.
        if (row.worldMode) SetWorldMapMode(row.worldMode);
    } else if (row.world == Win::Close) {
        FrameCloseWorldMap();
    }
}

void ApplyView(Win view)
{
    if (view == Win::Open) {
        FrameOpenViewMap();
        FrameOpenSubTroopWin();
    } else if (view == Win::Close) {
        FrameCloseViewMap();
        FrameCloseSubTroopWin();
    }
}

void ApplyTables(Win tables)
{
    if (tables != Win::Close) return;
    FrameCloseTroopList();
    FrameCloseDivList();
}

void ApplyGameEnd(Win gameEnd)
{
    if (gameEnd == Win::Open) FrameOpenGameEnd();
    else if (gameEnd == Win::Close) FrameCloseGameEnd();
}

/// The HQ map and the deployment window of the battle.
void ShowBattleWindows()
{
    BattleAreaMarker = uint8_t(TheBattleRecord.area + 1);
    // Opens the HQ map only on the first call of a battle. Showing phase 3 again while its windows
    // are up leaves a map the player closed alone.
    if (!flow.tacticsWindowsUp && flow.hqSetting == kHQReopen) FrameOpenHQMap();
    flow.tacticsWindowsUp = true;
    // With nothing to deploy, neither the funds step nor the deployment window follows.
    if (BuildDeployList(PlayerCampWork, 0) > 0) {
        BringFundsToBattle(1);
        FrameOpenDeployWin(PlayerCampWork);
    }
}

void CloseBattleWindows()
{
    // Must run before FrameCloseHQMap, or the map would always be recorded as closed. The guard
    // matters because every phase other than 3 comes through here, and a change from phase 1 to 2
    // must not overwrite the choice made in the last battle.
    if (flow.tacticsWindowsUp) flow.hqSetting = IsHQMapOpen() ? kHQReopen : kHQStayClosed;
    flow.tacticsWindowsUp = false;
    FrameCloseHQMap();
    FrameCloseDeployWin();
}

/// The strategies of the computer camps still in play, then the moves.
void EndStrategyPhase()
{
    // capitalArea is one-based, so 0 means the camp has no capital and takes no further part.
    auto inPlay = [](int camp) { return camp != PlayerCampWork && Camps[camp - 1].capitalArea != 0; };
    for (int camp = 1; camp <= kCampCount; ++camp)
        if (inPlay(camp)) ThinkStrategy(camp);
    // The counts are taken after every computer camp has planned and before any camp's strategy is
    // ended, which is why the camps are walked in two separate loops.
    CountPlacedDivisions();
    CountAreaTargetDivisions();
    for (int camp = 1; camp <= kCampCount; ++camp)
        if (inPlay(camp)) EndCampStrategy(camp);
    ResolveDivisionMoves();
}

/// The end of the execution phase: the remaining areas are resolved, unless the player goes
/// back to fight them.
void EndExecutePhase(GameStateCursor& state)
{
    // EndPhase has already advanced the state to phase 3 here, so going back means setting phase 2
    // again. The windows still show phase 2 and need no change. Without pending divisions the
    // question is skipped.
    if (CountPendingBattleDivisions() != 0 &&
        AskMessageBox("未処理戦闘エリアがありますが\nフェーズを更新しますか？", "Korvalis", kAskQuestion) != kAnswerOk) {
        state.SetPhase(kPhaseExecute);
        return;
    }
    state.NextPhase();
    ShowPhaseWindows(kPhaseOthers);
    RunAreaProcessing();
    CheckTroopData();
}

// Reads the name after the given phase, so the phase must be below the last one; EndPhase turns
// kPhaseEnd away before calling.
std::string EndPhaseQuestion(int phase)
{
    char text[128];
    if (phase == kPhaseExecute)
        std::snprintf(text, sizeof text, "%sフェーズを終了し\n他国を処理します。", PhaseNames[phase]);
    else
        std::snprintf(text, sizeof text, "%sフェーズを終了し\n%sフェーズへ行きます", PhaseNames[phase], PhaseNames[phase + 1]);
    return text;
}

bool StartNewGameDialogs()
{
    const int confirmed = FrameShowCampSetup();
    TakeCampWorkCopies(CampCopies::kAll);
    GameStateCursor state;
    state.SetPhase(kPhaseInitial);
    ShowPhaseWindows(kPhaseInitial);
    // The character dialog appears only after the camp setup was confirmed. If either is declined,
    // the game stays in the initial phase with the world map closed.
    if (!confirmed || !FrameShowUserChar()) {
        FrameCloseWorldMap();
        return false;
    }
    state.SetPhase(kPhaseStrategy);
    state.SetPlayerCamp(PlayerCampWork);
    state.SetViewMask(PlayerSideMaskWork);
    BuildDevelopList();
    return true;
}

void TellOpenWindows()
{
    RedrawViewMap(1);
    RefreshLineMap(kLineMapChanged);
    NotifyHQMap(kHQRefreshSight);
    FrameRedrawAreaList();
    FrameRedrawCampList();
}

}  // namespace

void RebuildSightForViewer()
{
    RebuildSightMapAll();
    RebuildSightMap();
}

void ResetPhaseFlowState()
{
    flow = PhaseFlowState{};
    BattleAreaMarker = 0;
    MenuSetFlag = 0;
}

// A value of 1 starts a new game through the dialogs; any other value restores the player, sight
// mask and counts from the loaded state. Both paths then share the sight, menu and window steps.
void StartGame(int opened)
{
    const bool newGame = opened == kNewGame;
    ResetBattleTurnState();
    ComputerExecutingFlag = false;
    if (newGame) {
        PlayerSideMaskWork = 0;
        PlayerCampWork = 1;
    }
    BattleAreaMarker = 0;
    FrameCloseGameEnd();
    if (IsWorldMapOpen()) {
        SetWorldMapMode(kWorldModeTerritory);
        RedrawWorldMap();
        UpdateWorldMapWindow();
    } else {
        FrameOpenWorldMap();
    }
    if (newGame) {
        // A cancelled start leaves before the menu and sight are set up, so MenuSetFlag keeps its
        // value.
        if (!StartNewGameDialogs()) return;
    } else {
        FixTroopPacks();
        CheckTroopData();
        RestoreLoadedGameState();
        ShowFundsStatus();
    }
    ClearMoveSelect();
    RebuildSightForViewer();
    if (!MenuSetFlag) {
        SetFrameMenu();
        RedrawFrameMenuBar();
        MenuSetFlag = 1;
    }
    GameStateCursor state;
    ShowPhaseWindows(state.GetPhase());
    TellOpenWindows();
    ClearMoveSelect();
    // Resumes the turn only inside a running battle: with a limit of 12, turn 12 still resumes and
    // turn 13 does not.
    if (state.GetPhase() == kPhaseTactics && TheBattleRecord.turn <= TheBattleRecord.turnLimit &&
        state.GetActingCamp() != 0) {
        CheckTroopData();
        ResumeThinkTurn();
    }
}

void RestoreLoadedGameState()
{
    GameStateCursor state;
    // The work variables come first because later steps, such as the camp switch check, read them.
    // A new game copies in the opposite direction, from the work variables into the state.
    PlayerCampWork = uint8_t(state.GetPlayerCamp());
    PlayerSideMaskWork = uint8_t(state.GetViewMask());
    TakeCampWorkCopies(CampCopies::kAll);
    CountPlacedDivisions();
    UpdateAreaSight();
    CountAreaTargetDivisions();
    RefreshMapViews();
    FrameCheckCampSwitch(PlayerCampWork);
    ClearMoveSelect();
    MakeTerrainGraspMap();
    ScrollHistListEnd();
}

// Answers 1 when the phase was not ended and 0 otherwise, including when the player goes back to
// pending battles. The switch tests the phase just entered, so each case does the closing work of
// the one before it.
int EndPhase()
{
    GameStateCursor state;
    const int phase = state.GetPhase();
    if (phase >= kPhaseEnd) return kDeclined;  // the game is over: no phase follows
    if (AskMessageBox(EndPhaseQuestion(phase), "Korvalis", kAskQuestion) != kAnswerOk) return kDeclined;
    switch (state.NextPhase()) {
    case kPhaseExecute:
        EndStrategyPhase();
        break;
    case kPhaseTactics:
        EndExecutePhase(state);
        // Returns directly because EndExecutePhase does its own window change and troop check.
        return kEnded;
    case kPhaseOthers:
    case kPhaseEnd:
        // Ending phase 3 or 4 wraps round to strategy.
        state.SetPhase(kPhaseStrategy);
        break;
    default:
        break;
    }
    CheckTroopData();
    ShowPhaseWindows(state.GetPhase());
    return kEnded;
}

void ShowPhaseWindows(int phase)
{
    BattleAreaMarker = 0;
    const PhaseWindowRow& row = RowOf(phase);
    // A negative entry leaves the current music playing.
    if (const int piece = BgmEntryOfPhase(phase, PlayerCampWork); piece >= 0) PlayBgm(piece);
    ApplyWorld(row);
    ApplyView(row.view);
    if (phase == kPhaseTactics) ShowBattleWindows();
    else CloseBattleWindows();
    ApplyTables(row.tables);
    ApplyGameEnd(row.gameEnd);
    SetFrameMenu();
    RedrawWorldMap();
    RefreshStatusGauge();
}

void SetGamePhase(int phase)
{
    GameStateCursor().SetPhase(phase);
    ShowPhaseWindows(phase);
}

// A camp counts as holding only if its capital's area still names it: capitalArea 5 looks at
// Areas[4], whose capitalOf must equal the camp. When no hostile pair remains, this also sets the
// end phase, but does not switch the windows.
int IsGameOver()
{
    uint8_t holding[kCampCount] = {};
    for (int camp = 1; camp <= kCampCount; ++camp) {
        const int area = Camps[camp - 1].capitalArea - 1;
        holding[camp - 1] = IsAreaIndexValid(area) && Areas[area].capitalOf == camp;
    }
    if (CountHostilePairs(holding) != 0) return 0;
    GameStateCursor().SetPhase(kPhaseEnd);
    return 1;
}

// Counts divisions, not areas: two player divisions in one contested area give 2.
int CountPendingBattleDivisions()
{
    int pending = 0;
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (d.camp == 0 || d.camp != PlayerCampWork || d.carrier != 0) continue;
        // Checked before the row-major index below, since a position off the map would read
        // outside Areas or land in another row.
        if (d.areaX < 0 || d.areaX >= kAreaColumns || d.areaY < 0 || d.areaY >= kAreaRows) continue;
        if (Areas[d.areaX + kAreaColumns * d.areaY].flags & kAreaContested) ++pending;
    }
    return pending;
}
