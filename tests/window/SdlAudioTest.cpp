// The mixer backend on SDL's dummy audio device: music and effects reach the
// mixer, ids stop the right effect, unreadable files are skipped quietly.
#include "Canvas.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// Half a second of silence as a 16-bit mono WAV file.
std::string writeWav(const std::string& name)
{
    const std::string path = window_test::tempFolder() + name;
    const uint32_t rate = 22050, samples = rate / 2, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    out << std::string(bytes, '\0');
    return path;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = SdlAudioBackend::open();
        ASSERT_TRUE(mixer);
    }
    std::unique_ptr<SdlAudioBackend> mixer;
};

TEST_F(SdlAudioTest, MusicPlaysPausesAndStops)
{
    mixer->playMusic(writeWav("music.wav"), true);
    EXPECT_TRUE(Mix_PlayingMusic());
    mixer->pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    mixer->resumeMusic();
    EXPECT_FALSE(Mix_PausedMusic());
    mixer->stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(SdlAudioTest, EffectsStopByTheirIds)
{
    const std::string wav = writeWav("effect.wav");
    mixer->playEffect(1, wav, true);
    mixer->playEffect(2, wav, true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    mixer->stopEffect(1);
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer->stopEffect(1); // already stopped: the other effect plays on
    mixer->stopEffect(99);
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, UnreadableFilesAreSkippedQuietly)
{
    const std::string junk = window_test::tempFolder() + "junk.ogg";
    std::ofstream(junk) << "not a sound";
    mixer->playMusic(junk, true);
    mixer->playMusic("/no/such/music.mp3", true);
    EXPECT_FALSE(Mix_PlayingMusic());
    mixer->playEffect(1, junk, false);
    EXPECT_EQ(Mix_Playing(-1), 0);
    mixer->stopEffect(1);

    // Through the engine: a missing file never reaches the mixer and gives no id.
    Audio::instance().setBackend(std::move(mixer));
    EXPECT_EQ(Audio::instance().playEffect("no_such_effect.mp3"), -1);
    Audio::instance().playMusic("no_such_music.mp3");
    EXPECT_FALSE(Audio::instance().isMusicPlaying());
    Audio::instance().setBackend(nullptr);
}

} // namespace
