/*
 * Fills the victory popup from one fight's result and turns its buttons into the next fight.
 * create() loads the layout with the animated parts and reward cells hidden. setWinData() then
 * writes the labels, starts the level bar, fills the cells, and either hands over to the arena
 * view or arranges the buttons and starts the star animation. Equipment and rewards share one cell
 * counter, and coin entries are added to the total stored at the start, so that order matters. A
 * button press runs its checks, passes fight type and id to the fight layer and removes the popup.
 */
#include "Layer/FightLayer/FightWinLayer.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/ArenaService.h"
#include "Singleton/Services/ChapterMapService.h"
#include "Singleton/Services/GuideService.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Random.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

// Only these types get special treatment. Another type keeps all three buttons in place, and its
// left button passes CheckPvb() without any test.
constexpr int kStageBoss = 2, kArena = 3, kTower = 5, kElite = 6, kTrial = 8;
constexpr int64_t kChallengeToken = 11;

// The label is optional: when the lookup finds none, nothing is written and no error is raised.
void setText(const engine::Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    if (auto label = ui::findByName<ui::Text>(root, name))
        label->setString(text);
}

// A missing or unreadable count is taken as 0, so a fight that needs food is then refused.
int64_t food() { return tryRecordWhole(User::getInstance().tuntianData, "foodcnt", Whole::Floor).value_or(0); }

// The request goes through only while the fight layer can be found; otherwise nothing is queued
// and the caller is not told.
void queueFight(int type, int64_t id)
{
    if (auto tab = std::dynamic_pointer_cast<FightLayer>(ZUVOGetLayer(FightLayer::kContentId)))
        tab->setFightType(type, id);
}

bool guideOpen(int id) { return ZUVOService<GuideService>().checkIsOpenMainGuide(id); }

// Shrinks the icons of certain items to fit a cell, for example 0.9 for item 503 and 0.6 for item
// 97. Ids outside the tests keep full size.
float iconScale(int64_t item)
{
    if (item == 512)
        return 0.8f;
    if (item == 18006)
        return 1;
    if (item >= 501 && item <= 505)
        return 0.9f;
    if (item >= 96 && item <= 99)
        return 0.6f;
    if (item == 1 || item == 2)
        return 0.5f;
    return 1;
}

// Qualities run from 1 to 5 and index the table from 0, so quality 3 gives {16, 134, 181}. Outside
// that range the result is false and the output is untouched, which lets the caller keep the
// label's own colour.
bool qualityColour(int64_t quality, engine::Color3B& out)
{
    static const engine::Color3B colours[] = {{255, 255, 255}, {11, 214, 21}, {16, 134, 181}, {147, 92, 222}, {239, 179, 50}};
    if (quality < 1 || quality > 5)
        return false;
    out = colours[quality - 1];
    return true;
}

} // namespace

// init() is a separate step because it takes a weak reference to the popup, which can exist only
// once a shared pointer owns the object.
engine::Ptr<FightWinLayer> FightWinLayer::create()
{
    auto popup = std::make_shared<FightWinLayer>();
    popup->init();
    return popup;
}

void FightWinLayer::init()
{
    setName("FightWinLayer");
    layout_ = ui::loadLayout("FightWinUI.json");
    addChild(layout_);
    info_ = ui::requireByName<ui::Widget>(layout_, "PanelInfo");
    animate_ = ui::requireByName<ui::Widget>(layout_, "ImageAnimate");
    // The buttons sit below this popup and store their handlers. A strong reference in a handler
    // would form a cycle and keep the popup alive after its removal.
    auto weak = weakSelf<FightWinLayer>();
    for (const char* name : {"ButtonLeft", "ButtonCenter", "ButtonRight"}) {
        auto button = ui::requireByName<ui::Widget>(layout_, name);
        std::string which = name;
        zuvo_ui::onRelease(button, [weak, which] {
            if (auto self = weak.lock())
                self->buttonEvent(which);
        }, {.sound = ZUVO_Sound::faceclose});
    }
    btnRight = ui::requireByName<ui::Widget>(layout_, "ButtonRight");
    // Stays hidden until ShowStarAnimate(), so an arena win, which returns before that call, never
    // shows it.
    animate_->setVisible(false);
    for (const char* part : {"ImageTitle", "ImageBgStar"})
        if (auto node = ui::findByName(animate_, part))
            node->setVisible(false);
    // Tags 1 to 3 are the stars and 11 to 21 the twinkles. ShowStarAnimate() reveals the twinkles
    // at once and only as many stars as were won.
    for (int64_t tag = 1; tag <= 3; ++tag)
        if (auto star = animate_->getChildByTag(tag))
            star->setVisible(false);
    for (int64_t tag = 11; tag <= 21; ++tag)
        if (auto twinkle = animate_->getChildByTag(tag))
            twinkle->setVisible(false);
    // Cells start hidden; takeEquipment() and takeRewards() show just the ones they fill, so
    // unused cells leave no empty frame.
    for (int64_t tag = 1; tag <= 4; ++tag)
        if (auto cell = info_->getChildByTag(tag))
            cell->setVisible(false);
    setOnEnterCallback([] { ZUVOPlayFightSkillSound(std::to_string(ZUVO_Sound::fighterWin), false); });
    setOnExitCallback([] { ExplainBoxButton(nullptr, ""); });
}

// Meant to run after create(). The coin total has to be stored before takeRewards() adds to it,
// and star count, id and type before the buttons and the animation read them.
void FightWinLayer::setWinData(const FightWinData& data)
{
    auto& user = User::getInstance();
    coins_ = data.coin;
    levelBefore_ = data.levelBefore;
    setText(info_, "LabelFightTimes", std::to_string(data.fightNum));
    setText(info_, "LabelNumCoin", std::to_string(coins_));
    setText(info_, "LabelNumExp", std::to_string(data.exp));
    setText(info_, "Label_Lv", "Lv" + std::to_string(user.ulv));

    // The table holds running totals, so both numbers are taken relative to the level's start.
    // With allexp 1000, maxexp 1500 and 1200 experience, the label reads 200/500. Without a table
    // row both stay 0.
    int64_t progress = 0, span = 0;
    if (const auto* row = configures::designRow("cfg_userlv", user.ulv)) {
        int64_t start = row->number("allexp").value_or(0);
        progress = user.uexp - start;
        span = row->number("maxexp").value_or(0) - start;
    }
    setText(info_, "Label_110", std::to_string(progress) + "/" + std::to_string(span));
    // A level without a span (the top of the table) leaves the bar alone.
    double share = span > 0 ? static_cast<double>(progress) * 100.0 / static_cast<double>(span) : 0;
    // Finds the last whole step below the share, matching the ticks of the bar: a share of 40
    // counts up to 40 and gives 39, while 40.5 counts up to 41 and gives 40. The max() keeps a
    // share of zero or less at 0.
    barTarget_ = 0;
    while (barTarget_ < share)
        ++barTarget_;
    barTarget_ = std::max(0, barTarget_ - 1);
    if (auto bar = ui::findByName<ui::LoadingBar>(info_, "ProgressBar"); bar && share > 0) {
        // The callback is stored on the bar itself, so it holds the bar only weakly to avoid a
        // cycle.
        engine::WeakPtr<ui::LoadingBar> weakBar = bar;
        // The counter must outlive this call and change between ticks. The callback is not
        // mutable, so the number lives behind a shared pointer.
        auto step = std::make_shared<int>(0);
        double limit = share;
        // Adds one percent per tick of 0.02 seconds, so a share of 40 takes about 0.8 seconds. The
        // tick that finds the limit reached removes the schedule.
        bar->schedule(
            [weakBar, step, limit](float) {
                auto b = weakBar.lock();
                if (!b || *step >= limit) {
                    if (b)
                        b->unschedule("countUp");
                    return;
                }
                b->setPercent(static_cast<float>(*step));
                ++*step;
            },
            0.02f, "countUp");
    }

    // Equipment is served first: two pieces take cells 1 and 2 and leave cells 3 and 4 for the
    // rewards.
    taken_ = 0;
    takeEquipment(data.equips);
    takeRewards(data.boxs);

    star_ = static_cast<int>(data.star);
    fightId_ = data.fightId;
    fightType_ = data.fightType;
    if (fightType_ == kArena) {
        // Hides the whole layout and returns early, so neither the button arrangement nor the star
        // animation runs for an arena win.
        layout_->setVisible(false);
        engine::Ptr<engine::Node> arena = ZUVOService<ArenaService>().matchWinLayer(data);
        // When the service returns no layer, a plain node carrying the result takes its place, so
        // a child named "MatchWinLayer" is present either way.
        if (!arena) {
            arena = engine::Node::create();
            arena->setUserData(data);
        }
        arena->setName("MatchWinLayer");
        addChild(arena);
        return;
    }
    adaptButtons();
    ShowStarAnimate();
}

// Element 0 of the array is not a piece and is skipped, so an array with fewer than two elements
// holds no equipment.
void FightWinLayer::takeEquipment(const json& equips)
{
    if (!equips.is_array() || equips.size() < 2)
        return;
    for (size_t i = 1; i < equips.size() && taken_ < 4; ++i) {
        const json& piece = equips[i];
        // The counter moves on even when the layout lacks the cell, so the next piece tries the
        // next tag.
        auto cell = info_->getChildByTag(++taken_);
        if (!cell)
            continue;
        cell->setVisible(true);
        // The cell's own picture is made transparent because the equipment sprite is drawn over
        // it, as a child of info_ with the same position and scale. The cell's "ImageReward" still
        // receives the touches.
        cell->setOpacity(0);
        auto icon = EquipmentSprite::create(0, 0, tryRecordWhole<int>(piece, "etype", Whole::Floor).value_or(0), piece);
        icon->setPosition(cell->getPosition());
        icon->setScale(cell->getScale());
        info_->addChild(icon, 1, "equipIcon");
        std::string itemId, iconFile;
        if (const auto* row = configures::designRow("cfg_equip", tryRecordWhole(piece, "ceid", Whole::Floor).value_or(0))) {
            itemId = std::to_string(row->number("eid").value_or(0));
            iconFile = row->text("picindex").value_or("") + ".png";
        }
        if (auto reward = ui::findByName<ui::Widget>(cell, "ImageReward")) {
            reward->setTouchEnabled(true);
            // Both strings are captured by value because the listener lives on after this call and
            // its JSON record are gone.
            reward->addTouchEventListener([itemId, iconFile](ui::Widget* sender, ui::TouchEventType) {
                ExplainBoxButton(sender, itemId, iconFile);
            });
        }
    }
    // Sets the counter to the number of pieces, not of cells filled. An array of seven elements
    // gives 6, and takeRewards() then finds no cell free.
    taken_ = static_cast<int>(equips.size()) - 1;
}

// Continues from the counter left by takeEquipment(). Entries that are not coins take the next
// cell in array order, and those beyond the fourth are not shown.
void FightWinLayer::takeRewards(const json& boxs)
{
    if (!boxs.is_array())
        return;
    for (const auto& entry : boxs) {
        int64_t id = tryRecordWhole(entry, "itemid", Whole::Floor).value_or(0), count = tryRecordWhole(entry, "count", Whole::Floor).value_or(0);
        if (id == 1) {
            // Coins take no cell; every coin entry counts, whether cells are left or not.
            coins_ = ZUVOAddCounts(coins_, count);
            setText(info_, "LabelNumCoin", std::to_string(coins_));
            continue;
        }
        // Goes on instead of leaving the loop, since a coin entry may still follow and has to be
        // counted.
        if (taken_ >= 4)
            continue;
        auto cell = info_->getChildByTag(++taken_);
        if (!cell)
            continue;
        cell->setVisible(true);
        auto reward = ui::findByName<ui::ImageView>(cell, "ImageReward");
        auto name = ui::findByName<ui::Text>(cell, "LabelName");
        std::string itemId = std::to_string(id), iconFile;
        // The equipment table is asked first, so an id found in both tables is shown as equipment.
        if (const auto* equip = configures::designRow("cfg_equip", id)) {
            iconFile = equip->text("picindex").value_or("") + ".png";
            if (name)
                name->setString(equip->text("ename").value_or(""));
            // The explanation box gets the row's eid in place of the reward id, which serves only
            // as the fallback.
            itemId = std::to_string(equip->number("eid").value_or(static_cast<int>(id)));
        } else if (const auto* item = configures::designRow("cfg_item", id)) {
            int64_t quality = item->number("quality").value_or(0);
            // Frame files are numbered one above the quality: quality 2 loads table_equip_03.png,
            // and a missing quality loads table_equip_01.png.
            if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(cell))
                frame->loadTexture("table_equip_0" + std::to_string(quality + 1) + ".png");
            iconFile = item->text("picindex").value_or("") + ".png";
            if (reward)
                reward->setScale(iconScale(id));
            if (name) {
                name->setString(item->text("name").value_or(""));
                engine::Color3B colour;
                if (qualityColour(quality, colour))
                    name->setColor(colour);
            }
        }
        if (reward) {
            // An id in neither table has no icon file. The cell then keeps the layout's picture
            // but still shows its count and reacts to touch.
            if (!iconFile.empty())
                reward->loadTexture(iconFile);
            reward->setTouchEnabled(true);
            reward->addTouchEventListener([itemId, iconFile](ui::Widget* sender, ui::TouchEventType) {
                ExplainBoxButton(sender, itemId, iconFile);
            });
        }
        setText(cell, "LabelNum", std::to_string(count));
    }
}

// Needs the fight type and id from setWinData(). The tower and elite moves start from the current
// positions, so a second call would shift those buttons again.
void FightWinLayer::adaptButtons()
{
    auto left = ui::requireByName<ui::Widget>(layout_, "ButtonLeft");
    auto centre = ui::requireByName<ui::Widget>(layout_, "ButtonCenter");
    auto right = btnRight;
    auto off = [](const engine::Ptr<ui::Widget>& b) {
        b->setEnabled(false);
        b->setBright(false);
        b->setVisible(false);
    };
    switch (fightType_) {
    case kStageBoss:
        // After the last stage's boss there is no next one to go on to.
        if (!configures::designRow("cfg_boss", fightId_ + 1))
            off(centre);
        break;
    case kTower:
    case kElite: {
        off(left);
        // Two buttons remain, so both move left. With left at 100, centre at 300 and right at 500,
        // the centre goes to 200 and the right to 200 / 2 + 500 / 2 + 50 = 400.
        float centreX = (centre->getPositionX() + left->getPositionX()) / 2;
        centre->setPositionX(centreX);
        right->setPositionX(centreX / 2 + right->getPositionX() / 2 + 50);
        break;
    }
    case kTrial:
        off(centre);
        off(left);
        // Only the closing button is left, and it takes the middle place.
        right->setPositionX(centre->getPositionX());
        break;
    default: break;
    }
}

void FightWinLayer::ShowStarAnimate()
{
    animate_->setVisible(true);
    animate_->setOpacity(0);
    animate_->runAction(engine::FadeIn::create(0.1f));
    if (auto glow = ui::findByName(animate_, "ImageGuang"))
        glow->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(0.2f), engine::FadeIn::create(0.2f)})));
    if (auto title = ui::findByName(animate_, "ImageTitle")) {
        title->setVisible(true);
        // The move is relative, so another call would lower the title by a further 30.
        title->runAction(engine::MoveBy::create(0.2f, {0, -30}));
    }
    if (auto back = ui::findByName(animate_, "ImageBgStar")) {
        back->setVisible(true);
        back->setOpacity(0);
        back->runAction(engine::FadeIn::create(0.2f));
    }
    for (int64_t tag = 11; tag <= 21; ++tag)
        if (auto twinkle = animate_->getChildByTag(tag)) {
            twinkle->setVisible(true);
            // Gives 0.2, 0.3 or 0.4 seconds, so the twinkles do not all beat together.
            float delay = engine::randomInt(2, 4) / 10.0f;
            twinkle->runAction(engine::Sequence::create(
                {engine::DelayTime::create(delay),
                 engine::CallFunc::create([weak = engine::WeakPtr<engine::Node>(twinkle)] {
                     // The endless pulse is started from a callback because an action without an
                     // end cannot be a step of a sequence. Scaling by 0.1 and then by 10
                     // multiplies to 1, so every round ends at the starting size.
                     if (auto t = weak.lock())
                         t->runAction(engine::RepeatForever::create(engine::Sequence::create(
                             {engine::ScaleBy::create(0.2f, 0.1f), engine::ScaleBy::create(0.2f, 10)})));
                 })}));
        }
    // Stars appear one after another at 0.2, 0.4 and 0.6 seconds. Counts above three are capped,
    // and a count of zero shows none.
    for (int i = 1; i <= std::min(star_, 3); ++i)
        if (auto star = animate_->getChildByTag(i))
            star->runAction(engine::Sequence::create({engine::DelayTime::create((i - 1) * 0.2f + 0.2f), engine::Show::create(),
                                                      engine::ScaleTo::create(0.1f, 0.6f), engine::ScaleTo::create(0.02f, 0.63f)}));
}

// Tells whether a stage boss may be fought now; other fight types pass untested. It is more than a
// query: a refusal may open a prompt or start a reset of the attempts.
bool FightWinLayer::CheckPvb(int fightType, int64_t stage)
{
    if (fightType != kStageBoss)
        return true;
    const auto* row = configures::designRow("cfg_boss", stage);
    if (!row)
        return false;
    int lvneed = row->number("lvneed").value_or(0);
    if (User::getInstance().ulv < lvneed) {
        ZUVOPromptBox(ZUVOFormatText(ZUVOGetLanguage("ID3274"), {lvneed}), 2);
        return false;
    }
    auto& chapterMap = ZUVOService<ChapterMapService>();
    // With no attempts left, this press only calls for the reset and is still refused, so the
    // popup stays open.
    if (chapterMap.getBossTimesByMapId(stage) <= 0) {
        chapterMap.resetBossTimesByMapId(stage, true);
        return false;
    }
    // Having exactly the needed food is enough: a cost of 6 passes with 6 and is refused with 5.
    if (row->number("needfood").value_or(0) > food()) {
        ZUVOPromptBox(ZUVOGetLanguage("ID8196"), 2);
        return false;
    }
    return true;
}

// Unlike CheckPvb(), other fight types are refused here, and silently.
bool FightWinLayer::CheckJinying(int fightType, int64_t copy)
{
    if (fightType != kElite)
        return false;
    const auto* row = configures::designRow("cfg_jingying", copy);
    // The centre button asks for the id after the current one, so a missing row also covers having
    // won the last copy.
    if (!row) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3372"), 2);
        return false;
    }
    if (User::getInstance().numberJinying == 0) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3371"), 2);
        return false;
    }
    if (row->number("needfood").value_or(0) > food()) {
        ZUVOPromptBox(ZUVOGetLanguage("ID8196"), 2);
        return false;
    }
    return true;
}

void FightWinLayer::setFightUseItem(int fightType, int64_t id)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    if (ZUVOItemCount(kChallengeToken) < 1) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3063"), 2);
        return;
    }
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOGetLanguage("ID3062");
    // The callbacks carry the type and id by value and do not touch this popup, so it may be
    // closed before the player answers or the server replies.
    params.rightButtonCallBack = [fightType, id] {
        ZUVOCall("useItem", "[" + std::to_string(kChallengeToken) + "]").promptFor(2).send([fightType, id](const ServerResponse&) {
            ZUVOItemDeduct(kChallengeToken, -1);
            queueFight(fightType, id);
        });
    };
    root->addAlterView(params, false);
}

void FightWinLayer::buttonEvent(const std::string& button)
{
    // Repeats the same fight. When the check refuses, the popup stays open so the player can
    // choose another button.
    if (button == "ButtonLeft") {
        if (CheckPvb(fightType_, fightId_)) {
            queueFight(fightType_, fightId_);
            close();
        }
    } else if (button == "ButtonCenter") {
        // The next stage is checked, not the one just won. If it is refused, the branches below do
        // not match a boss fight, so nothing closes.
        if (fightType_ == kStageBoss && CheckPvb(kStageBoss, fightId_ + 1)) {
            queueFight(kStageBoss, fightId_ + 1);
            close();
        } else if (fightType_ == kTower) {
            // The tower has no direct next fight here: the player is taken to its screen, and the
            // popup closes even without a main screen.
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::Tower);
            close();
        } else if (fightType_ == kElite && CheckJinying(kElite, fightId_ + 1)) {
            queueFight(kElite, fightId_ + 1);
            close();
        }
    } else if (button == "ButtonRight") {
        if (guideOpen(5) || guideOpen(7)) {
            ZUVOService<GuideService>().setGuieLayerVisible(false);
            // The whole rise the fight brought: a boss's experience may pass
            // more than one level.
            const int lv = User::getInstance().ulv;
            // Uses the stored level only if it is set and below the current one. From 3 to 5 gives
            // {3, 5}; with no stored level, 5 gives {4, 5}.
            const int from = levelBefore_ > 0 && levelBefore_ < lv ? levelBefore_ : lv - 1;
            ZUVOOpenPopup("showLevelUp", {.data = {from, lv}});
        }
        if (fightType_ == kTrial)
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::trial);
        close();
    }
}

void FightWinLayer::close()
{
    // The parent may hold the last lasting reference. The button handler's locked pointer keeps
    // the object alive until buttonEvent() returns.
    removeFromParent();
}
