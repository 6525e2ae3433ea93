// The commander table's rows, orders and layout.
#include "windows/commander_table.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "data/name_tables.h"
#include "windows/list_geometry.h"

namespace {

// Keeps the commander table as a list of record numbers in `view.rows` and derives its orders,
// cell texts, button places, painted items and hit tests from that list. The row count and the
// reset come first, since each order works within `view.count` and may leave entries from the
// previous order in place. Layout then turns the child's height into `rowsFit`, which painting and
// scrolling depend on. Painting and the hit tests share `top` and the row height, so a click finds
// the row drawn there.
struct PilotColumn {
    const char* label;
    int cells;  ///< width in list cells
};
constexpr PilotColumn kPilotColumns[kPilotListColumns] = {
    {"隊長名", 16}, {"階級", 6}, {"所属", 6}, {"技能", 14}, {"配置部隊", 16}};

constexpr int kRankOrderTop = 9;     ///< the rank order runs over ranks 9..0
constexpr int kJobOrderTop = 6;      ///< the job order runs over jobs 6..0
constexpr int kSkillBits = 16;
constexpr int kTextCell = kItemSunken | kItemTableCell;

bool HasName(int record) { return Pilots[record].name[0] != 0; }

// Fills the whole array, not just the first `view.count` rows, so no entry is left unset.
void FillRowsInRecordOrder(PilotListView& view)
{
    for (int i = 0; i < kPilotCount; ++i)
        view.rows[i] = uint16_t(i);
}

/// Rows a placing order writes from row 0 on; rows after the last placed keep their entry.
class RowWriter {
public:
    explicit RowWriter(PilotListView& view) : view_(view) {}
    void Place(int record)
    {
        // Bounds the writes by the listed rows; a record placed after the last row is dropped.
        if (next_ < view_.count)
            view_.rows[next_++] = uint16_t(record);
    }

private:
    PilotListView& view_;
    int next_ = 0;
};

void OrderByName(PilotListView& view, bool descending)
{
    // Record order stands for name order, and no names are compared. Descending mirrors the record
    // number: with 122 rows, row 0 gets record 121.
    for (int i = 0; i < view.count; ++i)
        if (HasName(i))
            view.rows[i] = uint16_t(descending ? view.count - 1 - i : i);
}

/// Named records by a byte field, highest value first, record order within a value.
template <typename Field>
void OrderByField(PilotListView& view, int topValue, Field field)
{
    RowWriter writer(view);
    // One pass per value keeps equal records in record order: ranks 3, 9, 3 in records 0..2 give
    // rows 1, 0, 2. A value above `topValue` matches no pass, so that record is not placed.
    for (int value = topValue; value >= 0; --value)
        for (int record = 0; record < view.count; ++record)
            if (HasName(record) && field(Pilots[record]) == value)
                writer.Place(record);
}

/// Descending skill words by the tables' selection sort. Only row 0 holds record 0 after the
/// reset, and it keeps its place.
void OrderBySkills(PilotListView& view)
{
    FillRowsInRecordOrder(view);
    // With a count of 0, `size_t(count - 1)` below would wrap to a huge span.
    if (view.count < 2)
        return;
    const std::span<uint16_t> rows(view.rows.data() + 1, size_t(view.count - 1));
    std::vector<int> keys;
    // Keys are read through the rows, so key k belongs to row k of the span, which is table row k
    // + 1.
    for (uint16_t record : rows)
        keys.push_back(Pilots[record].skills);
    SelectionSortRows(rows, keys, ListSortOrder::Descending);
}

// Places three groups one after another: commanders with a troop by troop number, those without a
// troop and with a hospital value of 0, then the rest by rising hospital value. Names are not
// tested here, unlike in the rank and job orders.
void OrderByAssignment(PilotListView& view)
{
    RowWriter writer(view);
    std::vector<std::pair<int, int>> assigned;  // troop, record
    for (int record = 0; record < view.count; ++record)
        if (IsTroopNo(Pilots[record].troop))
            assigned.emplace_back(Pilots[record].troop, record);
    // Only the troop number is compared; stability keeps commanders of the same troop in record
    // order.
    std::stable_sort(assigned.begin(), assigned.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [troop, record] : assigned)
        writer.Place(record);
    auto idleFor = [&](int days) {
        for (int record = 0; record < view.count; ++record)
            if (Pilots[record].troop == 0 && Pilots[record].hospitalWeeks == days)
                writer.Place(record);
    };
    idleFor(0);
    auto anyStaysAtLeast = [&](int days) {
        for (int record = 0; record < view.count; ++record)
            if (Pilots[record].hospitalWeeks >= days)
                return true;
        return false;
    };
    // The bound is the highest hospital value of any listed record, so gaps do not end the loop:
    // with values 1 and 4, passes 2 and 3 place nothing and the loop stops at 5.
    for (int days = 1; anyStaysAtLeast(days); ++days)
        idleFor(days);
}

// Layout, painting and hit testing must all use this height, or clicks drift from the drawn rows.
int RowHeight(const TableCharCell& cell) { return cell.height + 4; }

}  // namespace

int PilotListRowCount(bool testKeyArmed)
{
    if (!testKeyArmed)
        return kPilotListRows;
    int count = 0;
    // The limit is tested before the name, so the scan never reads past the last record. Named
    // records behind the first gap are not counted.
    while (count < kPilotCount && HasName(count))
        ++count;
    return count;
}

// Leaves `count`, `firstColumn` and the sizes as they are.
void ResetPilotRows(PilotListView& view)
{
    FillRowsInRecordOrder(view);
    view.mode = kPilotOrderAscending;
    view.top = 0;
}

bool OrderPilotRows(PilotListView& view, int id)
{
    const int column = id - kPilotListButtonFirst;
    if (column == 0) {
        // Only ascending turns into descending; from any other mode the name button goes back to
        // ascending.
        view.mode = view.mode == kPilotOrderAscending ? kPilotOrderDescending : kPilotOrderAscending;
        OrderByName(view, view.mode == kPilotOrderDescending);
        return true;
    }
    // Buttons 101..104 give their column's mode; an order already shown is not built again.
    static constexpr int kModes[] = {kPilotOrderRank, kPilotOrderJob, kPilotOrderSkills, kPilotOrderAssignment};
    // The range tests must come first, as they guard the index into `kModes`.
    if (column < 1 || column >= kPilotListColumns || view.mode == kModes[column - 1])
        return false;
    view.mode = kModes[column - 1];
    switch (view.mode) {
    case kPilotOrderRank: OrderByField(view, kRankOrderTop, [](const Pilot& p) { return p.rank; }); break;
    case kPilotOrderJob: OrderByField(view, kJobOrderTop, [](const Pilot& p) { return p.job; }); break;
    case kPilotOrderSkills: OrderBySkills(view); break;
    default: OrderByAssignment(view); break;
    }
    return true;
}

void LayoutPilotList(PilotListView& view, const TableCharCell& cell, int width, int height)
{
    view.width = width;
    view.height = height;
    // One less than the whole rows that fit: height 300 with a 16 pixel cell gives 300 / 20 - 1 =
    // 14. With 122 rows the limit is then 107, where the last page shows the 15 rows 107..121.
    view.rowsFit = height / RowHeight(cell) - 1;
    view.verticalLimit = std::max(view.count - view.rowsFit - 1, 0);
}

std::vector<HeaderButtonPlace> PilotHeaderButtons(const TableCharCell& cell, int firstColumn)
{
    std::vector<HeaderButtonPlace> places;
    int x = 3;
    for (int column = 0; column < kPilotListColumns; ++column) {
        const int width = ListCellWidth(kPilotColumns[column].cells, cell.width);
        HeaderButtonPlace place{kPilotListButtonFirst + column, x, 1, width, cell.height + 2};
        // A hidden button stays in the result, so index and column still match, but it does not
        // advance x. With `firstColumn` 2, columns 1 and 2 are parked and column 3 follows the
        // name button, which is never hidden.
        if (column >= 1 && column <= firstColumn)
            place.y = kListHiddenButtonY;
        else
            x += width + 2;
        places.push_back(place);
    }
    return places;
}

const char* PilotColumnLabel(int column)
{
    return column >= 0 && column < kPilotListColumns ? kPilotColumns[column].label : "";
}

PixelRect PilotViewRect(const TableCharCell& cell, int width, int height)
{
    // The list starts where the header buttons end: they begin at y 1 and are H + 2 high.
    return {0, cell.height + 3, width, height};
}

std::vector<int> PilotSkillIcons(uint16_t skills)
{
    std::vector<int> icons;
    // Low bits come first, and an empty place counts towards the limit too. A word of 0x0005 gives
    // icons 1 and 3.
    for (int bit = 0; bit < kSkillBits && int(icons.size()) < kPilotListSkillIcons; ++bit)
        if (skills & (1u << bit))
            icons.push_back(bit < kSkillCount ? bit + 1 : 0);
    return icons;
}

std::string PilotAssignmentText(const Pilot& pilot)
{
    // A nonzero troop number settles the cell: if the troop is not found the text is empty, and
    // the hospital value is not tried.
    if (pilot.troop != 0) {
        TroopCursor troop;
        return troop.SeekTroop(pilot.troop) ? InfoText(troop.GetTroopName()) : std::string{};
    }
    if (pilot.hospitalWeeks != 0)
        return FormatText("入院 %d", pilot.hospitalWeeks);
    return {};
}

std::string PilotRankText(int rank) { return RankName(rank); }

std::string PilotJobText(int job) { return JobNames[job]; }

void PaintPilotList(InfoItems& items, const PilotListView& view, const TableCharCell& cell)
{
    const int W = cell.width, H = cell.height;
    InfoPainter p(items, InfoMetrics{});
    int y = 0;
    // `rowsFit` is one less than the whole rows, so adding 2 also covers a row cut off at the
    // bottom edge.
    for (int j = 0; j < view.rowsFit + 2; ++j, y += RowHeight(cell)) {
        const int position = view.top + j;
        if (position < 0 || position >= view.count)
            continue;
        const Pilot& pilot = Pilots[view.rows[position]];
        p.Panel(0, y, view.width, y + H + 3, kItemRaised);
        p.Panel(4, y + 1, 16 * W + 10, y + H + 2, kTextCell, InfoFieldText(pilot.name, sizeof pilot.name));
        // The name cell ends at 16 * W + 10; the 4 pixel gap matches the one between the later
        // columns.
        int x = 16 * W + 14;
        for (int column = 1 + view.firstColumn; column < kPilotListColumns; ++column) {
            const int cellWidth = kPilotColumns[column].cells * W + 6;
            std::string text;
            if (column == 1)
                text = PilotRankText(pilot.rank);
            else if (column == 2)
                text = PilotJobText(pilot.job);
            else if (column == 4)
                text = PilotAssignmentText(pilot);
            p.Panel(x, y + 1, x + cellWidth, y + H + 2, kTextCell, std::move(text));
            if (column == 3) {
                // The icons share the cell inside a 2 pixel margin: W = 8 gives a 118 pixel cell
                // and (118 - 4) / 6 = 19 pixels per icon.
                const int iconWidth = (cellWidth - 4) / kPilotListSkillIcons, iconHeight = H + 1 - 3;
                int iconX = x + 2;
                for (int icon : PilotSkillIcons(pilot.skills)) {
                    if (icon != 0)
                        p.SkillIcon(iconX, y + 2, iconWidth, iconHeight, icon);
                    // Advances for icon 0 as well, which is what leaves its place empty.
                    iconX += iconWidth;
                }
            }
            x += cellWidth + 4;
        }
    }
}

int PilotRowAt(const PilotListView& view, const TableCharCell& cell, int y)
{
    // Division truncates towards zero, so without this test a y just above the list would hit the
    // first row.
    if (y < 0)
        return -1;
    const int position = y / RowHeight(cell) + view.top;
    return position < view.count ? position : -1;
}

int PilotDragObject(const PilotListView& view, const TableCharCell& cell, int y)
{
    const int position = PilotRowAt(view, cell, y);
    // Position and record differ once the table is reordered, so the record must be read through
    // `rows`.
    return position < 0 ? -1 : view.rows[position];
}

int PilotDoubleClickObject(const PilotListView& view, const TableCharCell& cell, int y)
{
    const int record = PilotDragObject(view, cell, y);
    // Record 0 can be dragged but not opened, so 0 and -1 both end as -1 here.
    return record > 0 ? record : -1;
}
