// Music and sound effects, obeying the player's two settings, and the small
// texture-cache helpers. Battle sounds play only while the battle layer is
// the content layer in view.
#pragma once

#include <string>
#include <vector>

// Starts the file looping on the one music channel (music on), or only
// stops the music (music off).
void ZUVOPlayMusic(const std::string& file);
// Plays the file once (sound on), or stops every effect (sound off).
void ZUVOPlaySoundEffect(const std::string& file);
// The cfg_music row of the id: type 1 is music, anything else an effect;
// an id without a row plays nothing.
void ZUVOPlaySoundId(int id);
void ZUVOPlayFightSoundEffect(const std::string& file);
// A file (isFile) or a sound id, while the battle layer is in view.
void ZUVOPlayFightSkillSound(const std::string& sound, bool isFile);

// Loads base.plist into the frame cache and base.png into the texture
// cache; an empty name does nothing.
void ZUVOAddPlistAndPng(const std::string& baseName);
// Unused textures are left to the engine's cache.
inline void ZUVORemoveUnuseTextureAndSpriteFrame() {}
void ZUVORemoveTexture(const std::vector<std::string>& files);
