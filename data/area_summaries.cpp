// Per-area summaries of the world map.
#include "data/area_summaries.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "data/game_block.h"
#include "shell/settings.h"

uint8_t AreaDivisionCount[kAreaCount];
uint8_t AreaBuildingTable[kAreaCount][kBuildingClassCount];
uint8_t AreaSightMask[kAreaCount];

namespace {

constexpr uint8_t kReconFour = 0x01;   ///< division sees its four neighbours
constexpr uint8_t kReconEight = 0x02;  ///< division sees all eight neighbours
constexpr uint8_t kAllCamps = 0xFF;

struct AreaStep {
    int dx, dy;
};
/// The neighbours a reconnaissance division sees: the first four, or all eight.
constexpr AreaStep kReconSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                    {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr int kFourNeighbours = 4;

bool IsAreaCell(int column, int row)
{
    return column >= 0 && column < kAreaColumns && row >= 0 && row < kAreaRows;
}

/// A division that stands on the world map in its own right: a camp, not carried.
bool IsPlacedDivision(const Division& d)
{
    return d.camp != 0 && d.carrier == 0 && IsAreaCell(d.areaX, d.areaY);
}

/// The building class of a world building, or -1 when its kind is no building.
int BuildingClassOf(const WorldBuilding& b)
{
    const int code = b.kind & kWorldTerrainMask;
    return code >= kFirstBuildingCode ? (code - kFirstBuildingCode) / kCodesPerBuildingClass : -1;
}

/// Walks the used part of the world-building list: up to the first kind 0.
template <class Visit>
void ForEachWorldBuilding(Visit visit)
{
    for (int i = 0; i < kWorldBuildingCount; ++i) {
        const WorldBuilding& b = WorldBuildings[i];
        if ((b.kind & kWorldTerrainMask) == 0)
            return;
        visit(b);
    }
}

}  // namespace

void CountPlacedDivisions()
{
    std::memset(AreaDivisionCount, 0, sizeof(AreaDivisionCount));
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (IsPlacedDivision(d))
            ++AreaDivisionCount[d.areaX + kAreaColumns * d.areaY];
    }
}

void UpdateAreaSight()
{
    if (!IsFogOfWarOn()) {
        std::memset(AreaSightMask, kAllCamps, sizeof(AreaSightMask));
        return;
    }
    std::memset(AreaSightMask, 0, sizeof(AreaSightMask));
    for (int a = 0; a < kAreaCount; ++a)
        if (IsCampNoValid(Areas[a].owner))
            AreaSightMask[a] |= uint8_t(1u << (Areas[a].owner - 1));
    for (int i = 0; i < kDivisionCount; ++i) {
        const Division& d = Divisions[i];
        if (!IsPlacedDivision(d) || !IsCampNoValid(d.camp))
            continue;
        const auto bit = uint8_t(1u << (d.camp - 1));
        AreaSightMask[d.areaX + kAreaColumns * d.areaY] |= bit;
        const int seen = (d.recon & kReconEight) ? int(std::size(kReconSteps))
                         : (d.recon & kReconFour) ? kFourNeighbours : 0;
        for (int s = 0; s < seen; ++s) {
            const int column = d.areaX + kReconSteps[s].dx, row = d.areaY + kReconSteps[s].dy;
            if (IsAreaCell(column, row))
                AreaSightMask[column + kAreaColumns * row] |= bit;
        }
    }
}

void CountAreaBuildings()
{
    std::memset(AreaBuildingTable, 0, sizeof(AreaBuildingTable));
    ForEachWorldBuilding([](const WorldBuilding& b) {
        if (const int cls = BuildingClassOf(b); cls >= 0)
            ++AreaBuildingTable[WorldHexArea(b.x, b.y)][cls];
    });
    for (int a = 0; a < kAreaCount; ++a) {
        int sum = 0;
        for (int cls = 0; cls < kBuildingClassCount; ++cls) sum += AreaBuildingTable[a][cls];
        Areas[a].buildingCount = uint8_t(sum);  // wraps above 255, as the byte does
    }
}

namespace {

/// Durability times the class's weight over the buildings in the camp's areas, capped after
/// each addition.
int32_t SumCampBuildings(int camp, const int (&weights)[kBuildingClassCount])
{
    int32_t sum = 0;
    ForEachWorldBuilding([&](const WorldBuilding& b) {
        const int cls = BuildingClassOf(b);
        if (cls >= 0 && weights[cls] != 0 && Areas[WorldHexArea(b.x, b.y)].owner == camp)
            sum = std::min(sum + weights[cls] * int32_t(b.durability), kCampFundsCap);
    });
    return sum;
}

}  // namespace

int32_t SumCampIndustry(int camp)
{
    static constexpr int kIndustryWeights[kBuildingClassCount] = {0, 0, 1, 1, 0, 0, 0, 0};
    return SumCampBuildings(camp, kIndustryWeights);
}

int32_t SumCampIncome(int camp)
{
    static constexpr int kIncomeWeights[kBuildingClassCount] = {4, 2, 0, 0, 0, 0, 0, 0};
    return SumCampBuildings(camp, kIncomeWeights);
}
