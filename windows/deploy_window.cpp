// The troop deployment window's measures and texts, and what it does when it closes.
#include "windows/deploy_window.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "data/force_tables.h"
#include "data/game_block.h"
#include "plat/sjis.h"
#include "rules/deployment.h"

namespace {

// Computes the deployment table's geometry and reads its cell texts from the game tables. Row
// counts, scrolling and hit testing rest on one row height, with the heading band taking the first
// row. The text functions take a troop number counted from 1 and look it up through one helper, so
// an unknown troop gives empty text instead of a bad read.
constexpr int kNameBytes = 16;
constexpr int kUnitTypeNameBytes = 24;
constexpr int kMarkBoxLeft = 4;

/// Cells of each column 0..4; the cargo column is measured in marks.
constexpr int kColumnCells[kDeployColumns - 1] = {7, 4, 14, 14, 14};
constexpr int kUnitTypeCells = 23;
// Runs parallel to `kColumnCells`, with cargo as the extra last entry that has no cell width.
constexpr DeployBoxKind kColumnKinds[kDeployColumns] = {DeployBoxKind::Location, DeployBoxKind::Level,
                                                        DeployBoxKind::TroopName, DeployBoxKind::Division,
                                                        DeployBoxKind::Commander, DeployBoxKind::Cargo};
// Indexed by keypad digit, so 1 is lower left and 9 upper right; 0 and 5 both mean the centre.
constexpr const char* kEntrySideWords[] = {"中央", "左下", "下", "右下", "左", "中央", "右", "左上", "上", "右上"};

// Troop n is record n - 1. Null covers a missing table, number 0 and numbers past the last record.
const Troop* ListedTroop(int troopNo)
{
    return Troops && troopNo >= 1 && troopNo <= kTroopRecords ? &Troops[troopNo - 1] : nullptr;
}

std::string Field(const char* field, size_t width) { return plat::SjisFieldToUtf8(field, width); }

}  // namespace

int DeployRows(int clientHeight, int cellHeight)
{
    const int row = DeployRowHeight(cellHeight);
    // One row is taken off for the heading band: height 220 with a 16 pixel cell gives (220 - 20)
    // / 20 = 10. A height of 0 would give -1 without the maximum.
    return std::max(0, (clientHeight - row) / row);
}

int DeployScrollLimit(int count, int rows) { return std::max(count - rows, 0); }

int ClampDeployTopRow(int topRow, int count, int rows)
{
    if (DeployScrollLimit(count, rows) == 0)
        return 0;
    // Here `count` exceeds `rows`, so the pulled back value is positive: top row 8 with 5 rows of
    // 10 entries becomes 5.
    return topRow + rows > count ? count - rows : topRow;
}

int DeployEntryAt(int y, int topRow, int count, int cellHeight)
{
    if (y < 0)
        return kDeployNoEntry;
    const int row = y / DeployRowHeight(cellHeight);
    if (row == 0)
        return kDeployNoEntry;
    // Row 0 is the heading, so row 1 shows `topRow`. With a 16 pixel cell and top row 3, y 45 lies
    // in row 2 and gives entry 4.
    const int entry = topRow + row - 1;
    return entry < std::min(count, kDeployListMax) ? entry : kDeployNoEntry;
}

std::vector<DeployBox> DeployRowBoxes(int cellWidth, int firstColumn)
{
    std::vector<DeployBox> boxes;
    const int markWidth = 2 * cellWidth + 3;
    boxes.push_back({DeployBoxKind::Mark, kMarkBoxLeft, markWidth});
    int x = kMarkBoxLeft + 2 * cellWidth + 5;
    boxes.push_back({DeployBoxKind::UnitType, x, kUnitTypeCells * cellWidth});
    x += kUnitTypeCells * cellWidth + kDeployRowGap;
    // The mark and unit type boxes above do not scroll; only these columns do. The clamp always
    // leaves at least the cargo box.
    for (int column = std::clamp(firstColumn, 0, kDeployLastColumn); column < kDeployColumns; ++column) {
        // Must be handled before `kColumnCells` is indexed, since that table ends one column
        // earlier.
        if (column == kDeployLastColumn) {
            boxes.push_back({DeployBoxKind::Cargo, x, kLoadTableSlots * kDeployCargoStep});
            break;
        }
        const int width = kColumnCells[column] * cellWidth;
        boxes.push_back({kColumnKinds[column], x, width});
        x += width + kDeployRowGap;
    }
    return boxes;
}

std::string DeployCountText(int remaining) { return "未配置 " + std::to_string(remaining) + " 部隊"; }

const char* EntrySideWord(int code)
{
    return code >= 0 && code < int(std::size(kEntrySideWords)) ? kEntrySideWords[code] : kEntrySideWords[0];
}

std::string DeployLocationText(int troopNo)
{
    const Troop* t = ListedTroop(troopNo);
    if (t == nullptr)
        return {};
    // The order of the tests decides the text: off the map comes first, then garrison, then
    // carried. Coordinates are left for a troop that stands on the map by itself.
    if (!(t->flag & kTroopDeployed))
        return EntrySideWord(EntryCodeOfDivision(t->division) & kEntryCodeMask);
    if (t->flag & kTroopInGarrison)
        return "格納";
    if ((t->flag & kTroopCarried) || t->trcno != 0)
        return "搭載";
    char text[16];
    // Each number is padded to two places, so x 5 and y 12 read " 5,12".
    std::snprintf(text, sizeof text, "%2d,%2d", int(t->x), int(t->y));
    return text;
}

std::string DeployCellText(DeployBoxKind kind, int troopNo)
{
    const Troop* t = ListedTroop(troopNo);
    if (t == nullptr)
        return {};
    switch (kind) {
    case DeployBoxKind::Location: return DeployLocationText(troopNo);
    case DeployBoxKind::Level: return "Lv" + std::to_string(int(t->level));
    case DeployBoxKind::TroopName: return TroopNames ? Field(TroopNames[troopNo - 1].name, kNameBytes) : std::string();
    case DeployBoxKind::Division:
        return Divisions && t->division >= 1 && t->division <= kDivisionCount
                   ? Field(Divisions[t->division - 1].name, kNameBytes)
                   : std::string();
    case DeployBoxKind::Commander:
        // The commander number is used as the index directly, while division and unit type numbers
        // count from 1 and are reduced by one.
        return Pilots && t->pilot < kPilotCount ? Field(Pilots[t->pilot].name, kNameBytes) : std::string();
    case DeployBoxKind::UnitType:
        return UnitTypes && t->unitType >= 1 && t->unitType <= kUnitTypeCount
                   ? Field(UnitTypes[t->unitType - 1].name, kUnitTypeNameBytes)
                   : std::string();
    default: return {};
    }
}

std::vector<int> DeployCargoTroops(int troopNo)
{
    const Troop* t = ListedTroop(troopNo);
    std::vector<int> cargo;
    if (t == nullptr)
        return cargo;
    // A usable load table wins even when all its slots are empty; the single carried troop is read
    // only without one. Empty slots are skipped, so the marks close up.
    if (t->cytbl >= 1 && t->cytbl <= kLoadTableCount && LoadTables) {
        for (uint16_t carried : LoadTables[t->cytbl - 1].cargo)
            if (carried != 0)
                cargo.push_back(carried);
    } else if (t->cyno != 0) {
        cargo.push_back(t->cyno);
    }
    return cargo;
}

bool IsDeployRowPlaced(int troopNo)
{
    const Troop* t = ListedTroop(troopNo);
    return t != nullptr && (t->flag & kTroopDeployed);
}

void PlaceArrivingWaves()
{
    CountDeployableTroops();
    AutoDeployOtherCamps();
}
