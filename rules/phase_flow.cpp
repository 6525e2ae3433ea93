// Phase flow (stand-ins until the phase flow is built).
#include "rules/phase_flow.h"

#include "data/alliances.h"
#include "data/game_block.h"
#include "shell/command_state.h"
#include "shell/notify.h"
#include "shell/sound.h"

// Stand-in: no game is running yet, so there is no phase to end.
void EndPhase() {}
// Stand-in: files cannot be opened yet.
void StartGame(int) {}
// Stand-in: no phase window exists yet; the frame menu and the music still follow the phase.
void ShowPhaseWindows(int phase)
{
    SetFrameMenu();
    if (const int piece = BgmEntryOfPhase(phase, PlayerCampWork); piece >= 0)
        PlayBgm(piece);
}

void SetGamePhase(int phase)
{
    TheGameState.phase = static_cast<int8_t>(phase);
    ShowPhaseWindows(phase);
}

// Stand-in: without camps in play the game is never over.
int IsGameOver() { return 0; }
