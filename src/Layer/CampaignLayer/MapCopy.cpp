/*
 * Builds and draws one campaign chapter at a time: its background, up to eight stage nodes, and
 * the panel that opens on a reached stage. setLayer builds the widgets, then loads the star
 * records and the attempt table, and then calls setMap, which the arrows, refreshText and the
 * equipment guide reuse for a redraw. Each node carries its stage id as its tag; onNode reads it
 * back and either prompts with the name of the stage before or opens the panel through
 * setMapCopyId. What is drawn follows map_id, the shown chapter, and the user's umid and nowmid.
 * unInit drops the widget pointers but leaves the star and attempt data in place.
 */
#include "Layer/CampaignLayer/MapCopy.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/Shared/CampaignRules.h"
#include "Layer/Shared/CampaignScreens.h"
#include "Layer/MainScreen.h"
#include "Layer/RichText/KQRichText.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace CampaignRules;

// Indexed by layout, slot and x/y, in the coordinates of the scroll view's content. setMap takes
// half the node's size off each point, and 30 more off y, to get the node's corner: a 100 by 120
// node in slot 1 of the first layout goes to 509 - 50 = 459 and 262 - 60 - 30 = 172.
const float MapCopy::kNodePoints[4][8][2] = {
    {{509, 262}, {244, 337}, {196, 557}, {451, 612}, {286, 792}, {391, 980}, {239, 1147}, {336, 1332}},
    {{234, 252}, {434, 355}, {231, 560}, {486, 642}, {269, 780}, {369, 967}, {206, 1099}, {329, 1307}},
    {{224, 327}, {449, 432}, {281, 567}, {194, 769}, {434, 902}, {171, 985}, {379, 1127}, {326, 1337}},
    {{179, 277}, {441, 377}, {314, 555}, {474, 707}, {164, 885}, {429, 970}, {264, 1132}, {331, 1317}},
};

namespace {

// Names given to the two children that setMap adds to a node, so that the next drawing can find
// and remove them and this one can centre them.
constexpr const char* kAttemptLabelName = "biaoqian";
constexpr const char* kAttemptPlateName = "biaoqian_bg";

// The stage ids of a chapter's row, in node order.
std::vector<int64_t> chapterStages(const configures::DesignRow& row)
{
    std::vector<int64_t> stages;
    // A piece that is not a number is skipped and leaves no gap, so the ids after it move up one
    // node: "5-6-x-8" gives 5, 6, 8. A row without mapid gives an empty list and so a map without
    // nodes.
    for (const auto& piece : ZUVOSplit(row.text("mapid").value_or(""), '-').value_or(std::vector<std::string>{}))
        if (auto n = tryServerWhole(json(piece), Whole::Truncate))
            stages.push_back(*n);
    return stages;
}

// The zero is part of the name, so 4 gives table_equip_04.png.
std::string frameOf(int64_t n) { return ZUVOFormatFrameName("table_equip_0%d.png", n); }

} // namespace

// The cast gives null both when there is no such layer and when the layer is of another type, so
// callers have to test the result.
engine::Ptr<MapCopy> ZUVOMapCopy() { return std::dynamic_pointer_cast<MapCopy>(ZUVOGetLayer(MapCopy::kContentId)); }

engine::Ptr<MapCopy> MapCopy::create() { return std::make_shared<MapCopy>(); }

// ---- building -----------------------------------------------------------------

void MapCopy::setLayer()
{
    // The same object can be built again after unInit, which keeps the summaries and attempts, so
    // the old state is emptied here before new widgets exist.
    ContentLayer::setLayer();
    map_id = 1;
    bossId = 0;
    zhangjie = 0;
    guanka = 0;
    m_MapStarData.clear();
    m_tableIcon.clear();
    fightAndBuyTimes.drop();
    buildWidgets();

    const auto& user = User::getInstance();
    // The map opens on the chapter of the idle stage, with 1 as the floor for a user who has none
    // yet. itemCount comes from umid instead and is the last chapter the right arrow reaches.
    map_id = std::max<int64_t>(1, chapterOf(user.nowmid));
    itemCount = chapterOf(user.umid);

    // The summaries have to be in place before setMap below, which takes the stars and the choice
    // of attempt labels from them.
    analyzeMapStarData(user.mapStarData);
    chestClose_->setVisible(false);
    chestOpen_->setVisible(false);
    glow_->setVisible(false);
    glow_->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
    refreshMapStar();

    fightAndBuyTimes.ensureBuilt();
    setMap();
    if (campaignGuideOpen(9))
        campaignGuideNext();
}

// Each lookup starts from the panel that owns the widget. This matters for "Button_close", which
// is looked up separately under panel_, m_CopyFace and rewardPanel_ and has a different action in
// each.
void MapCopy::buildWidgets()
{
    auto layout = ui::loadLayout("ChangeMapUI_2.json");
    addChild(layout);
    panel_ = ui::requireByName<ui::Widget>(layout, "Panel_lay");
    scroll_ = ui::requireByName<ui::ScrollView>(panel_, "ScrollView");
    mapImg_ = ui::requireByName<ui::ImageView>(scroll_, "map_img");
    nodeTemplate_ = ui::requireByName<ui::Widget>(scroll_, "Image_map");
    // The template stays hidden in the scroll view; setMap clones it when it needs another node
    // and makes the clone visible.
    nodeTemplate_->setVisible(false);
    title_ = ui::requireByName<ui::Text>(panel_, "Label_Text");
    resultTemplate_ = ui::requireByName<ui::Widget>(panel_, "lay_Reward_0");
    resultTemplate_->setVisible(false);
    m_CopyFace = ui::requireByName<ui::Widget>(panel_, "Panel_face");
    m_CopyFace->setVisible(false);
    rewardPanel_ = ui::requireByName<ui::Widget>(panel_, "Panel_reward");
    rewardPanel_->setVisible(false);
    starPanel_ = ui::requireByName<ui::Widget>(panel_, "PanelStar");
    labelStar_ = ui::requireByName<ui::Text>(starPanel_, "LabelStar");
    chestClose_ = ui::requireByName<ui::Widget>(starPanel_, "ButtonBaoxiangClose");
    chestOpen_ = ui::requireByName<ui::Widget>(starPanel_, "ButtonBaoxiangOpen");
    glow_ = ui::requireByName<ui::Widget>(starPanel_, "ImageGuang");
    ChallegeBoss = ui::requireByName<ui::Button>(m_CopyFace, "btn_tz");

    left_ = ui::requireByName<ui::Widget>(panel_, "olick_left");
    right_ = ui::requireByName<ui::Widget>(panel_, "olick_right");
    left_->setScaleX(-1);
    wireButton(left_, &MapCopy::onLeft);
    wireButton(right_, &MapCopy::onRight);
    wireButton(ui::requireByName<ui::Widget>(panel_, "Button_close"), &MapCopy::onClose);
    wireButton(chestClose_, &MapCopy::onChest);
    wireButton(chestOpen_, &MapCopy::onChest);
    wireButton(ui::requireByName<ui::Widget>(m_CopyFace, "Button_close"),
               [](MapCopy& self, ui::Widget*) { self.m_CopyFace->setVisible(false); });
    wireButton(ui::requireByName<ui::Widget>(rewardPanel_, "Button_close"),
               [](MapCopy& self, ui::Widget*) { self.rewardPanel_->setVisible(false); });
    wireButton(ui::requireByName<ui::Widget>(m_CopyFace, "btn_guaji"), &MapCopy::onIdle);
    wireButton(ChallegeBoss, &MapCopy::onChallenge);
    wireButton(ui::requireByName<ui::Widget>(m_CopyFace, "btn_saodang"), &MapCopy::onSweep);
    wireButton(ui::requireByName<ui::Widget>(m_CopyFace, "btn_yijian"), &MapCopy::onOneKeySweep);
    wireButton(ui::requireByName<ui::Widget>(m_CopyFace, "ButtonBuZhen"), [](MapCopy&, ui::Widget*) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::BuZhen);
    });
    campaignTooltip(ui::requireByName<ui::Widget>(m_CopyFace, "Image_exp"), "5", "icon_exp.png");
    campaignTooltip(ui::requireByName<ui::Widget>(m_CopyFace, "Image_coin"), "1", "icon_tongqian_BIG.png");

    auto weak = weakSelf<MapCopy>();
    // The chest rows are found by their tags 1 to 3. Each button keeps its own n, but the chapter
    // is read from map_id at the press, so the wiring holds when the player turns to another
    // chapter.
    for (int64_t n = 1; n <= 3; ++n) {
        auto row = rewardPanel_->getChildByTag(n);
        auto take = row ? ui::findByName<ui::Widget>(row, "ButtonTake") : nullptr;
        zuvo_ui::onRelease(take,
            [weak, n] {
                if (auto self = weak.lock())
                    self->RequestGetPveMapReward(self->map_id, static_cast<int>(n));
            }, {.sound = ZUVO_Sound::GetReward});
    }
}

// The layer owns the button and the button owns this callback, so a strong pointer to the layer
// would form a cycle and keep both alive. With the weak one, a press after the layer is gone does
// nothing.
void MapCopy::wireButton(const engine::Ptr<ui::Widget>& button, std::function<void(MapCopy&, ui::Widget*)> action)
{
    auto weak = weakSelf<MapCopy>();
    zuvo_ui::onRelease(button, [weak, action = std::move(action)](ui::Widget* w) {
        if (auto self = weak.lock())
            action(*self, w);
    }, {.sound = ZUVO_Sound::faceclose});
}

// built_ goes false first, so setMap and setMapCopyId return early from here on, and a focus timer
// still pending from setMap finds nothing to scroll. The pointers are cleared before the children
// are removed, so no member keeps a widget of the old layout alive.
void MapCopy::unInit()
{
    built_ = false;
    img_hangup = nullptr;
    _equipGuideMapId = 0;
    m_tableIcon.clear();
    panel_ = nodeTemplate_ = resultTemplate_ = m_CopyFace = rewardPanel_ = starPanel_ = nullptr;
    left_ = right_ = chestClose_ = chestOpen_ = glow_ = nullptr;
    scroll_ = nullptr;
    mapImg_ = nullptr;
    title_ = labelStar_ = nullptr;
    ChallegeBoss = nullptr;
    removeAllChildren();
}

void MapCopy::onLeft(ui::Widget*)
{
    // Tested here as well as in setBtnState, which merely hides the arrow: together with the test
    // in onRight it keeps map_id within 1 to itemCount.
    if (map_id > 1) {
        --map_id;
        setMap();
    }
}

void MapCopy::onRight(ui::Widget*)
{
    if (map_id < itemCount) {
        ++map_id;
        setMap();
    }
}

void MapCopy::onClose(ui::Widget*)
{
    if (auto main = ZUVOMainScreen())
        main->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
}

void MapCopy::onChest(ui::Widget*) { showPanelReward(map_id); }

// ---- drawing ------------------------------------------------------------------

void MapCopy::refreshText()
{
    // This returns the map to the idle stage's chapter, so a player looking at another chapter is
    // taken away from it. The two numbers are updated even while unbuilt; the drawing is left out
    // then.
    const auto& user = User::getInstance();
    map_id = std::max<int64_t>(1, chapterOf(user.nowmid));
    itemCount = chapterOf(user.umid);
    if (built_)
        setMap();
}

void MapCopy::refreshListView()
{
    refreshText();
    if (m_CopyFace)
        m_CopyFace->setVisible(false);
}

void MapCopy::setBtnState()
{
    // left_ is null while the layer is unbuilt.
    if (!left_)
        return;
    left_->setVisible(map_id > 1);
    right_->setVisible(map_id < itemCount);
}

void MapCopy::setMap()
{
    if (!built_)
        return;
    const auto& user = User::getInstance();
    const auto* z = configures::designRow("cfg_zhangjie", map_id);
    title_->setString(z ? z->text("name").value_or("") : "");
    setBtnState();
    nodeTemplate_->setVisible(false);
    // Nodes are kept and reused between chapters. Hiding them all first keeps surplus nodes from
    // showing when the new chapter has fewer stages than the last.
    for (auto& node : m_tableIcon)
        node->setVisible(false);
    // The marker is a child of a reused node, so it would otherwise stay on the same slot in a
    // chapter where that slot is not the idle stage.
    if (img_hangup) {
        img_hangup->removeFromParent();
        img_hangup = nullptr;
    }
    // For a chapter without a design row the title is blank and the nodes stay hidden; background
    // and scroll position are left as they were.
    if (!z)
        return;

    const std::string res = z->text("res").value_or("");
    mapImg_->loadTexture(res + ".jpg");
    mapImg_->setAnchorPoint({0.5f, 0});
    mapImg_->setPosition(scroll_->getContentSize().width / 2, 0);
    // The last character of the background's name picks the layout: a name ending in 3 gives
    // layout 3. An empty name, or an ending outside 1 to 4, such as 0 or a letter, falls back to
    // layout 1, which keeps the index into kNodePoints in range.
    int layoutIndex = res.empty() ? 1 : res.back() - '0';
    if (layoutIndex < 1 || layoutIndex > 4)
        layoutIndex = 1;

    // The view is centred on the equipment guide's stage if there is one, else on the furthest
    // stage when its chapter is shown, else on the chapter's first stage.
    const int64_t focus = _equipGuideMapId != 0               ? _equipGuideMapId
                          : chapterOf(user.umid) == map_id ? user.umid
                                                             : firstStageOf(map_id);
    const std::vector<int64_t> stages = chapterStages(*z);
    const ChapterStars* stars = summary(map_id);
    // Left without a value when the chapter has no summary, so attemptLabels can tell that case
    // from eight stages with no stars.
    std::optional<std::array<int, 8>> starCounts;
    if (stars) {
        starCounts.emplace();
        for (size_t i = 0; i < 8; ++i)
            (*starCounts)[i] = starCount(stars->mapstar[i]);
    }
    const auto labels = attemptLabels(starCounts);
    auto& chapterAttempts = fightAndBuyTimes.chapter(map_id);

    std::optional<double> focusY;
    bool taskMarked = false;
    // Capped at eight because each layout in kNodePoints has eight points; more ids in the row
    // would read past its end.
    const int count = static_cast<int>(std::min<size_t>(stages.size(), 8));
    for (int i = 0; i < count; ++i) {
        const int64_t stage = stages[static_cast<size_t>(i)];
        // A node is cloned and wired the first time its slot is needed. Later drawings take it
        // from m_tableIcon, so a node's index there is its slot minus one.
        if (m_tableIcon.size() <= static_cast<size_t>(i)) {
            auto node = nodeTemplate_->clone();
            scroll_->addChild(node);
            wireButton(node, &MapCopy::onNode);
            m_tableIcon.push_back(node);
        }
        auto node = m_tableIcon[static_cast<size_t>(i)];
        node->setVisible(true);
        const auto* mapRow = configures::designRow("cfg_map", stage);
        const std::string name = mapRow ? mapRow->text("mname").value_or("") : "";
        auto nameLabel = ui::findByName<ui::Text>(node, "Label_name");

        // Label rule: the attempt label or the plain name.
        node->removeChildByName(kAttemptLabelName);
        node->removeChildByName(kAttemptPlateName);
        // A slot shows either the attempt label or the plain name. The old label and plate were
        // removed just above because the node may still carry them from another chapter.
        if (labels[static_cast<size_t>(i)]) {
            const int64_t left = chapterAttempts.left[static_cast<size_t>(i)];
            const std::string colour = campaignColourText(left > 0 ? ZUVO_ColoerGreen : ZUVO_ColoeRRed);
            auto label = KQRichText::create(ZUVOFormatText(ZUVOGetLanguage("ID12025"), {name, colour, left}), 400.f);
            label->setMyAnchorPoint(0.5f, 0.5f);
            if (nameLabel)
                label->setPosition(nameLabel->getPosition());
            node->addChild(label, 10, std::string(kAttemptLabelName));
            // The attempts' green and red read on a light plate, not on the map.
            auto plate = ui::ImageView::create("table_text_bg_04.png");
            plate->setScale9Enabled(true);
            plate->setCapInsets({{11, 11}, {1, 1}});
            const engine::Size text = label->getMyContentSize();
            // The plate is sized from the finished label, 8 units wider on each side and 3 taller
            // above and below, and is added at order 9 so that it lies under the label at 10.
            plate->setContentSize({text.width + 16, text.height + 6});
            plate->setPosition(label->getPosition());
            node->addChild(plate, 9, std::string(kAttemptPlateName));
        }
        if (nameLabel) {
            nameLabel->setString(name);
            // Hidden and not removed, since the attempt label takes its position from this one.
            nameLabel->setVisible(!labels[static_cast<size_t>(i)]);
        }

        const engine::Size size = node->getContentSize();
        const float* point = kNodePoints[layoutIndex - 1][i];
        node->setAnchorPoint({0, 0});
        node->setPosition(point[0] - size.width / 2, point[1] - size.height / 2 - 30);
        node->setTag(stage);
        node->setTouchEnabled(true);
        // Reached and unreached stages both get their picture from nodePicture; a reached one goes
        // through setCopyFace because it may also need the idle marker.
        if (stage <= user.umid)
            setCopyFace(node, stage, count);
        else if (auto picture = ui::findByName<ui::ImageView>(node, "Image_29"))
            picture->loadTexture(nodePicture(stage, user.umid, i == count - 1));
        for (const char* part : {"Label_name", "Image_29"})
            if (auto child = ui::findByName(node, part))
                child->setPositionX(size.width / 2);
        // The label and plate copied the name label's position before that was centred, so they
        // are centred here on their own.
        for (const char* part : {kAttemptLabelName, kAttemptPlateName})
            if (auto child = node->getChildByName(part))
                child->setPositionX(size.width / 2);
        const int starCount = stars ? CampaignRules::starCount(stars->mapstar[static_cast<size_t>(i)]) : 0;
        for (int k = 1; k <= 3; ++k)
            if (auto star = ui::findByName(node, "Star_" + std::to_string(k)))
                star->setVisible(k <= starCount);
        applyGuideHands(node, stage, taskMarked);
        // Stays empty when the focus stage is not among the drawn nodes.
        if (stage == focus)
            focusY = node->getPositionY();
    }

    const engine::Size bg = mapImg_->getContentSize();
    scroll_->setInnerContainerSize({scroll_->getContentSize().width, bg.height});
    mapImg_->setPosition(scroll_->getContentSize().width / 2, 0);
    // The map's view stops below the header: the focus node is centred in the
    // window as far as the view's shorter range allows, as if the map were
    // taller by what the view lacks.
    const float window = engine::Director::instance().winSize().height;
    // With a map 1400 high, a window of 960 and a view of 800, the map counts as 1400 + 960 - 800
    // = 1560 high.
    focusPercent_ = focusScrollPercent(bg.height + window - scroll_->getContentSize().height, window, focusY);
    auto weak = weakSelf<MapCopy>();
    scheduleOnce(
        [weak](float) {
            // The percent is read when the timer fires, not when it is set, so after two quick
            // drawings the view goes to the focus of the later one. The tests cover an unInit
            // within the 0.1 s.
            auto self = weak.lock();
            if (self && self->built_ && self->scroll_)
                self->scroll_->jumpToPercentVertical(static_cast<float>(self->focusPercent_));
        },
        0.1f, "MapCopy.focus");
    refreshMapStar();
}

void MapCopy::setCopyFace(const engine::Ptr<ui::Widget>& node, int64_t stage, int count)
{
    const auto& user = User::getInstance();
    const auto at = std::find(m_tableIcon.begin(), m_tableIcon.end(), node);
    // The node's place in m_tableIcon tells whether it is the chapter's last stage, which
    // nodePicture takes into account. The pool can hold more nodes than this chapter has, hence
    // count and not the pool's size.
    const bool last = at != m_tableIcon.end() && at - m_tableIcon.begin() == count - 1;
    if (auto picture = ui::findByName<ui::ImageView>(node, "Image_29"))
        picture->loadTexture(nodePicture(stage, user.umid, last));
    if (stage == user.nowmid && stage <= user.umid)
        placeIdleMarker(node);
}

void MapCopy::placeIdleMarker(const engine::Ptr<ui::Widget>& node)
{
    if (img_hangup)
        img_hangup->removeFromParent();
    auto marker = engine::Sprite::create("text_guajizhong.png");
    const engine::Size size = node->getContentSize(), m = marker->getContentSize();
    marker->setAnchorPoint({0.5f, 0});
    marker->setPosition(size.width / 2 - m.width / 4, size.height / 2 - m.height / 4);
    node->addChild(marker, 5);
    // The first dot stays lit and the other two blink. Dot 2 waits 1 s, shows, and goes after 2 s
    // more; dot 3 waits 2 s and goes after 1 s. Both cycles last 3 s plus two fades of 1/24 s, so
    // the dots appear one by one, vanish together and stay in step.
    for (int k = 1; k <= 3; ++k) {
        auto dot = engine::Sprite::create("text_dian.png");
        const float dw = dot->getContentSize().width;
        dot->setPosition(m.width + 5 + dw * static_cast<float>(k - 1), m.height / 4);
        marker->addChild(dot, 0, int64_t{k});
        if (k == 1)
            continue;
        dot->setOpacity(0);
        dot->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(k - 1)), engine::FadeIn::create(1.f / 24),
             engine::DelayTime::create(static_cast<float>(4 - k)), engine::FadeOut::create(1.f / 24)})));
    }
    img_hangup = marker;
}

void MapCopy::applyGuideHands(const engine::Ptr<ui::Widget>& node, int64_t stage, bool& taskMarked)
{
    const auto& task = ZUVOTastGuideData;
    auto hasHand = [&] { return node->getChildByTag(kTaskFingerTag) != nullptr; };
    // taskMarked is shared by the whole node loop of one drawing: once a node has got the task's
    // hand, this part is skipped for the nodes after it. Until then, hands left on reused nodes
    // are taken off.
    if (!taskMarked) {
        if (task.isTastGuide && task.tastType == 1009 && task.tastitem == stage) {
            ZUVOTastGuideControlFinger(node.get());
            taskMarked = true;
        } else if (task.tastType == 1009 && hasHand()) {
            node->removeChildByTag(kTaskFingerTag);
        }
    }
    // Independent of the task: the equipment guide's stage gets its hand whatever the task type
    // is.
    if (stage == _equipGuideMapId)
        ZUVOTastGuideControlFinger(node.get());
    else if (task.tastType != 1009 && task.tastType != 1001 && hasHand())
        node->removeChildByTag(kTaskFingerTag);
}

void MapCopy::onNode(ui::Widget* node)
{
    const int64_t stage = node->getTag();
    const auto& user = User::getInstance();
    // A stage beyond umid does not open. The prompt names the stage just before it, which is why
    // stage 1, having none before it, gets no prompt.
    if (stage > user.umid) {
        if (stage > 1)
            if (auto root = ZUVORootLayer()) {
                const auto* before = configures::designRow("cfg_map", stage - 1);
                root->addPromptBox(ZUVOFormatText(ZUVOGetLanguage("ID3287"),
                                                  {before ? before->text("mname").value_or("") : ""}),
                                   2);
            }
        return;
    }
    bossId = stage;
    setMapCopyId(stage);
}

void MapCopy::setMapCopyId(int64_t stage)
{
    if (!built_)
        return;
    // Kept apart from map_id: setBossTimes later uses this chapter and slot to find the stage
    // whose attempts it shows again.
    zhangjie = chapterOf(stage);
    guanka = slotOf(stage);
    fightAndBuyTimes.chapter(zhangjie);
    refreshMapStar();
    m_CopyFace->setVisible(true);
    // onIdle reads its stage from this tag; setBossPart does the same for the challenge and sweep
    // buttons.
    ui::requireByName<ui::Widget>(m_CopyFace, "btn_guaji")->setTag(stage);
    setBossPart(stage);

    const auto* mapRow = configures::designRow("cfg_map", stage);
    // The boss is reached through the map row's bid. If either row is missing, field gives empty
    // texts and fillDrops gets null, which hides all four cells.
    const auto* boss = mapRow ? configures::designRow("cfg_boss", int64_t{mapRow->number("bid").value_or(0)}) : nullptr;
    auto set = [&](const char* name, const std::string& text) {
        if (auto label = ui::findByName<ui::Text>(m_CopyFace, name))
            label->setString(text);
    };
    auto field = [&](const configures::DesignRow* row, const char* name) {
        return row ? row->text(name).value_or("") : std::string();
    };
    if (auto picture = ui::findByName<ui::ImageView>(m_CopyFace, "Image_boss"))
        picture->loadTexture(field(boss, "picindex") + ".png");
    set("text_name", field(boss, "name"));
    set("map_name", field(mapRow, "mname"));
    set("text_lv", ZUVOGetLanguage("ID3068") + ":Lv" + field(mapRow, "minlv") + " - Lv" + field(mapRow, "maxlv"));
    set("textSLZL", field(boss, "power"));
    set("textDWZL", std::to_string(User::getInstance().SumAtk));
    set("textlabelSLTD", field(boss, "tips"));
    set("textNumExp", field(boss, "exp"));
    set("textNumCoin", field(boss, "coin"));
    const int starCount = starsOf(stage);
    for (int k = 1; k <= 3; ++k)
        if (auto star = ui::findByName(m_CopyFace, "ImageStar" + std::to_string(k)))
            star->setVisible(k <= starCount);
    fillDrops(boss ? json(field(boss, "ditem")) : json());
}

void MapCopy::fillDrops(const json& ditem)
{
    std::vector<std::string> drops;
    if (ditem.is_string())
        drops = ZUVOSplit(ditem.get<std::string>(), '-').value_or(std::vector<std::string>{});
    for (size_t cell = 1; cell <= 4; ++cell) {
        auto frame = ui::findByName<ui::ImageView>(m_CopyFace, "ImageCell" + std::to_string(cell));
        if (!frame)
            continue;
        auto picture = ui::findByName<ui::ImageView>(frame, "ImageReward");
        // Cells beyond the end of the list get id "0" and are hidden below, so "101-205" fills two
        // cells and empties the other two, whatever the previous stage showed there.
        const std::string id = cell <= drops.size() ? drops[cell - 1] : "0";
        auto number = tryServerWhole(json(id), Whole::Truncate);
        // Equipment is looked up first, so an id found in both tables is shown as equipment.
        const auto* equip = number ? configures::designRow("cfg_equip", *number) : nullptr;
        const auto* item = number && !equip ? configures::designRow("cfg_item", *number) : nullptr;
        if (!number || *number == 0 || (!equip && !item) || !picture) {
            frame->setVisible(false);
            continue;
        }
        frame->setVisible(true);
        const std::string file =
            (equip ? equip->text("picindex").value_or("") : item->text("picindex").value_or("")) + ".png";
        picture->loadTexture(file);
        // The two kinds count their frames differently: equipment of star 3 gets
        // table_equip_05.png, an item of quality 3 gets table_equip_04.png.
        frame->loadTexture(equip ? frameOf(equip->number("star").value_or(0) + 2)
                                 : frameOf(item->number("quality").value_or(0) + 1));
        const std::string tipId = equip ? equip->text("eid").value_or(id) : item->text("itemid").value_or(id);
        campaignTooltip(picture, tipId, file);
    }
}
