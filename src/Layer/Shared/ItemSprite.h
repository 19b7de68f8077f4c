// The button of one item the player holds: its quality frame, its picture,
// its count and name under it. Its tag is the item id, its picture child
// tag 111. The default tap opens the bag's detail popup of the item with
// its actions (ItemViewService); a screen may pass its own touch handler
// instead (the gem picker), or none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "ui/Button.h"

class ItemSprite : public ui::Button {
public:
    using TouchCallback = std::function<void(ItemSprite*, ui::TouchEventType)>;
    static constexpr int kIconTag = 111;

    // The screen's own touch handler (none: no tap at all).
    static engine::Ptr<ItemSprite> create(int64_t itemId, TouchCallback callback, bool showWord);
    // defaultTap true: the detail popup; false: no tap.
    static engine::Ptr<ItemSprite> create(int64_t itemId, bool defaultTap, bool showWord);

    void hideCount();
    engine::Ptr<engine::Node> getIcon() const { return icon_; }
    int64_t itemId() const { return itemId_; }
    const std::string& frameName() const { return frame_; }
    float iconScale() const { return scale_; }
    // The default tap's work: the sound, the guide's end and the popup.
    void openDetail();
    std::string describe() const override { return "ItemSprite"; }

private:
    void init(int64_t itemId, bool showWord);

    int64_t itemId_ = 0;
    std::string frame_;
    float scale_ = 1;
    engine::Ptr<engine::Node> icon_, count_, countBg_, name_;
};
