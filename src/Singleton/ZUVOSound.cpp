/*
 * Turns file names and cfg_music ids into calls on the engine's audio, reading the player's
 * settings at each call. Fight sounds first need the battle layer in view, and ids go through
 * their table row. Both paths end in ZUVOPlayMusic or ZUVOPlaySoundEffect, so the settings are
 * tested in those two places alone.
 */
#include "Singleton/ZUVOSound.h"

#include "Configures/DesignTables.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "engine/audio/Audio.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"

namespace {

bool battleInView()
{
    auto main = ZUVOMainScreen();
    // With no main screen this is false, so fight sounds are dropped.
    return main && main->getLayerIndex() == ZUVO_MAINLAYER::FIGHT_LAYER;
}

} // namespace

void ZUVOPlayMusic(const std::string& file)
{
    auto& audio = engine::Audio::instance();
    // Stopped before the setting is read, so a call with music off still silences the track that
    // was playing.
    audio.stopMusic();
    if (User::getInstance().isPlayMusic)
        audio.playMusic(file, true);
}

void ZUVOPlaySoundEffect(const std::string& file)
{
    auto& audio = engine::Audio::instance();
    if (User::getInstance().isPlaySound)
        audio.playEffect(file, false);
    else
        audio.stopAllEffects();
}

void ZUVOPlaySoundId(int id)
{
    const auto* row = configures::designRow("cfg_music", static_cast<int64_t>(id));
    if (!row)
        return;
    std::string file = row->text("music").value_or("");
    // A row without a type counts as 0 and plays as an effect.
    if (row->number("type").value_or(0) == 1)
        ZUVOPlayMusic(file);
    else
        ZUVOPlaySoundEffect(file);
}

void ZUVOPlayFightSoundEffect(const std::string& file)
{
    if (battleInView())
        ZUVOPlaySoundEffect(file);
}

void ZUVOPlayFightSkillSound(const std::string& sound, bool isFile)
{
    if (!battleInView())
        return;
    if (isFile) {
        ZUVOPlaySoundEffect(sound);
        return;
    }
    try {
        // std::stoi throws on text without a leading number or beyond the range of int.
        ZUVOPlaySoundId(std::stoi(sound));
    } catch (const std::exception&) {
        // not a sound id: nothing to play
    }
}

void ZUVOAddPlistAndPng(const std::string& baseName)
{
    if (baseName.empty())
        return;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(baseName + ".plist");
    engine::TextureCache::instance().addImage(baseName + ".png");
}

void ZUVORemoveTexture(const std::vector<std::string>& files)
{
    for (const auto& f : files)
        engine::TextureCache::instance().removeTextureForKey(f);
}
