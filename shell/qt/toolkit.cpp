// The window toolkit: panels, bevels, gauges, fonts, placement and the wait cursor.
#include "shell/qt/toolkit.h"

#include <algorithm>
#include <string_view>

#include <QAbstractSlider>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "display/game_colors.h"
#include "plat/sjis.h"
#include "shell/window_rules.h"

namespace {

// Draws the game's panels, bevels and gauges with the caller's painter, builds its fonts and
// places its windows. The panel functions share one path: PaintPanelBody paints edges and face and
// returns the work rectangle, then PaintPanelText measures non-empty text and draws it clipped to
// that rectangle. DrawGauge lays its bar over a sunken panel from the same path. The font
// functions ask for the faces that InstallFontSubstitutions maps, so that mapping belongs before
// the first text. The wait cursor flag is the one piece of state that changes between calls.
constexpr int kDarkBrightness = 381;  ///< camp colours up to this take white text
bool waitCursorShown = false;

/// The character cell a panel's text is measured in.
QSize PanelCell(const QPainter& painter, int flags)
{
    // The table cell wins over the other measuring flags. A panel with just kPanelRight falls
    // through to the system cell, whatever font the painter has.
    if (flags & kPanelTableCell)
        return {CharCell.width, CharCell.height};
    if (flags & (kPanelCentre | kPanelOwnFont)) {
        // The average width stands for one Shift-JIS byte, because PaintPanelText multiplies it by
        // the byte count.
        const QFontMetrics metrics = painter.fontMetrics();
        return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
    }
    return {SystemCharCell.width, SystemCharCell.height};
}

/// Length in Shift-JIS bytes, which the game's layout counts.
int ByteLength(const QString& text)
{
    // An ASCII letter counts one and a kanji two, so a letter followed by a kanji is three cells
    // wide.
    return int(plat::Utf8ToSjis(text.toStdString()).size());
}

/// Draws the edges and face; answers the work rectangle (inclusive right and bottom).
QRect PaintPanelBody(QPainter& painter, const QRect& rect, int flags, const QColor& face)
{
    int left = rect.left(), top = rect.top();
    int right = rect.left() + rect.width() - 1, bottom = rect.top() + rect.height() - 1;
    // The one-pixel edges as fills: the same pixels as lines, without a pen to set and keep,
    // which the table windows would pay for in every cell of every paint.
    const auto hLine = [&](int x0, int x1, int y, const QColor& c) {
        // Callers pass the ends in either order; without min and max a reversed pair would make an
        // empty rectangle and paint nothing.
        painter.fillRect(QRect(QPoint(std::min(x0, x1), y), QPoint(std::max(x0, x1), y)), c);
    };
    const auto vLine = [&](int x, int y0, int y1, const QColor& c) {
        painter.fillRect(QRect(QPoint(x, std::min(y0, y1)), QPoint(x, std::max(y0, y1))), c);
    };
    if (flags & kPanelBlackFrame) {
        hLine(left, right, top, Qt::black);
        hLine(left, right, bottom, Qt::black);
        vLine(left, top, bottom, Qt::black);
        vLine(right, top, bottom, Qt::black);
        // Moves all four edges in, so that a bevel lies inside the black frame instead of over it.
        ++left, ++top, --right, --bottom;
    }
    if (flags & (kPanelRaised | kPanelSunken)) {
        // Raised wins when both bevel flags are set.
        const bool raised = flags & kPanelRaised;
        const QColor light = raised ? QColor(Qt::white) : kPanelShadow;
        const QColor dark = raised ? kPanelShadow : QColor(Qt::white);
        // The bottom and right edges are painted last, so the top right and bottom left corner
        // pixels take their colour.
        hLine(right, left, top, light);
        vLine(left, top, bottom, light);
        hLine(left, right, bottom, dark);
        vLine(right, bottom, top, dark);
    }
    // The face is inset by one pixel even without a bevel. A plain panel covering 0..99 has the
    // work area 1..98 and leaves its outer ring unpainted; with a black frame the work area is
    // 2..97.
    ++left, ++top;
    const QRect work(QPoint(left, top), QPoint(right - 1, bottom - 1));
    painter.fillRect(work, face);
    return work;
}

void PaintPanelText(QPainter& painter, const QRect& work, int flags, const QString& text,
                    const QColor& colour)
{
    const QSize cell = PanelCell(painter, flags);
    // Text taller than the panel starts at the top and loses its lower part, instead of starting
    // above the work area.
    const int offset = std::max((work.height() - cell.height()) / 2, 0);
    // Only placed texts need their byte length; the tables draw hundreds of cells a paint.
    int x = work.left() + 2;
    // Right alignment wins over centring. With a work area of 0..99, an 8-pixel cell and 4 bytes,
    // right-aligned text starts at 99 - 32 - 2 = 65 and centred text at (100 - 32) / 2 = 34.
    if (flags & kPanelRight)
        x = work.right() - cell.width() * ByteLength(text) - 2;
    else if (flags & kPanelCentre)
        x = work.left() + (work.width() - cell.width() * ByteLength(text)) / 2;
    painter.save();
    // This clip replaces the one the caller had; the save and restore around it bring back the
    // caller's clip and pen.
    painter.setClipRect(work);
    painter.setPen(colour);
    if (flags & kPanelVertical) {
        int y = work.top() + 1;
        for (const QChar c : text) {
            // Stops once a character would start on the last row or below. One that starts higher
            // but does not fit is drawn and clipped.
            if (y >= work.bottom())
                break;
            painter.drawText(QRect(x, y, work.width(), cell.height()), Qt::AlignLeft | Qt::AlignTop, c);
            // Lines overlap by one pixel: with a 16-pixel cell they start 1, 16 and 31 pixels
            // below the top.
            y += cell.height() - 1;
        }
    } else {
        painter.drawText(QRect(x, work.top() + offset, work.right() - x + 1, cell.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter.restore();
}

}  // namespace

void DrawPanel(QPainter& painter, const QRect& rect, int flags, const QString& text)
{
    DrawPanelInColour(painter, rect, flags, text, Qt::black);
}

void DrawPanelInColour(QPainter& painter, const QRect& rect, int flags, const QString& text, const QColor& colour)
{
    const QRect work = PaintPanelBody(painter, rect, flags, kPanelFace);
    if (!text.isEmpty())
        PaintPanelText(painter, work, flags, text, colour);
}

void DrawCampPanel(QPainter& painter, const QRect& rect, int flags, const QString& text, int camp)
{
    // Both tables below are read with this index, so it is brought into range once for colour and
    // brightness.
    const int index = camp >= 0 && camp < kCampColorCount ? camp : 0;
    const QRect work = PaintPanelBody(painter, rect, flags, ToQColor(CampColor[index]));
    if (!text.isEmpty())
        PaintPanelText(painter, work, flags, text,
                       CampBrightness[index] <= kDarkBrightness ? Qt::white : Qt::black);
}

void DrawBevelFrame(QPainter& painter, const QRect& rect, int flags)
{
    // kBevelFill by itself paints nothing, since the fill comes after this return.
    if (!(flags & (kBevelRaised | kBevelSunken)))
        return;
    const bool raised = flags & kBevelRaised;
    painter.save();
    QRect r = rect.adjusted(0, 0, -1, -1);
    for (int ring = 0; ring < 2; ++ring) {
        painter.setPen(raised ? Qt::white : kPanelShadow);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(raised ? kPanelShadow : Qt::white);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    if (flags & kBevelFill)
        painter.fillRect(rect.adjusted(2, 2, -2, -2), kPanelFace);
    painter.restore();
}

void DrawGauge(QPainter& painter, const QRect& rect, int value, int maximum, QColor colour)
{
    constexpr int kMinWidth = 6, kMinHeight = 5;  ///< smaller gauges are not drawn
    // At the minimum of 6 x 5 the two-pixel inset below still leaves a bar area of 2 x 1.
    if (rect.width() < kMinWidth || rect.height() < kMinHeight)
        return;
    const int percent = GaugePercent(value, maximum);
    if (!colour.isValid()) {
        // The order must match the values of GaugeColourOf, which index this table.
        static const QColor kByPercent[] = {Qt::red, Qt::yellow, Qt::green};
        colour = kByPercent[int(GaugeColourOf(percent))];
    }
    DrawPanel(painter, rect, kPanelSunken);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    // At 0 or 1 percent no bar is painted. The width rounds down: 30 percent of 50 pixels gives
    // 15.
    if (percent > 1)
        painter.fillRect(QRect(inner.left(), inner.top(), inner.width() * percent / 100, inner.height()),
                         colour);
    // Drawn after the bar so that the marks stay visible on it, in whatever pen the caller has
    // set. An inner width of 40 puts them at 10, 20 and 30.
    for (int tick : {25, 50, 75}) {
        const int x = tick * inner.width() / 100 + inner.left();
        painter.drawLine(x, inner.top(), x, inner.bottom());
    }
}

void InstallFontSubstitutions()
{
    QFont::insertSubstitution(kGothicFace, "IPAGothic");
    QFont::insertSubstitution(kPGothicFace, "IPAPGothic");
    QFont::insertSubstitution(kMinchoFace, "IPAMincho");
    QFont::insertSubstitution(kFixedSysFace, "IPAGothic");
}

int DialogFontPixels(int points)
{
    constexpr int kDialogDpi = 96, kPointsPerInch = 72;
    // Adding half the divisor rounds to the nearest pixel: 8 points give (768 + 36) / 72 = 11,
    // where plain division would give 10.
    return (points * kDialogDpi + kPointsPerInch / 2) / kPointsPerInch;
}

QFont CreateDialogFont(const char* face, int points)
{
    QFont font(QString::fromUtf8(face));
    // Qt refuses a pixel size below 1.
    font.setPixelSize(std::max(DialogFontPixels(points), 1));
    // Compares the characters, not the pointers, so a face name from any source matches. The face
    // must not be null.
    if (std::string_view(face) == kFixedSysFace || std::string_view(face) == kGothicFace) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

void TextOutWithFont(QPainter& painter, int x, int y, const QString& text, int height, bool vertical, bool gothic)
{
    const QFont saved = painter.font();
    const QFont font = CreateJapaneseFont(height, gothic);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    if (!vertical) {
        // The y given is the top of the text while drawText wants the baseline, hence the ascent.
        painter.drawText(x, y + metrics.ascent(), text);
    } else {
        int line = 0;
        for (const QChar c : text)
            painter.drawText(x, y + metrics.ascent() + metrics.height() * line++, QString(c));
    }
    painter.setFont(saved);
}

QFont CreateJapaneseFont(int height, bool gothic)
{
    QFont font(gothic ? kGothicFace : kMinchoFace);
    font.setPixelSize(std::max(height, 1));
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QRect GetDesktopWorkRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed size stands in, so callers need no check.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void KeepWindowOnDesktop(QWidget* window, QWidget* area, const QRect& rect)
{
    if (!window || window->isMaximized())
        return;
    const QRect bounds = area ? area->rect() : GetDesktopWorkRect();
    // PixelRect takes exclusive edges; QRect's own right() and bottom() would be one less.
    const PixelRect r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    int x = 0, y = 0;
    if (KeepOnDesktop(r, bounds.width(), bounds.height(), x, y))
        window->move(x, y);
}

void CentreWindowOnWorkArea(QWidget* window, int mode)
{
    if (!window)
        return;
    const QRect work = GetDesktopWorkRect();
    // The frame's size includes title bar and borders, so the window is placed as a whole.
    const QSize size = window->frameGeometry().size();
    const int x = work.width() / 2 + work.left() - size.width() / 2;
    // Any mode other than 0 and 1 acts as 2. For a work height of 1000 and a window of 200 the
    // tops are 400, 500 and 300, before the work area's own top is added.
    const int y = mode == 0 ? work.height() / 2 - size.height() / 2
                : mode == 1 ? work.height() / 2
                            : work.height() / 2 - size.height();
    window->move(x, y + work.top());
}

void CentreWindowOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    const QSize client = window->size();
    const int x = client.width() < screenSize.width() ? (screenSize.width() - client.width()) / 2 : 0;
    const int y = client.height() < screenSize.height() ? (screenSize.height() - client.height()) / 2 : 0;
    window->move(x, y);
    window->update();
}

void FitWindowToClientSize(QWidget* window, int width, int height)
{
    if (!window || window->isMaximized() || window->isMinimized())
        return;
    if (window->size() != QSize(width, height))
        window->resize(width, height);
}

void ToggleWaitCursor()
{
    // Qt keeps override cursors on a stack; the flag makes each push meet exactly one pop.
    if (!waitCursorShown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    waitCursorShown = !waitCursorShown;
}

int SliderScrollCode(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return 0;
    case QAbstractSlider::SliderSingleStepAdd: return 1;
    case QAbstractSlider::SliderPageStepSub: return 2;
    case QAbstractSlider::SliderPageStepAdd: return 3;
    case QAbstractSlider::SliderMove: return 4;
    default: return -1;
    }
}

QColor ToQColor(GameRgb rgb) { return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)); }

// The range check comes before the cast, which would turn a negative camp into a huge index.
QColor CampQColor(int camp) { return ToQColor(CampColor[size_t(camp >= 0 && camp < kCampColorCount ? camp : 0)]); }
