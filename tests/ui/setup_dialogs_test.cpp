// The game set-up dialogs and the file dialog's preview panel, driven by keys and clicks.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFileDialog>

#include <cstring>
#include <fstream>

#include "data/alliances.h"
#include "data/game_block.h"
#include "data/file_dialog.h"
#include "data/game_files.h"
#include "data/qt/file_dialog_panel.h"
#include "data/rule_functions.h"
#include "display/game_colors.h"
#include "display/resource_libraries.h"
#include "plat/sjis.h"
#include "shell/data_files.h"
#include "shell/qt/alert_hook.h"
#include "windows/qt/setup_dialogs.h"

namespace {

// Drives the camp set-up, user character and file dialogs through their controls, and checks what
// reaches the global tables or the chosen path. Before each test init rebuilds the data blocks and
// enters three camps, so a test may change tables freely. The set-up tests mostly edit controls,
// compare the dialog's own state, then press button 1 to accept or button 2 to cancel and compare
// the tables. The file dialogs block while they are shown, so FileDialogPlayer has to exist
// beforehand and answers them from a timer.
void IgnoreAlert(std::string_view, std::string_view) {}

template <class Control>
Control* ControlOf(QWidget& dialog, int id)
{
    return dialog.findChild<Control*>(QString::number(id));
}

// Enters camp number `camp` in slot camp - 1. The number also serves as capital area and series,
// so the camps differ in every field set here. The name is stored as Shift-JIS, which is why the
// checks convert it back to UTF-8.
void SetCamp(int camp, const char* name, int budget)
{
    plat::Utf8ToSjisField(name, Camps[camp - 1].name, sizeof(Camps[camp - 1].name));
    Camps[camp - 1].capitalArea = uint8_t(camp);
    Camps[camp - 1].series = uint8_t(camp);
    Camps[camp - 1].budget = budget;
}

void WriteBytes(const QString& path, const void* data, std::size_t size)
{
    // Binary mode keeps the image byte for byte. The stream closes on return, so the whole file is
    // on disk before a dialog or panel reads it.
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
}

/// The dialog's edit `id` with the keyboard and its whole text selected.
QLineEdit* FocusedEdit(QWidget& dialog, int id)
{
    auto* edit = ControlOf<QLineEdit>(dialog, id);
    edit->setFocus();
    // With everything selected, the first typed key replaces the old text instead of adding to it.
    edit->selectAll();
    return edit;
}

/// Types every character of `text`, beyond Latin-1 too.
void TypeText(QWidget* widget, const QString& text)
{
    // Each character is sent as event text under an unknown key code, because kana have no key
    // code of their own. The event goes straight to the widget, so the dialog need not be shown or
    // active.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

/// Plays each file dialog that shows: the next name is typed in and the dialog accepted.
class FileDialogPlayer {
public:
    // The names are used up in order, one per showing. Create the player before the call that runs
    // the dialog, and keep it alive until that call returns: its timer fires inside the dialog's
    // modal loop.
    explicit FileDialogPlayer(QStringList names) : names_(std::move(names))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(20);
    }
    // Counts the showings answered with a name; a cancelled one is not counted.
    int Shown() const { return shown_; }

private:
    void Step()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // While an answer is already queued for this dialog, later timer ticks must not queue a
        // second one, which would use up another name.
        if (!dialog || dialog == last_)
            return;
        last_ = dialog;
        // The answer runs from the event loop after this tick. With the dialog as context object,
        // the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, dialog, [this, dialog] {
            last_ = nullptr;  // the same dialog may be shown again
            // A dialog shown more often than the test has names for is cancelled: the test
            // then fails on its answer instead of waiting for ever.
            if (names_.isEmpty()) {
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            ++shown_;
            // Typed into the name field, as a player does, and Open or Save pressed at once, so
            // that the directory listing, which the dialog fills in the background, cannot
            // change the field in between.
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(names_.takeFirst());
            // QFileDialog makes accept protected, so it is called through QDialog; being virtual,
            // it still runs the file dialog's own handling of the typed name.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    QStringList names_;
    QTimer timer_;
    QFileDialog* last_ = nullptr;
    int shown_ = 0;
};

/// Shows the dialog and gives it the keyboard.
void Activate(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    // Focus and typed keys need an active window, and activation arrives asynchronously from the
    // window system.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

}  // namespace

class SetupDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        // The hook is set before the libraries are loaded, so an alert raised through it during
        // loading cannot hold up the run.
        SetAlertHook(&IgnoreAlert);
        LoadResourceLibraries();
        for (int kind = 0; kind < kDataBlockKinds; ++kind) AllocDataBlock(kind);
    }

    // Frees and reallocates every block, so edits by the previous test are gone. The camps are
    // entered afterwards because they live in the new blocks.
    void init()
    {
        for (int kind = 0; kind < kDataBlockKinds; ++kind) {
            FreeDataBlock(kind);
            AllocDataBlock(kind);
        }
        SetCamp(1, "北", 500);
        SetCamp(2, "南", 600);
        SetCamp(3, "東", 700);
    }

    void lettersNeverReachTheBudget()
    {
        CampSetupDialog dialog(nullptr);
        Activate(dialog);
        auto* budget = FocusedEdit(dialog, CampSetupDialog::kBudgetId);
        QTest::keyClicks(budget, "12ab3");
        // The letters are dropped one by one while the digits around them stay.
        QCOMPARE(budget->text(), QStringLiteral("123"));
        QTest::keyClick(budget, Qt::Key_Backspace);
        QCOMPARE(budget->text(), QStringLiteral("12"));
        // Two digits are present, so 3, 4, 5 and 6 fill the field to six and the 7 is refused.
        QTest::keyClicks(budget, "34567");
        QCOMPARE(budget->text(), QStringLiteral("123456"));  // six digits at most
    }

    void enterInTheNameOnlyCommitsIt()
    {
        CampSetupDialog dialog(nullptr);
        Activate(dialog);
        auto* name = FocusedEdit(dialog, CampSetupDialog::kNameId);
        QTest::keyClicks(name, "Neo");
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // Return moves the text into the dialog's model only; the camp table keeps the old name
        // until button 1 is pressed.
        QCOMPARE(dialog.Model().Name(), std::string("Neo"));
        QCOMPARE(plat::SjisFieldToUtf8(Camps[0].name, 20), std::string("北"));
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(plat::SjisFieldToUtf8(Camps[0].name, 20), std::string("Neo"));
    }

    void budgetsAreKeptAcrossSelections()
    {
        CampSetupDialog dialog(nullptr);
        Activate(dialog);
        auto* camps = ControlOf<QComboBox>(dialog, CampSetupDialog::kCampListId);
        auto* budget = ControlOf<QLineEdit>(dialog, CampSetupDialog::kBudgetId);
        QCOMPARE(camps->count(), 3);
        budget->setFocus();
        budget->selectAll();
        QTest::keyClicks(budget, "4321");
        // Index 2 is camp 3. Changing the selection must keep camp 1's typed 4321 in the dialog
        // while the edit shows camp 3's 700.
        camps->setCurrentIndex(2);
        QCOMPARE(budget->text(), QStringLiteral("700"));
        // The player's camp follows the selection at once, before the dialog is accepted.
        QCOMPARE(PlayerCampWork, uint8_t(3));
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
        QCOMPARE(Camps[0].budget, 4321);
        QCOMPARE(Camps[2].budget, 700);
        QCOMPARE(PlayerCampWork, uint8_t(3));
        // Camp 3 has bit 1 << (3 - 1), which is 0x04.
        QCOMPARE(int(PlayerSideMaskWork & 0x04), 0x04);
    }

    void campNamesHoldTwentyShiftJisBytes()
    {
        CampSetupDialog dialog(nullptr);
        auto* name = ControlOf<QLineEdit>(dialog, CampSetupDialog::kNameId);
        name->clear();
        // Eleven kana of two Shift-JIS bytes each would need 22 bytes. Ten fill the 20 exactly, so
        // the last one is refused.
        TypeText(name, QStringLiteral("あいうえおかきくけこさ"));
        QCOMPARE(name->text(), QStringLiteral("あいうえおかきくけこ"));
    }

    void cancelWritesNothing()
    {
        Camp before[kCampCount];
        // A byte copy of the whole table catches a write to any field of any camp, not just to the
        // edited budget.
        std::memcpy(before, Camps, sizeof(before));
        CampSetupDialog dialog(nullptr);
        Activate(dialog);
        auto* budget = ControlOf<QLineEdit>(dialog, CampSetupDialog::kBudgetId);
        budget->setFocus();
        QTest::keyClicks(budget, "9");
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 2), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(std::memcmp(before, Camps, sizeof(before)) == 0);
    }

    void aFourthSkillIsTakenBack()
    {
        UserCharDialog dialog(nullptr);
        Activate(dialog);
        auto* skills = ControlOf<QListWidget>(dialog, UserCharDialog::kSkillListId);
        QCOMPARE(skills->count(), 12);
        QCOMPARE(skills->item(11)->text(), QStringLiteral("部隊経験値の増加"));
        // These three are set by program and fill the allowance; the click on row 0 is then the
        // fourth choice. It goes to the viewport, since that is the widget receiving the mouse in
        // an item view.
        for (int row : {2, 5, 9}) skills->item(row)->setSelected(true);
        QTest::mouseClick(skills->viewport(), Qt::LeftButton, {}, skills->visualItemRect(skills->item(0)).center());
        QCOMPARE(skills->selectedItems().size(), 3);
        QVERIFY(!skills->item(0)->isSelected());
        // A place has to be freed before row 0 can be taken, so the order of these two lines
        // matters.
        skills->item(5)->setSelected(false);  // one taken away, another chosen
        skills->item(0)->setSelected(true);
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
        // The row number is the bit number: rows 0, 2 and 9 give 1 + 4 + 512 = 517.
        QCOMPARE(int(Pilots[1].skills), (1 << 0) | (1 << 2) | (1 << 9));
    }

    void portraitStaysInsideItsFive()
    {
        UserCharDialog dialog(nullptr);
        Activate(dialog);
        auto* scroll = ControlOf<QScrollBar>(dialog, UserCharDialog::kFaceScrollId);
        auto* face = ControlOf<FaceButton>(dialog, UserCharDialog::kFaceButtonId);
        QCOMPARE(face->size(), QSize(80, 100));
        QCOMPARE(scroll->height(), 100);
        // A step below the first portrait has to leave the value at 0.
        scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(scroll->value(), 0);
        // Six page steps are more than the range holds, so the value must stop at 4, the last of
        // five.
        for (int i = 0; i < 6; ++i) scroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(scroll->value(), 4);
        QCOMPARE(dialog.Model().Portrait(), 4);
        ControlOf<QRadioButton>(dialog, UserCharDialog::kFirstJobId + 3)->click();
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
        // Portraits are stored from 251 upwards, so portrait 4 becomes 251 + 4 = 255.
        QCOMPARE(int(Pilots[1].face), 255);
        // Jobs are stored one-based: the button at offset 3 gives job 4.
        QCOMPARE(int(Pilots[1].job), 4);
    }

    void untouchedOkGivesTheDefaults()
    {
        // These values tell apart what the dialog resets and what it leaves: the skills end at 0,
        // because the dialog starts with none chosen, while the rank, which it does not write,
        // stays 5.
        Pilots[1].skills = 0x00F0;
        Pilots[1].rank = 5;
        UserCharDialog dialog(nullptr);
        Activate(dialog);
        QCOMPARE(ControlOf<QLineEdit>(dialog, UserCharDialog::kNameId)->text(), QStringLiteral("Korvalis五郎"));
        QVERIFY(ControlOf<QRadioButton>(dialog, UserCharDialog::kFirstJobId)->isChecked());
        QTest::mouseClick(ControlOf<QPushButton>(dialog, 1), Qt::LeftButton);
        QCOMPARE(plat::SjisFieldToUtf8(Pilots[1].name, 16), std::string("Korvalis五郎"));
        QCOMPARE(int(Pilots[1].skills), 0);
        QCOMPARE(int(Pilots[1].face), 251);
        QCOMPARE(int(Pilots[1].job), 1);
        QCOMPARE(int(Pilots[1].rank), 5);
    }

    void filePanelPreviewsMapsAndGames()
    {
        QTemporaryDir dir;
        static MapFileImage map;
        map = MapFileImage{};
        std::memcpy(&map.header, kMapMagic.data(), kMagicBytes);
        std::memcpy(map.header.mapName, "\x83\x7D\x83\x62\x83\x76", 6);  // マップ
        // A cell takes two elements of the map, so this is row 10, column 20. The preview draws
        // one pixel per cell, which is why pixel (20, 10) is read below.
        map.worldMap[2 * kWorldSize * 10 + 2 * 20] = 12;
        TerrainColor[12] = MakeGameRgb(10, 200, 30);
        const QString mapPath = dir.filePath(QStringLiteral("world.q7m"));
        WriteBytes(mapPath, &map, sizeof(map));
        FileDialogPanel panel;
        QVERIFY(panel.ShowFile(mapPath));
        QCOMPARE(ControlOf<QLabel>(panel, FileDialogPanel::kMapNameId)->text(), QStringLiteral("マップ"));
        QVERIFY(ControlOf<QLabel>(panel, FileDialogPanel::kInfoId)->text().endsWith(QStringLiteral("\n初期マップファイル")));
        QCOMPARE(panel.Picture().size(), QSize(128, 128));
        // The mask drops the alpha byte; 10, 200 and 30 are 0A, C8 and 1E in hexadecimal.
        QCOMPARE(panel.Picture().pixel(20, 10) & 0xFFFFFFu, 0x0AC81Eu);
        QVERIFY(panel.HasPicture());

        static GameBlock game;
        game = GameBlock{};
        std::memcpy(&game.header, kGameMagic.data(), kMagicBytes);
        game.gameState.playerCamp = 2;
        // Weeks are stored from zero, so 4 is shown as week 5.
        game.gameState.week = 4;
        game.gameState.phase = 2;
        const QString gamePath = dir.filePath(QStringLiteral("war.q7d"));
        WriteBytes(gamePath, &game, sizeof(game));
        QVERIFY(panel.ShowFile(gamePath));
        QVERIFY(ControlOf<QLabel>(panel, FileDialogPanel::kInfoId)->text().endsWith(QStringLiteral("\n第 5週 実行ﾌｪｰｽﾞ 陣営:赤")));

        // A text file keeps the texts but takes the picture away, as a new folder does.
        const QString textPath = dir.filePath(QStringLiteral("notes.txt"));
        WriteBytes(textPath, "hello", 5);
        QVERIFY(!panel.ShowFile(textPath));
        QVERIFY(!panel.HasPicture());
        QVERIFY(ControlOf<QLabel>(panel, FileDialogPanel::kInfoId)->text().endsWith(QStringLiteral("陣営:赤")));
        // The map is shown again so that there is a picture for the folder change to remove.
        QVERIFY(panel.ShowFile(mapPath));
        panel.FolderChanged();
        QVERIFY(!panel.HasPicture());
        QVERIFY(ControlOf<QLabel>(panel, FileDialogPanel::kPictureId)->pixmap().isNull());
    }

    void openDialogTakesOnlyMapsAndGames()
    {
        QTemporaryDir dir;
        static MapFileImage map;
        map = MapFileImage{};
        std::memcpy(&map.header, kMapMagic.data(), kMagicBytes);
        const QString mapPath = dir.filePath(QStringLiteral("world.q7m"));
        WriteBytes(mapPath, &map, sizeof(map));
        const QString textPath = dir.filePath(QStringLiteral("notes.txt"));
        WriteBytes(textPath, "hello", 5);
        // The text file is refused after being chosen, so the dialog comes back and takes the
        // second name. A further showing would find no name, be cancelled and fail the check on
        // the answer.
        FileDialogPlayer player({textPath, mapPath});
        QCOMPARE(RunFileDialog("新規ゲーム", "マップ", "*.q7m", dir.path().toStdString(), kFileDialogOpen), 1);
        QCOMPARE(player.Shown(), 2);  // the text file chosen first brought the dialog back
        QCOMPARE(QString::fromStdString(GetFileDialogPath().string()), mapPath);
    }

    void saveDialogEnsuresTheGameExtension()
    {
        QTemporaryDir dir;
        // The name is typed without an extension, and the path handed back must have it added.
        FileDialogPlayer player({dir.filePath(QStringLiteral("war"))});
        QCOMPARE(RunFileDialog("名前をつけて保存", "ゲーム", "*.q7d", dir.path().toStdString(), kFileDialogSave), 1);
        QCOMPARE(QString::fromStdString(GetFileDialogPath().string()), dir.filePath(QStringLiteral("war.q7d")));
    }
};

QTEST_MAIN(SetupDialogsTest)
#include "setup_dialogs_test.moc"
