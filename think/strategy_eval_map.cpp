// The strategy evaluation window's layers: each runs one area evaluator of the strategic plan
// and prints one short line per area with a value.
#include "think/strategy_eval_map.h"

#include <algorithm>

#include "think/area_groups.h"
#include "think/area_maps.h"
#include "think/eval_window_text.h"
#include "think/strategy_plan.h"

namespace {

// The layers below this one print a single format each, so it is also the size of
// `kSingleFormats`.
constexpr int kIncomeFirst = 8;   ///< "収入評価1": camp = layer - 7
constexpr int kShareFirst = 16;   ///< "割振り1": camp = layer - 15
constexpr int kCampLayers = 8;

// The position is the layer number. The order has to agree with the switch in RunEvalLayer and
// with the two first-layer constants above.
constexpr const char* kLabels[kEvalLayerCount] = {
    "戦力", "危険度", "陣営", "首都", "陸", "海", "空港", "占領予定エリア",
    "収入評価1", "収入評価2", "収入評価3", "収入評価4", "収入評価5", "収入評価6", "収入評価7", "収入評価8",
    "割振り1", "割振り2", "割振り3", "割振り4", "割振り5", "割振り6", "割振り7", "割振り8",
};

/// The line formats of layers 1..7 with one value ("空港" prints none).
constexpr const char* kSingleFormats[kIncomeFirst] = {
    nullptr, "危:%d", "陣営:%d", "首都:%d", "陸:%d", "海:%d", "空港", "占領:%d",
};

bool IsLayer(int layer) { return layer >= 0 && layer < kEvalLayerCount; }

}  // namespace

// Ids outside the layers, such as 200 for the refresh entry, leave the slots as they are.
int ToggleEvalLayer(EvalLayerSlots& slots, int id)
{
    const int layer = id - kEvalLayerFirstId;
    return IsLayer(layer) ? ToggleChoice(slots, layer, kNoEvalLayer) : kNoEvalLayer;
}

// Works on a copy, so the slots keep the order in which layers drop out. {5, 2, -1} gives {2, 5,
// -1}.
EvalLayerSlots SortedEvalLayers(const EvalLayerSlots& slots)
{
    EvalLayerSlots sorted = slots;
    // Empty slots (-1) go last, as unsigned they are the largest.
    std::sort(sorted.begin(), sorted.end(), [](int a, int b) { return unsigned(a) < unsigned(b); });
    return sorted;
}

const char* EvalLayerLabel(int layer) { return IsLayer(layer) ? kLabels[layer] : ""; }

void RunEvalLayer(int layer, EvalLayerValues& values)
{
    // Clearing first leaves zeros in the maps an evaluator does not fill, and in all three for an
    // unknown layer.
    values = EvalLayerValues{};
    int* map = values.maps[0];
    switch (layer) {
    case 0: GetStrengthLayers(values.maps[0], values.maps[1], values.maps[2]); return;
    case 1: GetDangerMap(0, map); return;
    case 2: GetAreaOwners(map); return;
    case 3: GetCapitalMap(map); return;
    case 4: GroupAreasByLand(map); return;
    case 5: GroupAreasBySea(map); return;
    case 6: GetAirportMap(map); return;
    case 7: GetPlannedOwnerMap(map); return;
    default: break;
    }
    // Both ranges count camps from 1: layer 8 is income for camp 1, layer 23 the budget shares of
    // camp 8.
    if (layer >= kIncomeFirst && layer < kShareFirst)
        GetIncomeShareMap(map, layer - kIncomeFirst + 1);
    else if (layer >= kShareFirst && layer < kShareFirst + kCampLayers)
        ShareBudgetByArea(layer - kShareFirst + 1, map);
}

std::string FormatEvalLayerLine(int layer, const EvalLayerValues& values, int area)
{
    if (!IsLayer(layer) || area < 0 || area >= kAreaCount) return {};
    const int value = values.maps[0][area];
    if (layer == 0) {
        const int navy = values.maps[1][area], air = values.maps[2][area];
        // One nonzero strength is enough to print all three, so 0, 3, 0 gives "戦:0 3 0".
        if (value == 0 && navy == 0 && air == 0) return {};
        return FormatCellLine("戦:%d %d %d", value, navy, air);
    }
    if (value == 0) return {};
    // The null format of layer 0 is never reached, because that layer has returned above.
    if (layer < kIncomeFirst) return FormatCellLine(kSingleFormats[layer], value);
    if (layer < kShareFirst) return FormatCellLine("収入%d:%d", layer - kIncomeFirst + 1, value);
    // The cast matches the %ld in the format.
    return FormatCellLine("割振%d:%ld", layer - kShareFirst + 1, long(value));
}
