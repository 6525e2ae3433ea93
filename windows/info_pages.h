// The data-info pages of areas, camps, divisions, commanders and weapons, and the three
// unit-type pages, as item lists.
#pragma once

#include <cstdint>

#include "data/area_summaries.h"
#include "windows/info_layout.h"

/// `SumInfoIndustry`: the industry the camp's factories and shipyards yield; the one rule of
/// `SumCampIndustry`.
inline int32_t SumInfoIndustry(int camp) { return SumCampIndustry(camp); }

/// `PaintAreaInfo`: area index 0..63 (nothing outside).
void PaintAreaInfo(InfoItems& items, const InfoMetrics& m, int area);
/// `PaintCampInfo`: camp 1..8 (nothing outside).
void PaintCampInfo(InfoItems& items, const InfoMetrics& m, int camp);
/// `PaintDivisionInfo`: division 1..128 (nothing outside).
void PaintDivisionInfo(InfoItems& items, const InfoMetrics& m, int divisionNo);
/// `PaintPilotInfo`: commander 0..249 beside the held face (its size in the metrics).
void PaintPilotInfo(InfoItems& items, const InfoMetrics& m, int pilotNo);
/// A hit-rate column of the weapon page and the weapon table.
struct WeaponClassColumn {
    int targetClass;
    const char* name;  ///< three double-byte pieces
};
/// Every target class but 予備 and 対ﾐｻｲﾙ.
inline constexpr WeaponClassColumn WeaponClassColumns[] = {
    {0, "対高空"}, {1, "対低空"}, {2, "対ヘリ"}, {3, "対車両"},
    {4, "対歩兵"}, {5, "対艦  "}, {6, "対潜  "}, {9, "対建物"},
};

/// `PaintWeaponInfo`: weapon 0..199.
void PaintWeaponInfo(InfoItems& items, const InfoMetrics& m, int weapon);

/// `PaintUnitTypeInfo`: page 0..2 of unit type 1..896, read straight from its table.
void PaintUnitTypeInfo(InfoItems& items, const InfoMetrics& m, int unitType, int page);
/// `PaintTroopTypePage`: page 1..3 of troop number `troopNo`'s unit type; nothing for troop 0
/// or a troop without unit type.
void PaintTroopTypePage(InfoItems& items, const InfoMetrics& m, int troopNo, int page);
/// `DrawLabelValue`: a label at (x, y + 2) and a sunken value cell after `labelChars`.
void DrawLabelValue(InfoPainter& p, int x, int y, const char* label, int labelChars, std::string value,
                    int valueChars);
/// Where page A places the unit picture of `pictureWidth` x 2h in a client `clientWidth` wide:
/// its x and the width used.
struct UnitPicturePlace {
    int x;
    int width;
};
UnitPicturePlace PlaceUnitPicture(int clientWidth, int pictureWidth);
