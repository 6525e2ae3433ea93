// Background music, sound effects and the gates of the "Bgm" and "Sound" settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Modes of the "Bgm" and "Sound" settings.
enum SoundMode : std::uint8_t { kSoundOff = 0, kSoundOn = 1, kSoundAuto = 2, kSoundOn2 = 3 };

// The music setting byte.
inline constexpr std::uint8_t kBgmModeMask = 0x03;
inline constexpr std::uint8_t kMidiPresent = 0x04;  ///< a music device exists
inline constexpr std::uint8_t kBgmPaused = 0x80;    ///< set by PauseBgm
extern std::uint8_t BgmSetting;
extern std::uint8_t SoundSetting;  ///< SoundMode in bits 0..1

// The frame's state, read by the gates.
inline constexpr std::uint8_t kFrameMinimised = 0x01;
inline constexpr std::uint8_t kAppInactive = 0x02;
extern std::uint8_t FrameStateFlags;

extern bool BgmPlaying;
extern bool BgmNoLoop;  ///< a piece that ends is not started again (the ending)

int BgmMode();
void SetBgmMode(int mode);
bool MidiPresent();

/// Whether effects and beeps may sound now.
bool SoundGateOpen();
/// Whether alert boxes may be shown now.
bool AlertGateOpen();

/// The device the music and effects play on: SDL2_mixer in the program, a recorder
/// in tests, none in headless runs (then nothing plays).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Opens and starts a piece, with an end notice; answers an error text or "".
    virtual std::string PlayMusic(const std::string& path) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual std::string ResumeMusic() = 0;
    virtual void RewindMusic() = 0;
    virtual void PlayWave(const std::string& path) = 0;
    virtual bool WavePlaying() = 0;
    virtual void StopWave() = 0;
};
void SetAudioBackend(AudioBackend* backend);
/// Whether a device was opened for the music and effects.
bool HasAudioBackend();

inline constexpr int kBgmEntries = 20;
inline constexpr int kBgmOpening = 0;
inline constexpr int kBgmEnding = 9;
inline constexpr int kBgmCampBase = 10;  ///< 10 + camp: the tactics phase
/// The file of music entry 0..19 ("" for 19 and for entries out of range).
const char* BgmFileName(int entry);
const std::string& CurrentBgmName();

/// The piece the window set of `phase` selects (the tactics phase by the player's
/// camp), or -1 when the phase keeps the music that plays.
int BgmEntryOfPhase(int phase, int playerCamp);

void SelectBgm(int entry);
int StartBgm();
void StopBgm();
void PauseBgm();
void ResumeBgm();
void ReplayBgm();
/// The end notice of a piece: plays it again unless BgmNoLoop.
void OnBgmFinished();

void PlayWave(std::string_view name);
void PlayWaveNoStop(std::string_view name);
void StopWave();
/// 0 stops, 4 interrupts, 1..3 and 5..9 play only when no sound plays.
void PlaySoundEffect(int number);
