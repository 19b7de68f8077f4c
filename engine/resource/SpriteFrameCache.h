// Named sprite frames, mostly loaded from sprite sheets: an XML property list
// (formats 0 to 3) beside its picture. Frames remember their sheet so a screen
// can drop a sheet's frames when it closes.
#pragma once

#include "engine/resource/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads the sheet's frames; the picture is the sheet's own texture file
    // (relative to the sheet), or textureFile when given. False when the sheet
    // is missing or damaged (reported); loading a sheet twice does nothing.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile = "");
    // Parses sheet text already read; plistPath names its folder and key.
    bool addSpriteFramesWithContent(const std::string& content, const std::string& plistPath, const std::string& textureFile = "");
    void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name);

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();

    // nullptr when missing.
    Ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    bool isSheetLoaded(const std::string& plist) const;
    size_t frameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::string sheetKey(const std::string& plist) const;

    std::unordered_map<std::string, Ptr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::string> sheetOfFrame_;
    std::unordered_set<std::string> sheets_;
};

} // namespace engine
