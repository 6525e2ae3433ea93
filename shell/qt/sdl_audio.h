// Music and sound effects through SDL2_mixer: MIDI with the General MIDI soundfont,
// WAV effects. Without an audio device the game runs silent.
#pragma once

#include <map>
#include <string>

#include "shell/sound.h"

struct _Mix_Music;
struct Mix_Chunk;

class SdlAudio : public AudioBackend {
public:
    ~SdlAudio() override;
    /// Opens the device; false (and nothing plays) when there is none.
    bool Open();
    void Close();

    std::string PlayMusic(const std::string& path) override;
    void StopMusic() override;
    void PauseMusic() override;
    std::string ResumeMusic() override;
    void RewindMusic() override;
    void PlayWave(const std::string& path) override;
    bool WavePlaying() override;
    void StopWave() override;

private:
    static void MusicFinished();
    void FreeMusic();

    bool open_ = false;
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> waves_;  ///< loaded once, kept until Close
};

inline constexpr const char* kSoundFontPath = "/usr/share/sounds/sf2/TimGM6mb.sf2";
