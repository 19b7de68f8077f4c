// Music and sound effects: one looping music channel and overlapping effects
// with ids. Files are found through the search path; a missing file is skipped
// quietly. The sound goes to an AudioBackend: silent and recording by default
// (tests read its calls), a real mixer when the window backend installs one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void playEffect(int id, const std::string& path, bool loop) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// Plays nothing and remembers every call.
class SilentAudioBackend : public AudioBackend {
public:
    struct Call {
        std::string op;   // "playMusic", "stopMusic", "playEffect", "stopEffect", ...
        std::string path;
        bool loop = false;
        int id = 0;
        float volume = 0;
    };
    std::vector<Call> calls;

    void playMusic(const std::string& path, bool loop) override { calls.push_back({"playMusic", path, loop}); }
    void stopMusic() override { calls.push_back({"stopMusic"}); }
    void pauseMusic() override { calls.push_back({"pauseMusic"}); }
    void resumeMusic() override { calls.push_back({"resumeMusic"}); }
    void playEffect(int id, const std::string& path, bool loop) override { calls.push_back({"playEffect", path, loop, id}); }
    void stopEffect(int id) override { calls.push_back({"stopEffect", "", false, id}); }
    void stopAllEffects() override { calls.push_back({"stopAllEffects"}); }
    void setMusicVolume(float v) override { calls.push_back({"setMusicVolume", "", false, 0, v}); }
    void setEffectsVolume(float v) override { calls.push_back({"setEffectsVolume", "", false, 0, v}); }
};

class Audio {
public:
    static Audio& instance();

    // Stops the music that plays, then starts file.
    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const { return musicPlaying_ && !musicPaused_; }

    // The id of the new effect; -1 when the file is missing (nothing plays).
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();

    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);

    // Replaces the backend; nullptr restores a fresh silent one. The music
    // state starts over.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    // The silent backend when it is the one in use, else nullptr.
    SilentAudioBackend* silentBackend();

private:
    Audio();
    std::unique_ptr<AudioBackend> backend_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    int nextEffectId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace engine
