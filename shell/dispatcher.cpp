// The command dispatcher: one table row per command or range of commands.
#include "shell/dispatcher.h"

#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/campaign_tables.h"
#include "data/file_commands.h"
#include "data/game_block.h"
#include "data/rule_functions.h"
#include "rules/battle_turns.h"
#include "rules/division_targets.h"
#include "rules/phase_flow.h"
#include "rules/sight_map.h"
#include "rules/troop_command.h"
#include "rules/troop_command_back.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/message_box.h"
#include "shell/notify.h"
#include "shell/options.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "think/think_commands.h"
#include "think/think_windows.h"
#include "windows/info_services.h"

// Turns a command id from the frame into a call of the matching handler. DoFrameCommand strips the
// id to its low word, looks up its row in kCommands, cancels a troop command in progress if the
// row asks for it, and runs the handler; ids without a row go to the active child window. Handlers
// are thin: they toggle windows, forward to the rules and data code, or change shared settings and
// player state and then refresh the views. AcceleratorAllowed checks a key against the
// command-state table, and RefreshAfterCampSwitch brings the views in line with a new player camp.
// This flag is set by the first test key and lets the second one open the popup.
bool TestKeyArmed = false;
// Flips between 0 and 1 with command 40023.
std::uint8_t ReconSatelliteTest = 0;

namespace {

constexpr int kHandled = 0;
constexpr int kNotHandled = 1;
// Higher bits of the word are dropped: 0x10014 becomes 0x14, command 20.
constexpr int kCommandIdMask = 0xFFFF;   ///< the id is the command word's low word
constexpr int kWinReportTicks = 100;     ///< the victory report flashes long
constexpr int kWinReportSound = 3;       ///< "WIN.WAV"
constexpr int kOpenMap = 1, kOpenGame = 2, kOpenEither = 7;  ///< OpenGameOrMap modes
constexpr int kStartResumed = 0;         ///< StartGame after the emergency resume
constexpr int kDeployWinCampCode = 1;    ///< deployment window: the camp changed
constexpr int kTroopTableResort = 1;     ///< troop table: re-sort
constexpr int kUnitTableRebuild = 2;     ///< unit-type table: rebuild
constexpr int kHQRefreshAll = 1, kHQRefreshSight = 2;

using Handler = int (*)(FrameHost&, int command, CommandParam param);

// Both ends of the range are inclusive; a handler that serves several ids tells them apart by the
// command it receives.
struct CommandRow {
    int first;       ///< first command id of the row
    int last;        ///< last command id of the row
    // Set for commands that must not run while a troop command is half given.
    bool cancel;     ///< cancels a troop command in progress first
    Handler run;
};

int Help(FrameHost& f, int, CommandParam) { f.OpenHelp(); return kHandled; }
int Exit(FrameHost& f, int, CommandParam) { f.RequestClose(); return kHandled; }
int About(FrameHost& f, int, CommandParam) { f.ShowAboutBox(); return kHandled; }
int Tile(FrameHost& f, int, CommandParam) { f.TileChildren(); return kHandled; }
int Cascade(FrameHost& f, int, CommandParam) { f.CascadeChildren(); return kHandled; }
int Arrange(FrameHost& f, int, CommandParam) { f.ArrangeIcons(); return kHandled; }
int CloseChildren(FrameHost& f, int, CommandParam) { f.CloseChildren(); return kHandled; }
int CloseInfos(FrameHost&, int, CommandParam) { CloseAllDataInfo(); return kHandled; }
int Nothing(FrameHost&, int, CommandParam) { return kHandled; }

int EndPlayerAction(FrameHost& f, int, CommandParam)
{
    // One menu command ends either a tactics turn or a whole phase. In tactics it goes back
    // through the dispatcher as command 11, whose result is returned.
    if (TheGameState.phase == kPhaseTactics)
        return DoFrameCommand(f, cmd::kTurnUpdate, 0);
    EndPhase();
    return kHandled;
}

int TurnUpdate(FrameHost&, int, CommandParam) { return CmdTurnUpdate(); }

int ThinkOrders(FrameHost& f, int command, CommandParam)
{
    // The two popup items act as a pair: exactly one is checked, and the check matches the value
    // handed to SetThinkEndsPlayerTurn.
    const bool byComputer = command == cmd::kThinkByComputer;
    SetThinkEndsPlayerTurn(byComputer ? 1 : 0);
    f.SetTestMenuCheck(cmd::kThinkByComputer, byComputer);
    f.SetTestMenuCheck(cmd::kThinkByUser, !byComputer);
    return kHandled;
}

int TacticsThink(FrameHost&, int, CommandParam) { OpenTacticsThinkMap(); return kHandled; }
int StrategyThink(FrameHost&, int, CommandParam) { OpenStrategyEvalMap(); return kHandled; }

int TestPopup(FrameHost& f, int, CommandParam)
{
    // Without the arming key the command counts as handled but shows nothing.
    if (TestKeyArmed)
        f.ShowTestPopup();
    return kHandled;
}

int TestArm(FrameHost& f, int, CommandParam)
{
    // If the timer does not start, the gesture is not armed, so it cannot stay armed without a
    // timer.
    if (f.StartTestKeyTimer())
        TestKeyArmed = true;
    return kHandled;
}

int TroopTest(FrameHost&, int, CommandParam) { OpenTroopTest(); return kHandled; }

int CommandLineFile(FrameHost& f, int, CommandParam)
{
    // 0 means nothing was opened and no game starts; another value tells StartGame what was
    // opened.
    if (const int opened = OpenCommandLineFile(f.CommandLine()))
        StartGame(opened);
    return kHandled;
}

int OpenFile(FrameHost&, int command, CommandParam)
{
    // The row spans ids 20 to 22: 20 gives mode 1, 21 gives mode 2 and 22 gives mode 7.
    const int mode = command == cmd::kNewGame ? kOpenMap : command == cmd::kLoadGame ? kOpenGame : kOpenEither;
    if (const int opened = OpenGameOrMap(mode)) {
        StartGame(opened);
        // Of the three commands, only resuming a saved game puts up the frame menu here.
        if (command == cmd::kLoadGame)
            SetFrameMenu();
    }
    return kHandled;
}

int SaveAs(FrameHost&, int, CommandParam) { SaveGameAs(); return kHandled; }
int Emergency(FrameHost&, int, CommandParam) { EmergencySaveAndQuit(); return kHandled; }

int EmergencyResume(FrameHost&, int, CommandParam)
{
    if (ResumeEmergencySave()) {
        // The resumed state must be in place before StartGame, and the menu is chosen last because
        // it depends on the current phase.
        StartGame(kStartResumed);
        SetFrameMenu();
    }
    return kHandled;
}

int Overwrite(FrameHost&, int, CommandParam) { OverwriteSave(); return kHandled; }

int WorldMap(FrameHost&, int, CommandParam)
{
    // A minimised map is also open, so this test has to come first; otherwise the command would
    // close the map instead of bringing it back.
    if (IsWorldMapOpen() && IsWorldMapMinimised())
        RestoreWorldMap();
    else if (IsWorldMapOpen())
        FrameCloseWorldMap();
    else
        FrameOpenWorldMap();
    return kHandled;
}

int ViewMap(FrameHost&, int, CommandParam)
{
    if (IsViewMapOpen())
        FrameCloseViewMap();
    else
        FrameOpenViewMap();
    return kHandled;
}

int LineMap(FrameHost&, int, CommandParam)
{
    if (IsLineMapOpen())
        FrameCloseLineMap();
    else
        FrameOpenLineMap();
    return kHandled;
}

int HQMap(FrameHost&, int, CommandParam)
{
    if (IsHQMapOpen())
        FrameCloseHQMap();
    else
        FrameOpenHQMap();
    return kHandled;
}

int TableWindow(FrameHost&, int command, CommandParam)
{
    // The command id itself, 40 to 49, names the table window.
    if (IsTableWindowOpen(command))
        CloseTableWindow(command);
    else
        OpenTableWindow(command);
    return kHandled;
}

int MusicOnOff(FrameHost&, int, CommandParam)
{
    // Without MIDI the mode is left unchanged.
    if (!MidiPresent())
        return kHandled;
    // Off turns to automatic and every other mode turns to off, so a mode other than automatic is
    // not restored by pressing twice.
    if (BgmMode() == kSoundOff) {
        StartBgm();
        SetBgmMode(kSoundAuto);
    } else {
        StopBgm();
        SetBgmMode(kSoundOff);
    }
    return kHandled;
}

int NewDivision(FrameHost&, int, CommandParam) { FormDivision(0); return kHandled; }

int ToggleFog(FrameHost&, int, CommandParam)
{
    // Flips the fog bit alone. It comes first so that the rebuilds below work with the new
    // setting, and they in turn come before the redraw requests.
    TheSettings.gameMode1 ^= kGameFog;
    UpdateAreaSight();
    // The occupancy map is rebuilt only when the fog has just been lifted.
    if (!IsFogOfWarOn())
        RebuildOccupancyMap();
    RebuildSightMapAll();
    RebuildSightMap();
    PostRedrawWorldMap();
    PostRedrawViewMap(0);
    NotifyHQMap(kHQRefreshAll);
    return kHandled;
}

int Options(FrameHost&, int, CommandParam) { ShowOptionsDialog(); return kHandled; }

int EndingTest(FrameHost& f, int, CommandParam)
{
    // Goes through the dispatcher, so the row of command 8 applies in full, its cancelling of a
    // troop command included.
    DoFrameCommand(f, cmd::kCloseChildren, 0);
    CloseAllDataInfo();
    FrameCloseHQMap();
    f.ShowOpenMenu();
    RedrawFrameMenuBar();
    MenuSetFlag = 0;
    // The phase is set before the windows for it are shown, after the old windows and menu are
    // gone.
    GameStateCursor().SetPhase(kPhaseEnd);
    ShowPhaseWindows(kPhaseEnd);
    return kHandled;
}

int CampSwitch(FrameHost& f, int command, CommandParam)
{
    // Ids start at 111 for camp 1, so 118 is camp 8.
    const int camp = command - (cmd::kCampSwitchFirst - 1);
    // The order matters: the camp number indexes the table only once the table exists and the
    // number is valid.
    if (!Camps || !IsCampNoValid(camp) || Camps[camp - 1].capitalArea == 0)
        return kHandled;  // a camp out of play is ignored
    // The old check is removed while PlayerCampWork still holds the old camp; after the assignment
    // below its item could no longer be found. When both camps are the same, the second call sets
    // the check again.
    f.SetTestMenuCheck(cmd::kCampSwitchFirst - 1 + PlayerCampWork, false);
    f.SetTestMenuCheck(command, true);
    PlayerCampWork = static_cast<uint8_t>(camp);
    // The player's side is the camp's own bit joined with those of its allies. It must change
    // together with the camp, before the refresh that uses both.
    PlayerSideMaskWork = static_cast<uint8_t>(GetCampBit(camp) | Camps[camp - 1].allianceMask);
    RefreshAfterCampSwitch();
    return kHandled;
}

int ViewMapLayer(FrameHost&, int command, CommandParam param)
{
    // With no view map open the command is dropped, yet still counts as handled and does not reach
    // the active child.
    if (IsViewMapOpen())
        SendViewMapCommand(command, param);
    return kHandled;
}

int Withdraw(FrameHost&, int, CommandParam)
{
    // A dialog that answers false leaves the battle as it is.
    if (!ShowWithdrawDialog())
        return kHandled;
    // A withdrawal can decide the battle. If no valid camp has won, the fight goes on and nothing
    // is reported.
    const int winner = CheckAreaWinner(0);
    if (!IsCampNoValid(winner) || !Camps)
        return kHandled;
    // The report comes before the battle is closed, and leaving it comes last.
    ShowReport(kWinReportTicks, kWinReportSound, CampReportText(winner, "が勝利しました").c_str());
    EndAreaBattle(winner);
    LeaveDecidedBattle();
    return kHandled;
}

int NextTroop(FrameHost&, int, CommandParam) { SelectNextTroop(); return kHandled; }
// The result of SetTroopCommandMode becomes the dispatcher's result, unlike the handlers that
// answer kHandled.
int TroopMode(FrameHost&, int command, CommandParam) { return SetTroopCommandMode(command); }

int DivisionCommand(FrameHost&, int command, CommandParam)
{
    struct Code {
        int command, code;
    };
    // Codes do not follow the ids: 40003 is code 2 and 40004 is code 1, while battle, 40012,
    // follows as 8. Hence a table and not a subtraction.
    static constexpr Code kCodes[] = {
        {cmd::kDivisionReform, 1}, {cmd::kDivisionDelete, 2},     {cmd::kDivisionStop, 3},
        {cmd::kDivisionTransport, 4}, {cmd::kDivisionDeploy, 5}, {cmd::kDivisionEditTroops, 6},
        {cmd::kDivisionMoveTroops, 7}, {cmd::kBattle, 8},
    };
    // An id that is not listed posts nothing.
    for (const Code& c : kCodes)
        if (c.command == command)
            PostWorldMapDivisionCommand(c.code);
    return kHandled;
}

int StopAction(FrameHost&, int, CommandParam) { EndTroopCommand(); return kHandled; }
int ComputerFinishes(FrameHost&, int, CommandParam) { CmdComputerTurnUpdate(); return kHandled; }

int ThinkPause(FrameHost&, int, CommandParam)
{
    // Pressing the key with no computer run in progress has no effect.
    if (IsThinkRunning())
        ToggleThinkPause();
    return kHandled;
}

int ReconSatellite(FrameHost&, int, CommandParam)
{
    ReconSatelliteTest ^= 1;
    return kHandled;
}

// The ranges do not overlap, so the order of rows is free. A range takes in every id between its
// ends: 40014 to 40017 all reach TroopMode, while 40018 has its own row. A new id placed inside a
// range needs a handler that knows it, or the range must be split.
constexpr CommandRow kCommands[] = {
    {cmd::kHelp, cmd::kHelp, false, Help},
    {cmd::kExit, cmd::kExit, false, Exit},
    {cmd::kAbout, cmd::kAbout, false, About},
    {cmd::kTile, cmd::kTile, false, Tile},
    {cmd::kCascade, cmd::kCascade, true, Cascade},
    {cmd::kArrangeIcons, cmd::kArrangeIcons, true, Arrange},
    {cmd::kCloseChildren, cmd::kCloseChildren, true, CloseChildren},
    {cmd::kCloseAllInfo, cmd::kCloseAllInfo, false, CloseInfos},
    {cmd::kEndPlayerAction, cmd::kEndPlayerAction, false, EndPlayerAction},
    {cmd::kTurnUpdate, cmd::kTurnUpdate, false, TurnUpdate},
    {cmd::kThinkByUser, cmd::kThinkByComputer, true, ThinkOrders},
    {cmd::kTestTacticsThink, cmd::kTestTacticsThink, false, TacticsThink},
    {cmd::kTestStrategyThink, cmd::kTestStrategyThink, false, StrategyThink},
    {cmd::kTestPopup, cmd::kTestPopup, false, TestPopup},
    {cmd::kTestArm, cmd::kTestArm, false, TestArm},
    {cmd::kTroopTest, cmd::kTroopTest, false, TroopTest},
    {cmd::kOpenCommandLine, cmd::kOpenCommandLine, false, CommandLineFile},
    {cmd::kNewGame, cmd::kOpenFile, true, OpenFile},
    {cmd::kSaveAs, cmd::kSaveAs, true, SaveAs},
    {cmd::kEmergencySave, cmd::kEmergencySave, true, Emergency},
    {cmd::kEmergencyResume, cmd::kEmergencyResume, true, EmergencyResume},
    {cmd::kOverwriteSave, cmd::kOverwriteSave, true, Overwrite},
    {cmd::kWorldMap, cmd::kWorldMap, false, WorldMap},
    {cmd::kViewMap, cmd::kViewMap, true, ViewMap},
    {cmd::kLineMap, cmd::kLineMap, false, LineMap},
    {cmd::kHQMap, cmd::kHQMap, true, HQMap},
    {cmd::kEnter, cmd::kEnter, false, Nothing},
    {cmd::kUnitTable, cmd::kHistoryTable, false, TableWindow},
    {cmd::kMusicOnOff, cmd::kMusicOnOff, false, MusicOnOff},
    {cmd::kFormDivision, cmd::kFormDivision, false, NewDivision},
    {cmd::kToggleFog, cmd::kToggleFog, true, ToggleFog},
    {cmd::kOptions, cmd::kOptions, true, Options},
    {cmd::kEndingTest, cmd::kEndingTest, true, EndingTest},
    {cmd::kCampSwitchFirst, cmd::kCampSwitchLast, false, CampSwitch},
    {cmd::kHighRadar, cmd::kSonar, false, ViewMapLayer},
    // The view map's sizes and looks go to it, not to the active child (the line map).
    {cmd::kViewSize6, cmd::kViewSize6 + 4, false, ViewMapLayer},
    {cmd::kRealHexes, cmd::kHexFrames, false, ViewMapLayer},
    {cmd::kWithdrawDivision, cmd::kWithdrawDivision, true, Withdraw},
    {cmd::kNextTroop, cmd::kNextTroop, false, NextTroop},
    {cmd::kTroopModeFirst, cmd::kTroopModeFirst, false, TroopMode},
    {cmd::kDivisionDelete, cmd::kDivisionMoveTroops, false, DivisionCommand},
    {cmd::kBattle, cmd::kBattle, false, DivisionCommand},
    {cmd::kBomb, cmd::kOccupy, false, TroopMode},
    {cmd::kStopAction, cmd::kStopAction, false, StopAction},
    {cmd::kComputerFinishesTurn, cmd::kComputerFinishesTurn, false, ComputerFinishes},
    {cmd::kThinkPause, cmd::kThinkPause, false, ThinkPause},
    {cmd::kReconSatellite, cmd::kReconSatellite, false, ReconSatellite},
};

const CommandRow* FindRow(int command)
{
    // The first matching row wins, so an overlapping range added later would be hidden by the
    // earlier one.
    for (const CommandRow& row : kCommands)
        if (command >= row.first && command <= row.last)
            return &row;
    return nullptr;
}

}  // namespace

int DoFrameCommand(FrameHost& frame, int commandWord, CommandParam param)
{
    const int command = commandWord & kCommandIdMask;
    const CommandRow* row = FindRow(command);
    if (!row) {
        // The child gets the masked id, not the full word. The answer 1 tells the caller that no
        // row took the command, whatever the child did with it.
        frame.SendToActiveChild(command, param);
        return kNotHandled;
    }
    // Done before the handler runs, so it does not meet a pending troop command. Ids without a row
    // leave a pending command alone.
    if (row->cancel)
        CancelTroopCommand();
    // The handler's own value is passed on, so the answer can differ from kHandled for turn
    // updates and troop modes.
    return row->run(frame, command, param);
}

bool DispatcherHandles(int command) { return FindRow(command) != nullptr; }

bool AcceleratorAllowed(int command)
{
    const int entry = EntryOfCommand(command);
    // Commands outside the state table have no enabled bit to ask. Command 40022 has no entry and
    // passes, while command 20 in mode 5 has flags 0x02 and is refused below.
    if (entry < 0 || !DispatcherHandles(command))
        return true;  // pause, the test keys and the child's commands pass
    // Also refuses listed commands while the table is suspended, since that clears their enabled
    // bits, and before the table exists, when the flags read 0.
    return (CommandFlags(entry) & kCmdEnabled) != 0;
}

void RefreshAfterCampSwitch()
{
    // The caller must already have set PlayerCampWork and PlayerSideMaskWork. Area sight and
    // target counts are brought up to date before the windows are told.
    UpdateAreaSight();
    CountAreaTargetDivisions();
    PostRedrawWorldMap();
    PostTableWindow(cmd::kTroopTable, kTroopTableResort, 0);
    PostRedrawViewMap(0);
    // Hands over the new camp itself; the other notices carry just a code.
    PostDeployWin(kDeployWinCampCode, PlayerCampWork);
    PostTableWindow(cmd::kUnitTable, kUnitTableRebuild, 0);
    NotifyHQMap(kHQRefreshSight);
    // Both sight maps are rebuilt for the new side before the map views are refreshed, so
    // RefreshMapViews has to stay last.
    RebuildSightMapAll();
    RebuildSightMap();
    RefreshMapViews();
}
