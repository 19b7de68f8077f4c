/*
 * Builds one layer out of the camp panel and the battle text log, hands log calls straight to the
 * log, and slides the log and the strip when a touch on the strip ends.
 */
#include "Layer/FightLayer/FightBottomLayer.h"

#include "Layer/FightLayer/FightDescribeLayer.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/CampService.h"
#include "engine/action/ActionInterval.h"
#include "ui/Widget.h"

using engine::Ptr;

namespace {

constexpr float kStripSeconds = 10.f / 24;

} // namespace

Ptr<FightBottomLayer> FightBottomLayer::create()
{
    auto layer = std::make_shared<FightBottomLayer>();
    layer->setName("FightBottomLayer");
    // The camp panel lays itself out on the screen, wherever this layer stands.
    layer->blunderMainLayer_ = ZUVOService<CampService>().createPanel();
    if (layer->blunderMainLayer_) {
        // Takes this layer's own offset back out, so a change of kAt moves the log but not the
        // camp panel.
        layer->blunderMainLayer_->setPosition(-kAt);
        layer->addChild(layer->blunderMainLayer_);
    }
    layer->fightDescribeLayer_ = FightDescribeLayer::create();
    layer->addChild(layer->fightDescribeLayer_);
    return layer;
}

void FightBottomLayer::addFighterText(const std::string& text, int gap) { fightDescribeLayer_->addText(text, gap); }

void FightBottomLayer::refreshText() { fightDescribeLayer_->refreshText(); }

void FightBottomLayer::onStripTouchEnded(ui::Widget* strip)
{
    // The lift below is relative, so a second touch during the 10/24 s slide would add another 500
    // points to it.
    if (!strip || strip->getNumberOfRunningActions() > 0)
        return;
    fightDescribeLayer_->runAction(engine::MoveTo::create(kStripSeconds, kLogLayerAt));
    strip->runAction(engine::MoveBy::create(kStripSeconds, {0, 500}));
}
