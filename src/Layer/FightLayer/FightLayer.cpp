#include "Layer/FightLayer/FightLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"

engine::Ptr<FightLayer> FightLayer::create()
{
    auto layer = std::make_shared<FightLayer>();
    layer->setName("FightLayer");
    return layer;
}

void FightLayer::setLayer()
{
    if (built_)
        return;
    built_ = true;
    topLay_ = engine::Node::create();
    topLay_->setName("top_lay");
    lines_.push_back({ZUVOGetLanguage("ID3087"), 0});
    addChild(topLay_, 5);
    if (const auto* row = configures::designRow("cfg_map", User::getInstance().nowmid))
        title_ = row->text("mname").value_or("");
    top_ = FightTopLayer::create(this);
    addChild(top_, 8);
    scenery_.build(this, topLay_, [this] { return top_ && top_->ispk_boss; });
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

void FightLayer::onBossButton()
{
    // The challenge goes to the furthest stage's boss, so that is the stage
    // whose level and attempts are checked (not the idle stage's).
    auto& user = User::getInstance();
    int64_t stage = user.umid;
    const auto& row = configures::needDesignRow("cfg_boss", stage);
    int lvneed = row.needNumber("lvneed");
    if (user.ulv < lvneed) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(ZUVOFormatText(ZUVOGetLanguage("ID3274"), {lvneed}), 2);
        return;
    }
    if (bossTimesHook && bossTimesHook(stage) <= 0) {
        if (resetBossTimesHook)
            resetBossTimesHook(stage);
        return;
    }
    setFightType(2, stage);
}
