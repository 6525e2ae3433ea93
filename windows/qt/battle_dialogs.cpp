// Battle windows and dialogs of the program (stand-ins until those windows are built).
#include "windows/battle_dialogs.h"

