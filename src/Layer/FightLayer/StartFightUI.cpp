/*
 * Builds a banner from its layout and animates its figure, horn and text with three separate
 * sequences. create finds the pieces by tag and swaps two pictures for a resting banner;
 * startAction then puts the pieces in their starting state and runs one sequence on each. The
 * banner does not remove itself, so whoever adds it has to.
 */
#include "Layer/FightLayer/StartFightUI.h"

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"

engine::Ptr<StartFightUI> StartFightUI::create(int kind)
{
    auto banner = std::make_shared<StartFightUI>();
    banner->kind_ = kind;
    banner->setName("StartFightUI");
    auto tree = ui::loadLayout("StartFightUI.json");
    banner->addChild(tree);
    banner->figure_ = ui::requireByTag<engine::Node>(tree, 1);
    banner->horn_ = ui::requireByTag<engine::Node>(tree, 2);
    banner->text_ = ui::requireByTag<engine::Node>(tree, 3);
    if (kind == kResting) {
        if (auto horn = std::dynamic_pointer_cast<ui::ImageView>(banner->horn_))
            horn->loadTexture("role_xiuxi_laba.png");
        if (auto text = std::dynamic_pointer_cast<ui::ImageView>(banner->text_))
            text->loadTexture("role_xiuxi_text.png");
    }
    return banner;
}

void StartFightUI::startAction()
{
    for (const auto& piece : {figure_, horn_, text_})
        piece->stopAllActions();
    figure_->setPositionY(-150);
    horn_->setVisible(false);
    text_->setVisible(false);
    text_->setScale(1.2f);
    text_->setOpacity(50);

    const bool leaves = kind_ == kResting;
    // Makes a new action on each call, because the three pieces each need an instance of their
    // own.
    auto leave = [] { return engine::MoveBy::create(1.0f / 6, {0, -230}); };
    std::vector<engine::Ptr<engine::FiniteTimeAction>> figure{engine::MoveTo::create(0.125f, {155, 103})};
    std::vector<engine::Ptr<engine::FiniteTimeAction>> horn{engine::DelayTime::create(0.125f), engine::Show::create()};
    std::vector<engine::Ptr<engine::FiniteTimeAction>> text{
        engine::DelayTime::create(5.0f / 24), engine::Show::create(),
        engine::Spawn::create({engine::FadeIn::create(1.0f / 6), engine::ScaleTo::create(1.0f / 6, 0.95f)}),
        engine::ScaleTo::create(1.0f / 12, 1)};
    // The waits differ so that the pieces leave together: figure and horn take 0.125 + 1.375 s,
    // the text 5/24 + 4/24 + 2/24 + 25/24 = 36/24 s, all 1.5 s. A change to an entrance step needs
    // its wait changed too.
    if (leaves) {
        figure.insert(figure.end(), {engine::DelayTime::create(1.375f), leave()});
        horn.insert(horn.end(), {engine::DelayTime::create(1.375f), leave()});
        text.insert(text.end(), {engine::DelayTime::create(25.0f / 24), leave()});
    }
    figure_->runAction(engine::Sequence::create(figure));
    horn_->runAction(engine::Sequence::create(horn));
    text_->runAction(engine::Sequence::create(text));
}
