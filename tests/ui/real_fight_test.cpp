// The real fight offscreen, its ticks driven by the test: the show runs to its end through
// its states with its sounds, leaves no window and no overlay frame, repeats itself exactly,
// ends at once on Escape, blocks input to the frame, and a screenshot mid-fight is kept.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_battle_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QPainter>
#include <QScreen>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "data/fixed_field.h"
#include "data/master_tables.h"
#include "display/qt/real_fight.h"
#include "display/qt/view_map_window.h"
#include "plat/qt/screen_overlay.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/notify.h"
#include "shell/qt/frame.h"
#include "shell/settings.h"
#include "shell/qt/modal_loop.h"
#include "shell/sound.h"
#include "tests/wave_recorder.h"

namespace {

// Stands in for the audio output. AnswerModal empties its list of waves on each tick, which is how
// a sound gets its tick number.
WaveRecorder audio;

// Kept so that a frame that cannot be created can name its first alert in the failure message.
std::vector<std::string> alerts;
void RecordAlert(std::string_view caption, std::string_view text)
{
    alerts.push_back(std::string(caption) + ": " + std::string(text));
}

/// What the hook does with the fight window each tick; the hook drives the ticks itself.
std::function<void(RealFightWindow&, int)> eachTick;
// One entry per wave in the form "tick wave"; the "stop" entries are left out.
std::vector<std::string> timeline;
// Message boxes that reached the modal hook, as "title: text".
std::vector<std::string> boxes;
// The last tick that was driven, 0 when no fight window came up.
int endTick = 0;
// Called for each modal window. A message box is noted and answered with 0; a fight window is
// ticked in this loop until it ends, so no timer decides how far a show gets.
int AnswerModal(QWidget& modal)
{
    auto* fight = dynamic_cast<RealFightWindow*>(&modal);
    if (auto* box = qobject_cast<QMessageBox*>(&modal))
        boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    if (!fight) return 0;
    // The limit stops a show that never ends after 1999 ticks instead of hanging the test.
    for (int tick = 1; tick < 2000 && !fight->Ended(); ++tick) {
        fight->Tick();
        // The waves are collected before eachTick runs, so a sound made by the callback counts for
        // the following tick, if there is one.
        for (const std::string& w : audio.waves)
            if (w != "stop") timeline.push_back(std::to_string(tick) + " " + w);
        audio.waves.clear();
        if (eachTick) eachTick(*fight, tick);
        // Set after the callback, so a test that ends the fight in tick 8 finds 8 here.
        endTick = tick;
    }
    return 0;
}

}  // namespace

class RealFightTest : public QObject {
    Q_OBJECT

    DaRuWin* frame_ = nullptr;
    // Filled by MakeFight, changed further by some tests, then handed to ShowRealFight or
    // BuildRealFightScene.
    FightSlot rows_[kFightSlotCount];

    // Sets up a fresh battle with two troops of unit type 1, camps 1 and 3, on neighbouring
    // columns 10 and 11 of row 10, and one fight row for each. Tests call it before every show, so
    // that none starts from what an earlier one left.
    void MakeFight()
    {
        view_fixture::FillBattle(0, 0);
        for (FightSlot& row : rows_) {
            row = FightSlot{};
            // Rows from 2 on keep these -1 and -2 values, while the first two are filled in below.
            // The building stays -1 in every row.
            row.troop = row.weaponSlot = row.fireOrder = row.opponentRow = row.hexX = row.hexY = row.building = -1;
            for (int32_t& r : row.results) r = -2;
        }
        const UnitType* type = FindUnitType(1);
        QVERIFY(type != nullptr);
        for (int i = 0; i < 2; ++i) {
            // PutTroop counts troops from 1 and the rows count them from 0, so troop number 1 is
            // `troop` 0 in its row.
            Troop& t = view_fixture::PutTroop(i + 1, i == 0 ? 1 : 3, 10 + i, 10, type->mark, 1);
            t.unum = 4;
            t.umax = 4;
            FightSlot& row = rows_[i];
            row.troop = i;
            row.camp = t.camp;
            row.mark = t.mk;
            StoreFieldText(row.name, sizeof row.name, i == 0 ? "Red" : "Blue");
            // The two rows name each other: row 0 has opponent 1 and row 1 has opponent 0.
            row.opponentRow = 1 - i;
            row.fireOrder = i;
            row.unitType = 1;
            row.weaponSlot = 0;
            row.weapon = type->slots[0].weapon;
            row.membersBefore = 4;
            row.shotCount = 4;
            row.hitChance = 55;
            row.hexX = t.x;
            row.hexY = t.y;
            // Row 0 gets -1, 0, 0, 0 and row 1 gets 0, -1, 0, 0, so the two sides do not have
            // identical results.
            for (int p = 0; p < 4; ++p) row.results[p] = p == i ? -1 : 0;
        }
        // Both rows carry the weapon of slot 0 of the same unit type, so changing this one entry
        // of the global table covers both.
        Weapons[rows_[0].weapon].effect = 1;  // shells and missiles
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        // Must be in place before the frame is created, as the check below takes its message from
        // the recorded alerts.
        SetAlertHook(&RecordAlert);
        frame_ = new DaRuWin;
        frame_->SetQuitOnDestroy(false);
        QVERIFY2(frame_->Create(), alerts.empty() ? "" : alerts.front().c_str());
        frame_->show();
        SetAudioBackend(&audio);
        SetModalHook(&AnswerModal);
        // Gives the fight a fixed area of 640 x 480. The screenshot test paints into a picture of
        // that size at the windows' own positions.
        SetRealFightWorkRect(QRect(0, 0, 640, 480));
    }

    void cleanupTestCase()
    {
        // The hooks are taken out before the frame goes, so nothing that happens while it is
        // destroyed reaches them.
        SetModalHook(nullptr);
        SetAudioBackend(nullptr);
        delete frame_;
    }

    void init()
    {
        // The previous callback holds references to local variables of a test that has returned,
        // so it must not be called again.
        eachTick = nullptr;
        timeline.clear();
        audio.waves.clear();
        endTick = 0;
        // Undoes the inactive state that one of the tests sets. The alerts and boxes are not
        // cleared here; the test that reads the boxes empties them itself.
        FrameStateFlags = 0;
    }

    void theShowRunsToItsEndAndLeavesNothing()
    {
        MakeFight();
        std::vector<int> states;
        bool windowsUp = false;
        eachTick = [&](RealFightWindow& fight, int) {
            // Notes a state only when it differs from the last one, so the list shows the order of
            // the states and not their length.
            if (states.empty() || states.back() != fight.State()) states.push_back(fight.State());
            // All three windows have to exist in the same tick for this to become true.
            windowsUp |= fight.ViewWindow(0) && fight.ViewWindow(1) && fight.TitleWindow(0);
        };
        ShowRealFight(rows_, 0);
        QVERIFY(windowsUp);
        QCOMPARE(states, (std::vector<int>{1, 2, 3, 4, 5, 6, 9}));  // phases 3 and 4 without shooter end at once
        QVERIFY(CurrentRealFight() == nullptr);
        QCOMPARE(plat::ScreenOverlay::Instance().FrameCount(), 0);
        // Looks for visible windows only and by title, in the full-width and the half-width
        // spelling.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!(w->isVisible() && (w->windowTitle() == QStringLiteral("リアルファイト") ||
                                          w->windowTitle() == QStringLiteral("ﾘｱﾙﾌｧｲﾄ"))),
                     "a fight window is left");
        // Without this check two silent shows would compare as equal below.
        QVERIFY(!timeline.empty());
        const std::vector<std::string> first = timeline;
        const int firstEnd = endTick;
        // The same show again gives the same sounds on the same ticks.
        timeline.clear();
        eachTick = nullptr;
        // Rebuilds the troops and rows, so that the second show starts from the same battle as the
        // first.
        MakeFight();
        ShowRealFight(rows_, 0);
        QCOMPARE(timeline, first);
        QCOMPARE(endTick, firstEnd);
    }

    void escapeDuringTheOpeningEndsAtOnce()
    {
        MakeFight();
        eachTick = [&](RealFightWindow& fight, int tick) {
            if (tick == 3) {
                // The button is found by its object name, which is the button's id written as a
                // decimal number.
                fight.findChild<QPushButton*>(QString::number(kFightPassId))->click();
                QVERIFY(!fight.Ended());  // "Pass" waits for the panels
            }
            // The key goes to the frame and not to the fight window, so the show can only end
            // through its event filter.
            if (tick == 8) QTest::keyClick(frame_, Qt::Key_Escape);  // the filter takes it
        };
        ShowRealFight(rows_, 0);
        // The fight ended in the very tick of the key, and no wave was played up to then.
        QCOMPARE(endTick, 8);
        QVERIFY(timeline.empty());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!(w->isVisible() && w->windowTitle() == QStringLiteral("リアルファイト")));
        QCOMPARE(plat::ScreenOverlay::Instance().FrameCount(), 0);
    }

    // Blocking is done by the event filter, which returns true for an event it swallows. The menu
    // bar itself stays enabled, and the test checks both.
    void inputToTheFrameIsBlockedDuringTheShow()
    {
        MakeFight();
        QMenuBar* bar = frame_->menuBar();
        const bool menuEnabled = bar->isEnabled();
        bool blocked = false;
        eachTick = [&](RealFightWindow& fight, int tick) {
            if (tick == 30) {
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
                // Calls the filter directly with a made-up press, so the result does not depend on
                // how the platform delivers mouse events.
                blocked = fight.eventFilter(bar, &press);
                QCOMPARE(bar->isEnabled(), menuEnabled);
                // A box raised during the show still takes its answer.
                QMessageBox box;
                box.setModal(true);
                box.show();
                QVERIFY(!fight.eventFilter(box.window(), &press));
                box.hide();
                // Nothing after tick 30 matters here, so the show is cut short.
                fight.End();
            }
        };
        ShowRealFight(rows_, 0);
        // Checked outside the callback, so the test also fails when the show ends before tick 30.
        QVERIFY(blocked);
    }

    /// The (tick, panel, panel-picture hash) sequence against the golden list kept with the
    /// tests. After a deliberate change of the art or the animation, regenerate it with
    /// KORVALIS_REGEN_GOLDEN=1 ./ui_real_fight_test theComposedPanelsMatchTheGoldenList
    void theComposedPanelsMatchTheGoldenList()
    {
        MakeFight();
        std::vector<std::string> lines;
        // Starting from 0 makes the first picture of each panel count as a change and enter the
        // list.
        uint64_t last[kRealFightCombatants] = {};
        eachTick = [&](RealFightWindow& fight, int tick) {
            for (int i = 0; i < 2; ++i) {
                const QImage& panel = fight.Pictures().Panel(i);
                uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels
                for (int y = 0; y < panel.height(); ++y) {
                    const uchar* line = panel.constScanLine(y);
                    // Runs over the four bytes of each pixel, row by row, so any changed byte
                    // gives another hash.
                    for (int x = 0; x < panel.width() * 4; ++x) hash = (hash ^ line[x]) * 1099511628211ull;
                }
                // Only changes are listed, as "tick panel hash". A panel that stands still for
                // many ticks takes one line, and a change that comes a tick late still shows up.
                if (hash != last[i]) lines.push_back(std::to_string(tick) + " " + std::to_string(i) + " " + std::to_string(hash));
                last[i] = hash;
            }
        };
        ShowRealFight(rows_, 0);
        const QString path = QStringLiteral(QT_TESTCASE_SOURCEDIR) + "/ui/golden/real_fight_panels.txt";
        // Writes the list and returns before the comparison, so a run with this variable set
        // checks nothing against the old list.
        if (qEnvironmentVariableIsSet("KORVALIS_REGEN_GOLDEN")) {
            QDir().mkpath(QFileInfo(path).path());
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            for (const std::string& line : lines) out.write((line + "\n").c_str());
            return;
        }
        QFile in(path);
        QVERIFY2(in.open(QIODevice::ReadOnly), "golden list missing: regenerate it (see above)");
        std::vector<std::string> golden;
        // The file ends in a newline, which leaves an empty last piece after the split.
        for (const QByteArray& line : in.readAll().split('\n'))
            if (!line.isEmpty()) golden.push_back(line.toStdString());
        QCOMPARE(lines, golden);
    }

    void theZoomShowsOneFramePerTickAndClearsOnDeactivation()
    {
        TheSettings.viewHexSize = 1;
        TheSettings.viewX = 0;
        TheSettings.viewY = 0;
        // The settings are written before the map window opens. The map gives each fighter the
        // screen point from which its frame grows.
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 600, 400};
        QVERIFY(FrameOpenViewMap());
        MakeFight();
        std::vector<QRect> seen;
        eachTick = [&](RealFightWindow& fight, int tick) {
            plat::ScreenOverlay& overlay = plat::ScreenOverlay::Instance();
            const RealFightScene& scene = TheRealFightScene();
            // The frames grow for 19 ticks, but this show is ended in tick 10, so ticks 1 to 10
            // are the ones compared.
            if (tick <= 19) {
                for (int i = 0; i < 2; ++i) {
                    const RealFightCombatant& c = scene.combatants[i];
                    QVERIFY(c.pointX != 0 || c.pointY != 0);
                    const FightRect& p = scene.geometry.panel[i];
                    // Corner = point + (corner - point) / 20 × v.
                    const int l = c.pointX + (p.left - c.pointX) / 20 * tick;
                    const int t = c.pointY + (p.top - c.pointY) / 20 * tick;
                    // Width less 1 gives the last column inside the panel, as a QRect made from
                    // two points includes both corners.
                    const int r = c.pointX + (p.left + p.width - 1 - c.pointX) / 20 * tick;
                    const int b = c.pointY + (p.top + p.height - 1 - c.pointY) / 20 * tick;
                    QCOMPARE(overlay.Frames(fight.ZoomOwner(i)), (std::vector<QRect>{QRect(QPoint(l, t), QPoint(r, b))}));
                }
                // Two frames in total means that each tick's frame replaces the one before it.
                QCOMPARE(overlay.FrameCount(), 2);
                seen.push_back(overlay.Frames(fight.ZoomOwner(0)).front());
            }
            if (tick == 10) {
                QEvent deactivate(QEvent::ApplicationDeactivate);
                // Hands the filter the event that the application gets when it loses the focus.
                // The frames have to be gone as soon as the call returns, without waiting for a
                // tick.
                fight.eventFilter(qApp, &deactivate);
                QCOMPARE(overlay.FrameCount(), 0);
                fight.End();
            }
        };
        ShowRealFight(rows_, 0);
        CloseViewMap();
        QCOMPARE(int(seen.size()), 10);
        // The frame has to move or grow between the first and the tenth tick.
        QVERIFY(seen.front() != seen.back());
        QCOMPARE(plat::ScreenOverlay::Instance().FrameCount(), 0);
    }

    void inTheAreaLayoutOnlyTheAttackerAndTheCentreZoom()
    {
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 600, 400};
        QVERIFY(FrameOpenViewMap());
        MakeFight();
        Troop& third = view_fixture::PutTroop(3, 3, 12, 11, Troops[1].mk, 1);
        third.unum = 2;
        // The third row starts as a copy of the second and then gets its own troop and hex.
        // Neither target row names an opponent.
        rows_[2] = rows_[1];
        rows_[2].troop = 2;
        rows_[2].hexX = third.x;
        rows_[2].hexY = third.y;
        rows_[1].opponentRow = rows_[2].opponentRow = -1;
        eachTick = [&](RealFightWindow& fight, int tick) {
            if (tick != 5) return;
            plat::ScreenOverlay& overlay = plat::ScreenOverlay::Instance();
            QCOMPARE(overlay.Frames(fight.ZoomOwner(0)).size(), size_t(1));
            QCOMPARE(overlay.Frames(fight.ZoomOwner(1)).size(), size_t(1));
            QVERIFY(overlay.Frames(fight.ZoomOwner(2)).empty());
            // The third fighter is present in the scene, so its missing frame comes from the
            // layout and not from an empty row.
            QVERIFY(TheRealFightScene().combatants[2].hasUnit);
            fight.End();
        };
        // The 1 asks for the area layout; the other shows in these tests pass 0.
        ShowRealFight(rows_, 1);
        CloseViewMap();
        QCOMPARE(endTick, 5);
    }

    void explosionStripsAreSizedByEachPanelsFactor()
    {
        MakeFight();
        rows_[2] = rows_[1];
        rows_[2].troop = 1;
        // Builds the scene without a window or ticks, in the area layout, as only the sizes of the
        // pictures are of interest.
        BuildRealFightScene(rows_, true, {0, 0, 800, 600});
        RealFightPictures pictures;
        QVERIFY(pictures.Load());
        const QImage& attacker = pictures.EffectStrip(0, 1, 5);  // factor 5
        const QImage& target = pictures.EffectStrip(2, 1, 5);    // factor 3
        QVERIFY(!attacker.isNull());
        QVERIFY(attacker.width() > target.width());
        // Row 3 was never filled, yet its strip is as wide as that of row 2: the factor follows
        // the panel's place and not its unit.
        QCOMPARE(pictures.EffectStrip(3, 1, 5).width(), target.width());
    }

    void inactiveAtStartNoZoomAndPanelsAtOnce()
    {
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 600, 400};
        QVERIFY(FrameOpenViewMap());
        MakeFight();
        // Set after the map has opened and before the show starts, so the fight begins in an
        // inactive program.
        FrameStateFlags = kAppInactive;
        int panelsAt = 0, fireAt = 0;
        eachTick = [&](RealFightWindow& fight, int tick) {
            QCOMPARE(plat::ScreenOverlay::Instance().FrameCount(), 0);
            // Keeps the first tick on which the panel is there; 0 means it has not been seen yet.
            if (!panelsAt && fight.ViewWindow(0)) panelsAt = tick;
            if (!fireAt && fight.State() >= 2) fireAt = tick;
        };
        ShowRealFight(rows_, 0);
        CloseViewMap();
        QCOMPARE(panelsAt, 1);
        // Leaving out the zoom brings the panels forward to tick 1 but not the firing, which still
        // waits for the full opening time.
        QCOMPARE(fireAt, kFightOpeningTicks);
    }

    void aScreenshotMidFight()
    {
        MakeFight();
        QImage shot(640, 480, QImage::Format_RGB32);
        shot.fill(Qt::darkGray);
        bool taken = false;
        eachTick = [&](RealFightWindow& fight, int) {
            // Takes the first fitting tick of state 2 and ignores the rest, while the show runs on
            // to its end.
            if (taken || fight.State() != 2) return;
            // A tick with a flying shell and an explosion.
            bool shell = false, blast = false;
            for (const RealFightSprite& sp : TheRealFightScene().sprites) {
                shell |= sp.kind == kSpriteStrip;
                blast |= sp.kind == kSpriteExplosion;
            }
            if (!(shell && blast)) return;
            taken = true;
            QPainter painter(&shot);
            for (int i = 0; i < 2; ++i)
                for (QWidget* w : {fight.ViewWindow(i), fight.TitleWindow(i)}) {
                    QVERIFY(w != nullptr);
                    const QImage grab = w->grab().toImage();
                    painter.drawImage(w->geometry().topLeft(), grab);
                    QCOMPARE(grab.pixelColor(0, 0), QColor(Qt::black));  // its border
                }
            // On a real screen (Xvfb) the whole screen is kept too.
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                // Lets pending paint events through first, so the screen shows this tick's
                // windows.
                QCoreApplication::processEvents();
                const QString dir = OutputDir();
                QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/real_fight_screen.png");
            }
            // The titles hold text: dark pixels inside the name panel, right of the flag.
            const QImage title = fight.TitleWindow(0)->grab().toImage();
            int dark = 0;
            // Starts below the top border and stays in the upper half of the title. More than 20
            // pixels with a grey value under 64 count as text.
            for (int y = 2; y < title.height() / 2; ++y)
                for (int x = 40; x < title.width() - 6; ++x) dark += qGray(title.pixel(x, y)) < 64;
            QVERIFY(dark > 20);
        };
        ShowRealFight(rows_, 0);
        // The checks above sit in the callback and would be passed over silently if no tick had
        // both sprites.
        QVERIFY2(taken, "no tick with a shell and an explosion");
        const QString dir = OutputDir();
        QVERIFY(shot.save(dir + "/real_fight_mid.png"));
    }

    void aMissingBackgroundGivesTheBoxAndNoShow()
    {
        MakeFight();
        alerts.clear();
        boxes.clear();
        // Counts the ticks of a fight window, so 0 means that none was ever driven.
        int shows = 0;
        eachTick = [&](RealFightWindow&, int) { ++shows; };
        // No data folder: the background files cannot be found.
        QTemporaryDir empty;
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(empty.path());
        // Read before the folders are changed, since it is needed to put the data folder back.
        const std::string dataDir = DataDirectory().string();
        SetProgramDirectory((empty.path() + "/korvalis").toStdString());
        SetDataDirectory("");
        ShowRealFight(rows_, 0);
        // The folders are restored before the checks, because a failing check leaves the test at
        // once and the tests after it would run without data.
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetDataDirectory(dataDir);
        QDir::setCurrent(cwd);
        QVERIFY(std::find(boxes.begin(), boxes.end(), "Korvalis: あき容量不足で、リアルファイトができません") != boxes.end());
        QCOMPARE(shows, 0);
    }
};

QTEST_MAIN(RealFightTest)
#include "real_fight_test.moc"
