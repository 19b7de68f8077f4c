#include "Layer/LoginLayer/LoginDialogs.h"

#include "Singleton/ZUVOLanguage.h"
#include <cstdio>

#include "engine/action/ActionInstant.h"
#include "engine/resource/Animation.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/Text.h"

engine::Ptr<engine::Node> makeLoginPrompt(const std::vector<std::string>& lines, float seconds)
{
    auto box = engine::Node::create();
    box->setName("PromptBoxLayer");
    const engine::Size size = engine::Director::instance().visibleSize();
    float y = size.height / 2 + 20.0f * static_cast<float>(lines.size() - 1);
    for (const auto& line : lines) {
        auto label = engine::Label::createWithTTF(line, ZUVOLanguage::SimpleChineseTTF, 26);
        label->setPosition({320, y});
        box->addChild(label);
        y -= 40;
    }
    box->runAction(engine::Sequence::create({engine::DelayTime::create(seconds), engine::RemoveSelf::create()}));
    return box;
}

engine::Ptr<ui::Widget> makeLoginAlterView(const AlertParams& params)
{
    auto dialog = ui::Layout::create();
    dialog->setName("AlterView");
    dialog->setContentSize(engine::Director::instance().visibleSize());
    // The dialog is modal: the full-size layout takes the touches around it.
    dialog->setTouchEnabled(true);

    auto text = ui::Text::create(params.describe, ZUVOLanguage::SimpleChineseTTF, 26);
    text->setName("describe");
    text->setPosition({320, 620});
    dialog->addChild(text);

    std::weak_ptr<ui::Widget> weak = dialog;
    auto addButton = [&](const std::string& name, const std::string& title, std::function<void()> callback, float x) {
        auto button = ui::Button::create("btn_common_01.png");
        button->setName(name);
        button->setTitleText(title);
        button->setPosition({x, 500});
        button->addClickEventListener([weak, callback](ui::Widget*) {
            // The callback runs before the dialog closes: closing without it
            // counts as turning the dialog down.
            auto d = weak.lock();
            if (callback)
                callback();
            if (d)
                d->removeFromParent();
        });
        dialog->addChild(button);
    };
    const bool oneButton = params.buttonCount && *params.buttonCount == 1;
    if (oneButton) {
        addButton("rightButton", params.rightButton.value_or(params.leftButton.value_or("确定")), params.rightButtonCallBack, 320);
    } else {
        addButton("leftButton", params.leftButton.value_or("取消"), params.leftButtonCallBack, 200);
        addButton("rightButton", params.rightButton.value_or("确定"), params.rightButtonCallBack, 440);
    }
    return dialog;
}

engine::Ptr<engine::Node> makeLoginLoadingOverlay()
{
    const engine::Size size = engine::Director::instance().visibleSize();
    auto overlay = engine::LayerColor::create(engine::Color4B{0, 0, 0, 100}, size.width, size.height);
    overlay->setName("LoadingLayer");
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, overlay.get());
    return overlay;
}

engine::Ptr<engine::Animation> makeLoginAnimation(const char* pattern, int count, float delay)
{
    std::vector<engine::Ptr<engine::SpriteFrame>> frames;
    for (int i = 1; i <= count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, i);
        auto frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
        if (!frame) {
            auto texture = engine::TextureCache::instance().addImage(name);
            frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(texture->width()), float(texture->height())));
        }
        frames.push_back(frame);
    }
    return engine::Animation::createWithSpriteFrames(frames, delay);
}
