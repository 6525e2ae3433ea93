/*
 * Turns the player's deployed troops into a sorted, scrollable table of texts, colours and draw
 * items. BuildTroopRows fills the shared TheTroopList with troop numbers ordered by TroopSortValue
 * and returns how many there are, leaving the state's count and key for its caller to store.
 * LayOutTroopList needs that count and the client size to set fit and top, on which scrolling,
 * hit-testing and LayoutTroopTable depend. Painting reads each visible troop from Troops afresh,
 * so only the order and membership date from the last build.
 */
#include "windows/troop_table.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "data/force_tables.h"
#include "plat/sjis.h"
#include "windows/list_geometry.h"

TroopListState TheTroopList;

const std::array<const char*, kTroopColumnCount> kTroopColumnLabels = {
    "M", "ユニット名", "機数", "Lv", "被害", "燃料", "移動", "行動", "位置", "軍団名", "搭載"};
const std::array<const char*, 3> kTroopNameLabels = {"ユニット名", "部隊名", "隊長名"};

namespace {

constexpr int kNameBytes = 16;        ///< troop, commander and division names shown
constexpr int kMarkPitch = 20;        ///< cargo marks' steps in the last column
constexpr int kMarkSide = 17;

// Sort keys by column.
constexpr int kKeyMark = 0, kKeyMembers = 2, kKeyLevel = 3, kKeyDamage = 4, kKeyFuel = 5, kKeyMoves = 6,
              kKeyDivision = 8;

struct MemberSums {
    int hp = 0;
    int full = 0;
};

// Adds defHP once for each member whose HP is not zero, so lost members do not lower the ratio.
// With defHP 100 and members at 80, 50 and 0 the sums are 130 and 200: 65% health, 35% damage.
MemberSums LivingMembers(const Troop& t)
{
    MemberSums sums;
    for (int m = 0; m < TroopMemberSlots(t); ++m)
        if (const int hp = GetMemberHP(t, m); hp != 0) {
            sums.hp += hp;
            sums.full += t.defHP;
        }
    return sums;
}

std::string Field(const char* sjis, size_t width) { return plat::SjisFieldToUtf8(sjis, width); }

std::string Printed(const char* format, int a, int b = 0)
{
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

/// Red at a tenth ratio up to 2, yellow from 3 to 5.
int RatioColour(int tenths)
{
    if (tenths <= 2)
        return kTroopRed;
    return tenths <= 5 ? kTroopYellow : kListDefaultText;
}

int MembersColour(const Troop& t)
{
    // Below two members at full strength no ratio is formed, which also keeps umax 0 out of the
    // division. One of 4 gives 10 / 4 = 2, red; two give 5, yellow; three give 7, the default.
    return t.umax >= 2 ? RatioColour(t.unum * 10 / t.umax) : kListDefaultText;
}

int DamageColour(int damage)
{
    if (damage > 80)
        return kTroopRed;
    if (damage > 50)
        return kTroopYellow;
    return damage == 0 ? kTroopBlue : kListDefaultText;
}

int FuelColour(const Troop& t)
{
    // Integer tenths set the steps: 29 of 100 is 2 and red, 59 is 5 and yellow, 99 is 9 and plain,
    // so blue needs the full amount. A def_fuel of 0 counts as empty and shows red.
    const int tenths = t.def_fuel == 0 ? 0 : t.fuel * 10 / t.def_fuel;
    return tenths == 10 ? kTroopBlue : RatioColour(tenths);
}

/// Moves and actions: red when spent, blue when full.
int SpentColour(int left, int full)
{
    // Zero is tested first, so a troop whose full value is itself 0 shows red, not blue.
    if (left == 0)
        return kTroopRed;
    return left == full ? kTroopBlue : kListDefaultText;
}

std::string NameOf(const Troop& t, int troop, int nameKind)
{
    // unitType counts from 1 while pilot indexes from 0, hence the different range tests; a value
    // out of range gives an empty name.
    switch (nameKind) {
    case 0:
        return t.unitType >= 1 && t.unitType <= kUnitTypeCount
                   ? Field(UnitIndexes[t.unitType - 1].name, sizeof UnitIndexes[0].name)
                   : std::string();
    case 1: return Field(TroopNames[troop].name, kNameBytes);
    case 2: return t.pilot < kPilotCount ? Field(Pilots[t.pilot].name, kNameBytes) : std::string();
    default: return {};
    }
}

std::string PlaceOf(const Troop& t)
{
    if (t.flag & kTroopInGarrison)
        return "格納中";
    if (t.trcno != 0)
        return "搭載中";
    return Printed("%2d,%2d", t.x, t.y);
}

std::string DivisionNameOf(const Troop& t)
{
    if (t.division < 1 || t.division > kDivisionCount)
        return {};
    return Field(Divisions[t.division - 1].name, kNameBytes);
}

/// The troops a carrier holds: the slots of its load table, or its one troop.
std::vector<int> CargoOf(const Troop& t)
{
    std::vector<int> cargo;
    // A nonzero cytbl decides alone: out of range it yields no cargo, and cyno is not consulted.
    // Entries that are not troop numbers are dropped, so RowItems can index Troops with them
    // directly.
    if (t.cytbl != 0) {
        if (t.cytbl >= 1 && t.cytbl <= kLoadTableCount)
            for (const std::uint16_t troopNo : LoadTables[t.cytbl - 1].cargo)
                if (IsTroopNo(troopNo))
                    cargo.push_back(troopNo);
    } else if (IsTroopNo(t.cyno)) {
        cargo.push_back(t.cyno);
    }
    return cargo;
}

void MarkItem(InfoItems& items, const Troop& t, int x, int y, int w, int h)
{
    InfoItem item;
    item.kind = InfoItemKind::Mark;
    item.left = x;
    item.top = y;
    item.right = x + w;
    item.bottom = y + h;
    item.id = t.mk;
    item.value = t.camp;
    items.push_back(std::move(item));
}

constexpr bool IsRightAligned(int column) { return column >= 3 && column <= 7; }

/// A row's panels into `items` and its marks into `marks`: the marks lie inside the row, so
/// they may all follow the panels, and the renderer leaves its painter once for them.
void RowItems(InfoItems& items, InfoItems& marks, const TroopListState& s, const std::vector<ListColumnPlace>& places,
              int troopNo, int y, const TableCharCell& cell)
{
    // TroopCellOf checks the number but this index does not, so the caller must pass a real troop
    // number and not an empty 0 entry.
    const int troop = troopNo - 1;
    const Troop& t = Troops[troop];
    const int H = cell.height;
    AddListPanel(items, 0, y - 2, s.width, y + H + 2, kItemRaised);
    MarkItem(marks, t, kListFirstCellX, y, 2 * cell.width + 3, H);
    for (int c = 1; c < kTroopColumnCount - 1; ++c) {
        const ListColumnPlace& place = places[size_t(c)];
        if (!place.shown)
            continue;
        const TroopCell text = TroopCellOf(troopNo, c, s.nameKind);
        AddListPanel(items, place.left, y, place.left + place.width, y + H,
                  kItemSunken | (IsRightAligned(c) ? kListCellRight : 0), text.text, text.rgb);
    }
    const ListColumnPlace& cargo = places[kTroopColumnCount - 1];
    int x = cargo.left;
    for (const int carried : CargoOf(t)) {
        MarkItem(marks, Troops[carried - 1], x, y - 1, kMarkSide, kMarkSide);
        x += kMarkPitch;
    }
}

}  // namespace

int TroopHealthPercent(const Troop& troop)
{
    const MemberSums sums = LivingMembers(troop);
    return sums.full == 0 ? 100 : sums.hp * 100 / sums.full;
}

int TroopDamagePercent(const Troop& troop)
{
    const MemberSums sums = LivingMembers(troop);
    // Subtracting the rounded-down health rounds damage up: 2 of 3 hit points are 66% health and
    // 34% damage. Even a slight loss therefore shows at least 1% and misses the blue of 0.
    return sums.full == 0 ? 0 : 100 - sums.hp * 100 / sums.full;
}

int TroopSortValue(const Troop& t, int key)
{
    // Rows sort in descending order, so 256 minus the number puts low marks and divisions first:
    // division 1 gives 255, division 3 gives 253, and division 0 leads with 256. The damage key
    // returns health, which lists the least damaged first.
    switch (key) {
    case kKeyMark: return 256 - t.mk;
    case kKeyMembers: return t.unum;
    case kKeyLevel: return t.level;
    case kKeyDamage: return TroopHealthPercent(t);
    case kKeyFuel: return t.fuel;
    case kKeyMoves: return t.mv_mx;
    case kKeyDivision: return 256 - t.division;
    default: return 0;
    }
}

int BuildTroopRows(int key)
{
    TroopListState& s = TheTroopList;
    // Clearing all entries leaves zeros behind the last row; ResortTroopRows compares whole arrays
    // and would otherwise see stale numbers.
    s.rows.fill(0);
    std::array<int, kTroopListCapacity> keys{};
    int count = 0;
    const int player = TheGameState.playerCamp;
    for (int troop = 0; troop < kTroopCount && count < kTroopListCapacity; ++troop) {
        const Troop& t = Troops[troop];
        if (t.camp != player || !(t.flag & kTroopDeployed))
            continue;
        s.rows[size_t(count)] = std::uint16_t(troop + 1);
        keys[size_t(count)] = TroopSortValue(t, key);
        ++count;
    }
    SelectionSortRows(std::span(s.rows.data(), size_t(count)), std::span(keys.data(), size_t(count)),
                      ListSortOrder::Descending);
    return count;
}

int ResortTroopRows(int key)
{
    // The copy must precede the rebuild, which overwrites the shared rows. On −1 the new order is
    // already in place.
    const auto before = TheTroopList.rows;
    const int count = BuildTroopRows(key);
    return before == TheTroopList.rows ? count : -1;
}

TroopCell TroopCellOf(int troopNo, int column, int nameKind)
{
    if (!IsTroopNo(troopNo))
        return {};
    const int troop = troopNo - 1;
    const Troop& t = Troops[troop];
    switch (column) {
    case 1: return {NameOf(t, troop, nameKind)};
    case 2: return {Printed("%2d/%2d", t.unum, t.umax), MembersColour(t)};
    case 3: return {Printed("%d", t.level)};
    case 4: {
        const int damage = TroopDamagePercent(t);
        return {Printed("%d%%", damage), DamageColour(damage)};
    }
    case 5: return {Printed("%d", t.fuel), FuelColour(t)};
    case 6: return {Printed("%d", t.mv_mx), SpentColour(t.mv_mx, t.df_mv_mx)};
    case 7: return {Printed("%d", t.at_mx), SpentColour(t.at_mx, t.df_at_mx)};
    case 8: return {PlaceOf(t)};
    case 9: return {DivisionNameOf(t)};
    default: return {};
    }
}

void LayOutTroopList(TroopListState& s, const TableCharCell& cell)
{
    const int rowPitch = cell.height + 4;
    // The header band takes one row pitch and only whole rows count: cell height 16 and client
    // height 200 give (200 − 16 − 4) / 20 = 9.
    s.fit = std::max(0, (s.height - cell.height - 4) / rowPitch);
    s.top = PullBackTopRow(s.top, s.count, s.fit);
}

int TroopRowLimit(const TroopListState& s) { return ListScrollLimit(s.count, s.fit); }

int TroopRowAt(const TroopListState& s, int y, const TableCharCell& cell)
{
    return ListRowAt(y, cell.height, s.top, 1);
}

void LayoutTroopTable(InfoItems& items, const TroopListState& s, const TableCharCell& cell)
{
    const int H = cell.height;
    AddListPanel(items, 0, 0, s.width, H + 4, kItemRaised);
    const auto places = PlaceListColumns(kTroopColumnChars, kTroopFixedColumns, s.firstColumn, cell.width);
    InfoItems marks;
    int y = H + 6;
    // Asking for one row more than fit lets a partly visible row fill the bottom edge. At cell
    // height 16 the header covers 0 to 20 and the first row, at y 22, has its panel from 20 to 40,
    // so panels touch.
    for (const ListVisibleRow& row : VisibleListRows(s.rows, s.count, s.top, s.fit + 1)) {
        RowItems(items, marks, s, places, row.entry, y, cell);
        y += H + 4;
    }
    items.insert(items.end(), std::make_move_iterator(marks.begin()), std::make_move_iterator(marks.end()));
}
