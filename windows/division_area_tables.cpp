// The division and area tables as item lists.
#include "windows/division_area_tables.h"

#include <algorithm>

#include "data/battle_types.h"
#include "data/campaign_types.h"
#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/name_tables.h"
#include "windows/list_geometry.h"

namespace {

// Lays out and paints two scrolling tables, each a heading band above raised rows. The division
// table keeps its own row list, which must be rebuilt when the battle's participants change;
// painting looks up each participant and its division again from the stored number. The area table
// needs no list, because a row's position is the area index. Both share the row step and the
// fitting of the top row, so layout has to run before painting.
struct TableColumn {
    const char* heading;
    int cells;  ///< width in list cells
};
constexpr TableColumn kDivColumns[kDivListColumns] = {
    {"旗", 4}, {"軍団名", 14}, {"方向", 5}, {"援軍", 6}, {"部隊内容", 20}};
constexpr TableColumn kAreaTableColumns[kAreaListColumns] = {
    {"XY", 2}, {"地域名", 20}, {"建物", 4}, {"内容", 6}};

constexpr int kFlagMedium = 2;
constexpr int kMarkStep = 18;  ///< troop marks of a division row, 17 wide

constexpr int kTextCell = kItemSunken | kItemTableCell;

int RowStep(const TableCharCell& cell) { return cell.height + 4; }
// The band ends at H + 4, and each row's raised panel starts 2 pixels above its text, so the first
// panel touches the band.
int FirstRowY(const TableCharCell& cell) { return cell.height + 6; }
/// Both tables' rows that fit below their heading band.
int RowsBelowBand(const TableCharCell& cell, int height)
{
    // Height 220 with a 16 pixel cell gives (220 - 20) / 20 = 10 rows; a window lower than the
    // band gives 0.
    return std::max((height - cell.height - 4) / RowStep(cell), 0);
}

/// A list's vertical limit and its top row pulled back so that the last page stays full.
void FitRows(int count, int rowsFit, int& top, int& limit)
{
    // Both results go back through the references, so `rowsFit` must be up to date before the
    // call.
    limit = ListScrollLimit(count, rowsFit);
    top = PullBackTopRow(top, count, rowsFit);
}

/// The division a participant entry brings, or null (a free entry, a number outside 1..128).
const Division* ParticipantDivision(int entry)
{
    if (entry < 0 || entry >= kParticipantCount)
        return nullptr;
    const BattleParticipant& p = TheBattleRecord.participants[entry];
    if (p.camp == 0 || p.division < 1 || p.division > kDivisionCount)
        return nullptr;
    const Division& division = Divisions[p.division - 1];
    return &division;
}

// Dereferences the looked-up division without a test, so the caller must have checked that
// `ParticipantDivision` is not null.
void PaintDivisionRow(InfoPainter& p, const DivListView& view, const TableCharCell& cell, int entry, int y)
{
    const BattleParticipant& participant = TheBattleRecord.participants[entry];
    const Division& division = *ParticipantDivision(entry);
    const int W = cell.width, H = cell.height;
    p.Panel(0, y - 2, view.width, y + H + 2, kItemRaised);
    int x = 4;
    // x starts at 4 whichever column is first, so the remaining columns move left. The flag column
    // scrolls away like the others.
    for (int column = view.firstColumn; column < kDivListColumns; ++column) {
        const int width = kDivColumns[column].cells * W;
        switch (column) {
        case 0:
            // Guards the index into `Camps`. Without a valid camp the cell stays empty but keeps
            // its width.
            if (IsCampNoValid(division.camp))
                p.Flag(x, y, Camps[division.camp - 1].series, kFlagMedium);
            break;
        case 1:
            p.Panel(x, y, x + width, y + H + 1, kTextCell, InfoFieldText(division.name, sizeof division.name));
            break;
        case 2: p.Panel(x, y, x + width, y + H + 1, kTextCell, EntrySideText(participant.side)); break;
        case 3: p.Panel(x, y, x + width, y + H + 1, kTextCell, ArrivalText(participant.arrivalTurn)); break;
        default: {
            int markX = x;
            for (uint16_t troopNo : division.troops) {
                // The number is checked before the record is read. A skipped troop does not
                // advance `markX`, so the marks stand without gaps.
                if (!IsTroopNo(troopNo) || Troops[troopNo - 1].camp == 0)
                    continue;
                const Troop& troop = Troops[troopNo - 1];
                p.Mark(markX, y, troop.mk, troop.camp);
                markX += kMarkStep;
            }
        }
        }
        x += width + 4;
    }
}

}  // namespace

void RebuildDivList(DivListView& view, const TableCharCell& cell)
{
    // The columns go back to the first one, while the top row is kept and only pulled back if the
    // list became shorter.
    view.firstColumn = 0;
    view.rows.clear();
    // Rows store the entry number plus one, so entry 0 is kept as 1; `PaintDivList` subtracts it
    // again.
    for (int entry = 0; entry < kParticipantCount; ++entry)
        if (TheBattleRecord.participants[entry].camp != 0)
            view.rows.push_back(uint8_t(entry + 1));
    // Uses the height left by the last layout, so a rebuild needs no new size.
    view.rowsFit = RowsBelowBand(cell, view.height);
    FitRows(int(view.rows.size()), view.rowsFit, view.top, view.verticalLimit);
}

std::string EntrySideText(int side) { return EntrySideNames[side]; }

// Only a turn still ahead counts: on turn 3 an arrival on turn 4 is marked, one on turn 3 is not.
std::string ArrivalText(int arrivalTurn) { return arrivalTurn > TheBattleRecord.turn ? "予定" : ""; }

void LayoutDivList(DivListView& view, const TableCharCell& cell, int width, int height)
{
    view.width = width;
    view.height = height;
    view.rowsFit = RowsBelowBand(cell, height);
    FitRows(int(view.rows.size()), view.rowsFit, view.top, view.verticalLimit);
}

void PaintDivList(InfoItems& items, const DivListView& view, const TableCharCell& cell)
{
    const int W = cell.width, H = cell.height;
    InfoPainter p(items, InfoMetrics{});
    p.Panel(0, 0, view.width, H + 4, kItemRaised);
    int x = 4;
    for (int column = view.firstColumn; column < kDivListColumns; ++column) {
        const int width = kDivColumns[column].cells * W;
        p.Panel(x, 2, x + width, H + 3, kTextCell, kDivColumns[column].heading);
        x += width + 4;
    }
    int y = FirstRowY(cell), drawn = 0;
    // One row more than fits is drawn to fill a partly visible row at the bottom. `drawn` counts
    // painted rows only, so skipped entries use up no space.
    for (int position = view.top; position < int(view.rows.size()) && drawn < view.rowsFit + 1; ++position) {
        const int entry = view.rows[position] - 1;
        if (entry < 0 || entry >= kParticipantCount)
            break;
        // The rebuild tests only the camp, so a listed entry may still have a division number out
        // of range; this keeps `PaintDivisionRow` from dereferencing null.
        if (!ParticipantDivision(entry))
            continue;
        PaintDivisionRow(p, view, cell, entry, y);
        y += RowStep(cell);
        ++drawn;
    }
}

std::string AreaCodeText(int area)
{
    // The letter runs along a row and the digit counts rows: area 0 is "A1" and area
    // `kAreaColumns` is "A2".
    const char code[] = {char('A' + area % kAreaColumns), char('1' + area / kAreaColumns), '\0'};
    return code;
}

std::string AreaFacilityText(int area)
{
    const uint8_t flags = Areas[area].flags;
    std::string text;
    // A full-width space stands in for a missing facility, so each sign keeps its place: a port
    // alone has a space on both sides.
    text += flags & kAreaCapital ? "首" : "　";
    text += flags & kAreaPort ? "港" : "　";
    text += flags & kAreaAirfield ? "空" : "　";
    return text;
}

void LayoutAreaList(AreaListView& view, const TableCharCell& cell, int width, int height)
{
    view.width = width;
    view.height = height;
    view.rowsFit = RowsBelowBand(cell, height);
    // The number of areas is fixed, so only a change of size can move the top row here.
    FitRows(kAreaCount, view.rowsFit, view.top, view.verticalLimit);
}

void PaintAreaList(InfoItems& items, const AreaListView& view, const TableCharCell& cell)
{
    const int W = cell.width, H = cell.height;
    InfoPainter p(items, InfoMetrics{});
    p.Panel(0, 0, view.width, H + 4, kItemRaised);
    int x = 4;
    for (const TableColumn& column : kAreaTableColumns) {
        p.Panel(x, 2, x + ListCellWidth(column.cells, W), H + 2, kTextCell, column.heading);
        x += ListCellStep(column.cells, W);
    }
    int y = FirstRowY(cell);
    for (int j = 0; j < view.rowsFit + 1; ++j, y += RowStep(cell)) {
        // Painted before the area is checked, so one empty raised row can follow the last area.
        p.Panel(0, y - 2, view.width, y + H + 2, kItemRaised);
        const int area = view.top + j;
        if (area >= kAreaCount)
            break;
        const Area& record = Areas[area];
        const std::string texts[] = {AreaCodeText(area), InfoFieldText(record.name, sizeof record.name),
                                     std::to_string(record.buildingCount), AreaFacilityText(area)};
        // x still holds the end of the heading or of the previous row, so it must be set back for
        // each row.
        x = 4;
        for (int c = 0; c < kAreaListColumns; ++c) {
            const int right = x + ListCellWidth(kAreaTableColumns[c].cells, W);
            // Only the code and name cells carry the owner's camp; without a valid owner they are
            // plain like the rest. The building count is the one cell aligned right.
            if (c < 2 && IsCampNoValid(record.owner))
                p.CampPanel(x, y, right, y + H + 1, kTextCell, texts[c], record.owner);
            else
                p.Panel(x, y, right, y + H + 1, c == 2 ? kTextCell | kItemRight : kTextCell, texts[c]);
            x = right + 4;
        }
    }
}

int AreaRowAt(const AreaListView& view, const TableCharCell& cell, int y)
{
    // The heading band (0 .. H + 3) selects nothing; below it the rows begin 2 pixels above
    // their text.
    if (y < cell.height + 4)
        return -1;
    // For the two pixels above the first text the dividend is -2 or -1, which truncates to 0, so
    // they still select the first row.
    const int area = (y - cell.height - 6) / RowStep(cell) + view.top;
    // Rejects the space below the last area, where the computed index runs past the table.
    return IsAreaIndexValid(area) ? area : -1;
}
