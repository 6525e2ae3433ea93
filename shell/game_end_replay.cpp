// The end-of-game replay's steps.
#include "shell/game_end_replay.h"

#include "data/alliances.h"
#include "data/game_block.h"

namespace {

/// Camp bytes of the history are not checked by the game file: one outside 0..8 has no colour
/// and owns nothing.
bool IsReplayCamp(int camp) { return camp >= 0 && camp <= kCampCount; }
// Areas count from 0 here and index `owners`, whereas `highlight` and `pending` hold area + 1.
bool IsReplayArea(int area) { return area >= 0 && area < kAreaCount; }

bool IsOwnerChange(int kind)
{
    return kind == kHistoryOccupied || kind == kHistoryTaken || kind == kHistoryHeld || kind == kHistoryConquered;
}

// Only queues the highlight: BlinkStep takes it over later, and until then ReplayStep consumes no
// further entry. Area + 1 keeps area 0 apart from "nothing pending", and area 254 would read as
// kPendingStop.
void Highlight(GameEndReplay& replay, int area, int camp)
{
    replay.pending = area + 1;
    replay.pendingCamp = camp;
}

void ReplayOwnerChange(GameEndReplay& replay, const HistoryEntry& entry, ReplayEffects& effects)
{
    // Speeds 1000 and 2000 sound, 200 stays silent. The sound is counted before the range check,
    // so an entry with a bad area or camp is still heard.
    if (replay.speed > kReplayQuietBelow)
        ++effects.sounds;
    if (!IsReplayArea(entry.area) || !IsReplayCamp(entry.b))
        return;
    effects.frames.push_back({entry.area, entry.b});
    replay.owners[entry.area] = entry.b;
    Highlight(replay, entry.area, entry.b);
}

// Camp `c` loses every area it holds in `owners`, while `b` only gives the highlight its colour.
// The loop relies on `owners` being up to date with all earlier entries.
void ReplayCampDestroyed(GameEndReplay& replay, const HistoryEntry& entry, ReplayEffects& effects)
{
    if (replay.speed > kReplayQuietBelow)
        ++effects.sounds;
    if (!IsReplayArea(entry.area) || !IsReplayCamp(entry.b) || !IsReplayCamp(entry.c))
        return;
    Highlight(replay, entry.area, entry.b);
    for (int area = 0; area < kAreaCount; ++area)
        if (replay.owners[area] == entry.c) {
            replay.owners[area] = 0;
            effects.frames.push_back({area, kNoOwnerColour});
        }
}

}  // namespace

bool IsEndingAvailable()
{
    return Camps && IsCampNoValid(PlayerCampWork) && Camps[PlayerCampWork - 1].capitalArea != 0;
}

GameEndReplay NewGameEndReplay(bool endingAvailable)
{
    GameEndReplay replay;
    replay.endingAvailable = endingAvailable;
    return replay;
}

// Leaves `owners`, `currentButton` and `endingAvailable` as they are.
void ClearReplayState(GameEndReplay& replay)
{
    replay.shown = replay.speed = 0;
    replay.highlight = replay.highlightCamp = 0;
    replay.blinkOn = false;
    replay.pending = replay.pendingCamp = 0;
}

// Must run before the first step, since later entries only change single owners. A camp out of
// range is copied but gets no frame.
std::vector<AreaFrame> ResetReplayOwners(GameEndReplay& replay, const HistoryLog& log)
{
    std::vector<AreaFrame> frames;
    for (int area = 0; area < kAreaCount; ++area) {
        replay.owners[area] = log.startOwner[area];
        if (log.startOwner[area] != 0 && IsReplayCamp(log.startOwner[area]))
            frames.push_back({area, log.startOwner[area]});
    }
    return frames;
}

ReplayEffects ReplayStep(GameEndReplay& replay, const HistoryLog& log)
{
    ReplayEffects effects;
    // Tested before the pending check, so at the end of the log a highlight still waiting is
    // replaced by the stop mark.
    if (log.count <= replay.shown) {
        replay.currentButton = kReplayFinish;
        replay.speed = 0;
        replay.pending = kPendingStop;
        effects.over = true;
        return effects;
    }
    if (replay.pending != 0)
        return effects;  // the newest area is highlighted first
    // The entry counts as shown before it is examined, so one with bad fields is passed over
    // rather than met again on the next step.
    const HistoryEntry& entry = log.entries[replay.shown++];
    effects.textChanged = true;
    if (IsOwnerChange(entry.kind))
        ReplayOwnerChange(replay, entry, effects);
    else if (entry.kind == kHistoryCampDestroyed)
        ReplayCampDestroyed(replay, entry, effects);
    else if (entry.kind == kHistoryWeekEnd)
        ++effects.sounds;
    return effects;
}

ReplayEffects BlinkStep(GameEndReplay& replay)
{
    ReplayEffects effects;
    if (replay.highlight != 0) {
        replay.blinkOn = !replay.blinkOn;
        effects.frames.push_back({replay.highlight - 1, replay.blinkOn ? replay.highlightCamp : kNoOwnerColour});
        // A pending change waits for the off phase, so the old cell has been redrawn without its
        // camp colour before the highlight moves. For area 4 and camp 2, the steps draw {4, 2},
        // {4, 2}, then {4, 0}.
        if (!replay.blinkOn)
            return effects;
    }
    // Must come before the non-zero test, or 255 would be highlighted as area 254.
    if (replay.pending == kPendingStop) {
        replay.highlight = replay.highlightCamp = 0;
    } else if (replay.pending != 0) {
        replay.highlight = replay.pending;
        replay.highlightCamp = replay.pendingCamp;
        effects.frames.push_back({replay.highlight - 1, replay.highlightCamp});
    }
    // Clearing this lets ReplayStep take the next entry.
    replay.pending = replay.pendingCamp = 0;
    return effects;
}

ReplayCommand PressReplayButton(GameEndReplay& replay, int button, const HistoryLog& log)
{
    ReplayCommand command;
    // Speed 0 also sets `timerChanged`, which is how the window learns to stop its timer.
    const auto play = [&](int speed) {
        replay.speed = speed;
        command.timerChanged = true;
    };
    switch (button) {
    case kReplayRestart:
        play(0);
        command.postRestart = true;
        break;
    case kReplayStop:
        play(0);
        break;
    case kReplayPlay:
    case kReplaySlow:
        // With nothing left to replay, no timer is started and the stop command is posted instead.
        // The pressed button still becomes current below.
        if (replay.shown >= log.count) {
            replay.speed = 0;
            command.postStop = true;
        } else {
            play(button == kReplayPlay ? kReplaySpeedPlay : kReplaySpeedSlow);
        }
        break;
    case kReplayFast:
        play(kReplaySpeedFast);
        break;
    case kReplayFinish:
        play(0);
        replay.pending = kPendingStop;
        command.askFinish = true;
        break;
    default:
        return command;
    }
    // Going from 102 to 104 reports 102 for redrawing; pressing the current button again reports
    // 0.
    if (replay.currentButton != button) {
        command.previousButton = replay.currentButton;
        replay.currentButton = button;
    }
    return command;
}

// The owners stay as the replay left them; ResetReplayOwners has to put the starting ones back.
void RestartReplay(GameEndReplay& replay)
{
    ClearReplayState(replay);
    replay.currentButton = kReplayFinish;
}
