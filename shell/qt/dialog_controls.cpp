// Dialog controls by id: texts, numbers, windows and rectangles; dialog units.
#include "shell/qt/dialog_controls.h"

#include <algorithm>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace {

constexpr int kDialogUnitsAcross = 4;  ///< dialog units per average character width
constexpr int kDialogUnitsDown = 8;    ///< dialog units per character height

QWidget* FindControl(QWidget* dialog, int id)
{
    if (!dialog)
        return nullptr;
    return dialog->findChild<QWidget*>(QString::number(id));
}

/// Sets the text of whichever kind of control it is.
void SetControlText(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(text);
    else
        control->setWindowTitle(text);
}

}  // namespace

DialogControls& DialogControls::AttachDlgWnd(QWidget* dialog)
{
    dialog_ = dialog;
    return *this;
}

void DialogControls::SetDlgItemStr(int id, std::string_view text) const
{
    if (QWidget* control = FindControl(dialog_, id))
        SetControlText(control, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void DialogControls::SetDlgItemNum(int id, long value) const
{
    if (QWidget* control = FindControl(dialog_, id))
        SetControlText(control, QString::number(value));
}

QWidget* DialogControls::GetDlgItemWnd(int id) const
{
    return FindControl(dialog_, id);
}

QRect DialogControls::GetDlgItemRect(int id) const
{
    QWidget* control = FindControl(dialog_, id);
    if (!control)
        return {};
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

QPoint GetDlgItemPosDU(QWidget* dialog, int id)
{
    QWidget* control = FindControl(dialog, id);
    if (!control)
        return {};
    const QFontMetrics metrics(dialog->font());
    const int baseX = std::max(1, metrics.averageCharWidth());
    const int baseY = std::max(1, metrics.height());
    const QPoint at = control->mapTo(dialog, QPoint(0, 0));
    return {at.x() * kDialogUnitsAcross / baseX, at.y() * kDialogUnitsDown / baseY};
}
