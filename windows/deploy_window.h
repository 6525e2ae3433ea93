// The troop deployment window's measures and texts: its rows, scroll ranges and boxes in the
// table cell W × H, the entry under a point, the texts of its cells, and what it does to the
// game when it closes. The program's window draws with these; the rules own the list itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kDeployColumns = 6;         ///< location, level, troop, division, commander, cargo
inline constexpr int kDeployLastColumn = kDeployColumns - 1;
inline constexpr int kDeployColumnPage = 5;      ///< the horizontal bar's page
inline constexpr int kDeployRowGap = 4;          ///< a row is H + 4 pixels high
inline constexpr int kDeployCargoStep = 20;      ///< pixels per carried troop's mark
inline constexpr int kDeployCargoMark = 17;      ///< a carried troop's mark, square
inline constexpr int kDeployCountX = 250;        ///< the "未配置" box in the heading band
inline constexpr int kDeployCountCells = 16;
inline constexpr int kDeployNoEntry = -1;

// The buttons of the heading band.
inline constexpr int kDeployAutoId = 100;    ///< "自動配置"
inline constexpr int kDeployRecallId = 101;  ///< "全回収"
inline constexpr int kDeployDoneId = 102;    ///< "完了"
inline constexpr int kDeployButtonWidth = 76;
inline constexpr int kDeployButtonY = 2;
/// The x of button 100..102.
constexpr int DeployButtonX(int id) { return 8 + 80 * (id - kDeployAutoId); }

/// The pixel height of one row, the heading band's included.
constexpr int DeployRowHeight(int cellHeight) { return cellHeight + kDeployRowGap; }
/// The whole rows that fit below the heading band (never negative).
int DeployRows(int clientHeight, int cellHeight);
/// The vertical bar's limit: count − rows, at least 0.
int DeployScrollLimit(int count, int rows);
/// The top row after a change of size or count: 0 when all fit, else kept so that the last
/// row is not passed.
int ClampDeployTopRow(int topRow, int count, int rows);
/// The list entry under client y: `kDeployNoEntry` on the heading band and below the last
/// entry; any entry 0..255 of the list otherwise.
int DeployEntryAt(int y, int topRow, int count, int cellHeight);

/// What a box of a row shows.
enum class DeployBoxKind { Mark, UnitType, Location, Level, TroopName, Division, Commander, Cargo };
struct DeployBox {
    DeployBoxKind kind;
    int x;      ///< left edge in client pixels
    int width;  ///< pixels; the cargo's marks run on from x
};
/// The boxes of a row left to right, the columns from `firstColumn` (0..5) on.
std::vector<DeployBox> DeployRowBoxes(int cellWidth, int firstColumn);

/// The heading band's count: "未配置 3 部隊".
std::string DeployCountText(int remaining);
/// The entry side word of a keypad code 0..9 ("中央" for any other).
const char* EntrySideWord(int code);
/// Column 0: where troop number `troopNo` is ("格納", "搭載", "x,y"), or off the map the entry
/// side of its division in the current wave.
std::string DeployLocationText(int troopNo);
/// The text of column `kind` (level, troop, division, commander, unit type) of troop number
/// `troopNo`; "" for the other boxes.
std::string DeployCellText(DeployBoxKind kind, int troopNo);
/// The troop numbers whose marks the cargo column shows: its load table's eight slots, or
/// its one carried troop.
std::vector<int> DeployCargoTroops(int troopNo);
/// Whether the row of troop number `troopNo` is greyed: the troop is on the map.
bool IsDeployRowPlaced(int troopNo);

/// `PlaceArrivingWaves`: places the listed camp's arriving divisions, then the other camps',
/// as "自動配置" followed by closing the window does.
void PlaceArrivingWaves();
