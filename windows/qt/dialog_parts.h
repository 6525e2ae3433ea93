// Parts that the dialogs of windows/ lay out alike: labels naming a control, the column of OK
// and Cancel buttons, texts and controls placed in dialog units, and the digit-only edit.
#pragma once

class QColor;
class QDialog;
class QPainter;
class QRect;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QString;
class QWidget;

/// A label naming `control`; its "&" key moves the focus to the control.
QLabel* BuddyLabel(const char* text, QWidget* control, QWidget* parent);
/// OK (id 1, the default button) above Cancel (id 2, which rejects the dialog); the
/// caller connects OK, whose rule differs by dialog.
QVBoxLayout* OkCancelColumn(QDialog* dialog, QPushButton*& ok);

/// `DigitEditProc`: the edit takes digits and control keys only, at most `maxChars` of them.
void DigitEditProc(QLineEdit* edit, int maxChars);

/// Troop mark `mark` in the colours of `camp`, stretched into `rect` over `background`; the
/// troop marks (shared slot 5) must be held.
void PaintTroopMark(QPainter& painter, const QRect& rect, int camp, int mark, const QColor& background);
