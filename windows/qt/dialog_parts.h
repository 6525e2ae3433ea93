// Parts that the dialogs of windows/ lay out alike: labels naming a control, the column of OK
// and Cancel buttons, texts and controls placed in dialog units, and the digit-only edit.
#pragma once

class QDialog;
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

