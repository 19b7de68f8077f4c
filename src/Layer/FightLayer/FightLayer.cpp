#include "Layer/FightLayer/FightLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Singleton/User.h"

engine::Ptr<FightLayer> FightLayer::create()
{
    auto layer = std::make_shared<FightLayer>();
    layer->setName("FightLayer");
    layer->setLayer();
    return layer;
}

void FightLayer::setLayer()
{
    if (built_)
        return;
    built_ = true;
    topLay_ = engine::Node::create();
    topLay_->setName("top_lay");
    addChild(topLay_, 5);
    if (const auto* row = configures::designRow("cfg_map", User::getInstance().nowmid))
        title_ = row->text("mname").value_or("");
    top_ = FightTopLayer::create(this);
    addChild(top_, 8);
}

void FightLayer::setFightType(int type, int64_t id)
{
    if (top_)
        top_->setFightType(type, id);
}

void FightLayer::addFightText(const std::string& text, int gap)
{
    lines_.push_back({text, gap});
}
