// Music and sound effects through SDL2_mixer.
#include "shell/qt/sdl_audio.h"

#include <atomic>

#include <QCoreApplication>
#include <QMetaObject>

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;              ///< stereo
constexpr int kChunkBytes = 2048;         ///< mixer buffer: small enough to start effects at once
constexpr int kEffectChannel = 0;         ///< one effect plays at a time, as with the system's player
constexpr int kMixChannels = 1;

std::atomic<bool> musicWanted{false};     ///< false while stopped: a halt is not an end

}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open()
{
    if (open_)
        return true;
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue, which the game
    // never reads, so the program could no longer be stopped by a signal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_SetSoundFonts(kSoundFontPath);
    Mix_AllocateChannels(kMixChannels);
    Mix_HookMusicFinished(&SdlAudio::MusicFinished);
    open_ = true;
    return true;
}

void SdlAudio::Close()
{
    if (!open_)
        return;
    Mix_HookMusicFinished(nullptr);
    musicWanted = false;
    Mix_HaltChannel(-1);
    FreeMusic();
    for (auto& [path, chunk] : waves_)
        Mix_FreeChunk(chunk);
    waves_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void SdlAudio::MusicFinished()
{
    // Called on the audio thread: the end is handled on the GUI thread.
    if (!musicWanted || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] {
        if (musicWanted && !Mix_PlayingMusic())
            OnBgmFinished();
    }, Qt::QueuedConnection);
}

void SdlAudio::FreeMusic()
{
    if (!music_)
        return;
    musicWanted = false;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

std::string SdlAudio::PlayMusic(const std::string& path)
{
    if (!open_)
        return "no audio device";
    FreeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_)
        return Mix_GetError();
    musicWanted = true;
    if (Mix_PlayMusic(music_, 0) != 0) {
        std::string error = Mix_GetError();
        FreeMusic();
        return error;
    }
    return {};
}

void SdlAudio::StopMusic() { FreeMusic(); }

void SdlAudio::PauseMusic()
{
    if (music_)
        Mix_PauseMusic();
}

std::string SdlAudio::ResumeMusic()
{
    if (!music_)
        return "no music";
    Mix_ResumeMusic();
    return {};
}

void SdlAudio::RewindMusic()
{
    if (!music_)
        return;
    musicWanted = true;
    Mix_PlayMusic(music_, 0);
}

void SdlAudio::PlayWave(const std::string& path)
{
    if (!open_)
        return;
    Mix_Chunk*& chunk = waves_[path];
    if (!chunk)
        chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        return;  // a missing effect plays nothing
    Mix_HaltChannel(kEffectChannel);
    Mix_PlayChannel(kEffectChannel, chunk, 0);
}

bool SdlAudio::WavePlaying() { return open_ && Mix_Playing(kEffectChannel) != 0; }

void SdlAudio::StopWave()
{
    if (open_)
        Mix_HaltChannel(kEffectChannel);
}
