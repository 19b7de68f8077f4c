// The older settings popup, on "MoreUI_3.json": music, sound and chat
// switches, kept on confirm.
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class GameSet : public engine::Layer {
public:
    static constexpr int kConfirmTag = 1003, kMusicTag = 1004, kSoundTag = 1005, kChatTag = 1006, kMusicMark = 1007,
                         kSoundMark = 1008, kChatMark = 1009;
    static engine::Ptr<GameSet> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "GameSet"; }

private:
    void init();
    void confirm();
    engine::Ptr<ui::Widget> root_;
};
