// The fight dialogs and notices of the program.
#include "display/qt/fight_dialogs.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimerEvent>

#include "data/campaign_tables.h"
#include "data/game_block.h"
#include "data/name_tables.h"
#include "display/game_colors.h"
#include "display/occupation_notice.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/view_map_window.h"
#include "display/view_map_services.h"
#include "plat/sjis.h"
#include "rules/experience.h"
#include "rules/fight.h"
#include "shell/data_files.h"
#include "shell/message_box.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace {

constexpr int kNoticeTickMs = 1000;
constexpr int kNoticeTicks = 3;          ///< the countdown: closes at the fourth tick
constexpr int kNoticeTicksComputer = 1;  ///< the second while the computer executes
constexpr int kUnitNameChars = 20;       ///< shown of a unit-type name in the attack dialog
constexpr int kFieldNameBytes = 16;

// Camp numbers start at 1, so camp 1 reads Camps[0]; 0 and anything past kCampCount get the
// neutral name instead of indexing the table.
QString CampNameOrNeutral(int camp)
{
    if (camp < 1 || camp > kCampCount)
        return QStringLiteral("中立国");
    return FieldText(Camps[camp - 1].name, sizeof Camps[camp - 1].name);
}

/// The drawing target of a picture static: its size, in the dialog's face colour.
QImage ControlCanvas(const QWidget& control)
{
    QImage image = MakeDrawTarget(control.width(), control.height());
    // MakeDrawTarget starts white; the refill makes the parts left undrawn blend into the dialog.
    image.fill(control.palette().window().color());
    return image;
}

/// A picture static showing a troop mark filling its client area (`DrawDialogTroopMark`).
class TroopMarkControl : public QWidget {
public:
    using QWidget::QWidget;
    void SetMark(int camp, int mark)
    {
        camp_ = camp;
        mark_ = mark;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The camp stays -1 until SetMark runs, so a line without a troop shows nothing.
        if (camp_ < 0)
            return;
        QPainter painter(this);
        PaintTroopMark(painter, rect(), camp_, mark_, palette().window().color());
    }

private:
    int camp_ = -1;
    int mark_ = 0;
};

/// The ten member marks of a troop fired at, a cross on each destroyed one (`DrawMemberMarks`).
class MemberMarksControl : public QWidget {
public:
    // Keeps a reference to the cross, not a copy, so the image object must outlive the control;
    // its content may change and is read at paint time.
    MemberMarksControl(QWidget* parent, const QImage& cross) : QWidget(parent), cross_(cross) {}
    void SetMembers(int camp, int mark, const int32_t (&results)[kFightSlotResults])
    {
        camp_ = camp;
        mark_ = mark;
        // The results are copied, so later paints do not depend on the caller's fight rows.
        std::copy(std::begin(results), std::end(results), results_);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (camp_ < 0)
            return;
        // All marks are composed on an off-screen image and drawn to the widget in one go at the
        // end.
        QImage image = ControlCanvas(*this);
        DrawContext dc;
        dc.image = &image;
        // Integer division leaves any remainder blank at the right: a control 83 pixels wide gives
        // ten places of 8 pixels and 3 spare.
        const int w = width() / kFightSlotResults;
        for (int p = 0; p < kFightSlotResults; ++p) {
            // An absent member leaves a gap, since the position comes from p and the later marks
            // do not move up. A control too narrow for one pixel a place draws none.
            if (results_[p] == kMemberAbsent || w <= 0)
                continue;
            DrawTroopMark(dc, camp_, mark_, p * w, 0, w, height());
            // The cross goes on after the mark, and its black pixels are transparent, so the mark
            // stays visible beneath it.
            if (results_[p] == kMemberDestroyed && !cross_.isNull())
                DrawMaskedBitmapStretched(dc, p * w, 0, cross_, w, height());
        }
        QPainter(this).drawImage(0, 0, image);
    }

private:
    const QImage& cross_;
    int camp_ = -1;
    int mark_ = 0;
    int32_t results_[kFightSlotResults] = {};
};

void DrawDialogTroopMark(const DialogControls& controls, int id, int camp, int mark)
{
    // The cast gives null for an unknown id or a control of another class, and the call then does
    // nothing.
    if (auto* control = dynamic_cast<TroopMarkControl*>(controls.GetDlgItemWnd(id)))
        control->SetMark(camp, mark);
}

int NoticeTicksNow() { return ComputerExecutingFlag ? kNoticeTicksComputer : kNoticeTicks; }

// The remembered place of the simple fight; top -1 until one has closed.
QRect simpleFightPlace(-1, -1, -1, -1);

}  // namespace

QString FieldText(const char* field, size_t width)
{
    // A name that fills its field may have no terminator, so the search for one stops at the
    // field's width.
    const std::string_view bytes(field, strnlen(field, width));
    // The cut is made on the Shift-JIS bytes before conversion, so width counts bytes of the field
    // and not characters of the result.
    return QString::fromStdString(plat::SjisToUtf8(plat::CutSjis(bytes, width)));
}

// May be null when there is no view map window; ShowOccupation tests for that and then opens no
// notice.
QWidget* FightDialogOwner() { return ViewMapWindow.data(); }

// Any failed step gives a null image and the caller decides what follows: LevelDialog shows a
// message, OccupationDialog leaves the picture out.
QImage LoadNoticePicture(const char* name)
{
    std::filesystem::path path;
    if (!FindDataFile(path, name))
        return {};
    const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes)
        return {};
    const std::optional<PackedDib> dib = ReadDibFile(*bytes);
    if (!dib)
        return {};
    return CreateBitmapFromDib(*dib);
}

// ---- DLG_ATTACK

AttackDialog::AttackDialog(QWidget* owner, const FightSlot* slots) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("戦闘"));
    setFont(CreateDialogFont(kGothicFace, 12));
    // The control table has to be attached before the SetDlgItem and GetDlgItemWnd calls below
    // look controls up by id.
    controls_.AttachDlgWnd(this);
    // Side 0 is the attacker and side 1 the target. Their type and rec pointers are tested
    // separately below, so a missing one leaves its name or mark blank.
    const FightSide& attacker = GetFightSide(0);
    const FightSide& target = GetFightSide(1);

    PlaceDlgItemDU(this, NameDlgItem(new TroopMarkControl(this), kAttackAttackerMarkId), 15, 10, 10, 10);
    AddDlgText(this, kAttackAttackerNameId, {}, 30, 10, 100);
    AddDlgText(this, kAttackLossId, {}, 137, 10, 60);
    AddDlgText(this, 0, QStringLiteral("ターゲット"), 10, 25, 60);
    PlaceDlgItemDU(this, NameDlgItem(new TroopMarkControl(this), kAttackTargetMarkId), 15, 35, 10, 10);
    AddDlgText(this, kAttackTargetNameId, {}, 30, 35, 100);
    PlaceDlgItemDU(this, NameDlgItem(new QGroupBox(QStringLiteral("武器選択"), this), kAttackGroupId), 5, 50, 188, 76);
    AddDlgText(this, 0, QStringLiteral("    武器名       残弾 行動値 予想撃破数"), 10, 60, 180);

    chosen_ = -1;
    if (target.type)
        controls_.SetDlgItemStr(kAttackTargetNameId, FieldText(target.type->name, kUnitNameChars).toStdString());
    // Collects usability, kills and rate of all weapon slots, so that DefaultAttackSlot can
    // compare them once the loop is done.
    AttackSlotRow rows[kWeaponSlots];
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        char name[17] = {};
        int actions = 0, ammo = 0;
        AttackSlotRow& row = rows[slot];
        // This call also fills the name, actions, ammo, kills and rate through its arguments, so
        // it must come before the controls that show them.
        row.usable = CanCounterAttack(slot, name, actions, ammo, row.kills, row.rate) != 0;
        const int y = 70 + 10 * slot;
        auto* radio = NameDlgItem(new QRadioButton(FieldText(name, 16), this), kAttackRadioId + slot);
        PlaceDlgItemDU(this, radio, 10, y, 64, 10);
        // The slot is captured by value, as the loop variable is gone by the time a button is
        // clicked.
        connect(radio, &QRadioButton::clicked, this, [this, slot] { Choose(slot); });
        QLabel* numbers[] = {AddDlgText(this, kAttackAmmoId + slot, QString::asprintf("%3d", ammo), 75, y, 18),
                             AddDlgText(this, kAttackActionsId + slot, QString::asprintf("%3d", actions), 95, y, 30),
                             AddDlgText(this, kAttackKillsId + slot, QString::asprintf("%3d", row.kills), 130, y, 40)};
        // An unusable weapon stays listed with its numbers but is greyed, so it cannot be clicked.
        if (!row.usable) {
            radio->setEnabled(false);
            for (QLabel* number : numbers) number->setEnabled(false);
        }
    }
    // Choose looks the radio buttons up by id, so it can run only after the loop has made them.
    Choose(DefaultAttackSlot(rows));
    controls_.SetDlgItemStr(kAttackLossId, QString::asprintf("予想損害数:%d", CalcCounterDamage()).toStdString());
    if (attacker.type)
        controls_.SetDlgItemStr(kAttackAttackerNameId, FieldText(attacker.type->name, kUnitNameChars).toStdString());

    AddDlgText(this, 0, QStringLiteral("戦闘表示"), 5, 128, 40);
    struct Button {
        int id;
        const char* text;
        int x, w;
        FightDisplayMode mode;
    };
    static constexpr Button kButtons[] = {{kAttackRealId, "リアル", 4, 38, kDisplayReal},
                                          {kAttackSimpleId, "簡易", 45, 38, kDisplaySimple},
                                          {kAttackNoneId, "なし", 88, 38, kDisplayNone},
                                          {kAttackCancelId, "CANCEL", 136, 56, kDisplayCancelled}};
    for (const Button& b : kButtons) {
        auto* button = NameDlgItem(new QPushButton(QString::fromUtf8(b.text), this), b.id);
        // With auto-default on, Qt would make whichever button has the focus the default;
        // switching it off leaves that to the setting below.
        button->setAutoDefault(false);
        PlaceDlgItemDU(this, button, b.x, 140, b.w, 14);
        const FightDisplayMode mode = b.mode;
        connect(button, &QPushButton::clicked, this, [this, mode] { Finish(mode); });
    }
    // The focus goes to the button of the setting's display.
    static constexpr int kFocusBySetting[] = {kAttackNoneId, kAttackSimpleId, kAttackSimpleId, kAttackRealId};
    // Settings 1 and 2 both lead to the simple display and 3 to the real one. A value past the
    // table sets neither a default button nor the focus.
    if (TheSettings.fightMode1 < std::size(kFocusBySetting))
        if (QWidget* focus = controls_.GetDlgItemWnd(kFocusBySetting[TheSettings.fightMode1])) {
            static_cast<QPushButton*>(focus)->setDefault(true);
            focus->setFocus();
        }

    if (target.rec)
        DrawDialogTroopMark(controls_, kAttackTargetMarkId, target.rec->camp, target.rec->mk);
    if (attacker.rec)
        DrawDialogTroopMark(controls_, kAttackAttackerMarkId, attacker.rec->camp, attacker.rec->mk);
    setFixedSize(DialogUnitsToPixels(this, 198, 157));
    (void)slots;
}

// Sets the stored slot and the radio marks together, for the constructor's default as well as for
// clicks, so the slot returned is the one marked.
void AttackDialog::Choose(int slot)
{
    chosen_ = slot;
    for (int s = 0; s < kWeaponSlots; ++s)
        if (auto* radio = static_cast<QRadioButton*>(controls_.GetDlgItemWnd(kAttackRadioId + s)))
            radio->setChecked(s == slot);
}

// The mode is stored before done() ends the modal loop, because ShowAttackDialog reads
// DisplayMode() as soon as the loop returns.
void AttackDialog::Finish(FightDisplayMode mode)
{
    mode_ = mode;
    done(mode == kDisplayCancelled ? -1 : chosen_);
}

// Escape and closing the window arrive here and count as the CANCEL button.
void AttackDialog::reject() { Finish(kDisplayCancelled); }

// ---- the closing countdown

NoticeCountdown::NoticeCountdown() : count_(NoticeTicksNow()) {}

// Returns true once the count is used up: from 3 the calls give false, false, false, true. The
// count is fixed at construction, so a later change of ComputerExecutingFlag does not alter a
// running notice.
bool NoticeCountdown::Tick()
{
    if (count_ > 0) {
        --count_;
        return false;
    }
    return true;
}

// ---- DLG_SIMPLE_FIGHT

namespace {
// These three are shared by the whole file and overwritten by each new dialog, so two simple
// fights must not be open together.
const FightSlot* simpleRows = nullptr;
int simpleAreaLayout = 0;
QImage simpleCross;
}  // namespace

SimpleFightDialog::SimpleFightDialog(QWidget* owner, const FightSlot* rows, int areaLayout) : QDialog(owner)
{
    // The rows are borrowed, not copied; FillLines reads them through this pointer, so they must
    // still exist when it runs.
    simpleRows = rows;
    simpleAreaLayout = areaLayout;
    setWindowTitle(QStringLiteral("簡易戦闘"));
    setFont(CreateDialogFont(kFixedSysFace, 9));
    controls_.AttachDlgWnd(this);
    // Held at file scope because the MemberMarksControl children keep a reference to it.
    simpleCross = LoadResourceBitmap(ResourceModule::Program, "700");
    AddDlgText(this, 0, QStringLiteral("攻撃"), 44, 8, 20);
    AddDlgText(this, 0, QStringLiteral("防御"), 120, 8, 20);
    for (int i = 0; i < kSimpleFightLines; ++i) {
        const int y = 16 + 8 * i;
        PlaceDlgItemDU(this, NameDlgItem(new TroopMarkControl(this), kSimpleShooterMarkId + i), 4, y, 8, 8);
        AddDlgText(this, kSimpleShooterNameId + i, {}, 16, y, 70);
        AddDlgText(this, 0, QStringLiteral("-"), 88, y, 6);
        AddDlgText(this, kSimpleTargetNameId + i, {}, 96, y, 68);
        PlaceDlgItemDU(this, NameDlgItem(new MemberMarksControl(this, simpleCross), kSimpleMembersId + i), 168, y, 80, 8);
    }
    auto* ok = NameDlgItem(new QPushButton(QStringLiteral("OK"), this), kSimpleOkId);
    ok->setDefault(true);
    PlaceDlgItemDU(this, ok, 100, 80, 50, 14);
    // The timer is stopped before closing so that no further tick can call done() again. The
    // result is 0, the same as when the countdown closes the dialog.
    connect(ok, &QPushButton::clicked, this, [this] {
        StopTimer();
        done(0);
    });
    setFixedSize(DialogUnitsToPixels(this, 250, 102));
    // A top of -1 marks that no place is remembered, and the dialog then keeps its default
    // position.
    if (simpleFightPlace.top() != -1)
        setGeometry(simpleFightPlace);
    // Needs the controls made above, as it reaches them by id.
    FillLines();
    timer_ = startTimer(kNoticeTickMs);
}

SimpleFightDialog::~SimpleFightDialog()
{
    // Saved whichever way the dialog closed, and taken here while the widget still has its
    // geometry.
    simpleFightPlace = geometry();
    // Frees the pixels but not the image object, so the references held by the child controls,
    // which are destroyed after this body, stay valid.
    simpleCross = QImage();
}

void SimpleFightDialog::ForgetPlace() { simpleFightPlace = QRect(-1, -1, -1, -1); }

// Fills the lines in one of two forms. Layout 0 pairs each of four rows with the row it fired at;
// any other layout shows row 0 against all the following rows.
void SimpleFightDialog::FillLines()
{
    const FightSlot* rows = simpleRows;
    auto name = [](const FightSlot& row) { return FieldText(row.name, kFieldNameBytes).toStdString(); };
    // Look supplies the camp and mark to draw, results the fate of the members. They differ in
    // layout 0, where the shooter's row holds what happened to its target.
    auto members = [this](int line, const FightSlot& look, const FightSlot& results) {
        if (auto* control = dynamic_cast<MemberMarksControl*>(controls_.GetDlgItemWnd(kSimpleMembersId + line)))
            control->SetMembers(look.camp, look.mark, results.results);
    };
    if (simpleAreaLayout == 0) {
        for (int i = 0; i < 4; ++i) {
            const FightSlot& row = rows[i];
            const bool fired = row.troop != kFightNoTroop && row.opponentRow >= 0 && row.opponentRow < kFightSlotCount;
            controls_.SetDlgItemStr(kSimpleShooterNameId + i, fired ? name(row) : "");
            controls_.SetDlgItemStr(kSimpleTargetNameId + i, fired ? name(rows[row.opponentRow]) : "");
            // A troop that is present but did not fire still gets its mark, with both names left
            // blank.
            if (row.troop != kFightNoTroop)
                DrawDialogTroopMark(controls_, kSimpleShooterMarkId + i, row.camp, row.mark);
            if (fired)
                members(i, rows[row.opponentRow], row);
        }
        return;
    }
    // The attacker is shown by its mark alone, on the first line.
    controls_.SetDlgItemStr(kSimpleShooterNameId, "");
    if (rows[0].troop != kFightNoTroop)
        DrawDialogTroopMark(controls_, kSimpleShooterMarkId, rows[0].camp, rows[0].mark);
    for (int i = 0; i < kSimpleFightLines; ++i) {
        // Row 0 is the attacker, so line i shows row i + 1; the array must hold kSimpleFightLines
        // + 1 rows.
        const FightSlot& row = rows[i + 1];
        const bool present = row.troop != kFightNoTroop;
        controls_.SetDlgItemStr(kSimpleTargetNameId + i, present ? name(row) : "");
        // The row is passed twice because here a troop's own row carries both its look and its
        // members' results.
        if (present)
            members(i, row, row);
    }
}

// A timer_ of 0 means that none runs, so repeated calls do no harm.
void SimpleFightDialog::StopTimer()
{
    if (timer_ != 0)
        killTimer(timer_);
    timer_ = 0;
}

void SimpleFightDialog::Tick()
{
    // The timer stops before done() so that the closing dialog gets no further tick.
    if (countdown_.Tick()) {
        StopTimer();
        done(0);
    }
}

void SimpleFightDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_)
        Tick();
}

// Escape and closing the window return -1, unlike OK and the countdown, which return 0.
void SimpleFightDialog::reject()
{
    StopTimer();
    done(-1);
}

// ---- DLG_LEVEL

namespace {

// The values index kLevelModes and match the low word built in battle_displays.cpp, where
// kLevelTroopMode is 1; all three have to change together.
enum LevelMode { kLevelCommander = 0, kLevelTroop = 1 };

// What differs between the two notices: the picture, the sound and the captions of the three value
// lines.
struct LevelModeTexts {
    const char* picture;
    const char* sound;
    const char* labels[3];
};
constexpr LevelModeTexts kLevelModes[] = {
    {"level_01.bmp", "lv_up1.wav", {"部隊長名", "部隊名", "階級"}},
    {"level_02.bmp", "lv_up2.wav", {"部隊名", "兵器名", "レベル"}},
};
constexpr int kLabelChars = 31;

/// The picture control: the notice picture stretched over it.
class PictureControl : public QWidget {
public:
    // Holds a reference to the dialog's picture, so the control can be made first and the picture
    // loaded afterwards.
    PictureControl(QWidget* parent, const QImage& picture) : QWidget(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!picture_.isNull())
            QPainter(this).drawImage(rect(), picture_);
    }

private:
    const QImage& picture_;
};

}  // namespace

LevelDialog::LevelDialog(QWidget* owner, int parameter) : QDialog(owner)
{
    // The low word is the mode, and anything other than 1 is taken as a commander: 0x50001 gives
    // the troop notice for index 5.
    const int mode = (parameter & 0xFFFF) == kLevelTroop ? kLevelTroop : kLevelCommander;
    // The shift keeps the sign, so a negative index stays negative and fails the range tests
    // below.
    const int index = parameter >> 16;
    const LevelModeTexts& texts = kLevelModes[mode];
    setFont(CreateDialogFont(kPGothicFace, 9));
    controls_.AttachDlgWnd(this);
    // picture_ is still empty at this point; the control sees the one loaded further down through
    // its reference.
    PlaceDlgItemDU(this, NameDlgItem(new PictureControl(this, picture_), kLevelPictureId), 5, 5, 165, 60);
    for (int line = 0; line < 3; ++line) {
        AddDlgText(this, kLevelLabelId + line, QString::fromUtf8(texts.labels[line]).left(kLabelChars), 10, 70 + 12 * line, 40, 10);
        AddDlgText(this, kLevelValueId + line, {}, 55, 70 + 12 * line, 110, 10);
    }
    // Left empty unless a promoted pilot has an ability text to show.
    AddDlgText(this, kLevelSkillId, {}, 10, 106, 155, 10);
    auto* ok = NameDlgItem(new QPushButton(QStringLiteral("OK"), this), 1);
    ok->setDefault(true);
    PlaceDlgItemDU(this, ok, 62, 120, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { done(0); });
    setFixedSize(DialogUnitsToPixels(this, 175, 137));

    picture_ = LoadNoticePicture(texts.picture);
    // A missing picture is reported, but the notice goes on and shows its texts without it.
    if (picture_.isNull())
        AskMessageBox("BITMAP", "ERR", 0);
    // An index outside its table fills no values, and the notice opens with its captions alone.
    if (mode == kLevelTroop && index >= 0 && index < kTroopCount) {
        const Troop& t = Troops[index];
        controls_.SetDlgItemStr(kLevelValueId, FieldText(TroopNames[index].name, 16).toStdString());
        if (t.unitType < kUnitIndexCount)
            controls_.SetDlgItemStr(kLevelValueId + 1, FieldText(UnitIndexes[t.unitType].name, 24).toStdString());
        controls_.SetDlgItemNum(kLevelValueId + 2, t.level);
    } else if (mode == kLevelCommander && index >= 0 && index < kPilotCount) {
        const Pilot& p = Pilots[index];
        controls_.SetDlgItemStr(kLevelValueId, FieldText(p.name, 16).toStdString());
        // The pilot's troop number starts at 1, so 7 reads TroopNames[6]; a number outside
        // 1..kTroopCount leaves the line blank.
        if (p.troop >= 1 && p.troop <= kTroopCount)
            controls_.SetDlgItemStr(kLevelValueId + 1, FieldText(TroopNames[p.troop - 1].name, 16).toStdString());
        controls_.SetDlgItemStr(kLevelValueId + 2, RankName(p.rank));
        // A null text means there is nothing to report, and the line stays empty.
        if (const char* skill = GetPilotAbilityGainText())
            controls_.SetDlgItemStr(kLevelSkillId, skill);
    }
    timer_ = startTimer(kNoticeTickMs);
    // The notice opens silently unless this bit of the settings is on.
    if (TheSettings.gameMode1 & kGameNoticeSounds)
        PlayWave(texts.sound);
}

void LevelDialog::Tick()
{
    // Closes with 0, the same result as the OK button.
    if (countdown_.Tick())
        done(0);
}

void LevelDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_)
        Tick();
}

// ---- OccuDialogBox

namespace {

// A plain flag, set by the constructor and cleared by the destructor, so it describes a single
// notice at a time.
bool occupationNoticeOpen = false;
constexpr int kOccuRowStep = 20;
// Pixels from the anchor: the picture covers 0..178, so the labels and the bar at 216 stand clear
// of it.
constexpr int kOccuLabelX = 216;
constexpr int kOccuValueX = 232;
constexpr QSize kOccuPictureSize{179, 112};
constexpr int kOccuBarWaitMs = 5;
constexpr int kOccuClosingTick = 3;  ///< the count above which the notice closes
// Taken from the range Qt leaves to applications, so it cannot clash with a built-in event.
constexpr QEvent::Type kOccuBarEvent = QEvent::Type(QEvent::User + 100);

}  // namespace

/// Control 5079: the bar in the two camps' colours inside a 1-pixel border.
class OccupationBar : public QWidget {
public:
    // The bar keeps no values of its own: each paint reads the record and the current value from
    // the dialog.
    OccupationBar(QWidget* parent, const OccupationDialog& dialog) : QWidget(parent), dialog_(dialog) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, width() - 1, height() - 1);
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        const OccupationRecord& r = dialog_.record_;
        // When the durability before exceeds the building's top, the scale grows with it so that
        // the bar does not overflow.
        const int scale = OccupationBarScale(GetBuildingClassMax(r.kind).top, r.before);
        const int value = dialog_.shown_;
        const int split = inside.left() + OccupationBarSplit(value, scale, inside.width());
        // Until the animation has ended, the occupier's colour runs to the right edge; afterwards
        // it stops at the old value. With scale 250, before 200, after 150 and 100 pixels inside,
        // the old owner has columns 0..59, the occupier 60..79, and the rest stays unpainted.
        const int right = dialog_.animated_ && !animating_
                              ? inside.left() + OccupationBarSplit(r.before, scale, inside.width())
                              : inside.right() + 1;
        painter.setPen(Qt::NoPen);
        // Corner points are inclusive, hence the - 1. A split at the left edge gives a rectangle
        // of zero width, which draws nothing.
        painter.fillRect(QRect(QPoint(inside.left(), inside.top()), QPoint(split - 1, inside.bottom())), CampQColor(r.oldOwner));
        painter.fillRect(QRect(QPoint(split, inside.top()), QPoint(right - 1, inside.bottom())), CampQColor(r.occupier));
        painter.setPen(Qt::black);
        TextOutWithFont(painter, width() / 2 - 32, 2, QString::fromStdString(OccupationBarText(value)), std::max(height() - 4, 1), false, true);
    }

public:
    // Set by AnimateBar while its loop runs; paintEvent uses it to tell the running animation from
    // the finished one.
    bool animating_ = false;

private:
    const OccupationDialog& dialog_;
};

OccupationDialog::OccupationDialog(QWidget* owner, const OccupationRecord& record) : QDialog(owner), record_(record)
{
    occupationNoticeOpen = true;
    setFont(CreateDialogFont(kGothicFace, 12));
    controls_.AttachDlgWnd(this);
    // The bar shows the final value until the first tick, and only then is the fall from the old
    // value played.
    shown_ = record.after;
    picture_ = LoadNoticePicture(BuildingClassPicture(GetBuildingClassMax(record.kind).buildingClass));
    // A one-unit widget that turns the dialog-unit origin into pixels; the labels, the bar and the
    // picture are all placed from it.
    auto* anchor = NameDlgItem(new QWidget(this), kOccuAnchorId);
    PlaceDlgItemDU(this, anchor, 7, 7, 1, 1);
    const QPoint at = anchor->pos();
    struct Row {
        int id;
        QString text;
        int x;
    };
    const Row rows[] = {
        {kOccuOwnerLabelId, QStringLiteral("陣営："), kOccuLabelX},
        {kOccuOwnerId, CampNameOrNeutral(record.oldOwner), kOccuValueX},
        {kOccuNameLabelId, QStringLiteral("名称："), kOccuLabelX},
        {kOccuNameId, FieldText(record.name, sizeof record.name), kOccuValueX},
        {kOccuOccupierLabelId, QStringLiteral("占領陣営："), kOccuLabelX},
        {kOccuOccupierId, CampNameOrNeutral(record.occupier), kOccuValueX},
    };
    int y = at.y();
    // Six rows of 20 pixels put the bar 120 pixels below the anchor.
    for (const Row& row : rows) {
        auto* label = NameDlgItem(new QLabel(row.text, this), row.id);
        label->move(at.x() + row.x, y);
        label->adjustSize();
        y += kOccuRowStep;
    }
    auto* bar = NameDlgItem(new OccupationBar(this, *this), kOccuBarId);
    const QSize barSize = DialogUnitsToPixels(this, 70, 10);
    bar->setGeometry(at.x() + kOccuLabelX, y, barSize.width(), barSize.height());
    // The anchor's offset is added on the far sides too, so the margins are equal left and right,
    // and above and below.
    resize(2 * at.x() + kOccuLabelX + barSize.width(), y + barSize.height() + at.y());
    CentreWindowOnScreen(this);
    timer_ = startTimer(kNoticeTickMs);
    PlaySoundEffect(0);
    PlaySoundEffect(6);
}

OccupationDialog::~OccupationDialog() { occupationNoticeOpen = false; }

// With ticks_ starting at 0, the first tick starts the bar, the counts 0 to 3 are stepped past,
// and the tick that finds 4 closes the notice.
void OccupationDialog::Tick()
{
    // Posted instead of called, so the timer handler returns before the long animation loop
    // begins.
    if (ticks_ == 0)
        QCoreApplication::postEvent(this, new QEvent(kOccuBarEvent));
    if (ticks_ > kOccuClosingTick) {
        // The timer is killed before done() so that no tick arrives while the notice closes.
        killTimer(timer_);
        timer_ = 0;
        done(kAnswerOk);
        return;
    }
    ++ticks_;
}

void OccupationDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_)
        Tick();
}

bool OccupationDialog::event(QEvent* event)
{
    // Takes the bar's own event and passes all others to QDialog, which the timer, painting and
    // mouse handlers depend on.
    if (event->type() == kOccuBarEvent) {
        AnimateBar();
        return true;
    }
    return QDialog::event(event);
}

void OccupationDialog::AnimateBar()
{
    auto* bar = static_cast<OccupationBar*>(controls_.GetDlgItemWnd(kOccuBarId));
    // The animation plays once; a further event finds animated_ set and returns.
    if (!bar || animated_)
        return;
    // Set before the loop, so a second event delivered while it waits cannot start another run.
    animated_ = true;
    bar->animating_ = true;
    // A synchronous loop: repaint() shows every value, WaitMs keeps the other windows painted.
    for (int value = record_.before; value >= record_.after; --value) {
        // paintEvent reads shown_, so it must change before repaint(). A fall from 100 to 97 shows
        // four values, as OccupationBarSteps counts; when the value after is the higher one, the
        // loop does not run.
        shown_ = value;
        barValues_.push_back(value);
        bar->repaint();
        WaitMs(kOccuBarWaitMs);
    }
    // Cleared before the last update so that this paint ends the occupier's part at the old value.
    bar->animating_ = false;
    shown_ = record_.after;
    bar->update();
}

void OccupationDialog::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    const QWidget* anchor = controls_.GetDlgItemWnd(kOccuAnchorId);
    // The picture is stretched to a fixed 179 × 112 pixels, whatever its own size.
    QPainter(this).drawImage(QRect(anchor ? anchor->pos() : QPoint(), kOccuPictureSize), picture_);
}

void OccupationDialog::mousePressEvent(QMouseEvent* event)
{
    // A left click closes the notice early with 0, whereas the timer closes it with kAnswerOk.
    if (event->button() == Qt::LeftButton)
        done(0);
    else
        QDialog::mousePressEvent(event);
}

bool IsOccupationNoticeOpen() { return occupationNoticeOpen; }
