// Labels, the OK and Cancel column, placed texts and the digit-only edit of the dialogs.
#include "windows/qt/dialog_parts.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "display/game_colors.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/qt/dialog_controls.h"
#include "windows/camp_setup.h"
#include "shell/qt/toolkit.h"

namespace {

/// Drops every typed character but digits and control keys; pasted text meets the validator.
class DigitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && !IsBudgetCharacter(text.toUcs4().value(0)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QLabel* BuddyLabel(const char* text, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(control);
    return label;
}

QVBoxLayout* OkCancelColumn(QDialog* dialog, QPushButton*& ok)
{
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("2"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* column = new QVBoxLayout;
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addStretch();
    return column;
}

void DigitEditProc(QLineEdit* edit, int maxChars)
{
    edit->setMaxLength(maxChars);
    // Blanks stay valid so that a right-aligned number set by the program may be kept.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ 0-9]*")), edit));
    edit->installEventFilter(new DigitFilter(edit));
}

