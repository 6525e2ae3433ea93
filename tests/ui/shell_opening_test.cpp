// The opening (film, logo, the music's code 8), the about box and the options dialog, on the
// offscreen platform with a recording sound device.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "plat/qt/user_messages.h"
#include "shell/command_ids.h"
#include "shell/data_files.h"
#include "shell/list_font.h"
#include "shell/options.h"
#include "shell/qt/app.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/movie_player.h"
#include "shell/qt/opening.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "tests/ui/ui_test_support.h"
#include "tests/wave_recorder.h"

namespace {

constexpr int kFallbackMs = 3000;  ///< a screen still up by then failed to end

// Needs the application object to exist, so call it only from test functions, not from static
// initialisers.
QString BuiltFile(const char* name) { return QCoreApplication::applicationDirPath() + "/" + name; }

/// Runs `action` inside the next modal loop that runs.
void InNextLoop(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Samples every seventh pixel of every seventh row, so a thin line can be missed. An empty image
// counts as black, which makes the `!AllBlack` checks fail when nothing was grabbed.
bool AllBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (qGray(image.pixel(x, y)) > 0)
                return false;
    return true;
}

// RunOptionsScript receives only the widget, so the test's script is passed to it through this
// global. Set it before the dialog is opened.
std::function<void(QDialog&)> optionsScript;
// Takes the place of the dialog's own event loop: the script works the dialog and the result it
// leaves is returned. The cast is unchecked, so install this hook only when the next modal widget
// is a QDialog.
int RunOptionsScript(QWidget& modal)
{
    auto& dialog = static_cast<QDialog&>(modal);
    optionsScript(dialog);
    return dialog.result();
}

// Buttons carry their decimal id as object name. An unknown id gives null, which the callers
// dereference without a test.
QAbstractButton* Button(QDialog& d, int id) { return d.findChild<QAbstractButton*>(QString::number(id)); }

/// The ids of the checked radio buttons, in the groups' order.
QList<int> Checked(QDialog& d)
{
    // Entries with id 0 have no button and are skipped. A group whose setting matches no button
    // adds nothing, so the list can be shorter than the number of groups, and a position in it
    // does not always mean the same group.
    QList<int> ids;
    for (const OptionGroup& group : OptionGroups())
        for (const OptionButton& b : group.buttons)
            if (b.id && Button(d, b.id)->isChecked())
                ids << b.id;
    return ids;
}

}  // namespace

// One frame serves all the tests, while init() and cleanup() renew the sound state, the program
// directory and the modal hook around each. RunOpening() and the about command block until their
// screen ends, so a test first queues its actions with InNextLoop, arms Fallback, and only then
// makes the call. The options tests instead run a script through the modal hook.
class OpeningTest : public QObject {
    Q_OBJECT

    DaRuWin* frame = nullptr;
    // Logs music calls as text such as "play opening.mid" and "stop". The sound code is given its
    // address, so cleanup() withdraws it after every test.
    WaveRecorder audio;
    QTemporaryDir scratch;

    /// The program looks for its files in `dir` (the build folder holds the film and the logo).
    void UseProgramDirectory(const QString& dir)
    {
        SetProgramDirectory((dir + "/korvalis").toStdString());
        SetDataDirectory("");
    }

    /// A folder holding only the named files of the build (the music's piece among them, for
    /// the music to start).
    QString FolderWith(const QString& name, QStringList files)
    {
        // The return value of the copy is ignored and QFile::copy never overwrites: a second test
        // asking for "nofilm" reuses the files already there, and a file absent from the build is
        // simply left out.
        const QString dir = scratch.path() + "/" + name;
        QDir().mkpath(dir);
        for (const QString& f : files)
            QFile::copy(BuiltFile(qPrintable(f)), dir + "/" + f);
        return dir;
    }

    // Counts from the last time the log was cleared, which init() does before each test.
    int MusicStarts() const { return int(std::count(audio.music.begin(), audio.music.end(), "play opening.mid")); }

    /// Ends whatever modal screen is still up after the fallback time and fails the test.
    void Fallback(bool& stuck)
    {
        // Must be armed before the blocking call, because the timer fires inside that call's modal
        // loop.
        QTimer::singleShot(kFallbackMs, [&stuck] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stuck = true;
                // A message box is a QDialog too, so this also ends the film warning. The value 9
                // differs from the 0 and 1 that the tests expect of RunOpening().
                modal->done(9);
            }
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        UseProgramDirectory(QCoreApplication::applicationDirPath());
        CreateCommandState();
        frame = new DaRuWin;
        frame->SetQuitOnDestroy(false);
        QVERIFY(frame->Create({false, false}));
        // A skip here skips every test of the class, including those that need no film.
        if (!QFile::exists(BuiltFile("QX7.AVI")))
            QSKIP("the content is not built");
    }

    void init()
    {
        SetAudioBackend(&audio);
        audio.music.clear();
        // The music is off while the opening piece is selected and is switched on afterwards, with
        // BgmPlaying cleared, so the log starts empty and shows only what the test itself causes.
        BgmSetting = kSoundOff | kMidiPresent;
        SelectBgm(kBgmOpening);
        BgmSetting = kSoundOn | kMidiPresent;
        BgmPlaying = false;
        // The previous test may have pointed the program at one of its scratch folders.
        UseProgramDirectory(QCoreApplication::applicationDirPath());
        SetModalHook(nullptr);
    }

    void cleanup()
    {
        SetModalHook(nullptr);
        // Stopped while the recorder is still installed, so the stop goes to it and not to a
        // backend already removed.
        StopBgm();
        SetAudioBackend(nullptr);
    }

    void cleanupTestCase() { delete frame; }

    void playerTogglesPausesAndPlaysBackwards()
    {
        /// Takes the player's notices.
        struct Notified : QWidget, plat::UserReceiver {
            int completions = 0;
            // Returns the new count for a completion notice and 0 for any other code; the test
            // reads the field, not the return value.
            int SendUser(int code, std::intptr_t) override { return code == kMoviePlayCompleted ? ++completions : 0; }
        } window;
        QCOMPARE(InitAviDevice(), 1);
        QCOMPARE(OpenMovie(&window, BuiltFile("QX7.AVI").toStdString()), 1);
        QCOMPARE(MovieWindow()->parentWidget(), &window);
        QCOMPARE(MovieWindow()->geometry(), QRect(0, 0, 320, 240));
        PositionMovie(7, 9);
        QCOMPARE(MovieWindow()->geometry(), QRect(7, 9, 320, 240));
        // The last argument is 1 for forwards, 2 for backwards and 0 for stop. No event loop runs
        // between these calls, so only StepMovie moves the film: two steps reach frame 2, the step
        // while paused leaves it there, and two steps backwards return to 0.
        PlayMovie(&window, 1);
        QVERIFY(MoviePlaying());
        StepMovie();
        StepMovie();
        PlayMovie(&window, 1);  // a second call pauses
        QVERIFY(!MoviePlaying());
        StepMovie();
        QCOMPARE(MovieFrame(), 2);
        PlayMovie(&window, 2);  // on again, backwards
        StepMovie();
        StepMovie();
        QCOMPARE(MovieFrame(), 0);
        // Reaching frame 0 is not yet the end; it takes one more step backwards to finish the play
        // and send the notice.
        QCOMPARE(window.completions, 0);
        StepMovie();  // past the first frame: the end of play
        QVERIFY(!MoviePlaying());
        // Waits with the event loop running, so the check holds even if the notice arrives a
        // little later than the step.
        QTRY_COMPARE(window.completions, 1);
        PlayMovie(&window, 0);
        QVERIFY(!MoviePlaying());
        CloseMovie(&window);
        CloseAviDevice();
        QVERIFY(!MovieOpen() && !MovieWindow());
    }

    void filmPlaysThenTheLogoUntilOneClick()
    {
        // A failing check inside the lambda leaves only the lambda, so `checked` is set as its
        // last result and tested outside to show that everything before it passed.
        bool stuck = false, checked = false;
        InNextLoop([&] {
            OpeningScreen* screen = CurrentOpeningScreen();
            QVERIFY(screen && MovieOpen() && MoviePlaying());
            QCOMPARE(screen->geometry(), QGuiApplication::primaryScreen()->geometry());
            // Centred on the screen: at 800 by 600 the film would start at 240, 180, and the logo
            // tested below at 80, 100.
            QCOMPARE(MovieWindow()->geometry(), QRect((screen->width() - 320) / 2, (screen->height() - 240) / 2, 320, 240));
            QCOMPARE(MoviePeriodMs(), 83);
            QCOMPARE(MovieFrameCount(), 96);
            QCOMPARE(MusicStarts(), 0);
            // At its own pace the film would last 96 times 83 ms, about 8 s, well beyond the 3000
            // ms fallback, so the frames are stepped by hand.
            for (int i = 0; i < 40; ++i)
                StepMovie();
            QCOMPARE(MovieFrame(), 40);
            screen->grab().save(OutputDir() + "/opening_film.png");
            // The bound is far above the 56 frames left; it only keeps the loop finite if the play
            // never ends.
            for (int i = 0; i < 200 && MoviePlaying(); ++i)
                StepMovie();
            QTRY_VERIFY(!MovieOpen());  // the notice closes the film
            QCOMPARE(screen->MovieRunning(), 0);
            const QImage shot = screen->grab().toImage();
            shot.save(OutputDir() + "/opening_logo.png");
            QVERIFY(!AllBlack(shot.copy(screen->LogoRect())));
            QCOMPARE(screen->LogoRect(), QRect((screen->width() - 640) / 2, (screen->height() - 400) / 2, 640, 400));
            QCOMPARE(MusicStarts(), 0);
            checked = true;
            Click(screen);
        });
        Fallback(stuck);
        // A film played to its end gives 0, and the music starts only with the click on the logo.
        // A film clicked away, missing or unreadable gives 1 in the other tests.
        QCOMPARE(RunOpening(), 0);
        QVERIFY(checked && !stuck);
        QCOMPARE(MusicStarts(), 1);
        QVERIFY(!CurrentOpeningScreen());
    }

    void clickDuringTheFilmStartsTheMusicAndShowsTheLogo()
    {
        bool stuck = false, logoShown = false;
        InNextLoop([&] {
            QVERIFY(MoviePlaying());
            StepMovie();
            // Queued before the click below, because that click leads on to the logo's own loop,
            // where this part has to run.
            InNextLoop([&] {
                OpeningScreen* logo = CurrentOpeningScreen();
                QVERIFY(logo && logo->isVisible());
                QVERIFY(!MovieOpen());
                QCOMPARE(MusicStarts(), 1);
                logoShown = !AllBlack(logo->grab().toImage().copy(logo->LogoRect()));
                Click(logo);
            });
            Click(CurrentOpeningScreen());
        });
        Fallback(stuck);
        QCOMPARE(RunOpening(), 1);
        QVERIFY(logoShown && !stuck);
        // Still one: the music began when the film was clicked away, and the click on the logo
        // must not start it again.
        QCOMPARE(MusicStarts(), 1);
    }

    void withoutFilmTheMusicStartsAtOnce()
    {
        UseProgramDirectory(FolderWith("nofilm", {"logoqz.bmp", "opening.mid"}));
        bool stuck = false, seen = false;
        InNextLoop([&] {
            // With no film to wait for, the music is already playing when the logo's loop first
            // runs.
            QCOMPARE(MusicStarts(), 1);
            QVERIFY(!MovieOpen());
            seen = true;
            Click(CurrentOpeningScreen());
        });
        Fallback(stuck);
        QCOMPARE(RunOpening(), 1);
        QVERIFY(seen && !stuck);
        QCOMPARE(MusicStarts(), 1);
    }

    void unreadableFilmWarnsThenShowsTheLogo()
    {
        const QString dir = FolderWith("badfilm", {"logoqz.bmp", "opening.mid"});
        // The file has to exist: with no film in the folder the opening goes straight to the logo
        // without a warning.
        QFile bad(dir + "/QX7.AVI");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("RIFF\x10\0\0\0AVI junk");
        bad.close();
        UseProgramDirectory(dir);
        bool stuck = false;
        QString warning, caption;
        bool ownedByTheScreen = false;
        InNextLoop([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            warning = box->text();
            caption = box->windowTitle();
            // Taken while the box is up, along with its text and caption, since the checks after
            // RunOpening() come when it is gone.
            ownedByTheScreen = qobject_cast<OpeningScreen*>(box->parentWidget()) != nullptr;
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(MusicStarts(), 0);
            // The click on the logo is queued before the box is dismissed, so that it waits for
            // the loop that follows the box's.
            InNextLoop([&] { Click(CurrentOpeningScreen()); });
            box->button(QMessageBox::Ok)->click();
        });
        Fallback(stuck);
        QCOMPARE(RunOpening(), 1);
        QVERIFY(!stuck);
        QCOMPARE(warning, "Unable to open Movie = " + dir + "/QX7.AVI");
        QCOMPARE(caption, QString("エラー"));
        QVERIFY(ownedByTheScreen);
        QCOMPARE(MusicStarts(), 1);
    }

    void withoutLogoTheScreenIsBlackAndAClickEndsIt()
    {
        // Neither film, logo nor music piece is there, so the test looks only at the black screen
        // and the result.
        UseProgramDirectory(FolderWith("empty", {}));
        bool stuck = false, black = false;
        InNextLoop([&] {
            black = AllBlack(CurrentOpeningScreen()->grab().toImage());
            Click(CurrentOpeningScreen());
        });
        Fallback(stuck);
        QCOMPARE(RunOpening(), 1);
        QVERIFY(black && !stuck);
    }

    void rightClickAndEscapeDoNotEndTheActiveScreen()
    {
        UseProgramDirectory(FolderWith("nofilm", {"logoqz.bmp", "opening.mid"}));
        bool stuck = false, kept = false;
        InNextLoop([&] {
            OpeningScreen* screen = CurrentOpeningScreen();
            // Without an active window the Escape key might not reach the screen, and the test
            // would pass for the wrong reason.
            QVERIFY(QTest::qWaitForWindowActive(screen));
            QTest::mouseClick(screen, Qt::RightButton);
            QTest::keyClick(screen, Qt::Key_Escape);  // only a click ends a screen
            // Read before the left click, which ends the screen.
            kept = screen->isVisible();
            Click(screen);
        });
        Fallback(stuck);
        QCOMPARE(RunOpening(), 1);
        QVERIFY(kept && !stuck);
    }

    void aboutBoxEndsByClickEnterAndEscape()
    {
        const std::function<void(QDialog&)> enders[] = {
            [](QDialog& d) { Click(&d); },
            [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
            [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        };
        for (const auto& end : enders) {
            bool stuck = false, placed = false;
            InNextLoop([&] {
                auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(box);
                QCOMPARE(box->size(), QSize(322, 202));
                QCOMPARE(box->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
                const QImage shot = box->grab().toImage();
                shot.save(OutputDir() + "/about_box.png");
                // Leaves out the outermost pixel on each side: 322 by 202 less that border is 320
                // by 200, so a border alone cannot satisfy the check.
                QVERIFY(!AllBlack(shot.copy(1, 1, 320, 200)));
                placed = true;
                end(*box);
            });
            Fallback(stuck);
            // Returns only when the box has ended, so the local flags and `end`, which the lambda
            // holds by reference, are still alive when it runs.
            frame->OnCommand(cmd::kAbout);
            QVERIFY(placed && !stuck);
        }
    }

    void optionsShowTheSettings_data()
    {
        QTest::addColumn<int>("bgm");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("fight");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("supply");
        QTest::addColumn<int>("wall");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<bool>("musicEnabled");
        // One button per group in group order: music 131, sound 136, fight mode 3 as 143, font 0
        // as 150, supply 1 as 1039, wall 0 as 1060.
        QTest::newRow("every group") << (kSoundOn | kMidiPresent) << int(kSoundOn2) << 3 << 0 << 1 << 0
                                     << QList<int>{131, 136, 143, 150, 1039, 1060} << true;
        // Music ON2, fight mode 1 and font 1 have no button of their own, so three of the six
        // groups show nothing checked.
        QTest::newRow("values without buttons") << (kSoundOn2 | kMidiPresent) << int(kSoundOff) << 1 << 1 << 0 << 1
                                                << QList<int>{134, 1038, 1061} << true;
        // Without kMidiPresent the three music buttons are disabled, yet 132 still shows the
        // setting. Sound on automatic checks 136, the same button as ON2 in the first row.
        QTest::newRow("no music device") << int(kSoundAuto) << int(kSoundAuto) << 0 << 2 << 0 << 1
                                         << QList<int>{132, 136, 140, 152, 1038, 1061} << false;
    }

    void optionsShowTheSettings()
    {
        QFETCH(int, bgm);
        QFETCH(int, sound);
        QFETCH(int, fight);
        QFETCH(int, font);
        QFETCH(int, supply);
        QFETCH(int, wall);
        QFETCH(QList<int>, checked);
        QFETCH(bool, musicEnabled);
        BgmSetting = uint8_t(bgm);
        SoundSetting = uint8_t(sound);
        TheSettings.fightMode1 = uint8_t(fight);
        TheSettings.fontMode = int8_t(font);
        TheSettings.supplyMode = supply;
        TheSettings.wallMode = wall;
        bool ran = false;
        optionsScript = [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("オプション"));
            QCOMPARE(Checked(d), checked);
            for (int id : {130, 131, 132})
                QCOMPARE(Button(d, id)->isEnabled(), musicEnabled);
            if (QTest::currentDataTag() == QByteArray("every group")) {
                // The hook runs instead of the dialog's own loop, so the script shows the dialog
                // itself before taking the picture.
                d.show();
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                d.grab().save(OutputDir() + "/options_dialog.png");
                d.hide();
            }
            ran = true;
        };
        SetModalHook(&RunOptionsScript);
        frame->OnCommand(cmd::kOptions);
        QVERIFY(ran);
        QCOMPARE(int(BgmSetting), bgm);  // opening changes nothing
        QVERIFY(audio.music.empty());
    }

    void optionClicksTakeEffectAtOnce()
    {
        // The 0x40 bit lies outside the sound mode, and the click on "off" must change the mode
        // and leave that bit set.
        SoundSetting = 0x40 | kSoundOn2;
        TheSettings.fightMode1 = 3;
        TheSettings.supplyMode = 0;
        TheSettings.fontMode = 2;
        optionsScript = [](QDialog& d) {
            // In turn these switch the sound off, set fight mode 2, supply mode 1 and font 0. The
            // font click must also update the character cell, which is checked as 6 by 16 below.
            for (int id : {134, 142, 1039, 150})
                Button(d, id)->click();
        };
        SetModalHook(&RunOptionsScript);
        ShowOptionsDialog();
        QCOMPARE(int(SoundSetting), 0x40 | kSoundOff);
        QCOMPARE(int(TheSettings.fightMode1), 2);
        QCOMPARE(TheSettings.supplyMode, 1);
        QCOMPARE(int(TheSettings.fontMode), 0);
        QCOMPARE(CharCell.width, 6);
        QCOMPARE(CharCell.height, 16);
    }

    void musicClicks()
    {
        using Log = std::vector<std::string>;
        SetModalHook(&RunOptionsScript);
        // ON2 shows no button; "オン" makes it ON without restarting the music.
        BgmSetting = kSoundOn2 | kMidiPresent;
        // The music has to be playing first; only then does an empty log after the click prove
        // that it was not restarted.
        QVERIFY(StartBgm() == 0 && BgmPlaying);
        audio.music.clear();
        optionsScript = [](QDialog& d) {
            // Five of six groups: the music group shows nothing for ON2. Its buttons come first,
            // so after the click its id is at the front of the list.
            QCOMPARE(Checked(d).size(), 5);
            Button(d, 131)->click();
            QCOMPARE(Checked(d).front(), 131);
        };
        ShowOptionsDialog();
        QCOMPARE(BgmMode(), int(kSoundOn));
        QCOMPARE(audio.music, Log{});

        // "オフ" stops it at once; "自動" starts the phase's piece from its beginning.
        optionsScript = [this](QDialog& d) {
            Button(d, 130)->click();
            // Checked inside the script, while the dialog is still open, to show that the stop
            // does not wait for it to close.
            QCOMPARE(audio.music, Log{"stop"});
            Button(d, 132)->click();
            QCOMPARE(Checked(d).front(), 132);
        };
        ShowOptionsDialog();
        QCOMPARE(audio.music, (Log{"stop", "play opening.mid"}));
        QCOMPARE(BgmMode(), int(kSoundAuto));

        // "オン" whose piece is missing: the music switches itself off, and "オフ" shows it.
        StopBgm();
        BgmSetting = kSoundOff | kMidiPresent;
        SelectBgm(19);  // the entry without a piece
        // Cleared after the setup, so that the stop above does not count and the log holds only
        // what the dialog causes.
        audio.music.clear();
        optionsScript = [](QDialog& d) {
            Button(d, 131)->click();
            // The click on 131 ends with 130 checked, so the buttons are brought in line with the
            // setting after the failed start.
            QCOMPARE(Checked(d).front(), 130);
        };
        ShowOptionsDialog();
        QCOMPARE(BgmMode(), int(kSoundOff));
        QCOMPARE(audio.music, Log{});
    }

    void wallpaperFollowsItsSettingWhenTheDialogCloses_data()
    {
        QTest::addColumn<int>("ending");  // 0 "終了", 1 Enter, 2 Escape, 3 the close box
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<bool>("reloaded");
        for (int ending = 0; ending < 4; ++ending)
            QTest::addRow("switched off, ending %d", ending) << ending << QList<int>{1060} << true;
        // 1060 sets the wall mode to 0 and 1061 puts it back to 1, so the mode is unchanged at
        // closing and the picture must stay.
        QTest::newRow("switched twice") << 0 << QList<int>{1060, 1061} << false;
        QTest::newRow("not switched") << 2 << QList<int>{} << false;
    }

    void wallpaperFollowsItsSettingWhenTheDialogCloses()
    {
        QFETCH(int, ending);
        QFETCH(QList<int>, clicks);
        QFETCH(bool, reloaded);
        TheSettings.wallMode = 1;
        // A marker picture: if the dialog reloads the wallpaper with the mode off, it becomes
        // null; if it leaves the wallpaper alone, the red image is still there. That is why
        // isNull() is compared with `reloaded`.
        QImage sentinel(8, 8, QImage::Format_RGB32);
        sentinel.fill(Qt::red);
        frame->Client()->SetWallpaper(sentinel);
        bool ended = false;
        optionsScript = [&](QDialog& d) {
            // Proves that the dialog really finished, whichever way it was ended, and was not
            // merely hidden. The connection ends with the dialog.
            QObject::connect(&d, &QDialog::finished, [&ended] { ended = true; });
            d.show();  // Enter reaches the default button of a dialog on the screen
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            for (int id : clicks)
                Button(d, id)->click();
            switch (ending) {
            case 0: Button(d, kOptionsCloseId)->click(); break;
            case 1: QTest::keyClick(&d, Qt::Key_Return); break;
            case 2: QTest::keyClick(&d, Qt::Key_Escape); break;
            default: d.close(); break;
            }
        };
        SetModalHook(&RunOptionsScript);
        ShowOptionsDialog();
        QVERIFY(ended);
        QCOMPARE(frame->Client()->Wallpaper().isNull(), reloaded);
        // One click leaves the mode at 0; none, or the pair that cancels out, leaves it at 1.
        QCOMPARE(TheSettings.wallMode, clicks.size() == 1 ? 0 : 1);
        // The frame is shared with the other tests, so the marker picture is taken off again.
        frame->Client()->SetWallpaper({});
    }
};

QTEST_MAIN(OpeningTest)
#include "shell_opening_test.moc"
