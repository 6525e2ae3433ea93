// The gate every alert passes: the "Sound" setting, except during start-up.
#include <cstdio>
#include <string>

#include "shell/alerts.h"
#include "shell/sound.h"
#include "shell/startup.h"

std::uint8_t StartupState = kStartupDone;

bool AlertMayShow(std::string_view text)
{
    if (StartupState == kStartupRunning) {
        std::fprintf(stderr, "korvalis: %.*s\n", int(text.size()), text.data());
        return true;
    }
    return AlertGateOpen();
}
