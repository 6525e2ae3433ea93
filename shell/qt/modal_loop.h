// The one way modal loops run in the program: dialogs, message boxes, alerts, reports and the
// popup menus all go through here, so that the modal depth is counted and a test can answer
// each loop instead of running it.
#pragma once

class QAction;
class QDialog;
class QEventLoop;
class QMenu;
class QPoint;
class QWidget;

/// Answers a modal loop instead of running it: the dialog's result code, or for a popup menu
/// the id (action data) of the item chosen, 0 for none.
using ModalHook = int (*)(QWidget& modal);
/// With a hook every modal loop goes to it; null runs them again.
void SetModalHook(ModalHook hook);

/// Runs the dialog's modal loop (or asks the hook); answers its result.
int RunModal(QDialog& dialog);
/// Runs `loop` as the modal loop of `window`, which ends it by `QEventLoop::exit` (or asks the
/// hook, given the window); answers the loop's code. For windows that hide while they run.
int RunModalLoop(QWidget& window, QEventLoop& loop);
/// Runs the popup menu at `at` (or asks the hook); answers the action chosen, or null.
QAction* RunModalMenu(QMenu& menu, const QPoint& at);
