// Rubber frames drawn over the whole screen. Qt has no exclusive-or pen on the screen, so the
// frames live in one frameless window on top of everything that takes no input and no focus,
// shaped to their 1-pixel outlines (a window shape needs no compositing manager), drawn in
// white and black dashes. On the offscreen platform the frames are only kept, for tests.
#pragma once

#include <map>
#include <vector>

#include <QRect>

class QWidget;

namespace plat {

class ScreenOverlay {
public:
    static ScreenOverlay& Instance();

    /// The frames of `owner` become `frames` (screen coordinates, right and bottom inclusive).
    void Show(const void* owner, std::vector<QRect> frames);
    /// Removes the owner's frames; nothing when it has none.
    void Clear(const void* owner);
    void ClearAll();
    /// Rebuilds the window's shape and repaints it at once; with no frames it hides.
    void Flush();

    const std::vector<QRect>& Frames(const void* owner) const;
    int FrameCount() const;
    /// Whether the window stands on the screen now.
    bool IsVisible() const;

private:
    ScreenOverlay() = default;
    QWidget* Window();

    std::map<const void*, std::vector<QRect>> frames_;
    QWidget* window_ = nullptr;
};

}  // namespace plat
