/*
 * Checks the audio front end by comparing the operations that reach a silent, recording backend,
 * and checks the random helpers by replaying a seed and sampling ranges. The audio tests place
 * dummy files in the scratch folder, call the shared Audio instance and then compare the full
 * ordered log, so an extra or absent backend call fails them.
 */
#include "ResourceFixture.h"

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"

using namespace restest;
using engine::Audio;

class AudioTest : public ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        writeFile(dir / "res/music/login.mp3", "x");
        writeFile(dir / "res/music/uiopen.mp3", "x");
        engine::FileUtils::instance().setSearchPaths({"res/music"});
        // With no backend given, Audio falls back to the silent one read by ops(). The exact list
        // comparisons need its log to start empty for each test.
        Audio::instance().setBackend(nullptr);
    }
    std::vector<std::string> ops()
    {
        std::vector<std::string> out;
        for (const auto& c : Audio::instance().silentBackend()->calls)
            out.push_back(c.op);
        return out;
    }
};

TEST_F(AudioTest, OneMusicChannelAndIdentifiedEffects)
{
    auto& audio = Audio::instance();
    audio.playMusic("login.mp3");
    // Asking for the same track again restarts it, which is why the log holds a stopMusic between
    // two playMusic entries.
    audio.playMusic("login.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    int a = audio.playEffect("uiopen.mp3");
    int b = audio.playEffect("uiopen.mp3");
    EXPECT_GT(a, 0);
    // The same file played twice gets two ids, so one instance can be stopped without the other.
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    audio.stopAllEffects();
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    std::vector<std::string> want = {"playMusic", "stopMusic", "playMusic", "playEffect", "playEffect", "stopEffect", "stopAllEffects", "stopMusic"};
    EXPECT_EQ(ops(), want);
    const auto& first = audio.silentBackend()->calls[0];
    EXPECT_EQ(first.path, (dir / "res/music/login.mp3").string());
    EXPECT_TRUE(first.loop);
}

TEST_F(AudioTest, MissingFilesAreSkippedQuietly)
{
    auto& audio = Audio::instance();
    audio.playMusic("login.mp3");
    ::testing::internal::CaptureStderr();
    audio.playMusic("pvb.mp3"); // stops the old music, starts nothing
    int id = audio.playEffect("skillm_10001.mp3");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(id, -1);
    // Stopping the -1 of a failed start must not reach the backend; the expected log has no
    // stopEffect.
    audio.stopEffect(id);
    EXPECT_FALSE(audio.isMusicPlaying());
    std::vector<std::string> want = {"playMusic", "stopMusic"};
    EXPECT_EQ(ops(), want);
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange)
{
    engine::seedRandom(2015);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(engine::randomInt(-24, 25));
    // Reseeding with the same value must replay the 50 draws just stored.
    engine::seedRandom(2015);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 50; ++i) {
        int v = engine::randomInt(-24, 25);
        EXPECT_EQ(v, first[i]);
    }
    // With three possible values, 2000 draws make missing either end practically impossible, and
    // the fixed seed makes each run draw the same numbers.
    for (int i = 0; i < 2000; ++i) {
        int v = engine::randomInt(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLo = sawLo || v == 1;
        sawHi = sawHi || v == 3;
        float f = engine::random01();
        ASSERT_GE(f, 0.0f);
        // Zero may be returned but 1 may not, so scaling by a count n and truncating stays below n
        // for small n.
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_TRUE(sawLo && sawHi) << "both ends are inclusive";
    EXPECT_EQ(engine::randomInt(5, 5), 5);
}
