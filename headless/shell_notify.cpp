// Headless window notifications: recorded; no window is ever open.
#include "shell/notify.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

namespace {

void Note(const std::string& line) { UiRecorder().Record(line); }
std::string Num(long value) { return std::to_string(value); }

}  // namespace

void SetStatusText(std::string_view text) { Note("SetStatusText: " + std::string(text)); }
void SetStatusGauge(int filled, int pane) { Note("SetStatusGauge: " + Num(filled) + "," + Num(pane)); }
int RefreshStatusGauge() { Note("RefreshStatusGauge"); return 1; }
int RedrawStatusGauge() { Note("RedrawStatusGauge"); return 1; }
int PostRedrawViewMap(int) { return 0; }  // no view map is ever open
void PostFrameStartBgm() { Note("PostFrameStartBgm"); }
void RedrawFrameMenuBar() { Note("RedrawFrameMenuBar"); }

int RedrawWorldMap() { return 0; }
int PostRedrawWorldMap() { return 0; }
void RedrawWorldMapArea(int) {}
int MarkWorldMapArea(int) { return 0; }
int SetWorldMapMode(int) { return 0; }
int UpdateWorldMapWindow() { return 0; }
void PostWorldMapDivisionCommand(int) {}
bool IsWorldMapOpen() { return false; }
bool IsWorldMapMinimised() { return false; }
void RestoreWorldMap() {}
void FrameOpenWorldMap() { Note("FrameOpenWorldMap"); }
void FrameCloseWorldMap() { Note("FrameCloseWorldMap"); }

int RedrawViewMap(int) { return 0; }
bool IsViewMapOpen() { return false; }
int FrameOpenViewMap() { Note("FrameOpenViewMap"); return 0; }
void FrameCloseViewMap() { Note("FrameCloseViewMap"); }
void SendViewMapCommand(int, long) {}

void RefreshLineMap(long) {}
bool IsLineMapOpen() { return false; }
void FrameOpenLineMap() { Note("FrameOpenLineMap"); }
void FrameCloseLineMap() { Note("FrameCloseLineMap"); }
int NotifyHQMap(int) { return 0; }
bool IsHQMapOpen() { return false; }
void FrameOpenHQMap() { Note("FrameOpenHQMap"); }
void FrameCloseHQMap() { Note("FrameCloseHQMap"); }

bool IsTableWindowOpen(int) { return false; }
void OpenTableWindow(int command) { Note("OpenTableWindow: " + Num(command)); }
void CloseTableWindow(int command) { Note("CloseTableWindow: " + Num(command)); }
bool IsAreaListOpen() { return false; }
bool IsCampListOpen() { return false; }
void FrameRedrawAreaList() {}
void FrameRedrawCampList() {}
void PostTableWindow(int, int, long) {}
void PostDeployWin(int, long) {}
void FrameOpenSubTroopWin() { Note("FrameOpenSubTroopWin"); }
void FrameCloseSubTroopWin() { Note("FrameCloseSubTroopWin"); }
void FrameOpenDeployWin(int camp) { Note("FrameOpenDeployWin: " + Num(camp)); }
void FrameCloseDeployWin() { Note("FrameCloseDeployWin"); }
int FrameCloseTroopList() { Note("FrameCloseTroopList"); return 0; }
void FrameCloseDivList() { Note("FrameCloseDivList"); }
int FrameOpenGameEnd() { Note("FrameOpenGameEnd"); return 0; }
void FrameCloseGameEnd() { Note("FrameCloseGameEnd"); }
int FrameShowCampSetup() { Note("FrameShowCampSetup"); return UiRecorder().NextAnswer(1); }
int FrameShowUserChar() { Note("FrameShowUserChar"); return UiRecorder().NextAnswer(1); }
