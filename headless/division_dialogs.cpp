// Headless boarding, unloading and troop transfer dialogs: recorded with what they list, the
// player's steps taken from the answer queue.
#include <string>

#include "headless/division_dialog_scripts.h"
#include "headless/recorder.h"
#include "windows/division_candidates.h"
#include "windows/info_services.h"
#include "windows/troop_transfer.h"

using headless::kTransferScriptOk;
using headless::kTransferScriptShow;
using headless::UiRecorder;

namespace {

std::string ListedNumbers(const DivisionCandidateList& list)
{
    std::string text;
    for (int row = 0; row < list.GetDivisionListCount(); ++row)
        text += (row == 0 ? " [" : ",") + std::to_string(list.ListedDivision(row));
    return text + (list.GetDivisionListCount() > 0 ? "]" : " []");
}

/// Script: one answer r. r >= 1 presses OK on row r - 1 (a row past the list is OK without a
/// selection); 0 or none cancels.
int RunListDialog(const char* name, int divisionNo, DivisionListUse use)
{
    return RunDivisionList(divisionNo, use, [&](const DivisionCandidateList& list) {
        UiRecorder().Record(std::string(name) + ": " + std::to_string(divisionNo) + ListedNumbers(list));
        return UiRecorder().NextAnswer(0) - 1;
    });
}

std::string EntryNumbers(const TroopTransferModel& model)
{
    std::string text;
    for (int e = 0; e <= model.OtherCount(); ++e)
        text += (e == 0 ? " " : ",") + std::to_string(model.Entry(e).division);
    return text;
}

}  // namespace

int ShowBoardDivisionDialog(int divisionNo)
{
    return RunListDialog("ShowBoardDivisionDialog", divisionNo, DivisionListUse::kBoard);
}

int ShowUnloadDivisionDialog(int divisionNo)
{
    return RunListDialog("ShowUnloadDivisionDialog", divisionNo, DivisionListUse::kUnload);
}

// Script: answers taken in turn until OK or Cancel. k in 1..20 selects row k - 1 of the left
// list and presses ">>"; -k selects row k - 1 of the right list and presses "<<";
// kTransferScriptShow + i shows other division i (0-based) on the right; kTransferScriptOk
// presses OK; 0 or an empty queue presses Cancel.
int ShowTroopTransferDialog(int divisionNo)
{
    UiRecorder().Record("ShowTroopTransferDialog: " + std::to_string(divisionNo));
    return RunTroopTransfer(divisionNo, [](TroopTransferModel& model) {
        UiRecorder().Record("TroopTransfer:" + EntryNumbers(model));
        for (;;) {
            const int answer = UiRecorder().NextAnswer(0);
            if (answer == 0) return 0;
            if (answer == kTransferScriptOk) return 1;
            if (answer >= kTransferScriptShow) {
                model.ShowOther(answer - kTransferScriptShow);
                continue;
            }
            if (answer > 0)
                model.SelectLeftRow(answer - 1);
            else
                model.SelectRightRow(-answer - 1);
            model.PressMove();
        }
    });
}
