// Alert boxes of the game, shown as warning message boxes owned by the frame.
#include "shell/alerts.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace {

QWidget* AlertOwner()
{
    return QApplication::activeWindow();
}

void ShowWarning(std::string_view caption, std::string_view text)
{
    QApplication::beep();
    QMessageBox::warning(AlertOwner(), QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                         QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace

void ShowGameMessage(std::string_view text) { ShowWarning("Korvalis", text); }
void ShowCautionMessage(std::string_view text) { ShowWarning("注意", text); }
void ShowCaptionMessage(std::string_view caption, std::string_view text) { ShowWarning(caption, text); }
void BeepIfSoundOn(unsigned) { QApplication::beep(); }
