// The fight dialogs and notices: the weapon and display choice `DLG_ATTACK`, the simple fight
// result `DLG_SIMPLE_FIGHT`, the level-up and promotion notice `DLG_LEVEL` and the occupation
// notice `OccuDialogBox`. Each closing timer is a tick a test may call.
#pragma once

#include <QDialog>
#include <QImage>

#include "display/battle_displays.h"
#include "shell/qt/dialog_controls.h"

// Control ids of DLG_ATTACK.
inline constexpr int kAttackAttackerMarkId = 262;
inline constexpr int kAttackAttackerNameId = 1044;
inline constexpr int kAttackLossId = 1045;
inline constexpr int kAttackTargetMarkId = 261;
inline constexpr int kAttackTargetNameId = 260;
inline constexpr int kAttackGroupId = 202;
inline constexpr int kAttackRadioId = 210;    ///< + slot
inline constexpr int kAttackAmmoId = 241;     ///< + slot
inline constexpr int kAttackActionsId = 220;  ///< + slot
inline constexpr int kAttackKillsId = 250;    ///< + slot
inline constexpr int kAttackRealId = 1043;
inline constexpr int kAttackSimpleId = 1041;
inline constexpr int kAttackNoneId = 1042;
inline constexpr int kAttackCancelId = 201;

// Control ids of DLG_SIMPLE_FIGHT; line i = 0..6.
inline constexpr int kSimpleFightLines = 7;
inline constexpr int kSimpleShooterMarkId = 203;  ///< + line
inline constexpr int kSimpleShooterNameId = 300;  ///< + line
inline constexpr int kSimpleTargetNameId = 340;   ///< + line
inline constexpr int kSimpleMembersId = 310;      ///< + line
inline constexpr int kSimpleOkId = 200;

// Control ids of DLG_LEVEL.
inline constexpr int kLevelPictureId = 1000;
inline constexpr int kLevelValueId = 1001;  ///< + line 0..2
inline constexpr int kLevelLabelId = 1010;  ///< + line 0..2
inline constexpr int kLevelSkillId = 1058;

// Control ids of OccuDialogBox.
inline constexpr int kOccuAnchorId = 5072;
inline constexpr int kOccuOwnerLabelId = 5073;
inline constexpr int kOccuOwnerId = 5074;
inline constexpr int kOccuNameLabelId = 5075;
inline constexpr int kOccuNameId = 5076;
inline constexpr int kOccuOccupierLabelId = 5077;
inline constexpr int kOccuOccupierId = 5078;
inline constexpr int kOccuBarId = 5079;

/// `DLG_ATTACK` "戦闘": the weapon rows of the fight in progress and the display buttons. Ends
/// with the chosen slot, or -1 when cancelled; `DisplayMode` holds the display chosen.
class AttackDialog : public QDialog {
public:
    AttackDialog(QWidget* owner, const FightSlot* slots);
    int ChosenSlot() const { return chosen_; }
    FightDisplayMode DisplayMode() const { return mode_; }
    const DialogControls& Controls() const { return controls_; }
    void reject() override;

private:
    void Choose(int slot);
    void Finish(FightDisplayMode mode);

    DialogControls controls_;
    int chosen_ = -1;
    FightDisplayMode mode_ = kDisplayBySetting;
};

/// The closing countdown the simple fight and the level-up notice share: it closes at the
/// fourth tick, the second while the computer executes.
class NoticeCountdown {
public:
    NoticeCountdown();
    /// One tick; true when the notice is to close now.
    bool Tick();

private:
    int count_;
};

/// `DLG_SIMPLE_FIGHT` "簡易戦闘": who fired at whom and which members were destroyed. Opens
/// where the last one closed.
class SimpleFightDialog : public QDialog {
public:
    SimpleFightDialog(QWidget* owner, const FightSlot* rows, int areaLayout);
    ~SimpleFightDialog() override;
    /// The close timer's tick.
    void Tick();
    const DialogControls& Controls() const { return controls_; }
    void reject() override;
    /// Forgets the remembered rectangle (program start).
    static void ForgetPlace();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void FillLines();
    void StopTimer();

    DialogControls controls_;
    NoticeCountdown countdown_;
    int timer_ = 0;
};

/// `DLG_LEVEL`: a troop's new level (troop mode) or a commander's new rank.
class LevelDialog : public QDialog {
public:
    /// `parameter`: (index << 16) + 1 for a troop, index << 16 for a commander.
    LevelDialog(QWidget* owner, int parameter);
    void Tick();
    const DialogControls& Controls() const { return controls_; }
    bool HasPicture() const { return !picture_.isNull(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    DialogControls controls_;
    NoticeCountdown countdown_;
    QImage picture_;
    int timer_ = 0;
};

/// `OccuDialogBox`: one occupation step with the building's picture and the animated bar.
class OccupationDialog : public QDialog {
public:
    OccupationDialog(QWidget* owner, const OccupationRecord& record);
    ~OccupationDialog() override;
    void Tick();
    /// Values the bar has shown so far, in order.
    const std::vector<int>& BarValues() const { return barValues_; }
    const DialogControls& Controls() const { return controls_; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class OccupationBar;
    void AnimateBar();

    DialogControls controls_;
    OccupationRecord record_;
    QImage picture_;
    int ticks_ = 0;
    int timer_ = 0;
    bool animated_ = false;
    int shown_ = 0;  ///< the value the bar shows
    std::vector<int> barValues_;
};

/// A fixed-width Shift-JIS field of at most `width` bytes ending at a NUL, decoded as CP932
/// and cut on a character boundary.
QString FieldText(const char* field, size_t width);
/// A notice picture with its palette, found as a data file; null when missing or bad.
QImage LoadNoticePicture(const char* name);
/// The owner of the fight dialogs and notices: the view map, or none while it is closed.
QWidget* FightDialogOwner();
