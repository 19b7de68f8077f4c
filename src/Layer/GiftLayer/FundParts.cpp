/*
 * Turns server values into row states, list positions and a purchase decision, then applies them
 * to widgets. The state and position functions work from their arguments alone: a page can take
 * states from welfareStates or growthStates, find the row to show with firstOpen, turn it into a
 * scroll percent with jumpPercent, and draw each state with showState. Shared state comes in
 * through User, which buyFund reads for the VIP level and diamonds and setDot writes for the tab's
 * flag.
 */
#include "Layer/GiftLayer/FundParts.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using nlohmann::json;

namespace funds {

// A tier with no entry, or one that does not parse, starts at 0. Reaching pnum raises any state
// except 2 to 1, so a claimed tier stays claimed. With arg10 "2,0", 50 buyers and pnums 10, 50,
// 100 the result is 2, 1, 0.
std::vector<int> welfareStates(const json& arg10, int64_t buyers, const std::vector<int64_t>& pnums)
{
    std::vector<std::string> parts;
    if (arg10.is_string() || arg10.is_number())
        parts = ZUVOSplit(arg10.is_string() ? arg10.get<std::string>() : arg10.dump(), ',').value_or(parts);
    std::vector<int> states;
    for (size_t k = 0; k < pnums.size(); ++k) {
        int state = k < parts.size() ? tryServerWhole<int>(json(parts[k]), Whole::Floor).value_or(0) : 0;
        if (state != 2 && pnums[k] <= buyers)
            state = 1;
        states.push_back(state);
    }
    return states;
}

int64_t shownBuyers(int64_t count) { return std::clamp<int64_t>(count, 0, 9999); }

// VIP is tested first, so a player short of both is told about VIP. Exactly 1000 diamonds is
// enough.
Gate purchaseGate(int64_t vip, int64_t diamonds)
{
    if (vip < kVipNeeded)
        return Gate::NeedVip;
    return diamonds >= kPrice ? Gate::Buy : Gate::NeedDiamonds;
}

std::vector<int> growthStates(const json& record, int64_t ulv)
{
    std::vector<int> states;
    const bool bought = record.is_object() && record.contains("arg1");
    for (size_t i = 0; i < kGrowthRows.size(); ++i) {
        // Without arg1 the fund counts as not bought, and each row is unavailable whatever the
        // level.
        if (!bought) {
            states.push_back(1);
            continue;
        }
        const int value = ZUVORecordWhole<int>(record, ("arg" + std::to_string(i + 1)).c_str(), Whole::Floor);
        // A stored 0 means unclaimed, so the level decides; other values pass through. At level 22
        // with arg1 2 and the rest 0, the rows become 2, 0, 1, 1, 1, 1.
        states.push_back(value == 0 ? (ulv >= kGrowthRows[i].level ? 0 : 1) : value);
    }
    return states;
}

int firstOpen(const std::vector<int>& states, int cap)
{
    // Starts one past the end, so a fully claimed list of 6 gives 6 before the cap, and an empty
    // list gives 0.
    int position = static_cast<int>(states.size()) + 1;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] != 2) {
            position = static_cast<int>(i) + 1;
            break;
        }
    return std::min(position - 1, cap);
}

float jumpPercent(int f, float rowH, size_t n, float listH)
{
    const float room = static_cast<float>(n) * rowH - listH;
    if (room <= 0)
        return 0;
    // Six rows of 100 in a list of 400 leave 200 to scroll: row 1 gives 50, row 2 gives 100, and
    // later rows are held at 100.
    return std::min(100.f, static_cast<float>(f) * rowH / room * 100.f);
}

void buyFund(engine::Node* owner, std::function<void()> bought)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    const User& user = User::getInstance();
    switch (purchaseGate(user.vip, user.ug)) {
    case Gate::NeedVip: ZUVOPromptBox(ZUVOGetLanguage("ID11020")); return;
    case Gate::NeedDiamonds: ZUVOYuanbaoBuzu(); return;
    case Gate::Buy: break;
    }
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    auto done = [bought = std::move(bought)](const ServerResponse&) {
        ZUVOPromptBox(ZUVOGetLanguage("ID11018"));
        // The top bar takes a change, not a balance, hence the negative price.
        if (TopBar* top = ZUVOTopLayer())
            top->setDiamondNum(-kPrice);
        if (bought)
            bought();
    };
    if (owner)
        ZUVOCall("buyOpenFund").send(owner, done);
    else
        ZUVOCall("buyOpenFund").send(done);
}

void setDot(const engine::WeakPtr<engine::Node>& tab, const char* key, bool lit)
{
    // Stored before the tab is looked up, so the flag is kept even when the tab is gone.
    User::getInstance().ActivityHongdian[key] = lit;
    auto icon = tab.lock();
    if (!icon)
        return;
    auto dot = icon->getChildByName("new");
    if (!dot) {
        auto sprite = engine::Sprite::create("icon_new_2.png");
        const engine::Size size = icon->getContentSize();
        sprite->setPosition({size.width - 10, size.height - 10});
        icon->addChild(sprite, 10, std::string("new"));
        dot = sprite;
    }
    dot->setVisible(lit);
}

void stack(const engine::Ptr<ui::ScrollView>& list, const std::vector<engine::Ptr<ui::Widget>>& rows, float rowH)
{
    list->setInnerContainerSize({list->getContentSize().width, rowH * static_cast<float>(rows.size())});
    // Read back after the resize, so the rows hang from the height the container really has. With
    // 3 rows of 100 and a height of 300 they sit at 200, 100 and 0.
    const float top = list->getInnerContainer()->getContentSize().height;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setPosition({0, top - rowH * static_cast<float>(i + 1)});
}

void showState(const engine::Ptr<ui::Widget>& row, int state)
{
    auto button = ui::requireByName<ui::Button>(row, "Button_claim");
    button->setVisible(state != 2);
    // 0 and 1 swap meanings between welfare and growth rows, so both leave the button enabled.
    button->setEnabled(state == 1 || state == 0);
    ui::requireByName<ui::Widget>(row, "Image_claimed")->setVisible(state == 2);
}

} // namespace funds
