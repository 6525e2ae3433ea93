// The end-of-game replay: buttons, replay steps and the blinking highlight.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shell/game_end_replay.h"

namespace {

// Drives the replay state by hand, without real timers: a test fills a HistoryLog, presses
// buttons, and calls ReplayStep and BlinkStep in the order the timers would. ReplayStep takes the
// next log entry and changes owners; BlinkStep then moves the changed area into the highlight and
// draws its blinking. The two are coupled through `pending`, which holds back further steps until
// a blink has taken it. Simulate plays whole runs for the table cases and gathers their frames and
// sounds in ReplayRun, while the single tests check the state between calls.
struct ReplayRun {
    std::vector<AreaFrame> frames;  ///< every frame drawn, in order
    int sounds = 0;
    GameEndReplay state;
};

// Answers a reference to one static log that the next call wipes and refills, so a test can hold
// one log from here at a time. Owners not listed stay 0.
HistoryLog& Log(std::initializer_list<HistoryEntry> entries, std::initializer_list<std::pair<int, int>> owners = {})
{
    static HistoryLog log;
    std::memset(&log, 0, sizeof log);
    for (const auto& [area, camp] : owners)
        log.startOwner[area] = static_cast<std::uint8_t>(camp);
    for (const HistoryEntry& e : entries)
        log.entries[log.count++] = e;
    return log;
}

void Collect(ReplayRun& run, const ReplayEffects& effects)
{
    run.frames.insert(run.frames.end(), effects.frames.begin(), effects.frames.end());
    run.sounds += effects.sounds;
}

/// Presses `button`, then runs both timers for `ms` (the replay step before the blink when
/// they fall together), the posted stop command taken at once.
ReplayRun Simulate(const HistoryLog& log, int button, int ms)
{
    ReplayRun run;
    run.state = NewGameEndReplay(true);
    // The frames for the starting owners are dropped here, so the expected lists hold just what
    // steps and blinks draw.
    ResetReplayOwners(run.state, log);
    if (PressReplayButton(run.state, button, log).postStop)
        PressReplayButton(run.state, kReplayStop, log);
    // Time moves in blink periods, so a replay step can fall only on a multiple of kReplayBlinkMs.
    for (int t = kReplayBlinkMs; t <= ms; t += kReplayBlinkMs) {
        // The speed is read afresh on every tick because a step at the end of the log sets it to
        // 0. Testing it first also keeps the remainder from dividing by zero.
        if (run.state.speed > 0 && t % run.state.speed == 0)
            Collect(run, ReplayStep(run.state, log));
        Collect(run, BlinkStep(run.state));
    }
    return run;
}

// One run and its expected outcome. `name` becomes part of the test name, so it must be unique and
// made of letters, digits and underscores.
struct ReplayCase {
    const char* name;
    std::vector<HistoryEntry> entries;
    std::vector<std::pair<int, int>> owners;
    int button;
    int ms;
    std::vector<AreaFrame> frames;
    int sounds;
    int shown, speed, current;
};

class ReplayTable : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayTable, ButtonAndTicksGiveFramesSoundsAndState)
{
    const ReplayCase& c = GetParam();
    static HistoryLog log;
    // The log is static and outlives a case, so entries, count and owners of the case before must
    // be wiped first.
    std::memset(&log, 0, sizeof log);
    for (const auto& [area, camp] : c.owners)
        log.startOwner[area] = static_cast<std::uint8_t>(camp);
    for (const HistoryEntry& e : c.entries)
        log.entries[log.count++] = e;
    const ReplayRun run = Simulate(log, c.button, c.ms);
    EXPECT_EQ(run.frames, c.frames);
    EXPECT_EQ(run.sounds, c.sounds);
    EXPECT_EQ(run.state.shown, c.shown);
    EXPECT_EQ(run.state.speed, c.speed);
    EXPECT_EQ(run.state.currentButton, c.current);
}

const HistoryEntry kConquest{kHistoryConquered, 9, 3, 0b110};
const HistoryEntry kWeekEnd{kHistoryWeekEnd, 0, 0, 4};

// Runs of 200, 1000 or 2000 ms give the fast, play or slow speed exactly one step. The 400 ms runs
// give the fast speed a second step, which finds no more entries and ends with speed 0 and
// kReplayFinish. In camp_destroyed, areas 0 and 1 belong to camp 2 and get frames with camp 0,
// while area 2 of camp 3 gets none.
INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayTable,
    ::testing::Values(
        ReplayCase{"empty_play", {}, {}, kReplayPlay, 2000, {}, 0, 0, 0, kReplayStop},
        ReplayCase{"empty_slow", {}, {}, kReplaySlow, 2000, {}, 0, 0, 0, kReplayStop},
        ReplayCase{"empty_fast", {}, {}, kReplayFast, 400, {}, 0, 0, 0, kReplayFinish},
        // At once on the map, then highlighted by the next blink.
        ReplayCase{"conquest_fast_silent", {kConquest}, {}, kReplayFast, 200, {{9, 3}, {9, 3}}, 0, 1, 200, kReplayFast},
        ReplayCase{"conquest_play_sounds", {kConquest}, {}, kReplayPlay, 1000, {{9, 3}, {9, 3}}, 1, 1, 1000,
                   kReplayPlay},
        ReplayCase{"conquest_slow_sounds", {kConquest}, {}, kReplaySlow, 2000, {{9, 3}, {9, 3}}, 1, 1, 2000,
                   kReplaySlow},
        ReplayCase{"week_end_fast", {kWeekEnd}, {}, kReplayFast, 200, {}, 1, 1, 200, kReplayFast},
        ReplayCase{"week_end_play", {kWeekEnd}, {}, kReplayPlay, 1000, {}, 1, 1, 1000, kReplayPlay},
        ReplayCase{"week_end_slow", {kWeekEnd}, {}, kReplaySlow, 2000, {}, 1, 1, 2000, kReplaySlow},
        // Camp 2 loses its capital to camp 3: its areas go grey, the capital is highlighted.
        ReplayCase{"camp_destroyed", {{kHistoryCampDestroyed, 0, 3, 2}}, {{0, 2}, {1, 2}, {2, 3}}, kReplayPlay, 1000,
                   {{0, 0}, {1, 0}, {0, 3}}, 1, 1, 1000, kReplayPlay},
        ReplayCase{"camp_byte_9", {{kHistoryOccupied, 4, 9, 0}}, {}, kReplayFast, 400, {}, 0, 1, 0, kReplayFinish},
        ReplayCase{"destroyed_camp_byte_9", {{kHistoryCampDestroyed, 0, 3, 9}}, {{0, 9}}, kReplayFast, 400, {}, 0, 1,
                   0, kReplayFinish},
        ReplayCase{"area_off_the_map", {{kHistoryOccupied, 64, 2, 0}}, {}, kReplayFast, 400, {}, 0, 1, 0,
                   kReplayFinish},
        ReplayCase{"encounter", {{kHistoryEncounter, 5, 1, 3}}, {}, kReplayFast, 200, {}, 0, 1, 200, kReplayFast}),
    [](const ::testing::TestParamInfo<ReplayCase>& param) { return std::string(param.param.name); });

TEST(GameEndReplay, StartingOwnersAreFramedAndTaken)
{
    const HistoryLog& log = Log({}, {{0, 1}, {63, 8}});
    GameEndReplay replay = NewGameEndReplay(false);
    // Areas without an owner get no frame, so 64 areas give two frames here, from the first and
    // the last area.
    const std::vector<AreaFrame> expected{{0, 1}, {63, 8}};
    EXPECT_EQ(ResetReplayOwners(replay, log), expected);
    EXPECT_EQ(replay.owners[0], 1);
    EXPECT_EQ(replay.owners[63], 8);
    EXPECT_EQ(replay.currentButton, kReplayFinish);
}

TEST(GameEndReplay, CampByteOutsideTheCampsChangesNoOwner)
{
    const HistoryLog& log = Log({{kHistoryTaken, 4, 9, 1}, {kHistoryCampDestroyed, 0, 1, 9}}, {{4, 1}, {0, 9}});
    GameEndReplay replay = NewGameEndReplay(true);
    ResetReplayOwners(replay, log);
    // Sets the speed directly instead of pressing a button.
    replay.speed = kReplaySpeedPlay;
    ReplayEffects step = ReplayStep(replay, log);
    EXPECT_TRUE(step.frames.empty());
    EXPECT_TRUE(step.textChanged);  // its line still shows
    EXPECT_EQ(replay.owners[4], 1);
    // Nothing is pending after the refused entry, so the second step may follow without a blink in
    // between.
    EXPECT_EQ(replay.pending, 0);
    step = ReplayStep(replay, log);
    EXPECT_TRUE(step.frames.empty());
    // The 9 was copied from the starting owners as it stood, and the destroyed-camp entry does not
    // turn it into 0.
    EXPECT_EQ(replay.owners[0], 9);
    EXPECT_EQ(replay.shown, 2);
}

TEST(GameEndReplay, APendingHighlightHoldsTheNextStep)
{
    const HistoryLog& log = Log({{kHistoryOccupied, 1, 2, 0}, {kHistoryOccupied, 2, 4, 0}});
    GameEndReplay replay = NewGameEndReplay(true);
    ReplayStep(replay, log);
    // `pending` holds the area number plus one, so area 1 is stored as 2 and 0 can mean that no
    // area waits.
    EXPECT_EQ(replay.pending, 2);
    // The held step gives empty effects and does not advance `shown`, so its entry is not lost but
    // comes after the next blink.
    EXPECT_EQ(ReplayStep(replay, log), ReplayEffects{});
    EXPECT_EQ(replay.shown, 1);
    BlinkStep(replay);
    EXPECT_EQ(replay.highlight, 2);
    EXPECT_EQ(ReplayStep(replay, log).frames, (std::vector<AreaFrame>{{2, 4}}));
    EXPECT_EQ(replay.shown, 2);
}

TEST(GameEndReplay, TheNewestAreaBlinksAndTheOneBeforeKeepsItsColour)
{
    const HistoryLog& log = Log({{kHistoryOccupied, 1, 2, 0}, {kHistoryOccupied, 2, 4, 0}});
    GameEndReplay replay = NewGameEndReplay(true);
    ReplayStep(replay, log);
    std::vector<AreaFrame> frames;
    for (int i = 0; i < 4; ++i) {
        const ReplayEffects blink = BlinkStep(replay);
        frames.insert(frames.end(), blink.frames.begin(), blink.frames.end());
    }
    // Highlighted at once, then on and off by turns.
    EXPECT_EQ(frames, (std::vector<AreaFrame>{{1, 2}, {1, 2}, {1, 0}, {1, 2}}));
    ReplayStep(replay, log);
    frames = BlinkStep(replay).frames;  // the old one shown on, the new one taken
    EXPECT_EQ(frames, (std::vector<AreaFrame>{{1, 0}}));
    frames = BlinkStep(replay).frames;
    // Area 1 was last drawn with camp 0, so it gets its owner's frame again before the highlight
    // passes to area 2, stored as 3.
    EXPECT_EQ(frames, (std::vector<AreaFrame>{{1, 2}, {2, 4}}));
    EXPECT_EQ(replay.highlight, 3);
}

TEST(GameEndReplay, FinishStopsAndClearsTheHighlightAtTheNextBlink)
{
    const HistoryLog& log = Log({{kHistoryOccupied, 1, 2, 0}});
    GameEndReplay replay = NewGameEndReplay(true);
    PressReplayButton(replay, kReplayFast, log);
    ReplayStep(replay, log);
    BlinkStep(replay);
    const ReplayCommand finish = PressReplayButton(replay, kReplayFinish, log);
    EXPECT_TRUE(finish.askFinish);
    EXPECT_TRUE(finish.timerChanged);
    EXPECT_EQ(finish.previousButton, kReplayFast);
    EXPECT_EQ(replay.speed, 0);
    // Blinking goes on after the speed has dropped to 0; without these calls the highlight would
    // stay set.
    BlinkStep(replay);
    BlinkStep(replay);
    EXPECT_EQ(replay.highlight, 0);
    EXPECT_EQ(replay.pending, 0);
}

TEST(GameEndReplay, RestartGoesBackToTheStartingOwners)
{
    const HistoryLog& log = Log({{kHistoryTaken, 4, 2, 1}}, {{4, 1}});
    GameEndReplay replay = NewGameEndReplay(true);
    ResetReplayOwners(replay, log);
    PressReplayButton(replay, kReplayFast, log);
    ReplayStep(replay, log);
    EXPECT_EQ(replay.owners[4], 2);
    // The button itself stops the timer and asks for a restart through postRestart. The caller
    // then has to run RestartReplay and ResetReplayOwners, as the test does below.
    const ReplayCommand restart = PressReplayButton(replay, kReplayRestart, log);
    EXPECT_TRUE(restart.postRestart);
    EXPECT_EQ(replay.speed, 0);
    RestartReplay(replay);
    EXPECT_EQ(replay.currentButton, kReplayFinish);
    EXPECT_EQ(ResetReplayOwners(replay, log), (std::vector<AreaFrame>{{4, 1}}));
    EXPECT_EQ(replay.owners[4], 1);
    GameEndReplay fresh = NewGameEndReplay(true);
    ResetReplayOwners(fresh, log);
    // Comparing with a fresh state catches leftovers of the first run, such as a pending area or
    // the count of shown entries.
    EXPECT_EQ(replay, fresh);
}

}  // namespace
