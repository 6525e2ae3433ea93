// The winner of a battle area: the test after a fight or an occupation and its announcement.
#pragma once

/// `TestBattleWinner`: the camp that has won the battle area, or 0.
int TestBattleWinner();
/// `AnnounceBattleWinner`: reports the winner and concludes the battle.
void AnnounceBattleWinner(int camp);
/// `CheckCapitalCapture`: after an occupation by `camp`, the camp whose capital was taken
/// (or the winner announced), else 0.
int CheckCapitalCapture(int camp);
