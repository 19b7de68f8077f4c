/*
 * Sorts the bag's pieces into groups by slot, colour and artifact growth, and offers a button for
 * each group. build fills the groups before it wires the buttons, because their labels show the
 * group sizes. A touch leads to choose, which removes the cells outside the group from the shared
 * cache, sends the group's list to the bag by event and closes the popup.
 */
#include "Layer/BackpackLayer/BackpackSelect.h"

#include <algorithm>

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// Pairs a button's tag, which is also the key of its group, with the language id of its label.
struct Button {
    int64_t tag;
    const char* text;
};
// Slots 1 to 14 in use, the colours, the artifacts and the whole bag.
constexpr Button kSlots[] = {{4008, "ID1004"}, {4009, "ID1005"}, {4012, "ID1006"}, {4010, "ID1009"}, {4017, "ID1008"},
                             {4011, "ID10013"}, {4013, "ID10012"}, {4015, "ID10011"}, {4016, "ID10010"}, {4014, "ID1007"}};
// Runs parallel to kSlots by index, so both need the same length and order: index 3 pairs etype 5
// with button 4010.
constexpr int kSlotTypes[] = {1, 2, 3, 5, 6, 7, 8, 10, 12, 14};
// Indexed by star, so the order matters: star 1 is button 4021.
constexpr Button kColours[] = {{4018, "ID2001"}, {4021, "ID2002"}, {4022, "ID2003"}, {4019, "ID2004"}, {4020, "ID2005"}};
constexpr Button kArtifacts{4023, "ID2006"}, kAll{4024, "ID2007"};

int64_t eidOf(const json& piece) { return ZUVORecordWhole(piece, "eid", Whole::Truncate); }

} // namespace

Ptr<BackpackSelect> BackpackSelect::create()
{
    auto popup = std::make_shared<BackpackSelect>();
    popup->setName("BackpackSelect");
    popup->build();
    return popup;
}

// The pointer leads into groups_ and is good only as long as the popup lives.
const json* BackpackSelect::group(int64_t tag) const
{
    auto it = groups_.find(tag);
    return it == groups_.end() ? nullptr : &it->second;
}

void BackpackSelect::build()
{
    // Each group starts as an empty array, so a button without pieces shows x0 and choosing it
    // gives an empty grid.
    for (size_t i = 0; i < std::size(kSlots); ++i)
        groups_[kSlots[i].tag] = json::array();
    for (const auto& c : kColours)
        groups_[c.tag] = json::array();
    groups_[kArtifacts.tag] = json::array();
    // The groups are copies taken when the popup opens; later changes to the bag don't reach them.
    groups_[kAll.tag] = ZUVO_Bag_Equipment;
    // A piece can be in several groups: etype 5, star 2 and a nonzero advlv put it under 4010,
    // 4022 and 4023 as well as under 4024. A star that is missing or above 4 gives no colour
    // group.
    for (const auto& piece : ZUVO_Bag_Equipment) {
        const int slot = ZUVORecordWhole<int>(piece, "etype", Whole::Truncate);
        for (size_t i = 0; i < std::size(kSlots); ++i)
            if (kSlotTypes[i] == slot)
                groups_[kSlots[i].tag].push_back(piece);
        const int star = ZUVORecordWhole<int>(piece, "star", Whole::Truncate, -1);
        if (star >= 0 && star < 5)
            groups_[kColours[star].tag].push_back(piece);
        if (ZUVORecordNumber(piece, "advlv") != 0)
            groups_[kArtifacts.tag].push_back(piece);
    }
    layout_ = ui::loadLayout("BackpackUI_3.json");
    addChild(layout_);
    auto panel = ui::findByTag(layout_, 1000);
    auto weak = weakSelf<BackpackSelect>();
    auto wire = [&](int64_t tag, const char* text) {
        auto button = panel ? ui::findByTag<ui::Widget>(panel, tag) : nullptr;
        if (!button)
            return;
        if (text)
            selectType(button, ZUVOGetLanguage(text) + "x" + std::to_string(groups_[tag].size()));
        button->setTouchEnabled(true);
        zuvo_ui::onRelease(button, [weak, tag] {
            auto self = weak.lock();
            if (!self)
                return;
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            // Tag 4003 has no group and no label; it just closes the popup.
            if (tag == 4003)
                self->removeFromParent();
            else
                self->choose(tag);
        }, {.feedback = false});
    };
    for (const auto& b : kSlots)
        wire(b.tag, b.text);
    for (const auto& b : kColours)
        wire(b.tag, b.text);
    wire(kArtifacts.tag, kArtifacts.text);
    wire(kAll.tag, kAll.text);
    wire(4003, nullptr);
}

void BackpackSelect::selectType(const Ptr<ui::Widget>& button, const std::string& text)
{
    auto label = engine::Label::createWithTTF(text, ZUVOLanguage::SimpleChineseTTF, 20);
    label->enableShadow({0, 0, 0, 255}, {2, -2});
    const auto size = button->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    button->addChild(label, 2);
}

void BackpackSelect::choose(int64_t tag)
{
    const json* chosen = group(tag);
    if (!chosen)
        return;
    // An own copy, so the list doesn't depend on groups_ while cells are removed and the event
    // runs.
    const json list = *chosen;
    std::vector<int64_t> keep;
    for (const auto& piece : list)
        keep.push_back(eidOf(piece));
    // Cells outside the group leave both the grid and the cache, since initEquipment wouldn't take
    // them away. They are created again when a later list includes their pieces.
    for (auto it = ZUVO_Bag_Sprite.begin(); it != ZUVO_Bag_Sprite.end();) {
        auto cell = std::dynamic_pointer_cast<EquipmentSprite>(it->second);
        const bool in = cell && std::find(keep.begin(), keep.end(), eidOf(cell->Equipment)) != keep.end();
        if (in) {
            ++it;
            continue;
        }
        if (it->second)
            it->second->removeFromParent();
        it = ZUVO_Bag_Sprite.erase(it);
    }
    // Keeps the popup alive to the end of the method, as removeFromParent may drop the last other
    // reference.
    auto hold = shared_from_this();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent("refreshEquipmentByType", json{{"_table", list}});
    removeFromParent();
}
