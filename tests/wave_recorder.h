// A sound device for tests: the effects that reach it, by file name, and "stop" for each
// stopped wave. Music is ignored.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/sound.h"

class WaveRecorder : public AudioBackend {
public:
    std::vector<std::string> waves;
    std::string PlayMusic(const std::string&) override { return {}; }
    void StopMusic() override {}
    void PauseMusic() override {}
    std::string ResumeMusic() override { return {}; }
    void RewindMusic() override {}
    void PlayWave(const std::string& path) override { waves.push_back(std::filesystem::path(path).filename().string()); }
    bool WavePlaying() override { return false; }
    void StopWave() override { waves.push_back("stop"); }
};
