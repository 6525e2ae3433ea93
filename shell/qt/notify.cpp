// Window notifications in the program that go to the frame itself. The other windows'
// notifiers live beside their windows (display/qt/, windows/qt/, shell/qt/).
#include "shell/notify.h"

#include <string>

#include <QMetaObject>

#include "data/campaign_types.h"
#include "shell/command_ids.h"
#include "shell/qt/frame.h"
#include "windows/qt/setup_dialogs.h"

void SetStatusText(std::string_view text)
{
    if (!FrameWindow)
        return;
    // A string_view need not end in a null character, so a copy supplies one. The pointer dies
    // with this function, so the frame must use the text during the call and not keep it.
    const std::string copy(text);
    FrameWindow->SendUser(kFrameStatusText, reinterpret_cast<std::intptr_t>(copy.c_str()));
}

void SetStatusGauge(int filledWidth, int paneWidth)
{
    // Two 16-bit halves in one parameter, filled width low and pane width high: 50 and 200 give 50
    // + 200 * 65536 = 13107250. The masks keep a negative or large width out of the other half.
    if (FrameWindow)
        FrameWindow->SendUser(kFrameGauge, (filledWidth & 0xFFFF) | (CommandParam(paneWidth & 0xFFFF) << 16));
}

int RefreshStatusGauge() { return FrameWindow ? FrameWindow->SendUser(kFrameRepaintGauge, 0) : 0; }
int RedrawStatusGauge() { return RefreshStatusGauge(); }

void PostFrameStartBgm()
{
    // Runs later from the event loop, so the frame is tested again when the call is delivered.
    if (FrameWindow)
        QMetaObject::invokeMethod(FrameWindow.data(), [] {
            if (FrameWindow)
                FrameWindow->SendUser(kFrameStartBgm, 0);
        }, Qt::QueuedConnection);
}

void MinimiseFrame()
{
    if (FrameWindow)
        FrameWindow->showMinimized();
}

void RestoreFrame()
{
    if (FrameWindow)
        FrameWindow->showNormal();
}

void DestroyFrameWindow()
{
    if (FrameWindow)
        FrameWindow->DestroyFrame();
}

void RedrawFrameMenuBar()
{
    if (FrameWindow && FrameWindow->menuWidget())
        FrameWindow->menuWidget()->update();
}

void FrameCheckCampSwitch(int camp)
{
    if (!FrameWindow) return;
    // Camps count from 1, so camp 1 maps to kCampSwitchFirst itself. Each item is set or cleared;
    // a camp outside the range leaves all of them unchecked.
    for (int c = 1; c <= kCampCount; ++c) FrameWindow->SetTestMenuCheck(cmd::kCampSwitchFirst - 1 + c, c == camp);
}

// No test for the frame here: without one the dialog is still called, with a null owner.
int FrameShowCampSetup() { return ShowCampSetupDialog(FrameWindow.data()); }
int FrameShowUserChar() { return ShowUserCharDialog(FrameWindow.data()); }
