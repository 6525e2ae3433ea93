// The one wait and the screen overlay: windows keep painting during a wait while timer ticks
// and posted codes are held until it ends; frames are kept per owner; zoom frames toggle.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "display/view_map_services.h"
#include "plat/qt/screen_overlay.h"
#include "plat/qt/user_messages.h"
#include "shell/message_box.h"
#include "shell/modal_depth.h"

namespace {

/// Counts its paints and ticks, and the codes it gets, each with the modal depth then.
class Probe : public QWidget, public plat::UserReceiver {
public:
    std::vector<int> paintDepths, tickDepths, codeDepths;
    int SendUser(int, std::intptr_t) override
    {
        codeDepths.push_back(ModalDepth());
        return 1;
    }

protected:
    void paintEvent(QPaintEvent*) override { paintDepths.push_back(ModalDepth()); }
    void timerEvent(QTimerEvent*) override { tickDepths.push_back(ModalDepth()); }
};

}  // namespace

class WaitOverlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWaitPaintsButHoldsTicksAndPostedCodes()
    {
        Probe probe;
        probe.resize(50, 50);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QApplication::processEvents();
        probe.paintDepths.clear();
        const int timer = probe.startTimer(2);
        plat::PostUser(&probe, 7, 0);
        probe.update();
        const unsigned before = plat::TickCount();
        const unsigned reached = WaitMs(60);
        QVERIFY(reached - before >= 60);
        QCOMPARE(ModalDepth(), 0);
        QVERIFY(!probe.paintDepths.empty());
        QCOMPARE(probe.paintDepths.front(), 1);  // painted inside the wait
        QVERIFY(probe.codeDepths.empty());
        for (int depth : probe.tickDepths)
            QCOMPARE(depth, 0);  // never inside the wait
        QTRY_VERIFY(!probe.codeDepths.empty());
        QCOMPARE(probe.codeDepths, std::vector<int>{0});
        QTRY_VERIFY(!probe.tickDepths.empty());
        probe.killTimer(timer);
        QCOMPARE(plat::PendingPosts(), 0);
    }

    void aPostToAWindowGoneMeanwhileIsDropped()
    {
        auto* probe = new Probe;
        plat::PostUser(probe, 1, 0);
        delete probe;
        QApplication::processEvents();
        QCOMPARE(plat::PendingPosts(), 0);
    }

    void framesAreKeptPerOwner()
    {
        plat::ScreenOverlay& overlay = plat::ScreenOverlay::Instance();
        overlay.ClearAll();
        int a = 0, b = 0, absent = 0;
        overlay.Show(&a, {QRect(0, 0, 10, 10), QRect(5, 5, 10, 10)});
        overlay.Show(&b, {QRect(20, 20, 4, 4)});
        QCOMPARE(overlay.FrameCount(), 3);
        overlay.Show(&a, {QRect(1, 1, 3, 3)});  // replaces a's frames only
        QCOMPARE(overlay.Frames(&a), std::vector<QRect>{QRect(1, 1, 3, 3)});
        QCOMPARE(overlay.FrameCount(), 2);
        overlay.Clear(&absent);
        QCOMPARE(overlay.FrameCount(), 2);
        overlay.Clear(&b);
        QCOMPARE(overlay.Frames(&b).size(), size_t(0));
        overlay.Flush();
        // On a real screen the frames stand in their window; KORVALIS_SHOW_MS keeps them up.
        if (QGuiApplication::platformName() != "offscreen") {
            overlay.Show(&b, {QRect(100, 100, 300, 200), QRect(150, 150, 200, 100)});
            overlay.Flush();
            QVERIFY(overlay.IsVisible());
            QTest::qWait(qEnvironmentVariableIntValue("KORVALIS_SHOW_MS"));
        }
        overlay.ClearAll();
        overlay.Flush();
        QCOMPARE(overlay.FrameCount(), 0);
        QVERIFY(!overlay.IsVisible());
    }

    void zoomFramesDrawnTwiceLeaveNone()
    {
        plat::ScreenOverlay& overlay = plat::ScreenOverlay::Instance();
        overlay.ClearAll();
        const ScreenPoint point{100, 100};
        const ScreenRect rect{0, 0, 300, 200};
        DrawZoomFrame(point, rect, 10, 20);
        QCOMPARE(overlay.FrameCount(), 1);
        for (int step = 20; step >= 0; --step)
            DrawZoomFrame(point, rect, step, 20);
        QCOMPARE(overlay.FrameCount(), 20);  // step 10 was toggled off again
        DrawZoomFrame(point, rect, 10, 20);
        for (int step = 20; step >= 0; --step)
            DrawZoomFrame(point, rect, step, 20);
        QCOMPARE(overlay.FrameCount(), 0);
        DrawZoomFrame(ScreenPoint{0, 0}, rect, 5, 20);  // nothing for the point (0, 0)
        DrawZoomFrame(point, rect, 21, 20);            // nor past the steps
        QCOMPARE(overlay.FrameCount(), 0);
    }
};

QTEST_MAIN(WaitOverlayTest)
#include "wait_overlay_test.moc"
