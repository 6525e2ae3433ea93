// The real fight of the program: pictures composed on images, the show's window and its
// combatants' windows, the zoom on the screen overlay.
#include "display/qt/real_fight.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/fight_dialogs.h"
#include "display/qt/shared_bitmaps.h"
#include "display/view_map_services.h"
#include "plat/qt/screen_overlay.h"
#include "shell/alerts.h"
#include "shell/message_box.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/sound.h"

namespace {

constexpr unsigned kInformationBeep = 0x40;
constexpr int kMaxEffectPicture = 120;
constexpr int kAttackerViewLift = 12;  ///< the attacker's windows stand higher by this

QRect fixedWorkRect;
// Set by ReportPictureDeviceError and consumed by the next Tick, which ends the show. It is a
// plain flag, so the reporter need not know whether a fight window is open.
bool abortFlag = false;
RealFightWindow* currentFight = nullptr;

QRect WorkRect() { return fixedWorkRect.isEmpty() ? GetDesktopWorkRect() : fixedWorkRect; }

int LineHeight() { return std::max<int>(SystemCharCell.height, 12); }

/// A sprite picture (image in the top half, mask below) drawn centred on (cx, cy) at w × h
/// from the part (sx, 0, sw, sh) of each half: the mask ANDed, then the image ORed.
void DrawMaskedPart(QImage& target, int cx, int cy, int w, int h, const QImage& source, int sx, int sw, int sh)
{
    // A null picture, or a size that has scaled down to nothing, draws nothing, so callers need
    // not check for sprites that failed to load.
    if (source.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return;
    DrawContext dc;
    dc.image = &target;
    // With integer halves an odd size leans right and down: cx 100 and w 31 give x 85, covering 85
    // to 115.
    const int x = cx - w / 2, y = cy - h / 2;
    // The mask must go first. ANDing it blacks out the sprite's shape on the background, and the
    // OR then fills that hole with the image. In the opposite order the mask would wipe out the
    // image just drawn. The mask is read from row sh, the image from row 0.
    StretchBits(dc, x, y, w, h, source, sx, sh, sw, sh, RasterOp::And);
    StretchBits(dc, x, y, w, h, source, sx, 0, sw, sh, RasterOp::Or);
}

QImage Stretched(const QImage& source, int w, int h)
{
    // Clamping to 1 × 1 keeps a far or small picture from asking for an empty image.
    QImage out = MakeDrawTarget(std::max(w, 1), std::max(h, 1));
    DrawContext dc;
    dc.image = &out;
    StretchBits(dc, 0, 0, out.width(), out.height(), source, 0, 0, source.width(), source.height(), RasterOp::Copy);
    return out;
}

/// The length of a scaled picture at depth step t: (n × 25F / 200) × (t + 5) / 10.
int ScaledLength(int n, int factor, int step) { return (n * 25 * factor / 200) * (step + 5) / 10; }

const RealFightCombatant& Combatant(int i) { return TheRealFightScene().combatants[i]; }

/// Frameless tool windows owned by the frame, shown without activation or focus.
class FightToolWindow : public QWidget {
public:
    FightToolWindow(int combatant, const QString& caption)
        : QWidget(FrameWindow.data(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          combatant_(combatant)
    {
        setWindowTitle(caption);
        // Together with the no-focus flags this keeps the keyboard and the active window where
        // they were when the combatant windows pop up in the middle of the show.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void DrawBorder(QPainter& painter) const
    {
        painter.setPen(Qt::black);
        // QPainter draws a rectangle's outline one pixel beyond its width and height, so the minus
        // one keeps the right and bottom edges inside the window.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    int combatant_;
};

/// `RealFightView`: the combatant's panel picture inside its border.
class RealFightView : public FightToolWindow {
public:
    RealFightView(int combatant, const RealFightPictures& pictures)
        : FightToolWindow(combatant, QStringLiteral("リアルファイト")), pictures_(pictures) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The picture is read afresh at every paint, so a repaint after Compose shows the new
        // panel. The offset of 1 leaves room for the border, which is why the window is made two
        // pixels wider and higher than the panel.
        painter.drawImage(1, 1, pictures_.Panel(combatant_));
        DrawBorder(painter);
    }

private:
    const RealFightPictures& pictures_;
};

/// `RealFightTitle`: the weapon series' flag, the names and the weapon with its hit chance.
class RealFightTitle : public FightToolWindow {
public:
    explicit RealFightTitle(int combatant) : FightToolWindow(combatant, QStringLiteral("ﾘｱﾙﾌｧｲﾄ")) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage image = MakeDrawTarget(width(), height());
        const RealFightCombatant& c = Combatant(combatant_);
        const FightSlot& row = TheRealFightScene().rows[combatant_];
        const int lh = LineHeight();
        {
            // The braces end this painter before DrawCampFlag writes to the same image through its
            // own context.
            QPainter painter(&image);
            DrawPanel(painter, QRect(0, 0, width(), height()), kPanelRaised);
        }
        int flagWidth = 0;
        // Type 0 means no flag and no names. flagWidth then stays 0, and a weapon line would start
        // at x 8.
        if (c.unitType != 0) {
            DrawContext dc;
            dc.image = &image;
            flagWidth = DrawCampFlag(dc, 4, 4, c.series, 0);
        }
        QPainter painter(&image);
        if (c.unitType != 0) {
            const QString names = FieldText(c.typeName, 24) + QLatin1Char(' ') + FieldText(row.name, sizeof row.name);
            DrawPanel(painter, QRect(QPoint(flagWidth + 8, 1), QPoint(width() - 4, lh + 1)), kPanelSunken, names);
        }
        if (c.weapon != 0) {
            char weapon[kWeaponNameBuffer];
            GetWeaponName(c.weapon, weapon);
            const QString text = FieldText(weapon, 16) + QStringLiteral(" %1%").arg(row.hitChance);
            DrawPanel(painter, QRect(QPoint(flagWidth + 8, lh + 1), QPoint(width() - 4, 2 * lh + 2)), kPanelSunken, text);
        }
        DrawBorder(painter);
        // The painter on the image has to finish before the image is drawn onto the window.
        painter.end();
        QPainter(this).drawImage(0, 0, image);
    }
};

}  // namespace

void SetRealFightWorkRect(const QRect& rect) { fixedWorkRect = rect; }
RealFightWindow* CurrentRealFight() { return currentFight; }

void ReportPictureDeviceError()
{
    // The flag is raised after the box call returns, and the show ends at its next tick rather
    // than from inside the drawing code that reported the error.
    AskMessageBox("画像デバイスが取得できません", "エラー", 0);
    abortFlag = true;
}

// ---- pictures

bool RealFightPictures::Load()
{
    const RealFightScene& scene = TheRealFightScene();
    bool ok = true;
    for (int i = 0; i < scene.count; ++i) {
        const RealFightCombatant& c = scene.combatants[i];
        // A combatant without a unit keeps null images. Compose passes over them, and OpeningTick
        // makes no windows for it.
        if (!c.hasUnit)
            continue;
        const FightRect& r = scene.geometry.panel[i];
        const QImage file = LoadBmpFile(FightBackgroundFile(c.terrain, c.targetClass));
        if (file.isNull() || r.width <= 0 || r.height <= 0) {
            // The loop goes on after a failure, but the result stays false and ShowRealFight then
            // gives up before any window exists.
            ok = false;
            continue;
        }
        // The background is stretched to the panel size once here, so Compose can copy it 1:1 at
        // every redraw.
        backgrounds_[i] = Stretched(file, r.width, r.height);
        panels_[i] = MakeDrawTarget(r.width, r.height);
        units_[i] = LoadUnitTypePicture(c.unitPicture, c.sideFlag ? 2 : 1);
    }
    return ok;
}

const QImage& RealFightPictures::Effect(int picture)
{
    auto found = effects_.find(picture);
    if (found == effects_.end()) {
        QImage image;
        // A number outside 1 to 120 is not looked up. The null image is cached like any other, so
        // neither a bad number nor a failed load is tried again at each redraw.
        if (picture >= 1 && picture <= kMaxEffectPicture)
            image = LoadResourceBitmap(ResourceModule::Bomb, "#" + std::to_string(picture));
        found = effects_.emplace(picture, std::move(image)).first;
    }
    // References into a std::map survive later insertions, so callers may hold this one while
    // other pictures are added.
    return found->second;
}

const QImage& RealFightPictures::MemberSprite(int combatant, int step)
{
    // The factor is not part of the key, because within one show a combatant's sprite is scaled by
    // that combatant's own factor.
    const auto key = std::make_pair(combatant, step);
    auto found = members_.find(key);
    if (found == members_.end()) {
        const QImage& source = units_[combatant];
        const int f = TheRealFightScene().geometry.scaleFactor[combatant];
        QImage scaled;
        if (!source.isNull()) {
            int h = ScaledLength(source.height(), f, step);
            // The height is rounded up to even, for example 33 to 34, so that the image half and
            // the mask half have the same number of rows.
            h += h % 2;
            scaled = Stretched(source, ScaledLength(source.width(), f, step), h);
        }
        found = members_.emplace(key, std::move(scaled)).first;
    }
    return found->second;
}

const QImage& RealFightPictures::EffectStrip(int panel, int picture, int step)
{
    // Keyed by factor too: each panel's explosions are sized by its own factor.
    const int f = TheRealFightScene().geometry.scaleFactor[panel];
    const auto key = std::make_tuple(picture, step, f);
    auto found = strips_.find(key);
    if (found == strips_.end()) {
        const QImage& source = Effect(picture);
        QImage scaled;
        if (!source.isNull()) {
            int h = ScaledLength(source.height(), f, step);
            h += h % 2;
            scaled = Stretched(source, ScaledLength(source.width(), f, step), h);
        }
        found = strips_.emplace(key, std::move(scaled)).first;
    }
    return found->second;
}

void RealFightPictures::DrawSprite(QImage& target, int panel, const RealFightSprite& sp)
{
    const RealFightGeometry& g = TheRealFightScene().geometry;
    const int f = g.panelFactor[panel];
    const int cx = DepthCentreX(sp.row, sp.column, f), cy = DepthCentreY(sp.row, f);
    // The first panel is shifted five steps nearer: row 3 gives step 8 there and step 3 in the
    // other panels. The clamp keeps the step within the range the scaled pictures are cached for.
    const int step = std::clamp(sp.row + (panel == 0 ? 5 : 0), 0, kDepthSteps - 1);
    // The panel's depth kind picks the factor: kind 0 takes the first, kind 4 the third, any other
    // the second. The percentage is used by the strip case alone; the other two draw pictures
    // already scaled for their step.
    const int percent = DepthPercent(sp.row, g.depthKind[panel] == 0 ? g.factor[0] : g.depthKind[panel] == 4 ? g.factor[2] : g.factor[1]);
    switch (sp.kind) {
    case kSpriteMember: {
        // For a member, the picture field is the combatant's index, not a picture number.
        const QImage& sprite = MemberSprite(sp.picture, step);
        const int h = sprite.height() / 2 - 1;
        DrawMaskedPart(target, cx, cy, sprite.width(), h, sprite, 0, sprite.width(), sprite.height() / 2);
        break;
    }
    case kSpriteExplosion: {
        const QImage& strip = EffectStrip(panel, sp.picture, step);
        const int fw = strip.width() / kExplosionFrames, fh = strip.height() / 2;
        // Frames of two pixels or less are skipped; this also covers a strip that could not be
        // loaded, whose size is 0.
        if (fw > 2 && fh > 2)
            DrawMaskedPart(target, cx, cy, fw, fh, strip, sp.frame * fw, fw, fh);
        break;
    }
    case kSpriteStrip: {
        const QImage& picture = Effect(sp.picture);
        // At least one frame, so a sprite with no frame count does not divide by zero.
        const int n = std::max<int>(sp.frames, 1);
        const int fw = picture.width() / n, fh = picture.height() / 2;
        // Scaled while drawing, not cached: a 64 pixel frame at 50 percent is drawn 32 wide.
        DrawMaskedPart(target, cx, cy, percent * fw / 100, percent * fh / 100, picture, sp.frame * fw, fw, fh);
        break;
    }
    default:
        break;
    }
}

void RealFightPictures::Compose(int i)
{
    if (panels_[i].isNull() || backgrounds_[i].isNull())
        return;
    QImage& panel = panels_[i];
    DrawContext dc;
    dc.image = &panel;
    // Copying the whole background wipes the sprites of the previous step, so nothing has to be
    // erased one by one.
    CopyBits(dc, 0, 0, panel.width(), panel.height(), backgrounds_[i], 0, 0, RasterOp::Copy);
    const RealFightScene& scene = TheRealFightScene();
    // Lower layers first, and within a layer the far rows first.
    for (int layer = 0; layer <= 3; ++layer)
        for (int row = 0; row < kDepthRows; ++row)
            for (const RealFightSprite& sp : scene.sprites)
                if (sp.kind != kSpriteFree && sp.panel == i && sp.layer == layer && sp.row == row)
                    DrawSprite(panel, i, sp);
}

// ---- the window

RealFightWindow::RealFightWindow(QWidget* owner, RealFightPictures& pictures)
    : QDialog(owner, Qt::Dialog), pictures_(pictures)
{
    currentFight = this;
    // A request left over from an earlier show must not end this one at its first tick.
    abortFlag = false;
    setWindowTitle(QStringLiteral("RFIGHT"));
    pass_ = new QPushButton(QStringLiteral("Pass"), this);
    pass_->setObjectName(QString::number(kFightPassId));
    connect(pass_, &QPushButton::clicked, this, [this] {
        // During the opening the button does nothing; from state 2 on it ends the show, also after
        // its text has changed to "OK".
        if (state_ > kFightOpening)
            End();
    });
    setFixedSize(std::max(pass_->sizeHint().width() + 8, 80), pass_->sizeHint().height() + 8);
    pass_->move(4, 4);
    // Single shot, because Tick restarts it when its work is done. A slow step thus delays the
    // next one instead of letting ticks pile up.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    // The filter sits on the application because this window stays hidden through the opening and
    // would get no keys of its own.
    qApp->installEventFilter(this);

    const RealFightScene& scene = TheRealFightScene();
    const bool active = !(FrameStateFlags & kAppInactive);
    bool zoom = false;
    for (int i = 0; i < scene.count; ++i)
        zoom |= Zooms(i);
    zoom &= active;
    for (int i = 0; i < scene.count; ++i) {
        // The countdown decides when the combatant windows appear. With a zoom it starts at 1 and
        // reaches 22 on the 21st tick; without one it starts at 21 and the windows open on the
        // first tick. One zooming combatant makes the others wait too.
        countdown_[i] = zoom ? 1 : kFightOpeningTicks - 1;
        if (zoom && Zooms(i))
            ZoomFrame(i, 0);
    }
    plat::ScreenOverlay::Instance().Flush();
    CentreWindowOnWorkArea(this, 2);
    tick_ = 1;
    state_ = kFightOpening;
    timer_.start(kFightTickMs);
}

RealFightWindow::~RealFightWindow()
{
    qApp->removeEventFilter(this);
    // Must run while the pictures still exist, since the view windows hold a reference to them.
    // ShowRealFight declares the pictures before the window, so they are destroyed after it.
    End();
    currentFight = nullptr;
}

bool RealFightWindow::Zooms(int i) const
{
    const RealFightScene& scene = TheRealFightScene();
    const RealFightCombatant& c = scene.combatants[i];
    const int zoomers = scene.areaLayout ? 2 : 4;
    // A point of (0, 0) counts as no place on the screen to zoom from. The area layout zooms the
    // first two combatants, the other layout up to four.
    return i < zoomers && c.hasUnit && (c.pointX != 0 || c.pointY != 0);
}

void RealFightWindow::ZoomFrame(int i, int v)
{
    const RealFightCombatant& c = Combatant(i);
    const FightRect& p = TheRealFightScene().geometry.panel[i];
    ScreenRect frame;
    // The rectangle's edges are inclusive: left 10 and width 100 give right 109. The address of
    // the countdown entry serves as the frame's owner on the overlay, so showing and clearing must
    // use the same element.
    if (ZoomFrameRect({c.pointX, c.pointY}, {p.left, p.top, p.left + p.width - 1, p.top + p.height - 1}, v,
                      kZoomSteps, frame))
        plat::ScreenOverlay::Instance().Show(&countdown_[i], {QRect(QPoint(frame.left, frame.top), QPoint(frame.right, frame.bottom))});
    else
        plat::ScreenOverlay::Instance().Clear(&countdown_[i]);
}

void RealFightWindow::ClearZoom()
{
    for (int& owner : countdown_)
        plat::ScreenOverlay::Instance().Clear(&owner);
    plat::ScreenOverlay::Instance().Flush();
}

void RealFightWindow::CreateCombatantWindows(int i)
{
    const FightRect& p = TheRealFightScene().geometry.panel[i];
    const int lh = LineHeight();
    auto* view = new RealFightView(i, pictures_);
    // With a line height of 16 the title block takes 40 pixels. For combatant 0 the title stands
    // at top − 52 and the view at top − 12; for the others the title is at top and the view at top
    // + 40.
    view->setGeometry(p.left, i == 0 ? p.top - kAttackerViewLift : p.top + 2 * lh + 8, p.width + 2, p.height + 2);
    auto* title = new RealFightTitle(i);
    title->setGeometry(p.left, i == 0 ? p.top - (2 * lh + 8) - kAttackerViewLift : p.top, p.width + 2, 2 * lh + 4);
    views_[i] = view;
    titles_[i] = title;
    view->show();
    title->show();
}

void RealFightWindow::OpeningTick()
{
    const RealFightScene& scene = TheRealFightScene();
    const bool active = !(FrameStateFlags & kAppInactive);
    for (int i = 0; i < scene.count; ++i) {
        if (!scene.combatants[i].hasUnit)
            continue;
        const int v = countdown_[i];
        // While the program is inactive no frame is drawn, but the countdown runs on, so the
        // opening takes the same number of ticks.
        if (Zooms(i) && active && v >= 1 && v < kZoomSteps)
            ZoomFrame(i, v);  // replaces frame v - 1
        else if (v == kZoomSteps)
            plat::ScreenOverlay::Instance().Clear(&countdown_[i]);
        // Tested for equality, so the windows are created once even though the count goes on
        // rising.
        if (++countdown_[i] == kFightOpeningTicks)
            CreateCombatantWindows(i);
    }
    // Reached on the 22nd tick, about 1.3 seconds in, with or without a zoom. Only now does the
    // window itself appear and the fight begin to step.
    if (tick_ == kFightOpeningTicks) {
        ClearZoom();
        state_ = kFightOpening + 1;
        tick_ = 1;
        show();
    }
    ++tick_;
}

void RealFightWindow::RefreshPanels()
{
    RealFightScene& scene = TheRealFightScene();
    for (int i = 0; i < scene.count; ++i) {
        if (!scene.changed[i])
            continue;
        pictures_.Compose(i);
        // repaint draws at once, so each step is seen before the next tick. The pointer is null if
        // the view window has been closed.
        if (views_[i])
            views_[i]->repaint();
        scene.changed[i] = scene.fullRedraw[i] = false;
    }
}

void RealFightWindow::Tick()
{
    if (ended_)
        return;
    if (abortFlag) {
        abortFlag = false;
        End();
        return;
    }
    // Needed when Tick is called directly while the timer is still running.
    timer_.stop();
    if (state_ == kFightOpening) {
        OpeningTick();
    } else if (state_ > kFightOpening && state_ < kFightFinalStep) {
        if (StepRealFight(state_ - 1) == 0)
            ++state_;
        RefreshPanels();
    } else if (state_ == kFightFinalStep) {
        // State 6 runs step 0 until it returns 0, then jumps to state 9, where the result stays up
        // for 50 ticks; the 51st ends the show, about 3 seconds later.
        if (StepRealFight(0) == 0) {
            pass_->setText(QStringLiteral("OK"));
            state_ = kFightClosing;
            tick_ = kFightClosingTicks;
        }
        RefreshPanels();
    } else if (state_ == kFightClosing) {
        if (tick_ < 1) {
            End();
            return;
        }
        --tick_;
    }
    if (FrameStateFlags & kAppInactive)
        ClearZoom();
    plat::ScreenOverlay::Instance().Flush();
    // End may have been called during this tick, and the timer must then stay stopped.
    if (!ended_)
        timer_.start(kFightTickMs);
}

void RealFightWindow::End()
{
    if (ended_)
        return;
    // Set before anything else, since End is reached from keys, the button, closing, the tick and
    // the destructor, and a repeated or nested call must do nothing.
    ended_ = true;
    timer_.stop();
    ClearZoom();
    StopWave();
    for (int i = 0; i < kRealFightCombatants; ++i) {
        // The combatant windows belong to the frame, not to this dialog, so they would outlive it
        // if not deleted here. Deleting a null pointer is harmless.
        delete views_[i].data();
        delete titles_[i].data();
    }
    hide();
    loop_.exit(0);
}

void RealFightWindow::Run()
{
    // Leaving a loop that has not started has no effect, so entering it after End would wait
    // forever.
    if (!ended_)
        RunModalLoop(*this, loop_);
}

// Replaces QDialog's own handling, so that a dismissed dialog also stops the timer and sound and
// leaves the loop.
void RealFightWindow::reject() { End(); }

void RealFightWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        End();
    else
        QDialog::keyPressEvent(event);
}

void RealFightWindow::closeEvent(QCloseEvent* event)
{
    End();
    event->accept();
}

bool RealFightWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
        // Takes the frames off the screen at once instead of at the next tick. The event itself is
        // passed on.
        ClearZoom();
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // While the window is hidden these keys end the show wherever they were headed, and are
        // swallowed. Once it is visible, keyPressEvent handles them.
        if (!isVisible() && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            End();
            return true;
        }
        [[fallthrough]];
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: {
        // Input to the program's other windows waits, as a modal owner's does.
        // A box raised during the show (a picture error) still takes its answer.
        auto* widget = qobject_cast<QWidget*>(watched);
        const QWidget* box = QApplication::activeModalWidget();
        // True swallows the event. Objects that are not widgets pass, as do this window with its
        // button and an active modal box; the combatants' view and title windows are blocked as
        // well.
        return widget && widget->window() != this && !(box && widget->window() == box);
    }
    default:
        return false;
    }
}

// ---- the show

void ShowRealFight(const FightSlot* rows, int areaLayout)
{
    const QRect work = WorkRect();
    BuildRealFightScene(rows, areaLayout != 0, {work.left(), work.top(), work.width(), work.height()});
    RealFightPictures pictures;
    if (!pictures.Load()) {
        BeepIfSoundOn(kInformationBeep);
        AskMessageBox("あき容量不足で、リアルファイトができません", "Korvalis", 0);
        return;
    }
    RealFightScene& scene = TheRealFightScene();
    for (int i = 0; i < scene.count; ++i) {
        // The panels are composed before the window exists, because the view windows paint them
        // during the opening, before any step has run.
        pictures.Compose(i);
        scene.changed[i] = scene.fullRedraw[i] = false;
    }
    scene.subStep = 0;
    RealFightWindow window(FrameWindow.data(), pictures);
    // Returns when the show has ended; the window is then destroyed before the pictures.
    window.Run();
}
