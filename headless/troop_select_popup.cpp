// Headless troop selection popup: recorded; a test chooses with ChooseTroopMenuItem.
#include "rules/troop_select_popup.h"

#include <string>

#include "headless/recorder.h"

void ShowTroopMenu()
{
    headless::UiRecorder().Record("ShowTroopMenu: " + std::to_string(GetTroopPopup().itemCount));
}
