/*
 * Remembers the screens left on the way into secondary ones and leads back through them, last one
 * first. setEnterIndex fills or clears the stack on each reported switch; a tap on the button made
 * by ZUVOBUttonBack ends in backLayer, which pops an id and switches to it a moment later. The
 * _isBack flag joins the two, so the return switch isn't recorded as a new move.
 */
#include "Singleton/ZUVOBackLayerControl.h"

#include <algorithm>
#include <memory>

#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "ui/Button.h"

namespace {

std::unique_ptr<ZUVOBackLayerControl>& instance()
{
    static std::unique_ptr<ZUVOBackLayerControl> control;
    return control;
}

} // namespace

ZUVOBackLayerControl& ZUVOBackLayerControl::getInstance()
{
    if (!instance())
        instance() = std::make_unique<ZUVOBackLayerControl>();
    return *instance();
}

void ZUVOBackLayerControl::resetInstance()
{
    instance().reset();
}

bool ZUVOBackLayerControl::checkIsNeedBack(int id)
{
    const ScreenEntry* entry = ZUVOScreens().find(id);
    return entry && entry->back;
}

void ZUVOBackLayerControl::setEnterIndex(int newId, int oldId)
{
    if (_isBack)
        return;
    if (!checkIsNeedBack(newId)) {
        _indexStack.clear();
        return;
    }
    // Going from 1 to back-capable 5 and on to 6 leaves 1, 5; an id already held keeps its old
    // place.
    if (std::find(_indexStack.begin(), _indexStack.end(), oldId) == _indexStack.end())
        _indexStack.push_back(oldId);
}

void ZUVOBackLayerControl::backLayer()
{
    auto root = ZUVORootLayer();
    if (_indexStack.empty()) {
        if (root)
            root->addPromptBox(std::vector<std::string>{ZUVOGetLanguage("ID8198")});
        return;
    }
    // Stays up until setLayer has returned. Otherwise the screen being left would be pushed, and
    // going back would swing between two screens.
    _isBack = true;
    int id = _indexStack.back();
    _indexStack.pop_back();
    if (!root) {
        _isBack = false;
        return;
    }
    // Held weakly so the pending action doesn't keep the root layer alive.
    std::weak_ptr<RootLayer> weakRoot = root;
    root->runAction(engine::Sequence::create({engine::DelayTime::create(0.01f), engine::CallFunc::create([weakRoot, id] {
        auto& control = ZUVOBackLayerControl::getInstance();
        if (auto main = std::dynamic_pointer_cast<MainScreen>(weakRoot.lock()))
            main->setLayer(id);
        control._isBack = false;
    })}));
}

void ZUVOBUttonBack(engine::Node* parent, int id)
{
    // Runs before the checks below, so a screen without a back button also loses the old one.
    if (auto old = ZUVOBackBtn.lock())
        old->removeFromParent();
    ZUVOBackBtn.reset();
    if (!parent || !ZUVOBackLayerControl::checkIsNeedBack(id))
        return;

    auto button = ui::Button::create("btn_back_01.png", "btn_back_01.png", "btn_back_01.png");
    parent->addChild(button, 10, std::string("BackButton"));
    button->setScale(0.9f);
    ZUVOBackBtn = button;

    engine::Size win = engine::Director::instance().winSize();
    engine::Size size = button->getContentSize();
    // The entry can't be null here, as checkIsNeedBack has just found it.
    const float e = ZUVOScreens().find(id)->backLower;
    engine::Vec2 window{win.width - size.width / 2 - ZUVOGetLayerOffsetX(), win.height - size.height - 22 - e};
    button->setPosition(parent->convertToNodeSpace(window));

    button->addTouchEventListener([](ui::Widget* sender, ui::TouchEventType type) {
        ZUVOButtonTouchCheckAction(sender, sender, true);
        if (type == ui::TouchEventType::Ended) {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            ZUVOBackLayerControl::getInstance().backLayer();
        }
    });
}
