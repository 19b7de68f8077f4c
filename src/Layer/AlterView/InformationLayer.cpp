/*
 * Requests one player's details and shows them as pages: page 1 is the role, later pages are the
 * generals. takeReply turns the reply into pages_, and from then on page_ alone selects what
 * fillPage and showEquipment draw, both at first and after a swipe. Widgets are reused between
 * pages, so each redraw must undo what the previous page left: colours, star positions, auras and
 * equipment icons. Keep page_ between 1 and pageCount() before calling either, since they index
 * pages_ with page_ - 1.
 */
#include "Layer/AlterView/InformationLayer.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/Shared/MatchWidgets.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace zuvo_ui;
using arena::jobIcon;

namespace {

// Marks the ring's endless turn, so quality can tell whether it is already running.
constexpr int kRingAction = 1510;
const engine::Color3B kGreen{22, 178, 18};

// The ten slots: etype and holder tag.
constexpr std::array<std::pair<int, int>, 10> kSlots = {
    {{1, 3001}, {2, 3002}, {3, 3003}, {14, 3004}, {6, 3005}, {5, 3006}, {12, 3007}, {10, 3008}, {8, 3009}, {7, 3010}}};

// The attribute rows: key, language id, label tag (the value is the next tag).
struct Row {
    const char* key;
    const char* id;
    int tag;
};
// Each tag is the caption's and the next one the value's: zhili has its caption at 3 and its value
// at 4.
constexpr Row kRows[] = {{"zhili", "ID10016", 3},    {"minjie", "ID10015", 7},  {"hujia", "ID10019", 9},
                         {"baoji", "ID10022", 11},   {"liliang", "ID10014", 13}, {"mokang", "ID10020", 15},
                         {"shanbi", "ID10023", 17},  {"naili", "ID10017", 19},  {"mingzhong", "ID10021", 21},
                         {"renxing", "ID10024", 23}};
// Damage stands apart from kRows because its value is a range made of two fields. Its tags 5 and 6
// fill the gap between zhili and minjie.
constexpr int kDamageTag = 5;

// The highlight's green is pale on the parchment: a dark rim carries it.
void highlight(const engine::Ptr<engine::Node>& node, bool on)
{
    // Turning it off removes the rim but not the green, so a caller reusing a label must restore
    // its colour first, as fillPage does.
    if (!node)
        return;
    if (on)
        node->setColor(kGreen);
    if (auto text = std::dynamic_pointer_cast<ui::Text>(node))
        text->enableOutline({40, 20, 5, 255}, on ? 2 : 0);
}

// 12.3 gives "12", or "13" with up set. A value that doesn't convert to a whole number gives "0".
std::string whole(double value, bool up = false)
{
    const double r = up ? std::ceil(value) : std::floor(value);
    return std::to_string(tryWholeNumber<int64_t>(r, Whole::Floor).value_or(0));
}

// A frame loop of n pictures at 1/24 s a frame.
engine::Ptr<engine::Sprite> frames(const char* pattern, int n)
{
    // The sprite starts on picture 1, so it has an image before the animation's first step.
    auto sprite = engine::Sprite::create(ZUVOFormatFrameName(pattern, 1));
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(n, pattern, 1.f / 24))));
    return sprite;
}

} // namespace

// partnerIndex is 1-based: 1 opens page 2, the first general, and no value opens page 1, the role.
engine::Ptr<InformationLayer> InformationLayer::create(int64_t uid, std::optional<int> partnerIndex)
{
    auto popup = std::make_shared<InformationLayer>();
    popup->init(uid, partnerIndex);
    return popup;
}

// Prepares the layout with the detail panel and the power figure hidden, then sends the request.
// Nothing of the player shows until takeReply runs.
void InformationLayer::init(int64_t uid, std::optional<int> partnerIndex)
{
    setName("InformationLayer");
    layout_ = ui::loadLayout("InformationUI_1.json");
    layout_->setTouchEnabled(true);
    addChild(layout_);
    main_ = std::dynamic_pointer_cast<ui::Widget>(layout_->getChildByTag(1001));
    more_ = std::dynamic_pointer_cast<ui::Widget>(layout_->getChildByTag(1002));
    picture_ = named(main_, "heroimg_lay_0");
    if (more_) {
        more_->setVisible(false);
        if (auto image = named(more_, "Image_47"))
            image->setVisible(true);
    }
    if (auto power = child(main_, 5004))
        power->setVisible(false);
    auto weak = weakSelf<InformationLayer>();
    // Opens the detail panel; a tap on the panel itself hides it again.
    if (auto more = child(main_, 5002))
        zuvo_ui::onClose(more, [weak] {
            if (auto self = weak.lock(); self && self->more_)
                self->more_->setVisible(true);
        });
    if (more_) {
        more_->setTouchEnabled(true);
        // The handler uses the widget it is given, so it needs no pointer to the popup.
        zuvo_ui::onRelease(more_, [weak](ui::Widget* w) {
            if (w)
                w->setVisible(false);
        }, {.feedback = false});
    }
    // A page past the reply's pages opens the role page.
    page_ = partnerIndex ? *partnerIndex + 1 : 1;
    if (auto exit = child(main_, 1002))
        zuvo_ui::onRelease(exit, [weak] {
            if (auto self = weak.lock())
                self->removeFromParent();
        }, {.feedback = false});
    // Sent before the opener adds the popup: a reply finding it closed is dropped here.
    ZUVOCall("getPvpDetail", json::array({uid}).dump()).send(this, [this](const ServerResponse& reply) {
        if (isRunning())
            takeReply(reply[2].json());
    });
}

// Gathers the pages in a local vector and moves it into pages_ once complete, so an exception on
// the way leaves the popup as it was.
void InformationLayer::takeReply(const json& payload)
{
    // The whole reply is read before the popup changes.
    const Reply p(payload, "getPvpDetail");
    std::vector<json> pages = {p[2].json()};
    // Page 1 must exist, as fillPage reads it as the role, so a reply without it is refused.
    if (!pages[0].is_object())
        throw engine::GameError("getPvpDetail: no role at " + p[2].path());
    // Flattens the remaining lists into one run of pages: a role, a list of two generals and a
    // list of one give four pages. Entries that are not objects are skipped and take no page
    // number.
    for (size_t i = 3; i <= p.size(); ++i) {
        const json& list = p[static_cast<int>(i)].list().json();
        for (const json& general : list)
            if (general.is_object())
                pages.push_back(general);
    }
    pages_ = std::move(pages);
    // With three pages, a page_ of 5 asked for at opening becomes 1.
    if (page_ < 1 || page_ > pageCount())
        page_ = 1;
    installSwipe();
    showEquipment();
    fillPage();
}

// Called on every reply but adds its listener once; a second one would turn two pages per swipe.
void InformationLayer::installSwipe()
{
    if (swipeListener_)
        return;
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the buttons beneath keep working while a swipe is watched.
    listener->setSwallowTouches(false);
    auto weak = weakSelf<InformationLayer>();
    listener->onTouchBegan = [weak](engine::Touch& touch, engine::Event&) {
        if (auto self = weak.lock())
            self->touchStartX_ = touch.getLocation().x;
        // The touch has to be claimed for onTouchEnded to be delivered.
        return true;
    };
    listener->onTouchEnded = [weak](engine::Touch& touch, engine::Event&) {
        if (auto self = weak.lock())
            self->swipe(touch.getLocation().x - self->touchStartX_);
    };
    // The listener is tied to a layer of its own at z 10, placing it above the layout.
    auto holder = engine::Layer::create();
    holder->setName("SwipeLayer");
    addChild(holder, 10);
    swipeListener_ = engine::Director::instance().eventDispatcher().addTouchListener(listener, holder.get());
}

// A finger moving from x 300 to 250 gives dx -50 and opens the next page; moving right goes back.
// Movements of up to 10 count as taps, and the first and last pages don't wrap round.
void InformationLayer::swipe(float dx)
{
    if (std::fabs(dx) <= 10 || pages_.empty())
        return;
    if (dx > 0) {
        if (page_ == 1)
            return;
        --page_;
    } else {
        if (page_ >= pageCount())
            return;
        ++page_;
    }
    fillPage();
    showEquipment();
}

// Redraws texts, picture, quality and attributes for page_. The role and the generals keep the
// same facts under different keys, hence the choices by role throughout.
void InformationLayer::fillPage()
{
    if (pages_.empty())
        return;
    const json& record = pages_[static_cast<size_t>(page_ - 1)];
    const bool role = page_ == 1;
    setText(named(named(main_, "Image_10_1"), "BitmapLabel_32"), role ? "个人信息" : "武将信息");

    auto image = named(picture_, "img_role");
    const int64_t job = ZUVORecordWhole(record, role ? "ujob" : "mainp", Whole::Truncate);
    if (image) {
        if (role) {
            loadImage(image, "role_job_" + std::to_string(job) + ".png");
            image->setScale(0.75f);
        } else {
            // The last three digits of picindex name the cfg_partner row: 1012 reads row 12. Its
            // size is a percentage, so 80 scales to 0.8, while a size of 0 or a missing row means
            // full scale.
            const int64_t picindex = ZUVORecordWhole(record, "picindex", Whole::Truncate);
            if (auto full = ZUVOGetPicStrByIndexOrId(picindex))
                loadImage(image, *full);
            const auto* row = configures::designRow("cfg_partner", picindex % 1000);
            const int size = row ? row->number("size").value_or(0) : 0;
            image->setScale(size == 0 ? 1.f : static_cast<float>(size) / 100.f);
        }
    }
    const std::string name = ZUVORecordText(record, role ? "uname" : "name");
    const std::string level = "Lv" + ZUVORecordText(record, role ? "ulv" : "plv", "0");
    auto nameBox = child(main_, 5003);
    setText(child(nameBox, 1), name);
    setText(child(nameBox, 2), level);

    quality(ZUVORecordField(record, "quality"));
    // Must follow the call to quality, which makes this panel visible again. For the role it stays
    // as quality left it.
    if (!role)
        if (auto five = named(picture_, "Panel_star_0"))
            five->setVisible(false);

    // Only the first element is used. If there is none, an empty object stands in, so the lookups
    // below still have an object to read.
    const json& ppppp = ZUVORecordField(record, "ppppp");
    const json attributes = ppppp.is_array() && !ppppp.empty() ? ppppp[0] : json::object();
    if (auto power = child(main_, 5004)) {
        power->setVisible(true);
        setText(child(power, 1), ZUVOGetLanguage("ID1003") + ":" + whole(ZUVORecordNumber(attributes, "zhanli")));
    }
    // A job without an icon leaves the picture already there.
    if (const char* icon = jobIcon(job))
        loadImage(child(child(main_, 5001), 1), icon);

    auto box = more_ ? std::dynamic_pointer_cast<ui::Widget>(more_->getChildByTag(1)) : nullptr;
    if (auto lv = child(box, 1)) {
        lv->setVisible(role);
        setText(lv, level);
    }
    setText(child(box, 2), name);
    // The attribute highlighted for the role's job: liliang for 1, minjie for 2, zhili for 3.
    // Another job gives an empty key that matches no row.
    const char* main = job == 1 ? "liliang" : job == 2 ? "minjie" : job == 3 ? "zhili" : "";
    for (const Row& row : kRows) {
        setText(child(box, row.tag), ZUVOGetLanguage(row.id) + ":");
        auto value = child(box, row.tag + 1);
        if (!value)
            continue;
        // The layout's colour, kept from the first fill.
        if (value->getName().empty())
            value->setName(std::to_string(value->getColor().r) + "," + std::to_string(value->getColor().g) + "," +
                           std::to_string(value->getColor().b));
        setText(value, whole(ZUVORecordNumber(attributes, row.key)));
        engine::Color3B colour = value->getColor();
        // The widget's name holds the layout colour as text, such as "120,60,20". Restoring it
        // before highlight removes the green left by the previous page. A name that doesn't parse
        // as three numbers leaves the colour alone.
        if (std::sscanf(value->getName().c_str(), "%hhu,%hhu,%hhu", &colour.r, &colour.g, &colour.b) == 3)
            value->setColor(colour);
        highlight(value, role && std::string(row.key) == main);
    }
    setText(child(box, kDamageTag), ZUVOGetLanguage("ID10018") + ":");
    // Both ends are rounded up, so 10.2 and 15.8 show as "11-16". This value is highlighted on
    // every page and so needs no colour restored.
    if (auto damage = child(box, kDamageTag + 1)) {
        setText(damage, whole(ZUVORecordNumber(attributes, "zxsh"), true) + "-" +
                            whole(ZUVORecordNumber(attributes, "zdsh"), true));
        highlight(damage, true);
    }
}

// Drops the previous page's icons and builds a new one in each holder the layout has, worn or
// empty.
void InformationLayer::showEquipment()
{
    for (auto& icon : icons_)
        icon->removeFromParent();
    icons_.clear();
    if (pages_.empty())
        return;
    const json& equip = ZUVORecordField(pages_[static_cast<size_t>(page_ - 1)], "equip");
    std::array<json, 10> worn;
    if (equip.is_array())
        for (const json& piece : equip) {
            // An etype that can't be read equals no slot, so the piece is left out. Of two pieces
            // with the same etype the later one is kept. For example, etype 14 goes to the fourth
            // slot, holder 3004.
            const auto etype = tryRecordWhole<int>(piece, "etype", Whole::Truncate);
            for (size_t s = 0; s < kSlots.size(); ++s)
                if (etype == kSlots[s].first)
                    worn[s] = piece;
        }
    for (size_t s = 0; s < kSlots.size(); ++s) {
        auto holder = child(main_, kSlots[s].second);
        if (!holder)
            continue;
        // A slot without a piece passes an empty object, so the sprite is still created for that
        // etype.
        auto icon = EquipmentSprite::create(1, 0, kSlots[s].first, worn[s].is_null() ? json::object() : worn[s]);
        const engine::Size size = holder->getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
        holder->addChild(icon);
        // Remembered so that the next page can remove exactly these and leave the holder's other
        // children.
        icons_.push_back(icon);
    }
}

// Starts by showing the picture's parts and hiding the stars, then works by value. From 1 to 4
// there are stars, a tinted ring, the badge and auras; above 4 the badge is shown without stars or
// auras; unreadable, zero or negative values hide the ring, the badge and Panel_star_0.
void InformationLayer::quality(const json& value)
{
    using namespace engine;
    const auto q = tryServerWhole<int>(value, Whole::Truncate);
    auto ring = named(picture_, "img_Animal"), stars = named(picture_, "lay_star"), five = named(picture_, "Panel_star_0");
    for (const auto& w : {picture_, ring, stars, five})
        if (w)
            w->setVisible(true);
    for (int i = 1; i <= 6; ++i)
        if (auto star = named(stars, "star_" + std::to_string(i)))
            star->setVisible(false);
    if (q && *q != 0) {
        // The layout positions must be noted before hopStar first moves the stars. On later calls
        // the running hops are stopped and the stars put back, or old and new actions would move
        // them together.
        if (!starStarts_) {
            starStarts_.emplace();
            for (int i = 1; i <= 6; ++i)
                if (auto star = named(stars, "star_" + std::to_string(i)))
                    (*starStarts_)[static_cast<size_t>(i - 1)] = star->getPosition();
        } else {
            for (int i = 1; i <= 6; ++i)
                if (auto star = named(stars, "star_" + std::to_string(i))) {
                    star->stopAllActions();
                    star->setPosition((*starStarts_)[static_cast<size_t>(i - 1)]);
                }
        }
        static const char* images[] = {"effect_renwu_xiaoguo_xingxing_lv.png", "effect_renwu_xiaoguo_xingxing_lan.png",
                                       "effect_renwu_xiaoguo_xingxing_zi.png", "effect_renwu_xiaoguo_xingxing_huang.png"};
        static const Color3B tints[] = {{204, 255, 102}, {102, 255, 255}, {239, 232, 255}, {255, 255, 153}};
        // Guards the four-entry arrays indexed with *q - 1 below.
        if (*q >= 1 && *q <= 4) {
            for (int i = 1; i <= 6; ++i)
                if (auto star = named(stars, "star_" + std::to_string(i))) {
                    loadImage(star, images[*q - 1]);
                    star->setVisible(true);
                    star->setOpacity(255);
                    hopStar(i);
                }
            if (ring) {
                ring->setColor(tints[*q - 1]);
                // The turn is endless and survives page changes; adding another each time would
                // speed the ring up.
                if (!ring->getActionByTag(kRingAction)) {
                    auto turn = RepeatForever::create(RotateBy::create(2, 90));
                    turn->setTag(kRingAction);
                    ring->runAction(turn);
                }
            }
        }
    }
    // The old auras go whatever the new quality is, so they can't pile up or remain on a page
    // without one.
    for (auto& aura : auras_)
        aura->removeFromParent();
    auras_.clear();
    auto badge = named(main_, "quality");
    if (q && *q > 0) {
        if (badge) {
            badge->setVisible(true);
            loadImage(badge, "text_quality" + std::to_string(*q) + ".png");
        }
        // The badge and the picture have different parents, so the badge's position goes through
        // world coordinates into the picture's space. Without a badge a fixed point is used.
        const Vec2 at = badge && badge->parent() && picture_
                            ? picture_->convertToNodeSpace(badge->parent()->convertToWorldSpace(badge->getPosition()))
                            : Vec2{150, 300};
        // Places each piece at the badge's point and records it in auras_ for removal on the next
        // call.
        auto add = [&](Ptr<Node> node, int z = 5) {
            node->setPosition(at);
            picture_->addChild(node, z);
            auras_.push_back(node);
        };
        static const char* discs[] = {"effect_zi_taiji_zhen.png", "effect_zi_taiji_jue.png", "effect_zi_taiji_ji.png",
                                      "effect_zi_taiji_wuji.png"};
        // The enclosing test excludes values below 1, so together they keep the index within
        // discs.
        if (picture_ && *q <= 4) {
            auto disc = Sprite::create(discs[*q - 1]);
            // Half a turn takes 20/24 s, the same as shrinking and growing back at 10/24 s each,
            // so both parts of the loop end together.
            disc->runAction(RepeatForever::create(Spawn::create(
                {RotateBy::create(20.f / 24, 180),
                 Sequence::create({ScaleTo::create(10.f / 24, 0.8f), ScaleTo::create(10.f / 24, 1.f)})})));
            switch (*q) {
            case 1: add(Sprite::create("effect_zi_zhen.png")); break;
            case 2: add(frames("effect_zi_jue_%02d.png", 6)); break;
            case 3:
                add(frames("effect_zi_ji_%02d.png", 6));
                add(frames("effect_zi_ji_xingxing_%02d.png", 9));
                break;
            default:
                add(Sprite::create("effect_zi_wushuang.png"));
                // These two go to z 4, beneath the other pieces at z 5.
                add(frames("effect_zi_wushuang_guangdian_%02d.png", 12), 4);
                add(frames("effect_zi_wushuang_xingxing_%02d.png", 9), 4);
                break;
            }
            add(disc);
        }
    } else {
        for (const auto& w : {ring, badge, five})
            if (w)
                w->setVisible(false);
    }
}

// Starts an endless one-second hop for star 1 to 6. It needs starStarts_, which quality fills
// first, and does nothing without it.
void InformationLayer::hopStar(int index)
{
    auto star = named(named(picture_, "lay_star"), "star_" + std::to_string(index));
    if (!star || !starStarts_)
        return;
    using namespace engine;
    // Stars 1 to 3 drift to the right first, stars 4 to 6 to the left.
    const float side = index <= 3 ? 1.f : -1.f;
    const float step = 0.125f;
    // Eight steps of 0.125 s last one second, matching rock and lift, so the three stay together
    // in each round.
    auto pulse = Sequence::create({ScaleTo::create(step, 0.8f, 1.f), ScaleTo::create(step, 0.3f, 1.f),
                                   ScaleTo::create(step, 0.8f, 1.f), ScaleTo::create(step, 0.3f, 1.f),
                                   ScaleTo::create(step, 0.8f, 1.f), ScaleTo::create(step, 0.3f, 1.f),
                                   ScaleTo::create(step, 0.8f, 1.f), ScaleTo::create(step, 0.3f, 1.f)});
    // The turns add up to 0 degrees, so the star doesn't tilt further with each round.
    auto rock = Sequence::create({RotateBy::create(step, 10), RotateBy::create(step, -10), RotateBy::create(step, -10),
                                  RotateBy::create(step, 10), RotateBy::create(step, 10), RotateBy::create(step, -10),
                                  RotateBy::create(step, -10), RotateBy::create(step, 10)});
    // The sideways moves cancel out, 10 - 5 - 5, and the rises add up to 100, with a fade over the
    // last quarter second. The callback below takes back exactly that 100 and the fade.
    auto lift = Sequence::create({MoveBy::create(0.5f, {10 * side, 50}), MoveBy::create(0.25f, {-5 * side, 25}),
                                  Spawn::create({MoveBy::create(0.25f, {-5 * side, 25}), FadeOut::create(0.25f)})});
    // Each round scatters around the noted x and not the current one, so the random offsets don't
    // add up and carry the star away.
    const float x = (*starStarts_)[static_cast<size_t>(index - 1)].x;
    // The star owns this action, so a strong pointer in the callback would keep the star alive
    // through itself.
    auto back = CallFunc::create([weak = WeakPtr<Node>(star), x] {
        if (auto s = weak.lock()) {
            s->setPosition({x + static_cast<float>(randomInt(-24, 25)), s->getPositionY() - 100});
            s->setOpacity(255);
        }
    });
    star->runAction(RepeatForever::create(Sequence::create({Spawn::create({lift, pulse, rock}), back})));
}
