// The occupation notice's classes, top durabilities and bar.
#include <gtest/gtest.h>

#include <string>

#include "display/occupation_notice.h"

namespace {

TEST(OccupationNoticeTest, ClassAndTopOfEveryKind)
{
    for (int kind = 0; kind < 32; ++kind) {
        EXPECT_EQ(GetBuildingClassMax(kind).buildingClass, kBuildingClassNone) << kind;
        EXPECT_EQ(GetBuildingClassMax(kind).top, 250) << kind;
    }
    for (int kind = 32; kind < 60; ++kind) {
        const int cls = (kind - 32) / 4, state = (kind - 32) % 4;
        EXPECT_EQ(GetBuildingClassMax(kind).buildingClass, cls) << kind;
        EXPECT_EQ(GetBuildingClassMax(kind).top, (cls == 5 ? 200 : 250) - 50 * state) << kind;
    }
    // 60..63 are class 0 with states 0..3, not states 28..31.
    for (int kind = 60; kind < 64; ++kind) {
        EXPECT_EQ(GetBuildingClassMax(kind).buildingClass, 0) << kind;
        EXPECT_EQ(GetBuildingClassMax(kind).top, 250 - 50 * (kind - 60)) << kind;
    }
    EXPECT_EQ(GetBuildingClassMax(32).top, 250);  // capital, state 0
    EXPECT_EQ(GetBuildingClassMax(53).top, 150);  // airport, state 1
    EXPECT_EQ(GetBuildingClassMax(61).top, 200);
    EXPECT_EQ(GetBuildingClassMax(64).buildingClass, kBuildingClassNone);
    EXPECT_EQ(std::string(BuildingClassPicture(GetBuildingClassMax(62).buildingClass)), "syuto.bmp");
    EXPECT_EQ(std::string(BuildingClassPicture(5)), "kuukou.bmp");
    EXPECT_EQ(std::string(BuildingClassPicture(kBuildingClassNone)), "");
}

TEST(OccupationNoticeTest, BarValuesAndSplit)
{
    EXPECT_EQ(OccupationBarSteps(120, 70), 51);
    EXPECT_EQ(OccupationBarText(70), " 70%");  // a number and one percent sign
    EXPECT_EQ(OccupationBarText(120), "120%");
    EXPECT_EQ(OccupationBarSteps(5, 5), 1);
    EXPECT_EQ(OccupationBarScale(150, 200), 200);
    EXPECT_EQ(OccupationBarScale(0, 0), 1);
    struct Case {
        int value, scale, width, split;
    };
    const Case cases[] = {
        {125, 250, 100, 50}, {250, 250, 100, 100}, {0, 250, 100, 0},
        // A bar narrower than its scale still splits (width / scale alone would be 0).
        {125, 250, 60, 30}, {1, 250, 60, 0}, {249, 250, 60, 59},
        {7, 0, 60, 60},  // no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(OccupationBarSplit(c.value, c.scale, c.width), c.split) << c.value << "/" << c.scale;
}

}  // namespace
