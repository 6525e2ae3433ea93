// The winner of a battle area and its conclusion: the winner rule, the end of a battle, the
// purge of lost forces, the capture of a capital and the end of the game.
#pragma once

#include <string>

/// `CheckAreaWinner`: the camp that has won the battle area, or 0; `turnLimitRule` 1 at the
/// turn limit.
int CheckAreaWinner(int turnLimitRule);
/// `EndAreaBattle`: concludes the battle for `winner` (0: no winner); ends with the recounts
/// of the world map's summaries. Answers the winner.
int EndAreaBattle(int winner);
/// `LeaveDecidedBattle`: the step every decided battle ends with: phase 5 when the game is
/// over, else back to phase 2, and the phase's windows.
void LeaveDecidedBattle();
/// `ReportBattleWin`: the report "<camp>\nが勝利しました" of a battle's winner.
void ReportBattleWin(int camp);
/// `PurgeBattleForces`: removes troops without a division and divisions without troops;
/// answers the number of divisions destroyed.
int PurgeBattleForces();
/// Whether one of the camp's entries arrived before the current turn.
bool IsBattleCampPresent(int camp);
/// `DropAbsentCampEntries`: drops the late entries of computer camps with no division yet in
/// the battle; answers the number dropped.
int DropAbsentCampEntries();
/// `TestBattleWinner`: the camp that has won the battle area after a fight, or 0.
int TestBattleWinner();
/// `AnnounceBattleWinner`: reports the winner and concludes the battle.
void AnnounceBattleWinner(int camp);
/// `CheckCapitalCapture`: after an occupation by `camp`, the camp whose capital was taken
/// (or the winner announced), else 0.
int CheckCapitalCapture(int camp);

/// The camp's name as UTF-8; empty for a camp outside 1..8.
std::string CampNameText(int camp);
/// The camp's name and `tail`, cut to a report line's 60 bytes.
std::string CampReportText(int camp, const char* tail);
/// `RecountAreaSummaries`: the divisions placed in each area, the areas' sight and the player's
/// divisions heading for each area, after divisions left or changed a battle.
void RecountAreaSummaries();
