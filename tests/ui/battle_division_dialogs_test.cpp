// The separation, armament, boarding/unloading and troop transfer dialogs offscreen, worked by
// their controls: the arrows of 9001 and the member icons, the pack buttons and the weapon
// names' edges, the lists of 114, and 121's buttons after each selection; a picture of each.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/ui_test_support.h"
#include "data/area_summaries.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "rules/division_orders.h"
#include "rules/division_records.h"
#include "rules/troop_operations.h"
#include "tests/ui/view_battle_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>
#include <string>

#include "plat/sjis.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "windows/arm_change.h"
#include "windows/info_services.h"
#include "shell/drag_drop.h"
#include "shell/qt/drag_drop.h"
#include "windows/qt/arm_change_dialog.h"
#include "windows/qt/data_info_window.h"
#include "windows/qt/division_dialogs.h"
#include "windows/qt/separation_dialog.h"
#include "windows/troop_separation.h"
#include "windows/troop_transfer.h"

namespace {

// Keeps the text of each alert and drops its caption. The first entry serves as the failure
// message if the frame cannot be created.
std::vector<std::string> alerts;
void RecordAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }

/// What the modal hook does with the dialog it is given; it answers the dialog's result.
std::function<void(QDialog&)> onModal;
// Stands in for the user. Without a handler, or with one that presses nothing, the dialog is
// answered 0, the same as a cancel.
int AnswerModal(QWidget& modal)
{
    auto* dialog = qobject_cast<QDialog*>(&modal);
    if (dialog == nullptr) return 0;
    // The result is set before the handler runs, so whatever the caller gets back comes from the
    // handler's own clicks.
    dialog->setResult(0);
    if (onModal) onModal(*dialog);
    return dialog->result();
}

// Leaves the dialog shown after the picture is taken, because several handlers go on to click list
// rows and need the list laid out.
void Save(QWidget& dialog, const char* name)
{
    dialog.show();
    QCoreApplication::processEvents();
    const QImage shot = dialog.grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(OutputDir() + "/" + name));
}

// Gives null both for an unknown id and for a control of another class, so a wrong template
// argument looks like a missing control.
template <typename Control>
Control* Item(const DialogControls& controls, int id)
{
    return qobject_cast<Control*>(controls.GetDlgItemWnd(id));
}

/// Presses a push button of the dialog by id with the mouse.
void Press(const DialogControls& controls, int id)
{
    QPushButton* button = Item<QPushButton>(controls, id);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickRow(QListWidget* list, int row)
{
    // Item rectangles are in the viewport's coordinates, and the viewport is the widget that takes
    // the mouse, so the click goes there and not to the list itself.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

/// The centre of a part of the scroll bar, as its style draws it.
QPoint ScrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    // QScrollBar keeps its own way of filling this option protected, so it is filled by hand.
    // Range, value and steps must match the bar, or the style would place the arrows and the thumb
    // somewhere else and the clicks would miss.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

/// Non-white pixels of the frame's lower half.
int InkInLowerHalf(QWidget* frame)
{
    // Counts from half the height down, so icons in the first row add nothing and a second row
    // does. Blank means pure white here: anything else drawn in that half would count too.
    const QImage image = frame->grab().toImage();
    int ink = 0;
    for (int y = image.height() / 2; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++ink;
    return ink;
}

/// The first unit type with at least `members` member slots and a weapon in slot 0.
int FindType(int members)
{
    for (int no = 1; no <= kUnitTypeCount; ++no) {
        const UnitType& t = UnitTypes[no - 1];
        // Pack 0 needs an action as well, because the armament test builds a second usable pack
        // from it. The number returned counts from 1, which leaves 0 free to mean that no type
        // fits.
        if (t.members >= members && t.slots[0].weapon != 0 && t.packs[0].action != 0) return no;
    }
    return 0;
}

Troop& MakeTroop(int no, int camp, int unitType, int division, const char* name)
{
    // The troop is named by its number, counted from 1, but the division by its index, hence the -
    // 1. The division's own troop list is not filled here; tests that need it call AddToDivision
    // too.
    CreateTroop(no, camp, division - 1, 0, unitType, plat::Utf8ToSjis(name));
    return Troops[no - 1];
}

Division& MakeDivision(int no, int camp, int type, int area, const char* name)
{
    Division& d = Divisions[no - 1];
    d = {};
    d.camp = uint8_t(camp);
    d.type = uint8_t(type);
    // The area number is split into column and row: with rows of 8, area 10 becomes column 2, row
    // 1.
    d.areaX = int8_t(area % kAreaColumns);
    d.areaY = int8_t(area / kAreaColumns);
    // Has to follow the reset of the record, which would wipe out whatever is set here.
    ClearDivisionTarget(d);
    plat::Utf8ToSjisField(name, d.name, sizeof d.name);
    return d;
}

void AddToDivision(int divisionNo, int troopNo)
{
    Division& d = Divisions[divisionNo - 1];
    // Takes the first slot holding 0, so troops stand in the order they were added. If no slot is
    // free, the division stays as it is.
    for (uint16_t& slot : d.troops)
        if (slot == 0) {
            slot = uint16_t(troopNo);
            return;
        }
}

}  // namespace

// Works the dialogs in two ways. Some tests build a dialog on a model of their own, show it and
// check it after each click; others call the game's function for it and answer through onModal,
// then look at what was written to the tables. init() rebuilds troops and divisions before each
// test but does not touch UnitTypes, so a test that edits a unit type must put it back.
class BattleDivisionDialogsTest : public QObject {
    Q_OBJECT

    DaRuWin* frame_ = nullptr;
    // Number of the unit type used for the troops, counted from 1. With at least 10 members it
    // leaves room for the 7 that the separation test moves about.
    int type_ = 0;

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&RecordAlert);
        frame_ = new DaRuWin;
        frame_->SetQuitOnDestroy(false);
        QVERIFY2(frame_->Create(), alerts.empty() ? "" : alerts.front().c_str());
        SetModalHook(&AnswerModal);
        type_ = FindType(10);
        QVERIFY(type_ != 0);
    }

    void cleanupTestCase()
    {
        SetModalHook(nullptr);
        delete frame_;
    }

    void init()
    {
        onModal = nullptr;
        view_fixture::FillBattle(0, 0);
        // Divisions and troop names are emptied after the battle is filled, so a test sees only
        // those it makes itself.
        std::memset(Divisions, 0, kDivisionCount * sizeof(Division));
        std::memset(TroopNames, 0, kTroopRecords * sizeof(TroopName));
        TheGameState.playerCamp = 1;
        TheGameState.actingCamp = 0;
    }

    void separationArrowsMoveOneMemberAndIconsWrap()
    {
        Troop& a = MakeTroop(1, 1, type_, 1, "Lancer");
        Troop& b = MakeTroop(2, 1, type_, 1, "Pike");
        a.unum = 5;
        b.unum = 2;
        for (uint8_t& ammo : a.b) ammo = 6;
        a.level = 3;
        TroopSeparation separation;
        QCOMPARE(separation.SetSeparationPair(0, 1), 1);
        SeparationDialogBox box(nullptr, separation);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QScrollBar* bar = box.Arrows();
        QWidget* right = box.Controls().GetDlgItemWnd(kSepRightMembersId);
        // The right frame shows the first troop. Its 5 members fit in one row, so the lower half
        // starts out blank.
        QCOMPARE(InkInLowerHalf(right), 0);
        // This arrow takes one member from the first troop and gives it to the second: 5 and 2
        // become 4 and 3.
        QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarSubLine));
        QCOMPARE(separation.Count(kSeparationFirst), 4);
        QCOMPARE(separation.Count(kSeparationSecond), 3);
        // The dialog puts the bar back to 1 after each step. Left at an end of its range, the bar
        // could not step further that way and the arrow would stop working.
        QCOMPARE(bar->value(), 1);
        // Two steps back the other way: 4 and 3 become 5 and 2, then 6 and 1.
        for (int k = 0; k < 2; ++k)
            QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine));
        QCOMPARE(separation.Count(kSeparationFirst), 6);
        QCOMPARE(bar->value(), 1);  // the thumb is held in the middle
        QVERIFY2(InkInLowerHalf(right) > 0, "the sixth member wraps to the second row");
        // These actions would move an ordinary scroll bar. Here they must neither shift a member
        // nor leave the thumb off its middle position.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        QCOMPARE(separation.Count(kSeparationFirst), 6);  // page and thumb do nothing
        QCOMPARE(bar->value(), 1);
        // The frames stand in their three columns, OK and Cancel right of them.
        const QRect left = box.Controls().GetDlgItemWnd(kSepLeftMembersId)->geometry();
        QVERIFY(left.right() < bar->geometry().left());
        QVERIFY(bar->geometry().right() < right->geometry().left());
        QVERIFY(right->geometry().right() < box.Controls().GetDlgItemWnd(1)->geometry().left());
        Save(box, "dialog_separation.png");
    }

    void separationThroughTheServiceCommitsOnOk()
    {
        MakeTroop(1, 1, type_, 1, "Lancer").unum = 3;
        MakeTroop(2, 1, type_, 1, "Pike").unum = 1;
        onModal = [](QDialog& dialog) {
            // The cast is unchecked: it relies on RunSeparationDialog opening this class and no
            // other dialog.
            auto* box = static_cast<SeparationDialogBox*>(&dialog);
            // One step turns 3 and 1 into 2 and 2, and OK then writes both counts to the troops.
            // The second run cancels and must leave them there.
            box->Arrows()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            Press(box->Controls(), 1);
        };
        QCOMPARE(RunSeparationDialog(nullptr, 0, 1), 1);
        QCOMPARE(int(Troops[0].unum), 2);
        QCOMPARE(int(Troops[1].unum), 2);
        onModal = [](QDialog& dialog) { Press(static_cast<SeparationDialogBox*>(&dialog)->Controls(), 2); };
        QCOMPARE(RunSeparationDialog(nullptr, 0, 1), 0);
        QCOMPARE(int(Troops[0].unum), 2);
    }

    void armamentPackButtonsAndWeaponEdges()
    {
        MakeTroop(1, 1, type_, 1, "Lancer");
        ArmChange change;
        QCOMPARE(LoadArmChange(change, 0), 0);
        // An action of 0 marks a pack that cannot be chosen, so its button has to be disabled. The
        // 2 on the next line keeps the third button enabled whatever the unit type holds.
        change.type.packs[1].action = 0;
        change.type.packs[2].action = 2;
        // Slot s gets weapon s + 1, so a weapon number tells which name was hit: the second name
        // stands for weapon 2, the third for weapon 3.
        for (int s = 0; s < kUnitWeaponSlots; ++s) change.type.slots[s].weapon = uint8_t(s + 1);
        ArmChangeDialogBox box(nullptr, change);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const DialogControls& c = box.Controls();
        QVERIFY(c.GetDlgItemWnd(kArmPackButtonIds[0])->isEnabled());
        QVERIFY(!c.GetDlgItemWnd(kArmPackButtonIds[1])->isEnabled());
        QVERIFY(c.GetDlgItemWnd(kArmPackButtonIds[2])->isEnabled());
        QVERIFY(!c.GetDlgItemWnd(kArmFirstSpareId)->isVisible());
        for (int s = 0; s < kUnitWeaponSlots; ++s) {
            const QRect r = c.GetDlgItemRect(kArmFirstWeaponId + s);
            // One past QRect::right(), which is left + width - 1. The hit area includes this edge:
            // for a name at 10 with width 50, x = 60 still hits, while 61 and 9 miss.
            const int right = r.left() + r.width();
            const int bottom = r.top() + r.height();
            for (const QPoint& p : {r.topLeft(), QPoint(right, r.top()), QPoint(r.left(), bottom), QPoint(right, bottom)})
                QCOMPARE(box.WeaponAtPoint(p), s + 1);
            QCOMPARE(box.WeaponAtPoint(QPoint(right + 1, r.top())), 0);
            QCOMPARE(box.WeaponAtPoint(QPoint(r.left() - 1, r.top())), 0);
        }
        const QRect first = c.GetDlgItemRect(kArmFirstWeaponId);
        QCOMPARE(box.WeaponAtPoint(QPoint(first.left(), first.top() - 1)), 0);
        QTest::mouseClick(c.GetDlgItemWnd(kArmPackButtonIds[2]), Qt::LeftButton);
        QCOMPARE(change.chosen, 2);
        // The chosen pack is an index from 0, but the label counts from 1, so pack 2 reads as
        // number 3.
        QCOMPARE(qobject_cast<QLabel*>(c.GetDlgItemWnd(kArmPackNameId))->text(), QStringLiteral("パック３"));
        QTest::mouseClick(c.GetDlgItemWnd(kArmPackButtonIds[1]), Qt::LeftButton);
        QCOMPARE(change.chosen, 2);  // a disabled button chooses nothing
        QCOMPARE(qobject_cast<QLabel*>(c.GetDlgItemWnd(kArmPackColumnIds[1] + 4))->text(), QStringLiteral("0"));
        Save(box, "dialog_arm_change.png");

        // A double click on the second name opens its weapon's popup; a press below the
        // names arms no drag.
        QWidget* name = c.GetDlgItemWnd(kArmFirstWeaponId + 1);
        QTest::mouseDClick(name, Qt::LeftButton, {}, QPoint(2, 2));
        // Delivers what the double click has posted, so that the popup exists before it is looked
        // for.
        QCoreApplication::sendPostedEvents();
        DataInfoWin* popup = FindDataInfoWin(kDataInfoKindWeapon, 2);
        QVERIFY(popup != nullptr);
        popup->close();
        // Dragging the third name onto a window that takes weapons drops weapon 3 there.
        DropRecorder target;
        // The target covers x from 0 to 99, so with the box starting at 160 the two do not overlap
        // and the drop point belongs to the target alone.
        box.move(160, 0);  // the target beside it, on the screen
        target.setGeometry(0, 0, 100, 100);
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        AddDropTarget(&target, kDataInfoKindWeapon);
        const QPoint from = c.GetDlgItemWnd(kArmFirstWeaponId + 2)->geometry().topLeft() + QPoint(3, 3);
        QTest::mousePress(&box, Qt::LeftButton, {}, from);
        // A move with the left button held: no button changes, hence NoButton, while the held one
        // is passed separately. The three pixels from the press are enough to start the drag.
        QMouseEvent drag(QEvent::MouseMove, QPointF(from + QPoint(3, 0)), QPointF(box.mapToGlobal(from)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &drag);
        QCOMPARE(int(DragKind()), kDataInfoKindWeapon | kDragToWorkspace);
        // The release is sent to the box, where the press began, even though it happens over the
        // target. The point is therefore turned into the box's coordinates and lies outside it, at
        // an x of about -110.
        QTest::mouseRelease(&box, Qt::LeftButton, {}, box.mapFromGlobal(target.mapToGlobal(QPoint(50, 50))));
        QCoreApplication::processEvents();
        // The target is a local, and the comparisons below leave the function when they fail, so
        // it is unregistered before them.
        RemoveDropTarget(&target);
        QCOMPARE(target.drops.size(), size_t(1));
        QCOMPARE(target.drops[0], (std::pair<int, int>{kDataInfoKindWeapon, 3}));

        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(box.width() / 2, box.height() - 2));
        // This moves 18 pixels, much further than the drag above needed, so a drag kind of 0 comes
        // from where the press was and not from too short a move.
        QTest::mouseMove(&box, QPoint(box.width() / 2, box.height() - 20));
        QCOMPARE(int(DragKind()), 0);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(box.width() / 2, box.height() - 20));
    }

    void armamentOkAppliesTheChosenPack()
    {
        UnitType& type = UnitTypes[type_ - 1];
        // The test edits the shared unit type, so a copy is kept and written back at the end for
        // the tests that follow.
        const UnitType kept = type;
        type.packs[1] = type.packs[0];
        // The second pack is a copy of the first with another action, which makes it a different
        // pack that can still be chosen.
        type.packs[1].action = uint8_t(type.packs[0].action + 1);
        MakeTroop(1, 1, type_, 1, "Lancer");
        onModal = [](QDialog& dialog) {
            const DialogControls& c = static_cast<ArmChangeDialogBox*>(&dialog)->Controls();
            Press(c, kArmPackButtonIds[1]);
            Press(c, 1);
        };
        QCOMPARE(RunArmChangeDialog(nullptr, 0), 1);
        QCOMPARE(int(Troops[0].pack), 1);
        onModal = [](QDialog& dialog) { Press(static_cast<ArmChangeDialogBox*>(&dialog)->Controls(), 2); };
        // Cancel without a choice answers 0, after OK has set the troop's pack to index 1.
        QCOMPARE(RunArmChangeDialog(nullptr, 0), 0);
        type = kept;
    }

    void boardingAndUnloadingListsAndOk()
    {
        // Unloading: a navy division carrying two navy divisions; any area takes them.
        MakeDivision(1, 1, kDivisionNavy, 10, "第一艦隊");
        MakeDivision(2, 1, kDivisionNavy, 10, "輸送隊甲");
        MakeDivision(3, 1, kDivisionNavy, 10, "輸送隊乙");
        // Both ends of the load are set: the carrier lists divisions 2 and 3, and each of them
        // names 1 as its carrier.
        Divisions[0].cargo[0] = 2;
        Divisions[0].cargo[1] = 3;
        Divisions[1].carrier = Divisions[2].carrier = 1;
        int rows = -1;
        onModal = [&](QDialog& dialog) {
            auto* box = static_cast<DivisionListDialog*>(&dialog);
            QListWidget* list = Item<QListWidget>(box->Controls(), kDivListId);
            rows = list->count();
            QCOMPARE(dialog.windowTitle(), QStringLiteral("ﾀﾞｲｱﾛｸﾞ"));
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(list->item(1)->text(), QStringLiteral("輸送隊乙"));
            Save(dialog, "dialog_unload_division.png");
            // Row 0 is selected from the start, so without this click OK would unload division 2.
            // Row 1 is division 3, which is the one checked below.
            ClickRow(list, 1);
            Press(box->Controls(), 1);
        };
        // Takes the division's number, counted from 1, while RunSeparationDialog and
        // RunArmChangeDialog take troop indices counted from 0.
        QCOMPARE(ShowUnloadDivisionDialog(1), 1);
        QCOMPARE(rows, 2);
        QCOMPARE(int(Divisions[2].carrier), 0);
        QCOMPARE(int(Divisions[1].carrier), 1);
        onModal = [](QDialog& dialog) {
            auto* box = static_cast<DivisionListDialog*>(&dialog);
            // Clearing the selection does not clear the current row, so the dialog has to ask for
            // the selection itself to see that nothing is chosen.
            Item<QListWidget>(box->Controls(), kDivListId)->clearSelection();
            Press(box->Controls(), 1);
        };
        QCOMPARE(ShowUnloadDivisionDialog(1), 0);  // OK without a selection
        QCOMPARE(int(Divisions[1].carrier), 1);
    }

    void boardingListsTheCarriers()
    {
        // Carriers: each unit type that can take the army troop is tried as a carrier division.
        MakeDivision(1, 1, kDivisionArmy, 10, "第一軍団");
        MakeTroop(1, 1, type_, 1, "Lancer");
        AddToDivision(1, 1);
        int carriers = 0;
        for (int no = 1; no <= kUnitTypeCount && carriers < 2; ++no) {
            if (UnitTypes[no - 1].carrierSlots[0] == 0) continue;
            // carriers goes up only when a type fits, so a rejected candidate's numbers are used
            // again by the next: division 2 and troop 10 first, then 3 and 11.
            const int divisionNo = 2 + carriers;
            MakeDivision(divisionNo, 1, kDivisionNavy, 10, carriers == 0 ? "揚陸艦隊" : "輸送艦隊");
            MakeTroop(10 + carriers, 1, no, divisionNo, "Ship");
            AddToDivision(divisionNo, 10 + carriers);
            if (CanLoadDivision(0, divisionNo - 1)) {
                ++carriers;
            } else {
                // Takes an index, so 9 + carriers is the troop numbered 10 + carriers above. Troop
                // and division are both undone, or the failed candidate would remain beside the
                // next one.
                RemoveTroop(9 + carriers);
                Divisions[divisionNo - 1] = {};
            }
        }
        QCOMPARE(carriers, 2);
        QStringList names;
        onModal = [&](QDialog& dialog) {
            auto* box = static_cast<DivisionListDialog*>(&dialog);
            QListWidget* list = Item<QListWidget>(box->Controls(), kDivListId);
            for (int r = 0; r < list->count(); ++r) names << list->item(r)->text();
            Save(dialog, "dialog_board_division.png");
            ClickRow(list, 1);
            Press(box->Controls(), 1);
        };
        QCOMPARE(ShowBoardDivisionDialog(1), 1);
        QCOMPARE(names, (QStringList{QStringLiteral("揚陸艦隊"), QStringLiteral("輸送艦隊")}));
        // Row 1 was clicked, and the list follows the order of the divisions, so the second
        // carrier, division 3, takes the army on board.
        QCOMPARE(int(Divisions[0].carrier), 3);
    }

    void transferButtonsFollowTheSelections()
    {
        MakeDivision(1, 1, kDivisionArmy, 10, "第一軍団");
        MakeDivision(2, 1, kDivisionArmy, 10, "第二軍団");
        MakeDivision(3, 1, kDivisionArmy, 10, "第三軍団");
        const char* names[] = {"赤001部隊", "赤002部隊", "赤003部隊", "赤004部隊", "赤005部隊"};
        // The first division gets troops 1 and 2, the second gets troop 3, the third gets 4 and 5.
        // The subject is the first, so the drop-down offers the other two.
        const int divisionOf[] = {1, 1, 2, 3, 3};
        for (int t = 0; t < 5; ++t) {
            MakeTroop(t + 1, 1, type_, divisionOf[t], names[t]);
            AddToDivision(divisionOf[t], t + 1);
        }
        TroopTransferModel model;
        QCOMPARE(model.LoadTroopTransfer(1), 1);
        TroopTransferDialog dialog(nullptr, model);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const DialogControls& c = dialog.Controls();
        auto* left = Item<QListWidget>(c, kTransferLeftListId);
        auto* right = Item<QListWidget>(c, kTransferRightListId);
        auto* others = Item<QComboBox>(c, kTransferOthersId);
        QWidget* moveRight = c.GetDlgItemWnd(kTransferMoveRightId);
        QWidget* moveLeft = c.GetDlgItemWnd(kTransferMoveLeftId);
        QCOMPARE(qobject_cast<QLabel*>(c.GetDlgItemWnd(kTransferSubjectNameId))->text(), QStringLiteral("第一軍団"));
        QCOMPARE(others->count(), 2);
        QCOMPARE(left->currentRow(), 0);
        QVERIFY(moveRight->isEnabled());
        QVERIFY(!moveLeft->isEnabled());
        Save(dialog, "dialog_troop_transfer.png");

        // Only one side is active at a time: choosing a troop on the right clears the selection on
        // the left and swaps which move button works.
        ClickRow(right, 0);
        QVERIFY(!moveRight->isEnabled());
        QVERIFY(moveLeft->isEnabled());
        QVERIFY(left->selectedItems().isEmpty());
        // Index 1 is the third division, so the right list now holds troops 4 and 5, with neither
        // selected.
        others->setCurrentIndex(1);
        QCOMPARE(right->count(), 2);
        QVERIFY(right->selectedItems().isEmpty());
        QVERIFY(moveLeft->isEnabled());  // the drop-down keeps the active side
        ClickRow(right, 1);
        // Troop 5 goes to the end of the left list, at row 2, and troop 4 is left alone on the
        // right.
        QTest::mouseClick(moveLeft, Qt::LeftButton);
        QCOMPARE(left->count(), 3);
        QCOMPARE(left->item(2)->text(), QStringLiteral("赤005部隊"));
        QCOMPARE(right->count(), 1);
        QCOMPARE(right->currentRow(), 0);  // one troop left there: row 0
        QTest::mouseClick(moveLeft, Qt::LeftButton);
        QCOMPARE(right->count(), 0);
        // The active side has run empty, and the left list has no selection yet, so neither button
        // may work until a row is clicked.
        QVERIFY(!moveLeft->isEnabled());
        QVERIFY(!moveRight->isEnabled());
        ClickRow(left, 1);
        QVERIFY(moveRight->isEnabled());
        QTest::mouseClick(moveRight, Qt::LeftButton);
        QCOMPARE(right->count(), 1);
        // The left list held troops 1, 2, 5 and 4. Once troop 2 has left row 1, the same row is
        // selected again and now shows troop 5.
        QCOMPARE(left->currentRow(), 1);  // the stored row again
        Save(dialog, "dialog_troop_transfer_moved.png");
    }

    void transferOkWritesAndCancelDoesNot()
    {
        MakeDivision(1, 1, kDivisionArmy, 10, "第一軍団");
        MakeDivision(2, 1, kDivisionArmy, 10, "第二軍団");
        MakeTroop(1, 1, type_, 1, "A");
        AddToDivision(1, 1);
        MakeTroop(2, 1, type_, 2, "B");
        AddToDivision(2, 2);
        onModal = [](QDialog& dialog) {
            const DialogControls& c = static_cast<TroopTransferDialog*>(&dialog)->Controls();
            Press(c, kTransferMoveRightId);
            // Cancel after a move: the transfer has been made only in the dialog, so division 1
            // must still be in the tables afterwards.
            Press(c, 2);
        };
        QCOMPARE(ShowTroopTransferDialog(1), 0);
        QCOMPARE(int(Divisions[0].camp), 1);
        onModal = [](QDialog& dialog) {
            const DialogControls& c = static_cast<TroopTransferDialog*>(&dialog)->Controls();
            Press(c, kTransferMoveRightId);
            Press(c, 1);
        };
        // The answer is 0 after OK just as after Cancel, so only the tables can show whether the
        // transfer was written.
        QCOMPARE(ShowTroopTransferDialog(1), 0);
        QCOMPARE(int(Divisions[0].camp), 0);  // the emptied subject is gone
        // Troop 1 takes the next free slot behind troop 2, and its own record names the new
        // division too, so both ends agree.
        QCOMPARE(int(Divisions[1].troops[1]), 1);
        QCOMPARE(int(Troops[0].division), 2);
    }
};

QTEST_MAIN(BattleDivisionDialogsTest)
#include "battle_division_dialogs_test.moc"
