// The small object through which dialogs reach their controls by control id. A
// control's id is its object name, written as the number.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QSize>
#include <QWidget>
#include <string_view>

class DialogControls {
public:
    /// Binds the object to `dialog` and answers it.
    DialogControls& AttachDlgWnd(QWidget* dialog);
    /// Sets the control's text (UTF-8); nothing for a missing control.
    void SetDlgItemStr(int id, std::string_view text) const;
    /// Sets the control's text to the value as a decimal number.
    void SetDlgItemNum(int id, long value) const;
    /// The control with that id, or null.
    QWidget* GetDlgItemWnd(int id) const;
    /// The control's rectangle in screen coordinates; empty for a missing control.
    QRect GetDlgItemRect(int id) const;

private:
    QPointer<QWidget> dialog_;  ///< the bound dialog; null when none or closed
};

/// Gives `control` its id (its object name) and answers it.
template <typename Control>
Control* NameDlgItem(Control* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}

/// The control's top-left corner in the dialog's client area, in dialog units (a quarter
/// of the font's average character width across, an eighth of its height down).
QPoint GetDlgItemPosDU(QWidget* dialog, int id);

/// Places `control` at (x, y) with size w × h in dialog units of `dialog`'s font (the same
/// base units as GetDlgItemPosDU); w or h 0 keeps the control's own size in that direction.
void PlaceDlgItemDU(QWidget* dialog, QWidget* control, int x, int y, int w = 0, int h = 0);
/// A static text of id `id` (0: none) placed at (x, y), w × h dialog units (w 0: its own width).
QLabel* AddDlgText(QWidget* dialog, int id, const QString& text, int x, int y, int w = 0, int h = 8);
/// A dialog's client size of w × h dialog units in its font.
QSize DialogUnitsToPixels(QWidget* dialog, int w, int h);
