// A rubber-band outline kept as state: Qt cannot draw with an exclusive-or pen on the screen,
// so a window holds the lines here and its paint event XORs them in white over a copy of its
// picture, after everything else it draws. Drawing the same outline a second time removes it,
// as it would on the screen.
#pragma once

#include <vector>

#include <QImage>
#include <QPolygon>

class XorOutline {
public:
    /// Draws the outline of closed lines `lines` when none is shown, else removes the one shown.
    /// Answers whether an outline is shown afterwards.
    bool Toggle(std::vector<QPolygon> lines);
    void Clear() { lines_.clear(); shown_ = false; }
    bool IsShown() const { return shown_; }
    const std::vector<QPolygon>& Lines() const { return lines_; }
    /// XORs the shown lines in white into `image`: each pixel of a closed line once, a segment
    /// without its end point, as a polyline draws.
    void XorInto(QImage& image) const;
    /// The rectangle the lines cover (to repaint), empty when none is shown.
    QRect Bounds() const;

private:
    std::vector<QPolygon> lines_;
    bool shown_ = false;
};
