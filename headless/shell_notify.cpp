// Headless window notifications: every notice recorded, so a test can see what was redrawn or
// told; no window is ever open.
#include "shell/notify.h"

#include <string>

#include "headless/recorder.h"
#include "windows/deploy_window.h"

using headless::UiRecorder;

namespace {

// Turns window commands into notice lines through Note, without opening a window. The queries
// about open windows answer false, except IsHQMapOpen, which follows the flag that FrameOpenHQMap
// and FrameCloseHQMap set. FrameOpenDeployWin goes beyond recording, as it also runs
// PlaceArrivingWaves.
bool hqMapOpen = false;  ///< the HQ map keeps its state, so the window sets can be followed

// Uses Notice, not Record, so that these lines stay out of Recorder::Messages() and tests
// comparing messages are not disturbed by redraws.
void Note(const std::string& line) { UiRecorder().Notice(line); }
// Plain int arguments convert to CommandParam on the way in, so one helper serves both.
std::string Num(CommandParam value) { return std::to_string(value); }

}  // namespace

void SetStatusText(std::string_view text) { Note("SetStatusText: " + std::string(text)); }
void SetStatusGauge(int filled, int pane) { Note("SetStatusGauge: " + Num(filled) + "," + Num(pane)); }
int RefreshStatusGauge() { Note("RefreshStatusGauge"); return 1; }
int RedrawStatusGauge() { Note("RedrawStatusGauge"); return 1; }
// Leaves no line at all, so Saw() cannot find this call, unlike PostRedrawWorldMap.
int PostRedrawViewMap(int) { return 0; }  // no view map is ever open
void PostFrameStartBgm() { Note("PostFrameStartBgm"); }
void RedrawFrameMenuBar() { Note("RedrawFrameMenuBar"); }
void MinimiseFrame() { Note("MinimiseFrame"); }
void RestoreFrame() { Note("RestoreFrame"); }
// Only noted: nothing is torn down and the run goes on.
void DestroyFrameWindow() { Note("DestroyFrameWindow"); }

int RedrawWorldMap() { Note("RedrawWorldMap"); return 0; }
int PostRedrawWorldMap() { Note("PostRedrawWorldMap"); return 0; }
void RedrawWorldMapArea(int area) { Note("RedrawWorldMapArea: " + Num(area)); }
// The argument is recorded as given, without taking the one off: a call with 5 reads
// "MarkWorldMapArea: 5".
int MarkWorldMapArea(int areaPlusOne) { Note("MarkWorldMapArea: " + Num(areaPlusOne)); return 0; }
int SetWorldMapMode(int mode) { Note("SetWorldMapMode: " + Num(mode)); return 0; }
int UpdateWorldMapWindow() { Note("UpdateWorldMapWindow"); return 0; }
void PostWorldMapDivisionCommand(int code) { Note("PostWorldMapDivisionCommand: " + Num(code)); }
// Stays false even after FrameOpenWorldMap, so a test follows the opening by its notice and not by
// this query.
bool IsWorldMapOpen() { return false; }
bool IsWorldMapMinimised() { return false; }
void RestoreWorldMap() { Note("RestoreWorldMap"); }
void FrameOpenWorldMap() { Note("FrameOpenWorldMap"); }
void FrameCloseWorldMap() { Note("FrameCloseWorldMap"); }

int RedrawViewMap(int erase) { Note("RedrawViewMap: " + Num(erase)); return 0; }
bool IsViewMapOpen() { return false; }
int FrameOpenViewMap() { Note("FrameOpenViewMap"); return 0; }
void FrameCloseViewMap() { Note("FrameCloseViewMap"); }
void SendViewMapCommand(int command, CommandParam param) { Note("SendViewMapCommand: " + Num(command) + "," + Num(param)); }

void RefreshLineMap(CommandParam param) { Note("RefreshLineMap: " + Num(param)); }
bool IsLineMapOpen() { return false; }
void FrameOpenLineMap() { Note("FrameOpenLineMap"); }
void FrameCloseLineMap() { Note("FrameCloseLineMap"); }
int NotifyHQMap(int kind) { Note("NotifyHQMap: " + Num(kind)); return 0; }
// The flag outlives Recorder::Clear(), so a test that opened the HQ map must call FrameCloseHQMap
// for the next one to start with it closed.
bool IsHQMapOpen() { return hqMapOpen; }
void FrameOpenHQMap() { Note("FrameOpenHQMap"); hqMapOpen = true; }
void FrameCloseHQMap() { Note("FrameCloseHQMap"); hqMapOpen = false; }

// The command is ignored: the answer is false even right after OpenTableWindow with the same one.
bool IsTableWindowOpen(int) { return false; }
void OpenTableWindow(int command) { Note("OpenTableWindow: " + Num(command)); }
void CloseTableWindow(int command) { Note("CloseTableWindow: " + Num(command)); }
bool IsAreaListOpen() { return false; }
bool IsCampListOpen() { return false; }
void FrameRedrawAreaList() { Note("FrameRedrawAreaList"); }
void FrameRedrawCampList() { Note("FrameRedrawCampList"); }
void PostTableWindow(int command, int code, CommandParam param)
{
    // Command, code and parameter in that order: 3, 7 and 0 read "PostTableWindow: 3,7,0".
    Note("PostTableWindow: " + Num(command) + "," + Num(code) + "," + Num(param));
}
void PostDeployWin(int code, CommandParam param) { Note("PostDeployWin: " + Num(code) + "," + Num(param)); }
void FrameOpenSubTroopWin() { Note("FrameOpenSubTroopWin"); }
void FrameCloseSubTroopWin() { Note("FrameCloseSubTroopWin"); }
void FrameOpenDeployWin(int camp)
{
    Note("FrameOpenDeployWin: " + Num(camp));
    // Without this call a headless run would skip the placing step. It comes after the note, so
    // anything it records follows the opening line.
    PlaceArrivingWaves();
}
void FrameCloseDeployWin() { Note("FrameCloseDeployWin"); }
bool IsDeployWinOpen() { return false; }
int FrameCloseTroopList() { Note("FrameCloseTroopList"); return 0; }
void FrameCloseDivList() { Note("FrameCloseDivList"); }
int FrameOpenGameEnd() { Note("FrameOpenGameEnd"); return 0; }
void FrameCloseGameEnd() { Note("FrameCloseGameEnd"); }
// Records the camp only; no switch is made here.
void FrameCheckCampSwitch(int camp) { Note("FrameCheckCampSwitch: " + Num(camp)); }
