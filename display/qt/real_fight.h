// The real fight: the scene's pictures composed on images, the window `RFIGHT` with its 60 ms
// tick, the combatants' view and title windows and the zoom frames.
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include "display/real_fight_scene.h"
#include "rules/fight_slots.h"

class QPushButton;

/// `ShowSimpleFight`: the simple fight dialog owned by `owner` (none when null).
int ShowSimpleFight(QWidget* owner, const FightSlot* rows, int areaLayout);
/// `ShowRealFight`: builds the scene of the row copy and runs `RFIGHT` owned by the frame.
void ShowRealFight(const FightSlot* rows, int areaLayout);

/// Tests fix the work rectangle the panels are laid out on (else `GetDesktopWorkRect`); an
/// empty one returns to the desktop's.
void SetRealFightWorkRect(const QRect& rect);

// States of `RFIGHT`.
inline constexpr int kFightOpening = 1;
inline constexpr int kFightFinalStep = 6;
inline constexpr int kFightClosing = 9;
inline constexpr int kFightOpeningTicks = 22;
inline constexpr int kFightClosingTicks = 50;
inline constexpr int kFightTickMs = 60;
inline constexpr int kFightPassId = 101;

/// The pictures of one show: backgrounds, panels, unit pictures, scaled sprites and strips.
class RealFightPictures {
public:
    /// Backgrounds, panels and unit pictures of every combatant; false on a missing one.
    bool Load();
    /// `ComposeRealFightPanel`.
    void Compose(int combatant);
    const QImage& Panel(int combatant) const { return panels_[combatant]; }
    /// `ScaleEffectStrip`: explosion picture 1..6 at depth step 0..15 for a panel's factor.
    const QImage& EffectStrip(int panel, int picture, int step);

private:
    const QImage& Effect(int picture);
    const QImage& MemberSprite(int combatant, int step);
    void DrawSprite(QImage& target, int panel, const RealFightSprite& sprite);

    QImage backgrounds_[kRealFightCombatants];
    QImage panels_[kRealFightCombatants];
    QImage units_[kRealFightCombatants];
    std::map<std::pair<int, int>, QImage> members_;
    std::map<std::tuple<int, int, int>, QImage> strips_;  ///< by picture, step and factor
    std::map<int, QImage> effects_;
};

/// `RFIGHT`: the 60 ms show. Hidden during the opening, it ends by its own loop.
class RealFightWindow : public QDialog {
public:
    RealFightWindow(QWidget* owner, RealFightPictures& pictures);
    ~RealFightWindow() override;
    /// One tick of the timer (tests call it instead of waiting).
    void Tick();
    /// Ends the show now (Enter, Escape, "Pass" after the opening, the abort flag).
    void End();
    int State() const { return state_; }
    int Ticks() const { return tick_; }
    bool Ended() const { return ended_; }
    /// Runs the window's own loop through the shell's modal-loop function.
    void Run();
    QWidget* ViewWindow(int combatant) const { return views_[combatant]; }
    QWidget* TitleWindow(int combatant) const { return titles_[combatant]; }
    QTimer& Timer() { return timer_; }
    /// The owner of combatant i's zoom frame on the screen overlay.
    const void* ZoomOwner(int combatant) const { return &countdown_[combatant]; }
    const RealFightPictures& Pictures() const { return pictures_; }
    void reject() override;
    /// The application filter: input to the program's other windows waits, as a modal
    /// owner's does; while hidden the window takes Enter and Escape.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OpeningTick();
    void ZoomFrame(int combatant, int v);
    bool Zooms(int combatant) const;
    void CreateCombatantWindows(int combatant);
    void RefreshPanels();
    void ClearZoom();

    RealFightPictures& pictures_;
    QTimer timer_;
    QEventLoop loop_;
    QPushButton* pass_ = nullptr;
    int state_ = 0;
    int tick_ = 0;
    bool ended_ = false;
    int countdown_[kRealFightCombatants] = {};
    QPointer<QWidget> views_[kRealFightCombatants];
    QPointer<QWidget> titles_[kRealFightCombatants];
};

/// `ReportPictureDeviceError`: the box "画像デバイスが取得できません" and the abort flag.
void ReportPictureDeviceError();
/// The open real fight window, for tests; null when none runs.
RealFightWindow* CurrentRealFight();
