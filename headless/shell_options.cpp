// Headless options dialog: recorded, never shown; the table text size changes without windows
// to reopen.
#include "shell/options.h"

#include <string>

#include "headless/recorder.h"
#include "shell/list_font.h"
#include "shell/settings.h"

void ShowOptionsDialog() { headless::UiRecorder().Record("ShowOptionsDialog"); }

void ChangeListFont(int mode)
{
    headless::UiRecorder().Notice("ChangeListFont: " + std::to_string(mode));
    TheSettings.fontMode = static_cast<std::int8_t>(mode);
    SetListCharCell();
}
