// Headless information-window services: recorded; dialogs answered from the queue, as if
// cancelled without an answer.
#include "windows/info_services.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

void CloseAllDataInfo() { UiRecorder().Record("CloseAllDataInfo"); }

namespace {

int DivisionDialog(const char* name, int divisionNo)
{
    UiRecorder().Record(std::string(name) + ": " + std::to_string(divisionNo));
    return UiRecorder().NextAnswer(0);
}

}  // namespace

int ShowBoardDivisionDialog(int divisionNo) { return DivisionDialog("ShowBoardDivisionDialog", divisionNo); }
int ShowUnloadDivisionDialog(int divisionNo) { return DivisionDialog("ShowUnloadDivisionDialog", divisionNo); }
int ShowTroopTransferDialog(int divisionNo) { return DivisionDialog("ShowTroopTransferDialog", divisionNo); }

void OpenTroopTest() { UiRecorder().Record("OpenTroopTest"); }

int ShowWithdrawDialog()
{
    UiRecorder().Record("ShowWithdrawDialog");
    return UiRecorder().NextAnswer(0);
}

void RefreshHistList() { UiRecorder().Notice("RefreshHistList"); }
void ScrollHistListEnd() { UiRecorder().Notice("ScrollHistListEnd"); }
void RepaintDivList() { UiRecorder().Notice("RepaintDivList"); }
void RefreshUnitList() { UiRecorder().Notice("RefreshUnitList"); }
void ShowWeekReport() { UiRecorder().Record("ShowWeekReport"); }

void OpenDataInfoWin(int kind, int index)
{
    UiRecorder().Record("OpenDataInfoWin: " + std::to_string(kind) + "," + std::to_string(index));
}
