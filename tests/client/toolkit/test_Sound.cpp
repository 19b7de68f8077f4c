#include "Singleton/ZUVOSound.h"

#include <filesystem>
#include <fstream>

#include "Singleton/ZUVOData.h"
#include "ToolkitTestEnv.h"
#include "engine/audio/Audio.h"
#include "engine/resource/FileUtils.h"

namespace {

class ToolkitSoundTest : public ToolkitTestEnv {
protected:
    void SetUp() override
    {
        ToolkitTestEnv::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) / "toolkit_sounds";
        std::filesystem::create_directories(folder);
        for (const char* f : {"login.mp3", "uiopen.mp3", "uiclose.mp3", "attack_zs.mp3", "hit.mp3"})
            std::ofstream(folder / f) << "x";
        engine::FileUtils::instance().addSearchPath(folder.string(), true);
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        calls = &backend->calls;
        engine::Audio::instance().setBackend(std::move(backend));
        toolRoot->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
    void TearDown() override
    {
        engine::Audio::instance().setBackend(std::make_unique<engine::SilentAudioBackend>());
        auto paths = engine::FileUtils::instance().searchPaths();
        std::erase_if(paths, [&](const std::string& p) { return p.find("toolkit_sounds") != std::string::npos; });
        engine::FileUtils::instance().setSearchPaths(paths);
        ToolkitTestEnv::TearDown();
    }
    std::vector<std::string> ops() const
    {
        std::vector<std::string> out;
        for (const auto& c : *calls)
            out.push_back(c.op + (c.path.empty() ? "" : " " + std::filesystem::path(c.path).filename().string()));
        return out;
    }
    std::filesystem::path folder;
    std::vector<engine::SilentAudioBackend::Call>* calls = nullptr;
};

TEST_F(ToolkitSoundTest, SettingsDecideWhatPlays)
{
    ZUVOPlaySoundId(ZUVO_Sound::login);
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    EXPECT_EQ(ops(), (std::vector<std::string>{"playMusic login.mp3", "playEffect uiopen.mp3"}));
    EXPECT_TRUE(calls->front().loop);

    calls->clear();
    User::getInstance().isPlayMusic = false;
    User::getInstance().isPlaySound = false;
    ZUVOPlaySoundId(ZUVO_Sound::login);
    ZUVOPlaySoundId(ZUVO_Sound::faceopen);
    ZUVOPlaySoundId(9999); // no row
    EXPECT_EQ(ops(), (std::vector<std::string>{"stopMusic", "stopAllEffects"}));
}

TEST_F(ToolkitSoundTest, EffectsNeverTouchTheMusicChannel)
{
    ZUVOPlaySoundId(ZUVO_Sound::login);
    calls->clear();
    ZUVOPlaySoundId(ZUVO_Sound::faceopen);
    ZUVOPlaySoundEffect("hit.mp3");
    for (const auto& c : *calls)
        EXPECT_EQ(c.op, "playEffect");
    EXPECT_TRUE(engine::Audio::instance().isMusicPlaying());
}

TEST_F(ToolkitSoundTest, BattleSoundsOnlyWhileTheBattleIsInView)
{
    ZUVOPlayFightSoundEffect("hit.mp3");
    ZUVOPlayFightSkillSound("6", false);
    EXPECT_TRUE(calls->empty());
    toolRoot->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    ZUVOPlayFightSoundEffect("hit.mp3");
    ZUVOPlayFightSkillSound("6", false);
    ZUVOPlayFightSkillSound("hit.mp3", true);
    EXPECT_EQ(ops(), (std::vector<std::string>{"playEffect hit.mp3", "playEffect attack_zs.mp3", "playEffect hit.mp3"}));
}

} // namespace
