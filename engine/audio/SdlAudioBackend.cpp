#include "engine/audio/SdlAudioBackend.h"

#include "engine/resource/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include <dlfcn.h>

namespace engine {

namespace {

constexpr int kChannels = 16;

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints every failed device probe on stderr ("ALSA lib ... cannot find
// card"), lines that read like errors on a machine that simply has no sound
// card. SDL loads the library itself; giving the loaded library a handler
// that drops them leaves one line of our own to say there is no sound.
void quietAlsa()
{
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaMessage);
}

int mixVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open()
{
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: off, no audio device (%s)\n", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        std::fprintf(stderr, "sound: off, no audio device (%s)\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend()
{
    Mix_HaltChannel(-1);
    stopMusic();
    for (auto& [path, c] : chunks_)
        if (c)
            Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::playMusic(const std::string& path, bool loop)
{
    stopMusic();
    // The stream reads from our copy of the file, which we close ourselves:
    // the mixer does not free a source it failed to read.
    musicData_ = FileUtils::instance().getDataFromFile(path);
    if (musicData_.empty())
        return;
    musicSource_ = SDL_RWFromConstMem(musicData_.data(), static_cast<int>(musicData_.size()));
    if (musicSource_)
        music_ = Mix_LoadMUS_RW(musicSource_, 0);
    if (music_)
        Mix_PlayMusic(music_, loop ? -1 : 1);
    else
        stopMusic();
}

void SdlAudioBackend::stopMusic()
{
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
    if (musicSource_)
        SDL_RWclose(musicSource_);
    musicSource_ = nullptr;
    musicData_.clear();
}

void SdlAudioBackend::pauseMusic()
{
    Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic()
{
    Mix_ResumeMusic();
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path)
{
    auto it = chunks_.find(path);
    if (it != chunks_.end())
        return it->second;
    Mix_Chunk* c = nullptr;
    const std::vector<unsigned char> data = FileUtils::instance().getDataFromFile(path);
    if (!data.empty()) {
        if (SDL_RWops* src = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()))) {
            c = Mix_LoadWAV_RW(src, 0);
            SDL_RWclose(src);
        }
    }
    return chunks_.emplace(path, c).first->second;
}

void SdlAudioBackend::playEffect(int id, const std::string& path, bool loop)
{
    Mix_Chunk* c = chunk(path);
    if (!c)
        return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0)
        return;
    Mix_Volume(channel, effectsVolume_);
    // A channel reused by a newer effect no longer belongs to the older id.
    for (auto it = effects_.begin(); it != effects_.end();)
        it = it->second.channel == channel ? effects_.erase(it) : std::next(it);
    effects_[id] = {channel, c};
}

void SdlAudioBackend::stopEffect(int id)
{
    auto it = effects_.find(id);
    if (it == effects_.end())
        return;
    if (Mix_Playing(it->second.channel) && Mix_GetChunk(it->second.channel) == it->second.chunk)
        Mix_HaltChannel(it->second.channel);
    effects_.erase(it);
}

void SdlAudioBackend::stopAllEffects()
{
    Mix_HaltChannel(-1);
    effects_.clear();
}

void SdlAudioBackend::setMusicVolume(float volume)
{
    Mix_VolumeMusic(mixVolume(volume));
}

void SdlAudioBackend::setEffectsVolume(float volume)
{
    effectsVolume_ = mixVolume(volume);
    Mix_Volume(-1, effectsVolume_);
}

} // namespace engine
