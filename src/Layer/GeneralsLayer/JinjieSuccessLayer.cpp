/*
 * Builds a popup from two records of a general, one from before and one from after a quality step.
 * The new record picks the skill and the quality name, and both supply the compared figures.
 * Everything is set up in one pass at creation; afterwards just the actions and the exit button's
 * listener are at work.
 */
#include "Layer/GeneralsLayer/JinjieSuccessLayer.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using nlohmann::json;
using namespace generals_ui;

namespace {

int64_t figure(const json& record, const char* field) { return ZUVOGeneralAttribute(record, field); }

// The moves add up to zero, (-1, 0) + (1, 4) + (0, -4), and the scale returns to 1, so the endless
// repeat in init doesn't make the arrow drift.
engine::Ptr<engine::ActionInterval> bob()
{
    using namespace engine;
    return Sequence::create({Spawn::create({Sequence::create({MoveBy::create(0.1f, {-1, 0}), MoveBy::create(0.2f, {1, 4})}),
                                            ScaleTo::create(0.3f, 0.8f)}),
                             Spawn::create({MoveBy::create(0.1f, {0, -4}), ScaleTo::create(0.1f, 1)})});
}

} // namespace

engine::Ptr<JinjieSuccessLayer> JinjieSuccessLayer::create(const json& oldRecord, const json& newRecord)
{
    // init runs on the finished shared object because it calls weak_from_this, which would be
    // empty inside a constructor.
    auto layer = std::make_shared<JinjieSuccessLayer>();
    layer->init(oldRecord, newRecord);
    return layer;
}

void JinjieSuccessLayer::init(const json& oldRecord, const json& newRecord)
{
    using namespace engine;
    setName("JinjieSuccessLayer");
    auto layout = ui::loadLayout("AdvancedSUI.json");
    addChild(layout);
    if (auto title = layout->getChildByTag(1001)) {
        for (int t : {1, 2})
            if (auto ray = title->getChildByTag(t))
                ray->runAction(RepeatForever::create(Sequence::create({RotateBy::create(0.8f, 360), RotateBy::create(0.8f, -360)})));
        // The title stays at scale 0 through the half-second delay, then grows to 0.5, overshoots
        // to 1.2 and settles at 1 after 0.86 seconds in all.
        title->setScale(0);
        title->runAction(Sequence::create({DelayTime::create(0.5f),
                                           Spawn::create({FadeIn::create(0.04f), ScaleTo::create(0.04f, 0.5f)}),
                                           ScaleTo::create(0.16f, 1.2f), ScaleTo::create(0.16f, 1)}));
    }
    auto panel = layout->getChildByTag(1004);
    // Quality 2 reads pSkill2 of the design row and looks that number up in cfg_skill. A missing
    // quality counts as 0, and outside 1 to 4 the array isn't read and skill stays null.
    const int64_t quality = tryRecordWhole(newRecord, "quality", Whole::Floor).value_or(0);
    static const char* fields[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};
    const auto* design = configures::designRow("cfg_partner", ZUVOGeneralDesignId(newRecord));
    const auto* skill = design && quality >= 1 && quality <= 4
                            ? configures::designRow("cfg_skill", design->number(fields[quality - 1]).value_or(0))
                            : nullptr;
    if (panel) {
        if (auto frame = panel->getChildByTag(2001))
            loadImage(frame->getChildByTag(1), (skill ? skill->text("picindex").value_or("") : std::string()) + ".jpg");
        setText(panel->getChildByTag(2002), skill ? skill->text("sname").value_or("") : "");
        if (auto message = panel->getChildByTag(2003)) {
            // The layout's own text serves as a position mark for the rich text that replaces it.
            message->setVisible(false);
            auto rich = KQRichText::create(skill ? skill->text("tips").value_or("") : "", 360.f, 24.f);
            rich->setDefaultFontColor(Color3B{255, 231, 179});
            rich->updateTextData(skill ? skill->text("tips").value_or("") : "");
            rich->setMyAnchorPoint(0, 1);
            rich->setPosition(message->getPositionX(), message->getPositionY() - 40);
            panel->addChild(rich, 1, std::string("skillTips"));
        }
        static const char* qualityNames[] = {"", "真", "绝", "极", "无双"};
        setText(panel->getChildByTag(2005), quality >= 1 && quality <= 4 ? qualityNames[quality] : "");
        setText(panel->getChildByTag(2004), "品阶：");
        static const char* captions[] = {"ID10026", "ID10027", "ID10028", "ID10029"};
        static const char* figures[] = {"zxsh", "zdsh", "hp", "mp"};
        for (int i = 0; i < 4; ++i) {
            setText(panel->getChildByTag(200601 + i), ZUVOGetLanguage(captions[i]) + ":");
            const int64_t before = figure(oldRecord, figures[i]), after = figure(newRecord, figures[i]);
            setText(panel->getChildByTag(200701 + i), std::to_string(before));
            setText(panel->getChildByTag(200801 + i), std::to_string(after));
            if (auto arrow = panel->getChildByTag(200901 + i)) {
                // The arrow shows for a drop as well as a rise, and is hidden when both figures
                // are equal.
                arrow->setVisible(before != after);
                arrow->runAction(RepeatForever::create(bob()));
            }
        }
    }
    setText(layout->getChildByTag(1002), "新技能开启");
    if (auto exit = std::dynamic_pointer_cast<ui::Widget>(layout->getChildByTag(1005))) {
        // The listener sits below this layer, so a strong pointer would form a cycle. The event
        // type isn't tested, so the first event of a touch already removes the layer.
        WeakPtr<Node> weak = weak_from_this();
        exit->addTouchEventListener([weak](ui::Widget*, ui::TouchEventType) {
            if (auto self = weak.lock())
                self->removeFromParent();
        });
    }
}
