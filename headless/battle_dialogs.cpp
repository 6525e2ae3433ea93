// Headless information windows and dialogs of the battle: recorded, questions answered from
// the queue.
#include "windows/battle_dialogs.h"

#include <string>

#include "headless/recorder.h"
#include "windows/arm_change.h"
#include "windows/troop_separation.h"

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

// Script: one answer k. k > 0 moves k members from troop a to troop b, k < 0 moves -k back,
// then OK; 0 or none cancels. Steps that are not allowed do nothing, as the arrows do.
int ShowSeparationDialog(int troopA, int troopB)
{
    UiRecorder().Record("ShowSeparationDialog: " + std::to_string(troopA) + "," + std::to_string(troopB));
    return RunSeparation(troopA, troopB, [](TroopSeparation& separation) {
        const int answer = UiRecorder().NextAnswer(0);
        for (int k = 0; k < answer; ++k) separation.MoveMemberToSecond();
        for (int k = 0; k < -answer; ++k) separation.MoveMemberToFirst();
        return answer != 0 ? 1 : 0;
    });
}

// Script: one answer. 0 cancels, 1..3 chooses that pack and presses OK; none presses OK on the
// troop's own pack.
int ShowArmChangeDialog(int troop)
{
    UiRecorder().Record("ShowArmChangeDialog: " + std::to_string(troop));
    return RunArmChange(troop, [](ArmChange& change) {
        const int answer = UiRecorder().NextAnswer(change.troopPack + 1);
        if (answer <= 0) return 0;
        ChooseArmPack(change, answer - 1);
        return 1;
    });
}
