/*
 * Gives buttons their shared behaviour: tooltips while held, the press animation, two-part
 * captions, lock and "new" marks, plus the lookup of a function's opening text. Tooltips and the
 * press animation are meant to be called on every touch event; they compare isHighlighted with
 * what stateOf remembers for the node and act only when it changed. Captions, locks and marks are
 * children under fixed names, so a repeated call replaces or keeps them instead of stacking more.
 * Tooltips hang on the running scene under a fixed tag or name, so they can be removed without
 * knowing which button opened them.
 */
#include "Singleton/ZUVOButtons.h"

#include <map>
#include <memory>

#include "Configures/DesignTables.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/DialogService.h"
#include "Singleton/Services/HomeService.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Utf8.h"
#include "ui/Button.h"
#include "ui/Find.h"

namespace {

// What the helpers remember of a node while it lives.
struct NodeState {
    // The base fields describe the node at rest and are set when it is an animation target;
    // lastPressed is empty until the first press check. The two tooltip flags are separate, so
    // either kind can open and close without disturbing the other.
    bool hasBase = false;
    float baseScaleX = 1, baseScaleY = 1;
    engine::Vec2 basePosition;
    std::optional<bool> lastPressed;
    bool explainShown = false;
    bool propertyShown = false;
};

NodeState& stateOf(engine::Node* node)
{
    // Keyed by address, with a weak pointer beside it to tell whether that node still lives.
    // References handed out stay valid while their node lives, because a std::map doesn't move its
    // entries when others are added or erased.
    static std::map<const engine::Node*, std::pair<std::weak_ptr<engine::Node>, NodeState>> states;
    // Entries of nodes that are gone go, so a new node at the same address
    // starts afresh.
    for (auto it = states.begin(); it != states.end();)
        it = it->second.first.expired() ? states.erase(it) : std::next(it);
    auto& entry = states[node];
    // An entry just made by the lookup above has an empty weak pointer, which also counts as
    // expired, so this one test covers new nodes too.
    if (entry.first.expired())
        entry = {node->weak_from_this(), NodeState{}};
    return entry.second;
}

engine::Ptr<engine::Node> runningScene()
{
    return engine::Director::instance().runningScene();
}

// The tooltip's centre above the button, in the window.
engine::Vec2 tipPosition(engine::Node* button)
{
    engine::Vec2 world = button->parent() ? button->parent()->convertToWorldSpace(button->getPosition())
                                          : button->getPosition();
    // The x is fixed, so every tip sits in the same column whatever the button's place. For the
    // height, a button at world y 200, 80 high at scale 0.5, gives 200 + 20 + 50 = 270.
    return {320 + ZUVOGetLayerOffsetX(),
            world.y + button->getContentSize().height / 2 * button->getScaleY() + 50};
}

} // namespace

void ExplainBoxButton(ui::Widget* button, const std::string& itemId, const std::string& iconName)
{
    // A null button means "just close the box", without touching any remembered state.
    if (!button) {
        RemoveExplainBoxLoading();
        return;
    }
    NodeState& state = stateOf(button);
    if (button->isHighlighted() && !state.explainShown) {
        ExplainBoxView(button, itemId, iconName);
        // Set even if ExplainBoxView found nothing to show, so one press makes one attempt and the
        // release clears the flag.
        state.explainShown = true;
    } else if (!button->isHighlighted() && state.explainShown) {
        RemoveExplainBoxLoading();
        state.explainShown = false;
    }
}

void ExplainBoxOnPress(ui::Widget* icon, const std::string& itemId, const std::string& iconName)
{
    if (!icon)
        return;
    icon->setTouchEnabled(true);
    // The strings are captured by value because the listener outlives this call. The event type is
    // ignored, as ExplainBoxButton judges by the highlight alone.
    icon->addTouchEventListener(
        [itemId, iconName](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, itemId, iconName); });
}

void ExplainBoxView(engine::Node* button, const std::string& itemId, const std::string& iconName)
{
    auto scene = runningScene();
    if (!scene || !button)
        return;
    auto box = ZUVOService<DialogService>().explainBox(itemId, iconName);
    if (!box)
        return;
    // The tag is what RemoveExplainBoxLoading searches for, so the two must keep using the same
    // one.
    scene->addChild(box, kExplainBoxZOrder, kExplainBoxTag);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(tipPosition(button));
}

void RemoveExplainBoxLoading()
{
    if (auto scene = runningScene())
        scene->removeChildByTag(kExplainBoxTag);
}

void ZUVOShowPropertyTip(ui::Widget* button, const std::vector<std::string>& lines)
{
    // This comes first, so the null-button call that removes the tip also needs at least one line
    // in its list.
    if (lines.empty())
        return;
    auto scene = runningScene();
    if (!button) {
        if (scene)
            scene->removeChildByName("PropertyTip");
        return;
    }
    NodeState& state = stateOf(button);
    if (button->isHighlighted() && !state.propertyShown) {
        // Leaves propertyShown unset, so a later event of the same press can try again.
        if (!scene)
            return;
        auto box = engine::Scale9Sprite::create("table_equip_baoshi.png", {{0, 0}, {59, 59}}, {{29, 29}, {1, 1}});
        scene->addChild(box, kPropertyTipZOrder, std::string("PropertyTip"));
        float n = static_cast<float>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            auto label = engine::Label::createWithTTF(lines[i], ZUVOLanguage::SimpleChineseTTF, 26);
            label->setColor({11, 214, 21});
            label->setAnchorPoint({0, 0.5f});
            // Lines run from the top down, 30 apart. With three lines the centres are at 85, 55
            // and 25 in a box 110 high, which leaves 10 free above and below.
            label->setPosition(40, 10 + (n - static_cast<float>(i + 1) + 0.5f) * 30);
            box->addChild(label);
        }
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(tipPosition(button));
        box->setContentSize({200, n * 30 + 20});
        state.propertyShown = true;
    } else if (!button->isHighlighted() && state.propertyShown) {
        if (scene)
            scene->removeChildByName("PropertyTip");
        state.propertyShown = false;
    }
}

// Shrinks the target while the button is pressed and restores it on release. The highlight is read
// from button and the animation runs on target, which may be another node; with a null target the
// button animates itself.
void ZUVOButtonTouchCheckAction(ui::Widget* button, engine::Node* target, bool refreshPos)
{
    if (!button)
        return;
    if (!target)
        target = button;
    // The resting scale is taken once, at the first call, so later presses never shrink an already
    // shrunk size. The position can be taken again through refreshPos, for targets that a layout
    // moves.
    NodeState& base = stateOf(target);
    if (!base.hasBase) {
        base.hasBase = true;
        base.baseScaleX = target->getScaleX();
        base.baseScaleY = target->getScaleY();
        base.basePosition = target->getPosition();
    } else if (refreshPos) {
        base.basePosition = target->getPosition();
    }
    // When button and target are the same node this is the same entry as base, which is harmless
    // because the fields used differ.
    NodeState& pressState = stateOf(button);
    bool pressed = button->isHighlighted();
    // On the first call lastPressed is empty and equals neither state, so the animation runs even
    // for a button that isn't pressed.
    if (pressState.lastPressed == pressed)
        return;
    pressState.lastPressed = pressed;

    // An unfinished press or release must stop first, or two actions would pull at the same scale
    // and position. The tags leave the node's other actions running.
    target->stopAllActionsByTag(kPressScaleActionTag);
    target->stopAllActionsByTag(kPressMoveActionTag);
    const NodeState& b = stateOf(target);
    engine::Ptr<engine::ScaleTo> scale;
    engine::Ptr<engine::MoveTo> move;
    if (pressed) {
        engine::Vec2 anchor = target->getAnchorPoint();
        engine::Size size = target->getContentSize();
        scale = engine::ScaleTo::create(1.f / 6, b.baseScaleX * 0.94f, b.baseScaleY * 0.94f);
        // Scaling works around the anchor, so the node is shifted to keep its middle in place. At
        // base scale 1, with anchor (0, 0) and size 100 by 40, the shift is 3 right and 1.2 up;
        // with a centred anchor it is zero.
        move = engine::MoveTo::create(1.f / 6, {b.basePosition.x + (0.5f - anchor.x) * 0.06f * size.width,
                                                 b.basePosition.y + (0.5f - anchor.y) * 0.06f * size.height});
    } else {
        scale = engine::ScaleTo::create(1.f / 6, b.baseScaleX, b.baseScaleY);
        move = engine::MoveTo::create(1.f / 6, b.basePosition);
    }
    scale->setTag(kPressScaleActionTag);
    move->setTag(kPressMoveActionTag);
    target->runAction(scale);
    target->runAction(move);
}

namespace {

// Where the two halves of a button caption go, on the button's art: the
// positions asked for when both halves lie wholly on it there; else, on upright (tab-form)
// art, the same diagonal scaled to the button; else side by side in its
// middle, shrunk when the button is too small for them.
struct CaptionPlace {
    // left is the middle of the first half's left edge and right the middle of the second half's
    // right edge, matching the anchors set in ZUVOButtonAddText. One scale serves both halves.
    engine::Vec2 left, right;
    float scale = 1;
};

bool captionFits(engine::Size button, engine::Size left, engine::Size right, engine::Vec2 l, engine::Vec2 r)
{
    // One unit of tolerance, so that halves which just touch the border or each other still count
    // as fitting.
    constexpr float kSlack = 1;
    engine::Rect box(-kSlack, -kSlack, button.width + 2 * kSlack, button.height + 2 * kSlack);
    engine::Rect first(l.x, l.y - left.height / 2, left.width, left.height);
    engine::Rect second(r.x - right.width, r.y - right.height / 2, right.width, right.height);
    auto inside = [&](const engine::Rect& a) {
        return a.minX() >= box.minX() && a.maxX() <= box.maxX() && a.minY() >= box.minY() && a.maxY() <= box.maxY();
    };
    // Clear of each other in one direction is enough: side by side, or one above the other in
    // either order.
    const bool apart = first.maxX() <= second.minX() + kSlack || first.minY() >= second.maxY() - kSlack ||
                       second.minY() >= first.maxY() - kSlack;
    return inside(first) && inside(second) && apart;
}

// Where the button's art shows, in its own coordinates: its shown picture,
// which a layout may leave smaller than the button's box; the box otherwise.
engine::Rect artOf(const engine::Node& button)
{
    // Returns the first visible renderer that isn't the title, as a box in the button's
    // coordinates. Its origin may differ from zero, which is why the caller shifts positions by
    // it.
    if (dynamic_cast<const ui::Button*>(&button))
        for (const auto& child : button.children())
            if (ui::Widget::isOwnRenderer(*child) && child->isVisible() && child->getLocalZOrder() != ui::Widget::kTitleZ)
                return child->boundingBox();
    return {{0, 0}, button.getContentSize()};
}

CaptionPlace placeCaption(engine::Size button, engine::Size left, engine::Size right, engine::Vec2 l, engine::Vec2 r)
{
    if (captionFits(button, left, right, l, r))
        return {l, r};
    // The bottom bar's tab form: 100 wide, the halves at 89 and 46 of 135.
    if (button.height >= button.width) {
        // A button 60 by 81 gets its halves at heights 53.4 and 27.6, the first at the left edge
        // and the second at the right.
        engine::Vec2 dl{0, button.height * 89 / 135}, dr{button.width, button.height * 46 / 135};
        if (captionFits(button, left, right, dl, dr))
            return {dl, dr};
    }
    const float width = left.width + right.width;
    const float height = std::max(left.height, right.height);
    float scale = 1;
    // The pair may take nine tenths of the width. Halves of 60 each on a button 100 wide are 120
    // together, so the scale is 0.75 and they run from 5 to 95.
    if (width > 0 && width > button.width * 0.9f)
        scale = button.width * 0.9f / width;
    // Checked after the width, on the already scaled height, so the smaller of the two scales
    // wins.
    if (height > 0 && height * scale > button.height)
        scale = button.height / height;
    const float x = button.width / 2, y = button.height / 2;
    return {{x - width * scale / 2, y}, {x + width * scale / 2, y}, scale};
}

} // namespace

void ZUVOButtonAddText(const std::string& text, engine::Node* button, std::optional<engine::Vec2> leftPos,
                       std::optional<engine::Vec2> rightPos, std::optional<engine::Color3B> colour)
{
    if (!button)
        return;
    // Removing both halves first lets a second call replace the caption.
    button->removeChildByName("font1");
    button->removeChildByName("font2");
    // Halves of whole characters: a label of an odd number of ideographs
    // must not be cut inside one.
    size_t characters = engine::utf8::count(text);
    // With an odd count the second half gets the extra character: three characters split into one
    // and two.
    std::string first = engine::utf8::cut(text, characters / 2);
    std::string second = text.substr(first.size());
    // size() counts bytes, not characters. Two ideographs of three bytes each make 6 and take
    // language4, three make 9 and take language3.
    std::string font = text.size() > 6 ? "language3.fnt" : "language4.fnt";

    auto left = engine::Label::createWithBMFont(font, first);
    auto right = engine::Label::createWithBMFont(font, second);
    if (colour) {
        left->setColor(*colour);
        right->setColor(*colour);
    }
    // Requested positions are in button coordinates. Subtracting the art's origin puts them in the
    // art's own space for placeCaption, and adding it back below returns them to the button's.
    const engine::Rect art = artOf(*button);
    const engine::Vec2 at = art.origin;
    const CaptionPlace place =
        placeCaption(art.size, left->getContentSize(), right->getContentSize(),
                     leftPos.value_or(engine::Vec2{0, 89}) - at, rightPos.value_or(engine::Vec2{100, 46}) - at);
    left->setAnchorPoint({0, 0.5f});
    left->setPosition(place.left + at);
    left->setScale(place.scale);
    right->setAnchorPoint({1, 0.5f});
    right->setPosition(place.right + at);
    right->setScale(place.scale);
    button->addChild(left, 0, std::string("font1"));
    button->addChild(right, 0, std::string("font2"));
    // The button's own title would otherwise show along with the two halves.
    if (auto* b = dynamic_cast<ui::Button*>(button); b && !b->getTitleText().empty())
        b->setTitleText("");
}

void ZUVOisBtnSuo(bool unlocked, engine::Node* node, std::optional<engine::Vec2> at)
{
    if (!node)
        return;
    // The child named "open" is the lock picture itself, so unlocking removes it.
    if (unlocked) {
        node->removeChildByName("open");
        return;
    }
    if (node->getChildByName("open"))
        return;
    auto lock = engine::Sprite::create("icon_lock_2.png");
    lock->setScale(0.8f);
    engine::Size size = node->getContentSize(), lockSize = lock->getContentSize();
    // Uses the lock's unscaled size: a 40 by 50 lock on a node 100 by 60 lands at x 84, y 0.
    lock->setPosition(at.value_or(
        engine::Vec2{size.width - lockSize.width * 0.4f, size.height / 2 - lockSize.height * 0.6f}));
    node->addChild(lock, 99, std::string("open"));
}

namespace {

// The campaign hub's entry of the chapter map, the elite copies or the
// tower: the item of its list named after the entry's template, or none
// while the hub is not built.
engine::Ptr<engine::Node> campaignHubEntry(int function)
{
    // Anything but the first two functions falls to the tower's item, so this is called only for
    // the three entries marked onHub.
    const char* name = function == ZUVO_MainFunction::MapCopy ? "Image_map"
                       : function == ZUVO_MainFunction::Elitec ? "Image_copy"
                                                                : "Image_dou";
    auto hub = ZUVOGetLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
    auto list = hub ? ui::findByName(hub, "ListView") : nullptr;
    return list ? ui::findByName(list, name) : nullptr;
}

} // namespace

// Puts the "new" mark on a function's entry or takes it off, and can first jump to that function.
// An entry that can't be found leaves the marks as they are, though a requested jump has already
// been made.
void ZUVOisBtnNew(int function, bool cleared, bool jump, int gotoId, const std::string& picture)
{
    using namespace ZUVO_MainFunction;
    int target = gotoId;
    std::optional<float> x;
    bool hasEntry = true;
    bool onHub = false;
    switch (function) {
    case Manor: target = ZUVO_OpenIndex::Lingdi; break;
    case Sociaty: target = ZUVO_OpenIndex::Sociaty; break;
    // Keeps the caller's gotoId as the jump target; the cases that set target override it.
    case Shop: break;
    case PKArena: target = ZUVO_OpenIndex::PKChang; break;
    case MapCopy: target = ZUVO_OpenIndex::MapCopy, x = 190, onHub = true; break;
    case Elitec: target = ZUVO_OpenIndex::Elitec, x = 190, onHub = true; break;
    case Tower: target = ZUVO_OpenIndex::Tower, x = 190, onHub = true; break;
    case RongLu: cleared = true, hasEntry = false; break;
    default: hasEntry = false; break;
    }
    // Jumping counts as having seen the function, so the mark is removed further down even if
    // cleared was false.
    if (jump) {
        cleared = true;
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(target);
    }
    // Looked up after the jump, so the search sees the screens as the jump left them.
    auto entry = !hasEntry ? nullptr : onHub ? campaignHubEntry(function) : ZUVOService<HomeService>().functionEntry(function);
    if (!entry)
        return;
    if (cleared) {
        entry->removeChildByName("new");
        return;
    }
    // A mark already there stays as it is, even when another picture is given.
    if (entry->getChildByName("new"))
        return;
    engine::Size size = entry->getContentSize();
    engine::Ptr<engine::Sprite> badge;
    if (picture.empty()) {
        badge = engine::Sprite::create("icon_gongneng_new.png");
        // Hub entries use the fixed spot (190, 105). Elsewhere it hangs over the left edge: a mark
        // 60 wide is centred at x 10, 20 below the top.
        badge->setPosition(x ? engine::Vec2{*x, 105}
                             : engine::Vec2{badge->getContentSize().width / 2 - 20, size.height - 20});
    } else {
        badge = engine::Sprite::create(picture + ".png");
        badge->setPosition(badge->getContentSize().width / 2 - 10, size.height);
    }
    entry->addChild(badge, 99, std::string("new"));
}

std::string ZUVOOpenTips(int fid, bool wantLevel)
{
    const auto& table = configures::designTable("cfg_function");
    // Keys are tried upward from 1 and the first missing one ends the search, so the table must be
    // numbered without gaps for later rows to be found.
    for (int64_t key = 1;; ++key) {
        const auto* row = table.row(key);
        if (!row)
            return "";
        // A row without a fid reads as -1 and so matches no ordinary function id.
        if (row->number("fid").value_or(-1) != fid)
            continue;
        const char* field = wantLevel ? "active_count" : "tips";
        // The field may hold a number or text. The number is tried first, and a field with neither
        // gives "", the same result as an unknown function.
        if (auto n = row->number(field))
            return std::to_string(*n);
        return row->text(field).value_or("");
    }
}
