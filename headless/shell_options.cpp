// Headless options dialog: recorded, never shown.
#include "shell/options.h"

#include "headless/recorder.h"

void ShowOptionsDialog() { headless::UiRecorder().Record("ShowOptionsDialog"); }
