/*
 * Builds a small icon out of a frame, a picture and an optional count badge. updateInfo clears the
 * node and picks one of three looks from the id and the data: equipment, item or general. Each
 * look works out its file names and hands them to showTableEquip or showEmptyTemplate, which add
 * the children around the node's origin and set realSize_. The badge's place and
 * setScaleByWidthAndHeight both depend on that size, so it has to be set before either is used.
 * Once the node enters a scene, the count is enlarged if the icon is drawn small.
 */
#include "Layer/BackpackLayer/ItemShow.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"

using nlohmann::json;

namespace {

// The count's font size, also taken as its text height when keepCountReadable fits it into the
// strip.
constexpr float kCountSize = 18;

// The fields of a design row that the looks read, as a record would carry them.
json rowFields(const configures::DesignRow* row, std::initializer_list<const char*> names)
{
    json out = json::object();
    if (!row)
        return out;
    // A column is taken as a number if it reads as one, else as text, and is left out when it is
    // neither. A missing row gives an empty object, which showEquipment ignores.
    for (const char* name : names) {
        if (auto n = row->number(name))
            out[name] = *n;
        else if (auto t = row->text(name))
            out[name] = *t;
    }
    return out;
}

json equipRow(int64_t id) { return rowFields(configures::designRow("cfg_equip", id), {"eid", "ename", "star", "picindex"}); }

json partnerRow(int64_t id) { return rowFields(configures::designRow("cfg_partner", id), {"partnerid", "rare", "picuse"}); }

bool isRecord(const json& data) { return data.is_object(); }

} // namespace

engine::Ptr<ItemShow> ItemShow::create(const json& id, const json& data)
{
    // A shared pointer must own the node before updateInfo runs, since makeIcon takes a weak
    // pointer to it.
    auto node = std::make_shared<ItemShow>();
    node->setCascadeOpacityEnabled(true);
    node->updateInfo(id, data);
    return node;
}

// Can be called again on a live icon. It puts the scale back to 1 and turns touch on again, so a
// caller that had changed either must set it anew afterwards.
void ItemShow::updateInfo(const json& id, const json& data)
{
    id_.reset();
    if (auto n = tryServerWhole(id, Whole::Truncate)) {
        // An id neither table knows is dropped: the data then names a general.
        if (configures::designRow("cfg_item", *n) || configures::designRow("cfg_equip", *n))
            id_ = *n;
    }
    moreData_ = data;
    removeAllChildren();
    setScale(1);
    isTouchListen_ = true;
    square_ = false;
    realSize_ = {};
    itemid_.reset();
    iconName_.clear();
    frame_.clear();
    icon_.clear();
    badge_.clear();
    iconImage_.reset();
    badgeNode_.reset();
    countLabel_.reset();
    if (id_) {
        // The equipment table is asked first: an id found in both tables is shown as equipment.
        if (configures::designRow("cfg_equip", *id_)) {
            showEquipment(isRecord(data) ? data : equipRow(*id_));
        } else if (*id_ == 6) {
            // For id 6 the data names the piece, as a record or as a design id. With neither,
            // nothing is drawn.
            if (isRecord(data))
                showEquipment(data);
            else if (auto design = tryServerWhole(data, Whole::Truncate))
                showEquipment(equipRow(*design));
        } else {
            showItem();
        }
        return;
    }
    if (isRecord(data))
        showPartner(data);
    else if (auto general = tryServerWhole(data, Whole::Truncate); general && configures::designRow("cfg_partner", *general))
        showPartner(partnerRow(*general));
}

void ItemShow::showEquipment(const json& row)
{
    // Returning here leaves realSize_ at zero, and setScaleByWidthAndHeight then does nothing.
    if (!row.is_object() || row.empty())
        return;
    const std::string icon = ZUVORecordText(row, "picindex") + ".png";
    // Without an eid itemid_ stays empty, and a press shows no tooltip.
    if (row.contains("eid"))
        itemid_ = ZUVORecordText(row, "eid");
    iconName_ = icon;
    showTableEquip(ZUVOGetEquipmentBgStr(row), icon, ZUVORecordText(row, "ename"));
}

void ItemShow::showItem()
{
    const int64_t id = *id_;
    const std::string icon = ZUVOGetItemIconPngStr(id);
    // Only a number or a text becomes the count; null or an object gives an icon without a badge.
    const std::string text = moreData_.is_number() || moreData_.is_string() ? serverText(moreData_) : "";
    itemid_ = std::to_string(id);
    if (id >= 90001 && id <= 99999) {
        showEmptyTemplate(ZUVOGetItemBgStr(id), icon, text, 0.88f, 0.88f);
        return;
    }
    // Ids not listed below keep their picture at full size.
    float scale = 1;
    if (id == 512)
        scale = 0.8f;
    else if (id == 18006)
        scale = 1;
    else if (id >= 501 && id <= 505)
        scale = 0.9f;
    else if (id >= 96 && id <= 99)
        scale = 0.6f;
    else if (id == 1 || id == 2)
        scale = 0.5f;
    showTableEquip(ZUVOGetItemBgStr(id), icon, text, scale);
}

void ItemShow::showPartner(const json& row)
{
    static const char* frames[] = {"table_tujian_lv1.png", "table_tujian_lan1.png", "table_tujian_zi1.png",
                                   "table_tujian_cheng1.png"};
    const int rare = ZUVORecordWhole<int>(row, "rare", Whole::Truncate, 1);
    // Rarities outside 1 to 4 take the nearest frame: 7 is drawn with the fourth, 0 with the
    // first.
    const std::string frame = frames[std::clamp(rare, 1, 4) - 1];
    char head[32];
    // Only the last three digits of picuse count: 12045 gives role_head_045.png.
    std::snprintf(head, sizeof head, "role_head_%03d.png",
                  static_cast<int>(ZUVORecordWhole(row, "picuse", Whole::Truncate) % 1000));
    showEmptyTemplate(frame, head, "", 1.2f);
    setTouchEventEnable(false);
}

engine::Ptr<ui::ImageView> ItemShow::makeIcon(const std::string& icon, float scale)
{
    auto image = ui::ImageView::create(icon);
    image->setName("IconImage");
    image->setScale(scale);
    image->setTouchEnabled(isTouchListen_);
    // The node owns the image and the image owns this listener, so a strong pointer here would
    // close a cycle and neither would be freed.
    auto weak = weakSelf<ItemShow>();
    image->addTouchEventListener([weak](ui::Widget* sender, ui::TouchEventType) {
        auto self = weak.lock();
        if (!self || !self->itemid_ || !self->isTouchListen_)
            return;
        // The event type is not tested, so the tooltip code is told of the release as well as the
        // press.
        ExplainBoxButton(sender, *self->itemid_, self->iconName_);
    });
    icon_ = icon;
    iconScale_ = scale;
    iconImage_ = image;
    return image;
}

void ItemShow::addBadge(const std::string& text)
{
    if (text.empty())
        return;
    badge_ = text;
    auto badge = engine::Sprite::create("bg_tx.png");
    // The strip's centre sits 24 above the frame's lower edge: a height of 100 gives -26.
    badge->setPosition(0, -realSize_.height / 2 + 24);
    auto label = engine::Label::createWithTTF(text, ZUVOLanguage::SimpleChineseTTF, kCountSize);
    label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(label);
    addChild(badge, 3);
    badgeNode_ = badge;
    countLabel_ = label;
}

void ItemShow::onEnter()
{
    // The count is fitted on entering and not on creation, because the scales of the parents count
    // too and are known only once the icon has its place.
    engine::Node::onEnter();
    keepCountReadable();
}

// A view drawn small on its place keeps its count at the count's own size,
// as far as the count's strip holds it.
void ItemShow::keepCountReadable()
{
    if (!badgeNode_ || !countLabel_)
        return;
    // Undoes an earlier enlargement, so an icon that now needs none goes back to normal.
    countLabel_->setScale(1);
    // The height of a unit square in world space is the scale at which the icon is really drawn.
    const float drawn = nodeToWorldTransform().apply(engine::Rect(0, 0, 1, 1)).size.height;
    const engine::Size strip = badgeNode_->getContentSize(), count = countLabel_->getContentSize();
    if (drawn <= 0 || drawn >= 1 || count.width <= 0 || count.height <= 0)
        return;
    // Drawn at 0.5 the count would need scale 2, but a strip 27 high allows only 27 / 18 = 1.5, so
    // 1.5 is used if the width permits. The result never falls below 1, even for a count wider
    // than the strip.
    const float fit = std::min((strip.width - 4) / count.width, strip.height / kCountSize);
    countLabel_->setScale(std::max(1.f, std::min(1 / drawn, fit)));
}

void ItemShow::showTableEquip(const std::string& frame, const std::string& icon, const std::string& text, float iconScale)
{
    auto back = engine::Sprite::create(frame);
    frame_ = frame;
    addChild(back, 0);
    addChild(makeIcon(icon, iconScale), 1);
    // Must come before addBadge, which reads the height.
    realSize_ = {back->getContentSize().width * back->getScaleX(), back->getContentSize().height * back->getScaleY()};
    addBadge(text);
}

void ItemShow::showEmptyTemplate(const std::string& frame, const std::string& icon, const std::string& text, float iconScale,
                                 float frameScale)
{
    square_ = true;
    auto back = engine::Sprite::create(frame);
    frame_ = frame;
    back->setScale(frameScale);
    realSize_ = {back->getContentSize().width * frameScale, back->getContentSize().height * frameScale};
    // From back to front: a black ground, the picture, the frame and then the badge, whereas
    // showTableEquip puts the frame behind the picture. The ground is moved by half its size to
    // centre it on the origin.
    auto black = engine::LayerColor::create({0, 0, 0, 255}, realSize_.width, realSize_.height);
    black->setPosition(-realSize_.width / 2, -realSize_.height / 2);
    addChild(black, -1);
    addChild(makeIcon(icon, iconScale), 0);
    addChild(back, 1);
    addBadge(text);
}

void ItemShow::setScaleByWidthAndHeight(float w, std::optional<float> h)
{
    if (realSize_.width <= 0 || realSize_.height <= 0)
        return;
    // The axes are scaled separately, with w standing in for a missing h: a 100 by 80 icon at w 50
    // gets 0.5 and 0.625, which makes it square.
    setScale(w / realSize_.width, h.value_or(w) / realSize_.height);
}

void ItemShow::setTouchEventEnable(bool flag)
{
    // The flag is stored as well as passed on, since the icon's listener checks it at each event.
    isTouchListen_ = flag;
    if (iconImage_)
        iconImage_->setTouchEnabled(flag);
}
