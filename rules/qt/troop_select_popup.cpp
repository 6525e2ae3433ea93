// The troop selection popup on screen: owner-drawn items of 240 × 40 with the troop's mark,
// name, members, unit type and acted mark, tracked at the cursor.
#include "rules/troop_select_popup.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <QWidgetAction>

#include <string>

#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "plat/sjis.h"
#include "shell/qt/modal_loop.h"

namespace {

constexpr int kInset = 2;         ///< the item is filled from 2 pixels inside its edges
constexpr int kTextHeight = 16;   ///< font height of the item's texts
constexpr int kTextLeft = 20;     ///< name and unit type start right of the mark
constexpr int kRightColumn = 30;  ///< members and acted mark start this far from the right
constexpr int kSecondLine = 20;   ///< the second line's top
constexpr int kMarkSize = 16;

/// One owner-drawn item.
class PopupItemWidget : public QWidget {
public:
    PopupItemWidget(const PopupItem& item, bool greyed, QWidget* parent)
        : QWidget(parent), item_(item), greyed_(greyed)
    {
        setFixedSize(kPopupItemWidth, kPopupItemHeight);
        setMouseTracking(true);
        setEnabled(!greyed);
    }

protected:
    void enterEvent(QEnterEvent*) override { hot_ = true; update(); }
    void leaveEvent(QEvent*) override { hot_ = false; update(); }

    void paintEvent(QPaintEvent*) override
    {
        const QPalette& pal = palette();
        QColor ground = pal.color(QPalette::Window);
        QColor text = pal.color(QPalette::WindowText);
        if (greyed_) {
            text = pal.color(QPalette::Disabled, QPalette::WindowText);
        } else if (hot_) {
            ground = pal.color(QPalette::Highlight);
            text = pal.color(QPalette::HighlightedText);
        }
        QImage picture(size(), QImage::Format_RGB32);
        picture.fill(pal.color(QPalette::Window));
        QPainter p(&picture);
        p.fillRect(QRect(kInset, kInset, width() - 2 * kInset, height() - kInset), ground);
        DrawContext dc;
        dc.image = &picture;
        p.end();
        DrawTroopMark(dc, item_.camp, item_.mark, kInset, kInset, kMarkSize, kMarkSize);
        p.begin(&picture);
        QFont font = p.font();
        font.setPixelSize(kTextHeight);
        p.setFont(font);
        p.setPen(text);
        const QStringList fields =
            QString::fromStdString(plat::SjisFieldToUtf8(item_.text, sizeof(item_.text))).split('\t');
        // Fields: 0 name, 1 members, 2 unit type, 3 acted mark; the one after the last tab
        // is not drawn.
        const QPoint places[4] = {{kTextLeft, kInset}, {width() - kRightColumn, kInset},
                                  {kTextLeft, kSecondLine}, {width() - kRightColumn, kSecondLine}};
        for (int i = 0; i < 4 && i < fields.size() - 1; ++i)
            p.drawText(QRect(places[i], QSize(width(), kTextHeight)), Qt::AlignLeft | Qt::AlignTop, fields[i]);
        p.end();
        QPainter(this).drawImage(0, 0, picture);
    }

private:
    PopupItem item_;
    bool greyed_;
    bool hot_ = false;
};

void FillMenu(QMenu& menu, const TroopPopup& popup, int index, QMenu* subMenus[kPopupMenus])
{
    const PopupMenu& m = popup.menus[index];
    for (int i = 0; i < m.count; ++i) {
        const PopupEntry& e = m.entries[i];
        if (e.item < 0) {
            menu.addSeparator();
            continue;
        }
        const PopupItem& item = popup.items[e.item];
        if (e.submenu >= 0 && e.submenu < popup.menuCount) {
            QMenu* sub = menu.addMenu(
                QString::fromStdString(plat::SjisFieldToUtf8(item.text, 16)).trimmed());
            sub->setEnabled(!e.greyed);
            subMenus[e.submenu] = sub;
            FillMenu(*sub, popup, e.submenu, subMenus);
            continue;
        }
        auto* action = new QWidgetAction(&menu);
        action->setDefaultWidget(new PopupItemWidget(item, e.greyed, &menu));
        action->setData(e.itemId);
        action->setEnabled(!e.greyed);
        menu.addAction(action);
    }
}

}  // namespace

void ShowTroopMenu()
{
    const TroopPopup& popup = GetTroopPopup();
    if (!IsSelWindowCreated() || popup.menuCount == 0)
        return;
    QMenu top(QApplication::activeWindow());
    QMenu* subMenus[kPopupMenus] = {};
    FillMenu(top, popup, 0, subMenus);
    QAction* chosen = RunModalMenu(top, QCursor::pos());
    ChooseTroopMenuItem(chosen ? chosen->data().toInt() : 0);
}
