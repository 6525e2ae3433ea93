// Background music and sound effects, gated by the "Bgm" and "Sound" settings.
#include "shell/sound.h"

#include <filesystem>

#include "shell/alerts.h"
#include "shell/data_files.h"
#include "shell/notify.h"

// Keeps one current piece of music and plays wave effects through a replaceable backend. Selecting
// a piece stores its name and posts a start to the frame; StartBgm opens the named file, and
// pause, resume, rewind and stop act only while a piece is open. Effects first pass a gate built
// from the sound mode and the frame's state.
std::uint8_t BgmSetting = kSoundAuto;
std::uint8_t SoundSetting = kSoundOn;
std::uint8_t FrameStateFlags = 0;
bool BgmPlaying = false;
bool BgmNoLoop = false;

namespace {

AudioBackend* backend = nullptr;
// Stays true through a pause, when BgmPlaying is false, so a paused piece can still be stopped or
// resumed.
bool musicOpen = false;  ///< a piece is loaded on the device
std::string currentBgmName;

constexpr const char* kBgmFiles[kBgmEntries] = {
    "opening.mid", "q7bgm1.mid",  "q7bgm2.mid",  "q7bgm3.mid",  "q7bgm4.mid",
    "q7bgm5.mid",  "q7bgm6.mid",  "q7bgm7.mid",  "q7bgm8.mid",  "q7end.mid",
    "q7bgm10.MID", "q7bgm11.MID", "q7bgm12.MID", "q7bgm13.MID", "q7bgm14.MID",
    "q7bgm15.MID", "q7bgm16.MID", "q7bgm17.MID", "q7bgm18.MID", "",
};

constexpr const char* kEffectFiles[] = {
    "", "SE1.WAV", "SE2.WAV", "SE3.WAV", "SE4.WAV", "SE5.WAV", "SE6.WAV", "SE7.WAV", "SE8.WAV", "SE9.WAV",
};
constexpr int kInterruptingEffect = 4;  ///< the hex redraw of a troop action cuts other sounds

/// Effects per Sound mode: whether they sound while minimised / while another program is active.
struct GateRule {
    bool everSounds;
    bool whileMinimised;
    bool whileInactive;
};
constexpr GateRule kEffectGate[] = {
    {false, false, false},  // OFF
    {true, false, true},    // ON
    {true, false, false},   // AUTO
    {true, true, true},     // ON2
};
// Differs from the effect gate only in AUTO: while another program is active, alerts still pass
// but effects are silent.
constexpr GateRule kAlertGate[] = {
    {false, false, false},  // OFF
    {true, false, true},    // ON
    {true, false, true},    // AUTO
    {true, true, true},     // ON2
};

bool GateOpen(const GateRule& rule)
{
    if (!rule.everSounds)
        return false;
    if ((FrameStateFlags & kFrameMinimised) && !rule.whileMinimised)
        return false;
    if ((FrameStateFlags & kAppInactive) && !rule.whileInactive)
        return false;
    return true;
}

bool MusicUsable() { return MidiPresent() && backend != nullptr; }

}  // namespace

int BgmMode() { return BgmSetting & kBgmModeMask; }
void SetBgmMode(int mode)
{
    // Only the two mode bits change; the device and pause bits stay: 0x86 with mode 1 becomes
    // 0x85.
    BgmSetting = static_cast<std::uint8_t>((BgmSetting & ~kBgmModeMask) | (mode & kBgmModeMask));
}
bool MidiPresent() { return (BgmSetting & kMidiPresent) != 0; }

bool SoundGateOpen() { return GateOpen(kEffectGate[SoundSetting & kBgmModeMask]); }
bool AlertGateOpen() { return GateOpen(kAlertGate[SoundSetting & kBgmModeMask]); }

void SetAudioBackend(AudioBackend* audio)
{
    // The pointer is borrowed, not owned. Both flags described the previous device, so they are
    // cleared.
    backend = audio;
    musicOpen = false;
    BgmPlaying = false;
}

bool HasAudioBackend() { return backend != nullptr; }

const char* BgmFileName(int entry)
{
    return entry >= 0 && entry < kBgmEntries ? kBgmFiles[entry] : "";
}

const std::string& CurrentBgmName() { return currentBgmName; }

int BgmEntryOfPhase(int phase, int playerCamp)
{
    constexpr int kKeepMusic = -1;
    constexpr int kPhaseBgm[] = {kBgmOpening, 3, 4, kBgmCampBase, 5, kKeepMusic};
    if (phase < 0 || phase >= int(std::size(kPhaseBgm)))
        return kKeepMusic;
    // Phase 3 picks its piece by camp: camp 2 gives 10 + 2 = 12, q7bgm12.MID.
    if (kPhaseBgm[phase] == kBgmCampBase)
        return kBgmCampBase + playerCamp;
    return kPhaseBgm[phase];
}

void SelectBgm(int entry)
{
    // The name is stored even when nothing starts, so a later StartBgm finds it. Callers must
    // filter out the -1 of BgmEntryOfPhase, which would empty the name.
    currentBgmName = BgmFileName(entry);
    if (!MidiPresent() || BgmMode() == kSoundOff)
        return;
    if (BgmMode() != kSoundOn2 && (FrameStateFlags & kFrameMinimised))
        return;  // starts when the frame is restored
    // StartBgm returns at once while BgmPlaying is set, so the old piece must be stopped first.
    StopBgm();
    PostFrameStartBgm();
}

int PlayBgm(int entry)
{
    SelectBgm(entry);
    return 0;
}

int StartBgm()
{
    if (!MusicUsable() || BgmPlaying)
        return 0;
    std::filesystem::path path;
    if (currentBgmName.empty() || !FindDataFile(path, currentBgmName)) {
        // Assigning the device bit alone sets the mode to off and drops the pause bit, so
        // SelectBgm posts no start until the mode is raised again.
        BgmSetting = kMidiPresent;  // a missing piece switches the music off
        return 0;
    }
    // True here for a paused piece: it is closed before the new one opens, and musicOpen stays
    // false if opening fails.
    if (musicOpen)
        backend->StopMusic();
    musicOpen = false;
    if (std::string error = backend->PlayMusic(path.string()); !error.empty()) {
        ShowCaptionMessage("MCI OPEN", error);
        return 1;
    }
    musicOpen = true;
    BgmPlaying = true;
    return 0;
}

void StopBgm()
{
    if (!MusicUsable() || !musicOpen)
        return;
    backend->StopMusic();
    BgmPlaying = false;
    musicOpen = false;
}

void PauseBgm()
{
    if (!MusicUsable() || !musicOpen)
        return;
    BgmPlaying = false;
    backend->PauseMusic();
    BgmSetting |= kBgmPaused;
}

void ResumeBgm()
{
    if (!MusicUsable() || !musicOpen || BgmPlaying || !(BgmSetting & kBgmPaused))
        return;
    // Cleared before the attempt, so a failed resume is not tried again by the next call.
    BgmSetting &= ~kBgmPaused;
    if (std::string error = backend->ResumeMusic(); !error.empty()) {
        ShowCautionMessage(error);
        SetBgmMode(kSoundOff);
        BgmPlaying = false;
        return;
    }
    BgmPlaying = true;
}

void ReplayBgm()
{
    if (!MusicUsable() || !musicOpen)
        return;
    backend->RewindMusic();
}

void OnBgmFinished()
{
    if (!BgmNoLoop)
        ReplayBgm();
}

void PlayWave(std::string_view name)
{
    if (!SoundGateOpen() || !backend)
        return;
    backend->PlayWave(DataFilePath(name).string());
}

void PlayWaveNoStop(std::string_view name)
{
    // An effect that arrives while another sounds is dropped, not queued.
    if (!SoundGateOpen() || !backend || backend->WavePlaying())
        return;
    backend->PlayWave(DataFilePath(name).string());
}

void StopWave()
{
    if (SoundGateOpen() && backend)
        backend->StopWave();
}

void PlaySoundEffect(int number)
{
    // Numbers outside 0..9 match no branch and do nothing.
    if (number == 0)
        StopWave();
    else if (number == kInterruptingEffect)
        PlayWave(kEffectFiles[number]);
    else if (number > 0 && number < int(std::size(kEffectFiles)))
        PlayWaveNoStop(kEffectFiles[number]);
}
