// Headless information-window services: recorded; dialogs answered from the queue, as if
// cancelled without an answer.
#include "windows/info_services.h"

#include <string>

#include "headless/recorder.h"

using headless::UiRecorder;

void CloseAllDataInfo() { UiRecorder().Record("CloseAllDataInfo"); }

int FormDivision(int divisionNo)
{
    UiRecorder().Record("FormDivision: " + std::to_string(divisionNo));
    return UiRecorder().NextAnswer(0);
}

void OpenTroopTest() { UiRecorder().Record("OpenTroopTest"); }

int ShowWithdrawDialog()
{
    UiRecorder().Record("ShowWithdrawDialog");
    return UiRecorder().NextAnswer(0);
}

void RefreshHistList() { UiRecorder().Record("RefreshHistList"); }
void ScrollHistListEnd() { UiRecorder().Record("ScrollHistListEnd"); }
void RepaintDivList() { UiRecorder().Record("RepaintDivList"); }
