// The headless battle menu: recorded, answered from the script through the menu's own rules.
#include "rules/battle_menu.h"

#include <string>

#include "data/game_block.h"
#include "headless/battle_menu_script.h"
#include "headless/recorder.h"

namespace headless {

// Answers the battle menu from one script shared by the whole run, so a change lasts until it is
// reset. RunBattleMenuDialog applies the refusals to a fresh menu state, which takes effect only
// with result 1.
BattleMenuScript& TheBattleMenuScript()
{
    static BattleMenuScript script;
    return script;
}

}  // namespace headless

int RunBattleMenuDialog(int area)
{
    const headless::BattleMenuScript& script = headless::TheBattleMenuScript();
    headless::UiRecorder().Record("RunBattleMenuDialog: " + std::to_string(area));
    BattleMenuState state;
    InitBattleMenu(state);
    // The `coming` test keeps a division listed twice from being toggled back in.
    for (int division : script.refused)
        for (int entry = 0; entry < kParticipantCount; ++entry)
            if (TheBattleRecord.participants[entry].division == division && state.coming[entry])
                ToggleReinforcement(state, entry);
    if (script.result == 1) ApplyBattleMenuStart(state);
    return script.result;
}
