// The division formation and troop editing dialogs on the bundled campaign, driven by their
// controls: adding, deleting and OK in the formation dialog, a drag and a double click from
// its unit list, the commander dialog's ability cells; a grab of each dialog kept as output.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "data/alliances.h"
#include "data/area_summaries.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/game_files.h"
#include "data/game_setup.h"
#include "data/name_tables.h"
#include "rules/division_builder.h"
#include "rules/troop_operations.h"
#include "rules/weapon_development.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "shell/data_files.h"
#include "shell/drag_drop.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "windows/info_services.h"
#include "windows/qt/data_info_window.h"
#include "windows/qt/division_formation_dialogs.h"
#include "windows/qt/owner_drawn_list.h"
#include "windows/qt/troop_editing_dialogs.h"

namespace {

constexpr int kPlayer = 1;
constexpr int kEditedDivisionNo = kDivisionCount;  ///< the last record, free on the campaign
// These are indexes into Pilots, counted from 0, and are compared as such with the candidates'
// pilot field.
constexpr int kSkilledPilot = 5;
constexpr int kPlainPilot = 6;

// Collects alert texts so that a failed start can report its reason in the test's own message.
std::vector<std::string> alerts;
void RecordAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }
// Answers any modal dialog with 0 at once, so an unexpected question cannot stop the run.
int AnswerModal(QWidget&) { return 0; }

template <class Control>
Control* ControlOf(QWidget& dialog, int id)
{
    // The dialogs name their controls by the decimal id, so id 101 is the object "101". The search
    // covers nested children and gives null when the id is absent or the control is of another
    // class.
    return dialog.findChild<Control*>(QString::number(id));
}

/// Grabs the dialog as the player sees it, kept as test output.
void Keep(QWidget& dialog, const char* name)
{
    // Pending layout and paint events are handled first, so the picture shows the dialog's latest
    // state.
    QCoreApplication::processEvents();
    QVERIFY(dialog.grab().save(OutputDir() + "/" + name + ".png"));
}

/// The centre of a list row in its viewport.
QPoint RowCentre(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

void Click(QWidget& dialog, int id)
{
    auto* button = ControlOf<QPushButton>(dialog, id);
    // A failed check leaves this helper alone: the test is marked as failed, but the caller runs
    // on with its next statement.
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class DivisionDialogsTest : public QObject {
    Q_OBJECT

    DaRuWin* frame = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        // The alert hook is set before the frame is created, because the next check quotes the
        // first alert if creation fails.
        SetAlertHook(&RecordAlert);
        frame = map_frame::CreateTestFrame();
        QVERIFY2(frame != nullptr, alerts.empty() ? "" : alerts.front().c_str());
        SetModalHook(&AnswerModal);
    }

    void cleanupTestCase()
    {
        delete frame;
        frame = nullptr;
    }

    void init()
    {
        // The campaign is loaded afresh for each test, since the tests create divisions and change
        // budgets and pilots. The new game is built on the loaded map, and the player's camp and
        // budget are set after it so that it cannot overwrite them.
        QVERIFY(LoadMapFile(GetProgramFilePath("korvalis.q7m")) == 1);
        CountAreaBuildings();
        QCOMPARE(InitNewGame(), 1);
        BuildDevelopList();
        PlayerCampWork = kPlayer;
        TheGameState.playerCamp = kPlayer;
        // Ample money, so that price does not block adding units; the test of the dear rows lowers
        // it for itself.
        Camps[kPlayer - 1].budget = 1000000;
        ResetDivBuilder();
    }

    void cleanup()
    {
        // Data popups opened by a double click are windows of their own and outlive the dialog, so
        // they are closed here.
        CloseAllDataInfo();
        QCoreApplication::processEvents();
    }

    void kindDialogShowsTheHomesButtons()
    {
        DivTypeSelectDialog dialog(nullptr);
        dialog.show();
        QVERIFY(ControlOf<QPushButton>(dialog, 101)->isEnabled());
        Keep(dialog, "div_type_select");
    }

    void formationAddsDeletesAndCommits()
    {
        // The builder is shared state that the dialog works on; place and type must be chosen
        // before the dialog is constructed.
        SetBuilderDivision(0);
        SetBuilderDivType(kDivisionArmy);
        MakeDivisionDialog dialog(nullptr);
        dialog.show();
        QCoreApplication::processEvents();
        OwnerDrawnList* troops = dialog.List(kMakeDivTroopListId);
        OwnerDrawnList* units = dialog.List(kMakeDivUnitListId);
        QVERIFY(units->count() > 0);
        QCOMPARE(troops->count(), 0);
        QVERIFY(!ControlOf<QPushButton>(dialog, kMakeDivDeleteId)->isEnabled());
        Keep(dialog, "make_division_new");
        // Each click appends one troop of the selected unit and moves the selection to it, so
        // after three clicks row 2 is current and the counter reads 3 of 20.
        Click(dialog, kMakeDivAddId);
        Click(dialog, kMakeDivAddId);
        Click(dialog, kMakeDivAddId);
        QCOMPARE(troops->count(), 3);
        QCOMPARE(troops->currentRow(), 2);
        QCOMPARE(ControlOf<QLabel>(dialog, kMakeDivCountId)->text(), QString("3/20"));
        QVERIFY(ControlOf<QPushButton>(dialog, kMakeDivDeleteId)->isEnabled());
        Keep(dialog, "make_division_three");
        // The first row renamed, then the second deleted.
        QTest::mouseClick(troops->viewport(), Qt::LeftButton, {}, RowCentre(troops, 0));
        QCOMPARE(troops->currentRow(), 0);
        auto* name = ControlOf<QLineEdit>(dialog, kMakeDivTroopNameId);
        // Selecting the old text makes the typed name replace it instead of being appended.
        name->selectAll();
        QTest::keyClicks(name, "First");
        QTest::mouseClick(troops->viewport(), Qt::LeftButton, {}, RowCentre(troops, 1));
        QCOMPARE(troops->currentRow(), 1);
        Click(dialog, kMakeDivDeleteId);
        QCOMPARE(troops->count(), 2);
        // Deleting row 1 of three moves the selection back to row 0. The name field then shows
        // "First", which proves that the edit was stored with its row when the selection moved
        // away.
        QCOMPARE(troops->currentRow(), 0);
        QCOMPARE(name->text(), QString("First"));
        QCOMPARE(ControlOf<QLabel>(dialog, kMakeDivCountId)->text(), QString("2/20"));
        // The index of the new division is read while the dialog is open, since OK ends the
        // builder's work on it.
        const int index = GetBuilderDivision();
        Click(dialog, kMakeDivOkId);
        QCOMPARE(dialog.result(), 1);
        const Division& d = Divisions[index];
        QCOMPARE(int(d.camp), kPlayer);
        // Troop numbers count from 1, so 0 marks a free place. The two troops left must stand in
        // the first two places, without a gap where the deleted one was.
        QVERIFY(d.troops[0] != 0 && d.troops[1] != 0 && d.troops[2] == 0);
        // Five bytes are compared, the length of "First"; the rest of the fixed field is not
        // looked at.
        QCOMPARE(QByteArray(TroopNames[d.troops[0] - 1].name, 5), QByteArray("First"));
    }

    void dearUnitRowsAreGrey()
    {
        // A budget of 600 lies between the unit prices, so the list holds both rows that are too
        // dear and rows that can be paid. It is set before the dialog builds its rows.
        Camps[kPlayer - 1].budget = 600;
        SetBuilderDivision(0);
        SetBuilderDivType(kDivisionArmy);
        MakeDivisionDialog dialog(nullptr);
        dialog.show();
        OwnerDrawnList* units = dialog.List(kMakeDivUnitListId);
        int dear = -1, cheap = -1;
        // Every row overwrites one of the two variables, which leaves the last dear and the last
        // cheap row. A kind that does not occur stays -1 and fails the next check.
        for (int row = 0; row < units->count(); ++row)
            (dialog.Controller().UnitRow(row).tooDear ? dear : cheap) = row;
        QVERIFY(dear >= 0 && cheap >= 0);
        Keep(dialog, "make_division_dear");
        // A selected dear row keeps the window colour; a selected cheap row is highlighted.
        const auto backgroundOf = [units](int row) {
            // Selecting alone does not repaint; events are processed before the grab. The pixel is
            // taken one line under the row's top edge and 40 from its right end, to read the
            // background colour.
            units->setCurrentRow(row);
            QCoreApplication::processEvents();
            const QRect rect = units->visualItemRect(units->item(row));
            return units->viewport()->grab().toImage().pixelColor(rect.right() - 40, rect.top() + 1);
        };
        QCOMPARE(backgroundOf(dear), units->palette().color(QPalette::Base));
        QCOMPARE(backgroundOf(cheap), units->palette().color(QPalette::Highlight));
        dialog.reject();
    }

    void unitRowsDragAndOpenTheirPopup()
    {
        SetBuilderDivision(0);
        SetBuilderDivType(kDivisionArmy);
        MakeDivisionDialog dialog(nullptr);
        // The dialog goes to the screen's corner so that the drop target at (600, 450) is not
        // covered by it.
        dialog.move(0, 0);
        dialog.show();
        QCoreApplication::processEvents();
        OwnerDrawnList* units = dialog.List(kMakeDivUnitListId);
        const int unitType = dialog.Controller().UnitRow(0).unitType;
        QVERIFY(unitType != 0);
        DropRecorder target;
        target.setGeometry(600, 450, 100, 100);  // below the dialog, on the offscreen screen
        target.show();
        // The mask has sixteen bits set, so the target takes the drag whatever its kind among
        // them.
        AddDropTarget(&target, 0xFFFF);
        QWidget* viewport = units->viewport();
        const QPoint press = RowCentre(units, 0);
        // While the button is held Qt sends mouse events to the widget that was pressed, so the
        // target's point is expressed in the list viewport's coordinates, far outside it.
        const QPoint onTarget = viewport->mapFromGlobal(target.mapToGlobal(QPoint(50, 50)));
        QTest::mousePress(viewport, Qt::LeftButton, {}, press);
        // The move is built by hand to state the left button as held while no button changes,
        // which is what a real drag reports.
        QMouseEvent move(QEvent::MouseMove, onTarget, viewport->mapToGlobal(onTarget), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(int(DragKind()), int(kDragUnitType | kDragToWorkspace));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, onTarget);
        QCoreApplication::processEvents();
        // Exactly one drop, carrying the popup kind and the unit type of the pressed row.
        QCOMPARE(target.drops, (std::vector<std::pair<int, int>>{{kDataInfoKindUnitType, unitType}}));
        // The target is a local widget and must leave the registry before it is destroyed.
        RemoveDropTarget(&target);
        QCOMPARE(int(DragKind()), 0);
        // A press on the first row that moves two pixels starts nothing.
        QTest::mousePress(viewport, Qt::LeftButton, {}, press);
        QMouseEvent nudge(QEvent::MouseMove, press + QPoint(2, 1), viewport->mapToGlobal(press + QPoint(2, 1)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &nudge);
        QCOMPARE(int(DragKind()), 0);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, press);
        // A press on any other row starts the drag at the first move.
        const QPoint second = RowCentre(units, 1);
        QTest::mousePress(viewport, Qt::LeftButton, {}, second);
        QMouseEvent step(QEvent::MouseMove, second + QPoint(1, 0), viewport->mapToGlobal(second + QPoint(1, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // One pixel is enough here, whereas the first row above ignored a move of two across and
        // one down.
        QApplication::sendEvent(viewport, &step);
        QCOMPARE(int(DragKind()), int(kDragUnitType | kDragToWorkspace));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, second);
        QCOMPARE(int(DragKind()), 0);
        // The double click takes the row of the press before it (the test's double click sends none).
        QTest::mouseClick(viewport, Qt::LeftButton, {}, press);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, press);
        QCoreApplication::processEvents();
        QVERIFY(FindDataInfoWin(kDataInfoKindUnitType, unitType));
        dialog.reject();
    }

    void troopEditingDialogsShowTheirRowsAndCells()
    {
        Division& d = Divisions[kEditedDivisionNo - 1];
        // The test takes over this record, so it first makes sure that no camp owns it.
        QCOMPARE(int(d.camp), 0);
        d = Division{};
        // Four bytes without a terminator; the record was just cleared, so zeros follow.
        std::memcpy(d.name, "Edit", 4);
        d.camp = kPlayer;
        d.type = kDivisionNavy;
        const int troopNo = FindFreeTroopSlot(1);
        QVERIFY(troopNo != 0);
        // CreateTroop() takes the division's index, while Load() below takes its number, hence the
        // "- 1" here alone.
        QCOMPARE(CreateTroop(troopNo, kPlayer, kEditedDivisionNo - 1, 0, 1, "Troop"), 1);
        d.troops[0] = uint16_t(troopNo);
        // Both pilots are freed from any troop and given the general's job, so that they turn up
        // among the candidates for a commander.
        for (int p : {kSkilledPilot, kPlainPilot}) {
            Pilots[p].troop = 0;
            Pilots[p].job = kJobGeneral;
        }
        Pilots[kSkilledPilot].skills = 0xFF;   // eight abilities, six shown
        // Bit k stands for ability k + 1, so a shift by 4 gives ability 5.
        Pilots[kPlainPilot].skills = 1 << 4;   // ability 5 alone

        TroopEditing run;
        run.candidates.CopyCommanderTroops();
        run.troops.Load(kEditedDivisionNo);
        EditTroopsDialog troops(nullptr, run);
        troops.show();
        QCOMPARE(troops.List()->count(), 1);
        QCOMPARE(ControlOf<QLabel>(troops, kEditTroopsNameId)->text(), QString("Troop"));
        Keep(troops, "edit_troops");
        TroopNameDialog name(nullptr, "Troop");
        name.show();
        QCOMPARE(name.windowTitle(), QString("Troop"));
        Keep(name, "troop_name");

        // The candidates must be prepared before the dialog is made, which lists them from the
        // same object.
        QVERIFY(run.PrepareCommanderChoice());
        NewCommanderDialog commander(nullptr, run.candidates);
        commander.show();
        QCOMPARE(commander.windowTitle(), QString("Troop - ") + commander.List()->item(0)->text());
        int skilledRow = -1, plainRow = -1;
        for (int row = 0; row < run.candidates.Count(); ++row) {
            if (run.candidates.At(row).pilot == kSkilledPilot) skilledRow = row;
            if (run.candidates.At(row).pilot == kPlainPilot) plainRow = row;
        }
        // Row 0 is the entry whose text the caption took on opening, so both pilots must come
        // after it. The check also catches -1, a pilot that was not listed.
        QVERIFY(skilledRow > 0 && plainRow > 0);
        commander.List()->setCurrentRow(skilledRow);
        for (int k = 0; k < kShownAbilities; ++k)
            QCOMPARE(ControlOf<QLabel>(commander, kAbilityLabelId + k)->text(), QString::fromUtf8(SkillText(k + 1)));
        // The sixth cell must be painted. Either the centre or the corner differing from white is
        // enough, since a picture may be white at one of the two.
        QImage cell = ControlOf<QWidget>(commander, kAbilityCellId + 5)->grab().toImage();
        QVERIFY(cell.pixel(cell.width() / 2, cell.height() / 2) != qRgb(255, 255, 255) ||
                cell.pixel(1, 1) != qRgb(255, 255, 255));
        Keep(commander, "new_commander_six");
        commander.List()->setCurrentRow(plainRow);
        // Abilities are packed from the left and not shown at their own number: ability 5 takes
        // the first label, and the second is filled with 22 blanks.
        QCOMPARE(ControlOf<QLabel>(commander, kAbilityLabelId)->text(), QString::fromUtf8(SkillText(5)));
        QCOMPARE(ControlOf<QLabel>(commander, kAbilityLabelId + 1)->text(), QString(22, QLatin1Char(' ')));
        // The caption stays as it opened.
        QCOMPARE(commander.windowTitle(), QString("Troop - ") + commander.List()->item(0)->text());
        // The second cell was painted for the pilot before, so white at corner and centre shows
        // that the old picture was wiped.
        cell = ControlOf<QWidget>(commander, kAbilityCellId + 1)->grab().toImage();
        for (const QPoint at : {QPoint(0, 0), QPoint(cell.width() / 2, cell.height() / 2)})
            QCOMPARE(cell.pixel(at), qRgb(255, 255, 255));
        Keep(commander, "new_commander_one");
    }
};

QTEST_MAIN(DivisionDialogsTest)
#include "division_dialogs_test.moc"
