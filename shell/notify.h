// Window notifications: the frame's status bar and music, and the main windows'
// openers, closers and notifiers. Each does nothing while its window is closed.
#pragma once

#include <cstdint>
#include <string_view>

/// The argument that goes with a window code or a command: a number, or a pointer to what the
/// code names.
using CommandParam = std::intptr_t;

// The frame (it always exists while the game runs).
void MinimiseFrame();
void RestoreFrame();
/// Ends the program through the frame's destruction, without the closing question.
void DestroyFrameWindow();
/// Status text; an empty text clears it.
void SetStatusText(std::string_view text);
/// Progress gauge: filled width and pane width in pixels; pane 0 ends the gauge.
void SetStatusGauge(int filledWidth, int paneWidth);
int RefreshStatusGauge();
int RedrawStatusGauge();
/// Asks the frame to (re)start the current background piece (its code 8).
void PostFrameStartBgm();
void RedrawFrameMenuBar();

// The world map.
int RedrawWorldMap();
int PostRedrawWorldMap();
void RedrawWorldMapArea(int area);
int MarkWorldMapArea(int areaPlusOne);
int SetWorldMapMode(int mode);
int UpdateWorldMapWindow();
/// Posts a division command 1..8 to the world map.
void PostWorldMapDivisionCommand(int code);
bool IsWorldMapOpen();
bool IsWorldMapMinimised();
void RestoreWorldMap();
void FrameOpenWorldMap();
void FrameCloseWorldMap();

// The view map.
int RedrawViewMap(int erase);
/// The same code posted, so the redraw comes after the caller's other changes.
int PostRedrawViewMap(int erase);
bool IsViewMapOpen();
int FrameOpenViewMap();
void FrameCloseViewMap();
/// Passes a command (212..215) to the view map.
void SendViewMapCommand(int command, CommandParam param);

// The line map and the HQ map.
void RefreshLineMap(CommandParam param);
bool IsLineMapOpen();
void FrameOpenLineMap();
void FrameCloseLineMap();
int NotifyHQMap(int kind);
bool IsHQMapOpen();
void FrameOpenHQMap();
void FrameCloseHQMap();

// The table windows of commands 40..49 and the other windows of the phases.
bool IsTableWindowOpen(int command);
void OpenTableWindow(int command);
void CloseTableWindow(int command);
bool IsAreaListOpen();
bool IsCampListOpen();
void FrameRedrawAreaList();
void FrameRedrawCampList();
/// Posts a code to a table window of command 40..49 when it is open.
void PostTableWindow(int command, int code, CommandParam param);
/// Posts a code to the deployment window when it is open.
void PostDeployWin(int code, CommandParam param);
void FrameOpenSubTroopWin();
void FrameCloseSubTroopWin();
void FrameOpenDeployWin(int camp);
void FrameCloseDeployWin();
bool IsDeployWinOpen();
int FrameCloseTroopList();
void FrameCloseDivList();
int FrameOpenGameEnd();
void FrameCloseGameEnd();
/// Checks the test popup's camp-switch item of `camp` and clears the other seven.
void FrameCheckCampSwitch(int camp);
int FrameShowCampSetup();
int FrameShowUserChar();
/// Selects background piece 0..19 (SelectBgm with the frame).
int PlayBgm(int entry);
