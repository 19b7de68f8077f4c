/*
 * Lets screens act on layout nodes without knowing their class: the setters try casts in turn and
 * leave a null node alone. The onRelease overloads and onClose all end in the overload whose
 * action receives the sender, the one place where the touch listener is installed. Actions are
 * stored in that listener and run later, so those tied to a node's lifetime hold it weakly.
 */
#include "Layer/UtilLayer/WidgetHelpers.h"

#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace zuvo_ui {

void setText(const engine::Ptr<engine::Node>& node, const std::string& text)
{
    if (auto t = std::dynamic_pointer_cast<ui::Text>(node))
        t->setString(text);
    else if (auto l = std::dynamic_pointer_cast<engine::Label>(node))
        l->setString(text);
    else if (auto b = std::dynamic_pointer_cast<ui::Button>(node))
        b->setTitleText(text);
}

void setTextColour(const engine::Ptr<engine::Node>& node, uint8_t r, uint8_t g, uint8_t b)
{
    // A Text has a text colour of its own; other nodes are tinted through their node colour.
    if (auto t = std::dynamic_pointer_cast<ui::Text>(node))
        t->setTextColor({r, g, b, 255});
    else if (node)
        node->setColor({r, g, b});
}

void loadImage(const engine::Ptr<engine::Node>& node, const std::string& file)
{
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(node))
        image->loadTexture(file);
    else if (auto button = std::dynamic_pointer_cast<ui::Button>(node))
        button->loadTextures(file, file, file);
    else if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(node))
        sprite->setTexture(file);
}

void onRelease(const engine::Ptr<engine::Node>& node, std::function<void(ui::Widget*)> action, Tap tap)
{
    auto widget = std::dynamic_pointer_cast<ui::Widget>(node);
    if (!widget)
        return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([action = std::move(action), tap](ui::Widget* sender, ui::TouchEventType type) {
        // Runs before the test for Ended, because the feedback needs the other touch events as
        // well.
        if (tap.feedback)
            ZUVOButtonTouchCheckAction(sender);
        if (type != ui::TouchEventType::Ended)
            return;
        if (tap.sound)
            ZUVOPlaySoundId(tap.sound);
        // A control without an action still gives its feedback and sound.
        if (action)
            action(sender);
    });
}

void onRelease(const engine::Ptr<engine::Node>& node, std::function<void()> action, Tap tap)
{
    std::function<void(ui::Widget*)> withSender;
    // An empty action must stay empty. Wrapped, it would pass the listener's null test and throw
    // std::bad_function_call when called.
    if (action)
        withSender = [action = std::move(action)](ui::Widget*) { action(); };
    onRelease(node, std::move(withSender), tap);
}

void onClose(const engine::Ptr<engine::Node>& node, std::function<void()> action)
{
    onRelease(node, std::move(action), {.feedback = false, .sound = ZUVO_Sound::faceclose});
}

std::function<void()> removing(engine::Node& node)
{
    // The returned action may outlive the node, hence the weak pointer; the lock keeps the node
    // alive during its own removal.
    return [weak = node.weakSelf()] {
        if (auto self = weak.lock())
            self->removeFromParent();
    };
}

engine::Ptr<ui::Widget> child(const engine::Ptr<engine::Node>& node, int64_t tag)
{
    if (!node)
        return nullptr;
    // A direct child wins over a deeper widget with the same tag, even one under an earlier child.
    // A direct child that is not a Widget does not end the search.
    if (auto direct = std::dynamic_pointer_cast<ui::Widget>(node->getChildByTag(tag)))
        return direct;
    for (const auto& c : node->children())
        if (auto found = ui::findByTag<ui::Widget>(c, tag))
            return found;
    return nullptr;
}

engine::Ptr<ui::Widget> named(const engine::Ptr<engine::Node>& node, const std::string& name)
{
    return node ? ui::findByName<ui::Widget>(node, name) : nullptr;
}

void setChosen(const engine::Ptr<engine::Node>& button, bool chosen)
{
    if (auto w = std::dynamic_pointer_cast<ui::Widget>(button)) {
        // The chosen tab stops taking touches, so it cannot be chosen again until it is released
        // with false.
        w->setEnabled(!chosen);
        w->setTouchEnabled(!chosen);
        w->setBright(!chosen);
    }
}

void prompt(const std::string& text, float seconds)
{
    // Without a root layer the message is dropped.
    if (auto root = ZUVORootLayer())
        root->addPromptBox(text, seconds);
}

} // namespace zuvo_ui
