// The options dialog of the program.
#include "shell/options.h"

// Stand-in: the options dialog does not exist yet.
void ShowOptionsDialog() {}
