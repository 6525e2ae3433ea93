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

// The search is recursive, so a control inside a group box is found too. Id 130 matches the object
// name "130"; a null dialog, which DialogControls holds once its dialog is destroyed, gives null.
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

/// The base units of the dialog's font: its average character width and its height.
QSize DialogBaseUnits(const QWidget* dialog)
{
    const QFontMetrics metrics(dialog->font());
    // The floor of 1 keeps GetDlgItemPosDU from dividing by zero.
    return {std::max(1, metrics.averageCharWidth()), std::max(1, metrics.height())};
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
    const QSize base = DialogBaseUnits(dialog);
    // FindControl returns only descendants of the dialog, which mapTo requires; for a nested
    // control the offsets of its parents are included.
    const QPoint at = control->mapTo(dialog, QPoint(0, 0));
    return {at.x() * kDialogUnitsAcross / base.width(), at.y() * kDialogUnitsDown / base.height()};
}

QSize DialogUnitsToPixels(QWidget* dialog, int w, int h)
{
    const QSize base = DialogBaseUnits(dialog);
    // Multiplying first keeps the fraction until the division cuts it off. With a 7 × 16 base, 50
    // units across give 350 / 4 = 87 pixels; GetDlgItemPosDU turns 87 back into 348 / 7 = 49, so a
    // round trip can lose a unit.
    return {w * base.width() / kDialogUnitsAcross, h * base.height() / kDialogUnitsDown};
}

void PlaceDlgItemDU(QWidget* dialog, QWidget* control, int x, int y, int w, int h)
{
    if (!dialog || !control)
        return;
    // A position scales like a size, so this QSize holds x in its width and y in its height.
    const QSize at = DialogUnitsToPixels(dialog, x, y);
    const QSize size = DialogUnitsToPixels(dialog, w, h);
    // The size hint depends on the control's text and font, so both must be set before placing
    // with w or h 0.
    control->setGeometry(at.width(), at.height(), w > 0 ? size.width() : control->sizeHint().width(),
                         h > 0 ? size.height() : control->sizeHint().height());
}

QLabel* AddDlgText(QWidget* dialog, int id, const QString& text, int x, int y, int w, int h)
{
    auto* label = new QLabel(text, dialog);
    // An id of 0 leaves the label unnamed, so lookups by id do not find it.
    if (id != 0)
        NameDlgItem(label, id);
    PlaceDlgItemDU(dialog, label, x, y, w, h);
    return label;
}
