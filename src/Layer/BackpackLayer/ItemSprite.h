// The button of one item the player holds: its quality frame, its picture,
// and, when asked, its count and name under it. Its tag is the item id; the
// touch handler given receives the button and each touch phase.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "ui/Button.h"

class ItemSprite : public ui::Button {
public:
    using TouchCallback = std::function<void(ItemSprite*, ui::TouchEventType)>;

    static engine::Ptr<ItemSprite> create(int64_t itemId, TouchCallback callback, bool showWord);

    void hideCount();
    engine::Ptr<engine::Node> getIcon() const { return icon_; }
    int64_t itemId() const { return itemId_; }
    std::string describe() const override { return "ItemSprite"; }

private:
    void init(int64_t itemId, TouchCallback callback, bool showWord);

    int64_t itemId_ = 0;
    engine::Ptr<engine::Node> icon_, count_, name_;
};
