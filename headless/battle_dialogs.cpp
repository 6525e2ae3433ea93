// Headless information windows and dialogs of the battle: recorded, questions answered from
// the queue.
#include "windows/battle_dialogs.h"

#include <string>

#include "data/game_block.h"
#include "headless/recorder.h"

using headless::UiRecorder;

void ShowSubTroop(int troop, int) { UiRecorder().Notice("ShowSubTroop: " + std::to_string(troop)); }
void ShowTroopTest(int troopNo) { UiRecorder().Notice("ShowTroopTest: " + std::to_string(troopNo)); }
void NotifyTroopList(int code) { UiRecorder().Notice("NotifyTroopList: " + std::to_string(code)); }
void RefreshDivLists() { UiRecorder().Notice("RefreshDivLists"); }

int AskReplenish(const ReplenishRecord& record)
{
    UiRecorder().Record("AskReplenish: " + std::to_string(record.troopNo) + " " +
                        std::to_string(record.membersBefore) + "->" + std::to_string(record.membersAfter));
    return UiRecorder().NextAnswer(1);
}

int ShowSeparationDialog(int troopA, int troopB)
{
    UiRecorder().Record("ShowSeparationDialog: " + std::to_string(troopA) + "," + std::to_string(troopB));
    // Answers: 0 cancelled, 1 members moved, 2 members moved and troop a left empty (removed).
    const int answer = UiRecorder().NextAnswer(1);
    if (answer <= 0)
        return 0;
    return CommitSeparation(troopA, troopB, answer == 2 ? 0 : Troops[troopA].unum);
}

int ShowArmChangeDialog(int troop)
{
    UiRecorder().Record("ShowArmChangeDialog: " + std::to_string(troop));
    // Answers: 0 cancelled, 1..3 OK with that pack (applied when it differs).
    const int answer = UiRecorder().NextAnswer(Troops[troop].pack + 1);
    if (answer <= 0)
        return 0;
    return CommitArmChange(troop, answer - 1);
}
