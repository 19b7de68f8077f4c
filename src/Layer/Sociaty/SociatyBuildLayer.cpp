/*
 * Drives two popups that show the level of the guild college and the guild shop and raise them:
 * SociatyBuildLayer handles both buildings, SkillSchool the one picked by its kind. Neither keeps
 * a level of its own; each fill reads the shared ZUVO_Club_Total record. An upgrade first compares
 * the level with the building's top level, then goes through raise(), which sends the request,
 * writes the new funds and level into that record when the reply comes, and calls back to redraw
 * the labels.
 */
#include "Layer/Sociaty/SociatyBuildLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Sociaty/SkillSchool.h"
#include "Layer/Sociaty/SociatyDonationLayer.h"
#include "Layer/Sociaty/SociatyDonationRank.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/Shared/SociatyRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

namespace {

// The name of a skill row the college level opens, "" when none.
std::string skillOpenedAt(int64_t collegeLevel)
{
    // The level must match exactly, and the first matching row wins. A row without a number counts
    // as -1, so it matches no real level.
    for (const auto& row : configures::designTable("cfg_club_skill").rows())
        if (row.number("needcslv").value_or(-1) == collegeLevel)
            return row.text("sname").value_or("");
    return "";
}

// A tag that is not in the layout is skipped silently.
void show(const Ptr<engine::Node>& root, int64_t tag, bool visible)
{
    if (auto n = ui::findByTag(root, tag))
        n->setVisible(visible);
}

// Raises one building: its cost comes from the table of the next level,
// taken from the funds once the server agreed.
void raise(engine::Node* owner, bool shop, std::function<void()> refill)
{
    // Points to a string literal, which lives as long as the program, so the reply callback can
    // hold the bare pointer.
    const char* key = shop ? "shoplv" : "schoollv";
    const int64_t next = ZUVOAddCounts(field(ZUVO_Club_Total, key), 1);
    // Fixed before the request goes out, so the amount taken belongs to the level asked for: at
    // level 4 it is the cost listed for level 5.
    const int64_t cost = shop ? sociaty::shopFunds(next) : sociaty::collegeFunds(next);
    ZUVOCall(shop ? "shopclub" : "schoolclub").send(owner, [key, cost, refill = std::move(refill)](const ServerResponse&) {
        // The reply's content is not read; the shared record is brought up to date by hand. The
        // test keeps the writes by key away from a value that is no object.
        if (ZUVO_Club_Total.is_object()) {
            // Both values are stored as text, and field() turns them back into numbers when the
            // labels are filled.
            ZUVO_Club_Total["cmoney"] = std::to_string(ZUVOSubCounts(field(ZUVO_Club_Total, "cmoney"), cost));
            ZUVO_Club_Total[key] = std::to_string(ZUVOAddCounts(field(ZUVO_Club_Total, key), 1));
        }
        // Last, because the refill reads the funds and the level just written.
        refill();
    });
}

} // namespace

Ptr<SociatyBuildLayer> SociatyBuildLayer::create()
{
    auto popup = std::make_shared<SociatyBuildLayer>();
    popup->setName("SociatyBuildLayer");
    auto layout = ui::loadLayout("SociatyBuildUI_2.json");
    popup->addChild(layout);
    // Required, since the button lookups below and initLabel() all search under this panel.
    popup->panel_ = ui::requireByTag<engine::Node>(layout, kPanelTag);
    std::weak_ptr<SociatyBuildLayer> weak = popup;
    auto button = [&](int64_t tag) { return ui::findByTag<ui::Widget>(popup->panel_, tag); };
    if (auto help = button(kHelpTag))
        help->setVisible(false);
    zuvo_ui::onRelease(button(kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kCollegeUpTag), [weak] {
        if (auto s = weak.lock())
            s->upgrade(false);
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kShopUpTag), [weak] {
        if (auto s = weak.lock())
            s->upgrade(true);
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kDonateTag), [weak] {
        // Added as a child, so it goes away together with this popup; the order of 10 puts it
        // above the layout.
        if (auto s = weak.lock())
            s->addChild(SociatyDonationLayer::create(), 10);
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kRankTag), [weak] {
        if (auto s = weak.lock())
            s->addChild(SociatyDonationRank::create(), 10);
    }, {.sound = ZUVO_Sound::faceclose});
    popup->initLabel();
    return popup;
}

// Runs on opening and again after each upgrade, so it sets visibility both ways and does not count
// on the state the layout was loaded with.
void SociatyBuildLayer::initLabel()
{
    const auto& p = panel_;
    sociaty::setLabel(p, kFundsTag, lang("ID2109") + "：" + std::to_string(field(ZUVO_Club_Total, "cmoney")));
    sociaty::setLabel(p, kGuildLevelTag, lang("ID2110") + "：" + std::to_string(field(ZUVO_Club_Total, "clv")));
    const int64_t college = field(ZUVO_Club_Total, "schoollv");
    const bool collegeTop = college >= sociaty::kTopCollegeLevel;
    // These four describe the next level and have nothing to say at the top. The need label is
    // left out of the list because it then carries the top-level text.
    for (int64_t tag : {kCollegeLevelTag, kCollegeCaptionTag, kNextSkillTag, kCollegeCostTag})
        show(p, tag, !collegeTop);
    if (collegeTop) {
        sociaty::setLabel(p, kCollegeNeedTag, lang("ID2133"));
    } else {
        // The line with the level shows the present one, the others the next: at college level 3
        // they give the skill, the funds and the guild level of level 4.
        const int64_t next = college + 1;
        sociaty::setLabel(p, kCollegeLevelTag, "Lv." + std::to_string(college) + lang("ID2111"));
        sociaty::setLabel(p, kCollegeCaptionTag, lang("ID2113") + "：");
        // If no skill opens at that level, the label is emptied.
        sociaty::setLabel(p, kNextSkillTag, skillOpenedAt(next));
        sociaty::setLabel(p, kCollegeCostTag, lang("ID2115") + "：" + std::to_string(sociaty::collegeFunds(next)));
        sociaty::setLabel(p, kCollegeNeedTag,
                          lang("ID2110") + lang("ID2116") + "：" + std::to_string(sociaty::collegeGuildLevel(next)));
    }
    const int64_t shop = field(ZUVO_Club_Total, "shoplv");
    const bool shopTop = shop >= sociaty::kTopShopLevel;
    for (int64_t tag : {kShopLevelTag, kShopCaptionTag, kNextShopTag, kShopCostTag})
        show(p, tag, !shopTop);
    if (shopTop) {
        sociaty::setLabel(p, kShopNeedTag, lang("ID2134"));
    } else {
        const int64_t next = shop + 1;
        sociaty::setLabel(p, kShopLevelTag, "Lv." + std::to_string(shop) + lang("ID2112"));
        // The loop above has just shown these two along with the rest, so they have to be hidden
        // after it; below the top level the shop fills neither.
        show(p, kShopCaptionTag, false);
        show(p, kNextShopTag, false);
        sociaty::setLabel(p, kShopCostTag, lang("ID2115") + "：" + std::to_string(sociaty::shopFunds(next)));
        // What the next level asks, as for the college.
        sociaty::setLabel(p, kShopNeedTag, lang("ID2110") + lang("ID2116") + "：" + std::to_string(sociaty::shopGuildLevel(next)));
    }
}

void SociatyBuildLayer::upgrade(bool shop)
{
    // One limit for each building, the one its labels go to.
    const int64_t level = field(ZUVO_Club_Total, shop ? "shoplv" : "schoollv");
    // The comparison also catches a level above the top. Nothing is sent in that case.
    if (level >= (shop ? sociaty::kTopShopLevel : sociaty::kTopCollegeLevel)) {
        ZUVOPromptBox(lang(shop ? "IDL7021" : "IDL7020"));
        return;
    }
    // The popup can be closed before the reply arrives. The record is then still updated by
    // raise() if the callback runs, and the refill does nothing.
    auto weak = weakSelf<SociatyBuildLayer>();
    raise(this, shop, [weak] {
        if (auto s = weak.lock())
            s->initLabel();
    });
}

Ptr<SkillSchool> SkillSchool::create(int kind)
{
    auto popup = std::make_shared<SkillSchool>();
    popup->setName("SkillSchool");
    // Any kind other than 2 becomes the college, so the rest of the class needs to test for 2
    // alone.
    popup->kind_ = kind == 2 ? 2 : 1;
    auto layout = ui::loadLayout("skillschool.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByName<engine::Node>(layout, "Panel_lay");
    std::weak_ptr<SkillSchool> weak = popup;
    const bool shop = popup->kind_ == 2;
    sociaty::setLabel(popup->panel_, "font_titile", shop ? "贡献商店" : "技能学院");
    auto up = ui::findByName<ui::Widget>(popup->panel_, "Btn_UpLv");
    auto second = ui::findByName<ui::Widget>(popup->panel_, "Btn_shop");
    ZUVOButtonAddText("升级", up.get());
    ZUVOButtonAddText(shop ? "兑换" : "学习", second.get());
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(popup->panel_, "Button_close"), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(up, [weak] {
        if (auto s = weak.lock())
            s->upgrade();
    }, {.sound = ZUVO_Sound::faceclose});
    // Needs no pointer to the popup: it captures just the building and passes the shared records
    // as they are at the time of the click, so an upgrade made meanwhile is included.
    zuvo_ui::onRelease(second, [shop] {
        ZUVOOpenPopup("showSociatyAlertView", {.kind = shop ? 4 : 2, .data = {ZUVO_Club_Person, ZUVO_Club_Total}});
    }, {.sound = ZUVO_Sound::faceclose});
    popup->fill();
    return popup;
}

void SkillSchool::fill()
{
    const auto& p = panel_;
    const bool shop = kind_ == 2;
    sociaty::setLabel(p, "text_gold", lang("ID2109") + "：" + std::to_string(field(ZUVO_Club_Total, "cmoney")));
    sociaty::setLabel(p, "text_lv", lang("ID2110") + "：" + std::to_string(field(ZUVO_Club_Total, "clv")));
    const int64_t level = field(ZUVO_Club_Total, shop ? "shoplv" : "schoollv");
    const bool top = level >= (shop ? sociaty::kTopShopLevel : sociaty::kTopCollegeLevel);
    sociaty::setLabel(p, "text_school", "Lv." + std::to_string(level) + lang(shop ? "ID2112" : "ID2111"));
    // Hidden at the top level and shown below it. "text_next" is not among them, as it carries the
    // top-level text and is handled apart.
    for (const char* name : {"text_xugold", "text_xulv", "text_nextskill"})
        if (auto n = ui::findByName(p, name))
            n->setVisible(!top);
    auto nextLine = ui::findByName(p, "text_next");
    if (top) {
        if (nextLine)
            nextLine->setVisible(true);
        sociaty::setLabel(p, "text_next", lang(shop ? "ID2134" : "ID2133"));
        return;
    }
    // The costs and needs below are those of the level to be reached, while "text_school" above
    // shows the present one.
    const int64_t next = ZUVOAddCounts(level, 1);
    const int64_t cost = shop ? sociaty::shopFunds(next) : sociaty::collegeFunds(next);
    const int64_t need = shop ? sociaty::shopGuildLevel(next) : sociaty::collegeGuildLevel(next);
    sociaty::setLabel(p, "text_xugold", lang("ID2115") + "：" + std::to_string(cost));
    sociaty::setLabel(p, "text_xulv", lang("ID2110") + lang("ID2116") + "：" + std::to_string(need));
    if (shop) {
        if (nextLine)
            nextLine->setVisible(false);
        // The number put into the text is five times the present level, not the next: level 3
        // gives 15.
        sociaty::setLabel(p, "text_nextskill", sociaty::format(lang("ID3260"), {std::to_string(ZUVOMulCounts(5, level))}));
    } else {
        if (nextLine)
            nextLine->setVisible(true);
        sociaty::setLabel(p, "text_next", lang("ID2113") + "：");
        if (const std::string name = skillOpenedAt(next); !name.empty())
            sociaty::setLabel(p, "text_nextskill", name);
    }
}

void SkillSchool::upgrade()
{
    const bool shop = kind_ == 2;
    const int64_t level = field(ZUVO_Club_Total, shop ? "shoplv" : "schoollv");
    // Uses the same limits as fill(), so the prompt appears exactly when the label shows the
    // top-level text.
    if (level >= (shop ? sociaty::kTopShopLevel : sociaty::kTopCollegeLevel)) {
        ZUVOPromptBox(lang(shop ? "ID2134" : "ID2133"));
        return;
    }
    auto weak = weakSelf<SkillSchool>();
    // raise() changes only the shared record; this callback brings the new values into the popup,
    // provided it is still open.
    raise(this, shop, [weak] {
        if (auto s = weak.lock())
            s->fill();
    });
}
