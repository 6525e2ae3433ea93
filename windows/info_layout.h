// Pages of the information windows as lists of drawing items: the layouts turn records and
// the font's metrics into items, and one renderer in windows/qt/ draws any list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// Flags of a panel item (the toolkit's panel flags).
inline constexpr int kItemRaised = 0x01;
inline constexpr int kItemSunken = 0x02;
inline constexpr int kItemVertical = 0x60;  ///< with 0x40 one character per line
inline constexpr int kItemRight = 0x08;      ///< right-aligned text
inline constexpr int kItemTableCell = 0x80;  ///< text measured in the table windows' cell

enum class InfoItemKind {
    Panel,      ///< rectangle with flags and text; `camp` > 0 rewrites the text in its colour
    CampPanel,  ///< rectangle with flags and text on the colour of `camp`
    Label,      ///< transparent text at (left, top)
    Mark,       ///< troop mark `id` in colour `value`, w x h at (left, top)
    Flag,       ///< camp flag `id` of size `value` at (left, top)
    CarryMark,  ///< carry mark `id`
    SkillIcon,  ///< skill icon `id`, stretched to the rectangle
    Picture,    ///< the page's picture `id` (a InfoPicture), source at (sx, sy), w x h, `value` raster mode
    Gauge,      ///< bar gauge of `value` out of `id` in the panel's blue
};

/// Pictures a page may place; the renderer is handed them by the window.
enum InfoPicture {
    kInfoPictureWorld = 0,  ///< the world overview
    kInfoPictureFace = 1,   ///< the held commander face
    kInfoPictureUnit = 2,   ///< the unit-type picture (image over mask)
    kInfoPicturePanel = 3,  ///< the selected-troop panel's backdrop (240 x 236)
    kInfoPictureAntiMissile = 4,  ///< its anti-missile mark (28 x 12)
    kInfoPicturePips = 5,   ///< its action and move pips (50 x 16)
    kInfoPictureAmmo = 6,   ///< the shared ammunition glyphs (88 x 16)
    kInfoPictureClassMarks = 7,  ///< the class marks "q7mark.bmp", 16 x 16 cells, 8 a row
    kInfoPictureHexIcons = 8,  ///< the 16 x 16 terrain icons, 32 a row ("Q7HEX16R.BMP")
};

/// How a picture item combines with what lies below.
inline constexpr int kPictureCopy = 0;
inline constexpr int kPictureAnd = 1;
inline constexpr int kPictureOr = 2;

struct InfoItem {
    InfoItemKind kind = InfoItemKind::Panel;
    int left = 0, top = 0, right = 0, bottom = 0;  ///< right and bottom exclusive
    int flags = 0;
    std::string text;  ///< UTF-8
    int camp = 0;      ///< colour of a coloured panel; 0 none
    int id = 0;
    int value = 0;
    int sx = 0, sy = 0;  ///< picture source corner
    int textRgb = -1;    ///< a panel's text colour 0xRRGGBB; −1 the panel's own
};

using InfoItems = std::vector<InfoItem>;

/// Font metrics and the sizes of the pictures a page reads.
struct InfoMetrics {
    int cw = 10;  ///< average character width, until the font is measured
    int lh = 15;  ///< line height with leading
    int clientWidth = 0;
    int clientHeight = 0;
    int faceWidth = 0, faceHeight = 0;  ///< the held face, 0 without one
    int pictureWidth = 0, pictureHeight = 0;  ///< the unit picture, both halves
    int cellWidth = 8, cellHeight = 16;  ///< the display's character cell
    int H() const { return lh / 2; }
};

/// Appends items to a list; the layouts read like the steps of their page.
class InfoPainter {
public:
    InfoPainter(InfoItems& items, const InfoMetrics& m) : items_(items), m_(m) {}

    void Panel(int l, int t, int r, int b, int flags, std::string text = {}, int camp = 0);
    /// A panel on the colour of `camp`, its text white or black by the colour's brightness.
    void CampPanel(int l, int t, int r, int b, int flags, std::string text, int camp);
    void Label(int x, int y, std::string text);
    /// A sunken value cell of `chars` characters at (x, y).
    void ValueCell(int x, int y, int chars, std::string text, int camp = 0);
    /// A label and its value cell `offset` characters right of it; answers the cell's x.
    int LabelCell(int x, int y, const char* label, int offset, int chars, std::string text, int camp = 0);
    void Mark(int x, int y, int mark, int colour, int w = 0, int h = 0);
    void Flag(int x, int y, int flag, int size);
    void CarryMark(int x, int y, int mark);
    void SkillIcon(int x, int y, int w, int h, int icon);
    void Picture(int picture, int x, int y, int w, int h, int sx, int sy, int mode);
    /// A gauge in the rectangle; `value` of `maximum`.
    void Gauge(int l, int t, int r, int b, int value, int maximum);

    const InfoMetrics& M() const { return m_; }

private:
    InfoItems& items_;
    const InfoMetrics& m_;
};

/// A terminated Shift-JIS text of the tables as UTF-8.
std::string InfoText(const char* sjis);
/// A fixed-width Shift-JIS field as UTF-8.
std::string InfoFieldText(const char* field, size_t width);

/// printf into a std::string, for the pages' number formats.
std::string FormatText(const char* format, long value);
