// A building kind's class and top durability, and the occupation bar's split.
#include "display/occupation_notice.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kFirstBuildingKind = 32;
constexpr int kKindsPerClass = 4;        ///< damage states 0..3 of one class
constexpr int kSecondCapitalKind = 60;   ///< 60..63: states 0..3 of a capital-like building
constexpr int kLastBuildingKind = 63;
constexpr int kAirportClass = 5;
constexpr int kStateDurabilityStep = 50;

}  // namespace

// Kinds outside 32..63 return the default pair, class 8 with top 250. Kind 53 is 21 past the
// first, so it has class 5 and state 1, giving 200 - 50 = 150.
BuildingClassMax GetBuildingClassMax(int kind)
{
    if (kind < kFirstBuildingKind || kind > kLastBuildingKind)
        return {};
    int buildingClass = (kind - kFirstBuildingKind) / kKindsPerClass;
    int state = (kind - kFirstBuildingKind) % kKindsPerClass;
    // Plain division would put 60..63 in class 7, which has no picture, so they are folded into
    // class 0: kind 62 gives state 2 and top 150.
    if (kind >= kSecondCapitalKind) {
        buildingClass = 0;
        state = kind - kSecondCapitalKind;
    }
    const int full = buildingClass == kAirportClass ? 200 : 250;
    return {buildingClass, full - kStateDurabilityStep * state};
}

const char* BuildingClassPicture(int buildingClass)
{
    static constexpr const char* kPictures[] = {"syuto.bmp", "tosi.bmp",   "koujou.bmp", "zousen.bmp",
                                                 "seiyu.bmp", "kuukou.bmp", "minato.bmp"};
    // Rejects negatives and kBuildingClassNone before the table is indexed.
    if (buildingClass < 0 || buildingClass >= int(std::size(kPictures)))
        return "";
    return kPictures[buildingClass];
}

int OccupationBarScale(int top, int before) { return std::max({top, before, 1}); }

int OccupationBarSplit(int value, int scale, int width)
{
    const int v = std::clamp(value, 0, std::max(scale, 1));
    // The clamp and the divisor's floor of 1 keep the result within 0..width: value 150 on scale
    // 250 across 100 pixels gives 60.
    return v * width / std::max(scale, 1);
}

int OccupationBarSteps(int before, int after) { return before >= after ? before - after + 1 : 0; }

std::string OccupationBarText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%3d%%", value);
    return text;
}
