// Sound through SDL_mixer: one music stream (mp3, ogg) and effects on mixer
// channels, keyed by the ids Audio hands out. Files are read through
// FileUtils; one the mixer cannot read is skipped quietly, like a missing one.
#pragma once

#include "engine/audio/Audio.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    // nullptr when no audio device opens (headless machines, CI).
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(int id, const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* chunk(const std::string& path);

    Mix_Music* music_ = nullptr;
    SDL_RWops* musicSource_ = nullptr;
    std::vector<unsigned char> musicData_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::unordered_map<int, Playing> effects_;
    int effectsVolume_ = 128;
};

} // namespace engine
