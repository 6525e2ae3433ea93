// The fight dialogs and notices offscreen, their timers driven by the test: the weapon rows
// and display buttons, the simple fight's lines and place, the level-up notice in both modes
// and the occupation notice with its bar, flag and sounds.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "tests/ui/ui_test_support.h"
#include "tests/ui/view_battle_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "data/campaign_tables.h"
#include "data/fixed_field.h"
#include "data/name_tables.h"
#include "display/qt/fight_dialogs.h"
#include "display/qt/real_fight.h"
#include "rules/fight.h"
#include "shell/data_files.h"
#include "shell/message_box.h"
#include "shell/qt/alert_hook.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/sound.h"
#include "tests/wave_recorder.h"

namespace {

WaveRecorder audio;

std::vector<std::string> alerts;
void RecordAlert(std::string_view caption, std::string_view text)
{
    alerts.push_back(std::string(caption) + ": " + std::string(text));
}

/// What the modal hook does with the dialog it is given; it answers the dialog's result.
std::function<void(QWidget&)> onModal;
// Counts the modal dialogs that ran, which lets a test prove that a call answered without asking.
int modalRuns = 0;
// Not emptied by init(); the test that compares the boxes clears them itself.
std::vector<std::string> boxes;
// Replaces the modal loop. The test's callback works the controls, and the result they leave in
// the dialog is handed back as the loop's answer. A message box is logged as well, before the
// callback sees it. Without a callback the dialog's initial result is returned.
int AnswerModal(QWidget& modal)
{
    ++modalRuns;
    if (auto* box = qobject_cast<QMessageBox*>(&modal))
        boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
    if (onModal)
        onModal(modal);
    auto* dialog = qobject_cast<QDialog*>(&modal);
    return dialog ? dialog->result() : 0;
}

QString Text(const DialogControls& controls, int id)
{
    // The marker for a missing label differs from an empty string, so a check for an empty line
    // fails if the control itself is absent.
    if (auto* label = qobject_cast<QLabel*>(controls.GetDlgItemWnd(id)))
        return label->text();
    return QStringLiteral("<none>");
}

FightSlot Row(int troop, int camp, const char* name, int opponent)
{
    // A row with a troop but no choice made yet: -1 means no weapon slot and no firing order, and
    // the results say that no member is there. The troop is an index from 0, the opponent is a row
    // number or -1 for none.
    FightSlot row{};
    row.troop = troop;
    row.camp = camp;
    row.mark = 1;
    StoreFieldText(row.name, sizeof row.name, name);
    row.opponentRow = opponent;
    row.weaponSlot = -1;
    row.fireOrder = -1;
    for (int32_t& r : row.results) r = kMemberAbsent;
    return row;
}

void EmptyRows(FightSlot (&rows)[kFightSlotCount])
{
    // Also the way to reset the rows between two layouts, so that no name or opponent of the first
    // shows up in the second.
    for (FightSlot& r : rows) r = Row(kFightNoTroop, 0, "", -1);
}

}  // namespace

class FightDialogsTest : public QObject {
    Q_OBJECT

    DaRuWin* frame_ = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        // Set ahead of the frame, so the reason for a failed creation can be quoted by the check
        // below.
        SetAlertHook(&RecordAlert);
        frame_ = new DaRuWin;
        frame_->SetQuitOnDestroy(false);
        QVERIFY2(frame_->Create(), alerts.empty() ? "" : alerts.front().c_str());
        view_fixture::FillBattle(16, 0);
        SetAudioBackend(&audio);
        SetModalHook(&AnswerModal);
    }

    void cleanupTestCase()
    {
        SetModalHook(nullptr);
        SetAudioBackend(nullptr);
        delete frame_;
    }

    void init()
    {
        // The callback is dropped first, since it usually captures locals of the test that has
        // just ended.
        onModal = nullptr;
        modalRuns = 0;
        audio.waves.clear();
        ComputerExecutingFlag = false;
        TheSettings.fightMode1 = 3;
        FrameStateFlags = 0;
    }

    void attackDialogShowsTheRowsAndTheDisplayButtons()
    {
        // PutTroop() takes troop numbers from 1, while the fight sides and rows use indexes:
        // troops 1 and 2 are 0 and 1 below.
        Troop& a = view_fixture::PutTroop(1, 1, 10, 10, 1, 1);
        Troop& b = view_fixture::PutTroop(2, 3, 11, 10, 1, 1);
        for (Troop* t : {&a, &b}) {
            t->unum = 4;
            t->umax = 4;
            t->at_mx = 9;
            for (uint8_t& ammo : t->b) ammo = 12;
        }
        // Both sides must be filled before the weapon rules are asked, because CanCounterAttack()
        // takes no troops as arguments and works on these shared sides.
        FillFightSide(0, 0, kFightAttackerRow);
        FillFightSide(1, 1, kFightDefenderRow);
        QVERIFY(GetFightSide(0).type != nullptr);
        AttackSlotRow expected[kWeaponSlots];
        for (int slot = 0; slot < kWeaponSlots; ++slot) {
            char name[17];
            int actions = 0, ammo = 0;
            // The expected rows come from the rules themselves, so the test holds for whatever
            // weapons the unit type has. The call writes kills and rate straight into the row and
            // its answer becomes the usable flag.
            expected[slot].usable = CanCounterAttack(slot, name, actions, ammo, expected[slot].kills, expected[slot].rate) != 0;
        }
        FightSlot rows[kFightSlotCount];
        EmptyRows(rows);
        rows[0] = Row(0, 1, "A", 1);
        rows[0].displayMode = kDisplayBySetting;

        struct Case {
            int setting;
            int focus;  ///< button with the focus, 0 none
            int click;  ///< button pressed, 0 Escape
            int answer;
            FightDisplayMode mode;
        };
        // The slot preselected by the dialog's own rule. The three display buttons must answer
        // with it when no radio button was touched.
        const int chosen = DefaultAttackSlot(expected);
        // Settings 3, 1 and 0 put the focus on real, simple and none. Setting 2 also focuses
        // simple, and 7, which matches no button, leaves none as default. The last two rows leave
        // by the cancel button and by Escape, and both must give -1 and the cancelled mode.
        const Case cases[] = {
            {3, kAttackRealId, kAttackRealId, chosen, kDisplayReal},
            {1, kAttackSimpleId, kAttackSimpleId, chosen, kDisplaySimple},
            {0, kAttackNoneId, kAttackNoneId, chosen, kDisplayNone},
            {2, kAttackSimpleId, kAttackCancelId, -1, kDisplayCancelled},
            {7, 0, 0, -1, kDisplayCancelled},
        };
        for (const Case& c : cases) {
            TheSettings.fightMode1 = uint8_t(c.setting);
            // The previous pass left its chosen mode in the row, so the request to follow the
            // setting is put back.
            rows[0].displayMode = kDisplayBySetting;
            // The lambda may capture the loop's locals by reference because the dialog runs and
            // ends inside ShowAttackDialog(). A failed check returns from the lambda alone, so no
            // button is pressed and the comparisons after the call are still made.
            onModal = [&](QWidget& modal) {
                auto& dialog = static_cast<AttackDialog&>(modal);
                const DialogControls& k = dialog.Controls();
                QCOMPARE(dialog.windowTitle(), QStringLiteral("戦闘"));
                QVERIFY(Text(k, kAttackLossId).startsWith(QStringLiteral("予想損害数:")));
                QVERIFY(!Text(k, kAttackTargetNameId).isEmpty());
                for (int slot = 0; slot < kWeaponSlots; ++slot) {
                    QCOMPARE(k.GetDlgItemWnd(kAttackRadioId + slot)->isEnabled(), expected[slot].usable);
                    QCOMPARE(k.GetDlgItemWnd(kAttackKillsId + slot)->isEnabled(), expected[slot].usable);
                    QCOMPARE(Text(k, kAttackKillsId + slot), QString::asprintf("%3d", expected[slot].kills));
                    QCOMPARE(static_cast<QRadioButton*>(k.GetDlgItemWnd(kAttackRadioId + slot))->isChecked(), slot == chosen);
                }
                for (int id : {kAttackRealId, kAttackSimpleId, kAttackNoneId})
                    QCOMPARE(static_cast<QPushButton*>(k.GetDlgItemWnd(id))->isDefault(), id == c.focus);
                if (c.click != 0)
                    static_cast<QPushButton*>(k.GetDlgItemWnd(c.click))->click();
                else
                    QTest::keyClick(&dialog, Qt::Key_Escape);
            };
            QCOMPARE(ShowAttackDialog(rows), c.answer);
            QCOMPARE(rows[0].displayMode, int32_t(c.mode));
        }
        // A radio button chooses the slot the display buttons end with.
        for (int slot = 0; slot < kWeaponSlots; ++slot) {
            // Unusable slots have disabled radio buttons, and a click on them would change
            // nothing.
            if (!expected[slot].usable) continue;
            onModal = [&](QWidget& modal) {
                const DialogControls& k = static_cast<AttackDialog&>(modal).Controls();
                static_cast<QRadioButton*>(k.GetDlgItemWnd(kAttackRadioId + slot))->click();
                static_cast<QPushButton*>(k.GetDlgItemWnd(kAttackNoneId))->click();
            };
            QCOMPARE(ShowAttackDialog(rows), slot);
        }
        // An encounter and a preset slot never ask.
        const int runs = modalRuns;
        rows[0].weaponSlot = 2;
        QCOMPARE(ShowAttackDialog(rows), 2);
        // The preset slot 2 is still in the row, yet the answer is 0: an encounter takes
        // precedence over it.
        rows[0].fireOrder = kFireOrderEncounter;
        QCOMPARE(ShowAttackDialog(rows), 0);
        QCOMPARE(modalRuns, runs);
        // Gives back the shared sides filled above, so later tests start without them.
        ReleaseFightSides();
    }

    void simpleFightLinesAndPlace()
    {
        FightSlot rows[kFightSlotCount];
        EmptyRows(rows);
        rows[0] = Row(0, 1, "Attacker", 1);
        rows[1] = Row(1, 3, "Defender", -1);  // no counter weapon
        rows[3] = Row(3, 1, "Flank", 1);
        for (int p = 0; p < 4; ++p) rows[0].results[p] = p == 1 ? kMemberDestroyed : kMemberUnhurt;
        // The dialog remembers its place between runs, so the test starts from none and does not
        // depend on earlier fights.
        SimpleFightDialog::ForgetPlace();
        QRect first;
        onModal = [&](QWidget& modal) {
            auto& dialog = static_cast<SimpleFightDialog&>(modal);
            const DialogControls& k = dialog.Controls();
            QCOMPARE(dialog.windowTitle(), QStringLiteral("簡易戦闘"));
            QCOMPARE(Text(k, kSimpleShooterNameId), QStringLiteral("Attacker"));
            QCOMPARE(Text(k, kSimpleTargetNameId), QStringLiteral("Defender"));
            QCOMPARE(Text(k, kSimpleShooterNameId + 1), QString());
            QCOMPARE(Text(k, kSimpleTargetNameId + 1), QString());
            QCOMPARE(Text(k, kSimpleShooterNameId + 2), QString());
            QCOMPARE(Text(k, kSimpleShooterNameId + 3), QStringLiteral("Flank"));
            QCOMPARE(Text(k, kSimpleTargetNameId + 3), QStringLiteral("Defender"));
            dialog.move(dialog.pos() + QPoint(37, 21));
            // Read after the move and before the button ends the dialog; the second run must open
            // at this very rectangle.
            first = dialog.geometry();
            static_cast<QPushButton*>(k.GetDlgItemWnd(kSimpleOkId))->click();
        };
        QCOMPARE(ShowSimpleFight(nullptr, rows, 0), 0);
        onModal = [&](QWidget& modal) {
            QCOMPARE(static_cast<QDialog&>(modal).geometry(), first);
            QTest::keyClick(&modal, Qt::Key_Escape);
        };
        QCOMPARE(ShowSimpleFight(nullptr, rows, 0), -1);

        // The area layout: only the centre was hit.
        EmptyRows(rows);
        rows[0] = Row(0, 1, "Gunner", -1);
        rows[1] = Row(5, 2, "Centre", -1);
        onModal = [&](QWidget& modal) {
            const DialogControls& k = static_cast<SimpleFightDialog&>(modal).Controls();
            QCOMPARE(Text(k, kSimpleShooterNameId), QString());
            QCOMPARE(Text(k, kSimpleTargetNameId), QStringLiteral("Centre"));
            for (int line = 1; line < kSimpleFightLines; ++line)
                QCOMPARE(Text(k, kSimpleTargetNameId + line), QString());
            static_cast<QDialog&>(modal).done(0);
        };
        QCOMPARE(ShowSimpleFight(nullptr, rows, 1), 0);
    }

    void noticesCloseOnTheirTick_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("computer");
        QTest::addColumn<int>("ticks");
        // The ticks column is the tick that closes the notice. A computer's turn halves it from 4
        // to 2 for the fight and the level-up, while the occupation notice takes 5 in both cases.
        QTest::newRow("simple fight") << 0 << false << 4;
        QTest::newRow("simple fight, computer") << 0 << true << 2;
        QTest::newRow("level-up") << 1 << false << 4;
        QTest::newRow("level-up, computer") << 1 << true << 2;
        QTest::newRow("occupation") << 2 << false << 5;
        QTest::newRow("occupation, computer") << 2 << true << 5;
    }

    void noticesCloseOnTheirTick()
    {
        QFETCH(int, which);
        QFETCH(bool, computer);
        QFETCH(int, ticks);
        ComputerExecutingFlag = computer;
        FightSlot rows[kFightSlotCount];
        EmptyRows(rows);
        OccupationRecord record{};
        record.kind = 36;
        record.before = 3;
        record.after = 1;
        // Declared after the rows and the record, so the dialog is destroyed before the data it
        // was given.
        std::unique_ptr<QDialog> dialog;
        auto tick = [&] {
            // The three classes have no common base with Tick(), so the pointer is cast back to
            // the type made for this row.
            if (which == 0) static_cast<SimpleFightDialog*>(dialog.get())->Tick();
            if (which == 1) static_cast<LevelDialog*>(dialog.get())->Tick();
            if (which == 2) static_cast<OccupationDialog*>(dialog.get())->Tick();
        };
        if (which == 0) dialog = std::make_unique<SimpleFightDialog>(nullptr, rows, 0);
        if (which == 1) dialog = std::make_unique<LevelDialog>(nullptr, 1);
        if (which == 2) dialog = std::make_unique<OccupationDialog>(nullptr, record);
        // A result that no notice gives marks it as still open. With 4 ticks, three must leave -5
        // in place and the fourth must replace it.
        dialog->setResult(-5);
        for (int t = 1; t < ticks; ++t) {
            tick();
            QCOMPARE(dialog->result(), -5);
        }
        tick();
        QCOMPARE(dialog->result(), which == 2 ? kAnswerOk : 0);
    }

    void levelNoticeInBothModes()
    {
        Troop& t = view_fixture::PutTroop(7, 1, 3, 3, 1, 1);
        t.level = 4;
        StoreFieldText(TroopNames[6].name, sizeof TroopNames[6].name, "Lancer");
        Pilot& p = Pilots[12];
        p = {};
        StoreFieldText(p.name, sizeof p.name, "Ito");
        p.rank = 2;
        p.troop = 0;
        // The flag is added by OR so that the other game mode bits keep their values.
        TheSettings.gameMode1 = uint16_t(TheSettings.gameMode1 | kGameNoticeSounds);
        {
            LevelDialog troop(nullptr, (6 << 16) + 1);
            // The argument packs an index into the upper half and the kind into the lower: (6 <<
            // 16) + 1 is troop index 6, which is troop number 7, while 12 << 16 with a lower half
            // of 0 is pilot index 12.
            QVERIFY(troop.HasPicture());
            QCOMPARE(Text(troop.Controls(), kLevelLabelId), QStringLiteral("部隊名"));
            QCOMPARE(Text(troop.Controls(), kLevelValueId), QStringLiteral("Lancer"));
            QCOMPARE(Text(troop.Controls(), kLevelValueId + 2), QStringLiteral("4"));
            QCOMPARE(Text(troop.Controls(), kLevelSkillId), QString());
        }
        {
            LevelDialog pilot(nullptr, 12 << 16);
            QCOMPARE(Text(pilot.Controls(), kLevelLabelId), QStringLiteral("部隊長名"));
            QCOMPARE(Text(pilot.Controls(), kLevelValueId), QStringLiteral("Ito"));
            QCOMPARE(Text(pilot.Controls(), kLevelValueId + 1), QString());  // commands no troop
            QCOMPARE(Text(pilot.Controls(), kLevelValueId + 2), QString::fromUtf8(RankName(2)));
        }
        // The sounds come from the constructors, as neither notice was shown or ticked; the
        // troop's is first and the pilot's second.
        QCOMPARE(audio.waves, (std::vector<std::string>{"lv_up2.wav", "lv_up1.wav"}));
        audio.waves.clear();
        TheSettings.gameMode1 = uint16_t(TheSettings.gameMode1 & ~kGameNoticeSounds);
        { LevelDialog silent(nullptr, (6 << 16) + 1); }
        QVERIFY(audio.waves.empty());
    }

    void aMissingLevelPictureGivesOneBoxAndANoticeWithoutPicture()
    {
        boxes.clear();
        // Current directory, program directory and data directory are all led away to this empty
        // directory, so the picture is not found by any of these ways.
        QTemporaryDir empty;
        const QString cwd = QDir::currentPath();
        const std::string dataDir = DataDirectory().string();
        QDir::setCurrent(empty.path());
        SetProgramDirectory((empty.path() + "/korvalis").toStdString());
        SetDataDirectory("");
        {
            LevelDialog notice(nullptr, 1);
            QVERIFY(!notice.HasPicture());
            QCOMPARE(Text(notice.Controls(), kLevelLabelId), QStringLiteral("部隊名"));
        }
        // The directories are restored ahead of the last comparison, since a failed comparison
        // returns at once, and before the temporary directory is removed at the end of the
        // function.
        SetProgramDirectory(QCoreApplication::applicationFilePath().toStdString());
        SetDataDirectory(dataDir);
        QDir::setCurrent(cwd);
        QCOMPARE(boxes, (std::vector<std::string>{"ERR: BITMAP"}));
    }

    void occupationNoticeBarFlagAndSounds()
    {
        OccupationRecord record{};
        record.oldOwner = 0;
        record.kind = 53;  // airport, state 1: scale 150
        std::strcpy(record.name, "Field");
        record.before = 120;
        record.after = 70;
        record.occupier = 2;
        QVERIFY(!IsOccupationNoticeOpen());
        {
            OccupationDialog dialog(nullptr, record);
            // The notice counts as open from its construction to its destruction, whether or not
            // it is shown; the check behind the block relies on that.
            QVERIFY(IsOccupationNoticeOpen());
            QCOMPARE(audio.waves, (std::vector<std::string>{"stop", "SE6.WAV"}));
            QCOMPARE(Text(dialog.Controls(), kOccuOwnerId), QStringLiteral("中立国"));
            QCOMPARE(Text(dialog.Controls(), kOccuNameId), QStringLiteral("Field"));
            dialog.show();
            dialog.Tick();  // posts the bar message
            // Delivers what was posted to this dialog without running the whole event loop, so no
            // timer can add a tick of its own.
            QCoreApplication::sendPostedEvents(&dialog);
            // The bar runs from 120 down to 70 with both ends included: 120 - 70 + 1 = 51 values,
            // all within one message.
            QCOMPARE(int(dialog.BarValues().size()), 51);
            QCOMPARE(dialog.BarValues().front(), 120);
            QCOMPARE(dialog.BarValues().back(), 70);
            dialog.setResult(-5);
            // A click on the notice's bare surface ends it with 0, unlike running out of ticks,
            // which answers kAnswerOk.
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(4, 4));
            QCOMPARE(dialog.result(), 0);
        }
        QVERIFY(!IsOccupationNoticeOpen());
        // With the view map closed: no notice, only the capture sound.
        audio.waves.clear();
        // The occupation itself is not shown, so the answer is 0 without a modal run; the start
        // sounds of the notice are missing too.
        QCOMPARE(ShowOccupation(record, 1), 0);
        QCOMPARE(modalRuns, 0);
        QCOMPARE(audio.waves, (std::vector<std::string>{"conq1.wav"}));
    }

    /// Each dialog as it paints, kept as test output.
    void screenshotsOfEachDialog()
    {
        const QString dir = OutputDir();
        // Events are processed between showing and grabbing, so the dialog has its final layout in
        // the picture.
        auto save = [&](QDialog& dialog, const char* name) {
            dialog.show();
            QCoreApplication::processEvents();
            const QImage shot = dialog.grab().toImage();
            QVERIFY(!shot.isNull());
            QVERIFY(shot.save(dir + "/" + name));
        };
        Troop& a = view_fixture::PutTroop(1, 1, 10, 10, 1, 1);
        view_fixture::PutTroop(2, 3, 11, 10, 2, 1);
        for (uint8_t& ammo : a.b) ammo = 12;
        a.at_mx = 9;
        FillFightSide(0, 0, kFightAttackerRow);
        FillFightSide(1, 1, kFightDefenderRow);
        FightSlot rows[kFightSlotCount];
        EmptyRows(rows);
        { AttackDialog attack(nullptr, rows); save(attack, "dialog_attack.png"); }
        // The block above has already destroyed the attack dialog, so the sides are no longer in
        // use.
        ReleaseFightSides();
        rows[0] = Row(0, 1, "Attacker", 1);
        rows[1] = Row(1, 3, "Defender", 0);
        // Members 0 and 3 are destroyed and 1, 2, 4 and 5 damaged, so the picture shows both
        // states on one side and unhurt ones on the other.
        for (int p = 0; p < 6; ++p) rows[0].results[p] = p % 3 == 0 ? kMemberDestroyed : kMemberDamaged;
        for (int p = 0; p < 3; ++p) rows[1].results[p] = kMemberUnhurt;
        { SimpleFightDialog simple(nullptr, rows, 0); save(simple, "dialog_simple_fight.png"); }
        StoreFieldText(TroopNames[0].name, sizeof TroopNames[0].name, "Lancer");
        { LevelDialog level(nullptr, 1); save(level, "dialog_level.png"); }
        OccupationRecord record{};
        record.oldOwner = 3;
        record.kind = 32;
        std::strcpy(record.name, "Capital");
        record.before = 120;
        record.after = 70;
        record.occupier = 1;
        {
            OccupationDialog occupation(nullptr, record);
            occupation.show();
            // The tick and the delivered message bring the bar to its end value before the grab;
            // otherwise the picture would show the start.
            occupation.Tick();
            QCoreApplication::sendPostedEvents(&occupation);
            save(occupation, "dialog_occupation.png");
        }
    }
};

QTEST_MAIN(FightDialogsTest)
#include "fight_dialogs_test.moc"
