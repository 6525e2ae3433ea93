// The tactics evaluation window's logic: the items each block cell prints from its block
// evaluation, the colour modes that classify a block, the legend, the cell layout with its hit
// test, and the frame it puts around a block on the view map.
#pragma once

#include <array>
#include <string>

#include "think/block_eval.h"

inline constexpr int kThinkItemSlots = 4;       ///< lines per block cell
inline constexpr int kThinkItemFirst = 680;     ///< "Select" ids 680..711
inline constexpr int kThinkItemCount = 32;
inline constexpr int kThinkModeFirst = 650;     ///< "Color" ids 650..660, mode = id - 650
inline constexpr int kThinkModeCount = 11;
inline constexpr int kThinkCampFirst = 670;     ///< "陣営" ids 671..678, camp = id - 670
inline constexpr int kThinkExplainId = 800;     ///< "説明"
inline constexpr int kThinkRefreshId = 801;     ///< "更新"
inline constexpr int kThinkLegendBytes = 256;   ///< Shift-JIS bytes of the legend box's text
/// Items after which the "Select" popup started a new column.
inline constexpr int kThinkItemColumnBreaks[] = {690, 701};

// Colour modes.
inline constexpr int kThinkModeNone = 0;
inline constexpr int kThinkModeTerrain = 1;    ///< "陸海"
inline constexpr int kThinkModeDefence = 2;    ///< "優利地形"
inline constexpr int kThinkModeFront = 3;      ///< "戦線"
inline constexpr int kThinkModeOwner = 4;      ///< "領土"
inline constexpr int kThinkModeForces = 5;     ///< "戦力比" over all layers; 6..9 one layer each
inline constexpr int kThinkModeLanding = 10;   ///< "上陸"

/// The chosen items in line order, compact: empty slots (0) only at the end.
using ThinkItemSlots = std::array<int, kThinkItemSlots>;

/// What the window keeps for the whole program run, closed or open.
struct ThinkMapState {
    ThinkItemSlots items = {680, 682, 688, 685};
    int colourMode = kThinkModeNone;
};
extern ThinkMapState TheThinkMapState;

/// `SelectThinkItem`: takes item `id` out of the slots or into them (the oldest dropping out
/// when they are full); answers the item whose check mark goes, or 0.
int SelectThinkItem(ThinkItemSlots& slots, int id);
/// The "Select" label of item `id`, the colour mode's "Color" label; empty outside.
const char* ThinkItemLabel(int id);
const char* ThinkModeLabel(int mode);
/// The line item `id` prints for one block record; empty for an empty slot.
std::string FormatThinkItemLine(int id, const BlockEval& block);

/// `GetBlockColourCode`: the camp colour 0..8 of block 0..63 in the current colour mode; 0 none.
int GetBlockColourCode(int block);
/// The force ratio of a block over layers first..last: 0 no colour, 2 the enemy is stronger,
/// 6 the friends hold.
int BlockForceRatio(const BlockEval& block, int first, int last);

/// The legend box's text as Shift-JIS: the selected items' legends in slot order, then the
/// colour mode's, cut to 256 bytes on a character boundary.
std::string FormatThinkLegend(const ThinkItemSlots& items, int mode);

/// The cell layout for character width `cw` and line height `lh`.
struct ThinkCellPoint {
    int x, y;
};
constexpr ThinkCellPoint ThinkCellOrigin(int column, int row, int cw, int lh)
{
    return {2 + 10 * cw * column, 1 + (4 * lh + 2) * row};
}
constexpr int ThinkLineOffset(int slot, int lh) { return (lh - 1) * slot; }
/// The block cell under client point (x, y): true with its column and row when both lie in 0..7.
bool ThinkBlockAtPoint(int x, int y, int cw, int lh, int& column, int& row);

/// `HighlightThinkBlock`: frames block (column, row) on the view map with the highlight mark
/// and brings it into view; (-1, -1) removes the frame. Only marks the frame set itself are
/// cleared, so reach and deployment marks under it survive.
void HighlightThinkBlock(int column, int row);
/// The camp the window evaluates: the blocks' forces for `camp`; the driver evaluates its
/// thinking camp again before its next step.
void EvaluateThinkCamp(int camp);
/// Back to the first items and mode, with no frame remembered.
void ResetThinkMapState();
