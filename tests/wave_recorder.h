// A sound device for tests: the effects that reach it, by file name, and "stop" for each
// stopped wave; the music apart, "play NAME" and "stop".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "shell/sound.h"

class WaveRecorder : public AudioBackend {
public:
    std::vector<std::string> waves;
    std::vector<std::string> music;
    std::string PlayMusic(const std::string& path) override
    {
        music.push_back("play " + std::filesystem::path(path).filename().string());
        return {};
    }
    void StopMusic() override { music.push_back("stop"); }
    void PauseMusic() override {}
    std::string ResumeMusic() override { return {}; }
    void RewindMusic() override {}
    void PlayWave(const std::string& path) override { waves.push_back(std::filesystem::path(path).filename().string()); }
    bool WavePlaying() override { return false; }
    void StopWave() override { waves.push_back("stop"); }
};
