// The computer run's message loop in the program.
#include "think/run_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include "rules/battle_turns.h"
#include "shell/modal_depth.h"
#include "shell/qt/frame.h"

namespace {

/// Notes the quit that ends the program; the event passes on to the main loop.
class QuitWatch : public QObject {
public:
    QuitWatch()
    {
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }
    bool quit = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) quit = true;
        return false;
    }
};

}  // namespace

int PumpThinkMessages()
{
    if (!QCoreApplication::instance()) {
        while (!IsThinkPaused() && !StepThinkRun()) {}
        return 1;
    }
    const QuitWatch watch;
    const bool hadFrame = !FrameWindow.isNull();
    // Steps happen only in this loop's own idle turns, never inside a dialog opened meanwhile.
    const int depth = ModalDepth();
    // A destroyed frame ends the program too, whether or not its quit has come yet.
    auto ended = [&] { return watch.quit || (hadFrame && (FrameWindow.isNull() || FrameWindow->Destroyed())); };
    for (;;) {
        if (IsThinkPaused() || ModalDepth() != depth) {
            // Paused: sleep until something happens (Ctrl+F2, a command, a save).
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (ended()) return 1;
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (ended()) return 1;
        if (!IsThinkPaused() && StepThinkRun()) return 1;
    }
}
