// The one way modal loops run in the program.
#include "shell/qt/modal_loop.h"

#include <QAction>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>

#include "shell/modal_depth.h"

namespace {

// Shared by the three runners below, which read it afresh on each call, so a change affects the
// next loop and not one already running.
ModalHook modalHook = nullptr;

// Depth first, in menu order: an action that opens a submenu is searched inside and never matched
// itself, and the first match wins.
QAction* FindActionById(const QMenu& menu, int id)
{
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindActionById(*sub, id)) return found;
        } else if (action->data().isValid() && action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

void SetModalHook(ModalHook hook) { modalHook = hook; }

int RunModal(QDialog& dialog)
{
    // Held until return, so the depth also covers the time spent in a hook.
    const ModalScope scope;
    return modalHook ? modalHook(dialog) : dialog.exec();
}

int RunModalLoop(QWidget& window, QEventLoop& loop)
{
    const ModalScope scope;
    return modalHook ? modalHook(window) : loop.exec();
}

QAction* RunModalMenu(QMenu& menu, const QPoint& at)
{
    const ModalScope scope;
    if (!modalHook) return menu.exec(at);
    const int id = modalHook(menu);
    // 0 means nothing was chosen, so an item whose data is 0 cannot be picked through the hook.
    return id != 0 ? FindActionById(menu, id) : nullptr;
}
