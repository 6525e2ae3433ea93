// What the occupation notice draws that does not depend on a window: a building kind's class,
// picture and top durability, and the split of its bar.
#pragma once

#include <string>

inline constexpr int kBuildingClassNone = 8;  ///< below the building kinds

/// A building kind's class 0..6 (8 none) and its top durability for occupation.
struct BuildingClassMax {
    int buildingClass = kBuildingClassNone;
    int top = 250;
};
/// `GetBuildingClassMax`: kinds 32..59 by their class and damage state; kinds 60..63 take
/// class 0's picture, their damage state being kind - 60.
BuildingClassMax GetBuildingClassMax(int kind);
/// The picture file of a building class ("" for none).
const char* BuildingClassPicture(int buildingClass);

/// The bar's scale: the top durability, raised to the durability before when that is higher;
/// at least 1.
int OccupationBarScale(int top, int before);
/// Where the old owner's part of a bar `width` pixels wide ends for `value` on `scale`.
int OccupationBarSplit(int value, int scale, int width);
/// The values the bar animates through, from `before` down to `after` (both included).
int OccupationBarSteps(int before, int after);
/// The bar's text for `value`: the number and a percent sign ("%3d%%").
std::string OccupationBarText(int value);
