// The window toolkit: panels, bevels and gauges as the game draws them, Japanese
// fonts, window placement and the wait cursor.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "display/game_colors.h"
#include "shell/window_rules.h"

class QPainter;
class QWidget;

// Flags of DrawPanel.
inline constexpr int kPanelRaised = 0x01;
inline constexpr int kPanelSunken = 0x02;
inline constexpr int kPanelBlackFrame = 0x04;
inline constexpr int kPanelRight = 0x08;     ///< right-aligned text
inline constexpr int kPanelCentre = 0x10;    ///< centred text (with the context's font)
inline constexpr int kPanelOwnFont = 0x20;   ///< measure the context's font
inline constexpr int kPanelVertical = 0x40;  ///< one double-byte character per line
inline constexpr int kPanelTableCell = 0x80; ///< measure with the table windows' cell

// Flags of DrawBevelFrame.
inline constexpr int kBevelRaised = 0x01;
inline constexpr int kBevelSunken = 0x02;
inline constexpr int kBevelFill = 0x04;

inline const QColor kPanelFace{192, 192, 192};   ///< the face of panels
inline const QColor kPanelShadow{128, 128, 128}; ///< the dark edge of a raised panel

/// A panel with an optional text; `rect` is in the painter's coordinates, right and
/// bottom exclusive as the game gives them.
/// A game colour as Qt's.
QColor ToQColor(GameRgb rgb);
/// The colour of camp 0..9 (`CampColor`); any other number reads as 0, no camp.
QColor CampQColor(int camp);

void DrawPanel(QPainter& painter, const QRect& rect, int flags, const QString& text = {});
/// The same with the text in `colour`.
void DrawPanelInColour(QPainter& painter, const QRect& rect, int flags, const QString& text, const QColor& colour);
/// A panel in camp colour 0..9 with white or black text by its brightness.
void DrawCampPanel(QPainter& painter, const QRect& rect, int flags, const QString& text, int camp);
void DrawBevelFrame(QPainter& painter, const QRect& rect, int flags);
/// A bar gauge; colour invalid = by the percentage (red, yellow, green).
void DrawGauge(QPainter& painter, const QRect& rect, int value, int maximum, QColor colour = {});

/// Maps "ＭＳ ゴシック", "ＭＳ Ｐゴシック" and "ＭＳ 明朝" to the installed IPA fonts.
void InstallFontSubstitutions();
/// A fixed-pitch Japanese font of `height` pixels, gothic or mincho.
QFont CreateJapaneseFont(int height, bool gothic);
inline constexpr const char* kGothicFace = "ＭＳ ゴシック";
inline constexpr const char* kMinchoFace = "ＭＳ 明朝";
inline constexpr const char* kPGothicFace = "ＭＳ Ｐゴシック";
inline constexpr const char* kFixedSysFace = "FixedSys";  ///< mapped to the fixed-pitch gothic
/// The pixel height of a dialog font of `points`, taken at 96 dpi on any display (9 pt 12 px).
int DialogFontPixels(int points);
/// The font of a dialog template: `face` at `points` as pixels at 96 dpi.
QFont CreateDialogFont(const char* face, int points);
/// `TextOutWithFont`: `text` at (x, y) (its top-left) in a Japanese font of `height` pixels;
/// vertically one character per line when `vertical`.
void TextOutWithFont(QPainter& painter, int x, int y, const QString& text, int height, bool vertical, bool gothic);

/// The desktop's work area.
QRect GetDesktopWorkRect();
/// Moves a window back onto the work area (or `area`'s rectangle) when it is off it.
void KeepWindowOnDesktop(QWidget* window, QWidget* area, const QRect& rect);
/// The scroll code of a scroll bar's action as `ClampScrollPos` counts them (0 line up, 1 line
/// down, 2 page up, 3 page down, 4 thumb); -1 for any other action.
int SliderScrollCode(int action);
/// Mode 0 centres vertically, 1 puts the top edge, 2 the bottom edge at the middle.
void CentreWindowOnWorkArea(QWidget* window, int mode);
/// `CentreWindowOnScreen`: centres the window's client area on the screen (at 0 in a
/// direction where it is not smaller than the screen).
void CentreWindowOnScreen(QWidget* window);
/// Resizes a window so that its client area becomes width x height.
void FitWindowToClientSize(QWidget* window, int width, int height);
/// Shows the wait cursor, or puts the previous cursor back; calls come in pairs.
void ToggleWaitCursor();
