// The strategy evaluation window's logic: which area evaluations it shows, the line each prints
// in an area cell, and where the line goes.
#pragma once

#include <array>
#include <string>

#include "data/campaign_types.h"

inline constexpr int kEvalLayerCount = 24;
inline constexpr int kEvalLayerSlots = 3;       ///< layers shown at once
inline constexpr int kEvalLayerFirstId = 100;   ///< menu id of layer 0
inline constexpr int kEvalRefreshId = 200;      ///< "更新"
inline constexpr int kEvalExplainId = 201;      ///< "説明": does nothing
inline constexpr int kNoEvalLayer = -1;

/// The chosen layers, compact: empty slots (kNoEvalLayer) only at the end.
using EvalLayerSlots = std::array<int, kEvalLayerSlots>;
/// A new window's layers: "戦力", "危険度", "陣営".
inline constexpr EvalLayerSlots kFirstEvalLayers = {0, 1, 2};

/// `ToggleEvalLayer`: takes the layer of menu id 100..123 out of the slots or into them (the
/// oldest dropping out when they are full); answers the layer that left, or -1.
int ToggleEvalLayer(EvalLayerSlots& slots, int id);
/// The slots in ascending layer order, empty slots last: the order of the lines in a cell.
EvalLayerSlots SortedEvalLayers(const EvalLayerSlots& slots);

/// The menu label of `layer`.
const char* EvalLayerLabel(int layer);

/// One evaluator's values by area index; only layer 0 fills all three maps.
struct EvalLayerValues {
    int maps[3][kAreaCount] = {};
};
/// Runs the evaluator of `layer` on the current game.
void RunEvalLayer(int layer, EvalLayerValues& values);
/// The line `layer` prints for `area`; empty when its value calls for none.
std::string FormatEvalLayerLine(int layer, const EvalLayerValues& values, int area);

/// Top-left of line `line` (0..2) of area cell (column, row), for character width `cw` and
/// line height `lh`.
struct EvalLinePoint {
    int x, y;
};
constexpr EvalLinePoint EvalLineOrigin(int column, int row, int line, int cw, int lh)
{
    return {column * (15 * cw + 2), line * lh + row * (3 * lh + 5)};
}
