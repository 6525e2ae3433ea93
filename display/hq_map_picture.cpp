// The HQ map's pane pictures.
#include "display/hq_map_picture.h"

#include "data/alliances.h"
#include "data/battle_cells.h"
#include "data/force_types.h"
#include "display/view_hex_rules.h"
#include "rules/sight_map.h"
#include "shell/settings.h"

namespace {

// Draws the HQ map's small pictures of the battle map, either whole or one hex at a time.
// WithHexRule turns the pane's mode into a rule that maps a hex to a HexLook, and PutLook paints
// that look with the strip's blocks. RenderHqPane and UpdateHqPaneHex share these rules, so an
// updated hex matches a full drawing; buildings alone have their own loop in the full drawing. The
// rules read the current game data and change none of it. The last functions turn a pane point
// into a view origin and decide whether the view frame shows.
constexpr int kNoBlock = -1;
constexpr uint8_t kLineBits = kWorldRoad | kWorldRailway;

struct HexLook {
    int block = kNoBlock;
    bool linePixel = false;  ///< the road or railway dot at (x + 1, y + 1)
};

void PutBlock(HqPanePicture& picture, const HqBlockColors& colors, int c, int r, int block)
{
    // Rejects kNoBlock too, which leaves the hex as it was; callers have made it white beforehand.
    if (block < 0 || block >= kHqBlockCount)
        return;
    const auto b = colors.blocks[size_t(block)];  // a copy: the stores below cannot change it
    // There is no range check here, so the hex must lie on the map. The last one, (63, 63), covers
    // x 127..128 and y 126..127, inside the 130 × 128 picture.
    uint32_t* top = &picture.At(HqHexPixelX(c, r), HqHexPixelY(r));
    uint32_t* bottom = top + kHqPaneWidth;
    top[0] = b[0];
    top[1] = b[1];
    bottom[0] = b[2];
    bottom[1] = b[3];
}

void PutLook(HqPanePicture& picture, const HqBlockColors& colors, int c, int r, HexLook look)
{
    PutBlock(picture, colors, c, r, look.block);
    // The dot goes on after the block, because the block would cover its pixel. A hex without a
    // block can still carry a dot.
    if (look.linePixel)
        picture.At(HqHexPixelX(c, r) + 1, HqHexPixelY(r) + 1) = kHqBlack;
}

HexLook TerrainLookOfCell(uint32_t cell)
{
    HexLook look;
    // A terrain code serves directly as the block number; code 0 draws no block and stays white.
    if (CellTerrain(cell) != 0)
        look.block = CellTerrain(cell);
    look.linePixel = (CellCode(cell) & kLineBits) != 0;
    return look;
}

HexLook TerrainLook(int c, int r) { return TerrainLookOfCell(MapCellAt(c, r)); }

HexLook RegionLook(const uint8_t* landCells, const uint8_t* seaCells, int c, int r)
{
    if (!landCells || !seaCells)
        return {};
    const size_t i = size_t(r) * kBattleMapSize + size_t(c);
    const bool land = landCells[i] != 0, sea = seaCells[i] != 0;
    // Both regions are tested first, since the single sea test would also match a hex that has
    // both.
    return {land && sea ? kHqBothRegionsBlock : sea ? kHqSeaBlock : land ? kHqLandBlock : kNoBlock, false};
}

/// What the troop panes read, taken once per drawing.
struct TroopRule {
    const uint16_t* cells = TroopAtHexCells;
    const Troop* troops = Troops;
    bool fog = IsFogOfWarOn();
    uint8_t side = PlayerSideMaskWork;
    int division = 0;
    bool byDivision = false;

    /// The troop of a hex as the troop panes draw it; mode 8 greys out other divisions.
    HexLook operator()(int c, int r) const
    {
        if (!cells || !troops)
            return {};
        // Troop numbers start at 1, with 0 for an empty hex, so number 1 is troops[0].
        const int number = ViewTroopNumber(cells[size_t(r) * kBattleMapSize + size_t(c)]);
        if (number == 0)
            return {};
        const Troop& troop = troops[number - 1];
        // Fog is tested before the division, so an unseen troop of another division leaves no grey
        // block to betray it.
        if (fog && (troop.look & side) == 0)
            return {};
        if (byDivision && troop.division != division)
            return {kHqCampBlock, false};
        return {kHqCampBlock + troop.camp, false};
    }
};

HexLook SightLook(int c, int r, int layer)
{
    // The camp number indexes the alliance table below, so it must be in 1..kCampCount; otherwise
    // nothing counts as seen.
    if (PlayerCampWork < 1 || PlayerCampWork > kCampCount)
        return {};
    // One bit in common with the camp's alliance mask is enough. A seen hex then shows its
    // terrain, an unseen one stays white.
    if ((GetSightBits(c, r, layer) & CampAllianceWork[PlayerCampWork]) == 0)
        return {};
    return TerrainLook(c, r);
}

// Kind 0 ends the list: the loops stop at the first such entry, and buildings behind it are not
// drawn.
bool IsListedBuilding(const Building& b) { return b.kind != 0; }

/// The last listed building standing on (c, r): the one the whole drawing leaves on top.
HexLook BuildingLook(int c, int r)
{
    if (!Buildings)
        return {};
    HexLook look;
    for (int i = 0; i < kBuildingCount && IsListedBuilding(Buildings[i]); ++i)
        if (Buildings[i].x == c && Buildings[i].y == r)
            look.block = kHqCampBlock + Buildings[i].owner;
    return look;
}

/// Calls `f` with the per-hex rule of `view`'s mode, so a whole drawing picks it once.
template <class F>
void WithHexRule(HqPaneView view, F f)
{
    // Each case passes `f` a rule of a different type, so `f` must be generic. With an unknown
    // mode `f` is not called and the picture keeps its white.
    switch (view.mode) {
    case kHqTerrain: {
        const uint32_t* cells = BattleMapCells;
        // Reads the cells without a null check; both callers return early when there is no battle
        // map.
        f([cells](int c, int r) { return TerrainLookOfCell(cells[size_t(r) * kBattleMapSize + size_t(c)]); });
        break;
    }
    case kHqBuildings: f([](int c, int r) { return BuildingLook(c, r); }); break;
    case kHqRegions: {
        const uint8_t *land = LandRegionCells, *sea = SeaRegionCells;
        f([land, sea](int c, int r) { return RegionLook(land, sea, c, r); });
        break;
    }
    case kHqAllTroops: f(TroopRule{}); break;
    case kHqDivision: {
        TroopRule rule;
        rule.division = view.division;
        rule.byDivision = true;
        f(rule);
        break;
    }
    default:
        if (view.mode >= kHqFirstSightMode && view.mode <= kHqLastSightMode) {
            // Modes 4..7 become layers 1..4.
            const int layer = view.mode - kHqFirstSightMode + 1;
            f([layer](int c, int r) { return SightLook(c, r, layer); });
        }
    }
}

// Clears what the hex showed before. PutLook paints nothing for an empty look, so without this a
// departed troop would stay in the picture.
void WhiteHex(HqPanePicture& picture, int c, int r)
{
    const int x = HqHexPixelX(c, r), y = HqHexPixelY(r);
    picture.At(x, y) = picture.At(x + 1, y) = picture.At(x, y + 1) = picture.At(x + 1, y + 1) = kHqWhite;
}

}  // namespace

HqBlockColors ReadHqBlockColors(const PackedDib& strip)
{
    // ReadHqBlockColorsBy asks only for pixels inside the strip, so the lambda needs no check of
    // its own. All 76 blocks need a strip 152 pixels wide and 2 high.
    return ReadHqBlockColorsBy(strip.Width(), strip.Height(), [&](int x, int y) { return strip.PixelRgb(x, y); });
}

void RenderHqPane(HqPanePicture& picture, HqPaneView view, const HqBlockColors& colors)
{
    // Whitening comes before the map check, so a pane without a battle map ends up blank.
    std::fill(picture.pixels.begin(), picture.pixels.end(), kHqWhite);
    if (!BattleMapCells)
        return;
    if (view.mode == kHqBuildings) {
        // In list order, so a later building on the same hex stays on top.
        for (int i = 0; Buildings && i < kBuildingCount && IsListedBuilding(Buildings[i]); ++i) {
            const Building& b = Buildings[i];
            if (IsOnBattleMap(b.x, b.y))
                PutBlock(picture, colors, b.x, b.y, kHqCampBlock + b.owner);
        }
        return;
    }
    WithHexRule(view, [&](auto look) {
        for (int r = 0; r < kBattleMapSize; ++r)
            for (int c = 0; c < kBattleMapSize; ++c)
                PutLook(picture, colors, c, r, look(c, r));
    });
}

void UpdateHqPaneHex(HqPanePicture& picture, HqPaneView view, const HqBlockColors& colors, int c, int r)
{
    if (!BattleMapCells || !IsOnBattleMap(c, r))
        return;
    WhiteHex(picture, c, r);
    WithHexRule(view, [&](auto look) { PutLook(picture, colors, c, r, look(c, r)); });
}

namespace {

/// One axis of `ViewOriginFromPanePoint`: −1 when invalid.
int OriginOnAxis(int point, int count)
{
    // Points 0..2 give hex 0, 3 and 4 give hex 1. Point 0 works because −1 / 2 is cut to 0.
    const int hex = (point - 1) / 2;
    if (hex >= kBattleMapSize)
        return -1;
    // The same limit as the view map's scroll bars.
    const int limit = kBattleMapSize + 1 - count;
    // Centres the view on the hex and holds it within the limits. With count 20 the limit is 45:
    // hex 5 gives 0, hex 40 gives 30, and hex 63 gives 45 instead of 53.
    const int origin = hex < count / 2 ? 0 : std::min(hex - count / 2, limit);
    return origin;
}

}  // namespace

std::optional<ViewHex> ViewOriginFromPanePoint(int x, int y, int a, int b)
{
    if (x < 0 || y < 0 || a >= kBattleMapSize)
        return std::nullopt;
    const int column = OriginOnAxis(x, a), row = OriginOnAxis(y, b);
    if (column < 0 || row < 0)
        return std::nullopt;
    return ViewHex{column, row};
}

bool IsHqViewFrameShown(const HqViewFrame& frame)
{
    if (frame.columns <= 0 || frame.rows <= 0)
        return false;
    // A view that covers the map along one axis only still gets its frame, for example 64 columns
    // by 20 rows.
    return !(frame.columns >= kBattleMapSize && frame.rows >= kBattleMapSize);
}
