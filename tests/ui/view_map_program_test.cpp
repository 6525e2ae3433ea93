// The program's frame, started with its data, in the tactics phase on a battle made by hand,
// with the view map open: a screenshot of the whole frame kept as test output. With
// KORVALIS_SHOW_MS set the frame stays up that long (for a look under Xvfb).
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_battle_fixture.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>

#include <string>
#include <vector>

#include "data/alliances.h"
#include "display/qt/view_map_window.h"
#include "shell/command_ids.h"
#include "shell/data_files.h"
#include "shell/notify.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"

namespace {

std::vector<std::string> alerts;
void RecordAlert(std::string_view caption, std::string_view text)
{
    alerts.push_back(std::string(caption) + ": " + std::string(text));
}

}  // namespace

class ViewMapProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theViewMapShowsTheBattleInTheFrame()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&RecordAlert);
        DaRuWin frame;
        frame.SetQuitOnDestroy(false);
        QVERIFY2(frame.Create(), alerts.empty() ? "" : alerts.front().c_str());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        view_fixture::FillBattle(128, kTroopCount);
        TheGameState.playerCamp = view_fixture::kPlayerCamp;
        TheGameState.sideMask = view_fixture::kPlayerSide;
        PlayerCampWork = view_fixture::kPlayerCamp;
        PlayerSideMaskWork = view_fixture::kPlayerSide;
        frame.SendUser(kFrameSetPhase, 3);
        TheSettings.viewHexSize = 1;
        TheSettings.viewX = 4;
        TheSettings.viewY = 2;
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 820, 520};
        QVERIFY(FrameOpenViewMap());
        QVERIFY(IsViewMapOpen());
        ViewMapWindow->Bar()->SendUser(0, std::intptr_t(PackHex(6, 4)));
        const int showMs = qEnvironmentVariableIntValue("KORVALIS_SHOW_MS");
        QTest::qWait(std::max(showMs, 50));
        const QString dir = OutputDir();
        const QImage shot = frame.grab().toImage();
        QVERIFY(shot.save(dir + "/program_view_map.png"));
        QVERIFY(!ViewMapWindow->Bar()->Text().endsWith(':'));  // the place name from the data
        CloseViewMap();
        QVERIFY(!IsViewMapOpen());
    }
};

QTEST_MAIN(ViewMapProgramTest)
#include "view_map_program_test.moc"
