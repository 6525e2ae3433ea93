// Headless information-window services: recorded; dialogs answered from the queue, as if
// cancelled without an answer.
#include "windows/info_services.h"

#include <string>

#include "headless/recorder.h"
#include "windows/withdraw_list.h"

using headless::UiRecorder;

void CloseAllDataInfo() { UiRecorder().Record("CloseAllDataInfo"); }

void OpenTroopTest() { UiRecorder().Record("OpenTroopTest"); }

// The division chosen is the next answer (0, or an empty queue: "中止"); one the dialog would
// not take (a carried division, one that may not withdraw, one not listed) leads to nothing.
int ShowWithdrawDialog()
{
    const WithdrawList list = BuildWithdrawList();
    if (list.count == 0) {
        UiRecorder().Record(std::string("MessageBox: ") + kWithdrawCaption + ": " + kWithdrawNoneText);
        return 0;
    }
    std::string line = "ShowWithdrawDialog:";
    for (int i = 0; i < list.count; ++i)
        line += " " + std::to_string(list.entries[i].division) + "/" + std::to_string(list.entries[i].flags);
    UiRecorder().Record(line);
    const int division = WithdrawChoice(list, FindWithdrawEntry(list, UiRecorder().NextAnswer(0)));
    if (division == 0)
        return 0;
    const int withdrawn = WithdrawChosenDivision(division);
    if (withdrawn == 0)
        UiRecorder().Record(std::string("MessageBox: ") + kWithdrawCaption + ": " + kWithdrawFailedText);
    return withdrawn;
}

void RefreshHistList() { UiRecorder().Notice("RefreshHistList"); }
void ScrollHistListEnd() { UiRecorder().Notice("ScrollHistListEnd"); }
void RepaintDivList() { UiRecorder().Notice("RepaintDivList"); }
void RefreshUnitList() { UiRecorder().Notice("RefreshUnitList"); }
int ShowWeekReport()
{
    UiRecorder().Record("ShowWeekReport");
    return 1;
}

void OpenDataInfoWin(int kind, int index)
{
    UiRecorder().Record("OpenDataInfoWin: " + std::to_string(kind) + "," + std::to_string(index));
}
