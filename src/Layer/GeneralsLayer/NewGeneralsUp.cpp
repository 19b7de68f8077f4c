/*
 * Draws one general's step from its present quality to the next, sends that step to the server and
 * redraws from the record that comes back. The view is derived from genTabel: init() builds the
 * layout, fill() writes the figures, and complete() swaps the record and calls fill() again. A
 * step runs from step() through the reply to animate(), then to complete() once the animation has
 * played out. When quality reaches rarity, fill() gives the step button another tag, and the same
 * button then closes the panel. Costs and skills come from the general's row in cfg_partner.
 */
#include "Layer/GeneralsLayer/NewGeneralsUp.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

namespace {

using nlohmann::json;
using zuvo_ui::child;

constexpr int kConfirmTag = 99999;
constexpr float kFrame = 1.f / 24;

std::vector<std::string> pieces(const std::string& text)
{
    // A text that cannot be split counts as an empty list, so callers need no check of their own.
    return ZUVOSplit(text, ',').value_or(std::vector<std::string>{});
}

// Entry n (from 1) of a comma list as a whole number, 0 when missing.
int64_t entry(const std::string& list, int64_t n)
{
    const auto p = pieces(list);
    // Tested before the subtraction and the cast, so a zero or negative n gives 0 and not a huge
    // index. For "100,200,300", n = 2 gives 200 and n = 4 gives 0.
    if (n < 1 || static_cast<size_t>(n) > p.size())
        return 0;
    return ZUVOWholeOr<int64_t>(json(p[static_cast<size_t>(n - 1)]), Whole::Floor, 0);
}

std::string number(double v)
{
    return serverText(json(v));
}

} // namespace

// Values are placed by id, not by their order in the text: "3|45,1|120" gives {120, 0, 45, 0}. An
// entry without a value or with an id outside 1 to 4 is passed over, and a repeated id keeps its
// last value.
std::array<double, 4> ZUVOLegacyAttributeList(const std::string& list)
{
    std::array<double, 4> values{0, 0, 0, 0};
    for (const auto& e : pieces(list)) {
        const auto parts = ZUVOSplit(e, '|').value_or(std::vector<std::string>{});
        if (parts.size() < 2)
            continue;
        const int64_t id = ZUVOWholeOr<int64_t>(json(parts[0]), Whole::Truncate, 0);
        if (id >= 1 && id <= 4)
            values[static_cast<size_t>(id - 1)] = ZUVONumberOr(json(parts[1]));
    }
    return values;
}

engine::Ptr<NewGeneralsUp> NewGeneralsUp::create(const json& record)
{
    auto panel = std::make_shared<NewGeneralsUp>();
    // The record must be in place before init(), which reads it for the pictures and figures.
    panel->genTabel = record;
    panel->init();
    return panel;
}

engine::Ptr<ui::Widget> NewGeneralsUp::widget(int64_t tag) const
{
    return child(panel_, tag);
}

void NewGeneralsUp::init()
{
    setName("NewGeneralsUp");
    layout_ = ui::loadLayout("NewGeneralUI_jinjie.json");
    addChild(layout_);
    panel_ = child(layout_, 1);
    // Held as a pointer, since fill() may replace tag 102 on this button and a lookup by that tag
    // would then miss it.
    stepButton_ = child(panel_, 102);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8062"), stepButton_.get());
    const char* captions[] = {"IDL7001", "IDL7002", "IDL7003", "IDL7004"};
    for (int i = 0; i < 4; ++i)
        zuvo_ui::setText(widget(2201 + i), ZUVOGetLanguage(captions[i]));
    zuvo_ui::setText(widget(2601), ZUVOGetLanguage("IDL7005"));
    zuvo_ui::setText(widget(2700), ZUVOGetLanguage("IDL7007"));
    const std::string pic = ZUVORecordText(genTabel, "picindex");
    // The first two characters are cut off as text, which keeps leading zeros: "12045" gives
    // "role_head_045.png". A picindex of two characters or fewer is used whole.
    const std::string head = "role_head_" + (pic.size() > 2 ? pic.substr(2) : pic) + ".png";
    zuvo_ui::loadImage(widget(1101), head);
    zuvo_ui::loadImage(widget(1104), head);
    fill();
    // The handlers sit on children of this panel, so a strong reference in them would form a cycle
    // and keep the panel alive.
    auto weak = weakSelf<NewGeneralsUp>();
    zuvo_ui::onRelease(widget(101), [weak] {
        if (auto self = weak.lock())
            self->close();
    });
    zuvo_ui::onRelease(stepButton_, [weak] {
        if (auto self = weak.lock())
            self->step();
    });
}

int NewGeneralsUp::stoneItem() const
{
    const int64_t rare = ZUVORecordWhole(genTabel, "rare", Whole::Truncate);
    // Rarity 3 gives item 18003; a rarity outside 1 to 4 falls back to 18001.
    return 18000 + static_cast<int>(rare >= 1 && rare <= 4 ? rare : 1);
}

int64_t NewGeneralsUp::coinCost() const
{
    const auto* row = configures::designRow("cfg_partner", ZUVORecordWhole(genTabel, "picindex", Whole::Truncate) % 1000);
    // The coin list is indexed by rarity, so the price does not rise with quality. Without a
    // design row the cost is 0.
    return row ? entry(row->text("upgCoin").value_or(""), ZUVORecordWhole(genTabel, "rare", Whole::Truncate)) : 0;
}

int64_t NewGeneralsUp::stoneCost() const
{
    const auto* row = configures::designRow("cfg_partner", ZUVORecordWhole(genTabel, "picindex", Whole::Truncate) % 1000);
    // Unlike the coins, the stones depend on the quality to be reached: at quality 1 the second
    // entry applies.
    return row ? entry(row->text("upgAmount").value_or(""), ZUVORecordWhole(genTabel, "quality", Whole::Truncate) + 1) : 0;
}

bool NewGeneralsUp::topView() const
{
    return stepButton_ && stepButton_->getTag() == kConfirmTag;
}

void NewGeneralsUp::fill()
{
    const int64_t rare = ZUVORecordWhole(genTabel, "rare", Whole::Truncate), quality = ZUVORecordWhole(genTabel, "quality", Whole::Truncate);
    const int64_t r = rare >= 1 && rare <= 4 ? rare : 1;
    const auto* row = configures::designRow("cfg_partner", ZUVORecordWhole(genTabel, "picindex", Whole::Truncate) % 1000);
    auto field = [&](const std::string& name) { return row ? row->text(name).value_or("") : std::string(); };
    // A step calls this function again, so what an earlier pass showed or hid is reset first: the
    // skill lines and the top note go, and the badge hidden at quality 0 returns.
    for (int tag : {2601, 2602, 2700})
        if (auto w = widget(tag))
            w->setVisible(false);
    if (auto badge = widget(666))
        badge->setVisible(true);
    for (int tag : {1102, 1105})
        zuvo_ui::loadImage(widget(tag), "table_quality" + std::to_string(r) + ".png");
    for (int tag : {1110, 1111})
        zuvo_ui::loadImage(widget(tag), "icon_item_1800" + std::to_string(r) + ".png");
    if (rare >= 1 && rare <= 4)
        zuvo_ui::setText(widget(1204), number(ZUVOItemCount(stoneItem())));
    const std::string oldepText = ZUVORecordText(genTabel, "oldep");
    const auto oldep = ZUVOLegacyAttributeList(oldepText.empty() ? "1|0,2|0,3|0,4|0" : oldepText);
    const auto upep = ZUVOLegacyAttributeList(ZUVORecordText(genTabel, "upep"));
    // A general without oldep shows its upep values as the base.
    const auto base = oldepText.empty() ? upep : oldep;
    auto setCurrent = [&](const std::array<double, 4>& v) {
        for (int i = 0; i < 4; ++i)
            zuvo_ui::setText(widget(2301 + i), number(v[static_cast<size_t>(i)]));
    };
    // The figures of quality q: its list plus what training added.
    auto atQuality = [&](int64_t q) {
        // With 100 in the quality's list, oldep 30 and upep 20, the figure is 100 + 30 - 20 = 110.
        const auto inc = ZUVOLegacyAttributeList(field("incAttr" + std::to_string(q)));
        std::array<double, 4> v{};
        for (size_t i = 0; i < 4; ++i)
            v[i] = inc[i] + oldep[i] - upep[i];
        return v;
    };
    // No further step is open: one card stays, centred, and the cost and next-quality widgets go.
    // Rarity 0 lands here as well, since quality 0 already meets it, and shows the base figures
    // without a badge.
    if (quality >= rare) {
        if (auto w = widget(2700))
            w->setVisible(true);
        const float centre = engine::Director::instance().visibleSize().width / 2;
        if (rare == 0) {
            setCurrent(base);
            if (auto badge = widget(666))
                badge->setVisible(false);
        } else {
            setCurrent(atQuality(rare));
            zuvo_ui::loadImage(widget(666), "text_quality" + std::to_string(quality) + ".png");
        }
        for (int tag : {1101, 1102})
            if (auto w = widget(tag))
                w->setPositionX(centre);
        // Shifts the badge left of the centre by its scaled width: 100 wide at scale 0.5 puts it
        // 50 to the left.
        if (auto badge = widget(666))
            badge->setPositionX(centre - badge->getContentSize().width * badge->getScaleX());
        if (stepButton_) {
            // From here on topView() is true, so step() closes the panel and sends no call.
            stepButton_->setTag(kConfirmTag);
            ZUVOGrowthButtonText(ZUVOGetLanguage("ID1001"), stepButton_.get());
        }
        for (int tag : {1104, 1105, 1103, 1106, 1107, 1108, 1109, 1110, 1111, 1201, 1202, 1203, 1204, 2501, 2502,
                        2503, 2504, 2401, 2402, 2403, 2404, 777})
            if (auto w = widget(tag))
                w->setVisible(false);
        return;
    }
    if (quality == 0) {
        if (auto badge = widget(666))
            badge->setVisible(false);
        setCurrent(base);
    } else {
        zuvo_ui::loadImage(widget(666), "text_quality" + std::to_string(quality) + ".png");
        setCurrent(atQuality(quality));
    }
    zuvo_ui::loadImage(widget(777), "text_quality" + std::to_string(quality + 1) + ".png");
    zuvo_ui::setText(widget(1201), std::to_string(coinCost()));
    zuvo_ui::setText(widget(1202), std::to_string(User::getInstance().ucoin));
    zuvo_ui::setText(widget(1203), std::to_string(stoneCost()));
    const char* skills[] = {"pSkill1", "pSkill2", "pSkil3", "pSkill4"};
    // The array counts from 0, so the present quality picks the next quality's skill: at quality 1
    // this reads pSkill2. Quality is below rarity here, which keeps the index at 3 or less for
    // rarities up to 4.
    const int64_t skill = row ? row->number(skills[quality]).value_or(0) : 0;
    if (skill > 0) {
        const auto* s = configures::designRow("cfg_skill", skill);
        for (int tag : {2601, 2602})
            if (auto w = widget(tag))
                w->setVisible(true);
        zuvo_ui::setText(widget(2602), s ? s->text("sname").value_or("") : "");
    }
    const auto next = ZUVOLegacyAttributeList(field("incAttr" + std::to_string(quality + 1)));
    for (int i = 0; i < 4; ++i)
        zuvo_ui::setText(widget(2501 + i), number(next[static_cast<size_t>(i)]));
}

void NewGeneralsUp::step()
{
    if (topView())
        return close();
    // Coins come first, so a player short of both is handled as short of coins.
    if (User::getInstance().ucoin < coinCost()) {
        ZUVOcheck_TQ_LD_XDL(shared_from_this());
        return;
    }
    if (ZUVOItemCount(stoneItem()) < static_cast<double>(stoneCost())) {
        // Only the prompt: the card face stays open.
        zuvo_ui::prompt(ZUVOGetLanguage("IDL7006"));
        return;
    }
    const int64_t coins = coinCost(), stones = stoneCost();
    ZUVOCall("upqualitypartner", "[" + std::to_string(ZUVORecordWhole(genTabel, "partnerid", Whole::Truncate)) + "]")
        .send(this, [this, coins, stones](const ServerResponse& reply) {
            const json fresh = reply[2][2][1].json();
            // A bad record is refused before animate() runs, so no swallow layer is put up and
            // genTabel stays as it was.
            if (!fresh.is_object())
                throw engine::GameError("upqualitypartner: the general is no record");
            animate(fresh);
            // The costs are those of the quality before the step.
            auto weak = weakSelf<NewGeneralsUp>();
            // 28 frames of 1/24 s, about 1.17 s, is the moment the second glow in animate() ends
            // (18 + 3 + 7). A change to the times there has to be matched here.
            scheduleOnce(
                [weak, fresh, coins, stones](float) {
                    if (auto self = weak.lock())
                        self->complete(fresh, coins, stones);
                },
                28 * kFrame, "complete");
        });
}

void NewGeneralsUp::animate(const json&)
{
    // Raised and cleared together with the swallow layer, so onExit() can tell whether one is
    // still up.
    animating_ = true;
    if (auto main = ZUVOMainScreen())
        main->createSwallowLayer();
    auto arrow = widget(1103);
    auto sweep = ui::ImageView::create("effect_wujiang_zhixian.png");
    sweep->setName("sweep");
    if (arrow)
        sweep->setPosition({arrow->getPositionX() - 24, arrow->getPositionY()});
    panel_->addChild(sweep, 4);
    // The sweep waits 10 frames, the length of the first glow, then moves for 8 from 24 left of
    // the arrow to 24 right of it. It does not remove itself; complete() takes it off by name.
    sweep->runAction(engine::Sequence::create(
        {engine::DelayTime::create(10 * kFrame), engine::MoveBy::create(8 * kFrame, {48, 0})}));
    auto glow = [&](int64_t frameTag, float wait) {
        auto frame = widget(frameTag);
        auto g = ui::ImageView::create("effect_wujiang_guangquan.png");
        if (frame)
            g->setPosition(frame->getPosition());
        g->setOpacity(0);
        panel_->addChild(g, 4);
        g->runAction(engine::Sequence::create({engine::DelayTime::create(wait), engine::FadeIn::create(3 * kFrame),
                                               engine::FadeOut::create(7 * kFrame), engine::RemoveSelf::create()}));
    };
    glow(1102, 0);
    glow(1105, 18 * kFrame);
}

void NewGeneralsUp::complete(const json& fresh, int64_t coins, int64_t stones)
{
    panel_->removeChildByName("sweep");
    // Coins and stones are booked and the record replaced before fill(), which reads all three.
    ZUVOsetUserCoin(json(User::getInstance().ucoin - coins));
    ZUVOItemDeduct(json(stoneItem()), json(-stones));
    genTabel = fresh;
    _isUpdate = true;
    fill();
    animating_ = false;
    if (auto main = ZUVOMainScreen())
        main->removeSwallowLayer();
}

void NewGeneralsUp::onExit()
{
    // Taken away mid-step: the touches must not stay swallowed.
    if (animating_) {
        animating_ = false;
        if (auto main = ZUVOMainScreen())
            main->removeSwallowLayer();
    }
    engine::Layer::onExit();
}

void NewGeneralsUp::close()
{
    // Keeps the panel alive to the end of this function, as leaving the parent may drop the last
    // other reference.
    auto self = shared_from_this();
    // Sent after at least one completed step; closing without one raises no event.
    if (_isUpdate)
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::GeneralsFace);
    removeFromParent();
}
