// Headless information windows and dialogs of the battle: recorded, questions answered from
// the queue.
#include "windows/battle_dialogs.h"

#include <string>

#include "data/game_block.h"
#include "headless/recorder.h"
#include "rules/troop_operations.h"

using headless::UiRecorder;

void ShowSubTroop(int troop, int) { UiRecorder().Record("ShowSubTroop: " + std::to_string(troop)); }
void ShowTroopTest(int) {}
void NotifyTroopList(int) {}
void RefreshDivLists() { UiRecorder().Record("RefreshDivLists"); }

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
    int answer = UiRecorder().NextAnswer(1);
    if (answer == 2) {
        RemoveTroop(troopA);
        return 1;
    }
    return answer;
}

int ShowArmChangeDialog(int troop)
{
    UiRecorder().Record("ShowArmChangeDialog: " + std::to_string(troop));
    // Answers: 0 cancelled, 1..3 OK with that pack (applied when it differs).
    int answer = UiRecorder().NextAnswer(Troops[troop].pack + 1);
    if (answer <= 0)
        return 0;
    if (answer - 1 != Troops[troop].pack)
        SetTroopWeaponPack(troop + 1, answer - 1);
    return 1;
}
