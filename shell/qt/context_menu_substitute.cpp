// The system-menu popup as the window's context menu.
#include "shell/qt/context_menu_substitute.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

#include "shell/qt/modal_loop.h"

// The window is the parent of both this object and the menu, so Qt deletes them with it.
ContextMenuSubstitute::ContextMenuSubstitute(QWidget* window, const char* title, std::vector<Item> items,
                                             std::function<void(int)> onCommand, std::function<int()> checkedId)
    : QObject(window), window_(window), menu_(new QMenu(QString::fromUtf8(title), window)),
      onCommand_(std::move(onCommand)), checkedId_(std::move(checkedId))
{
    for (const Item& item : items) {
        QAction* action = menu_->addAction(QString::fromUtf8(item.text));
        action->setData(item.id);
        action->setCheckable(true);
    }
    window_->setContextMenuPolicy(Qt::DefaultContextMenu);
    window_->installEventFilter(this);
}

int ContextMenuSubstitute::Run(const QPoint& at)
{
    const int checked = checkedId_ ? checkedId_() : 0;
    // Choosing a checkable action toggles its mark, so the marks are set afresh from checkedId
    // before each opening.
    for (QAction* action : menu_->actions())
        action->setChecked(action->data().toInt() == checked);
    QAction* chosen = RunModalMenu(*menu_, at);
    const int id = chosen ? chosen->data().toInt() : 0;
    // Zero stands for a dismissed menu, so an item whose id is 0 would never reach onCommand.
    if (id != 0 && onCommand_)
        onCommand_(id);
    return id;
}

bool ContextMenuSubstitute::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::ContextMenu) {
        Run(static_cast<QContextMenuEvent*>(event)->globalPos());
        // Returning true ends the event here, so the window's own context menu handling does not
        // run as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
