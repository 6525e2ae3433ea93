// Start-up: a missing resource library stops it with "%s がありません", and the
// settings are still written; the real program starts and quits through the question.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "shell/command_state.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/app.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/qt/opening.h"
#include "shell/sound.h"
#include "shell/startup.h"

namespace {

std::vector<std::string> alerts;
void CatchAlert(std::string_view, std::string_view text) { alerts.emplace_back(text); }

QStringList smokeMenus;
QString smokeTitle, smokeQuestion;
QStringList cursorsNotKept;

/// The cursors start-up loads and keeps until exit.
const char* const kProgramCursors[] = {"nocopycur", "dragdropcur", "areamapcur", "pointcur",
                                       "unitcur",   "membercur",   "campcur",    "hexcur",
                                       "troopcur",  "divisioncur", "weaponcur",  "119"};

/// Clicks each opening screen away as soon as it shows (the film, then the logo), as a player
/// would; stops with the program.
void ClickThroughOpening()
{
    auto* clicker = new QTimer(qApp);
    QObject::connect(clicker, &QTimer::timeout, [] {
        if (OpeningScreen* screen = CurrentOpeningScreen(); screen && screen->isVisible())
            QTest::mouseClick(screen, Qt::LeftButton);
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, clicker, &QObject::deleteLater);
    clicker->start(20);
}

void OnStarted(DaRuWin& frame)
{
    smokeTitle = frame.windowTitle();
    cursorsNotKept.clear();
    for (const char* cursor : kProgramCursors)
        if (!IsProgramCursorKept(cursor))
            cursorsNotKept << cursor;
    for (QAction* a : frame.menuBar()->actions())
        smokeMenus << a->text();
    QTimer::singleShot(50, &frame, [&frame] {
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    smokeQuestion = box->text();
                    box->button(QMessageBox::Ok)->click();
                }
        });
        frame.close();
    });
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;

private Q_SLOTS:
    void initTestCase()
    {
        // A runtime folder of the test's own, so that a copy of the game running on the same
        // machine holds another single-instance lock than the one the tests take.
        QVERIFY(runtime.isValid());
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        QVERIFY(InstanceLockPath().startsWith(runtime.path()));
    }

    void init()
    {
        alerts.clear();
        SetAlertHook(&CatchAlert);
    }

    void missingLibraryStopsStartUp()
    {
        // The master data beside the tests, but none of the four libraries.
        QTemporaryDir dir;
        const QDir built(QCoreApplication::applicationDirPath());
        for (const QString& name : built.entryList({"*.DAT"}, QDir::Files))
            QFile::copy(built.filePath(name), dir.filePath(name));
        if (!QFile::exists(dir.filePath("PILOT.DAT")))
            QSKIP("the master data files are not built");
        SetProgramDirectory((dir.path() + "/korvalis").toStdString());
        SetDataDirectory("");
        CreateCommandState();
        SoundSetting = kSoundOff;  // start-up failures show all the same
        DaRuWin frame;
        frame.SetQuitOnDestroy(false);
        StartupState = kStartupRunning;
        QVERIFY(!frame.Create({false, true}));
        StartupState = kStartupNoFrame;
        QVERIFY(frame.Destroyed());
        QVERIFY(std::find(alerts.begin(), alerts.end(), "PILOT32.DLL がありません") != alerts.end());
        QVERIFY(QFile::exists(dir.filePath("korvalis.INI")));
        StartupState = kStartupDone;
        SoundSetting = kSoundOn;
    }

    void secondCopyEndsAtOnce()
    {
        QLockFile running(InstanceLockPath());
        QVERIFY(running.tryLock(0));
        smokeTitle.clear();
        QByteArray arg0 = (QCoreApplication::applicationDirPath() + "/korvalis").toLocal8Bit();
        char* argv[] = {arg0.data(), nullptr};
        QCOMPARE(RunKorvalisIn(*qApp, 1, argv, &OnStarted), 0);
        QVERIFY(smokeTitle.isEmpty());
        QVERIFY(alerts.empty());
    }

    void realProgramStartsAndQuitsThroughTheQuestion()
    {
        const QString program = QCoreApplication::applicationDirPath() + "/korvalis";
        QByteArray arg0 = program.toLocal8Bit();
        char* argv[] = {arg0.data(), nullptr};
        QFile::remove(QCoreApplication::applicationDirPath() + "/ui_shell_startup_test.INI");
        ClickThroughOpening();
        QCOMPARE(RunKorvalisIn(*qApp, 1, argv, &OnStarted), 0);
        QVERIFY2(alerts.empty(), alerts.empty() ? "" : alerts.front().c_str());
        QCOMPARE(smokeTitle, QString("Korvalis"));
        QCOMPARE(smokeMenus, (QStringList{"ﾌｧｲﾙ(&F)", "表(&L)", "ｳｲﾝﾄﾞｳ(&W)", "ﾍﾙﾌﾟ(&H)"}));
        QCOMPARE(smokeQuestion, QString("終了します"));
        QCOMPARE(cursorsNotKept, QStringList());
        // Freed at exit; a drag without them reads its cursor on demand.
        for (const char* cursor : kProgramCursors) {
            QVERIFY2(!IsProgramCursorKept(cursor), cursor);
            QVERIFY2(ProgramCursor(cursor).shape() == Qt::BitmapCursor, cursor);
        }
    }
};

QTEST_MAIN(StartupTest)
#include "shell_startup_test.moc"
