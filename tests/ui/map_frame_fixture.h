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

/// A shown frame of 1000 × 800 that does not quit the tests when it goes; null on a failure.
inline DaRuWin* OpenFrame()
{
    auto* frame = new DaRuWin;
    frame->SetQuitOnDestroy(false);
    if (!frame->Create({false, false})) {
        delete frame;
        return nullptr;
    }
    frame->resize(1000, 800);
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

}  // namespace map_frame
