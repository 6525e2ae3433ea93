// The division withdrawal dialog `WITHDROW` "軍団撤退".
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/force_tables.h"
#include "data/game_block.h"

#include "windows/info_services.h"

#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "display/qt/fight_dialogs.h"
#include "display/qt/shared_bitmaps.h"
#include "rules/division_records.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/qt/dialog_parts.h"
#include "windows/withdraw_list.h"

namespace {

constexpr int kListId = 103;
constexpr int kChooseId = 102;
constexpr int kCancelId = 101;
constexpr int kWithdrawFontPoints = 12;
constexpr int kMarksLeft = 144;      ///< pixels from the item's left edge to the marks
constexpr int kMarkSize = 16;
// Wide enough for the marks of a division with every troop slot filled, so a full row is not cut
// off.
constexpr int kListMinWidth = kMarksLeft + kDivisionTroops * kMarkSize;
constexpr int kDivisionNameBytes = 16;
constexpr int kVisibleItems = 12;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

/// Draws an entry of the list: the selected one on the player's camp colour, the name (with
/// "+" for a carried division), then the troops' marks or why it cannot go.
class WithdrawItemDelegate : public QStyledItemDelegate {
public:
    // The row height comes from the dialog, because sizeHint has to agree with the height the list
    // was sized for.
    WithdrawItemDelegate(const WithdrawList& list, int itemHeight, QObject* parent)
        : QStyledItemDelegate(parent), list_(list), itemHeight_(itemHeight)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {kListMinWidth, itemHeight_};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        // Rows are matched to entries by number alone, so one without an entry is left unpainted.
        if (row < 0 || row >= list_.count)
            return;
        const WithdrawEntry& entry = list_.entries[row];
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        // The same colour is later given to PaintTroopMark, so the marks sit on the background of
        // their row.
        const QColor face = selected ? CampQColor(PlayerCampWork) : option.palette.base().color();
        painter->fillRect(r, face);
        painter->setPen(option.palette.text().color());
        // Division numbers start at 1 and the table at 0: division 1 is Divisions[0].
        const Division& d = Divisions[entry.division - 1];
        const QString name = FieldText(d.name, kDivisionNameBytes);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                          (entry.flags & kWithdrawCarried) ? QStringLiteral("+") + name : name);
        // No flag at all means the division has nowhere to go, and the reason takes the place of
        // the marks.
        if (entry.flags == 0) {
            painter->drawText(r.adjusted(kMarksLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Utf8(kWithdrawNoAreaText));
            return;
        }
        const SharedBitmapRef marks(kSlotTroopMarks);
        // x advances only after a mark is drawn, so empty slots leave no gap. Troops 5, 0, 9 give
        // marks 144 and 160 pixels from the left edge.
        int x = r.left() + kMarksLeft;
        for (uint16_t troopNo : d.troops) {
            if (troopNo == 0 || troopNo > kTroopRecords)
                continue;
            const Troop& t = Troops[troopNo - 1];
            // Centres the mark vertically: in a row 20 pixels high it starts 2 pixels down.
            PaintTroopMark(*painter, QRect(x, r.top() + (r.height() - kMarkSize) / 2, kMarkSize, kMarkSize), t.camp,
                           t.mk, face);
            x += kMarkSize;
        }
    }

private:
    // Held by reference, so the list must outlive the delegate.
    const WithdrawList& list_;
    int itemHeight_;
};

// Ends with the chosen division number, or with 0 for "中止", as the result of the modal loop.
class WithdrawDialog : public QDialog {
public:
    WithdrawDialog(QWidget* owner, const WithdrawList& list);

    /// Escape and the close box do nothing; "中止" is the way out.
    void reject() override {}

private:
    /// "決定" or a double click: ends with the selected entry's division when it may be chosen.
    void Choose();

    const WithdrawList& list_;
    QListWidget* items_ = nullptr;
};

WithdrawDialog::WithdrawDialog(QWidget* owner, const WithdrawList& list) : QDialog(owner), list_(list)
{
    setWindowTitle(Utf8(kWithdrawCaption));
    // Set before the first DialogUnitsToPixels call, because dialog units scale with the dialog's
    // font.
    setFont(CreateDialogFont(kMinchoFace, kWithdrawFontPoints));
    const int itemHeight = DialogUnitsToPixels(this, 0, 8).height();
    items_ = new QListWidget(this);
    NameDlgItem(items_, kListId);
    // A view does not take ownership of its delegate; making the list widget its parent gets it
    // deleted along with the list.
    items_->setItemDelegate(new WithdrawItemDelegate(list_, itemHeight, items_));
    items_->setUniformItemSizes(true);
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    items_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The items carry no text. They only supply rows for the delegate, so there must be one per
    // entry, in the same order.
    for (int i = 0; i < list_.count; ++i)
        items_->addItem(QString());
    // Nothing is preselected, so the user has to pick a division.
    items_->setCurrentRow(-1);
    const int frame = 2 * items_->frameWidth();
    const int margin = DialogUnitsToPixels(this, 7, 7).width();
    // Room for the vertical scroll bar is always included, so it does not cover the marks when it
    // appears.
    const int listWidth = kListMinWidth + frame + items_->verticalScrollBar()->sizeHint().width();
    const int listHeight = kVisibleItems * itemHeight + frame;
    items_->setGeometry(margin, margin, listWidth, listHeight);

    auto* choose = static_cast<QPushButton*>(NameDlgItem(new QPushButton(QStringLiteral("決定"), this), kChooseId));
    auto* cancel = static_cast<QPushButton*>(NameDlgItem(new QPushButton(QStringLiteral("中止"), this), kCancelId));
    // With auto-default off, "決定" does not become the default when it gets the focus, and Enter
    // keeps going to "中止".
    choose->setAutoDefault(false);
    cancel->setDefault(true);
    const QSize button = DialogUnitsToPixels(this, 50, 14);
    const int buttonsY = margin + listHeight + margin;
    const int width = listWidth + 2 * margin;
    // The two buttons stand either side of the centre, one margin apart. With width 300, margin 10
    // and buttons 80 wide, the left one covers 65 to 145 and the right one starts at 155.
    choose->setGeometry(width / 2 - margin / 2 - button.width(), buttonsY, button.width(), button.height());
    cancel->setGeometry(width / 2 + margin / 2, buttonsY, button.width(), button.height());
    setFixedSize(width, buttonsY + button.height() + margin);

    connect(choose, &QPushButton::clicked, this, &WithdrawDialog::Choose);
    // Calls done directly, since reject is overridden to do nothing and would leave the dialog
    // open.
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(items_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Choose reads the current row, so the clicked item must be made current first.
        items_->setCurrentItem(item);
        Choose();
    });
}

void WithdrawDialog::Choose()
{
    // A result of 0 means the row may not be chosen; the dialog then simply stays open.
    if (const int division = WithdrawChoice(list_, items_->currentRow()))
        done(division);
}

void TellOwner(QWidget* owner, const char* text)
{
    QMessageBox box(QMessageBox::NoIcon, Utf8(kWithdrawCaption), Utf8(text), QMessageBox::Ok, owner);
    RunModal(box);
}

}  // namespace

int ShowWithdrawDialog()
{
    QWidget* owner = FrameWindow.data();
    // Declared before the dialog and so destroyed after it, as the dialog and its delegate both
    // keep references to this list.
    const WithdrawList list = BuildWithdrawList();
    if (list.count == 0) {
        TellOwner(owner, kWithdrawNoneText);
        return 0;
    }
    WithdrawDialog dialog(owner, list);
    const int division = RunModal(dialog);
    // "中止" ends with 0, which is no division number, so nothing is withdrawn.
    if (!IsDivisionNo(division))
        return 0;
    // The withdrawal runs after the dialog has closed. A result of 0 counts as failure: the user
    // is told, and the caller gets the same 0.
    const int withdrawn = WithdrawChosenDivision(division);
    if (withdrawn == 0)
        TellOwner(owner, kWithdrawFailedText);
    return withdrawn;
}
