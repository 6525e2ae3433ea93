// The program: one instance, start-up in order, the event loop and shut-down.
#include "shell/qt/app.h"

#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QMetaObject>
#include <QStandardPaths>

#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/notify.h"
#include "shell/qt/frame.h"
#include "shell/qt/sdl_audio.h"
#include "shell/qt/toolkit.h"
#include "shell/sound.h"
#include "shell/startup.h"

namespace {

/// The command line without the program's name, as one text.
std::string KeptCommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace

QString InstanceLockPath()
{
    // The lock stands for the frame's window class: one running copy per user.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return (dir.isEmpty() ? QDir::tempPath() : dir) + QStringLiteral("/korvalis-DaRuWin.lock");
}

int RunKorvalis(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunKorvalisIn(app, argc, argv);
}

int RunKorvalisIn(QApplication& app, int argc, char** argv, void (*started)(DaRuWin&))
{
    QApplication::setQuitOnLastWindowClosed(false);  // the frame's destroy order ends the loop
    QLockFile instance(InstanceLockPath());
    if (!instance.tryLock(0))
        return 0;  // another copy runs

    InstallFontSubstitutions();
    SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
    const std::string commandLine = KeptCommandLine(argc, argv);
    const QString startDirectory = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(ProgramDirectory().string()));
    CreateCommandState();

    auto audio = std::make_unique<SdlAudio>();
    if (audio->Open())
        SetAudioBackend(audio.get());  // the frame's creation notes the device

    int exitCode = 0;
    {
        DaRuWin frame(commandLine);
        StartupState = kStartupRunning;
        if (frame.Create()) {
            if (!commandLine.empty()) {
                frame.show();
                QMetaObject::invokeMethod(&frame, [&frame] { frame.OnCommand(cmd::kOpenCommandLine); },
                                          Qt::QueuedConnection);
            } else {
                StopBgm();
                RunOpening();
                frame.show();
            }
            if (started)
                started(frame);
            exitCode = app.exec();
        } else {
            StartupState = kStartupNoFrame;
        }
    }

    DestroyCommandState();
    FreeGameData();
    SetAudioBackend(nullptr);
    audio->Close();
    QDir::setCurrent(startDirectory);
    return exitCode;
}
