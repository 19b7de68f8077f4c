/*
 * Seeds its fields from the User singleton, lets the check boxes change only those fields, and
 * writes them back in apply(). The fields hold the state and the widgets merely show it: a box
 * press changes a field, then showBtn() redraws every box from the fields. The four switches reach
 * User and the device preferences at once, while a changed sell level goes to the server first and
 * reaches User in the reply.
 */
#include "Layer/FightLayer/FightSetLayer.h"

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/audio/Audio.h"
#include "engine/resource/UserDefault.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

namespace {
constexpr int64_t kChildPanel = 2051;
constexpr int64_t kQualityBoxes[] = {2077, 2078, 2079, 2080};
constexpr int64_t kCloseChat = 2082, kCloseMessage = 2085, kMusic = 3000, kSound = 3001;
constexpr int64_t kSave = 2058, kSaveBitmap = 88, kClose = 99, kCancel = 2057;
} // namespace

// The fields are seeded before initButton(), whose last step draws them, and initPanel() comes
// first of the two because the buttons are looked up in the layout it loads.
engine::Ptr<FightSetLayer> FightSetLayer::create()
{
    auto layer = std::make_shared<FightSetLayer>();
    layer->setName("FightSetLayer");
    const auto& user = User::getInstance();
    layer->sellStar = user.sellstar;
    layer->isShowChat = user.isShowChat;
    layer->isShowMessage = user.isShowSystemMessage;
    layer->isyinyue = user.isPlayMusic;
    layer->isyinxiao = user.isPlaySound;
    layer->initPanel();
    layer->initButton();
    return layer;
}

engine::Ptr<ui::CheckBox> FightSetLayer::box(int64_t tag) const
{
    return ui::requireByTag<ui::CheckBox>(layout_, tag);
}

void FightSetLayer::initPanel()
{
    layout_ = ui::loadLayout("FightSetUI_1.json");
    addChild(layout_);
    auto panel = ui::requireByTag<engine::Node>(layout_, kChildPanel);
    const std::pair<int64_t, const char*> texts[] = {{2070, "ID3038"}, {2071, "ID3039"}, {2072, "ID3040"}, {2073, "ID3041"},
                                                     {2075, "ID3043"}, {2068, "ID3044"}, {2084, "ID3142"}, {5001, "ID8036"},
                                                     {5002, "ID8037"}, {5003, "ID8038"}};
    for (const auto& [tag, id] : texts)
        ui::requireByTag<ui::Text>(panel, tag)->setString(ZUVOGetLanguage(id));
    ui::requireByTag<ui::Button>(panel, kSave)->setTitleText(ZUVOGetLanguage("ID1001"));
    ui::requireByTag<ui::Button>(panel, kCancel)->setTitleText(ZUVOGetLanguage("ID1002"));
    ZUVOButtonAddText("保存", ui::requireByTag<ui::Button>(panel, kSaveBitmap).get());
}

void FightSetLayer::initButton()
{
    // The listeners hold the layer weakly. The layer owns the layout and the layout its boxes, so
    // a strong pointer in a listener would close a ring and the layer would never be freed.
    auto weak = weakSelf<FightSetLayer>();
    for (int n = 1; n <= 4; ++n)
        box(kQualityBoxes[n - 1])->addEventListener([weak, n](ui::CheckBox*, ui::CheckBoxEventType) {
            if (auto self = weak.lock())
                self->changeStar(n);
        });
    // Makes a listener for one switch from a pointer to its field. The field and the weak pointer
    // are captured by value because the listener outlives this method.
    auto flip = [weak](bool FightSetLayer::*field) {
        return [weak, field](ui::CheckBox*, ui::CheckBoxEventType) {
            if (auto self = weak.lock()) {
                (*self).*field = !((*self).*field);
                self->showBtn();
            }
        };
    };
    box(kCloseChat)->addEventListener(flip(&FightSetLayer::isShowChat));
    box(kCloseMessage)->addEventListener(flip(&FightSetLayer::isShowMessage));
    box(kMusic)->addEventListener(flip(&FightSetLayer::isyinyue));
    box(kSound)->addEventListener(flip(&FightSetLayer::isyinxiao));

    for (int64_t tag : {kSave, kSaveBitmap, kClose, kCancel}) {
        auto button = ui::requireByTag<ui::Widget>(layout_, tag);
        zuvo_ui::onRelease(button, [weak, tag] {
            if (tag == kCancel)
                return;
            // The locked pointer keeps the layer alive until apply() returns, although apply() may
            // take it off its parent on the way.
            if (auto self = weak.lock())
                self->apply();
        }, {.sound = ZUVO_Sound::faceclose});
    }
    showBtn();
}

// Keeps the level within 0 to 4. At level 3, pressing box 2 gives 1, so only box 1 stays marked;
// pressing box 4 instead gives 4 and marks them all. Pressing box 1 at level 1 gives 0, no box
// marked.
void FightSetLayer::changeStar(int n)
{
    sellStar = n <= sellStar ? n - 1 : n;
    showBtn();
}

void FightSetLayer::showBtn()
{
    for (int n = 1; n <= 4; ++n)
        box(kQualityBoxes[n - 1])->setSelected(sellStar >= n);
    // These two boxes stand for switching something off, so they are marked when the field is
    // false; music and sound below are marked when it is true.
    box(kCloseChat)->setSelected(!isShowChat);
    box(kCloseMessage)->setSelected(!isShowMessage);
    box(kMusic)->setSelected(isyinyue);
    box(kSound)->setSelected(isyinxiao);
}

// Each preference is compared with User before User takes the new value. Assigning first would
// make the two equal and the change would never be stored.
void FightSetLayer::apply()
{
    auto& user = User::getInstance();
    auto& prefs = engine::UserDefault::instance();
    // Only what the player changed is written: another client sharing the
    // preferences keeps what it saved of the rest.
    if (isyinyue != user.isPlayMusic)
        prefs.setBoolForKey(kPrefMusic, isyinyue);
    user.isPlayMusic = isyinyue;
    ZUVOPlaySoundId(ZUVO_Sound::login);
    if (isyinxiao != user.isPlaySound)
        prefs.setBoolForKey(kPrefSound, isyinxiao);
    // Effects already under way are cut as well, the one started just above included.
    if (!isyinxiao)
        engine::Audio::instance().stopAllEffects();
    user.isPlaySound = isyinxiao;
    ZUVOPlaySoundId(ZUVO_Sound::login);
    if (isShowChat != user.isShowChat)
        prefs.setBoolForKey(kPrefChat, isShowChat);
    if (isShowMessage != user.isShowSystemMessage)
        prefs.setBoolForKey(kPrefMessage, isShowMessage);
    user.isShowSystemMessage = isShowMessage;
    user.isShowChat = isShowChat;
    // Stored before the server is asked, so the switches stay saved whatever becomes of the sell
    // level.
    prefs.flush();

    auto root = ZUVORootLayer();
    if (sellStar == user.sellstar) {
        if (root)
            root->addPromptBox(ZUVOGetLanguage("ID3036"), 1.5f);
        removeFromParent();
        return;
    }
    // The setting is kept also when the dialog has gone.
    auto weak = weakSelf<FightSetLayer>();
    // Copied so that the reply books the level that was sent, even if sellStar has changed
    // meanwhile or the layer is gone. For level 3 the arguments read [3,[]].
    int level = sellStar;
    ZUVOCall("setAutoSell", nlohmann::json::array({level, nlohmann::json::array()}).dump())
        .refused(ZUVOGetLanguage("ID3037"))
        .promptFor(2)
        .send([weak, level](const ServerResponse&) {
            User::getInstance().sellstar = level;
            if (auto root = ZUVORootLayer())
                root->addPromptBox(ZUVOGetLanguage("ID3036"), 2);
            if (auto self = weak.lock())
                self->removeFromParent();
        });
}
