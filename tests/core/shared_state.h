// What every core test starts from, whatever ran before it: the game keeps its settings, its
// sound gates and the battle rules' work state in globals, and a test that changes them must
// not decide what the next test sees.
#pragma once

#include <gtest/gtest.h>

#include "headless/recorder.h"
#include "rules/battle_work.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "think/action_request.h"
#include "think/tactics_driver.h"

/// Default settings (the fog of war bit and the "Sound" mode among them), the frame shown and
/// active so that neither gate is closed by it, no sound device, no battle work and no order
/// of the computer player left over, nothing recorded.
inline void ResetSharedState()
{
    SetDefaultSettings(CharCellSize{});
    FrameStateFlags = 0;
    SetAudioBackend(nullptr);
    ResetBattleWork();
    ResetTacticsWork();
    TheActionRequest = ActionRequest{};
    headless::UiRecorder().Clear();
}

/// A test that starts from `ResetSharedState`.
class SharedStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
};
