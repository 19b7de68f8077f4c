/*
 * Shows the three switches as marks in the layout and keeps the player's pending choice in nothing
 * but the visibility of those marks. Taps flip a mark without touching User or the preferences;
 * confirm reads the marks back, compares them with User, stores the differences and removes the
 * popup. Closing it instead drops the changes.
 */
#include "Layer/MoreLayer/GameSet.h"

#include "Layer/MoreLayer/MoreButtons.h"
#include "Layer/MoreLayer/MoreLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/audio/Audio.h"
#include "engine/resource/UserDefault.h"
#include "platform/Settings.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

engine::Ptr<GameSet> GameSet::create()
{
    auto layer = std::make_shared<GameSet>();
    layer->init();
    return layer;
}

void GameSet::init()
{
    root_ = ui::loadLayout("MoreUI_3.json");
    addChild(root_);
    auto panel = ui::requireByTag<ui::Widget>(root_, MoreLayer::kPanelTag);
    const User& user = User::getInstance();
    ui::requireByTag<ui::Widget>(panel, kMusicMark)->setVisible(user.isPlayMusic);
    ui::requireByTag<ui::Widget>(panel, kSoundMark)->setVisible(user.isPlaySound);
    // The chat mark stands for chat switched off.
    ui::requireByTag<ui::Widget>(panel, kChatMark)->setVisible(!user.isShowChat);
    const char* labels[] = {"ID100342", "ID100343", "ID100344", "ID100345"};
    // Labels are optional and carry the tags 1010 to 1013, in the order of the ids above.
    for (int i = 0; i < 4; ++i)
        if (auto label = ui::findByTag<ui::Text>(panel, 1010 + i))
            label->setString(ZUVOGetLanguage(labels[i]));
    for (auto [button, mark] : {std::pair{kMusicTag, kMusicMark}, {kSoundTag, kSoundMark}, {kChatTag, kChatMark}}) {
        auto markNode = ui::requireByTag<ui::Widget>(panel, mark);
        // The button's handler keeps its mark by pointer, so no lookup by tag is needed on a tap.
        zuvo_ui::onClose(ui::findByTag<ui::Widget>(panel, button), [markNode] { markNode->setVisible(!markNode->isVisible()); });
    }
    auto weak = weakSelf<GameSet>();
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(panel, kConfirmTag), [weak] {
        if (auto self = weak.lock())
            self->confirm();
    });
    more::closes(panel, MoreLayer::kCloseTag, *this);
}

void GameSet::confirm()
{
    auto panel = ui::requireByTag<ui::Widget>(root_, MoreLayer::kPanelTag);
    auto& user = User::getInstance();
    auto& prefs = engine::UserDefault::instance();
    const bool music = ui::requireByTag<ui::Widget>(panel, kMusicMark)->isVisible();
    const bool sound = ui::requireByTag<ui::Widget>(panel, kSoundMark)->isVisible();
    // Inverted, as in init: a hidden mark means chat is on.
    const bool chatOn = !ui::requireByTag<ui::Widget>(panel, kChatMark)->isVisible();
    // Only what the player changed is written: another client sharing the
    // preferences keeps what it saved of the rest.
    if (music != user.isPlayMusic)
        prefs.setBoolForKey(kPrefMusic, music);
    // Assigned only after the comparison above, which needs the old value to detect a change.
    user.isPlayMusic = music;
    ZUVOPlaySoundId(ZUVO_Sound::login);
    if (sound != user.isPlaySound)
        prefs.setBoolForKey(kPrefSound, sound);
    // Comes after the confirm sound, so effects still playing are cut when the player has just
    // switched sound off.
    if (!sound)
        engine::Audio::instance().stopAllEffects();
    user.isPlaySound = sound;
    if (chatOn != user.isShowChat)
        prefs.setBoolForKey(kPrefChat, chatOn);
    prefs.flush();
    // The new flag is in place before ZUVOConnectChat runs, and an unchanged chat switch does not
    // trigger that call at all.
    if (chatOn != user.isShowChat) {
        user.isShowChat = chatOn;
        ZUVOConnectChat();
    }
    ZUVOPromptBox(ZUVOGetLanguage("ID3036"), 1.5f);
    removeFromParent();
}
