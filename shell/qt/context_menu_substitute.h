// The substitute for a window's own system-menu popup: Qt has no API for the system menu, so
// the popup becomes the window's context menu (the right button), with the item of the current
// state checked. The menu runs through the modal loop, so a test answers it by id.
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

class ContextMenuSubstitute : public QObject {
public:
    struct Item {
        const char* text;  ///< UTF-8
        int id;            ///< the command the item sends
    };
    /// Installs the popup `title` with `items` on `window`: the chosen id goes to `onCommand`;
    /// `checkedId` names the item to check when the menu opens.
    ContextMenuSubstitute(QWidget* window, const char* title, std::vector<Item> items,
                          std::function<void(int)> onCommand, std::function<int()> checkedId);
    /// Opens the menu at global `at` and carries out the choice; answers the id, 0 for none.
    int Run(const QPoint& at);
    QMenu* Menu() const { return menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QMenu* menu_;
    std::function<void(int)> onCommand_;
    std::function<int()> checkedId_;
};
