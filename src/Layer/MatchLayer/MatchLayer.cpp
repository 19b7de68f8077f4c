/*
 * Draws the arena ladder and lets the player challenge, buy attempts and read the rank rewards.
 * setLayer builds the layout once; PKRequestFunc then stores the reply in the global ZUVO_PK_User,
 * which setTop, refreshListView and initPvpReward read. A challenge goes straight to the fight
 * while attempts remain; otherwise it is parked in IsButtonTiaozhan and IndexNum, and buyCallback
 * starts it once a pack is bought. unInit drops the widgets after a short delay, so a reply can
 * arrive when there is nothing left to draw on.
 */
#include "Layer/MatchLayer/MatchLayer.h"

#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/MatchLayer/MatchRules.h"
#include "Layer/Shared/MatchWidgets.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Guard.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"

using nlohmann::json;
using namespace zuvo_ui;
using arena::jobIcon;
using arena::onTouchEnd;

namespace {

constexpr int kUnloadAction = 80801;


const char* rareFrame(int64_t rare)
{
    static const char* frames[] = {"icon_youxiu_touxiang.png", "icon_jingliang_touxiang.png", "icon_shishi_touxiang.png",
                                   "icon_chuanshuo_touxiang.png"};
    // A rarity outside 1 to 4 gives null, which tells the caller to leave the picture as it is.
    // Rarity 3 reads frames[2], "icon_shishi_touxiang.png".
    return rare >= 1 && rare <= 4 ? frames[rare - 1] : nullptr;
}

void openInformation(int64_t uid, std::optional<int> general = std::nullopt)
{
    // Kind 0 stands for the player as a whole. A general is passed by place counted from 1, so a
    // tap on the second one sends kind 2.
    ZUVOOpenPopup("showInformationLayer", {.kind = general.value_or(0), .id = uid});
}


} // namespace

engine::Ptr<MatchLayer> MatchLayer::create()
{
    auto layer = std::make_shared<MatchLayer>();
    layer->setName("MatchLayer");
    return layer;
}

void MatchLayer::setLayer()
{
    // Cancelling comes before the built_ test: an unload still waiting would otherwise tear down
    // the screen that this call keeps.
    cancelUnload();
    if (built_)
        return;
    layout_ = ui::loadLayout("MatchLayerUI_02.json");
    addChild(layout_);
    top_ = named(layout_, "topImage");
    list_ = std::dynamic_pointer_cast<ui::ListView>(named(layout_, "TiaozhanList"));
    template_ = named(layout_, "Image_38");
    // This row only serves as the pattern that refreshListView clones, so it stays hidden itself.
    if (template_)
        template_->setVisible(false);
    // The top panel stays hidden until setTop has a ladder to read the rank from.
    if (top_)
        top_->setVisible(false);
    setText(named(top_, "times_0"), std::to_string(User::getInstance().pvp));
    wireButtons();
    built_ = true;
}

void MatchLayer::unInit()
{
    // Drops an unload queued earlier, so that two calls in a row leave one pending.
    cancelUnload();
    auto unload = engine::Sequence::create({engine::DelayTime::create(0.01f), engine::CallFunc::create([this] {
                                                // built_ falls together with the widget pointers, so
                                                // the next setLayer loads the layout again. The
                                                // ladder in ZUVO_PK_User and the parked challenge
                                                // are left alone.
                                                built_ = false;
                                                layout_.reset();
                                                top_.reset();
                                                template_.reset();
                                                list_.reset();
                                                removeAllChildren();
                                            })});
    unload->setTag(kUnloadAction);
    runAction(unload);
}

// A show inside the delay keeps the screen it finds built.
void MatchLayer::cancelUnload() { stopActionByTag(kUnloadAction); }

void MatchLayer::wireButtons()
{
    auto leaderboard = child(layout_, kLeaderboardTag), honour = child(layout_, kHonourTag),
         refresh = child(layout_, kRefreshTag);
    arena::caption(leaderboard, "ID3222");
    arena::caption(honour, "ID3221");
    arena::caption(refresh, "ID3220");
    onRelease(leaderboard, [] { ZUVOOpenPopup("showRankLayerWithTag", {.kind = 1, .data = {{"func", "TopJueDouShi"}, {"type", 5}}}); }, {.sound = ZUVO_Sound::faceclose});
    onRelease(honour, [] {
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::HONOR_LAYER);
        ZUVO_PlaceOne = ZUVO_MAINLAYER::MATCH_LAYER;
    }, {.sound = ZUVO_Sound::faceclose});
    // The buttons belong to this layer's own tree, so their handlers hold it weakly; a strong
    // pointer would form a cycle and keep the layer alive.
    auto weak = weakSelf<MatchLayer>();
    onRelease(refresh, [weak] {
        if (auto self = weak.lock())
            self->PKRequestFunc();
    }, {.sound = ZUVO_Sound::faceclose});
    onRelease(child(top_, kBuyTag), [weak] {
        if (auto self = weak.lock())
            self->onBuy();
    }, {.sound = ZUVO_Sound::faceclose});
    onRelease(child(top_, kRewardsTag), [weak] {
        if (auto self = weak.lock())
            self->initPvpReward();
    }, {.sound = ZUVO_Sound::faceclose});
}

void MatchLayer::PKRequestFunc()
{
    ZUVOCall("getPvpNew", "[]").send(this, [this](const ServerResponse& reply) {
        const json rows = reply[2][3].list().json();
        // Stored before the built_ test, so a reply that comes after the unload still renews the
        // shared ladder and only the drawing is skipped. This screen keeps an array of rows here,
        // while MatchLayer_1 puts a single record in the same global.
        ZUVO_PK_User = rows;
        if (!built_)
            return;
        setTop();
        refreshListView();
    });
}

void MatchLayer::setTop()
{
    if (!top_)
        return;
    // ownRow gives an index into the array, or nothing when the player is not on the ladder; the
    // rank then shows as a dash.
    const auto own = arena::ownRow(ZUVO_PK_User, User::getInstance().uid);
    setText(named(top_, "Label_paiming"), own ? ZUVORecordText(ZUVO_PK_User[*own], "index") : "-");
    top_->setVisible(true);
    setText(named(top_, "times_0"), std::to_string(User::getInstance().pvp));
}

void MatchLayer::refreshListView()
{
    if (!list_ || !template_)
        return;
    list_->removeAllItems();
    const int64_t me = User::getInstance().uid;
    auto weak = weakSelf<MatchLayer>();
    int n = 0;
    for (const json& record : ZUVO_PK_User) {
        auto row = template_->clone();
        row->setName("row_" + std::to_string(++n));
        row->setVisible(true);
        auto cell = named(row, "Cell");
        // A uid that cannot be read stays empty, and the tap handlers of this row then do nothing.
        const auto uid = tryRecordWhole(record, "uid", Whole::Truncate);
        const int64_t job = ZUVORecordWhole(record, "ujob", Whole::Truncate);
        // Only jobs 1 to 3 have a portrait here; for another value the row keeps the picture it
        // was cloned with.
        if (job >= 1 && job <= 3)
            loadImage(named(cell, "renwu"), "role_tou_" + std::to_string(job) + ".png");
        zuvo_ui::onRelease(named(cell, "renwu"), [uid] {
            if (uid)
                openInformation(*uid);
        }, {.feedback = false});
        if (const char* icon = jobIcon(job))
            loadImage(named(named(cell, "Image_10_0"), "img_ejob"), icon);
        setText(named(cell, "text_lv"), "Lv" + ZUVORecordText(record, "ulv"));
        auto info = named(cell, "infor");
        setText(named(info, "name"), ZUVORecordText(record, "uname"));
        setText(named(info, "zhanli"), ZUVORecordText(record, "zhanli"));
        setText(named(cell, "paiming"), ZUVORecordText(record, "index"));
        auto challenge = named(cell, "tiaozhan");
        if (challenge) {
            arena::caption(challenge, "ID10004");
            // Hides the button on the player's own row. An empty uid compares unequal to me, so
            // such a row shows the button although its tap is ignored.
            challenge->setVisible(uid != me);
            onRelease(challenge, [weak, uid] {
                if (auto self = weak.lock(); self && uid)
                    self->onChallenge(*uid);
            }, {.sound = ZUVO_Sound::faceclose});
        }
        auto first = named(cell, "role");
        const json& partners = ZUVORecordField(record, "partner");
        const size_t count = partners.is_array() ? partners.size() : 0;
        if (first) {
            first->setVisible(count > 0);
            for (size_t j = 0; j < count; ++j) {
                // The layout's slot shows the first general and is cloned for the rest, each 100
                // further right: the third (j = 2) sits 200 from the first. With no generals the
                // slot is hidden and the loop does not run.
                auto slot = j == 0 ? first : first->clone();
                if (j > 0) {
                    slot->setPosition(first->getPosition() + engine::Vec2{100.f * static_cast<float>(j), 0});
                    first->parent()->addChild(slot);
                }
                const json& general = partners[j];
                const int64_t quality = ZUVORecordWhole(general, "quality", Whole::Truncate);
                auto badge = named(slot, "wujiang_quality_0");
                if (badge) {
                    badge->setVisible(quality != 0);
                    if (quality != 0)
                        loadImage(badge, "text_quality" + std::to_string(quality) + ".png");
                }
                if (const char* frame = rareFrame(ZUVORecordWhole(general, "rare", Whole::Truncate)))
                    loadImage(named(slot, "touxiang"), frame);
                if (auto head = ZUVOGetHeadPicStrByIndexOrId(ZUVORecordWhole(general, "picindex", Whole::Truncate)))
                    loadImage(named(slot, "wujiang_tou"), *head);
                // Counted from 1 because openInformation sends 0 when no general is meant.
                const int position = static_cast<int>(j) + 1;
                zuvo_ui::onRelease(named(slot, "wujiang_tou"), [uid, position] {
                    if (uid)
                        openInformation(*uid, position);
                }, {.feedback = false});
            }
        }
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
    // Scrolls to the player's own row once the rows are in. ownRow counts from 0 and
    // listJumpPercent takes a place from 1, so index 4 is passed as 5. If either gives nothing,
    // the list is not scrolled.
    if (const auto own = arena::ownRow(ZUVO_PK_User, me))
        if (const auto percent = arena::listJumpPercent(*own + 1))
            list_->jumpToPercentVertical(*percent);
}

void MatchLayer::onChallenge(int64_t uid)
{
    if (User::getInstance().pvp > 0) {
        startChallenge(uid);
        return;
    }
    // BuyName may give no text; then no dialog opens and nothing is parked. Otherwise the opponent
    // is noted before the dialog, since the purchase reply carries no opponent and buyCallback has
    // to find it here.
    if (auto text = arena::BuyName()) {
        IsButtonTiaozhan = true;
        IndexNum = uid;
        buyPKTimes(*text);
    }
}

void MatchLayer::startChallenge(int64_t uid) { arena::startArenaFight(uid); }

void MatchLayer::onBuy()
{
    if (auto text = arena::BuyName())
        buyPKTimes(*text);
}

void MatchLayer::buyPKTimes(const std::string& text)
{
    auto weak = weakSelf<MatchLayer>();
    // The dialog can outlive this layer, so the confirm handler sends the request only if the
    // layer still exists.
    arena::openBuyDialog(text, [weak] {
        if (auto self = weak.lock())
            self->buyTimesRequest();
    });
}

void MatchLayer::buyTimesRequest()
{
    ZUVOCall("buyPvpNew", "[]").send(this, [this](const ServerResponse& reply) { buyCallback(reply); });
}

void MatchLayer::buyCallback(const ServerResponse& reply)
{
    // The price comes from the purchase count in the reply, not from a local counter. It is
    // negated because setDiamondNum takes a change, not a total.
    const int64_t bought = reply[2][2]["buypvp"].asInt();
    if (auto* top = ZUVOTopLayer())
        top->setDiamondNum(-arena::packPrice(bought));
    User& user = User::getInstance();
    // Bounding the count to 0 through 1048576 keeps the narrowing to int from wrapping.
    user.pvpBuyTimes = static_cast<int>(std::clamp<int64_t>(bought, 0, 1 << 20));
    // A pack is worth three attempts, so a player at 0 goes to 3. They are credited before a
    // parked challenge is started.
    user.pvp += 3;
    if (IsButtonTiaozhan)
        startChallenge(IndexNum);
    // Cleared after use, so the next pack bought from the top panel does not start the same fight
    // again.
    IsButtonTiaozhan = false;
    setText(named(top_, "times_0"), std::to_string(user.pvp));
    if (auto root = ZUVORootLayer())
        root->addPromptBox({ZUVOGetLanguage("ID3072"), ZUVOFormatText(ZUVOGetLanguage("ID3012"), {user.pvp})});
}

void MatchLayer::initPvpReward()
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto popup = ui::loadLayout("PvpReward.json");
    popup->setName("PvpReward");
    setText(named(named(popup, "Image_2_0"), "BitmapLabel_18_0_0"), "奖励详情");
    // The close button lies inside the popup, so a strong pointer in its handler would keep the
    // popup alive after removal.
    engine::WeakPtr<engine::Node> weak = popup;
    onRelease(named(popup, "closeOK"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    auto lines = named(popup, "Panel_lines");
    const auto own = arena::ownRow(ZUVO_PK_User, User::getInstance().uid);
    // Rank 0 stands for a player without a row on the ladder; rankReward is asked for that value
    // too.
    const int64_t rank = own ? ZUVORecordWhole(ZUVO_PK_User[*own], "index", Whole::Truncate) : 0;
    // Fills a language text with the first value and then three pairs of picture and amount. The
    // texts behind ID14009 and ID15009 must take their seven values in this order.
    auto format = [](const char* id, FormatArg first, const arena::RewardLine& line) {
        return ZUVOFormatText(ZUVOGetLanguage(id), {first, line.pictures[0], static_cast<long long>(line.amounts[0]),
                                                    line.pictures[1], static_cast<long long>(line.amounts[1]),
                                                    line.pictures[2], static_cast<long long>(line.amounts[2])});
    };
    // The player's own rank and reward come first, then the ID14010 text, then one line for each
    // entry of the reward table.
    std::vector<std::string> texts = {format("ID14009", static_cast<long long>(rank), arena::rankReward(rank)),
                                      ZUVOGetLanguage("ID14010")};
    for (const auto& [ranks, line] : arena::rewardTable())
        texts.push_back(format("ID15009", ranks, line));
    float y = lines ? lines->getContentSize().height : 0;
    for (const auto& text : texts) {
        auto rich = KQRichText::create(text, 500.f);
        rich->setName("RewardLine");
        // Anchored at the top left, so y is the upper edge of a line and the stack grows downwards
        // from the panel's height.
        rich->setMyAnchorPoint(0, 1);
        rich->setPosition({0, y});
        y -= std::max(36.f, rich->getMyContentSize().height + 8);
        if (lines)
            lines->addChild(rich);
    }
    root->addChild(popup, 10);
}
