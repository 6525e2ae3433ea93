// The screen overlay of rubber frames.
#include "plat/qt/screen_overlay.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace plat {

namespace {

constexpr int kDash = 4;  ///< pixels of one white or black dash

/// The four 1-pixel sides of a frame.
QRegion Outline(const QRect& r)
{
    // QRect's right and bottom are the last pixels inside it, so the four strips stay within the
    // frame: for a 10 by 10 frame at 0,0 they lie on rows 0 and 9 and columns 0 and 9.
    QRegion region;
    region += QRect(r.left(), r.top(), r.width(), 1);
    region += QRect(r.left(), r.bottom(), r.width(), 1);
    region += QRect(r.left(), r.top(), 1, r.height());
    region += QRect(r.right(), r.top(), 1, r.height());
    return region;
}

class OverlayWindow : public QWidget {
public:
    // The flags and attributes keep the window from taking the mouse, the keyboard or the
    // activation from the window being worked in.
    OverlayWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                               Qt::WindowDoesNotAcceptFocus | Qt::Tool)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    // Kept in screen coordinates as Flush collected them from all owners; painting shifts them
    // into the window.
    std::vector<QRect> frames;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The mask that Flush sets cuts this fill down to the outlines, where it shows as the
        // white gaps between the black dashes.
        p.fillRect(rect(), Qt::white);
        QPen pen(Qt::black, 1, Qt::CustomDashLine);
        // Dash lengths count in pen widths, and the pen is 1 wide, so they equal pixels.
        pen.setDashPattern({qreal(kDash), qreal(kDash)});
        p.setPen(pen);
        // With a 1-pixel pen drawRect covers one pixel more than the given width and height, so
        // both shrink by 1 to land on the pixels of Outline. With the window at x = -1920, a frame
        // at x = -1900 is drawn at 20.
        for (const QRect& r : frames)
            p.drawRect(r.translated(-geometry().topLeft()).adjusted(0, 0, -1, -1));
    }
};

bool HasScreens()
{
    return QGuiApplication::instance() && QGuiApplication::platformName() != "offscreen" &&
           QGuiApplication::primaryScreen();
}

}  // namespace

ScreenOverlay& ScreenOverlay::Instance()
{
    static ScreenOverlay overlay;
    return overlay;
}

void ScreenOverlay::Show(const void* owner, std::vector<QRect> frames)
{
    // Only the map changes here; the screen follows at the next Flush. An empty list erases the
    // entry, so no owner is stored without frames.
    if (frames.empty())
        frames_.erase(owner);
    else
        frames_[owner] = std::move(frames);
}

void ScreenOverlay::Clear(const void* owner) { frames_.erase(owner); }
void ScreenOverlay::ClearAll() { frames_.clear(); }

const std::vector<QRect>& ScreenOverlay::Frames(const void* owner) const
{
    // Shared empty list, so a reference can be returned for an unknown owner too.
    static const std::vector<QRect> none;
    const auto found = frames_.find(owner);
    return found == frames_.end() ? none : found->second;
}

int ScreenOverlay::FrameCount() const
{
    int count = 0;
    for (const auto& [owner, frames] : frames_)
        count += int(frames.size());
    return count;
}

bool ScreenOverlay::IsVisible() const { return window_ && window_->isVisible(); }

QWidget* ScreenOverlay::Window()
{
    // Created on first need; while there is no usable screen the result stays null and the next
    // call tries again.
    if (!window_ && HasScreens())
        window_ = new OverlayWindow;
    return window_;
}

void ScreenOverlay::Flush()
{
    QWidget* window = Window();
    if (!window)
        return;
    // The cast holds because Window() is the one place that sets window_, and it creates an
    // OverlayWindow.
    auto* overlay = static_cast<OverlayWindow*>(window);
    overlay->frames.clear();
    for (const auto& [owner, frames] : frames_)
        overlay->frames.insert(overlay->frames.end(), frames.begin(), frames.end());
    if (overlay->frames.empty()) {
        overlay->hide();
        return;
    }
    // Read anew at each flush, so the window follows a changed screen layout; its corner can be
    // negative.
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    overlay->setGeometry(screen);
    QRegion shape;
    for (const QRect& r : overlay->frames)
        shape += Outline(r.translated(-screen.topLeft()));
    overlay->setMask(shape);
    if (!overlay->isVisible())
        overlay->show();
    overlay->raise();
    overlay->repaint();
}

}  // namespace plat
