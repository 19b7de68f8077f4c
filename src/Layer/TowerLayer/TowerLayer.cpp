/*
 * Builds the tower screen, redraws it from the last accepted record and sends the record and reset
 * requests. setLayer makes one slot per floor row, wires the buttons and asks for the record; the
 * reply runs through applyRecord and setTowerNews into resetview, which draws the selected
 * difficulty from info_, box_data and cfg_tower. The three difficulties share one set of slots, so
 * a switch renumbers and repaints them. Build and teardown both raise generation_, and reply
 * handlers compare it with the value they captured, so an answer to an earlier build leaves the
 * present one alone.
 */
#include "Layer/TowerLayer/TowerLayer.h"
#include "Layer/TowerLayer/TowerSlots.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;
using tower::child;

namespace {

std::string lang(const std::string& id) { return ZUVOGetLanguage(id); }

} // namespace

Ptr<TowerLayer> TowerLayer::create() { return std::make_shared<TowerLayer>(); }

// Floor numbers count from 1, the vectors from 0: floor 1 is icons_[0]. One bound serves all three
// vectors because buildSlots grows them together; a number outside 1..slotCount() gives nullptr.
Ptr<ui::Widget> TowerLayer::floorIcon(int i) const { return i >= 1 && i <= slotCount() ? icons_[i - 1] : nullptr; }
Ptr<ui::Widget> TowerLayer::floorBox(int i) const { return i >= 1 && i <= slotCount() ? boxes_[i - 1] : nullptr; }
Ptr<ui::Widget> TowerLayer::floorGround(int i) const { return i >= 1 && i <= slotCount() ? grounds_[i - 1] : nullptr; }

void TowerLayer::setLayer()
{
    ContentLayer::setLayer();
    // Raised before requestRecord below, so the new request captures the new number and answers to
    // an earlier build fail current().
    ++generation_;
    layout_ = ui::loadLayout("TowerUI_1.json");
    addChild(layout_);
    top_ = ui::requireByTag<ui::Widget>(layout_, TowerTopTag);
    scroll_ = ui::requireByTag<ui::ScrollView>(layout_, TowerMiddleTag);
    bottom_ = ui::requireByTag<ui::Widget>(layout_, TowerBottomTag);
    if (auto time = ui::findByName(scroll_, "time_img"))
        time->setVisible(false);
    news_ = child(layout_, "lay_news");
    box_ = child(layout_, "lay_box");
    reward_ = child(layout_, "lay_Reward");
    news_->setVisible(false);
    box_->setVisible(false);
    reward_->setVisible(false);
    // Label_1 takes ID3129 and Label_4 takes ID3132.
    for (int i = 1; i <= 4; ++i)
        tower::setText(news_, "Label_" + std::to_string(i), lang("ID" + std::to_string(3128 + i)));
    child<ui::Button>(bottom_, "btn_sd")->setTitleText(lang("ID3233"));
    child<ui::Button>(bottom_, "btn_cz")->setTitleText(lang("ID3307"));
    ZUVOService<HelpService>().addHelpButtonEffect(kHelpIndex, ui::requireByTag<ui::Widget>(top_, TopBtnHelpTag).get());
    // A fresh layout shows its lock pictures again, so the flags start over and resetview hides
    // the locks anew. m_type is left alone: the difficulty chosen before an unload is drawn again.
    hardUnlocked_ = chaosUnlocked_ = false;
    // The slots and the panels must be in place before a record arrives, since resetview walks the
    // slots and the button handlers use the panels.
    buildSlots();
    wireButtons();
    requestRecord();
}

void TowerLayer::unInit()
{
    // From here on, replies still under way no longer match and are dropped by current().
    ++generation_;
    icons_.clear();
    boxes_.clear();
    grounds_.clear();
    layout_ = nullptr;
    top_ = bottom_ = news_ = box_ = reward_ = nullptr;
    scroll_ = nullptr;
    box_data.clear();
    nobox.clear();
    holders_ = json::array();
    // With info_ empty, resetview, onReset and onSweep return at once until the next build has
    // received a record.
    info_.reset();
    pendingReset_.reset();
    ContentLayer::unInit();
}

void TowerLayer::resetTower()
{
    if (!built_)
        return;
    requestRecord();
    news_->setVisible(false);
    box_->setVisible(false);
}

// ---- floor slots ----

void TowerLayer::buildSlots()
{
    // Counts the rows 1001, 1002, ... up to the first gap. The first difficulty alone sets the
    // number of slots; 2001 and 3001 onwards are drawn in the same ones.
    int n = 0;
    while (configures::designRow("cfg_tower", int64_t{1001 + n}))
        ++n;
    auto icon = child(scroll_, "tou_icon");
    auto box = child(scroll_, "Image_box");
    auto ground = child(scroll_, "Image_di");
    auto slab = child(scroll_, "Image_lay");
    slab->setVisible(false);
    // The layout's own widgets become slot 1 and also serve as patterns for the copies. Its ground
    // is Image_di, while the grounds of the higher floors come from the hidden Image_lay.
    icons_ = {icon};
    boxes_ = {box};
    grounds_ = {ground};
    const float slabHeight = slab->getContentSize().height;
    const float y0 = slab->getPositionY();
    auto inner = scroll_->getInnerContainer();
    float topY = ground->getPositionY();
    // Here i is the vector index, so the floor number is i + 1: with 50 rows it runs from 1 to 49
    // and makes floors 2 to 50.
    for (int i = 1; i <= n - 1; ++i) {
        auto iconCopy = icon->clone();
        iconCopy->setVisible(false);
        auto boxCopy = box->clone();
        boxCopy->setVisible(true);
        auto slabCopy = slab->clone();
        slabCopy->setVisible(true);
        float y, iconY;
        if (i < n - 1) {
            // Neighbouring slabs overlap by 32. With y0 300 and a slab height of 200, i = 1 lies
            // at 300, i = 2 at 468 and i = 3 at 636; portrait and box sit 50 lower.
            y = y0 + (slabHeight - 32) * static_cast<float>(i - 1);
            iconY = y - 50;
        } else {
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(slabCopy))
                image->loadTexture("bg_doushenta_03.png");
            // Read after the texture change, so that the height can be that of the top floor's own
            // picture.
            const float own = slabCopy->getContentSize().height;
            // Starts at the slab below (the i - 2 term), then adds half of both heights less the
            // overlap of 32. With y0 300, slab height 200, own 400 and i = 49: 8196 + 200 + 100 -
            // 32 = 8464, and the portrait lies at 8304.
            y = y0 + (slabHeight - 32) * static_cast<float>(i - 2) + own / 2 + slabHeight / 2 - 32;
            iconY = y - 160;
        }
        slabCopy->setPositionY(y);
        iconCopy->setPositionY(iconY);
        boxCopy->setPositionY(iconY);
        inner->addChild(iconCopy, 50);
        inner->addChild(boxCopy, 50);
        // The order falls with height, so a lower slab is drawn over the one above it. With 50
        // rows it runs from 48 down to 0, below the 50 of portraits and boxes; it stays below for
        // up to 51 rows.
        inner->addChild(slabCopy, n - 1 - i);
        icons_.push_back(iconCopy);
        boxes_.push_back(boxCopy);
        grounds_.push_back(slabCopy);
        topY = y;
    }
    // topY is the position of the highest ground; one and a half slab heights are left above it.
    scroll_->setInnerContainerSize({scroll_->getContentSize().width, topY + 1.5f * slabHeight});
}

// ---- redraw ----

void TowerLayer::setTowerNews(const tower::TowerInfo& info)
{
    info_ = info;
    // Replaces the list outright, including floors that claimOne and claimAll added since the last
    // record.
    box_data = info.opened;
    resetview(false);
}

void TowerLayer::drawResetCounter()
{
    const int64_t used = info_ ? info_->resets[m_type - 1] : 0;
    // Holds the resets already used; the label shows what tower::resetsLeft makes of them.
    m_number = static_cast<int>(used);
    if (auto label = ui::findByTag<ui::Text>(bottom_, BottomLabelTag))
        label->setString(ZUVOFormatText(lang("ID3128"), {static_cast<long long>(tower::resetsLeft(used))}));
    tower::setText(bottom_, "text_num", std::to_string(tower::resetPrice(used)));
}

void TowerLayer::resetview(bool keepScroll)
{
    // A switch of difficulty can come before the first record. Nothing is drawn then, and the
    // record's arrival draws the difficulty selected by that time.
    if (!built_ || !info_)
        return;
    const int k = m_type;
    // Floor ids are difficulty * 1000 + floor number: difficulty 2 starts at 2001, and its floor
    // 37 is 2037.
    const int64_t s = k * 1000 + 1;
    // Best and progress are on the scale of floor ids, as the comparison of f with b below shows.
    // A progress of 2007 gives c = 2008, the floor next in turn.
    const int64_t b = info_->best[k - 1];
    const int64_t c = info_->progress[k - 1] + 1;
    // select has already moved the marker after a button press. This is for a rebuilt layout,
    // whose marker is back at its design place while m_type may still be 2 or 3.
    if (k == 2 || k == 3) {
        auto marker = ui::requireByTag<ui::Widget>(top_, TopImgChooseTag);
        auto button = ui::requireByTag<ui::Widget>(top_, k == 2 ? TopBtnHardTag : TopBtnChaosTag);
        marker->setPositionX(button->getPositionX());
    }
    drawResetCounter();
    // Rebuilt on every redraw and holding ids of the selected difficulty only; claimAll asks for
    // exactly this list.
    nobox.clear();
    auto inner = scroll_->getInnerContainer();
    const auto place = tower::scrollPlace(k, info_->progress[k - 1], slotCount());
    for (int i = 1; i <= slotCount(); ++i) {
        const int64_t f = s + i - 1;
        const auto* row = configures::designRow("cfg_tower", f);
        auto icon = icons_[i - 1];
        auto box = boxes_[i - 1];
        auto ground = grounds_[i - 1];
        icon->setTag(f);
        icon->setTouchEnabled(true);
        auto boss = child<ui::ImageView>(icon, "img_boss");
        if (row)
            boss->loadTexture(row->text("picindex").value_or("") + ".png");
        boss->setTag(f);
        // The handlers capture the floor id, so each redraw sets them again: slot 3 stands for
        // 1003 and, after a switch, for 2003.
        zuvo_ui::onClose(boss, [this, f] { setNewsLayers(f); });
        auto challenge = child<ui::Button>(icon, "btn_tz");
        challenge->setTag(f);
        tower::setText(challenge, "label_text", lang("ID3069"));
        zuvo_ui::onRelease(challenge, [this, f] { onChallenge(f); }, {.sound = ZUVO_Sound::faceclose});

        box->setPositionY(icon->getPositionY());
        auto boxImage = std::dynamic_pointer_cast<ui::ImageView>(box);
        const bool open = std::find(box_data.begin(), box_data.end(), f) != box_data.end();
        if (boxImage)
            boxImage->loadTexture(open ? "icon_baoxiang_kai.png" : "icon_baoxiang_he.png");
        box->setTag(f);
        // open is fixed at the time of drawing. A claim therefore has to redraw before the box
        // panel can show this floor as opened.
        zuvo_ui::onClose(box, [this, f, open] { setNewsBox(f, open); });
        const bool hasBox = row && row->number("extrabox").value_or(0) == 1;
        box->setVisible(hasBox);
        // Claimable means a box in the table, not yet opened, on a floor up to the best one. With
        // b = 2010, an unopened box on 2005 counts and one on 2015 does not.
        if (hasBox && !open && f <= b && std::find(nobox.begin(), nobox.end(), f) == nobox.end())
            nobox.push_back(f);

        const auto look = tower::floorLook(f, c, b);
        icon->setVisible(look.icon);
        challenge->setVisible(look.challenge);
        challenge->setTouchEnabled(look.challenge);
        child(icon, "img_zhan")->setVisible(look.cleared);

        // Moving the container down by the portrait's height puts that portrait at the lower edge
        // of the view: a portrait at 468 gives -468. It is done inside the loop because it needs
        // this floor's widget.
        if (!keepScroll && place.rule == tower::ScrollRule::FloorAtLowerEdge && place.floor == f)
            inner->setPositionY(-icon->getPositionY());

        // Each ground may carry two still lanterns. The still ones are shown and the animated ones
        // removed first, so that a slot lit before a switch goes dark again and repeated redraws
        // do not pile up sprites.
        for (int j = 1; j <= 2; ++j) {
            const std::string n = std::to_string(j);
            auto lantern = ui::findByName(ground, "denglong_" + n);
            if (lantern)
                lantern->setVisible(true);
            ground->removeChildByName("deng" + n);
            if (look.lanterns && lantern) {
                lantern->setVisible(false);
                auto sprite = engine::Sprite::create("effect_doushenta_denglong_01.png");
                sprite->setName("deng" + n);
                sprite->setPosition(lantern->getPosition());
                sprite->runAction(engine::RepeatForever::create(
                    engine::Animate::create(ZUVOCreateAnimationByNumAndStr(10, "effect_doushenta_denglong_%02d.png", 0.125f))));
                ground->addChild(sprite, lantern->getLocalZOrder());
            }
        }
    }
    // These two rules depend on no floor and so wait until the loop is done. With keepScroll the
    // list stays where the player left it.
    if (!keepScroll) {
        if (place.rule == tower::ScrollRule::Top)
            scroll_->jumpToTop();
        else if (place.rule == tower::ScrollRule::QuarterDown)
            inner->setPositionY(-scroll_->getContentSize().height / 4);
    }
    const int level = User::getInstance().ulv;
    // Both locks are checked whichever difficulty is selected. Each is hidden once per build and
    // no later record brings it back; the picture does not decide entry, as onTopButton asks
    // difficultyRefusal itself.
    if (!hardUnlocked_ && tower::difficultyUnlocked(2, level, *info_)) {
        hardUnlocked_ = true;
        ui::requireByTag<ui::Widget>(top_, TopImgHardLockTag)->setVisible(false);
    }
    if (!chaosUnlocked_ && tower::difficultyUnlocked(3, level, *info_)) {
        chaosUnlocked_ = true;
        ui::requireByTag<ui::Widget>(top_, TopImgChaosLockTag)->setVisible(false);
    }
}

// ---- buttons ----

void TowerLayer::wireButtons()
{
    for (int tag : {TopBtnNormalTag, TopBtnHelpTag, TopBtnChaosTag, TopBtnHardTag})
        zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(top_, tag), [this, tag] { onTopButton(tag); }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByTag<ui::Widget>(layout_, BackTag), [this] {
        // The short delay lets this touch handler return first: showing another screen unloads
        // this one, together with the button being handled.
        runAction(engine::Sequence::create({engine::DelayTime::create(0.01f), engine::CallFunc::create([] {
                                                if (auto main = ZUVOMainScreen())
                                                    main->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
                                            })}));
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(child(bottom_, "btn_cz"), [this] { onReset(); }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(child(bottom_, "btn_sd"), [this] { onSweep(); }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(child(news_, "Button_close"), [this] { news_->setVisible(false); }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(child(reward_, "Button_close"), [this] { reward_->setVisible(false); }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(child(box_, "Button_close"), [this] { box_->setVisible(false); }, {.sound = ZUVO_Sound::GetReward});
    // Wired once for all floors: the floor is read from the button's tag at the touch, and
    // setNewsBox sets that tag whenever it opens the panel.
    zuvo_ui::onRelease(child(box_, "Button_open"), [this](ui::Widget* w) { claimOne(w->getTag()); },
                       {.sound = ZUVO_Sound::GetReward});
    zuvo_ui::onRelease(child(box_, "Button_open_0"), [this] { claimAll(); }, {.sound = ZUVO_Sound::GetReward});
}

void TowerLayer::select(int difficulty, const Ptr<ui::Widget>& button)
{
    // Set before the redraw, which reads it. No check is made here; onTopButton has already asked
    // whether the difficulty is open.
    m_type = difficulty;
    ui::requireByTag<ui::Widget>(top_, TopImgChooseTag)->setPositionX(button->getPositionX());
    resetview(false);
}

void TowerLayer::onTopButton(int tag)
{
    auto button = ui::requireByTag<ui::Widget>(top_, tag);
    if (tag == TopBtnHelpTag) {
        ZUVOService<HelpService>().setHelpStatus(kHelpIndex, button.get());
        std::vector<std::string> lines;
        if (const auto* help = configures::designRow("cfg_help", "HID6"))
            lines = help->lines();
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(lang("ID8070"), lines);
        return;
    }
    // Help has returned above and only four tags are wired, so the last case can only be the chaos
    // button.
    const int difficulty = tag == TopBtnNormalTag ? 1 : tag == TopBtnHardTag ? 2 : 3;
    // Pressing the selected difficulty again must not redraw, as that would place the scroll anew.
    if (difficulty == m_type)
        return;
    if (difficulty > 1) {
        // Before the first record an empty TowerInfo stands in, so the refusal can still be worked
        // out. Difficulty 1 is open without a check.
        const tower::TowerInfo none;
        if (auto refusal = tower::difficultyRefusal(difficulty, User::getInstance().ulv, info_ ? *info_ : none)) {
            zuvo_ui::prompt(lang(*refusal));
            return;
        }
    }
    select(difficulty, button);
}

void TowerLayer::onChallenge(int64_t floor)
{
    // The fight type and floor are set before the screen switch, so the fight layer opens with
    // them in place. The callback captures just the floor and needs nothing of this layer; the
    // guide steps below run at once, ahead of it.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.01f), engine::CallFunc::create([floor] {
                                            ZUVOService<BattlePanelService>().setFightType(FightType::FightTopPvt, floor);
                                            if (auto main = ZUVOMainScreen())
                                                main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
                                        })}));
    auto& guide = ZUVOService<GuideService>();
    if (guide.isSpecialOpen(1002)) {
        guide.setGuieLayerVisible(false);
        guide.waitForOver(lang("ID8111"));
    }
}

// ---- floor panel ----

void TowerLayer::setNewsLayers(int64_t floor)
{
    const auto* row = configures::designRow("cfg_tower", floor);
    news_->setVisible(true);
    tower::setText(news_, "Boss_name", row ? row->text("name").value_or("") : "");
    tower::setText(news_, "Label_news", row ? row->text("tips").value_or("") : "");
    if (auto portrait = ui::findByName<ui::ImageView>(news_, "boss_tou"); portrait && row)
        portrait->loadTexture(row->text("picindex").value_or("") + ".png");
    auto digits = child<engine::Node>(news_, "num_ceng");
    // The node is kept between openings, so the old digits go first. Floor 2037 gives 37, shown
    // with d3.png and d7.png.
    digits->removeAllChildren();
    const auto number = ZUVOSplitNumber(static_cast<double>(floor % 1000));
    std::vector<Ptr<engine::Sprite>> shown;
    for (int d : number) {
        auto sprite = engine::Sprite::create("d" + std::to_string(d) + ".png");
        sprite->setAnchorPoint({0, 0});
        digits->addChild(sprite);
        shown.push_back(sprite);
    }
    // The anchor is the lower left corner: one digit spans 0 to w, two of equal width span -w/2 to
    // 3w/2, so both are centred on w/2.
    if (shown.size() == 1) {
        shown[0]->setPosition(0, -5);
    } else if (shown.size() == 2) {
        const float w = shown[0]->getContentSize().width;
        shown[0]->setPosition(-w / 2, -5);
        shown[1]->setPosition(w / 2, -5);
    }
    // Stays a single space when no entry names this floor. An entry's tid is compared with the
    // full floor id, 2037 and not 37.
    std::string holder = " ";
    for (const auto& entry : holders_)
        if (entry.is_object() && ZUVORecordNumber(entry, "tid") == static_cast<double>(floor))
            holder += ZUVORecordText(entry, "uname");
    tower::setText(news_, "Label_name", holder);
    for (int i = 1; i <= 3; ++i) {
        auto icon = child<ui::ImageView>(news_, "icon" + std::to_string(i));
        const int64_t item = row ? row->number("item" + std::to_string(i)).value_or(0) : 0;
        icon->setVisible(item != 0);
        // The panel serves all floors, so the listener of the floor shown before is cleared first;
        // an empty slot then keeps none.
        icon->addTouchEventListener(nullptr);
        if (item == 0)
            continue;
        // Item 1 has a large picture of its own here; the others take theirs from
        // tower::itemPicture.
        const std::string picture = item == 1 ? "icon_tongqian_BIG.png" : tower::itemPicture(item);
        icon->loadTexture(picture);
        icon->setTouchEnabled(true);
        icon->addTouchEventListener([item, picture](ui::Widget* w, ui::TouchEventType) {
            ExplainBoxButton(w, std::to_string(item), picture);
        });
    }
}

// ---- record requests ----

void TowerLayer::requestRecord()
{
    // Captured by value: the same object can be unloaded and built again while the call is under
    // way, and this number tells the two builds apart.
    const int generation = generation_;
    ZUVOCall("getMyPvtInfo").send(this, [this, generation](const ServerResponse& reply) {
        if (current(generation))
            applyRecord(reply, std::nullopt);
    });
}

// Takes the answer of both a plain record request (no price) and a reset (its price). Everything
// is read before anything changes, so a damaged record raises with the old one still in place and
// no diamonds booked.
void TowerLayer::applyRecord(const ServerResponse& reply, std::optional<int> price)
{
    const Reply payload = reply[2];
    const tower::TowerInfo info = tower::readTowerInfo(payload[2]);
    json holders;
    // Reply elements count from 1. An absent or empty third element leaves the known holders as
    // they are.
    if (payload.has(3) && payload[3].isArray() && payload[3].size() > 0)
        holders = payload[3].json();
    // The price goes in negated: 50 is passed as -50.
    if (price)
        if (auto* top = ZUVOTopLayer())
            top->setDiamondNum(-*price);
    if (!holders.is_null())
        holders_ = holders;
    setTowerNews(info);
}

void TowerLayer::onReset()
{
    if (!info_)
        return;
    if (auto refusal = tower::resetRefusal(m_type, *info_)) {
        zuvo_ui::prompt(lang(*refusal));
        return;
    }
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOFormatText(lang("ID3308"), {tower::resetPrice(info_->resets[m_type - 1])});
    // The root layer holds the dialog, which can outlast this screen. The weak pointer covers a
    // destroyed layer, the generation an unloaded one; the latter also guards info_, which
    // sendReset reads unchecked and which unInit alone clears.
    auto weak = weakSelf<TowerLayer>();
    const int generation = generation_;
    params.rightButtonCallBack = [weak, generation] {
        if (auto self = weak.lock(); self && self->current(generation))
            self->sendReset();
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

void TowerLayer::sendReset()
{
    const int price = tower::resetPrice(info_->resets[m_type - 1]);
    pendingReset_ = price;
    const int generation = generation_;
    // Any answer ends the pending reset: only the reply that agrees costs diamonds.
    ZUVOCall("buyPvt", json::array({m_type}).dump())
        .onFailure([this, generation](const ServerResponse&, const std::string& text) {
            // The price belongs to this build, so an answer to an earlier one leaves it alone; the
            // text is prompted either way.
            if (current(generation))
                pendingReset_.reset();
            zuvo_ui::prompt(text);
        })
        .send(this, [this, generation](const ServerResponse& reply) {
            if (!current(generation))
                return;
            // Taken and cleared before applyRecord, which may raise on a damaged record and would
            // otherwise leave the reset pending.
            const auto price = pendingReset_;
            pendingReset_.reset();
            applyRecord(reply, price);
        });
}
