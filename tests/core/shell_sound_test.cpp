// The gates of the "Sound" setting, the alert rule and the music's course.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "headless/recorder.h"
#include "shell/alerts.h"
#include "shell/data_files.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "shared_state.h"

namespace fs = std::filesystem;

namespace {

// Every call that acts on the device is appended to `log` in order, so a test can compare the
// whole sequence and also prove that nothing extra happened. WavePlaying only answers a question
// and leaves no entry, so the expected logs don't depend on how often it is polled.
struct FakeAudio : AudioBackend {
    std::vector<std::string> log;
    // PlayMusic returns this after logging the call; the empty default lets a start succeed, which
    // StartBgm shows by setting BgmPlaying.
    std::string openError;
    bool wavePlaying = false;
    std::string PlayMusic(const std::string& path) override
    {
        // Only the file name is kept, because the directory differs from one test process to the
        // next.
        log.push_back("music " + fs::path(path).filename().string());
        return openError;
    }
    void StopMusic() override { log.push_back("stop"); }
    void PauseMusic() override { log.push_back("pause"); }
    std::string ResumeMusic() override { log.push_back("resume"); return {}; }
    void RewindMusic() override { log.push_back("rewind"); }
    void PlayWave(const std::string& path) override { log.push_back("wave " + fs::path(path).filename().string()); }
    bool WavePlaying() override { return wavePlaying; }
    void StopWave() override { log.push_back("stopwave"); }
};

// Each test begins with every gate open and a music device present, then closes just the gate it
// is about. The settings are globals that outlive the fixture, so TearDown puts several of them
// back.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSharedState();
        SoundSetting = kSoundOn;
        // The value holds a mode and a separate device bit. Assigning kSoundAuto alone therefore
        // means "no music device", while SetBgmMode changes the mode.
        BgmSetting = kSoundAuto | kMidiPresent;
        BgmNoLoop = false;
        // A running start-up shows messages whatever the setting, so the alert tests need it
        // finished.
        StartupState = kStartupDone;
        // The process id keeps test processes running at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("korvalis_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        SetProgramDirectory(dir / "korvalis");
        SetDataDirectory("");
        SetAudioBackend(&audio);
    }
    void TearDown() override
    {
        // Detach the fake before the fixture, and `audio` with it, is destroyed; the global
        // backend pointer would otherwise dangle.
        SetAudioBackend(nullptr);
        FrameStateFlags = 0;
        SoundSetting = kSoundOn;
        BgmSetting = kSoundAuto;
        fs::remove_all(dir);
    }
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the next call looks for it.
    void MakeFile(const char* name) { std::ofstream(dir / name) << "x"; }
    fs::path dir;
    FakeAudio audio;
};

TEST_F(SoundTest, GatesFollowTheSoundSetting)
{
    struct Case {
        std::uint8_t mode, frame;
        bool effects, alerts;
    };
    // Minimising closes both gates except under kSoundOn2. An inactive application matters only
    // under kSoundAuto, where effects stop but alerts still come through; that row is why there
    // are two gates.
    const Case cases[] = {
        {kSoundOff, 0, false, false},
        {kSoundOff, kFrameMinimised, false, false},
        {kSoundOn, 0, true, true},
        {kSoundOn, kFrameMinimised, false, false},
        {kSoundOn, kAppInactive, true, true},
        {kSoundAuto, 0, true, true},
        {kSoundAuto, kAppInactive, false, true},
        {kSoundAuto, kFrameMinimised, false, false},
        {kSoundOn2, kFrameMinimised, true, true},
        {kSoundOn2, kAppInactive, true, true},
    };
    for (const Case& c : cases) {
        SoundSetting = c.mode;
        FrameStateFlags = c.frame;
        EXPECT_EQ(SoundGateOpen(), c.effects) << int(c.mode) << "/" << int(c.frame);
        EXPECT_EQ(AlertGateOpen(), c.alerts) << int(c.mode) << "/" << int(c.frame);
        // Without this, a message recorded for an earlier row would satisfy the check for a row
        // that must stay silent.
        headless::UiRecorder().Clear();
        ShowGameMessage("test");
        EXPECT_EQ(headless::UiRecorder().Saw("ShowGameMessage: test"), c.alerts);
    }
}

TEST_F(SoundTest, StartUpFailuresAreShownWhateverTheSetting)
{
    SoundSetting = kSoundOff;
    StartupState = kStartupRunning;
    // The capture must start before the message, since a start-up failure goes to standard error
    // as well as to the UI.
    testing::internal::CaptureStderr();
    ShowGameMessage("初期化エラー");
    const std::string err = testing::internal::GetCapturedStderr();
    StartupState = kStartupDone;
    EXPECT_TRUE(headless::UiRecorder().Saw("ShowGameMessage: 初期化エラー"));
    EXPECT_NE(err.find("初期化エラー"), std::string::npos);
}

TEST_F(SoundTest, SelectingMusicPostsTheStartUnlessMinimised)
{
    SelectBgm(3);
    EXPECT_EQ(CurrentBgmName(), "q7bgm3.mid");
    EXPECT_TRUE(headless::UiRecorder().Saw("PostFrameStartBgm"));
    headless::UiRecorder().Clear();
    SetBgmMode(kSoundOn);
    FrameStateFlags = kFrameMinimised;
    // The piece is still chosen while minimised; only the posted start is held back.
    SelectBgm(4);
    EXPECT_EQ(CurrentBgmName(), "q7bgm4.mid");
    EXPECT_FALSE(headless::UiRecorder().Saw("PostFrameStartBgm"));
    // The frame is still minimised here, so the post that follows is owed to kSoundOn2 alone.
    SetBgmMode(kSoundOn2);
    SelectBgm(5);
    EXPECT_TRUE(headless::UiRecorder().Saw("PostFrameStartBgm"));
}

TEST_F(SoundTest, MissingPieceSwitchesTheMusicOff)
{
    SelectBgm(0);
    // The answer is 0 for a successful start too, so a missing file shows only in the mode, which
    // turns off while the device bit stays set.
    EXPECT_EQ(StartBgm(), 0);
    EXPECT_EQ(BgmMode(), kSoundOff);
    EXPECT_TRUE(MidiPresent());
    EXPECT_TRUE(audio.log.empty());
}

TEST_F(SoundTest, PiecePlaysLoopsAndStops)
{
    MakeFile("q7bgm11.MID");
    SelectBgm(11);
    ASSERT_EQ(StartBgm(), 0);
    EXPECT_TRUE(BgmPlaying);
    // The first finish rewinds because looping is allowed; the second comes after BgmNoLoop is set
    // and adds nothing to the log.
    OnBgmFinished();
    BgmNoLoop = true;
    OnBgmFinished();
    StopBgm();
    EXPECT_FALSE(BgmPlaying);
    EXPECT_EQ(audio.log, (std::vector<std::string>{"music q7bgm11.MID", "rewind", "stop"}));
}

TEST_F(SoundTest, PauseAndResumeOnlyWhatPlays)
{
    MakeFile("q7bgm3.mid");
    SelectBgm(3);
    StartBgm();
    PauseBgm();
    EXPECT_FALSE(BgmPlaying);
    ResumeBgm();
    EXPECT_TRUE(BgmPlaying);
    ResumeBgm();  // not paused: nothing
    EXPECT_EQ(audio.log, (std::vector<std::string>{"music q7bgm3.mid", "pause", "resume"}));
}

TEST_F(SoundTest, WithoutAMusicDeviceNothingTouchesIt)
{
    // The file exists, so the silence can only come from the absent device bit.
    MakeFile("q7bgm3.mid");
    BgmSetting = kSoundAuto;
    SelectBgm(3);
    StartBgm();
    StopBgm();
    EXPECT_TRUE(audio.log.empty());
    EXPECT_FALSE(headless::UiRecorder().Saw("PostFrameStartBgm"));
}

TEST_F(SoundTest, EffectFourInterruptsOthersWait)
{
    // The fake keeps saying a wave is playing through all four calls: 6 gives way, 4 plays
    // regardless, 0 stops the wave and 12 leaves no entry.
    audio.wavePlaying = true;
    PlaySoundEffect(6);
    PlaySoundEffect(4);
    PlaySoundEffect(0);
    PlaySoundEffect(12);
    EXPECT_EQ(audio.log, (std::vector<std::string>{"wave SE4.WAV", "stopwave"}));
    audio.log.clear();
    SoundSetting = kSoundOff;
    PlaySoundEffect(4);
    EXPECT_TRUE(audio.log.empty());
}

TEST_F(SoundTest, MusicOfEachPhase)
{
    EXPECT_EQ(BgmEntryOfPhase(0, 1), 0);
    EXPECT_EQ(BgmEntryOfPhase(1, 1), 3);
    EXPECT_EQ(BgmEntryOfPhase(2, 1), 4);
    EXPECT_EQ(BgmEntryOfPhase(3, 6), 16);
    EXPECT_EQ(BgmEntryOfPhase(4, 1), 5);
    // A phase without music answers -1, since 0 is a real entry.
    EXPECT_EQ(BgmEntryOfPhase(5, 1), -1);
    EXPECT_STREQ(BgmFileName(9), "q7end.mid");
    EXPECT_STREQ(BgmFileName(18), "q7bgm18.MID");
    // A number beyond the table gives an empty string, not a null pointer.
    EXPECT_STREQ(BgmFileName(19), "");
}

}  // namespace
