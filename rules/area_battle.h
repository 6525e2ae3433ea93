// Setting up the battle of a contested area: the participants and roles in the battle record,
// the battle map cut from the world with its buildings and garrisons, and the battle menu that
// starts it.
#pragma once

#include <cstdint>

/// Keypad code of the centre: the battle area itself.
inline constexpr int kKeypadCentre = 0;

// Answers of `ShowBattleMenu` (also the battle menu dialog's results).
inline constexpr int kBattleMenuCancel = 0;    ///< "中止"
inline constexpr int kBattleMenuStart = 1;     ///< "戦闘開始"
inline constexpr int kBattleMenuAreaData = 2;  ///< "ｴﾘｱﾃﾞｰﾀ"; also: the area is not contested

/// `GetKeypadDirection`: keypad code 0..9 of area (targetColumn, targetRow) seen from (column,
/// row): 0 the same, 4/6 when the column distance is larger, 8/2 when the row distance is, and
/// the diagonals 7, 1, 9, 3 on equal distances.
int GetKeypadDirection(int column, int row, int targetColumn, int targetRow);

/// `SetupAreaBattle`: fills the battle record for a battle in area index `area` (0..63): the
/// divisions in the area, their roles, the reinforcements from the neighbours (arrival drawn
/// from the random generator), strengths and title. `camp` is not read.
void SetupAreaBattle(int area, int camp);

/// Every troop marked as on the battle map loses its on-map, in-garrison and carried bits.
void TakeTroopsOffBattleMap();

/// `BuildBattleMap`: cuts the 64 × 64 battle map of the battle record's area from the world map
/// with line masks, and fills the building and garrison tables. Answers 0.
int BuildBattleMap();

/// `ShowBattleMenu`: for a contested area, the set-up and the battle menu; on "戦闘開始" the
/// battle map is built and phase 3 begins. Answers kBattleMenu*; kBattleMenuAreaData at once
/// for an area that is not contested. `owner` is the window that owns the dialog (unused here).
int ShowBattleMenu(const void* owner, int area);
