// Headless cursors: without windows no cursor is shown, so start-up has none to load.
#include "shell/startup.h"

void LoadProgramCursors() {}
void FreeProgramCursors() {}
