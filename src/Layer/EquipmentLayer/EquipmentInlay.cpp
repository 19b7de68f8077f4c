/*
 * Manages the gem sockets of one piece: opening them, setting and removing gems, and doing it all
 * with one key. Equipment is the working copy; each granted request ends in refresh(), which
 * stores the new record and redraws the piece and its four sockets. A tap on an open socket stores
 * chooseIndex and oldId and opens the gem picker, whose getItemid event leads to inlay(). Item
 * counts are booked only after the server has answered. Touches may be blocked while a picker or
 * an animation runs, so each path that ends such a step has to reach endTouchBlock().
 */
#include "Layer/EquipmentLayer/EquipmentInlay.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/EquipmentText.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/ListView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Above the labels at 1 and the picture at 2, so an effect covers the whole socket.
constexpr int kEffectZOrder = 10;
// Child tags on a socket button. addHole() clears a socket by them, and the animations find its
// picture by kPictureTag.
constexpr int64_t kPictureTag = 1, kGemNameTag = 2, kGemAttrTag = 3, kClosedTag = 4;
const engine::Color3B kBrown{79, 49, 9};

std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    // An unknown item gives an empty name, so the messages built from it still work.
    return row ? row->text("name").value_or("") : "";
}

void addLabel(const Ptr<engine::Node>& button, int64_t tag, const std::string& text, float size, float y)
{
    auto label = engine::Label::createWithTTF(text, ZUVOLanguage::SimpleChineseTTF, size);
    label->setColor(kBrown);
    // Centred across the button. The socket texts pass a negative y, which puts them below the
    // button's lower edge.
    label->setPosition(button->getContentSize().width / 2, y);
    button->addChild(label, 1, tag);
}

// Null while there is no main screen, so callers test the pointer at each use and do not keep it.
MainScreen* mainScreen() { return ZUVOMainScreen().get(); }

} // namespace

Ptr<EquipmentInlay> EquipmentInlay::create(const Ptr<EquipmentSprite>& icon)
{
    auto screen = std::make_shared<EquipmentInlay>();
    // Null goes back to the caller when there is no icon, no object as its record or no main
    // panel.
    if (!screen->init(icon))
        return nullptr;
    return screen;
}

// Sockets count from 1 and their tags follow one another, so socket 3 is Button1Tag + 2. The
// result is null when the layout lacks the button.
Ptr<ui::Widget> EquipmentInlay::socketButton(int socket) const { return child(panel_, Button1Tag + socket - 1); }

bool EquipmentInlay::init(const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !icon->Equipment.is_object())
        return false;
    sprite = icon;
    // A copy to work on. refresh() hands the changed record back together with the icon.
    Equipment = icon->Equipment;
    layout_ = ui::loadLayout("EquipmentUI_4.json");
    addChild(layout_);
    panel_ = child(layout_, PannelTag);
    if (!panel_)
        return false;
    auto weak = weakSelf<EquipmentInlay>();
    // The gem picker answers through this event and not by a call. The listener is registered with
    // this screen as its owner.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "getItemid",
        [weak](engine::EventCustom& event) {
            auto self = weak.lock();
            const auto* payload = event.data<json>();
            if (!self || !payload)
                return;
            // A missing itemid and an itemid of 0 differ: the first means no choice, the second
            // goes to inlay() and takes the held gem out.
            const auto gem = tryRecordWhole(*payload, "itemid", Whole::Floor);
            if (!gem) {
                // Nothing chosen: the picker's touch block ends here.
                self->endTouchBlock();
                return;
            }
            self->inlay(*gem);
        },
        this);
    onRelease(child(panel_, ButtonExitTag), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    auto downButton = child(panel_, ButtonDown);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8147"), downButton.get());
    onRelease(downButton, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->down();
    });
    auto oneKeyButton = child(panel_, ButtonOnekeyUp);
    ZUVOGrowthButtonText(ZUVOGetLanguage("ID8219"), oneKeyButton.get());
    onRelease(oneKeyButton, [weak] {
        if (auto self = weak.lock())
            self->oneKey();
    });
    // The socket number is copied into each handler; a reference to the loop counter would be
    // stale by the time of the tap.
    for (int i = 1; i <= 4; ++i)
        onRelease(socketButton(i), [weak, i] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->tapSocket(i);
        });
    // Drawn at the end, when the panel and the record are both in place. refresh() repeats the
    // same two steps later.
    addEquipment();
    for (int i = 1; i <= 4; ++i)
        addHole(i);
    return true;
}


void EquipmentInlay::addEquipment()
{
    const int slot = static_cast<int>(ZUVORecordWhole(Equipment, "etype", Whole::Floor));
    if (auto holder = child(panel_, EquipmentTag)) {
        // refresh() calls this again after each change, so the old icon is removed before a new
        // one is added.
        holder->removeAllChildren();
        auto icon = EquipmentSprite::create(0, 1, slot, Equipment);
        icon->hideBottomName();
        icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(icon);
    }
    auto name = child(child(panel_, NameBg), Name);
    setText(name, ZUVORecordText(Equipment, "ename"));
    setTextColour(name, 255, 255, 255);
    setText(child(panel_, PartName), ZUVOEquipmentName(slot));
    auto top = child(panel_, TopImageBg);
    setText(child(top, ScoreLabel), ZUVOGetLanguage("ID100203") + " " + std::to_string(ZUVOGetScore(Equipment)));
    const auto [a, b] = ZUVOGetEquipStrength(Equipment);
    // Cuts the fraction off instead of rounding, so 120.7 is shown as 120.
    auto whole = [](double v) { return std::to_string(wholeNumber(v, Whole::Truncate)); };
    // The main weapon shows a range from both strength values, such as 120-150. Other slots show
    // the name of their first attribute and the first value alone.
    setText(child(top, MainAttr),
            slot == EquipmentType::mainWeaponType
                ? ZUVOGetLanguage("ID10018") + " " + whole(a) + "-" + whole(b)
                : EquipmentText::attributeName(EquipmentText::attributeOf(Equipment, "p1")) + " +" + whole(a));
    if (auto list = std::dynamic_pointer_cast<ui::ListView>(child(top, AttrList))) {
        // The lines are rebuilt from the record, so without this they would pile up with each
        // refresh.
        list->removeAllItems();
        for (const auto& line : EquipmentText::secondaryLines(Equipment)) {
            auto text = ui::Text::create(line, ZUVOLanguage::SimpleChineseTTF, 22);
            text->setTextColor({kBrown.r, kBrown.g, kBrown.b, 255});
            list->pushBackCustomItem(text);
        }
    }
}

void EquipmentInlay::addHole(int socket)
{
    auto button = socketButton(socket);
    if (!button)
        return;
    // Only the tagged children go. An effect that is still playing has none of these tags and runs
    // on over the redrawn socket.
    for (int64_t tag : {kPictureTag, kGemNameTag, kGemAttrTag, kClosedTag})
        button->removeChildByTag(tag);
    const auto size = button->getContentSize();
    const SocketState state = ZUVOSocketState(Equipment, socket);
    // The picture of an open, empty socket; the two other states replace it below.
    std::string picture = "icon_click.png";
    if (state == SocketState::Holding) {
        // The gem list counts from 0 and the sockets from 1, so socket 1 reads entry 0.
        const int64_t gem = ZUVOGemIds(Equipment)[socket - 1];
        picture = "icon_item_" + std::to_string(gem) + ".png";
        const auto* row = configures::designRow("cfg_gem", gem);
        addLabel(button, kGemNameTag, row ? row->text("name").value_or("") : "", 20, -14);
        std::string attr;
        // The gem's type leads to the attribute name in cfg_proname. If either row is missing, the
        // label is still added, with empty text.
        if (row)
            if (const auto* pro = configures::designRow("cfg_proname", wholeNumber(row->number("type").value_or(0), Whole::Floor)))
                attr = pro->text("name").value_or("") + " +" + EquipmentText::number(row->number("value").value_or(0));
        addLabel(button, kGemAttrTag, attr, 24, -40);
    } else if (state == SocketState::Closed) {
        picture = "icon_hammer.png";
        addLabel(button, kClosedTag, ZUVOGetLanguage("ID100357"), 24, -14);
    }
    auto image = engine::Sprite::create(picture);
    image->setPosition(size.width / 2, size.height / 2);
    // 204 of 255 is 80 percent, which dims the hammer of a closed socket.
    if (state == SocketState::Closed)
        image->setOpacity(204);
    // The tag matters: openSockAnimation() hides this child and onGemAnimation() makes it appear.
    button->addChild(image, 2, kPictureTag);
}

void EquipmentInlay::tapSocket(int socket)
{
    const SocketState state = ZUVOSocketState(Equipment, socket);
    if (state != SocketState::Closed) {
        // Stored before the picker opens, because inlay() reads both when the answer arrives. The
        // index counts from 0, as the request expects.
        chooseIndex = socket - 1;
        // Clears the gem remembered from an earlier tap; otherwise an empty socket would seem to
        // give one back.
        oldId.reset();
        json options = json::object();
        if (state == SocketState::Holding) {
            oldId = ZUVOGemIds(Equipment)[socket - 1];
            // Tells the picker which gem the socket holds now.
            options["selectItemId"] = *oldId;
        }
        ZUVOOpenPopup("showLayerWithTag", {.kind = 8, .id = options, .data = Equipment});
        return;
    }
    auto root = ZUVORootLayer();
    if (!root)
        return;
    // The record stores how many sockets are open, and they open strictly in order.
    const int64_t open = ZUVORecordWhole(Equipment, "sock", Whole::Floor);
    AlertParams params;
    params.titleString = "装备开孔";
    params.rightButton = ZUVOGetLanguage("ID1001");
    // Any closed socket but the next one gets a notice with a single button. With one socket open,
    // a tap on the fourth names socket 2.
    if (socket != open + 1) {
        params.describe = ZUVOGetLanguage("ID100223") + std::to_string(open + 1) + ZUVOGetLanguage("ID100224");
        params.buttonCount = 1;
        root->addAlterView(params, false);
        return;
    }
    const int64_t hammer = ZUVOSocketHammer(socket);
    const int64_t coins = ZUVOFirstSocketCost(Equipment);
    // The first socket is paid in coins, the later ones with a hammer that depends on the socket.
    params.describe = ZUVOGetLanguage("ID100219") + (socket == 1 ? std::to_string(coins) + ZUVOGetLanguage("ID100220")
                                                                 : ZUVOGetLanguage("ID100222") + itemName(hammer));
    params.buttonCount = 2;
    auto weak = weakSelf<EquipmentInlay>();
    // Coins and hammers are checked when the button is pressed, so what the player gained or spent
    // while the alert was open counts. The price itself is the one from the tap.
    params.rightButtonCallBack = [weak, socket, hammer, coins] {
        auto self = weak.lock();
        auto root = ZUVORootLayer();
        if (!self || !root)
            return;
        if (socket == 1 && User::getInstance().ucoin < coins)
            return prompt(ZUVOGetLanguage("ID100220") + ZUVOGetLanguage("ID100221"));
        if (socket > 1 && ZUVOItemCount(json(hammer)) <= 0) {
            AlertParams shop;
            shop.titleString = "提示";
            shop.describe = itemName(hammer) + ZUVOGetLanguage("ID100485");
            shop.rightButtonCallBack = [weak] {
                // Without a hammer the player is offered the shop. The jump comes first, then this
                // screen closes if it still exists.
                if (auto main = ZUVOMainScreen())
                    main->gotoIndex(ZUVO_OpenIndex::PkShop);
                if (auto screen = weak.lock())
                    screen->removeFromParent();
            };
            root->addAlterView(shop, false);
            return;
        }
        ZUVOPlaySoundEffect("dunch.mp3");
        self->sock();
    };
    root->addAlterView(params, false);
}

void EquipmentInlay::sock()
{
    // Only the piece is sent. Which socket was opened and what it cost is learned from the reply.
    const json param = json::array({ZUVORecordWhole(Equipment, "eid", Whole::Floor)});
    ZUVOCall("openSock", param.dump()).send(this, [this](const ServerResponse& reply) {
        const Reply cost = reply[2][3][1];
        const int64_t item = serverWhole(cost["itemid"].json(), Whole::Floor, cost.path() + ".itemid");
        const int64_t count = serverWhole(cost["count"].json(), Whole::Floor, cost.path() + ".count");
        // The socket is told by the item that paid for it: 41, 42 and 43 stand for sockets 2, 3
        // and 4, and anything else for the first.
        const int socket = item == 41 ? 2 : item == 42 ? 3 : item == 43 ? 4 : 1;
        auto weak = weakSelf<EquipmentInlay>();
        // Booking and redraw wait for the end of the animation, so the closed socket stays under
        // the effect until then. Nothing is booked here if the screen is gone by that time.
        openSockAnimation(socket, [weak, item, count] {
            auto self = weak.lock();
            if (!self)
                return;
            // The coin change is passed on as the server gave it, while a hammer is always one
            // piece.
            if (item == ZUVOItemId::Coin)
                ZUVOItemDeduct(ZUVOItemId::Coin, count);
            else
                ZUVOItemDeduct(item, -1);
            // Kind 1 raises the count of open sockets by one, since the reply is not read for a
            // whole record.
            self->refresh(1);
            prompt(ZUVOGetLanguage("ID100448"));
            self->endTouchBlock();
        });
    });
}

void EquipmentInlay::inlay(int64_t gem)
{
    const int64_t eid = ZUVORecordWhole(Equipment, "eid", Whole::Floor);
    const json param = json::array({eid, gem, chooseIndex});
    // Gem and socket are copied now, because a later tap may change oldId and chooseIndex before
    // the reply comes.
    const std::optional<int64_t> held = oldId;
    const int socket = chooseIndex + 1;
    ZUVOCall("onGem", param.dump())
        .onFailure([this](const ServerResponse&, const std::string& text) {
            prompt(text);
            // A refused request starts no animation, so the block has to be lifted here.
            endTouchBlock();
        })
        .send(this, [this, gem, held, socket](const ServerResponse& reply) {
            // A reply that cannot be read still lifts the picker's touch block.
            struct Unblock {
                EquipmentInlay* screen;
                bool armed = true;
                ~Unblock()
                {
                    if (armed)
                        screen->endTouchBlock();
                }
            } unblock{this};
            // Read before anything is booked, so an unreadable record leaves the items and the
            // screen as they were.
            const json record = ZUVOGrowthRecord(reply[2][2]);
            // Redraws the socket first, so that onGemAnimation() finds the new gem's picture and
            // not the old one.
            refresh(0, record);
            // The sign gives the direction: -1 uses up one gem, 1 gives one back. Replacing gem 7
            // by gem 12 books -1 for 12 and 1 for 7.
            if (gem != 0)
                ZUVOItemDeduct(gem, -1);
            bool animated = false;
            if (held) {
                ZUVOItemDeduct(*held, 1);
                // A gem was only taken out, so there is a message and no animation, and the guard
                // lifts the block on leaving.
                if (*held > 0 && gem == 0) {
                    prompt(ZUVOGetLanguage("ID8079"));
                } else {
                    onGemAnimation(socket);
                    animated = true;
                }
            } else {
                onGemAnimation(socket);
                animated = true;
            }
            // Once an animation has started, it lifts the block at its own end. Disarming the
            // guard keeps touches blocked until then.
            unblock.armed = !animated;
            ZUVORefreshWearer(Equipment);
        });
}

void EquipmentInlay::down()
{
    // A piece without gems is answered at once, without a request.
    if (!Equipment.contains("gemstr") || ZUVORecordText(Equipment, "gemstr").empty())
        return prompt(ZUVOGetLanguage("ID100226"));
    const json param = json::array({ZUVORecordWhole(Equipment, "eid", Whole::Floor)});
    // Noted before the request, because the record that comes back replaces the one that lists
    // these gems.
    const std::vector<int64_t> before = ZUVOGemIds(Equipment);
    ZUVOCall("offGem", param.dump())
        .anyPayload()
        .send(this, [this, before](const ServerResponse& reply) {
            const Reply payload = reply[2];
            if (ZUVOPayloadGranted(payload)) {
                const json record = ZUVOGrowthRecord(payload[2]);
                // Entries of 0 are empty sockets: a list of 7, 0 and 9 gives back one gem 7 and
                // one gem 9.
                for (int64_t gem : before)
                    if (gem > 0)
                        ZUVOItemDeduct(gem, 1);
                refresh(0, record);
            } else {
                prompt(ZUVOPayloadMessage(payload));
            }
            // Runs for a refusal too, as the branches above differ only in the record and the
            // message.
            ZUVORefreshWearer(Equipment);
        });
}

void EquipmentInlay::oneKey()
{
    const InlayPlan plan = ZUVOOneKeyInlay(Equipment);
    // Three outcomes only explain why nothing can be done. The other two send requests: OpenFirst
    // pays for sockets and then sets the gems, Set goes straight to the gems.
    switch (plan.step) {
    case InlayPlan::Step::AllColours: return prompt(ZUVOGetLanguage("ID3367"));
    case InlayPlan::Step::NoGem: return prompt(ZUVOGetLanguage("ID3366"));
    case InlayPlan::Step::NoSocket: return prompt(ZUVOGetLanguage("ID8236"));
    case InlayPlan::Step::OpenFirst: return oneKeyOpen(plan);
    case InlayPlan::Step::Set: return oneKeyUp(plan);
    }
}

void EquipmentInlay::oneKeyOpen(const InlayPlan& plan)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto weak = weakSelf<EquipmentInlay>();
    // Short of coins, the player is led to the backpack popup and no request is sent.
    if (User::getInstance().ucoin < plan.coins) {
        AlertParams params;
        params.titleString = "提示";
        params.describe = ZUVOGetLanguage("ID11048");
        params.rightButtonCallBack = [] { ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5}); };
        root->addAlterView(params, false);
        return;
    }
    // Kept as a function of its own because it either runs at once or waits behind the confirming
    // button. The plan is copied in, since the reference ends with this call.
    auto send = [weak, plan] {
        auto self = weak.lock();
        if (!self)
            return;
        // Sends the total number of sockets to have open, not how many to add.
        const json param = json::array({ZUVORecordWhole(self->Equipment, "eid", Whole::Floor), plan.reachable});
        ZUVOCall("openSockByCost", param.dump())
            .anyPayload()
            .send(self.get(), [weak, plan](const ServerResponse& reply) {
                auto self = weak.lock();
                if (!self)
                    return;
                const Reply payload = reply[2];
                if (ZUVOPayloadGranted(payload)) {
                    // Read whole before anything is booked.
                    std::vector<std::pair<int64_t, int64_t>> changes;
                    const Reply list = payload[3].list();
                    // Reply lists count from 1, so the last index equals the size.
                    for (size_t i = 1; i <= list.size(); ++i) {
                        const Reply change = list[static_cast<int>(i)];
                        changes.emplace_back(serverWhole(change["itemid"].json(), Whole::Floor, change.path()),
                                             serverWhole(change["count"].json(), Whole::Floor, change.path()));
                    }
                    for (auto [item, count] : changes)
                        ZUVOItemDeduct(item, count);
                    // The paid sockets are open whatever onGemAll answers.
                    json opened = self->Equipment;
                    // The new total replaces the old count: with 1 open and 3 reachable, the field
                    // becomes 3. It is stored as text, the way refresh() writes it too.
                    opened["sock"] = std::to_string(plan.reachable);
                    self->refresh(0, opened);
                    // The wearer's refresh goes out behind onGemAll on the same queue.
                    self->oneKeyUp(plan);
                } else {
                    prompt(ZUVOPayloadMessage(payload));
                }
                ZUVORefreshWearer(self->Equipment);
            });
    };
    // Sockets that cost no coins are opened without a question.
    if (plan.coins == 0)
        return send();
    AlertParams params;
    params.titleString = "提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3369"), {static_cast<double>(plan.coins)});
    params.rightButtonCallBack = send;
    root->addAlterView(params, false);
}

void EquipmentInlay::oneKeyUp(const InlayPlan& plan)
{
    json param = json::array({ZUVORecordWhole(Equipment, "eid", Whole::Floor)});
    // Each gem goes out as its id, a bar and the socket counted from 0, so gem 305 for socket 2
    // becomes 305|1.
    for (const auto& gem : plan.chosen)
        param.push_back(std::to_string(gem.gem) + "|" + std::to_string(gem.socket - 1));
    // A copy for the reply handler, because the plan belongs to the caller and may be gone by
    // then.
    const auto chosen = plan.chosen;
    ZUVOCall("onGemAll", param.dump()).anyPayload().send(this, [this, chosen](const ServerResponse& reply) {
        const Reply payload = reply[2];
        if (ZUVOPayloadGranted(payload)) {
            // Redraws all sockets before the loop, because the animations work on the new
            // pictures. The reverse order would animate pictures that are then removed.
            refresh(0, ZUVOGrowthRecord(payload[2]));
            for (const auto& gem : chosen) {
                ZUVOItemDeduct(gem.gem, -1);
                onGemAnimation(gem.socket);
            }
        } else {
            prompt(ZUVOPayloadMessage(payload));
        }
        ZUVORefreshWearer(Equipment);
    });
}

void EquipmentInlay::refresh(int kind, const json& record)
{
    // Kind 1 ignores the record argument and raises the stored count, from 2 to 3 for example. Any
    // other kind replaces the whole working copy, so a full record must be passed.
    if (kind == 1)
        Equipment["sock"] = std::to_string(ZUVOAddCounts(ZUVORecordWhole(Equipment, "sock", Whole::Floor), 1));
    else
        Equipment = record;
    // Hands the changed record on together with the opener's icon, before this screen redraws
    // itself from it.
    ZUVOPutGrowthRecord(sprite, Equipment);
    addEquipment();
    for (int i = 1; i <= 4; ++i)
        addHole(i);
}

// Blocks touches until then has run, so the callback has to end in endTouchBlock(). Without a
// button it is called at once, which lifts the block again.
void EquipmentInlay::openSockAnimation(int socket, std::function<void()> then)
{
    auto button = socketButton(socket);
    if (auto main = mainScreen())
        main->createSwallowLayer();
    if (!button)
        return then();
    auto effect = engine::Sprite::create("effect_kaikong_01.png");
    effect->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    // The hammer picture disappears shortly after the effect starts, so it does not show through
    // the opening socket.
    if (auto hammer = button->getChildByTag(kPictureTag))
        hammer->runAction(engine::Sequence::create({engine::DelayTime::create(1.f / 6), engine::Hide::create()}));
    // The callback runs before the effect removes itself. Its redraw spares the effect, which has
    // no tag, so the last step still finds it in place.
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(7, "effect_kaikong_%02d.png", 1.f / 12)),
         engine::CallFunc::create(std::move(then)), engine::RemoveSelf::create()}));
    button->addChild(effect, kEffectZOrder);
}

void EquipmentInlay::onGemAnimation(int socket)
{
    auto button = socketButton(socket);
    // There is nothing to animate, but the caller counts on this method to lift the block.
    if (!button)
        return endTouchBlock();
    const auto size = button->getContentSize();
    auto effect = engine::Sprite::create("effect_xiangqianbaoshi_appear_01.png");
    effect->setPosition(size.width / 2, size.height / 2);
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(11, "effect_xiangqianbaoshi_appear_%02d.png", 1.f / 24)),
         engine::RemoveSelf::create()}));
    button->addChild(effect, kEffectZOrder);
    prompt(ZUVOGetLanguage("ID100447"));
    auto weak = weakSelf<EquipmentInlay>();
    // The closing step of both paths below; each has to run it, or touches stay blocked.
    auto done = engine::CallFunc::create([weak] {
        if (auto self = weak.lock())
            self->endTouchBlock();
    });
    auto picture = button->getChildByTag(kPictureTag);
    if (!picture) {
        // Without a picture, the screen itself waits half a second in its place and then lifts the
        // block.
        runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), done}));
        return;
    }
    // The gem starts enlarged and invisible, fades in, shrinks to 0.8 and springs back to 1. The
    // steps add up to 17/24 of a second, about 0.7, before the block is lifted.
    picture->setScale(1.4f);
    picture->setOpacity(0);
    picture->runAction(engine::Sequence::create({engine::DelayTime::create(0.125f), engine::FadeIn::create(5.f / 24),
                                                 engine::DelayTime::create(0.125f), engine::ScaleTo::create(1.f / 6, 0.8f),
                                                 engine::ScaleTo::create(1.f / 12, 1.f), done}));
}

void EquipmentInlay::endTouchBlock()
{
    // Also reached when no animation ran, after a failure or an empty choice, and does nothing
    // without a main screen.
    if (auto main = mainScreen())
        main->removeSwallowLayer();
}
