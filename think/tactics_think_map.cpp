// The tactics evaluation window's items, colour modes, legend and block frame.
#include "think/tactics_think_map.h"

#include <algorithm>

#include "data/battle_cells.h"
#include "display/view_map_services.h"
#include "plat/sjis.h"
#include "shell/notify.h"
#include "think/eval_window_text.h"
#include "think/tactics_driver.h"

// Turns the block evaluation into the text lines, colours and legend of an evaluation window, and
// frames a chosen block on the view map. Two constant tables drive the text: an item id or a
// colour mode picks an entry, and numbers outside a table give empty results. The colours depend
// on the shared TheThinkMapState and TheBlockEvaluation, so they follow whichever camp was
// evaluated last. The frame is drawn by setting marks in the shared BattleMapCells, and TheFrame
// remembers them so that the next call can take them back before it draws another.
ThinkMapState TheThinkMapState;

namespace {

constexpr int kPercentBase = kBlockSize * kBlockSize;  ///< hexes of a block
constexpr int kRegionDigits = 9;                       ///< region bits shown as "1-3------"

using LineFormatter = std::string (*)(const BlockEval&);

struct ThinkItem {
    const char* label;
    LineFormatter line;
    const char* legend;
};

const BlockGroupForces& Own(const BlockEval& e) { return e.groups[kGroupOwn]; }
const BlockGroupForces& Enemy(const BlockEval& e) { return e.groups[kGroupEnemy]; }
const BlockGroupForces& Allied(const BlockEval& e) { return e.groups[kGroupAllied]; }
// Multiplying first matters: count / kPercentBase alone would be 0 for any block that is not full.
// The fraction of a percent is dropped.
int Percent(int count) { return count * 100 / kPercentBase; }

/// A field summed over the own, enemy and allied groups.
template <typename F>
int SumGroups(const BlockEval& e, F field)
{
    // The accessors passed in answer int, so the three groups add up without wrapping in a narrow
    // type.
    return field(Own(e)) + field(Enemy(e)) + field(Allied(e));
}

// Several bits give several characters, in the order of kBits: front line and support together
// read 戦援. No bit gives an empty line.
std::string FrontLine(const BlockEval& e)
{
    struct Bit {
        uint8_t bit;
        const char* text;
    };
    static constexpr Bit kBits[] = {{kFrontAssault, "突"}, {kFrontLine, "戦"},    {kFrontAlert, "警"},
                                    {kFrontSupport, "援"}, {kFrontDefence, "防"}, {kFrontAdvance, "進"}};
    std::string line;
    for (const Bit& b : kBits)
        if ((e.front & b.bit) != 0) line += b.text;
    return line;
}

// Bit k - 1 stands for region k, so 0x0005 gives 1-3------. Bits above the ninth are not shown.
std::string RegionLine(uint16_t bits)
{
    std::string line;
    for (int k = 1; k <= kRegionDigits; ++k) line += (bits & (1u << (k - 1))) != 0 ? char('0' + k) : '-';
    return line;
}

// The format must take four integers, in the order air, land, sea, undersea.
std::string LayerTroops(const char* format, const BlockGroupForces& g)
{
    return FormatCellLine(format, g.troops[kLayerAir], g.troops[kLayerLand], g.troops[kLayerSea], g.troops[kLayerUndersea]);
}

// The format must take two integers, attack first and durability second.
std::string LayerForces(const char* format, const BlockGroupForces& g, int layer)
{
    return FormatCellLine(format, g.attack[layer], g.durability[layer]);
}

/// "%s%2d%2d%2d": a troop kind's counts of the own, enemy and allied groups.
template <uint8_t BlockGroupForces::*Count>
std::string KindCounts(const char* word, const BlockEval& e)
{
    // Count is a pointer to a member, so this one body serves the recon, occupying, supply,
    // transport and fixed troops.
    return FormatCellLine("%s%2d%2d%2d", word, Own(e).*Count, Enemy(e).*Count, Allied(e).*Count);
}

// An entry's position is its item id less kThinkItemFirst, so an entry inserted in the middle
// shifts the ids of those after it. With fewer entries than kThinkItemCount the rest would hold
// null formatters, which FormatThinkItemLine would call. The lambdas capture nothing, which is
// what lets them convert to LineFormatter.
const ThinkItem kItems[kThinkItemCount] = {
    {"総建物数",
     [](const BlockEval& e) {
         const int all = e.buildings[kGroupOwn][kCountBuildings] + e.buildings[kGroupEnemy][kCountBuildings] +
                         e.buildings[kGroupAllied][kCountBuildings];
         // Allied buildings are in the total but have no column of their own: 3 own, 2 enemy and 1
         // allied print as 6A, 3U and 2E.
         return FormatCellLine("%2dA%2dU%2dE", all, e.buildings[kGroupOwn][kCountBuildings],
                       e.buildings[kGroupEnemy][kCountBuildings]);
     },
     "建物：A=全体,U=ユーザー,E=敵等\n"},
    {"自国建物",
     [](const BlockEval& e) {
         const uint8_t* own = e.buildings[kGroupOwn];
         return FormatCellLine("%2dA%2dT%2dH", own[kCountAirfields], own[kCountCities], own[kCountPorts]);
     },
     "自国建物:A=空港,T=都市,H=港\n"},
    {"行動範囲",
     [](const BlockEval& e) {
         return FormatCellLine("%2dA%2dT%2dS", e.actionRange[kRangeAirfield], e.actionRange[kRangeCity],
                       e.actionRange[kRangePort]);
     },
     "行動範囲:A=空軍,T=陸軍,S=海軍\n"},
    {"地形",
     [](const BlockEval& e) {
         return FormatCellLine("%2dR%2dS%2dD", Percent(e.landHexes), Percent(e.seaHexes), Percent(e.defensiveHexes));
     },
     "地形  R=陸率,S=海率,D=防御率"},
    {"危険指数", [](const BlockEval& e) { return FormatCellLine("%4d%4d", e.danger, e.enemyDirection); },
     "危険指数  敵方向指数\n"},
    {"戦線確認", FrontLine, "戦線確認\n"},
    {"総合戦力",
     [](const BlockEval& e) {
         return FormatCellLine("%4dP%4dH", SumGroups(e, [](const BlockGroupForces& g) { return int(g.attackTotal); }),
                       SumGroups(e, [](const BlockGroupForces& g) { return int(g.durabilityTotal); }));
     },
     "総合戦力:P=攻撃力,H=耐久値\n"},
    {"自国戦力", [](const BlockEval& e) { return FormatCellLine("%4dP%4dH", Own(e).attackTotal, Own(e).durabilityTotal); },
     "自国戦力:P=攻撃力,H=耐久値\n"},
    {"総合部隊",
     [](const BlockEval& e) {
         return FormatCellLine("%2dU%2dE%2dF", Own(e).troopCount, Enemy(e).troopCount, Allied(e).troopCount);
     },
     "総合部隊:U=自部隊,E=敵部隊,F=同盟部隊\n"},
    {"自国部隊",
     [](const BlockEval& e) {
         return FormatCellLine("%2dN%2dA%2dD", Own(e).troopCount, Own(e).attackTroops, Own(e).escortTargets);
     },
     "自国部隊:N=部隊数,A=攻撃部隊,D=護衛対象\n"},
    {"敵部隊",
     [](const BlockEval& e) {
         return FormatCellLine("%2dN%2dA%2dD", Enemy(e).troopCount, Enemy(e).attackTroops, Enemy(e).escortTargets);
     },
     "敵  部隊:N=部隊数,A=攻撃部隊,D=護衛対象\n"},
    {"総合部隊階層",
     [](const BlockEval& e) {
         // Only the troops of this record are filled in, which is all that LayerTroops reads.
         BlockGroupForces sum;
         for (int layer = 0; layer < kBlockLayers; ++layer)
             sum.troops[layer] = uint8_t(SumGroups(e, [layer](const BlockGroupForces& g) { return int(g.troops[layer]); }));
         return LayerTroops("A%2d%2d%2d%2d", sum);
     },
     "総合部隊階層 航空,陸上,海上,海中\n"},
    {"自国部隊階層", [](const BlockEval& e) { return LayerTroops("S%2d%2d%2d%2d", Own(e)); },
     "自国部隊階層 航空,陸上,海上,海中\n"},
    {"敵部隊階層", [](const BlockEval& e) { return LayerTroops("E%2d%2d%2d%2d", Enemy(e)); },
     "敵部隊階層   航空,陸上,海上,海中\n"},
    {"同盟部隊階層", [](const BlockEval& e) { return LayerTroops("F%2d%2d%2d%2d", Allied(e)); },
     "同盟部隊階層   航空,陸上,海上,海中\n"},
    {"航空戦力", [](const BlockEval& e) { return LayerForces("F%3dP%3dH", Own(e), kLayerAir); }, "航空戦力 対戦力,耐久\n"},
    {"陸上戦力", [](const BlockEval& e) { return LayerForces("T%3dP%3dH", Own(e), kLayerLand); }, "陸上戦力 対戦力,耐久\n"},
    {"海上戦力", [](const BlockEval& e) { return LayerForces("S%3dP%3dH", Own(e), kLayerSea); }, "海上戦力 対戦力,耐久\n"},
    {"海中戦力", [](const BlockEval& e) { return LayerForces("M%3dP%3dH", Own(e), kLayerUndersea); },
     "海中戦力 対戦力,耐久\n"},
    {"敵航空戦力", [](const BlockEval& e) { return LayerForces("F%3dP%3dH", Enemy(e), kLayerAir); },
     "敵航空戦力 対戦力,耐久\n"},
    {"敵陸上戦力", [](const BlockEval& e) { return LayerForces("T%3dP%3dH", Enemy(e), kLayerLand); },
     "敵陸上戦力 対戦力,耐久\n"},
    {"敵海上戦力", [](const BlockEval& e) { return LayerForces("S%3dP%3dH", Enemy(e), kLayerSea); },
     "敵海上戦力 対戦力,耐久\n"},
    {"敵海中戦力", [](const BlockEval& e) { return LayerForces("M%3dP%3dH", Enemy(e), kLayerUndersea); },
     "敵海中戦力 対戦力,耐久\n"},
    {"偵察部隊", [](const BlockEval& e) { return KindCounts<&BlockGroupForces::reconTroops>("偵", e); },
     "偵察　自国,敵,同盟\n"},
    {"占領部隊", [](const BlockEval& e) { return KindCounts<&BlockGroupForces::occupyTroops>("占", e); },
     "占領　自国,敵,同盟\n"},
    {"補給部隊", [](const BlockEval& e) { return KindCounts<&BlockGroupForces::supplyTroops>("補", e); },
     "補給　自国,敵,同盟\n"},
    {"輸送部隊", [](const BlockEval& e) { return KindCounts<&BlockGroupForces::transportTroops>("輸", e); },
     "輸送　自国,敵,同盟\n"},
    {"固定部隊", [](const BlockEval& e) { return KindCounts<&BlockGroupForces::fixedTroops>("砲", e); },
     "移動砲　自国,敵,同盟\n"},
    {"道繋がり", [](const BlockEval& e) { return RegionLine(e.roadRegions); }, "道繋がり 123456789\n"},
    {"大陸", [](const BlockEval& e) { return RegionLine(e.landRegions); }, "陸繋がり 123456789\n"},
    {"海繋がり", [](const BlockEval& e) { return RegionLine(e.seaRegions); }, "海繋がり 123456789\n"},
    {"視界",
     [](const BlockEval& e) {
         return FormatCellLine("%2d%2d%2d%2d", Percent(e.visible[0]), Percent(e.visible[1]), Percent(e.visible[2]),
                       Percent(e.visible[3]));
     },
     "視界率  航空,低空,陸海上,海中\n"},
};

struct ThinkMode {
    const char* label;
    const char* legend;
};

// The mode number is the index here, so the entries must keep the order of the mode constants.
// Each legend but the empty first one begins with a newline, because it is appended after the item
// legends.
const ThinkMode kModes[kThinkModeCount] = {
    {"なし", ""},
    {"陸海", "\n平地=緑,陸=黄,海=青,海岸=水色"},
    {"優利地形", "\n防衛 60%以上=緑,40%以上=黄"},
    {"戦線", "\n戦線 戦線:赤 警戒:黄 支援:青 防衛:緑\n     突撃:紫 自国:灰"},
    {"領土", "\n領土 各陣営色"},
    {"戦力比", "\n戦力比 工事中"},
    {"対空戦力", "\n対空戦力 不利=赤,優利=青,その他=黄"},
    {"対地戦力", "\n対地戦力 不利=赤,優利=青,その他=黄"},
    {"対艦戦力", "\n対艦戦力 不利=赤,優利=青,その他=黄"},
    {"対潜戦力", "\n対潜戦力 不利=赤,優利=青,その他=黄"},
    {"上陸", "\n上陸エリア"},
};

// Answers null for an id outside the table, which the callers turn into an empty text, no legend
// or an unchanged selection.
const ThinkItem* ItemOf(int id)
{
    const int i = id - kThinkItemFirst;
    return i >= 0 && i < kThinkItemCount ? &kItems[i] : nullptr;
}

bool IsMode(int mode) { return mode >= 0 && mode < kThinkModeCount; }

// Colour numbers of the modes, camp colours by number.
constexpr int kColourRed = 2, kColourPurple = 3, kColourGreen = 4, kColourYellow = 5, kColourBlue = 6;
constexpr int kColourNavy = 1, kColourGrey = 8;

// The limits are hex counts, not percentages, and the first match wins. Land 30 with sea 5 is
// yellow through the kSome rule; land 30 with sea 20 meets no rule and answers 0.
int TerrainColour(const BlockEval& e)
{
    constexpr int kMostly = 54, kMuch = 38, kSome = 25, kLittle = 6;
    const int land = e.landHexes, sea = e.seaHexes;
    if (land >= kMostly) return kColourGreen;
    if (sea >= kMostly) return kColourNavy;
    if (land >= kMuch || (land >= kSome && sea <= kLittle)) return kColourYellow;
    if (sea >= kMuch || (sea >= kSome && land <= kLittle)) return kColourBlue;
    return 0;
}

int DefenceColour(const BlockEval& e)
{
    constexpr int kStrong = 38, kFair = 25;
    if (e.defensiveHexes >= kStrong) return kColourGreen;
    if (e.defensiveHexes >= kFair) return kColourBlue;
    return 0;
}

// A block has one colour, so the order of kOrder is the priority: assault and front line together
// give purple, not red.
int FrontColour(const BlockEval& e)
{
    struct Rule {
        uint8_t bit;
        int colour;
    };
    static constexpr Rule kOrder[] = {{kFrontAssault, kColourPurple}, {kFrontLine, kColourRed},
                                      {kFrontAlert, kColourYellow},   {kFrontSupport, kColourBlue},
                                      {kFrontDefence, kColourGreen}};
    for (const Rule& r : kOrder)
        if ((e.front & r.bit) != 0) return r.colour;
    // A block with only kFrontAdvance set also ends here, since that bit has no colour rule.
    return e.owner == TheBlockEvaluation.camp ? kColourGrey : 0;
}

// The highlight frame on the view map.
constexpr int kFrameHexes = 4 * (kBlockSize - 1);  ///< the border of a block
// Four sides of n hexes make 4n visits, but each corner is visited twice, so 4n - 4 entries hold
// the whole border. This relies on AddFrameHex storing no hex twice.
struct BlockFrame {
    int count = 0;                   ///< framed hexes; 0 no frame
    int cells[kFrameHexes] = {};     ///< cell index y * 64 + x
    bool hadMark[kFrameHexes] = {};  ///< the highlight mark was there before the frame
};
BlockFrame TheFrame;

uint32_t HighlightBits() { return CellMarkBits(kMarkReach); }

/// Clears the marks the frame set; answers whether a frame was shown.
bool RemoveFrame()
{
    const bool shown = TheFrame.count > 0;
    // A highlight that was there before the frame stays, as something else set it. Without a
    // battle map the list is only forgotten.
    for (int i = 0; BattleMapCells != nullptr && i < TheFrame.count; ++i)
        if (!TheFrame.hadMark[i]) BattleMapCells[TheFrame.cells[i]] &= ~HighlightBits();
    TheFrame.count = 0;
    return shown;
}

void AddFrameHex(int x, int y)
{
    const int cell = y * kBattleMapSize + x;
    // Without this return, a corner's second visit would find the frame's own highlight and record
    // it as an earlier mark, so RemoveFrame would leave the corner lit. The extra entries would
    // also overrun the arrays.
    if (std::find(TheFrame.cells, TheFrame.cells + TheFrame.count, cell) != TheFrame.cells + TheFrame.count)
        return;  // a corner, met a second time
    uint32_t& c = BattleMapCells[cell];
    TheFrame.cells[TheFrame.count] = cell;
    // Has to be read before the highlight is set below, or each hex would seem to have been marked
    // already.
    TheFrame.hadMark[TheFrame.count] = (c & HighlightBits()) != 0;
    ++TheFrame.count;
    c |= HighlightBits();
}

/// The view origin that centres a block in `visible` hexes, never before hex 0.
int FrameOrigin(int block, int visible)
{
    int origin = kBlockSize * block + kBlockSize / 2 - visible / 2;
    if (origin < 0) return 0;
    // On the 64-hex map a view of 20 hexes starts at hex 44 at the latest.
    if (origin + visible > kBattleMapSize) origin = kBattleMapSize - visible;
    // A view wider than the map makes the origin negative again: 64 - 70 gives -6, which becomes
    // 0.
    return std::max(origin, 0);
}

// Rows are tested against the column count too, so the block grid has to be square.
bool IsBlockCoordinate(int v) { return v >= 0 && v < kBlockColumns; }

}  // namespace

int SelectThinkItem(ThinkItemSlots& slots, int id) { return ItemOf(id) ? ToggleChoice(slots, id, 0) : 0; }

const char* ThinkItemLabel(int id)
{
    const ThinkItem* item = ItemOf(id);
    return item ? item->label : "";
}

const char* ThinkModeLabel(int mode) { return IsMode(mode) ? kModes[mode].label : ""; }

std::string FormatThinkItemLine(int id, const BlockEval& block)
{
    const ThinkItem* item = ItemOf(id);
    return item ? item->line(block) : std::string{};
}

// Weighs own and allied forces together against the enemy's over the layers first to last, both
// included. Friendly attack 30 and durability 50 against enemy attack 40 and durability 70 is red,
// because 70 / 2 exceeds 30; with enemy durability 60 it is blue, as 30 does not exceed 30.
int BlockForceRatio(const BlockEval& e, int first, int last)
{
    int friendAttack = 0, friendDurability = 0, enemyAttack = 0, enemyDurability = 0;
    for (int layer = first; layer <= last; ++layer) {
        friendAttack += Own(e).attack[layer] + Allied(e).attack[layer];
        friendDurability += Own(e).durability[layer] + Allied(e).durability[layer];
        enemyAttack += Enemy(e).attack[layer];
        enemyDurability += Enemy(e).durability[layer];
    }
    // A block the evaluated camp owns is still judged when enemies are there and no friendly
    // troops are; any enemy attack then makes it red. Elsewhere, no friendly durability means no
    // colour.
    const bool heldUnderAttack = e.owner == TheBlockEvaluation.camp && enemyDurability != 0;
    if (friendDurability == 0 && !heldUnderAttack) return 0;
    return enemyAttack > friendDurability || enemyDurability / 2 > friendAttack ? kColourRed : kColourBlue;
}

int GetBlockColourCode(int block)
{
    if (block < 0 || block >= kBlockCount) return 0;
    const BlockEval& e = TheBlockEvaluation.blocks[block];
    const int mode = TheThinkMapState.colourMode;
    switch (mode) {
    case kThinkModeTerrain: return TerrainColour(e);
    case kThinkModeDefence: return DefenceColour(e);
    case kThinkModeFront: return FrontColour(e);
    // Camp numbers serve directly as colour numbers.
    case kThinkModeOwner: return e.owner;
    case kThinkModeForces: return BlockForceRatio(e, kLayerAir, kLayerUndersea);
    // Both words hold one bit per region, so a single region in common is enough to colour the
    // block.
    case kThinkModeLanding: return (e.landRegions & TheBlockEvaluation.landingSectors) != 0 ? kColourBlue : 0;
    default: break;
    }
    // The first mode after kThinkModeForces is layer 0, the next layer 1 and so on, so these modes
    // must stay together and in the order of the layers.
    if (mode > kThinkModeForces && mode < kThinkModeLanding) {
        const int layer = mode - kThinkModeForces - 1;
        return BlockForceRatio(e, layer, layer);
    }
    return 0;
}

std::string FormatThinkLegend(const ThinkItemSlots& items, int mode)
{
    std::string text;
    for (int id : items)
        if (const ThinkItem* item = ItemOf(id)) text += item->legend;
    if (IsMode(mode)) text += kModes[mode].legend;
    // The limit counts Shift-JIS bytes, so the text is converted before it is cut; a kanji takes
    // three bytes in UTF-8 but two in Shift-JIS.
    return std::string(plat::CutSjis(plat::Utf8ToSjis(text), kThinkLegendBytes));
}

bool ThinkBlockAtPoint(int x, int y, int cw, int lh, int& column, int& row)
{
    // A cell is 10 * cw wide and 4 * lh + 2 high. With cw 8 and lh 16 that is 80 by 66, so a point
    // 170 right of and 70 below the first cell's origin gives column 2, row 1. The lower limit of
    // 1 avoids a division by zero, and both outputs are written even when the answer is false.
    column = (x - ThinkCellOrigin(0, 0, cw, lh).x) / std::max(10 * cw, 1);
    row = (y - ThinkCellOrigin(0, 0, cw, lh).y) / std::max(4 * lh + 2, 1);
    return IsBlockCoordinate(column) && IsBlockCoordinate(row);
}

void HighlightThinkBlock(int column, int row)
{
    const ViewCounts view = GetViewVisibleCounts();
    const bool viewOpen = view.columns > 0 || view.rows > 0;
    // Comes before every return, so a call leaves at most one frame, and coordinates off the grid
    // serve to take the frame away.
    const bool removed = RemoveFrame();
    if (!IsBlockCoordinate(column) || !IsBlockCoordinate(row)) {
        // Nothing changes on screen unless a frame was really removed from an open view.
        if (viewOpen && removed) RedrawViewMap(0);
        return;
    }
    if (BattleMapCells == nullptr) return;
    const int x0 = kBlockSize * column, y0 = kBlockSize * row;
    // Walks the four sides at once, which meets each corner twice; AddFrameHex drops the repeats.
    for (int i = 0; i < kBlockSize; ++i) {
        AddFrameHex(x0 + i, y0);
        AddFrameHex(x0 + i, y0 + kBlockSize - 1);
        AddFrameHex(x0, y0 + i);
        AddFrameHex(x0 + kBlockSize - 1, y0 + i);
    }
    // The marks are set even with the view closed; only the centring needs visible hexes.
    if (viewOpen) MoveViewOriginNow(FrameOrigin(column, view.columns), FrameOrigin(row, view.rows));
}

void EvaluateThinkCamp(int camp)
{
    TheBlockEvaluation.camp = int8_t(camp);
    AnalyzeBlockForces(camp);
    // The driver shares TheBlockEvaluation, which now holds this camp's forces. Without this call
    // its next step could go by them as if they were the thinking camp's.
    InvalidateBlockForces();
}

void ResetThinkMapState()
{
    TheThinkMapState = ThinkMapState{};
    // Forgets the frame without clearing its marks in BattleMapCells, so a frame still shown there
    // has to be removed through HighlightThinkBlock first.
    TheFrame = BlockFrame{};
}
