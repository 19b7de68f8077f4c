/*
 * Holds the tip's text and puts the tip on the running scene. The text is stored before the tip is
 * made, because build() reads it from there. The end of the fade and a touch both close through
 * the same function, which finds the tip by its tag.
 */
#include "Layer/IndexLayer/EverydayTaskTipsUI.h"

#include <optional>

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

namespace {

constexpr int kFadeTag = 1;

std::optional<std::string>& storedText()
{
    static std::optional<std::string> text;
    return text;
}

} // namespace

engine::Ptr<EverydayTaskTipsUI> EverydayTaskTipsUI::create()
{
    auto tip = std::make_shared<EverydayTaskTipsUI>();
    tip->build();
    return tip;
}

void EverydayTaskTipsUI::build()
{
    auto root = ui::loadLayout("EverydayTaskTipsUI.json");
    addChild(root);
    // Until a text has been stored, the label keeps what the layout gives it.
    if (storedText()) {
        auto label = ui::requireByName<ui::Text>(root, "Label");
        label->setContentSize({500, 100});
        label->setString(*storedText());
    }
    auto backing = ui::requireByName<ui::Widget>(root, "Image_Di");
    // One second of waiting, then the fade beside an equally long wait whose callback removes the
    // tip: 1 + 0.5 s.
    auto fade = engine::Sequence::create(
        {engine::DelayTime::create(1), engine::Spawn::create({engine::FadeOut::create(0.5f), engine::Sequence::create(
                                                                 {engine::DelayTime::create(0.5f), engine::CallFunc::create([] {
                                                                      funcHiddleEveryDayTaskTipsUI();
                                                                  })})})});
    fade->setTag(kFadeTag);
    backing->runAction(fade);
    std::weak_ptr<ui::Widget> weakBacking = backing;
    auto touch = ui::requireByName<ui::Widget>(root, "Panel_Root");
    touch->setTouchEnabled(true);
    zuvo_ui::onRelease(touch, [weakBacking] {
        // The fade's callback removes by tag, whichever tip holds it, so it is cancelled before
        // the touch closes this one.
        if (auto b = weakBacking.lock())
            b->stopActionByTag(kFadeTag);
        funcHiddleEveryDayTaskTipsUI();
    }, {.feedback = false});
}

void funcShowEveryDayTaskTipsUI(const std::string& text)
{
    // Replaced even when a tip is up, but that tip has already filled its label and keeps the old
    // words.
    storedText() = text;
    auto scene = engine::Director::instance().runningScene();
    if (!scene || scene->getChildByTag(EverydayTaskTipsUI::kTag))
        return;
    scene->addChild(EverydayTaskTipsUI::create(), EverydayTaskTipsUI::kZOrder, EverydayTaskTipsUI::kTag);
}

void funcHiddleEveryDayTaskTipsUI()
{
    if (auto scene = engine::Director::instance().runningScene())
        scene->removeChildByTag(EverydayTaskTipsUI::kTag);
}
