// The mixer backend on SDL's dummy audio device: music and effects reach the
// mixer, ids stop the right effect, unreadable files are skipped quietly, and
// every file of the client's sound set loads and sounds.
#include "Canvas.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/resource/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Each file of res/music and res/music/skillm, asked for by its bare name as
// the client asks: it plays as an effect and decodes to more than silence,
// and it opens as music.
TEST_F(SdlAudioTest, EverySoundOfTheSetPlays)
{
    auto& files = FileUtils::instance();
    const std::vector<std::string> saved = files.searchPaths();
    files.setSearchPaths({"res/music", "res/music/skillm"});
    std::vector<std::string> names;
    for (const char* folder : {"res/music", "res/music/skillm"})
        for (const auto& e : std::filesystem::directory_iterator(files.defaultResourceRoot() + folder))
            if (e.is_regular_file())
                names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_GT(names.size(), 100u);

    Audio& audio = Audio::instance();
    audio.setBackend(std::move(mixer));
    for (const auto& name : names) {
        const int id = audio.playEffect(name);
        ASSERT_GT(id, 0) << name << " is not found through the search path";
        ASSERT_EQ(Mix_Playing(-1), 1) << name << " does not play as an effect";
        int loudest = 0;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel))
                if (const Mix_Chunk* chunk = Mix_GetChunk(channel)) {
                    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
                    for (Uint32 i = 0; i < chunk->alen / 2; ++i)
                        loudest = std::max(loudest, std::abs(static_cast<int>(pcm[i])));
                }
        EXPECT_GT(loudest, 3000) << name << " decodes to near silence";
        audio.stopAllEffects();

        audio.playMusic(name);
        EXPECT_TRUE(Mix_PlayingMusic()) << name << " does not open as music";
        audio.stopMusic();
    }
    audio.setBackend(nullptr);
    files.setSearchPaths(saved);
}

} // namespace
