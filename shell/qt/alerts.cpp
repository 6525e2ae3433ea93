// Alert boxes of the game, shown as warning message boxes owned by the frame once the
// "Sound" setting lets them through.
#include "shell/alerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/sound.h"

namespace {

AlertHook alertHook = nullptr;

void ShowWarning(std::string_view caption, std::string_view text)
{
    if (!AlertMayShow(text))
        return;
    if (alertHook) {
        alertHook(caption, text);
        return;
    }
    QApplication::beep();
    QWidget* owner = FrameWindow ? static_cast<QWidget*>(FrameWindow.data()) : QApplication::activeWindow();
    QMessageBox::warning(owner, QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                         QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace

void SetAlertHook(AlertHook hook) { alertHook = hook; }

void ShowGameMessage(std::string_view text) { ShowWarning("Korvalis", text); }
void ShowCautionMessage(std::string_view text) { ShowWarning("注意", text); }
void ShowCaptionMessage(std::string_view caption, std::string_view text) { ShowWarning(caption, text); }

void BeepIfSoundOn(unsigned)
{
    if (SoundGateOpen())
        QApplication::beep();
}
