/*
 * Loads the unit types' figures from a data file and presents them as a filtered, sortable table
 * of texts and pictures. LoadUnitListRows must succeed first: it fills the block, indexed by unit
 * number − 1, and lists the unit numbers in rows. UnitListCommand then either rebuilds those rows
 * under the filter or sorts the ones present, and LayOutUnitList has to run again when the count
 * or client size changes. Cell texts and sort keys combine the block with the global UnitIndexes,
 * so both must be addressed by the same unit number.
 */
#include "windows/unit_table.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "data/file_handle.h"
#include "data/game_block.h"
#include "plat/sjis.h"
#include "shell/alerts.h"
#include "shell/data_files.h"
#include "windows/list_geometry.h"

UnitListState TheUnitList;

const std::array<const char*, kUnitColumnCount> kUnitColumnLabels = {
    "M", "ユニット名", "国", "移動", "燃料", "耐久", "装甲", "価格", "行動", "所属", "格納庫", "搭乗種類", "変形"};

namespace {

constexpr const char* kUnitFile = "UNIT32.DAT";
constexpr const char* kNoMemory = "あきメモリ不足です";
constexpr const char* kNoUnitData = "ユニットデーターが開きませんでした";
constexpr int kMarkCell = 16;       ///< class marks' cells in their picture ...
constexpr int kMarksPerRow = 8;
constexpr int kMarkCopy = 17;       ///< ... copied one pixel larger
constexpr int kFlagMedium = 2;

/// The division-type marks of mask bits 1, 2, 4, 8 and 16.
constexpr const char* kDivisionMarks[] = {"陸", "海", "空", "海", "ﾍﾘ"};
constexpr const char* kFullWidthBlank = "　";
/// The class letters of bits 0..7.
constexpr char kClassLetters[] = "FVHPTINS";

// Mirrors the byte so that bit 0 becomes the heaviest: 0x05 turns into 0xA0. Sorted in descending
// order, units with the first class letter then come before those with only later ones.
std::uint8_t Reversed(std::uint8_t bits)
{
    std::uint8_t out = 0;
    for (int b = 0; b < 8; ++b)
        if (bits & (1u << b))
            out = std::uint8_t(out | (0x80u >> b));
    return out;
}

bool IsUnitNo(int unitNo) { return unitNo >= 1 && unitNo <= kUnitTypeCount; }
const UnitIndex& IndexOf(int unitNo) { return UnitIndexes[unitNo - 1]; }

// Series 0 and kUnitSeriesOff are kept out under every filter; filter 0 admits all the others.
bool Qualifies(int unitNo, int filter)
{
    const int series = IndexOf(unitNo).series;
    return series != 0 && series != kUnitSeriesOff && (filter == 0 || series == filter);
}

/// Sort keys: signed bytes widened with their sign, all compared as unsigned 16-bit numbers.
int SortKey(const UnitListState& s, int unitNo, int id)
{
    const UnitListRow& r = s.block[size_t(unitNo - 1)];
    const auto wide = [](std::int8_t v) { return int(std::uint16_t(std::int16_t(v))); };
    switch (id) {
    case 103: return wide(r.moves);
    case 104: return r.cruise;
    case 105: return r.durability;
    case 106: return wide(r.armour);
    case 107: return IndexOf(unitNo).price;
    case 108: return wide(r.action);
    case 109: return IndexOf(unitNo).divMask;
    case 110: return r.hangarReversed;
    case 111: return r.boardingReversed;
    case 112: return r.transform;
    default: return 0;
    }
}

constexpr int kAscendingSort = 109;  ///< "所属": the smallest mask first

void SortRows(UnitListState& s, int id)
{
    if (s.count < 2)
        return;
    // Keys are computed once per row and handed over in the same order as the rows, so keys[i]
    // must belong to rows[i].
    std::vector<int> keys(size_t(s.count));
    for (int i = 0; i < s.count; ++i)
        keys[size_t(i)] = SortKey(s, s.rows[size_t(i)], id);
    SelectionSortRows(std::span(s.rows.data(), size_t(s.count)), keys,
                      id == kAscendingSort ? ListSortOrder::Ascending : ListSortOrder::Descending);
}

// Appends matches in unit-number order and carries count on between calls, so calling it once per
// group yields a grouped list without sorting.
template <class Test>
void AppendQualifying(UnitListState& s, int& count, Test test)
{
    for (int n = 1; n <= kUnitTypeCount; ++n)
        if (Qualifies(n, s.filter) && test(IndexOf(n)))
            s.rows[size_t(count++)] = std::uint16_t(n);
}

// Grouping by mark or by series makes one pass per value, with unit numbers ascending inside each
// group. The mark and type orders leave out units with mark 0 while the series order keeps them,
// so the row count can differ between commands. The new count is only returned; s.count still
// holds the old one until the caller stores it.
int Rebuild(UnitListState& s, int id)
{
    s.rows.fill(0);
    int count = 0;
    if (id == kUnitByMark) {
        for (int mark = 1; mark < kMarkCount; ++mark)
            AppendQualifying(s, count, [mark](const UnitIndex& u) { return u.mark == mark; });
    } else if (id == kUnitByType) {
        AppendQualifying(s, count, [](const UnitIndex& u) { return u.mark != 0; });
    } else if (s.filter != 0) {
        AppendQualifying(s, count, [](const UnitIndex&) { return true; });
    } else {
        for (int series = 1; series <= kUnitSeriesOff - 1; ++series)
            AppendQualifying(s, count, [series](const UnitIndex& u) { return u.series == series; });
    }
    return count;
}

std::string Printed(const char* format, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Each bit keeps its own position, with an underscore for a clear one, so the text is always eight
// characters: 0x05 gives F_H_____.
std::string ClassLetters(std::uint8_t bits)
{
    std::string text;
    for (int b = 0; b < 8; ++b)
        text += (bits & (1u << b)) ? kClassLetters[b] : '_';
    return text;
}

// Blanks as wide as a mark hold the positions of clear bits. Position matters because bits 1 and 3
// share the same character.
std::string DivisionMarks(std::uint8_t mask)
{
    std::string text;
    for (int b = 0; b < 5; ++b)
        text += (mask & (1u << b)) ? kDivisionMarks[b] : kFullWidthBlank;
    return text;
}

void ClassMarkItem(InfoItems& items, int mark, int x, int y)
{
    InfoItem item;
    item.kind = InfoItemKind::Picture;
    item.id = kInfoPictureClassMarks;
    item.left = x;
    item.top = y;
    item.right = x + kMarkCopy;
    item.bottom = y + kMarkCopy;
    // The picture holds eight marks to a row: mark 10 lies in column 2 of row 1, so its source
    // corner is 32, 16.
    item.sx = mark % kMarksPerRow * kMarkCell;
    item.sy = mark / kMarksPerRow * kMarkCell;
    item.value = kPictureCopy;
    items.push_back(std::move(item));
}

constexpr bool IsNumberColumn(int column) { return column >= 3 && column <= 8; }

void RowItems(InfoItems& items, const UnitListState& s, const std::vector<ListColumnPlace>& places, int unitNo,
              int y, const TableCharCell& cell)
{
    const UnitIndex& u = IndexOf(unitNo);
    const int H = cell.height;
    AddListPanel(items, 0, y, s.width, y + H + 4, kItemRaised);
    ClassMarkItem(items, u.mark, kListFirstCellX, y + 2);
    for (int c = 1; c < kUnitColumnCount; ++c) {
        const ListColumnPlace& place = places[size_t(c)];
        if (!place.shown)
            continue;
        // Column 2 shows the series as a flag and the last column shows the mark of the unit
        // transformed into; the remaining columns are text panels.
        if (c == 2) {
            InfoItem flag;
            flag.kind = InfoItemKind::Flag;
            flag.left = place.left + 2;
            flag.top = y + 1 + 3;
            flag.id = u.series;
            flag.value = kFlagMedium;
            items.push_back(std::move(flag));
        } else if (c == kUnitColumnCount - 1) {
            // A target outside the unit types has no mark to show.
            if (const int target = s.block[size_t(unitNo - 1)].transform; IsUnitNo(target))
                ClassMarkItem(items, IndexOf(target).mark, place.left, y + 2);
        } else {
            AddListPanel(items, place.left, y + 1, place.left + place.width, y + H + 1,
                      kItemSunken | (IsNumberColumn(c) ? kListCellRight : 0), UnitCellText(s, unitNo, c));
        }
    }
}

}  // namespace

UnitListRow UnitRowOf(const UnitType& record)
{
    // Only the first pack supplies the row's figures. The casts to signed bytes let moves, action
    // and armour be negative, as the table prints them and SortKey expects.
    const UnitPack& pack = record.packs[0];
    UnitListRow row;
    row.moves = std::int8_t(pack.moves);
    row.action = std::int8_t(pack.action);
    row.armour = std::int8_t(pack.armour);
    row.cruise = pack.cruise;
    row.durability = pack.durability;
    row.carrierSlots = std::uint8_t(std::count_if(std::begin(record.carrierSlots), std::end(record.carrierSlots),
                                                  [](std::uint8_t kind) { return kind != 0; }));
    // The reversed bytes serve sorting alone; UnitCellText takes the displayed class bits from
    // UnitIndexes.
    row.hangarReversed = Reversed(record.classBits);
    row.boardingReversed = Reversed(record.cargoClass);
    row.transform = record.transform;
    row.series = record.series;
    return row;
}

bool LoadUnitListRows(UnitListState& s)
{
    try {
        // Every unit gets a zeroed row up front, so a file that ends early still leaves the block
        // fully indexable.
        s.block.assign(kUnitTypeCount, UnitListRow{});
    } catch (const std::bad_alloc&) {
        ShowGameMessage(kNoMemory);
        return false;
    }
    FileHandle file;
    if (!OpenDataFile(file, kUnitFile)) {
        // An empty block is the mark of "not loaded": LayoutUnitList then draws nothing and
        // UnitCellText answers empty text.
        s.block.clear();
        ShowGameMessage(kNoUnitData);
        return false;
    }
    s.rows.fill(0);
    s.count = 0;
    UnitType record;
    for (int n = 1; n <= kUnitTypeCount; ++n) {
        // Records are matched to unit numbers by their position in the file. A short read ends the
        // loop, keeps the rows read so far and still counts as success.
        if (file.ReadBytes(&record, sizeof record) != long(sizeof record))
            break;
        s.block[size_t(n - 1)] = UnitRowOf(record);
        // Only series 0 is left out here; the filter first applies when a command rebuilds the
        // rows.
        if (record.series != 0)
            s.rows[size_t(s.count++)] = std::uint16_t(n);
    }
    s.top = 0;
    s.firstColumn = 0;
    return true;
}

bool UnitListCommand(UnitListState& s, int id)
{
    // The answer reports a changed row count, not a changed order: a sort gives false, and so does
    // a rebuild that lists equally many units.
    const int before = s.count;
    if (id >= kUnitByMark && id <= kUnitBySeries)
        s.count = Rebuild(s, id);
    else if (id >= kUnitSortFirst && id <= kUnitSortLast)
        SortRows(s, id);
    return s.count != before;
}

void LayOutUnitList(UnitListState& s, const TableCharCell& cell)
{
    // No header band is deducted, as rows start at y 0: cell height 16 and client height 200 give
    // 200 / 20 = 10 rows. UnitRowAt passes 0 header rows to match.
    s.fit = std::max(0, s.height / (cell.height + 4));
    s.top = PullBackTopRow(s.top, s.count, s.fit);
}

int UnitRowLimit(const UnitListState& s) { return ListScrollLimit(s.count, s.fit); }

int UnitRowAt(const UnitListState& s, int y, const TableCharCell& cell) { return ListRowAt(y, cell.height, s.top, 0); }

std::string UnitCellText(const UnitListState& s, int unitNo, int column)
{
    if (!IsUnitNo(unitNo) || s.block.empty())
        return {};
    const UnitIndex& u = IndexOf(unitNo);
    const UnitListRow& r = s.block[size_t(unitNo - 1)];
    // The picture columns 0, 2 and 12 fall to the default and have no text. Column 10 joins the
    // letters and the number of occupied carrier slots: bits 0x05 with 3 slots read "F_H_____ 3".
    switch (column) {
    case 1: return plat::SjisFieldToUtf8(u.name, sizeof u.name);
    case 3: return Printed("%d", r.moves);
    case 4: return Printed("%d", r.cruise);
    case 5: return Printed("%d", r.durability);
    case 6: return Printed("%d", r.armour);
    case 7: return Printed("%d", u.price);
    case 8: return Printed("%d", r.action);
    case 9: return DivisionMarks(u.divMask);
    case 10: return ClassLetters(u.classBits) + Printed("%2d", r.carrierSlots);
    case 11: return ClassLetters(u.cargoClass);
    default: return {};
    }
}

void LayoutUnitList(InfoItems& items, const UnitListState& s, const TableCharCell& cell)
{
    if (s.block.empty())
        return;
    const auto places = PlaceListColumns(kUnitColumnChars, kUnitFixedColumns, s.firstColumn, cell.width);
    int y = 0;
    // One row beyond fit is requested so that a row cut off by the lower edge is still painted.
    // The step in y must equal the pitch LayOutUnitList divides by, or clicks and rows drift
    // apart.
    for (const ListVisibleRow& row : VisibleListRows(s.rows, s.count, s.top, s.fit + 1)) {
        RowItems(items, s, places, row.entry, y, cell);
        y += cell.height + 4;
    }
}
