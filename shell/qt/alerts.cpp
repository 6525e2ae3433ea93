// Alert boxes of the game, shown as warning message boxes owned by the frame once the
// "Sound" setting lets them through; the quiet picture box shares their gate.
#include "shell/alerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "display/bmp_file.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/sound.h"

namespace {

AlertHook alertHook = nullptr;

/// How a box sounds and looks: alerts beep first and carry the warning icon; the picture
/// box has neither, since its caller has already beeped.
struct BoxStyle {
    QMessageBox::Icon icon;
    bool beep;
};
constexpr BoxStyle kAlertBox = {QMessageBox::Warning, true};
constexpr BoxStyle kPictureBox = {QMessageBox::NoIcon, false};

void ShowBox(std::string_view caption, std::string_view text, BoxStyle style)
{
    if (!AlertMayShow(text))
        return;
    if (alertHook) {
        alertHook(caption, text);
        return;
    }
    if (style.beep)
        QApplication::beep();
    QWidget* owner = FrameWindow ? static_cast<QWidget*>(FrameWindow.data()) : QApplication::activeWindow();
    QMessageBox box(style.icon, QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                    QString::fromUtf8(text.data(), qsizetype(text.size())), QMessageBox::Ok, owner);
    RunModal(box);
}

}  // namespace

void SetAlertHook(AlertHook hook) { alertHook = hook; }

void ShowGameMessage(std::string_view text) { ShowBox("Korvalis", text, kAlertBox); }
void ShowCautionMessage(std::string_view text) { ShowBox("注意", text, kAlertBox); }
void ShowCaptionMessage(std::string_view caption, std::string_view text) { ShowBox(caption, text, kAlertBox); }
void ShowPictureBox(std::string_view text) { ShowBox(kPictureErrorCaption, text, kPictureBox); }

void BeepIfSoundOn(unsigned)
{
    if (SoundGateOpen())
        QApplication::beep();
}
