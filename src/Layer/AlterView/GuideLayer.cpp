/*
 * Shows the sentence on a picture over a dark layer and closes on the end of a touch it has
 * claimed. Separately, setGuide reports a tutorial step to the server and closes the layer when
 * the answer comes. Both paths hold the layer weakly, since a tap may remove it while a request is
 * still under way.
 */
#include "Layer/AlterView/GuideLayer.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

engine::Ptr<GuideLayer> GuideLayer::create(int type)
{
    std::printf("GuideLayer type :%d\n", type);
    auto layer = std::make_shared<GuideLayer>();
    layer->init(type);
    return layer;
}

// Must run on a layer already owned by a shared pointer, because it takes a weak one for the touch
// listener.
void GuideLayer::init(int type)
{
    type_ = type;
    const engine::Size win = engine::Director::instance().winSize();
    addChild(engine::LayerColor::create({0, 0, 0, 150}, win.width, win.height));
    auto picture = engine::Sprite::create("bg_newplayer_01.png");
    picture->setAnchorPoint({0, 0.5f});
    picture->setPosition(0, win.height / 2);
    addChild(picture);
    std::string sentence;
    // Visits the whole table without stopping at a match, so of several rows with the same id the
    // last one visited gives the sentence.
    configures::designTable("cfg_tutorial").forEachRow([&](const std::string&, const configures::DesignRow& row) {
        if (row.number("id") == type)
            sentence = row.text("Text").value_or("");
    });
    text_ = engine::Label::createWithTTF(sentence, ZUVOLanguage::SimpleChineseTTF, 25);
    text_->setDimensions(300, 0);
    text_->setAlignment(engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    // Dark ink: the sentence stands on the picture's parchment.
    text_->setColor(ZUVO_FontColoer);
    const engine::Size size = picture->getContentSize();
    // Half the picture's size plus an offset, in the picture's own coordinates, because the label
    // is its child and moves with it.
    text_->setPosition(size.width / 2 + 60, size.height / 2 + 40);
    picture->addChild(text_);

    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; without it the touch would not be swallowed and
    // onTouchEnded would not come.
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    auto weak = weakSelf<GuideLayer>();
    listener->onTouchEnded = [weak](engine::Touch&, engine::Event&) {
        if (auto layer = weak.lock())
            layer->removeFromParent();
    };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, this);
}

void GuideLayer::setGuide(int step)
{
    auto weak = weakSelf<GuideLayer>();
    // Either answer stores the step and closes the layer, also when it was closed before.
    auto finish = [weak, step] {
        User::getInstance().guideInfo = step;
        if (auto root = ZUVORootLayer())
            root->removeLoading();
        if (auto self = weak.lock())
            self->removeFromParent();
    };
    // The arguments travel as a JSON array, so step 5 is sent as "[5]".
    ZUVOCall("setGuide", "[" + std::to_string(step) + "]")
        .on(ZUVORequest::Channel::Guid)
        .noOverlay()
        .anyPayload()
        .onFailure([finish](const ServerResponse&, const std::string& text) {
            // Clean-up comes first, so the loading overlay is gone and the step stored before the
            // message appears.
            finish();
            // On the root layer: this layer has closed.
            ZUVOPromptBox(text, 1.5f);
        })
        .send([finish](const ServerResponse&) { finish(); });
}
