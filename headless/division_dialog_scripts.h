// What the headless division dialogs take from the answer queue: one player's step per answer,
// an empty queue (answer 0) cancelling the dialog open. Texts the player types come from
// TypedTexts(). Every message box the rules show meanwhile takes one answer too, as any
// headless message box does.
//
// FormDivision
//   the kind dialog: 101..105 press that button (a disabled one does nothing; a full home shows
//   its message and the dialog stays); 0 Cancel.
//   the formation dialog: 1 OK, 0 Cancel, 117 add, 109 delete, 102 type the division name,
//   112 type the selected troop's name, kSelectTroopRow + r, kSelectUnitRow + r and
//   kSelectPilotRow + r select row r of the troop, unit and commander lists.
//
// EditDivisionTroops
//   the troop list: 1 OK, 0 Cancel, kSelectTroopRow + r select entry r, 3 rename the selected
//   troop, 4 change its commander.
//   after 3: 1 OK with the next typed text, 0 Cancel.
//   after 4: r > 0 selects candidate row r - 1 and presses OK, -1 presses OK on the row
//   selected at opening, 0 Cancel.
//
// The troop transfer dialog's answers beyond the row moves: see its script in
// headless/division_dialogs.cpp.
#pragma once

#include <deque>
#include <string>

namespace headless {

inline constexpr int kSelectTroopRow = 1000;
inline constexpr int kSelectUnitRow = 2000;
inline constexpr int kSelectPilotRow = 3000;
inline constexpr int kRowSteps = 1000;  ///< rows 0..999 of a list

/// The texts the player types, in order; UTF-8. A fixture clears it.
std::deque<std::string>& TypedTexts();
/// The front typed text, taken; empty when none is left.
std::string TakeTypedText();

inline constexpr int kTransferScriptShow = 100;  ///< + i: the drop-down shows other division i
inline constexpr int kTransferScriptOk = 99;     ///< OK

}  // namespace headless
