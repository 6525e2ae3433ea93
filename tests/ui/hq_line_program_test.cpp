// The program's frame with its data, in the tactics phase on a battle made by hand: the HQ map
// and the line map opened by their commands beside the view map, following and driving it;
// screenshots of both kept as test output.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/view_battle_fixture.h"

#include "data/master_data_files.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "display/qt/hq_map_window.h"
#include "display/qt/line_map_window.h"
#include "display/qt/view_map_window.h"
#include "shell/command_ids.h"
#include "shell/notify.h"
#include "shell/qt/frame.h"
#include "tests/ui/map_frame_fixture.h"

class HqLineProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bothMapsOpenByCommandBesideTheViewMap()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetAlertHook(&map_frame::IgnoreAlert);
        DaRuWin frame;
        frame.SetQuitOnDestroy(false);
        QVERIFY(frame.Create());
        frame.resize(1200, 900);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(std::any_of(std::begin(LineLayerTable), std::end(LineLayerTable), [](uint8_t b) { return b != 0; }));
        view_fixture::FillBattle(128, kTroopCount);
        TheGameState.playerCamp = view_fixture::kPlayerCamp;
        TheGameState.sideMask = view_fixture::kPlayerSide;
        PlayerCampWork = view_fixture::kPlayerCamp;
        PlayerSideMaskWork = view_fixture::kPlayerSide;
        CampAllianceWork[view_fixture::kPlayerCamp] = view_fixture::kPlayerSide;
        frame.SendUser(kFrameSetPhase, 3);
        TheSettings.viewHexSize = 1;
        TheSettings.viewX = 4;
        TheSettings.viewY = 2;
        TheSettings.windows[kWinViewMap] = WindowRect{0, 0, 700, 520};
        TheSettings.windows[kWinLineMap] = WindowRect{0, 330, 700, 850};
        if (!IsViewMapOpen())
            QVERIFY(FrameOpenViewMap());
        if (IsHQMapOpen())
            frame.OnCommand(cmd::kHQMap);
        frame.OnCommand(cmd::kHQMap);
        QVERIFY(IsHQMapOpen());
        frame.OnCommand(cmd::kLineMap);
        QVERIFY(IsLineMapOpen());
        LineWin* line = TheLineMap();
        line->Bar()->Command(kLineFollowCommand);
        line->Bar()->Command(kLineLabelFirst + 4);
        // The view map moves: the HQ map's frame and the line map follow.
        ViewMapWindow->SendUser(kViewSetOrigin, std::intptr_t(PackHex(20, 24)));
        NotifyViewOriginMoved();
        QTest::qWait(50);
        QCOMPARE(TheHQMap()->ViewFrame().column, 20);
        const auto expected = LineFollowOrigin({20, 24}, ViewMapWindow->Counts(), line->Counts(), true, true);
        QCOMPARE(line->Origin(), *expected);
        QVERIFY(frame.grab().save(OutputDir() + "/program_line_map.png"));
        QVERIFY(TheHQMap()->grab().save(OutputDir() + "/program_hq_map.png"));
        frame.OnCommand(cmd::kLineMap);
        frame.OnCommand(cmd::kHQMap);
        QVERIFY(!IsLineMapOpen());
        QVERIFY(!IsHQMapOpen());
        CloseViewMap();
    }
};

QTEST_MAIN(HqLineProgramTest)
#include "hq_line_program_test.moc"
