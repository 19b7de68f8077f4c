// The wiring every screen of the more menu shares: a button of a screen's
// layout that acts on release after the close sound.
#pragma once

#include <functional>
#include <string>

#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/Widget.h"

namespace more {

// On release: the close sound, then fn. Returns the button.
template <class Fn>
engine::Ptr<ui::Widget> onRelease(const engine::Ptr<ui::Widget>& button, Fn fn)
{
    if (!button)
        return nullptr;
    button->setTouchEnabled(true);
    button->addTouchEventListener([fn = std::move(fn)](ui::Widget*, ui::TouchEventType type) {
        if (type != ui::TouchEventType::Ended)
            return;
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        fn();
    });
    return button;
}

// The same for the button of that tag (none when the layout lacks it).
template <class Fn>
engine::Ptr<ui::Widget> onRelease(const engine::Ptr<engine::Node>& root, int64_t tag, Fn fn)
{
    return onRelease(ui::findByTag<ui::Widget>(root, tag), std::move(fn));
}

// The same for the button of that name, which the layout must have.
template <class Fn>
engine::Ptr<ui::Widget> onRelease(const engine::Ptr<engine::Node>& root, const std::string& name, Fn fn)
{
    return onRelease(ui::requireByName<ui::Widget>(root, name), std::move(fn));
}

// The button takes the layer away on release.
template <class Key>
void closes(const engine::Ptr<engine::Node>& root, Key button, engine::Node& layer)
{
    std::weak_ptr<engine::Node> weak = layer.shared_from_this();
    onRelease(root, button, [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
}

// A caption drawn with ZUVOButtonAddText, its two halves centred on the button.
inline void caption(const std::string& text, engine::Node* button)
{
    ZUVOButtonAddText(text, button);
    auto left = button->getChildByName("font1"), right = button->getChildByName("font2");
    if (!left || !right)
        return;
    const engine::Size size = button->getContentSize();
    const float total = left->getContentSize().width + right->getContentSize().width;
    left->setPosition((size.width - total) / 2, size.height / 2);
    right->setPosition((size.width + total) / 2, size.height / 2);
}

} // namespace more
