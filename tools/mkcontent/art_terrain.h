// The look of terrain and buildings, shared by the hex sets, the colour strip and the
// fight backgrounds.
#pragma once

#include <QColor>
#include <QPainter>

namespace mkcontent {

/// How a natural terrain is drawn.
enum class TerrainMotif {
    Void, Grass, Sand, Rough, Plain, Farm, Marsh, Shrubs, Forest, Jungle, DeepSea, Sea, Shallows,
    River, Lake, Dunes, Snow, SnowForest, Hills, Mountains, Range, Plateau, Tundra, Ice, Ruins,
};

struct TerrainLook {
    QColor base;          ///< ground colour (also the colour-strip entry)
    QColor detail;        ///< colour of its symbol or texture
    TerrainMotif motif;   ///< what is drawn on it
};

constexpr int kNaturalTerrains = 32;  ///< codes 0..31
constexpr int kBuildingClasses = 8;   ///< codes 32..63: class × 4 + damage state
constexpr int kDamageStates = 4;

const TerrainLook& LookOfTerrain(int code);
/// The colour of a building class on the colour strip and the HQ map.
QColor BuildingClassColour(int buildingClass);

/// Draws terrain `code` filling the rectangle (x, y, w, h) (the caller clips it to the hex).
/// `real` adds texture and shading; the simple look is flat with a clear symbol.
void PaintTerrain(QPainter& p, double x, double y, double w, double h, int code, bool real);
/// Draws building class `cls` in damage state `state` centred in (x, y, w, h) on black.
/// `real` adds shading. The shape's outline is what the mask is made from.
void PaintBuilding(QPainter& p, double x, double y, double w, double h, int cls, int state, bool real);

}  // namespace mkcontent
