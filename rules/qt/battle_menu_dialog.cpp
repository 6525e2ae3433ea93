// The battle menu dialog of the program.
#include "rules/qt/battle_menu_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/game_block.h"
#include "display/game_colors.h"
#include "display/qt/shared_bitmaps.h"
#include "plat/sjis.h"
#include "rules/area_battle.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"

namespace {

inline constexpr int kStripSquares = 20;  ///< one square per troop slot
// Keypad codes by grid row and column, with the top row first. The centre cell holds 0 instead of
// 5, so row 0, column 2 is code 9 (control 119) and the centre is control 115.
inline constexpr int kGridOrigins[3][3] = {{7, 8, 9}, {4, 0, 6}, {1, 2, 3}};

// Division numbers in the record count from 1, so number 1 is `Divisions[0]`. An entry outside the
// participants, such as a negative selection, or a number outside 1..kDivisionCount gives null.
const Division* DivisionOfEntry(int entry)
{
    if (entry < 0 || entry >= kParticipantCount) return nullptr;
    const int number = TheBattleRecord.participants[entry].division;
    return number >= 1 && number <= kDivisionCount ? &Divisions[number - 1] : nullptr;
}

/// Control 105: the selected division's troops as camp-and-class marks in 20 squares.
class TroopStrip : public QWidget {
public:
    // The state is held by reference to the dialog's `state_`, so after a new selection an
    // `update()` is enough for the strip to draw the other division.
    TroopStrip(QWidget* parent, const BattleMenuState& state) : QWidget(parent), state_(state)
    {
        setMinimumHeight(24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage image = MakeDrawTarget(width(), height());
        const Division* d = DivisionOfEntry(state_.selected);
        if (d != nullptr && d->camp != 0) {
            DrawContext dc;
            dc.image = &image;
            // Integer division: a width of 410 gives squares of 20 pixels and leaves 10 blank at
            // the right; at height 24 they start at y = 2.
            const int side = width() / kStripSquares;
            const int top = (height() - side) / 2;
            int x = 0;
            for (uint16_t troopNo : d->troops) {
                // Empty slots and troops without a camp do not advance `x`, so the remaining marks
                // close up to the left and a square's position is not the slot number.
                if (troopNo == 0 || troopNo > kTroopCount || Troops[troopNo - 1].camp == 0) continue;
                DrawTroopMark(dc, Troops[troopNo - 1].camp, Troops[troopNo - 1].mk, x, top, side, side);
                x += side;
            }
        }
        QPainter(this).drawImage(0, 0, image);
    }

private:
    const BattleMenuState& state_;
};

}  // namespace

BattleMenuDialog::BattleMenuDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("戦闘選択"));
    // Must come before the lists are filled, because `PaintListItems` reads `coming` from this
    // state.
    InitBattleMenu(state_);
    auto* layout = new QVBoxLayout(this);
    auto* title = NameDlgItem(new QLineEdit(this), kBattleMenuTitleId);
    title->setReadOnly(true);
    layout->addWidget(title);
    auto* grid = new QGridLayout;
    const int itemHeight = fontMetrics().height();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int origin = kGridOrigins[r][c];
            auto* list = NameDlgItem(new QListWidget(this), ListIdOfOrigin(origin));
            list->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(itemHeight));
            // `origin` is captured by value, so each list keeps reporting its own keypad code
            // after the loop has ended.
            connect(list, &QListWidget::currentRowChanged, this, [this, origin](int row) { SelectItem(origin, row); });
            grid->addWidget(list, r, c);
        }
    layout->addLayout(grid);
    layout->addWidget(NameDlgItem(new TroopStrip(this, state_), kBattleMenuStripId));
    auto* buttons = new QHBoxLayout;
    auto* reinforce = NameDlgItem(new QPushButton(QStringLiteral("援軍拒否"), this), kBattleMenuReinforceId);
    reinforce->setEnabled(false);
    auto* start = NameDlgItem(new QPushButton(QStringLiteral("戦闘開始"), this), kBattleMenuStartId);
    auto* cancel = NameDlgItem(new QPushButton(QStringLiteral("中止"), this), kBattleMenuCancelId);
    auto* areaData = NameDlgItem(new QPushButton(QStringLiteral("ｴﾘｱﾃﾞｰﾀ"), this), kBattleMenuAreaDataId);
    for (QPushButton* b : {reinforce, start, cancel, areaData}) {
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them,
        // for example start the battle.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(reinforce, &QPushButton::clicked, this, [this] { ToggleSelected(); });
    connect(start, &QPushButton::clicked, this, [this] { Start(); });
    // This and the area data button close without `ApplyBattleMenuStart`, so reinforcement choices
    // made in `state_` are not applied.
    connect(cancel, &QPushButton::clicked, this, [this] { done(kBattleMenuCancel); });
    connect(areaData, &QPushButton::clicked, this, [this] { done(kBattleMenuAreaData); });

    controls_.AttachDlgWnd(this);
    controls_.SetDlgItemStr(kBattleMenuTitleId, plat::SjisFieldToUtf8(TheBattleRecord.title, kBattleTitleBytes));
    FillLists();
}

// Row i of a list stands for `BattleMenuEntryAt(origin, i)`. Painting and selection map rows back
// the same way, so the lists must not be sorted or given extra rows.
void BattleMenuDialog::FillLists()
{
    for (int origin = 0; origin < kBattleMenuLists; ++origin) {
        // Code 5 has no list of its own: `ListIdOfOrigin` gives 115 for both 0 and 5, so handling
        // it would address the centre list a second time.
        if (origin == 5) continue;
        auto* list = static_cast<QListWidget*>(controls_.GetDlgItemWnd(ListIdOfOrigin(origin)));
        for (int item = 0; item < CountBattleMenuItems(origin); ++item) {
            const Division* d = DivisionOfEntry(BattleMenuEntryAt(origin, item));
            QString text = QString::fromStdString(plat::SjisFieldToUtf8(d->name, sizeof(d->name)));
            if (d->carrier != 0) text.prepend(QLatin1Char('+'));
            list->addItem(text);
        }
        PaintListItems(origin);
    }
}

void BattleMenuDialog::PaintListItems(int origin)
{
    auto* list = static_cast<QListWidget*>(controls_.GetDlgItemWnd(ListIdOfOrigin(origin)));
    for (int item = 0; item < list->count(); ++item) {
        const int entry = BattleMenuEntryAt(origin, item);
        const int camp = TheBattleRecord.participants[entry].camp;
        QListWidgetItem* row = list->item(item);
        const QColor campColour = ToQColor(CampColor[size_t(camp % kCampColorCount)]);
        // A coming division has its camp colour as background, with white or black text depending
        // on that colour's brightness; one that stays away has the camp colour as text on the
        // plain list ground.
        if (state_.coming[entry]) {
            row->setBackground(campColour);
            row->setForeground(CampBrightness[size_t(camp % kCampColorCount)] < kBrightDetailThreshold ? Qt::white : Qt::black);
        } else {
            row->setBackground(list->palette().base());
            row->setForeground(campColour);
        }
    }
}

void BattleMenuDialog::SelectItem(int origin, int row)
{
    // Qt reports row -1 when a list has no current row; the earlier selection is then kept.
    if (row < 0) return;
    state_.selected = BattleMenuEntryAt(origin, row);
    UpdateReinforceButton();
    controls_.GetDlgItemWnd(kBattleMenuStripId)->update();
}

void BattleMenuDialog::UpdateReinforceButton()
{
    QWidget* button = controls_.GetDlgItemWnd(kBattleMenuReinforceId);
    const bool applies = CanToggleReinforcement(state_.selected);
    button->setEnabled(applies);
    // The label names what a click would do: a coming division can be refused, a refused one
    // called. When the choice does not apply, the old text stays on the disabled button.
    if (applies) controls_.SetDlgItemStr(kBattleMenuReinforceId, state_.coming[state_.selected] ? "援軍拒否" : "援軍");
}

// The toggle comes first because the button text and the row colours are both derived from
// `coming`. Only the list of the division's `fromSide` is repainted, that value serving as its
// keypad code.
void BattleMenuDialog::ToggleSelected()
{
    if (state_.selected < 0) return;
    ToggleReinforcement(state_, state_.selected);
    UpdateReinforceButton();
    PaintListItems(TheBattleRecord.participants[state_.selected].fromSide);
}

// The one path that applies the reinforcement choices held in `state_`; it does so before the
// dialog closes.
void BattleMenuDialog::Start()
{
    ApplyBattleMenuStart(state_);
    done(kBattleMenuStart);
}

// The argument is ignored. Each call builds a new dialog, so its state starts again from
// `InitBattleMenu`.
int RunBattleMenuDialog(int)
{
    BattleMenuDialog dialog(FrameWindow);
    return RunModal(dialog);
}
