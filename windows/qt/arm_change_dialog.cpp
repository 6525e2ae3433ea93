// The armament dialog: its template, the pack columns, the pack buttons and OK, and the
// weapon names dragged or double-clicked.
#include "windows/qt/arm_change_dialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "data/game_block.h"
#include "display/qt/fight_dialogs.h"
#include "display/view_map_services.h"
#include "plat/qt/user_messages.h"
#include "shell/drag_drop.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/battle_dialogs.h"
#include "windows/info_services.h"

namespace {

constexpr int kTroopNameBytes = 16;
constexpr int kUnitNameBytes = 24;
constexpr int kWeaponNameBytes = 16;
const char* const kPackNames[kUnitPacks] = {"パック１", "パック２", "パック３"};
const char* const kPackButtons[kUnitPacks] = {"Ｐ１", "Ｐ２", "Ｐ３"};
constexpr int kFigureRows = 5;  ///< the rows above the weapons
const char* const kRowHeads[kFigureRows] = {"耐久値", "航続距離", "装甲値", "移動数", "行動値"};
constexpr int kSpareLabels = 3;

// The template, in dialog units.
constexpr int kMargin = 7;
constexpr int kHeadW = 100;     ///< the widest head, "ＥＣＭ／対ミサイル防御値"
constexpr int kColumnX = 112;
constexpr int kColumnW = 40;
constexpr int kColumnStep = 45;
constexpr int kRowTop = 64;
constexpr int kRowStep = 12;
constexpr int kRowH = 10;
// Right edge of the third pack column plus the margin: 112 + 2 * 45 + 40 + 7 = 249 units.
constexpr int kClientW = kColumnX + 2 * kColumnStep + kColumnW + kMargin;
constexpr int kDropKindWeapon = kDataInfoKindWeapon;
constexpr int kButtonH = 14;

/// A one-row static text (id 0: none), centred within its width when asked.
QLabel* AddLabel(QDialog* dialog, int id, const QString& text, int x, int y, int w, bool centred = false)
{
    QLabel* label = AddDlgText(dialog, id, text, x, y, w, kRowH);
    if (centred) label->setAlignment(Qt::AlignCenter);
    return label;
}

/// The template row of column row r (0..10): the weapon head takes a row of its own.
constexpr int ColumnRowY(int r) { return kRowTop + kRowStep * (r < kFigureRows ? r : r + 1); }
// With eleven column rows, ColumnRowY(11) is 64 + 12 * 12 = 208, so the buttons start at 212 and
// the client height comes to 212 + 14 + 7 = 233 units.
constexpr int kButtonsY = ColumnRowY(kPackColumnRows) + 4;
constexpr int kClientH = kButtonsY + kButtonH + kMargin;

}  // namespace

// Builds all controls by hand and only then fills them, because the filling finds each control by
// its id. `change` is held by reference and must outlive the dialog; pack choices go straight into
// it.
ArmChangeDialogBox::ArmChangeDialogBox(QWidget* owner, ArmChange& change) : QDialog(owner), change_(change)
{
    setWindowTitle(QStringLiteral("武装交換"));
    setFont(CreateDialogFont(kGothicFace, 12));
    controls_.AttachDlgWnd(this);
    AddLabel(this, 0, QStringLiteral("部隊名"), kMargin, 7, 50);
    AddLabel(this, kArmTroopNameId, {}, 60, 7, 90);
    AddLabel(this, 0, QStringLiteral("兵器名"), kMargin, 20, 50);
    AddLabel(this, kArmTypeNameId, {}, 60, 20, 130);
    AddLabel(this, 0, QStringLiteral("武装パック"), kMargin, 33, 50);
    AddLabel(this, kArmPackNameId, QString::fromUtf8(kPackNames[0]), 60, 33, 50);
    AddLabel(this, kArmPackButtonsHeadId, QStringLiteral("パック番号"), kMargin, 49, kHeadW);
    for (int p = 0; p < kUnitPacks; ++p) {
        auto* button = NameDlgItem(new QPushButton(QString::fromUtf8(kPackButtons[p]), this), kArmPackButtonIds[p]);
        // A focused auto-default button would take over Enter; with this off, Enter still means OK
        // after a pack button was used.
        button->setAutoDefault(false);
        PlaceDlgItemDU(this, button, kColumnX + p * kColumnStep, 46, kColumnW, 14);
        // `p` is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(button, &QPushButton::clicked, this, [this, p] { ChoosePack(p); });
    }
    for (int r = 0; r < kFigureRows; ++r)
        AddLabel(this, kArmFirstRowHeadId + r, QString::fromUtf8(kRowHeads[r]), kMargin, ColumnRowY(r), kHeadW);
    // This is the line ColumnRowY leaves free: row 4 lies at 112, the head at 64 + 5 * 12 = 124,
    // and row 5, the first weapon, at 136.
    AddLabel(this, kArmWeaponHeadId, QStringLiteral("武器名"), kMargin, kRowTop + kFigureRows * kRowStep, kHeadW);
    for (int s = 0; s < kUnitWeaponSlots; ++s) AddLabel(this, kArmFirstWeaponId + s, {}, kMargin, ColumnRowY(kFigureRows + s), kHeadW);
    AddLabel(this, kArmEcmHeadId, QStringLiteral("ＥＣＭ／対ミサイル防御値"), kMargin, ColumnRowY(kPackColumnRows - 1), kHeadW);
    // Each pack's figure ids run on from its base, for example 5037..5047 for the first pack. The
    // next pack's button has 5048, so a twelfth row would collide with it.
    for (int p = 0; p < kUnitPacks; ++p)
        for (int r = 0; r < kPackColumnRows; ++r)
            AddLabel(this, kArmPackColumnIds[p] + r, {}, kColumnX + p * kColumnStep, ColumnRowY(r), kColumnW, true);
    // The spare labels exist for their ids alone; they lie outside the client area and are hidden.
    for (int k = 0; k < kSpareLabels; ++k) {
        QLabel* spare = AddLabel(this, kArmFirstSpareId + k, {}, -100, -100, kColumnW, true);
        spare->hide();
    }
    auto* ok = NameDlgItem(new QPushButton(QStringLiteral("OK"), this), 1);
    ok->setDefault(true);
    // OK starts at 249 - 110 - 7 + 5 = 137 and ends at 187, five units before Cancel at 192, which
    // in turn ends at the right margin.
    PlaceDlgItemDU(this, ok, kClientW - 2 * 55 - kMargin + 5, kButtonsY, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = NameDlgItem(new QPushButton(QStringLiteral("Cancel"), this), 2);
    PlaceDlgItemDU(this, cancel, kClientW - 50 - kMargin, kButtonsY, 50, 14);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(DialogUnitsToPixels(this, kClientW, kClientH));

    FillArmChangeDialog();
    // Makes the main frame accept dragged weapons for as long as this dialog exists; the
    // destructor takes it back, so the two calls must stay paired.
    if (FrameWindow) AddDropTarget(FrameWindow.data(), kDropKindWeapon);
    CentreWindowOnScreen(this);
}

ArmChangeDialogBox::~ArmChangeDialogBox()
{
    // The frame is tested again because it may have gone since the constructor ran.
    if (FrameWindow) RemoveDropTarget(FrameWindow.data());
}

// Can run again on a live dialog to refresh names and figures. It only ever disables pack buttons,
// so a button once greyed stays grey for this dialog.
int ArmChangeDialogBox::FillArmChangeDialog()
{
    const int troop = change_.troop;
    controls_.SetDlgItemStr(kArmTroopNameId, FieldText(TroopNames[troop].name, kTroopNameBytes).toStdString());
    controls_.SetDlgItemStr(kArmTypeNameId, FieldText(UnitIndexes[change_.unitTypeNo].name, kUnitNameBytes).toStdString());
    controls_.SetDlgItemStr(kArmPackNameId, kPackNames[change_.chosen]);
    for (int s = 0; s < kUnitWeaponSlots; ++s) {
        // One byte more than the name field and zeroed beforehand, so that a name using all 16
        // bytes still ends in a zero.
        char name[kWeaponNameBytes + 1] = {};
        GetWeaponName(ArmSlotWeapon(change_, s), name);
        controls_.SetDlgItemStr(kArmFirstWeaponId + s, FieldText(name, kWeaponNameBytes).toStdString());
    }
    for (int p = 0; p < kUnitPacks; ++p) {
        // An unusable pack loses only its button; its column of figures is still filled below.
        if (!IsArmPackUsable(change_, p)) controls_.GetDlgItemWnd(kArmPackButtonIds[p])->setEnabled(false);
        ShowPackColumn(p);
    }
    return change_.troopPack;
}

void ArmChangeDialogBox::ShowPackColumn(int pack)
{
    for (int r = 0; r < kPackColumnRows; ++r)
        controls_.SetDlgItemNum(kArmPackColumnIds[pack] + r, ArmPackFigure(change_, pack, r));
}

// Works in screen coordinates, so callers pass the global mouse position. With a left edge of 100
// and a width of 50, x = 150 still hits, although QRect::right() would say 149.
int ArmChangeDialogBox::WeaponAtPoint(const QPoint& screen) const
{
    for (int s = 0; s < kUnitWeaponSlots; ++s) {
        const QRect r = controls_.GetDlgItemRect(kArmFirstWeaponId + s);
        // The window rectangle's right and bottom edges lie one past its last pixel; both count.
        if (screen.x() >= r.left() && screen.x() <= r.left() + r.width() && screen.y() >= r.top() &&
            screen.y() <= r.top() + r.height())
            return ArmSlotWeapon(change_, s);
    }
    return 0;
}

void ArmChangeDialogBox::ChoosePack(int pack)
{
    // A refused pack leaves the shown name and the state as they were.
    if (!ChooseArmPack(change_, pack)) return;
    controls_.SetDlgItemStr(kArmPackNameId, kPackNames[pack]);
    repaint();
}

// Remembers what lay under the press, because the pointer has usually left the name by the time
// the drag starts. A press beside the names stores 0, which keeps later moves from starting a
// drag.
void ArmChangeDialogBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    pressedWeapon_ = WeaponAtPoint(event->globalPosition().toPoint());
    armed_ = true;
}

void ArmChangeDialogBox::mouseMoveEvent(QMouseEvent* event)
{
    // Requires the left button alone: while another button is held too, moves are ignored.
    if (!armed_ || event->buttons() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // The first move after a press on a weapon begins the drag, without any threshold; later moves
    // find a drag kind set and only track it.
    if (DragKind() != 0)
        DragTrack(this, at.x(), at.y());
    else if (pressedWeapon_ != 0)
        DragBegin(this, at.x(), at.y(), uint16_t(kDropKindWeapon | kDragToWorkspace));
}

void ArmChangeDialogBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    armed_ = false;
    if (DragKind() != 0) {
        const QPoint at = event->position().toPoint();
        // The drop is posted before ClearDragKind, as it carries the kind and the pressed weapon.
        // DragEnd answers null where nothing takes the drop, and then nothing is posted.
        if (QWidget* target = DragEnd(this, at.x(), at.y())) plat::PostDrop(target, DragKind(), pressedWeapon_);
        ClearDragKind();
    }
    pressedWeapon_ = 0;
}

// Qt sends this event in place of the second press, so `armed_` stays false and moving the mouse
// afterwards starts no drag.
void ArmChangeDialogBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The press before it was forgotten on its release: the weapon is looked up again.
    const int weapon = WeaponAtPoint(event->globalPosition().toPoint());
    if (weapon != 0) OpenDataInfoWin(kDataInfoKindWeapon, weapon);
    pressedWeapon_ = 0;
}

int RunArmChangeDialog(QWidget* owner, int troop)
{
    // RunArmChange supplies the state and the callback builds the box around it, so the box is
    // destroyed before the state it refers to.
    return RunArmChange(troop, [owner](ArmChange& change) {
        ArmChangeDialogBox box(owner, change);
        return RunModal(box);
    });
}

int ShowArmChangeDialog(int troop)
{
    // Without a main frame the dialog runs with no owner.
    return RunArmChangeDialog(FrameWindow ? static_cast<QWidget*>(FrameWindow->Client()) : nullptr, troop);
}
