// The end-of-game report's replay of the war history: the owners as the replay has reached
// them, its speed and the blinking highlight. Each timer step and button answers what the
// window draws, invalidates and sounds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/campaign_types.h"

// The buttons of the report window.
inline constexpr int kReplayRestart = 100;  ///< back to the first entry
inline constexpr int kReplayStop = 101;
inline constexpr int kReplayPlay = 102;
inline constexpr int kReplaySlow = 103;
inline constexpr int kReplayFast = 104;
inline constexpr int kReplayFinish = 105;

// Replay speeds: milliseconds per step (the period of the replay timer), 0 stopped.
inline constexpr int kReplaySpeedPlay = 1000;
inline constexpr int kReplaySpeedSlow = 2000;
inline constexpr int kReplaySpeedFast = 200;
inline constexpr int kReplayQuietBelow = 500;  ///< faster steps make no sound
inline constexpr int kReplaySoundEffect = 7;
inline constexpr int kReplayBlinkMs = 200;
inline constexpr int kNoOwnerColour = 0;       ///< the camp colour index of an area without owner
inline constexpr std::uint8_t kPendingStop = 255;  ///< a pending value that ends the highlighting

struct GameEndReplay {
    std::array<std::uint8_t, kAreaCount> owners{};  ///< `ReplayOwners`, 0 = none
    int shown = 0;           ///< entries replayed
    int speed = 0;           ///< the replay timer's period, 0 stopped
    int highlight = 0;       ///< area + 1, 0 none
    int highlightCamp = 0;
    bool blinkOn = false;
    int pending = 0;         ///< area + 1, kPendingStop, 0 nothing pending
    int pendingCamp = 0;
    int currentButton = kReplayFinish;
    bool endingAvailable = false;
    bool operator==(const GameEndReplay&) const = default;
};

/// A 2-pixel frame of one area's cell drawn in camp colour `colour` (0..8).
struct AreaFrame {
    int area;
    int colour;
    bool operator==(const AreaFrame&) const = default;
};

/// What a step asks of the window.
struct ReplayEffects {
    std::vector<AreaFrame> frames;  ///< drawn in order; each cell is invalidated
    bool textChanged = false;       ///< a new line in the text panel
    int sounds = 0;                 ///< effect 7 played this many times
    bool over = false;              ///< the replay timer stops
    bool operator==(const ReplayEffects&) const = default;
};

/// Whether the player's camp is still in play, so that the report leads to the ending.
bool IsEndingAvailable();

/// The state of a fresh window: nothing replayed, button 105 current.
GameEndReplay NewGameEndReplay(bool endingAvailable);
/// Entries shown, speed, highlight, blink and pending back to 0.
void ClearReplayState(GameEndReplay& replay);
/// The starting owners taken into the replay; the frames of the areas that had one.
std::vector<AreaFrame> ResetReplayOwners(GameEndReplay& replay, const HistoryLog& log);

/// One step of the replay timer.
ReplayEffects ReplayStep(GameEndReplay& replay, const HistoryLog& log);
/// One step of the blink timer.
ReplayEffects BlinkStep(GameEndReplay& replay);

/// What a button asks of the window besides the state it changed.
struct ReplayCommand {
    bool timerChanged = false;  ///< the replay timer stops, or restarts at `speed` when above 0
    bool postStop = false;      ///< the stop command (101) is posted to the window
    bool postRestart = false;   ///< the restart code is posted to the window
    bool askFinish = false;     ///< the finish question follows
    int previousButton = 0;     ///< a button no longer current, to redraw (0 none)
};
ReplayCommand PressReplayButton(GameEndReplay& replay, int button, const HistoryLog& log);
/// The restart code: the replay cleared, 105 current (the window redraws its map).
void RestartReplay(GameEndReplay& replay);
