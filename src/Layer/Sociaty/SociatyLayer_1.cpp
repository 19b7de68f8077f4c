/*
 * Runs the guild hall on the shared records ZUVO_Club_Total and ZUVO_Club_Person. create loads the
 * layout hidden and sends the request; the reply stores the records, wires the buttons once, fills
 * the panel and then shows it. After that the labels are redrawn from the records on "updateInfo"
 * and after a sign-in, while a one-second clock changes the records without redrawing. If the
 * reply says there is no guild, the hall clears joinClub and asks the parent screen, through
 * "getClub", to swap the page.
 */
#include "Layer/Sociaty/SociatyLayer_1.h"

#include "Configures/DesignTables.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Sociaty/AltarGuild.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Shared/SociatyRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

Ptr<SociatyLayer_1> SociatyLayer_1::create()
{
    auto hall = std::make_shared<SociatyLayer_1>();
    hall->setName("SociatyLayer_1");
    std::weak_ptr<SociatyLayer_1> weak = hall;
    // Until the first reply has set wired_, an "updateInfo" is ignored, since the hall hasn't
    // stored its guild yet. The weak pointer keeps the listener from holding the hall alive.
    engine::Director::instance().eventDispatcher().addCustomListener(
        ZUVOEvent::updateInfo,
        [weak](engine::EventCustom&) {
            if (auto self = weak.lock(); self && self->wired_)
                self->fillLabels();
        },
        hall.get());
    hall->panel_ = ui::loadLayout("SociatyUI_1.json");
    hall->addChild(hall->panel_);
    // Stays hidden until fillPanel has the server's data, so the layout's own texts aren't seen.
    hall->panel_->setVisible(false);
    hall->load();
    ZUVOAddAddGuangAction(hall->panel_.get());
    hall->schedule([weak](float) {
        if (auto self = weak.lock())
            self->tick();
    }, 1.0f, "clock");
    return hall;
}

void SociatyLayer_1::onExit()
{
    unschedule("clock");
    engine::Layer::onExit();
}

Ptr<ui::Widget> SociatyLayer_1::button(int tag) const { return ui::findByTag<ui::Widget>(panel_, tag); }

void SociatyLayer_1::load()
{
    ZUVOCall("getMyClub").on(ZUVORequest::Channel::Sociaty).anyPayload().send(this, [this](const ServerResponse& r) {
        const Reply p = r[2];
        const sociaty::MyClub state = sociaty::myClub(p);
        if (state == sociaty::MyClub::Member) {
            // Stored before anything is filled: fillPanel and fillLabels read the records, not the
            // reply.
            sociaty::storeClub(p);
            // Wired first: wiring makes the buttons touchable, the sign-in state may not.
            if (!wired_)
                wireButtons();
            wired_ = true;
            fillPanel();
            fillLabels();
        } else if (state == sociaty::MyClub::NoGuild) {
            // No guild any more: the join page in place of a blank hall.
            sociaty::storeRecommend(p);
            User::getInstance().joinClub = false;
            // Type 2 makes SociatyLayer rebuild from joinClub without a new request, so the flag
            // has to be cleared before this event goes out.
            engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::getClub, json{{"type", 2}});
        }
    });
}

void SociatyLayer_1::fillPanel()
{
    if (auto altar = button(kAltarTag))
        ZUVOButtonAddText(lang("ID15047"), altar.get());
    if (auto expedition = button(kExpeditionTag)) {
        if (auto label = ui::findByTag<ui::Text>(expedition, 1))
            label->setColor({100, 100, 100});
        ZUVOisBtnSuo(false, expedition.get(), engine::Vec2{expedition->getContentSize().width / 2, 5});
    }
    auto sign = std::dynamic_pointer_cast<ui::Button>(button(kSignInTag));
    if (sign) {
        // Starts from the open look; the else branch below then closes the button when signInOpen
        // refuses for the last sign-in value "cits" and the current "ts".
        sign->setBright(true);
        sign->setTouchEnabled(true);
        const int64_t cits = field(ZUVO_Club_Person, "cits");
        if (sociaty::signInOpen(cits, User::getInstance().ts)) {
            if (!panel_->getChildByTag(kSignMarkTag)) {
                auto mark = engine::Sprite::create("icon_new_2.png");
                // The mark sits 60 left of and 20 above the button's position, in the same parent:
                // a button at (300, 100) gets it at (240, 120).
                mark->setPosition(sign->getPosition() + engine::Vec2{-60, 20});
                mark->setTag(kSignMarkTag);
                sign->parent()->addChild(mark, 100);
            }
        } else {
            sign->loadTextureDisabled("btn_hui_01.png");
            sign->setBright(false);
            sign->setTouchEnabled(false);
        }
    }
    panel_->setVisible(true);
}

void SociatyLayer_1::wireButtons()
{
    for (int tag : {kCollegeTag, kMemberBtnTag, kShopTag, kDonateTag, kAltarTag, kSignInTag, kHelpTag, kExpeditionTag,
                    kRankTag}) {
        auto b = button(tag);
        if (!b)
            continue;
        // The button stores this listener, so a strong pointer to itself would form a cycle and it
        // would never be freed.
        std::weak_ptr<ui::Widget> weakButton = b;
        b->addTouchEventListener([weakButton](ui::Widget*, ui::TouchEventType type) {
            auto w = weakButton.lock();
            auto face = w ? w->getChildByTag(1) : nullptr;
            if (!face)
                return;
            // A quick tap can release before the press animation ends; stopping it first keeps the
            // two scalings from running against each other. Every touch type except Began returns
            // the face to normal size.
            face->stopAllActions();
            face->runAction(engine::ScaleTo::create(1.0f / 24, type == ui::TouchEventType::Began ? 1.1f : 1.0f));
        });
        zuvo_ui::onRelease(b, [this, tag] { onButton(tag); }, {.sound = ZUVO_Sound::faceclose});
    }
    if (auto war = ui::findByName<ui::Widget>(panel_, "btn"))
        zuvo_ui::onRelease(war, [this] {
            // The delay lets the release handler return before the screen changes. The callback
            // captures nothing of the hall, and setTeam runs only after the jump, when there is a
            // main screen.
            scheduleOnce([](float) {
                auto main = ZUVOMainScreen();
                if (!main)
                    return;
                main->gotoIndex(ZUVO_OpenIndex::ZhanDou);
                ZUVOService<BattlePanelService>().setTeam();
            }, 0.01f, "war");
        }, {.sound = ZUVO_Sound::faceclose});
    if (auto help = button(kHelpTag))
        ZUVOService<HelpService>().addHelpButtonEffect(kHelpIndex, help.get());
}

void SociatyLayer_1::onButton(int tag)
{
    // May be null, in which case the jumps and the help text are skipped; the popups, the altar
    // and the sign-in don't depend on it.
    auto main = ZUVOMainScreen();
    switch (tag) {
    case kCollegeTag:
        // The jumps end in SociatyFamily.cpp: 31 opens popup kind 2, the shop index kind 4, and 32
        // adds SociatyDonate to the root layer.
        if (main)
            main->gotoIndex(31);
        break;
    case kShopTag:
        if (main)
            main->gotoIndex(ZUVO_OpenIndex::SociatyShop);
        break;
    case kDonateTag:
        if (main)
            main->gotoIndex(32);
        break;
    case kMemberBtnTag:
        // The guild's id travels as the popup's id, which the registry hands on to
        // SociatyMemberLayer::create.
        ZUVOOpenPopup("showSociatyAlertView", {.kind = 3, .id = field(ZUVO_Club_Total, "cid")});
        break;
    case kAltarTag: addChild(AltarGuild::create(), kAltarZ); break;
    case kSignInTag: signIn(); break;
    case kHelpTag: {
        ZUVOService<HelpService>().setHelpStatus(kHelpIndex, button(kHelpTag).get());
        // Stays empty when the table has no such row; the help layer is then still opened, with no
        // lines.
        std::vector<std::string> lines;
        if (const auto* help = configures::designRow("cfg_help", "HID3"))
            lines = help->lines();
        if (main)
            main->showHelpLayer(lang("ID8070"), lines);
        break;
    }
    case kExpeditionTag:
        if (main)
            main->gotoIndex(28);
        break;
    case kRankTag:
        ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"func", "TopClub"}, {"type", 6}}});
        break;
    default: break;
    }
}

void SociatyLayer_1::fillLabels()
{
    const int64_t clv = field(ZUVO_Club_Total, "clv");
    const int64_t exp = field(ZUVO_Club_Total, "exp");
    const int64_t maxexp = sociaty::clubMaxExp(clv);
    auto bar = ui::findByTag<ui::LoadingBar>(panel_, kExpBarTag);
    auto expText = ui::findByTag(panel_, kExpTag);
    // At the top level the bar is simply full and the numbers are hidden, whatever experience is
    // recorded.
    if (clv >= sociaty::kTopClubLevel) {
        if (bar)
            bar->setPercent(100);
        if (expText)
            expText->setVisible(false);
    } else {
        // Converted to float before dividing, as whole numbers would give 0 for any unfinished
        // level. With exp 150 and maxexp 600 the bar stands at 25; a maxexp of 0 gives 0 instead
        // of a division by zero.
        if (bar)
            bar->setPercent(maxexp > 0 ? static_cast<float>(exp) / static_cast<float>(maxexp) * 100 : 0);
        if (expText)
            expText->setVisible(true);
        sociaty::setLabel(panel_, kExpTag, std::to_string(exp) + " / " + std::to_string(maxexp));
    }
    const std::string note = ZUVORecordText(ZUVO_Club_Total, "note");
    // An empty notice shows the text ID2073 in its place.
    sociaty::setLabel(panel_, kNoticeTag, lang("ID2074") + "：" + (note.empty() ? lang("ID2073") : note));
    sociaty::setLabel(panel_, kMembersTag,
                      lang("ID2075") + "：" + std::to_string(field(ZUVO_Club_Total, "count")) + " / " +
                          std::to_string(sociaty::clubMaxMember(clv)));
    sociaty::setLabel(panel_, kNameTag, ZUVORecordText(ZUVO_Club_Total, "cname"));
    if (auto box = ui::findByTag(panel_, kLevelBoxTag))
        sociaty::setLabel(box, 1, std::to_string(clv));
    sociaty::setLabel(panel_, kIdTag, "ID:" + ZUVORecordText(ZUVO_Club_Total, "cid"));
}

void SociatyLayer_1::signIn()
{
    const json param = json::array({field(ZUVO_Club_Person, "cid")});
    ZUVOCall("checkinClub", param.dump()).send(this, [this](const ServerResponse& r) {
        const Reply p = r[2];
        // One gain counts twice: it is added to the player's own score and, through afterSignIn,
        // to the guild's experience.
        const int64_t gain = p[2].asInt();
        const int64_t coins = p[4].asInt();
        if (auto top = ZUVOTopLayer())
            top->setUserCoin(coins);
        // The mark was added to the button's parent, which need not be the panel itself, so it is
        // removed from both.
        panel_->removeChildByTag(kSignMarkTag);
        if (auto sign = button(kSignInTag); sign && sign->parent())
            sign->parent()->removeChildByTag(kSignMarkTag);
        // Checked because nlohmann's json throws on a text key when the value is, say, an array,
        // and turns null into a new object.
        if (ZUVO_Club_Person.is_object())
            ZUVO_Club_Person["score"] = field(ZUVO_Club_Person, "score") + gain;
        // Works from the level and experience before the gain and returns both, so a changed level
        // and its remaining experience are stored together. They go back as strings, which field
        // reads as numbers again in fillLabels.
        const auto after = sociaty::afterSignIn({field(ZUVO_Club_Total, "clv"), field(ZUVO_Club_Total, "exp")}, gain);
        if (ZUVO_Club_Total.is_object()) {
            ZUVO_Club_Total["clv"] = std::to_string(after.clv);
            ZUVO_Club_Total["exp"] = std::to_string(after.exp);
        }
        fillLabels();
        // Repeats the closed look from fillPanel, which doesn't run again after a sign-in; without
        // it the button would stay touchable.
        if (auto sign = std::dynamic_pointer_cast<ui::Button>(button(kSignInTag))) {
            sign->loadTextureDisabled("btn_hui_01.png");
            sign->setBright(false);
            sign->setTouchEnabled(false);
        }
        if (auto root = ZUVORootLayer())
            root->addPromptBox({lang("ID2076"),
                                lang("ID2077") + std::to_string(coins) + lang("ID2030") + " " + std::to_string(gain) +
                                    lang("ID2078")});
    });
}

void SociatyLayer_1::tick()
{
    // Advances the stored server time by one a second between replies.
    if (ZUVO_Club_Person.is_object())
        ZUVO_Club_Person["nowts"] = field(ZUVO_Club_Person, "nowts") + 1;
    if (ZUVO_Club_Total.is_object()) {
        const int64_t left = field(ZUVO_Club_Total, "bossleft");
        // Counts down to 0 and stops there: 2, 1, 0, and then the record is left alone.
        if (left > 0)
            ZUVO_Club_Total["bossleft"] = left - 1;
    }
}
