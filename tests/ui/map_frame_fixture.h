// The frame that the HQ map's and the line map's tests open their windows in, and the folder
// their screenshots go to.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "display/resource_libraries.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"

namespace map_frame {

inline void IgnoreAlert(std::string_view, std::string_view) {}

/// Program folder, silent alerts, the libraries and the command state; false on a failure.
inline bool StartProgram()
{
    SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
    SetAlertHook(&IgnoreAlert);
    if (LoadResourceLibraries() != 0)
        return false;
    CreateCommandState();
    return true;
}

/// A frame created with `startup` that does not quit the tests when it goes, resized to `size`
/// when one is given and shown; null when its creation fails.
inline DaRuWin* CreateTestFrame(const FrameStartup& startup = {}, QSize size = {})
{
    auto* frame = new DaRuWin;
    frame->SetQuitOnDestroy(false);
    if (!frame->Create(startup)) {
        delete frame;
        return nullptr;
    }
    if (size.isValid()) frame->resize(size);
    frame->show();
    return frame;
}

/// A shown frame of 1000 × 800 that does not quit the tests when it goes; null on a failure.
inline DaRuWin* OpenFrame()
{
    DaRuWin* frame = CreateTestFrame({false, false}, {1000, 800});
    if (frame != nullptr && !QTest::qWaitForWindowExposed(frame)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

}  // namespace map_frame
