// The weapon, terrain and move-type tables as item lists.
#include "windows/weapon_tables.h"

#include <algorithm>
#include <string_view>

#include "data/game_block.h"
#include "data/master_tables.h"
#include "plat/sjis.h"
#include "windows/info_pages.h"

namespace {

// Produces the weapon, terrain and move-type tables in the same three steps: a build function
// collects the listed numbers, a layout function works out how many rows fit and how far the view
// may scroll, and a paint function emits items from the scroll position on. The rows or columns
// must be filled before the layout, because the scroll limits come from their count. Painting
// relies on the fit counts of the last layout, so a size change needs a new layout first.
constexpr int kLabelPieceBytes = 2;  ///< a class label's header line: one double-byte character
constexpr int kLabelPieces = 3;
constexpr const char* kWeaponFigureLabels[] = {"射程", "貫通", "破壊"};
constexpr int kMoveNameBytes = 6;    ///< a terrain column's vertical label
constexpr int kBuildingNameSkip = 2; ///< building names lose their first character there
constexpr int kMoveBuildingColumns = 7;
constexpr int kDefenceChars = 3;
constexpr int kTextCell = kItemSunken | kItemTableCell;

/// The UTF-8 text of the bytes of a Shift-JIS field from `skip` on, `width` at most, both cut
/// on character boundaries.
std::string SjisSlice(const char* field, size_t fieldWidth, size_t skip, size_t width)
{
    // A name that fills its field has no terminating zero, so the search stops at the field width.
    std::string_view bytes(field, std::find(field, field + fieldWidth, '\0') - field);
    size_t start = 0;
    // Steps over whole characters, so `start` cannot land on the second byte of one; a double-byte
    // character lying across `skip` is dropped entirely.
    while (start < skip && start < bytes.size())
        start += plat::IsSjisLeadByte(static_cast<unsigned char>(bytes[start])) ? 2 : 1;
    // A lead byte at the very end can carry `start` one past the text, which `substr` would answer
    // with an exception.
    if (start >= bytes.size())
        return {};
    return plat::SjisToUtf8(std::string(plat::CutSjis(bytes.substr(start), width)));
}

/// x of the three figure cells: 4, 2W + 16, 4W + 28.
int FigureX(const TableCharCell& cell, int i) { return 4 + i * (2 * cell.width + 12); }

}  // namespace

std::vector<uint8_t> BuildWeaponRows()
{
    std::vector<uint8_t> rows;
    for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
        const Weapon& w = WeaponAt(weapon);
        // Weapon 0 is not left out here; if it had a figure it would take a row, which
        // `PaintWeaponList` leaves blank and `WeaponAtPoint` answers with -1.
        if (w.range != 0 || w.penetration != 0 || w.power != 0)
            rows.push_back(uint8_t(weapon));
    }
    return rows;
}

// Cuts in Shift-JIS because there a full-width character is two bytes, which is one header line.
// The result has three pieces even for a short label, and `PaintWeaponList` relies on that when it
// indexes them.
std::vector<std::string> WeaponClassPieces(const char* label)
{
    const std::string sjis = plat::Utf8ToSjis(label);
    std::string_view rest = sjis;
    std::vector<std::string> pieces;
    for (int i = 0; i < kLabelPieces; ++i) {
        const std::string_view piece = plat::CutSjis(rest, kLabelPieceBytes);
        pieces.push_back(plat::SjisToUtf8(std::string(piece)));
        rest.remove_prefix(piece.size());
    }
    return pieces;
}

void LayoutWeaponList(WeaponListView& view, const TableCharCell& cell, int width, int height)
{
    const int count = int(view.rows.size());
    view.width = width;
    view.height = height;
    // A row holds two text lines plus 8 pixels: with a cell height of 16 it takes 40, so a height
    // of 200 fits 5. The minimum of 1 covers a client too low for one row.
    view.rowsFit = std::max(height / (2 * cell.height + 8), 1);
    // With 12 weapons and 5 rows fitting the limit is 8, while the step below pulls a top row
    // beyond 7 back to 7, so that the last page is full.
    view.verticalLimit = std::max(count - view.rowsFit + 1, 0);
    if (view.verticalLimit == 0)
        view.top = 0;
    else if (view.top + view.rowsFit > count)
        view.top = std::max(count - view.rowsFit, 0);
}

void PaintWeaponList(InfoItems& items, const WeaponListView& view, const TableCharCell& cell)
{
    const int W = cell.width, H = cell.height;
    InfoPainter p(items, InfoMetrics{});
    p.Panel(0, 0, view.width, 3 * H + 2, kItemRaised);
    for (int i = 0; i < 3; ++i)
        p.Panel(FigureX(cell, i), H, FigureX(cell, i) + 2 * W + 8, 3 * H, kItemRaised | kItemVertical | kItemTableCell,
                kWeaponFigureLabels[i]);
    const int classX = 16 * W + 16, classStep = 2 * W + 12;
    int x = classX;
    // Scrolling sideways changes the first class, not the positions: whichever class comes first
    // is drawn at `classX`. With `firstClass` 7 a single column is left.
    for (int c = view.firstClass; c < kWeaponClassShown; ++c, x += classStep) {
        p.Panel(x - 2, 2, x + 2 * W + 4, 3 * H, kItemRaised);
        const std::vector<std::string> pieces = WeaponClassPieces(WeaponClassColumns[c].name);
        p.Label(x, 4, pieces[0]);
        p.Label(x, H + 2, pieces[1]);
        p.Label(x, 2 * H, pieces[2]);
    }
    int y = 3 * H + 4;
    // One row more than fits is laid out, so that a partly visible row at the bottom is filled
    // too.
    for (int j = 0; j < view.rowsFit + 1; ++j, y += 2 * H + 8) {
        p.Panel(0, y - 2, view.width, y + 2 * H + 6, kItemRaised);
        const int position = view.top + j;
        // The row's background is already in place here, so places past the end of the list show
        // an empty band.
        if (position < 0 || position >= int(view.rows.size()) || view.rows[position] == 0)
            continue;
        const Weapon& weapon = WeaponAt(view.rows[position]);
        p.Panel(4, y, 15 * W + 12, y + H, kTextCell, InfoFieldText(weapon.name, sizeof weapon.name));
        const int figures[] = {weapon.range, weapon.penetration, weapon.power};
        for (int i = 0; i < 3; ++i)
            p.Panel(FigureX(cell, i), y + H + 2, FigureX(cell, i) + 2 * W + 8, y + 2 * H + 2, kTextCell,
                    std::to_string(figures[i]));
        x = classX;
        for (int c = view.firstClass; c < kWeaponClassShown; ++c, x += classStep) {
            // The column's position on screen is not the index of the hit arrays; the column table
            // translates it. The upper figure is the hit rate in attack, the lower one in defence.
            const int targetClass = WeaponClassColumns[c].targetClass;
            p.Panel(x - 2, y, x + 2 * W + 4, y + 2 * H + 2, kItemSunken);
            p.Label(x, y + 2, std::to_string(weapon.attackHit[targetClass]));
            p.Label(x, y + H + 2, std::to_string(weapon.defendHit[targetClass]));
        }
    }
}

int WeaponRowAt(const WeaponListView& view, const TableCharCell& cell, int y)
{
    // Uses the same row height as `PaintWeaponList`, and the two must change together. With a cell
    // height of 16 and top row 3, `y` 130 gives (130 - 48) / 40 = 2, so index 5.
    const int position = (y - 3 * cell.height) / (2 * cell.height + 8) + view.top;
    return position >= 0 && position < int(view.rows.size()) ? position : -1;
}

int WeaponAtPoint(const WeaponListView& view, const TableCharCell& cell, int y)
{
    const int position = WeaponRowAt(view, cell, y);
    return position < 0 || view.rows[position] == 0 ? -1 : view.rows[position];
}

std::vector<uint8_t> BuildHexRows()
{
    std::vector<uint8_t> rows;
    for (int code = 0; code < kHexNameCount; ++code)
        if (HexNameAt(code).listFlag == 0)
            rows.push_back(uint8_t(code + 1));
    return rows;
}

// The minimum leaves room for the 16-pixel terrain icon when the font is small.
int HexRowHeight(const TableCharCell& cell) { return std::max(cell.height + 4, 24); }

std::string TerrainDefenceText(int percent)
{
    std::string text = std::to_string(percent) + "%";
    // Three characters hold a two-digit figure with its sign: 30 gives "30%", but 100 loses the
    // sign and gives "100".
    return text.substr(0, kDefenceChars);
}

void LayoutHexList(HexListView& view, const TableCharCell& cell, int width, int height)
{
    view.width = width;
    view.height = height;
    // Counts one row less than fits under the heading, and the limit takes off one more to match.
    // With a height of 300 and a cell height of 16, 280 / 24 is 11, so `rowsFit` is 10; 40 rows
    // then give a limit of 29, where rows 29..39 are in full view.
    view.rowsFit = (height - cell.height - 4) / HexRowHeight(cell) - 1;
    view.verticalLimit = std::max(int(view.rows.size()) - view.rowsFit - 1, 0);
}

void PaintHexList(InfoItems& items, const HexListView& view, const TableCharCell& cell, bool hasIcons)
{
    const int W = cell.width, H = cell.height, rowHeight = HexRowHeight(cell);
    InfoPainter p(items, InfoMetrics{});
    p.Panel(24, 1, 8 * W + 36, H + 2, kItemRaised | kItemTableCell, "地形名");
    p.Panel(8 * W + 40, 1, 16 * W + 52, H + 2, kItemRaised | kItemTableCell, "防御率");
    int y = H + 4;
    for (int j = 0; j < view.rowsFit + 2; ++j, y += rowHeight) {
        const int position = view.top + j;
        // Backgrounds go on past the listed rows, but stop at the number of terrain codes.
        if (position < 0 || position >= kHexNameCount)
            continue;
        p.Panel(0, y, view.width, y + rowHeight - 1, kItemRaised);
        if (position >= int(view.rows.size()) || view.rows[position] == 0)
            continue;
        const int code = view.rows[position] - 1;
        const HexName& terrain = HexNameAt(code);
        if (hasIcons)
            p.Picture(kInfoPictureHexIcons, 4, y + 1, kTerrainIconSize, kTerrainIconSize,
                      kTerrainIconSize * (code % kTerrainIconsPerRow), kTerrainIconSize * (code / kTerrainIconsPerRow),
                      kPictureCopy);
        p.Panel(24, y + 1, 8 * W + 36, y + H + 2, kTextCell, InfoFieldText(terrain.name, sizeof terrain.name));
        p.Panel(8 * W + 40, y + 1, 16 * W + 52, y + H + 2, kTextCell, TerrainDefenceText(terrain.defence));
    }
}

std::vector<MoveColumn> BuildMoveColumns()
{
    // Railway and road have one cost each, so their index is a filler that neither the label nor
    // the cost reads.
    std::vector<MoveColumn> columns{{MoveColumn::Railway, 0}, {MoveColumn::Road, 0}};
    for (int cls = 0; cls < kMoveBuildingColumns; ++cls)
        columns.push_back({MoveColumn::Building, cls});
    for (int code = 0; code < kNaturalTerrainCount; ++code)
        if (HexNameAt(code).listFlag == 0)
            columns.push_back({MoveColumn::Terrain, code});
    return columns;
}

std::string MoveColumnLabel(const MoveColumn& column)
{
    switch (column.kind) {
    case MoveColumn::Railway: return "鉄道";
    case MoveColumn::Road: return "道路";
    case MoveColumn::Building: {
        // The codes of a building class follow one another, so the first code of the class lends
        // its name to the column.
        const HexName& building = HexNameAt(kFirstBuildingCode + column.index * kCodesPerBuildingClass);
        return SjisSlice(building.name, sizeof building.name, kBuildingNameSkip, kMoveNameBytes);
    }
    case MoveColumn::Terrain: {
        const HexName& terrain = HexNameAt(column.index);
        return SjisSlice(terrain.name, sizeof terrain.name, 0, kMoveNameBytes);
    }
    }
    return {};
}

int MoveColumnCost(int moveType, const MoveColumn& column)
{
    // Only the move type is checked; the column's index goes straight into the cost arrays, so
    // columns should come from `BuildMoveColumns`.
    if (moveType < 0 || moveType >= kMoveTypeCount)
        return 0;
    const MoveType& type = MoveTypes[moveType];
    switch (column.kind) {
    case MoveColumn::Railway: return type.railCost;
    case MoveColumn::Road: return type.roadCost;
    case MoveColumn::Building: return type.buildingCost[column.index];
    case MoveColumn::Terrain: return type.terrainCost[column.index];
    }
    return 0;
}

void LayoutMoveList(MoveListView& view, const TableCharCell& cell, int width, int height)
{
    const int W = cell.width, H = cell.height, count = int(view.columns.size());
    view.width = width;
    view.height = height;
    // With a cell height of 16, a height of 200 gives 168 / 16 = 10 rows, and the 16 listed types
    // leave a limit of 6.
    view.rowsFit = std::max((height - 2 * H) / H, 0);
    view.verticalLimit = std::max(kMoveListRows - view.rowsFit, 0);
    // A client narrower than 14W fits no column, not a negative number of them.
    view.columnsFit = std::max((width - 14 * W) / (3 * W), 0);
    // With a cell width of 8, a width of 400 fits (400 - 112) / 24 = 12 columns; 20 columns then
    // leave 8 steps to scroll.
    view.horizontalLimit = std::max(count - view.columnsFit, 0);
}

void PaintMoveList(InfoItems& items, const MoveListView& view, const TableCharCell& cell)
{
    const int W = cell.width, H = cell.height, count = int(view.columns.size());
    InfoPainter p(items, InfoMetrics{});
    p.Label(8 * W, 0, "地形名");
    p.Label(4, 2 * H, "移動型式");
    // Capped at the column count, so a wide client or a far scroll position does not read past the
    // end.
    const int lastColumn = std::min(view.firstColumn + view.columnsFit, count);
    int x = 15 * W;
    for (int c = view.firstColumn; c < lastColumn; ++c, x += 3 * W)
        p.Panel(x - 2, 0, x + 2 * W + 3, 3 * H + 1, kItemRaised | kItemVertical | kItemTableCell,
                MoveColumnLabel(view.columns[c]));
    int y = 3 * H + 1;
    for (int j = 0; j < view.rowsFit; ++j, y += H) {
        const int moveType = view.top + j;
        if (moveType >= kMoveListRows)
            continue;
        const MoveType& type = MoveTypes[moveType];
        p.Panel(0, y, 14 * W + 2, y + H, kItemRaised | kItemTableCell, InfoFieldText(type.name, sizeof type.name));
        // One sunken band serves the whole row and is added before the cost labels that lie on it.
        p.Panel(15 * W - 2, y, view.width, y + H, kItemSunken);
        x = 15 * W;
        // Starts and steps exactly as the header loop does, which keeps each cost under its own
        // label.
        for (int c = view.firstColumn; c < lastColumn; ++c, x += 3 * W)
            p.Label(x, y, std::to_string(MoveColumnCost(moveType, view.columns[c])));
    }
}
