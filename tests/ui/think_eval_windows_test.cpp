// The computer player's developer windows "戦略評価マップ" and "戦術思考マップ": one instance,
// size, caption, icon, owner, their menus and check marks, painting, the legend box, clicks that
// frame a block on the view map, and how they end with the frame and the program.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/map_frame_fixture.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_battle_fixture.h"

#include "data/campaign_tables.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "data/name_tables.h"
#include "display/game_colors.h"
#include "display/qt/view_map_window.h"
#include "display/resource_libraries.h"
#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/modal_depth.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "plat/sjis.h"
#include "shell/sound.h"
#include "think/qt/think_windows.h"
#include "think/tactics_think_map.h"
#include "think/think_windows.h"

using namespace view_fixture;

namespace {

// Swallows alerts, since these tests check nothing about them.
void IgnoreAlert(std::string_view, std::string_view) {}

// One menu line in a form that can be compared without going back to the QAction.
struct Entry {
    int id;  ///< 0: a separator
    QString label;
};

/// The entries of a menu in order, separators as id 0.
std::vector<Entry> EntriesOf(const QList<QAction*>& actions)
{
    std::vector<Entry> entries;
    // An action without data also gets id 0, so a submenu on the bar is told from the others by
    // its title, which is taken from the menu and not from the action.
    for (QAction* a : actions)
        entries.push_back({a->isSeparator() ? 0 : a->data().toInt(), a->menu() ? a->menu()->title() : a->text()});
    return entries;
}

// Meant for black text on white, where it passes over the pale edges of smoothed letters. Strong
// colours can count as dark too: pure red has a grey value of 87.
bool IsDark(QRgb p) { return qGray(p) < 100; }

/// Counts the pixels of `image` in `box` that `test` accepts.
template <typename F>
int CountPixels(const QImage& image, QRect box, F test)
{
    int n = 0;
    // Keeps the pixel reads inside the image. A box wholly outside becomes empty, the loops do not
    // run and the count is 0.
    box = box.intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}


/// The legend box the window showed: its text, caption, owner and buttons, and whether a modal
/// loop was counted while it was up.
struct ShownBox {
    int count = 0;
    QString text, caption;
    // For comparison with the expected window only; the record does not own it.
    QWidget* owner = nullptr;
    QMessageBox::StandardButtons buttons;
    int modalDepth = 0;
} shownBox;

// Takes the place of the modal loop and answers OK to whatever comes. The values are copied here,
// while the box still exists; a modal that is no message box is not counted.
int RecordBox(QWidget& modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        ++shownBox.count;
        shownBox.text = box->text();
        shownBox.caption = box->windowTitle();
        shownBox.owner = box->parentWidget();
        shownBox.buttons = box->standardButtons();
        // Has to be read inside the hook, because the depth is raised only as long as the box is
        // up.
        shownBox.modalDepth = ModalDepth();
    }
    return int(QMessageBox::Ok);
}

// Tells whether the map cell at x, y carries the kMarkReach bit, the mark that the block frame
// uses; other marks on the cell do not matter.
bool Highlighted(int x, int y) { return (CellMarks(view_fixture::CellAt(x, y)) & kMarkReach) != 0; }

}  // namespace

// Each test gets a new battle and a new frame from init, while the resources are loaded once. The
// two windows are reached through their Current… functions, and cleanup closes them before it
// deletes the frame.
class ThinkEvalWindowsTest : public QObject {
    Q_OBJECT

private:
    DaRuWin* frame = nullptr;

    // Closes whichever of the two windows is open. They delete themselves on closing, but only
    // through a deferred event, which is sent here so that the next test finds neither.
    static void CloseWindows()
    {
        if (QWidget* w = CurrentStrategyEvalWindow()) w->close();
        if (QWidget* w = CurrentTacticsThinkWindow()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A world of owners in a few areas, nothing else.
    static void CraftWorld()
    {
        // Clears both tables first, so that the values below are the only ones a layer can show.
        for (int a = 0; a < kAreaCount; ++a) Areas[a] = Area{};
        for (int d = 0; d < kDivisionCount; ++d) Divisions[d] = Division{};
        Areas[5].owner = 3;
        Areas[12].owner = 8;
        Areas[63].owner = 1;
        // Area 10 has owner 2 and a division of camp 2, and areas 5 and 63 are matched with camps
        // 3 and 1 in the same way. Area 12 has an owner but no division.
        Areas[10].owner = 2;
        PlaceDivision(0, 2, kDivisionArmy, 10, 50);
        PlaceDivision(1, 3, kDivisionAirForce, 5, 30);
        PlaceDivision(2, 1, kDivisionNavy, 63, 70);
    }

    // Fills in six fields and leaves the others as they are, so the table must have been cleared
    // before. The index is not checked and has to be below kDivisionCount.
    static void PlaceDivision(int index, int camp, int type, int area, int strength)
    {
        Division& d = Divisions[index];
        d.camp = uint8_t(camp);
        d.type = uint8_t(type);
        // Areas run in rows of eight: area 10 is column 2, row 1, and area 63 is column 7, row 7.
        d.areaX = int8_t(area % 8);
        d.areaY = int8_t(area / 8);
        d.strength = uint16_t(strength);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before the libraries are loaded, so that the program's data files can be found from
        // it.
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&IgnoreAlert);
        QCOMPARE(LoadResourceLibraries(), 0);
        CreateCommandState();
    }

    void init()
    {
        // A failed check leaves init at once, and QTest then skips the test itself.
        QVERIFY(BuildBattle(64, 200));
        // The chosen items and the colour mode outlive the tactics window, so without this a test
        // would begin with the choices of the one before.
        ResetThinkMapState();
        ComputerExecutingFlag = false;
        frame = map_frame::CreateTestFrame({false, false}, {1000, 800});
        QVERIFY(frame != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        shownBox = ShownBox{};
    }

    void cleanup()
    {
        // Only the legend test sets a hook. It is taken off here so that it goes even when a check
        // fails half-way.
        SetModalHook(nullptr);
        // Comes before the frame's deletion, because the tactics window has no parent and would
        // not go with the frame.
        CloseWindows();
        CloseViewMap();
        // Null after the test that deletes the frame itself, and deleting null does nothing.
        delete frame;
        frame = nullptr;
        ResetThinkMapState();
    }

    void strategyWindowOpensOnceWithItsMenuAndFirstLayers()
    {
        OpenStrategyEvalMap();
        StrategyEvalWindow* w = CurrentStrategyEvalWindow();
        QVERIFY(w != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("戦略評価マップ"));
        QCOMPARE(w->objectName(), QStringLiteral("WMTtest"));
        QCOMPARE(w->size(), QSize(762, 300));
        QVERIFY(w->isWindow());
        // Owned by the frame although it is a top-level window, which is why it goes when the
        // frame goes.
        QCOMPARE(w->parentWidget(), frame);
        QVERIFY(!w->windowIcon().isNull());
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        // The canvas has to start at or below the bar's lower edge, or the menu would cover the
        // first row of cells.
        QVERIFY(w->Canvas()->geometry().top() >= w->MenuBar()->geometry().bottom());
        // The frame's accelerators serve this window too.
        QVERIFY(w->actions().contains(frame->AcceleratorAction(cmd::kThinkPause)));

        const std::vector<Entry> bar = EntriesOf(w->MenuBar()->actions());
        QCOMPARE(int(bar.size()), 3);
        QCOMPARE(bar[0].label, QStringLiteral("マップ"));
        QCOMPARE(bar[1].id, 200);
        QCOMPARE(bar[1].label, QStringLiteral("更新"));
        QCOMPARE(bar[2].id, 201);
        QCOMPARE(bar[2].label, QStringLiteral("説明"));
        const std::vector<Entry> layers = EntriesOf(w->MenuBar()->actions()[0]->menu()->actions());
        QCOMPARE(int(layers.size()), kEvalLayerCount);
        for (int layer = 0; layer < kEvalLayerCount; ++layer) {
            QCOMPARE(layers[size_t(layer)].id, 100 + layer);
            QCOMPARE(layers[size_t(layer)].label, QString::fromUtf8(EvalLayerLabel(layer)));
            // Layer n has menu id 100 + n, and a new window starts with layers 0, 1 and 2, so 100
            // to 102 are checked.
            QCOMPARE(w->Action(100 + layer)->isChecked(), layer <= 2);
        }

        OpenStrategyEvalMap();
        QCOMPARE(CurrentStrategyEvalWindow(), w);  // no second window
        w->showMinimized();
        // Window states may change with a delay, so the check is repeated until it holds or times
        // out.
        QTRY_VERIFY(w->isMinimized());
        // Opening again must restore the minimised window and not make another.
        OpenStrategyEvalMap();
        QTRY_VERIFY(!w->isMinimized());
        QCOMPARE(CurrentStrategyEvalWindow(), w);
    }

    void strategyLayersFollowTheMenuAndResetOnReopening()
    {
        OpenStrategyEvalMap();
        StrategyEvalWindow* w = CurrentStrategyEvalWindow();
        w->Action(103)->trigger();  // a fourth layer drops "戦力"
        // The window starts with layers 0, 1, 2. A fourth pushes out the oldest and goes to the
        // end: {0, 1, 2} becomes {1, 2, 3}.
        QCOMPARE(w->Layers(), (EvalLayerSlots{1, 2, 3}));
        QVERIFY(!w->Action(100)->isChecked());
        QVERIFY(w->Action(103)->isChecked());
        w->Action(102)->trigger();  // chosen again: out, unchecked
        // The layers after the removed one move up and the free slot at the end holds -1.
        QCOMPARE(w->Layers(), (EvalLayerSlots{1, 3, -1}));
        QVERIFY(!w->Action(102)->isChecked());
        w->Action(201)->trigger();  // "説明" does nothing
        QCOMPARE(w->Layers(), (EvalLayerSlots{1, 3, -1}));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(CurrentStrategyEvalWindow() == nullptr);
        OpenStrategyEvalMap();
        w = CurrentStrategyEvalWindow();
        // The choice belongs to the window, so a new one starts from the first layers again,
        // unlike the items of the tactics window.
        QCOMPARE(w->Layers(), kFirstEvalLayers);
        QVERIFY(w->Action(100)->isChecked() && w->Action(102)->isChecked() && !w->Action(103)->isChecked());
    }

    void strategyCellsWithAValueHoldTextTheOthersAreWhite()
    {
        // Filled before the window opens, so that its first painting already shows these areas.
        CraftWorld();
        OpenStrategyEvalMap();
        StrategyEvalWindow* w = CurrentStrategyEvalWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const int cw = w->CharWidth(), lh = w->LineHeight();
        // Answers the lines drawn, or -1 when a line's box does not show what it should.
        auto check = [&](const QImage& image) {
            // The lines in a cell follow the sorted layers and not the order in which they were
            // chosen, so the expected text has to be looked up the same way.
            const EvalLayerSlots sorted = SortedEvalLayers(w->Layers());
            int drawn = 0;
            for (int line = 0; line < kEvalLayerSlots; ++line) {
                EvalLayerValues values;
                if (sorted[size_t(line)] != kNoEvalLayer) RunEvalLayer(sorted[size_t(line)], values);
                for (int area = 0; area < kAreaCount; ++area) {
                    // The expectation comes from the same formatter as the text: an empty string
                    // means that the line must stay white, and so does an empty slot.
                    const bool has = sorted[size_t(line)] != kNoEvalLayer &&
                                     !FormatEvalLayerLine(sorted[size_t(line)], values, area).empty();
                    const EvalLinePoint at = EvalLineOrigin(area % 8, area / 8, line, cw, lh);
                    const QRect box(at.x, at.y, 15 * cw, lh);
                    // A box cut off by the edge of the image is passed over as well, since its
                    // text might lie in the missing part.
                    if (!image.rect().contains(box)) continue;  // the window shows the top rows only
                    const int dark = CountPixels(image, box, IsDark);
                    // Fails both ways: for text that should be there and is not, and for dark
                    // pixels where the line is empty.
                    if ((dark > 0) != has) {
                        qWarning("area %d line %d: %d dark pixels", area, line, dark);
                        return -1;
                    }
                    drawn += has ? 1 : 0;
                }
            }
            return drawn;
        };
        const QImage first = w->Canvas()->grab().toImage();
        first.save(OutputDir() + "/strategy_eval_map.png");
        QVERIFY(check(first) >= 3);  // the owners of the three areas at least
        w->Action(106)->trigger();   // "空港": none in this world
        // With the line above, the slots go from {0, 1, 2} to {1, 2, 6} and then to {2, 6, 0}.
        // Layer 0 was pushed out by 106, so choosing it now adds it.
        w->Action(100)->trigger();
        const QImage changed = w->Canvas()->grab().toImage();
        // Any count will do here, as few lines may have a value; only the -1 of a mismatch fails.
        QVERIFY(check(changed) >= 0);
        // The three layers now chosen, each picked once more and so taken out.
        for (int id : {102, 106, 100}) w->Action(id)->trigger();  // every layer out
        QCOMPARE(w->Layers(), (EvalLayerSlots{-1, -1, -1}));
        w->Action(200)->trigger();
        const QImage empty = w->Canvas()->grab().toImage();
        // Compares with pure white, so that a grid line or a pale edge of a letter would be found
        // too.
        QCOMPARE(CountPixels(empty, empty.rect(), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
    }

    void tacticsWindowOpensOnceWithItsMenusAndFirstChecks()
    {
        // Set before the window opens, because opening takes the camp to evaluate from it.
        PlayerCampWork = 3;
        OpenTacticsThinkMap();
        TacticsThinkWindow* w = CurrentTacticsThinkWindow();
        QVERIFY(w != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("戦術思考マップ"));
        QCOMPARE(w->objectName(), QStringLiteral("Stratrgy1"));
        QCOMPARE(w->size(), QSize(500, 460));
        // Has no owner, unlike the strategy window, so it does not close with the frame.
        QVERIFY(w->parentWidget() == nullptr);
        QVERIFY(!w->windowIcon().isNull());
        // Keeps the window from counting when Qt decides whether the last window has been closed.
        QVERIFY(!w->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(w->actions().contains(frame->AcceleratorAction(cmd::kThinkPause)));
        QCOMPARE(int(TheBlockEvaluation.camp), 3);

        const std::vector<Entry> bar = EntriesOf(w->MenuBar()->actions());
        QCOMPARE(int(bar.size()), 5);
        const QString titles[] = {"Select", "Color", "陣営"};
        for (int i = 0; i < 3; ++i) QCOMPARE(bar[size_t(i)].label, titles[i]);
        QCOMPARE(bar[3].id, 801);
        QCOMPARE(bar[3].label, QStringLiteral("更新"));
        QCOMPARE(bar[4].id, 800);
        QCOMPARE(bar[4].label, QStringLiteral("説明"));

        std::vector<Entry> select;
        for (int id = 680; id <= 711; ++id) {
            select.push_back({id, QString::fromUtf8(ThinkItemLabel(id))});
            // Separators follow items 690 and 701, so the 32 items make a menu of 34 entries.
            if (id == 690 || id == 701) select.push_back({0, {}});
        }
        const std::vector<Entry> shownSelect = EntriesOf(w->MenuBar()->actions()[0]->menu()->actions());
        QCOMPARE(shownSelect.size(), select.size());
        for (size_t i = 0; i < select.size(); ++i) {
            QCOMPARE(shownSelect[i].id, select[i].id);
            // Separators are compared by id alone.
            if (select[i].id != 0) QCOMPARE(shownSelect[i].label, select[i].label);
        }
        QCOMPARE(select[0].label, QStringLiteral("総建物数"));
        const QString modes[] = {"なし", "陸海", "優利地形", "戦線", "領土", "戦力比", "対空戦力", "対地戦力", "対艦戦力", "対潜戦力", "上陸"};
        const std::vector<Entry> shownModes = EntriesOf(w->MenuBar()->actions()[1]->menu()->actions());
        QCOMPARE(int(shownModes.size()), 11);
        for (int m = 0; m < 11; ++m) {
            QCOMPARE(shownModes[size_t(m)].id, 650 + m);
            QCOMPARE(shownModes[size_t(m)].label, modes[m]);
        }
        const QString camps[] = {"紺", "赤", "紫", "緑", "黄", "青", "橙", "灰"};
        const std::vector<Entry> shownCamps = EntriesOf(w->MenuBar()->actions()[2]->menu()->actions());
        QCOMPARE(int(shownCamps.size()), 8);
        for (int c = 0; c < 8; ++c) {
            // The entries start at 671 for camp 1, so camp n has the id 670 + n.
            QCOMPARE(shownCamps[size_t(c)].id, 671 + c);
            QCOMPARE(shownCamps[size_t(c)].label, camps[c]);
        }
        for (int id = 680; id <= 711; ++id)
            QCOMPARE(w->Action(id)->isChecked(), id == 680 || id == 682 || id == 688 || id == 685);
        for (int id = 650; id <= 660; ++id) QCOMPARE(w->Action(id)->isChecked(), id == 650);
        // The camp taken over at opening was 3, hence 673.
        for (int id = 671; id <= 678; ++id) QCOMPARE(w->Action(id)->isChecked(), id == 673);

        OpenTacticsThinkMap();
        QCOMPARE(CurrentTacticsThinkWindow(), w);
        w->showMinimized();
        QTRY_VERIFY(w->isMinimized());
        OpenTacticsThinkMap();
        QTRY_VERIFY(!w->isMinimized());
        QCOMPARE(CurrentTacticsThinkWindow(), w);
        // Put back because it is a global that later tests start from.
        PlayerCampWork = kPlayerCamp;
    }

    void tacticsKeepsItsItemsAndModeAndSetsTheCampAgain()
    {
        OpenTacticsThinkMap();
        TacticsThinkWindow* w = CurrentTacticsThinkWindow();
        w->Action(700)->trigger();  // a fifth item drops "総建物数"
        QVERIFY(w->Action(700)->isChecked());
        QVERIFY(!w->Action(680)->isChecked());
        w->Action(688)->trigger();  // chosen again: out, unchecked
        QVERIFY(!w->Action(688)->isChecked());
        // Item 680 was pushed out by 700 and 688 was taken out by hand. The other three close up
        // in their old order, and 0 marks the free slot.
        QCOMPARE(TheThinkMapState.items, (ThinkItemSlots{682, 685, 700, 0}));
        w->Action(653)->trigger();
        QVERIFY(w->Action(653)->isChecked() && !w->Action(650)->isChecked());
        // The modes exclude one another and one is always chosen, so a second choice does not
        // uncheck it as it does with an item.
        w->Action(653)->trigger();  // the same mode again stays checked
        QVERIFY(w->Action(653)->isChecked());
        w->Action(675)->trigger();
        QCOMPARE(int(TheBlockEvaluation.camp), 5);
        QVERIFY(w->Action(675)->isChecked() && !w->Action(671)->isChecked());
        w->Action(801)->trigger();
        // The update evaluates again for the camp chosen in the menu, not for the player's.
        QCOMPARE(int(TheBlockEvaluation.camp), 5);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(CurrentTacticsThinkWindow() == nullptr);
        // Can be called with no window open, as its callers need not know whether there is one.
        RepaintThinkMap();  // closed: nothing to do

        OpenTacticsThinkMap();
        w = CurrentTacticsThinkWindow();
        // Items and colour mode are kept in TheThinkMapState and survive the close; the camp does
        // not and is the player's again, which the check on 671 shows.
        QCOMPARE(TheThinkMapState.items, (ThinkItemSlots{682, 685, 700, 0}));
        QCOMPARE(TheThinkMapState.colourMode, 3);
        for (int id : {682, 685, 700, 653, 671}) QVERIFY2(w->Action(id)->isChecked(), qPrintable(QString::number(id)));
        QVERIFY(!w->Action(688)->isChecked() && !w->Action(650)->isChecked() && !w->Action(675)->isChecked());
        QCOMPARE(int(TheBlockEvaluation.camp), kPlayerCamp);
    }

    void tacticsPaintsItemsAndColoursBehindDrawnLinesOnly()
    {
        OpenTacticsThinkMap();
        TacticsThinkWindow* w = CurrentTacticsThinkWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const int cw = w->CharWidth(), lh = w->LineHeight();
        const QFontMetrics fm(CreateJapaneseFont(12, false));
        // The box of one text line inside a block's cell. It starts a pixel lower and is two
        // pixels narrower and lower than the line, so that the neighbouring lines do not count.
        auto lineBox = [&](int block, int slot) {
            const ThinkCellPoint cell = ThinkCellOrigin(block % 8, block / 8, cw, lh);
            return QRect(cell.x, cell.y + ThinkLineOffset(slot, lh) + 1, 10 * cw - 2, fm.height() - 2);
        };
        // The evaluation of the fixture battle, every item line drawn in black on white.
        const QImage plain = w->Canvas()->grab().toImage();
        plain.save(OutputDir() + "/tactics_think_map.png");
        for (int block = 0; block < kBlockCount; ++block)
            for (int slot = 0; slot < kThinkItemSlots; ++slot) {
                // Cells cut off by the canvas edge are left out, as their text may be missing from
                // the picture.
                if (!plain.rect().contains(lineBox(block, slot))) continue;
                const bool has =
                    !FormatThinkItemLine(TheThinkMapState.items[size_t(slot)], TheBlockEvaluation.blocks[block]).empty();
                QCOMPARE(CountPixels(plain, lineBox(block, slot), IsDark) > 0, has);
            }

        // Only the front line, over the owners' colours.
        for (BlockEval& e : TheBlockEvaluation.blocks) e = BlockEval{};
        TheBlockEvaluation.blocks[0] = BlockEval{};
        TheBlockEvaluation.blocks[0].front = kFrontAssault;
        TheBlockEvaluation.blocks[0].owner = 1;
        TheBlockEvaluation.blocks[1].owner = 2;  // no front: nothing drawn, no colour
        // Block 9 is column 1, row 1. It carries two front bits at once, so a text built from both
        // is drawn there.
        TheBlockEvaluation.blocks[9].front = kFrontLine | kFrontDefence;
        TheBlockEvaluation.blocks[9].owner = 5;
        // Takes out three of the four first items and leaves 685, which moves to slot 0, so
        // lineBox(block, 0) is the line to look at.
        for (int id : {680, 682, 688}) w->Action(id)->trigger();
        QCOMPARE(TheThinkMapState.items, (ThinkItemSlots{685, 0, 0, 0}));
        w->Action(654)->trigger();  // "領土"
        const QImage coloured = w->Canvas()->grab().toImage();
        coloured.save(OutputDir() + "/tactics_think_map_owners.png");
        for (int n : {1, 5}) {
            const int block = n == 1 ? 0 : 9;
            const QRgb colour = CampQColor(n).rgb();
            const QString text = QString::fromStdString(FormatThinkItemLine(685, TheBlockEvaluation.blocks[block]));
            // Narrows the box to the width of the text. The colour lies behind the text only, and
            // the white to the right of it would upset the count of near-white pixels below.
            const QRect box = lineBox(block, 0).adjusted(0, 0, fm.horizontalAdvance(text) - lineBox(block, 0).width(), 0);
            QVERIFY(CountPixels(coloured, box, [&](QRgb p) { return p == colour; }) > 0);
            const bool white = CampWantsWhiteDetails(n);
            // Pins down that the two owners chosen give one case of each text colour; if the rule
            // changed, the checks below would no longer cover both.
            QCOMPARE(white, n == 1);
            // The text is white on the dark colour, black on the bright one.
            auto nearWhite = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
            auto nearBlack = [](QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; };
            QCOMPARE(CountPixels(coloured, box, nearWhite) > 0, white);
            QCOMPARE(CountPixels(coloured, box, nearBlack) > 0, !white);
            // Slot 1 has no item, so the owner's colour must not reach its line.
            QCOMPARE(CountPixels(coloured, lineBox(block, 1), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
        }
        // Block 1 has an owner but no front. Its text is empty, so it must not get a colour
        // either.
        QCOMPARE(CountPixels(coloured, lineBox(1, 0), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);

        // Without items nothing is drawn in any mode.
        w->Action(685)->trigger();
        for (int mode = 650; mode <= 660; ++mode) {
            w->Action(mode)->trigger();
            // Gives each block a front and an owner, so that a cell drawn without an item would
            // show in whichever mode is on.
            for (BlockEval& e : TheBlockEvaluation.blocks) e = TheBlockEvaluation.blocks[9];
            const QImage empty = w->Canvas()->grab().toImage();
            QCOMPARE(CountPixels(empty, empty.rect(), [](QRgb p) { return p != qRgb(255, 255, 255); }), 0);
        }
    }

    void legendBoxIsTheWindowsOwnWithSoundOffAndNoRunStep()
    {
        OpenTacticsThinkMap();
        TacticsThinkWindow* w = CurrentTacticsThinkWindow();
        // Sets colour mode 3, the number passed to FormatThinkLegend below.
        w->Action(653)->trigger();
        const std::uint8_t sound = SoundSetting;
        SoundSetting = kSoundOff;
        SetModalHook(&RecordBox);
        w->Action(800)->trigger();
        // Put back straight after the click and before the checks, since a failing check leaves
        // the function.
        SoundSetting = sound;
        QCOMPARE(shownBox.count, 1);
        QCOMPARE(shownBox.caption, QStringLiteral("項目内容"));
        QCOMPARE(shownBox.owner, static_cast<QWidget*>(w));
        QCOMPARE(shownBox.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(shownBox.modalDepth > 0);  // the run's step waits while the box is up
        // The legend is built in Shift-JIS and has to be converted before it can be compared with
        // the box's text.
        QCOMPARE(shownBox.text, QString::fromStdString(plat::SjisToUtf8(FormatThinkLegend(TheThinkMapState.items, 3))));
        QVERIFY(shownBox.text.startsWith(QStringLiteral("建物：A=全体,U=ユーザー,E=敵等\n行動範囲:")));
        QVERIFY(shownBox.text.endsWith(QStringLiteral("突撃:紫 自国:灰")));
    }

    void clicksFrameABlockOnTheViewMapAndARightClickClearsIt()
    {
        // The settings are filled in before the view map opens, as it takes its corner, hex size
        // and rectangle from them.
        TheSettings.viewX = 0;
        TheSettings.viewY = 0;
        TheSettings.viewFlags = kViewRealHexes | kViewHexFrames;
        TheSettings.viewHexSize = 1;
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 640, 480};
        QVERIFY(FrameOpenViewMap());
        ViewWin* view = ViewMapWindow.data();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        OpenTacticsThinkMap();
        TacticsThinkWindow* w = CurrentTacticsThinkWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const ViewCounts counts = view->Counts();
        // The 64 columns must not fit the window at once, or the click would have nothing to
        // scroll.
        QVERIFY(counts.columns > 0 && counts.columns < 64);
        const ThinkCellPoint cell = ThinkCellOrigin(6, 5, w->CharWidth(), w->LineHeight());
        // Three pixels inside the cell of block column 6, row 5, so that the click does not fall
        // on its border.
        QTest::mouseClick(w->Canvas(), Qt::LeftButton, {}, QPoint(cell.x + 3, cell.y + 3));
        // Centres the block and keeps the view on the map. For block 6 with 20 columns visible it
        // gives 48 + 4 - 10 = 42; with 30 it would be 37, cut to 64 - 30 = 34. The inner max keeps
        // the upper bound from falling below 0.
        auto origin = [](int block, int visible) { return std::clamp(8 * block + 4 - visible / 2, 0, std::max(64 - visible, 0)); };
        QCOMPARE(view->Origin().x, origin(6, counts.columns));
        QCOMPARE(view->Origin().y, origin(5, counts.rows));
        // The block covers x 48 to 55 and y 40 to 47. Two opposite corners are marked and a cell
        // inside is not, so it is a frame and not a filled square.
        QVERIFY(Highlighted(48, 40) && Highlighted(55, 47) && !Highlighted(50, 42));
        // Copied, because the view goes on drawing into its picture and the comparison below needs
        // the old state.
        const QImage framed = view->Picture().copy();
        framed.save(OutputDir() + "/tactics_think_frame_on_view_map.png");

        QTest::mouseClick(w->Canvas(), Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!Highlighted(48, 40));
        QVERIFY(Highlighted(3, 3) && Highlighted(4, 3));  // the battle's own marks stay
        // The new drawing waits as a request; it is carried out here so that the copy shows the
        // map without the frame.
        view->ApplyPendingRequest();
        const QImage cleared = view->Picture().copy();
        QVERIFY(framed != cleared);

        // Beyond the eighth column nothing changes.
        const ThinkCellPoint beyond = ThinkCellOrigin(8, 0, w->CharWidth(), w->LineHeight());
        QTest::mouseClick(w->Canvas(), Qt::LeftButton, {}, QPoint(beyond.x + 1, 5));
        // Columns run from 0 to 7. A click at column 8 must not bring the old frame back, nor be
        // taken for block 0.
        QVERIFY(!Highlighted(48, 40) && !Highlighted(0, 0));
    }

    void closingTheFrameClosesTheStrategyWindow()
    {
        OpenStrategyEvalMap();
        // A QPointer turns null when its object is destroyed, so it can be asked after the window
        // is gone.
        QPointer<StrategyEvalWindow> w = CurrentStrategyEvalWindow();
        QVERIFY(w);
        delete frame;
        // Without this, cleanup would delete the frame a second time.
        frame = nullptr;
        QVERIFY(w.isNull());
        QVERIFY(CurrentStrategyEvalWindow() == nullptr);
    }

    void theProgramEndsWithTheTacticsWindowOpen()
    {
        OpenTacticsThinkMap();
        QPointer<TacticsThinkWindow> w = CurrentTacticsThinkWindow();
        QVERIFY(w && w->isVisible());
        // Fires once the event loop is running; a call to exit before exec would have no effect.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The test does not close the window itself, so this holds only if the end of the event
        // loop does.
        QVERIFY(w.isNull());
    }
};

// The class is declared in this source file, so the moc output has to be included after it;
// without it the Q_OBJECT members would be undefined.
QTEST_MAIN(ThinkEvalWindowsTest)
#include "think_eval_windows_test.moc"
