/*
 * Shows the popup that sells coins, sends the purchase and plays the coin burst with the gained
 * amount. The price and coins of the next purchase follow from User's buycoin: calculatePrice
 * works them out and initDes writes them, both at the start and after each reply. A reply updates
 * User first, then the texts, then starts PlayBuyCoin, whose last sprite leads on to biaoJiStart.
 * Touches are blocked while the burst runs, and swallowing_ remembers that this popup still owes
 * their release.
 */
#include "Layer/ShopLayer/BuyCoinLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/Animation.h"
#include "engine/text/Utf8.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/TextAtlas.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;
using namespace engine;

namespace {

int64_t dailyCap(int vip)
{
    // A vip level without a row has a cap of 0.
    const auto* row = configures::designRow("cfg_vip", vip);
    return row ? row->number("buycoin").value_or(0) : 0;
}

// The pictures format(1) .. format(count), or the other way round.
Ptr<Animate> frames(const std::string& format, int count, float delay, bool reversed = false)
{
    auto animation = ZUVOCreateAnimationByNumAndStr(count, format, delay);
    if (reversed) {
        // `auto` takes a copy of the list, so the reversal leaves the created animation's own
        // frames alone and a new animation is made from the copy.
        auto list = animation->frames();
        std::reverse(list.begin(), list.end());
        animation = Animation::create(list, delay);
    }
    return Animate::create(animation);
}

} // namespace

Ptr<BuyCoinLayer> BuyCoinLayer::create(const json& data)
{
    auto popup = std::make_shared<BuyCoinLayer>();
    popup->setName("BuyCoinLayer");
    // The data goes in before build, and build takes weak references to the popup, so it runs
    // here, once a shared pointer owns the object.
    popup->data_ = data;
    popup->build();
    return popup;
}

BuyCoinLayer::~BuyCoinLayer() = default;

void BuyCoinLayer::onExit()
{
    // Closed while the burst ran: its end will not come to free the touches.
    freeTouches();
    engine::Layer::onExit();
}

Ptr<ui::Widget> BuyCoinLayer::widget(int tag) const { return child(layout_, tag); }

void BuyCoinLayer::build()
{
    layout_ = ui::loadLayout("BuyCoinUI_1.json");
    addChild(layout_);
    panel_ = child(layout_, kPanelTag);
    // Hidden until the first purchase; PlayBuyCoin shows it.
    if (auto glow = widget(2000022899))
        glow->setVisible(false);
    // Must come before initDes, which prints price_ and coin_.
    calculatePrice();
    initDes();
    // The buttons keep these callbacks, and the popup holds the buttons. A strong pointer in a
    // callback would close that ring and the popup would never be freed.
    auto weak = weakSelf<BuyCoinLayer>();
    onRelease(widget(4004), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    // The number picks the request in purchase: 2 sends buyCoin, 1 sends buyCoinAll.
    for (const auto& [tag, title, kind] : {std::tuple{4016, "ID13007", 2}, std::tuple{4007, "ID8003", 1}}) {
        auto button = widget(tag);
        if (button) {
            // The two halves meet in the button's middle.
            const auto size = button->getContentSize();
            // Counts characters rather than bytes, as one character outside ASCII takes several
            // bytes in UTF-8. At 12 units each, a title of four characters puts the two positions
            // 48 to the left and right of the middle.
            const float half = static_cast<float>(engine::utf8::count(ZUVOGetLanguage(title))) * 12.f;
            ZUVOButtonAddText(ZUVOGetLanguage(title), button.get(), engine::Vec2{size.width / 2 - half, size.height / 2},
                              engine::Vec2{size.width / 2 + half, size.height / 2});
        }
        const int k = kind;
        onRelease(button, [weak, k] {
            if (auto self = weak.lock())
                self->purchase(k);
        });
    }
}

void BuyCoinLayer::calculatePrice()
{
    // The tier depends on the purchases already made, so this has to run again whenever buycoin
    // changes.
    const auto tier = shop::coinTier(User::getInstance().buycoin);
    price_ = tier.price;
    coin_ = tier.coin;
}

void BuyCoinLayer::initDes()
{
    const auto& user = User::getInstance();
    const int v = user.vip;
    const int64_t cap = dailyCap(v);
    auto top = widget(4009);
    setText(top, ZUVOGetLanguage("ID2042"));
    setTextColour(top, 255, 255, 0);
    // Below 15 the text also names the next level and its cap: at vip 3 it shows the caps of 3 and
    // 4. From 15 on only the current cap is shown, and no row beyond is asked for.
    if (v < 15)
        setText(widget(4011), ZUVOFormatText("%s%d%s%d%s%d%s", {ZUVOGetLanguage("ID9004"), cap, ZUVOGetLanguage("ID9005"),
                                                                v + 1, ZUVOGetLanguage("ID9006"), dailyCap(v + 1),
                                                                ZUVOGetLanguage("ID9007")}));
    else
        setText(widget(4011), ZUVOFormatText("%s%d%s", {ZUVOGetLanguage("ID9004"), cap, ZUVOGetLanguage("ID9007")}));
    setText(widget(4014), std::to_string(coin_));
    setText(widget(4015), std::to_string(price_));
    // Purchases left out of the cap: a cap of 10 with 3 made reads "7/10" behind the label.
    setText(widget(4010), ZUVOFormatText("%s:%d/%d", {ZUVOGetLanguage("ID2046"), cap - user.buycoin, cap}));
}

void BuyCoinLayer::purchase(int button)
{
    ZUVOPlaySoundId(ZUVO_Sound::BuyCoin);
    // Checked before anything is sent, so a short balance costs no request. A ug equal to the
    // price is enough.
    if (price_ > User::getInstance().ug) {
        ZUVOPromptBox(ZUVOGetLanguage("ID2016") + ZUVOGetLanguage("ID2066"));
        return;
    }
    clickButton_ = button;
    ZUVOCall(button == 2 ? "buyCoin" : "buyCoinAll", "[]").send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        // The numbers are all read into locals before User is touched, so a read that throws can't
        // leave User with half of the new totals.
        const int64_t gained = payload[2].asInt();
        const Reply totals = payload[3];
        const int64_t ug = totals["ug"].asInt();
        const int64_t ucoin = totals["ucoin"].asInt();
        const int buycoin = totals["buycoin"].asInt32();
        // Element 5 may be absent; the critical check then gets an empty list.
        const json multipliers = payload.has(5) ? payload[5].json() : json::array();
        auto& user = User::getInstance();
        user.ug = ug;
        user.ucoin = ucoin;
        user.buycoin = buycoin;
        if (auto bar = ZUVOTopLayer()) {
            bar->setDiamondNum(0);
            bar->setUserCoin(0);
        }
        // m_coin is what this purchase brought and goes to the closing banner, while coin_ is what
        // the next one offers. calculatePrice needs the new buycoin, initDes the new price, and
        // baoji must be set before the burst starts because the banner picks its picture by it.
        m_coin = gained;
        calculatePrice();
        initDes();
        baoji = shop::checkCritical(multipliers);
        PlayBuyCoin();
    });
}

void BuyCoinLayer::freeTouches()
{
    // Both the end of the burst and onExit come here; the flag makes the second call do nothing,
    // so a block set by someone else isn't lifted by it.
    if (!swallowing_)
        return;
    swallowing_ = false;
    if (auto main = ZUVOMainScreen())
        main->removeSwallowLayer();
}

void BuyCoinLayer::PlayBuyCoin()
{
    if (auto main = ZUVOMainScreen()) {
        main->createSwallowLayer();
        // Set only when a swallow layer was really asked for, so freeTouches has nothing to undo
        // without a main screen.
        swallowing_ = true;
    }
    // One swing lasts 1/48 + 1/24 + 1/48 + 1/24 = 1/8 s, so fourteen of them take 1.75 s.
    for (int tag = 5000; tag <= 5004; ++tag)
        if (auto small = widget(tag))
            small->runAction(Repeat::create(Sequence::create({DelayTime::create(1.f / 48), RotateTo::create(1.f / 24, 45),
                                                              DelayTime::create(1.f / 48), RotateTo::create(1.f / 24, 0)}),
                                            14));
    if (auto glow = widget(2000022899)) {
        glow->setVisible(true);
        // The fade of an earlier purchase left the opacity at 0; without this reset the glow would
        // stay invisible from the second purchase on.
        glow->setOpacity(255);
        glow->runAction(Spawn::create({RotateBy::create(1.25f, 390), FadeOut::create(1.25f)}));
    }
    // Each pulse takes 2/3 s, three together 2 s.
    if (auto coinPicture = widget(2000022871))
        coinPicture->runAction(Repeat::create(Sequence::create({DelayTime::create(1.f / 48), ScaleTo::create(7.f / 24, 0.9f),
                                                                DelayTime::create(1.f / 48), ScaleTo::create(1.f / 3, 1)}),
                                              3));
    if (auto diamond = widget(2000022861))
        diamond->runAction(Sequence::create({ScaleTo::create(26.f / 24, 0.8f), ScaleTo::create(1.f / 6, 1)}));
    if (panel_) {
        auto flash = Sprite::create("juguang_01.png");
        flash->setPosition({201, 550});
        panel_->addChild(flash, 5);
        flash->runAction(Sequence::create({frames("juguang_%02d.png", 9, 1.f / 12), RemoveSelf::create()}));
        // Starts on picture 09 because its animation runs backwards from there to 01. It and the
        // spark wait hidden for 4/3 s, and each sprite removes itself after its last picture, so
        // repeated purchases don't pile sprites up.
        auto second = Sprite::create("juguang_09.png");
        second->setPosition({447, 550});
        second->setVisible(false);
        panel_->addChild(second, 5);
        auto spark = Sprite::create("sanfa_01.png");
        spark->setPosition({447, 550});
        spark->setVisible(false);
        panel_->addChild(spark, 5);
        second->runAction(Sequence::create({DelayTime::create(4.f / 3), Show::create(),
                                            frames("juguang_%02d.png", 9, 1.f / 12, true), RemoveSelf::create()}));
        spark->runAction(Sequence::create({DelayTime::create(4.f / 3), Show::create(),
                                           frames("sanfa_%02d.png", 14, 1.f / 24), RemoveSelf::create()}));
    }
    // The shot must get a parent even when the picture widget is absent, so the layer stands in.
    // Its sequence carries the call that shows the banner and frees the touches, and without it
    // the screen would stay blocked until the popup closes.
    auto pictures = widget(2000022777);
    auto shot = Sprite::create("shechu_01.png");
    shot->setPosition({311, 530});
    shot->setVisible(false);
    (pictures ? static_cast<Node*>(pictures.get()) : this)->addChild(shot, 5);
    auto weak = weakSelf<BuyCoinLayer>();
    // The call stands before RemoveSelf, while the sprite that runs the sequence is still in
    // place. The weak pointer covers a popup closed in the meantime; onExit has then freed the
    // touches.
    shot->runAction(Sequence::create({DelayTime::create(31.f / 24), Show::create(), frames("shechu_%02d.png", 14, 1.f / 24),
                                      CallFunc::create([weak] {
                                          if (auto self = weak.lock()) {
                                              self->biaoJiStart();
                                              self->freeTouches();
                                          }
                                      }),
                                      RemoveSelf::create()}));
}

void BuyCoinLayer::biaoJiStart()
{
    static const char* const pictures[] = {"text_tongqian.png", "text_tongqian_baoji2.png", "text_tongqian_baoji3.png",
                                           "text_tongqian_baoji.png"};
    auto node = Node::create();
    node->setContentSize({80, 200});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({300, 500});
    node->setScale(0.01f);
    addChild(node, 10);
    // The clamp keeps the index within the four pictures: 0 or 1 takes the plain one, 2 the
    // second, and 4 or more the last.
    auto picture = Sprite::create(pictures[std::clamp(baoji, 1, 4) - 1]);
    picture->setPosition({0, 100});
    node->addChild(picture);
    // The atlas's first glyph is the slash the number follows.
    const std::string slash(1, '/');
    // The slash comes directly before '0' in ASCII, so as start character it puts '0' on the
    // second glyph and '7' on the ninth. A gain of 250 is written "/250".
    auto digits = ui::TextAtlas::create(slash + std::to_string(m_coin), "num_tongqian_baoji.png", 40, 53, slash);
    digits->setScale(1.1f);
    digits->setAnchorPoint({0, 0.5f});
    // Anchored at its left edge half a picture width from the picture's position, so the number
    // begins where the picture ends, whichever of the four was chosen.
    digits->setPosition({picture->getContentSize().width / 2, 100});
    node->addChild(digits);
    for (const Ptr<Node>& part : {Ptr<Node>(picture), Ptr<Node>(digits)}) {
        part->setOpacity(0);
        // 1/8 + 1/4 + 10/24 s make 19/24 s, the same as the node's rise of 1/8 + 16/24 s below.
        // Change both together, or the banner is removed while still visible or lingers unseen.
        part->runAction(Sequence::create({FadeIn::create(1.f / 8), DelayTime::create(1.f / 4), FadeOut::create(10.f / 24)}));
    }
    node->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(1.f / 8, 1), EaseIn::create(MoveBy::create(1.f / 8, {0, 120}), 3)}),
         MoveBy::create(16.f / 24, {0, 60}), CallFunc::create([] {
             if (auto main = ZUVOMainScreen())
                 main->removeSwallowLayer();
         }),
         RemoveSelf::create()}));
}
