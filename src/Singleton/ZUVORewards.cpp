/*
 * Resolves reward ids into plain rows first, builds a node for each, and hands them to a shared
 * Presentation that moves them in, lets taps hurry them and sends them off with rings. The state
 * lives as long as the presentation node or an action holds it, while its own links to nodes are
 * weak. Whichever part is removed first also drops the touch layer and moves the guide on, once
 * per presentation. The floating icon and the placeholder view further down use none of that
 * state.
 */
#include "Singleton/ZUVORewards.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <memory>
#include <vector>

#include "Configures/DesignTables.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/ItemViewService.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kRowMoveTag = 3;

// Must be made with make_shared, because its methods call shared_from_this. The node owns this
// state through its user data and actions, so a strong link back would keep both alive for good.
// No flag is ever cleared.
struct Presentation : std::enable_shared_from_this<Presentation> {
    WeakPtr<Node> node;
    WeakPtr<Node> backdrop;
    WeakPtr<Node> touchLayer;
    std::vector<WeakPtr<Node>> rows;
    std::vector<float> slots;
    bool arrived = false;
    bool leaving = false;
    bool finishedOnce = false;

    // Removes the node (a row, a ring or the whole presentation); the
    // first removal also hands the screen back and resumes the guide.
    void finish(Node* removed)
    {
        // The layer goes at the next frame: the tap being handled now still
        // ends on it.
        if (auto layer = touchLayer.lock())
            layer->runAction(RemoveSelf::create());
        touchLayer.reset();
        if (removed)
            removed->removeFromParent();
        // Only the first removal moves the guide. In mode 0 that is the first row bursting, not
        // the node going 1.5 s later.
        if (finishedOnce)
            return;
        finishedOnce = true;
        if (ZUVOService<GuideService>().checkIsOpenMainGuide(6)) {
            ZUVOService<GuideService>().setGuieLayerVisible(true);
            ZUVOService<GuideService>().unWaitForOver();
            ZUVOService<GuideService>().moveNextStep();
        }
    }

    // The callback holds the state strongly, so it lasts until the action ends, and the target
    // weakly, since the target may run this very action and would then own itself.
    Ptr<CallFunc> finishing(const WeakPtr<Node>& target)
    {
        auto self = shared_from_this();
        return CallFunc::create([self, target] {
            if (auto n = target.lock())
                self->finish(n.get());
        });
    }

    // The backdrop clears and two rings leave the place; the flying one
    // ends on the bag button.
    void burst(Vec2 place)
    {
        auto pres = node.lock();
        if (!pres)
            return;
        if (auto b = backdrop.lock())
            b->setOpacity(0);
        // Without a bag button the ring comes back to the row's place. In a 640 by 960 window the
        // node sits at (320, 480), so a button at (560, 40) becomes (240, -440) here.
        Vec2 bag = place;
        // The button's position counts as a window position.
        if (BottomBar* bar = ZUVOBottomLayer())
            if (auto button = bar->bagButton())
                bag = pres->convertToNodeSpace(button->getPosition());

        auto hollow = Sprite::create("effect_huode_kongxinquan.png");
        hollow->setPosition(place);
        pres->addChild(hollow, 99);
        auto self = shared_from_this();
        WeakPtr<Node> weakPres = pres;
        WeakPtr<Node> weakHollow = hollow;
        // The hollow ring halves in 1/12 s, starts the flying ring, then shrinks on and goes. The
        // flying ring takes 3/8 s more, so the whole effect lasts about 0.46 s.
        hollow->runAction(Sequence::create(
            {ScaleTo::create(1.f / 12, 0.5f), CallFunc::create([self, weakPres, place, bag] {
                 auto p = weakPres.lock();
                 if (!p)
                     return;
                 auto ring = Sprite::create("effect_huode_quan.png");
                 ring->setPosition(place);
                 ring->setScale(0.5f);
                 p->addChild(ring, 99);
                 ring->runAction(Sequence::create({ScaleTo::create(1.f / 12, 1), MoveBy::create(1.f / 8, {14, 11}),
                                                   MoveTo::create(1.f / 6, bag), self->finishing(ring)}));
             }),
             ScaleTo::create(1.f / 12, 0.3f), finishing(weakHollow)}));
    }

    // Reached from the timer or from a tap, whichever comes first; the flag and the unschedule
    // keep the other from running it again.
    void leave()
    {
        if (leaving)
            return;
        leaving = true;
        if (auto pres = node.lock())
            pres->unschedule("leave");
        for (auto& weakRow : rows) {
            if (auto row = weakRow.lock()) {
                // The burst comes first because it needs the row's position. Its rings hang on the
                // presentation node, which stays another 1.5 s for them.
                burst(row->getPosition());
                finish(row.get());
            }
        }
        if (auto pres = node.lock())
            pres->runAction(Sequence::create({DelayTime::create(1.5f), finishing(pres)}));
    }

    // Ends the rise early. Stopping the tagged move also drops the callback at its end that would
    // start the next row, so the chain of arrive calls stops here.
    void placeAll()
    {
        for (size_t k = 0; k < rows.size(); ++k) {
            if (auto row = rows[k].lock()) {
                row->stopAllActionsByTag(kRowMoveTag);
                row->setVisible(true);
                row->setPosition(0, slots[k]);
            }
        }
        arrived = true;
    }

    // Raises row k and calls itself for k + 1 when the move ends, so rows come one after another;
    // the call past the last row marks them arrived. The speed is 2000 units a second from y -500,
    // so a slot at 0 takes 0.25 s.
    void arrive(size_t k)
    {
        if (arrived)
            return;
        if (k >= rows.size()) {
            arrived = true;
            return;
        }
        auto row = rows[k].lock();
        if (!row)
            return;
        row->setVisible(true);
        // A slot below the starting line is reached at once.
        float duration = std::max(0.f, (slots[k] + 500) / 2000);
        auto self = shared_from_this();
        auto move = Sequence::create({MoveTo::create(duration, {0, slots[k]}), CallFunc::create([self, k] { self->arrive(k + 1); })});
        move->setTag(kRowMoveTag);
        row->runAction(move);
    }

    // Mode 1 ignores taps. In mode 0 a tap during the rise places every row; once they are in
    // place, even by themselves, one tap sends them off.
    void tap(int mode)
    {
        if (mode == 1)
            return;
        if (!arrived)
            placeAll();
        else if (!leaving)
            leave();
    }
};

// Goes by the itemid column, not by the key the row was found with. A row without that column
// counts as 0 and is no fragment.
bool isFragmentItem(const configures::DesignRow& row)
{
    int64_t id = row.number("itemid").value_or(0);
    return id >= 90000 && id <= 99999;
}

// What one row shows, read from the tables before anything is drawn.
struct RewardRow {
    std::string frameFile;
    std::string picture;
    std::string text;
    bool fragment = false;
};

// The row of a reward, or none for an id that is no number or that neither
// table knows: that reward is left out (with a line on the log) instead of
// stopping the presentation half-built.
std::optional<RewardRow> resolveRow(const nlohmann::json& id, const nlohmann::json& count)
{
    auto key = tryServerWhole(id, Whole::Truncate);
    const auto* item = key ? configures::designRow("cfg_item", *key) : nullptr;
    const auto* equip = key && !item ? configures::designRow("cfg_equip", *key) : nullptr;
    if (!item && !equip) {
        std::fprintf(stderr, "reward %s is in neither cfg_item nor cfg_equip; left out\n", id.dump().c_str());
        return std::nullopt;
    }
    RewardRow row;
    row.picture = ZUVOGetItemPicture(*key);
    if (item) {
        row.frameFile = ZUVOGetItemBgStr(*key);
        // A count that is neither text nor number, such as null, shows as 1: an item named Wood
        // reads Wood*1, or Wood*5 with a count of 5. Equipment below ignores the count.
        std::string shown = count.is_string() || count.is_number() ? serverText(count) : "1";
        row.text = item->text("name").value_or("") + "*" + shown;
        row.fragment = isFragmentItem(*item);
    } else {
        row.frameFile = ZUVOGetEquipmentBgStr(nlohmann::json{{"star", equip->number("star").value_or(0)}});
        row.text = equip->text("ename").value_or("") + "*1";
    }
    return row;
}

// The outer node is what ZUVOFlyProp moves, while the bar inside runs the opening effect, so the
// two sets of actions do not clash. The bar's name must stay, as its height is looked up by it to
// space the rows.
Ptr<Node> buildRow(const RewardRow& shown)
{
    const std::string& frameFile = shown.frameFile;
    const std::string& text = shown.text;
    const bool fragment = shown.fragment;

    auto row = Node::create();
    auto bar = Sprite::create("effect_huode_di.png");
    bar->setName("kuang");
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setScale(1, 0.1f);
    bar->setOpacity(0);
    row->addChild(bar);

    auto frame = Sprite::create(frameFile);
    frame->setPosition(55, 50);
    frame->setScale(fragment ? 0.8f : 1.f);
    bar->addChild(frame);
    auto icon = Sprite::create(shown.picture);
    Size frameSize = frame->getContentSize();
    icon->setPosition(frameSize.width / 2, frameSize.height / 2);
    // Kept at 1 or more because it divides below. In a frame 100 wide, a fragment picture 50 wide
    // gets scale 1.6 and fills 80, which the frame's 0.8 turns into 64 on the bar; other pictures
    // come out 60 wide.
    float iconWidth = std::max(1.f, icon->getContentSize().width);
    // The frame's scale applies to the icon inside it.
    icon->setScale(fragment ? 0.8f * frameSize.width / iconWidth : 60.f / iconWidth / frame->getScaleX());
    frame->addChild(icon);

    auto square = Sprite::create("effect_huode_fangkuai.png");
    float half = square->getContentSize().width / 2;
    auto progress = ProgressTimer::create(Sprite::create("effect_huode_xingxitiao.png"));
    progress->setType(ProgressTimer::Type::Bar);
    progress->setMidpoint({0, 0.5f});
    progress->setBarChangeRate({1, 0});
    progress->setPercentage(0);
    progress->setAnchorPoint({0, 0.5f});
    progress->setPosition(160 - half, 50);
    bar->addChild(progress);
    auto slider = Sprite::create("effect_huode_fangkuai.png");
    for (auto& s : {square, slider}) {
        s->setPosition(160 - half, 50);
        bar->addChild(s, 9);
    }

    auto label = Label::createWithSystemFont(text, "", 22, {320, 100}, TextHAlignment::Left, TextVAlignment::Center);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(160, 50);
    label->setName("text");
    bar->addChild(label);

    WeakPtr<ProgressTimer> weakProgress = progress;
    auto step = [weakProgress](float percent) {
        return CallFunc::create([weakProgress, percent] {
            if (auto p = weakProgress.lock())
                p->setPercentage(percent);
        });
    };
    float width = progress->getContentSize().width;
    WeakPtr<Node> weakSlider = slider;
    // The bar unfolds for 1/3 s, the strip fills in quarters 1/24 s apart, and when it is full one
    // of the two squares slides to its right end while the other stays.
    bar->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(1.f / 3, 1, 1), FadeIn::create(1.f / 3)}), step(25), DelayTime::create(1.f / 24),
         step(50), DelayTime::create(1.f / 24), step(75), DelayTime::create(1.f / 24), step(100),
         CallFunc::create([weakSlider, width] {
             if (auto s = weakSlider.lock())
                 s->runAction(MoveBy::create(1.f / 8, {width, 0}));
         })}));
    return row;
}

} // namespace

void ZUVOFlyProp(int mode, const nlohmann::json& ids, const nlohmann::json& counts)
{
    auto scene = Director::instance().runningScene();
    if (!scene)
        return;
    // Every row is resolved before the backdrop and the touch layer go up,
    // so nothing can leave them standing without their end timer.
    std::vector<RewardRow> shown;
    if (mode == 1) {
        if (auto row = resolveRow(ids, counts))
            shown.push_back(std::move(*row));
    } else if (ids.is_array()) {
        // Counts are read by positions starting at 1, hence k + 1. A skipped id does not shift the
        // counts of those after it.
        for (size_t k = 0; k < ids.size(); ++k)
            if (auto row = resolveRow(ids[k], ZUVOListElement(counts, static_cast<int64_t>(k) + 1)))
                shown.push_back(std::move(*row));
    }
    // With no row left there is no backdrop, no touch layer and no guide step.
    if (shown.empty())
        return;
    std::vector<Ptr<Node>> rows;
    for (const auto& row : shown)
        rows.push_back(buildRow(row));

    Size win = Director::instance().winSize();
    auto state = std::make_shared<Presentation>();

    auto pres = Node::create();
    pres->setPosition(win.width / 2, win.height / 2);
    scene->addChild(pres, kRewardPresentationZOrder);
    auto backdrop = LayerColor::create({0, 0, 0, 117}, win.width, win.height);
    backdrop->setPosition(-win.width / 2, -win.height / 2);
    pres->addChild(backdrop);
    state->node = pres;
    state->backdrop = backdrop;

    auto touchLayer = Layer::create();
    scene->addChild(touchLayer, kRewardTouchLayerZOrder);
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    std::weak_ptr<Presentation> weakState = state;
    listener->onTouchBegan = [weakState, mode](Touch&, Event&) {
        if (auto s = weakState.lock())
            s->tap(mode);
        // Claims the touch, so with swallowing on it goes no further, even when tap does nothing
        // or the state is already gone.
        return true;
    };
    Director::instance().eventDispatcher().addTouchListener(listener, touchLayer.get());
    state->touchLayer = touchLayer;
    // The presentation's actions hold the state; it goes with them.
    pres->setUserData(std::shared_ptr<Presentation>(state));

    if (mode == 1) {
        auto row = rows.front();
        pres->addChild(row);
        state->rows.push_back(row);
        state->slots.push_back(0);
        state->arrived = true;
        WeakPtr<Node> weakPres = pres;
        // Stands for 1.25 s, swells for 1/8 s, bursts at the centre and shrinks for 1/6 s, about
        // 1.54 s in all. No leave timer is needed in this mode.
        pres->runAction(Sequence::create({DelayTime::create(1.25f), ScaleTo::create(1.f / 8, 1.2f),
                                          CallFunc::create([state] { state->burst({0, 0}); }),
                                          ScaleTo::create(1.f / 6, 0.1f), state->finishing(weakPres)}));
        return;
    }

    const size_t n = rows.size();
    for (size_t k = 0; k < n; ++k) {
        auto& row = rows[k];
        row->setVisible(false);
        row->setPosition(0, -500);
        pres->addChild(row);
        float h = row->getChildByName("kuang")->getContentSize().height;
        state->rows.push_back(row);
        // Each row sits its height plus 5 below the one before. Three rows 100 high get 157.5,
        // 52.5 and -52.5; two get 105 and 0.
        state->slots.push_back((h + 5) * (static_cast<float>(n) / 2 + 1 - static_cast<float>(k + 1)));
    }
    state->arrive(0);
    // Three rows leave after 1.5 s unless tapped off sooner; the key lets leave cancel this timer.
    pres->scheduleOnce([state](float) { state->leave(); }, 0.5f * static_cast<float>(n), "leave");
}

// Differs from the presentation above by one capital in its name. It adds a single icon to the
// root layer, leaves touches and the guide alone, and removes itself after 1.6 s.
void ZUVOFlyprop(const nlohmann::json& itemId, int64_t count)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    int64_t id = serverWhole(itemId, Whole::Truncate, "item id");
    const auto& row = configures::needDesignRow("cfg_item", id);
    std::string picture = row.text("picindex").value_or(std::to_string(row.number("picindex").value_or(0)));
    auto icon = Sprite::create(picture + ".png");
    Size rootSize = root->getContentSize();
    if (rootSize.width <= 0 || rootSize.height <= 0)
        rootSize = Director::instance().winSize();
    Size iconSize = icon->getContentSize();
    icon->setPosition(rootSize.width / 2 - iconSize.height, rootSize.height / 2);
    root->addChild(icon, 99);
    auto digits = ZUVOSplitNumber(static_cast<double>(count));
    for (size_t i = 0; i < digits.size(); ++i) {
        auto digit = Sprite::create(std::to_string(digits[i]) + ".png");
        float w = digit->getContentSize().width;
        digit->setColor({124, 252, 0});
        // With an icon 80 wide and digits 20 wide, the digits stand at x 100, 120 and 140, to the
        // right of the picture.
        digit->setPosition(iconSize.width + w + w * static_cast<float>(i), iconSize.height / 2);
        digit->runAction(Sequence::create({DelayTime::create(0.6f), FadeOut::create(1)}));
        icon->addChild(digit);
    }
    icon->runAction(Sequence::create({DelayTime::create(0.6f),
                                      Spawn::create({MoveBy::create(1, {0, 200}), FadeOut::create(1)}),
                                      RemoveSelf::create()}));
}

// Can be called again on the same placeholder, since the earlier view is removed by name before
// the new one is added. If the service gives no view, the placeholder keeps its picture and any
// earlier view.
void ZUVOCreateProp(Node* placeholder, const nlohmann::json& id, const nlohmann::json& moreData, std::optional<float> scale)
{
    if (!placeholder)
        return;
    nlohmann::json key = id.is_null() ? nlohmann::json() : nlohmann::json(serverInt(id, "item id"));
    Ptr<Node> view = ZUVOService<ItemViewService>().view(key, moreData);
    if (!view)
        return;
    // The placeholder's own picture goes; the view on it must stay seen, so
    // the placeholder stops passing its opacity on to its children.
    placeholder->setCascadeOpacityEnabled(false);
    placeholder->setOpacity(0);
    Size size = placeholder->getContentSize();
    view->setPosition(size.width / 2, size.height / 2);
    placeholder->removeChildByName("item_icon");
    // The default scale comes on top of the one the view inherits as a child: on a placeholder
    // scaled 0.5 it appears at 0.25.
    if (scale)
        view->setScale(*scale);
    else
        view->setScale(placeholder->getScaleX(), placeholder->getScaleY());
    placeholder->addChild(view, 99, std::string("item_icon"));
}
