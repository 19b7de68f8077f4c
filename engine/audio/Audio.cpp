/*
 * Resolves file names and passes requests on to the backend. Two flags track the music, so that
 * stop, pause and resume reach the backend only when they change something; effects are known by
 * id alone. Volumes are clamped here and remembered for the getters.
 */
#include "engine/audio/Audio.h"

#include "engine/resource/FileUtils.h"

#include <algorithm>

namespace engine {

Audio& Audio::instance()
{
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend)
{
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // The new backend has started nothing; with the old flags kept, a later stopMusic would reach
    // it for music it never played.
    musicPlaying_ = musicPaused_ = false;
}

SilentAudioBackend* Audio::silentBackend()
{
    return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void Audio::playMusic(const std::string& file, bool loop)
{
    // Stopped before the lookup, so a missing file leaves silence and not the old track.
    stopMusic();
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty())
        return;
    backend_->playMusic(path, loop);
    musicPlaying_ = true;
    musicPaused_ = false;
}

void Audio::stopMusic()
{
    if (!musicPlaying_)
        return;
    backend_->stopMusic();
    musicPlaying_ = musicPaused_ = false;
}

void Audio::pauseMusic()
{
    if (!musicPlaying_ || musicPaused_)
        return;
    backend_->pauseMusic();
    musicPaused_ = true;
}

void Audio::resumeMusic()
{
    if (!musicPlaying_ || !musicPaused_)
        return;
    backend_->resumeMusic();
    musicPaused_ = false;
}

int Audio::playEffect(const std::string& file, bool loop)
{
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty())
        return -1;
    int id = nextEffectId_++;
    backend_->playEffect(id, path, loop);
    return id;
}

void Audio::stopEffect(int id)
{
    // Ids start at 1, so the -1 of a failed playEffect can be passed in and does nothing.
    if (id > 0)
        backend_->stopEffect(id);
}

void Audio::stopAllEffects()
{
    backend_->stopAllEffects();
}

void Audio::setMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

} // namespace engine
