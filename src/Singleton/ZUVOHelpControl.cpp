/*
 * Keeps one flag per help in memory and in the preferences store, and puts ring effects on buttons
 * whose flag is still true. After init has filled the list, addHelpButtonEffect reads it and
 * setHelpStatus clears a flag in both places. Until init has run, both do nothing.
 */
#include "Singleton/ZUVOHelpControl.h"

#include "Singleton/User.h"
#include "engine/action/ActionInterval.h"
#include "engine/resource/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "ui/Widget.h"

void ZUVOHelpControl::init()
{
    auto& prefs = engine::UserDefault::instance();
    // Emptied first, so a second login replaces the previous account's flags.
    _helpStatus.clear();
    for (int index = 1; index <= kCount; ++index)
        _helpStatus.push_back(prefs.getBoolForKey(getHelpStatusString(index), true));
    prefs.flush();
}

std::string ZUVOHelpControl::getHelpStatusString(int index)
{
    if (index < 1 || index > kCount)
        return "";
    // Index 2 on server 3 for uid 45 gives "EquipmentUI_11_3_45".
    const User& user = User::getInstance();
    return std::string(kKeys[index - 1]) + "_" + std::to_string(user.serverId) + "_" + std::to_string(user.uid);
}

void ZUVOHelpControl::addHelpButtonEffect(int index, engine::Node* button)
{
    // The child named effect1 also marks a button that already has its rings, so repeated calls
    // add no second pair.
    if (!button || !known(index) || !_helpStatus[static_cast<size_t>(index - 1)] || button->getChildByName("effect1"))
        return;
    const engine::Size size = button->getContentSize();
    // The rings burn behind the button's picture, round its caption.
    auto fade = engine::Sprite::create("effect_bangzhu_01.png");
    fade->setPosition(size.width / 2, size.height / 2);
    button->addChild(fade, ui::Widget::kBackgroundZ - 1, std::string("effect1"));
    fade->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
    auto spin = engine::Sprite::create("effect_bangzhu_02.png");
    spin->setPosition(size.width / 2, size.height / 2);
    button->addChild(spin, ui::Widget::kBackgroundZ - 1, std::string("effect2"));
    spin->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
}

void ZUVOHelpControl::setHelpStatus(int index, engine::Node* button)
{
    if (!known(index))
        return;
    // The button may be null; the flag is still cleared and stored.
    if (button) {
        button->removeChildByName("effect1");
        button->removeChildByName("effect2");
    }
    _helpStatus[static_cast<size_t>(index - 1)] = false;
    auto& prefs = engine::UserDefault::instance();
    prefs.setBoolForKey(getHelpStatusString(index), false);
    prefs.flush();
}
