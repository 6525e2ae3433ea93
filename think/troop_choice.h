// Which unit types the troops of a computer camp's new or filled division get: a composition
// from the troops it has (or drawn for a new one), each troop class's quota in that composition,
// and random picks among the camp's fieldable unit types of each class within the money.
#pragma once

#include <cstdint>

#include "data/master_types.h"

inline constexpr int kTransportComposition = 9;  ///< navy of transport ships only
inline constexpr int kTransportMark = 44;

/// `ClassifyDivision`: the composition 0..9 of a division of `type` with these class counts.
int ClassifyDivision(int type, const int counts[kMarkCount]);
/// `ChooseDivisionComposition`: the composition of a new division of `type`.
int ChooseDivisionComposition(int camp, int type);
/// `GetMarkQuota`: the troops of each class a division of that composition wants; for a
/// naval-air division to be carried by `carrier` (index, -1 none) the carrier's free hangar slots.
void GetMarkQuota(int camp, int type, int composition, int want[kMarkCount], int carrier);
/// `ListCampUnitTypesByMark`: the camp's fieldable unit types of the class, in list order.
int ListCampUnitTypesByMark(int camp, int mark, int list[]);
/// `DropTooDearUnitTypes`: removes unit types dearer than `money`; answers the new count.
int DropTooDearUnitTypes(int count, int32_t money, int list[]);
/// `PickTopQuotaMark`: the open class with the highest positive want, the lowest on ties; -1 none.
int PickTopQuotaMark(const int open[kMarkCount], const int want[kMarkCount]);
/// `ChooseDivisionUnitTypes`: fills the empty usable slots (-1) with unit types, lowering
/// `money`; answers the filled slots, old and new.
int ChooseDivisionUnitTypes(int camp, int type, const int usable[20], int slots[20], int32_t& money, int carrier);
