/*
 * Fills a list with one tappable head per general and slides the strip that holds it between its
 * place on screen and a spot one window width to the right. open() rebuilds the list, moves the
 * strip in and calls back on arrival, while close() moves it out and hides it. Both drive the same
 * node, so each first stops whatever slide is still running.
 */
#include "Layer/FightLayer/FarmGeneralStrip.h"

#include "Layer/FightLayer/BattleFarmParts.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "ui/ListView.h"
#include "ui/Widget.h"

using engine::Ptr;
using nlohmann::json;
using namespace farm::parts;

FarmGeneralStrip::FarmGeneralStrip(const Ptr<ui::Widget>& strip)
    : strip_(strip), list_(camp::childAt<ui::ListView>(strip, 1))
{
    const float width = engine::Director::instance().winSize().width;
    strip_->setVisible(false);
    // With a window 640 wide the strip waits at x 960, and open() brings it to 320.
    strip_->setPositionX(width + width / 2);
    zuvo_ui::onRelease(camp::childAt<ui::Widget>(strip_, 2), [this] { close(); }, {.feedback = false});
}

// Still true while close() slides the strip away, since the node is hidden only at the end of that
// move.
bool FarmGeneralStrip::shown() const { return strip_->isVisible(); }

void FarmGeneralStrip::open(const std::vector<json>& entries, bool ownFirst, Choose choose,
                            std::function<void(ui::Widget& panel)> arrived)
{
    list_->removeAllItems();
    for (size_t k = 0; k < entries.size(); ++k) {
        const json general = entries[k];
        const bool removal = ownFirst && k == 0;
        auto entry = ui::Widget::create();
        entry->setContentSize({116, 116});
        auto head = engine::Sprite::create(headPicture(general));
        head->setPosition(56, 56);
        head->setScale(0.9f);
        entry->addChild(head);
        dressHead(entry, general, {56, 56});
        if (removal) {
            auto mark = engine::Sprite::create("text_xiexia.png");
            mark->setPosition(56, 56);
            entry->addChild(mark, 3);
        }
        zuvo_ui::onRelease(entry, [choose, general, removal] { choose(general, removal); }, {.feedback = false});
        list_->pushBackCustomItem(entry);
    }
    list_->doLayout();
    list_->jumpToLeft();
    auto panel = camp::childAt<ui::Widget>(strip_, 2);
    panel->setTouchEnabled(true);
    strip_->setVisible(true);
    const float width = engine::Director::instance().winSize().width;
    // A slide-out still under way would end by hiding the strip, so it is stopped first. If
    // close() cuts the new move short, arrived is not called.
    strip_->stopAllActions();
    strip_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.f / 6, {width / 2, strip_->getPositionY()}),
         engine::CallFunc::create([arrived = std::move(arrived), panel = panel.get()] { arrived(*panel); })}));
}

void FarmGeneralStrip::close()
{
    const float width = engine::Director::instance().winSize().width;
    strip_->stopAllActions();
    strip_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(1.f / 6, {width * 1.5f, strip_->getPositionY()}), engine::Hide::create()}));
}
