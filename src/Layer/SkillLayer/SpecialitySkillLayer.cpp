/*
 * Runs the rune popup, whose three tabs draw runes, fuse or split held ones, and exchange
 * fragments for a chosen rune. init wires the widgets once; after that selectTab shows one panel
 * and refreshes it. Taps lead to requests through ZUVOCall. A draw or exchange reply replaces the
 * shared ZUVO_Skill_Data record, from which prices, markers and the fragment count are read, while
 * a fusion reply is booked by helpers. The fusion panel keeps its pick in fusionTable, whose order
 * matches the five rune buttons. Widget callbacks hold the layer weakly, so they do not keep it
 * alive.
 */
#include "Layer/SkillLayer/SpecialitySkillLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/Shared/SkillRules.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "Singleton/ZUVOEffects.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

constexpr int64_t kRoot = 15001, kDrawPanel = 15012, kFusionPanel = 15013, kExchangePanel = 15014;
// Entry n belongs to tab n + 1, here and in kTabTexts, so the orders must change together.
constexpr int64_t kTabButtons[] = {15007, 15008, 15009};
// Each pair holds the caption of the selected tab first and that of an unselected tab second.
constexpr const char* kTabTexts[][2] = {{"text_fuwengoumai_01.png", "text_fuwengoumai_02.png"},
                                        {"text_fuwenronghe_01.png", "text_fuwenronghe_02.png"},
                                        {"text_fuwenduihuan_01.png", "text_fuwenduihuan_02.png"}};
// Indexed by id / 1000 - 21, so a rune 22034 takes the second picture.
constexpr const char* kKindIcons[] = {"icon_fuwen_jian.png", "icon_fuwen_gong.png", "icon_fuwen_shan.png"};
// Indexed by the job's rune kind minus 21, which expects kinds 21 to 23; the level fills in the
// %d.
constexpr const char* kExchangeIcons[] = {"icon_zhan_%d.png", "icon_gong_%d.png", "icon_fa_%d.png"};
constexpr const char* kLevelFrames[] = {"icon_fuwen_1.png", "icon_fuwen_2.png", "icon_fuwen_3.png", "icon_fuwen_4.png",
                                        "icon_fuwen_5.png"};

// A missing row and a missing field both give an empty text, so callers can pass the result
// straight to a label.
std::string skillText(int64_t id, const char* field)
{
    const auto* row = configures::designRow("cfg_skill", id);
    return row ? row->text(field).value_or("") : "";
}

// Every entry of a draw result, read before anything is booked.
json drawResults(const Reply& list)
{
    list.list();
    json out = json::array();
    // Reply entries are counted from 1, so the last index is size() itself.
    for (size_t i = 1; i <= list.size(); ++i) {
        const Reply entry = list[static_cast<int>(i)];
        out.push_back({{"itemid", serverWhole(entry["itemid"].json(), Whole::Truncate, "itemid")},
                       {"count", serverWhole(entry["itemcount"].json(), Whole::Floor, "itemcount")}});
    }
    return out;
}

Ptr<ui::Text> label(const std::string& s, float size)
{
    auto t = ui::Text::create(s, ZUVOLanguage::SimpleChineseTTF, size);
    t->setColor(ZUVO_FontColoer);
    return t;
}

// Without a main screen the lines are dropped.
void promptLines(const std::vector<std::string>& lines)
{
    if (auto main = ZUVOMainScreen())
        main->addOthePromptBox(lines, 2);
}

} // namespace

// init hands out weak pointers to the layer, so it runs only after the shared pointer owns the
// object.
Ptr<SpecialitySkillLayer> SpecialitySkillLayer::create()
{
    auto layer = std::make_shared<SpecialitySkillLayer>();
    layer->init();
    return layer;
}

Ptr<ui::Widget> SpecialitySkillLayer::panel(int64_t tag) const { return root_ ? child(root_, tag) : nullptr; }

// Each cell carries its rune id as its tag, so the tags in list order are the runes on offer. The
// result is empty when the list is not found or no level has been built.
std::vector<int64_t> SpecialitySkillLayer::exchangeRows() const
{
    std::vector<int64_t> rows;
    auto list = std::dynamic_pointer_cast<ui::ListView>(child(panel(kExchangePanel), 8));
    if (list)
        for (const auto& item : list->getItems())
            rows.push_back(item->getTag());
    return rows;
}

void SpecialitySkillLayer::init()
{
    layout_ = ui::loadLayout("SpecialitySkillUI_1.json");
    addChild(layout_);
    root_ = child(layout_, kRoot);
    auto weak = weakSelf<SpecialitySkillLayer>();
    // The layer owns the widget and the widget owns this callback, so a strong pointer here would
    // form a cycle and the layer would never be freed.
    auto tap = [weak](const Ptr<ui::Widget>& w, std::function<void(SpecialitySkillLayer&)> fn) {
        onRelease(w, [weak, fn] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto s = weak.lock())
                fn(*s);
        });
    };
    for (int n = 0; n < 3; ++n)
        tap(child(root_, kTabButtons[n]), [n](SpecialitySkillLayer& s) { s.selectTab(n + 1); });
    auto draw = panel(kDrawPanel);
    tap(child(draw, 15005), [](SpecialitySkillLayer& s) { s.close(); });
    tap(named(panel(kExchangePanel), "Button_5_0"), [](SpecialitySkillLayer& s) { s.close(); });
    tap(child(draw, 15003), [](SpecialitySkillLayer&) {
        std::vector<std::string> lines;
        if (const auto* help = configures::designRow("cfg_help", "HID9"))
            lines = help->lines();
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), lines);
    });
    initRuneBuy();
    freeMarker();
    InitRuneFusion();
    initExchange();
    for (int64_t t : {kFusionPanel, kExchangePanel})
        if (auto p = panel(t))
            p->setVisible(false);
    if (auto p = panel(kDrawPanel))
        p->setVisible(true);
    // selectTab is not called during the build, so the look of the first tab is set by hand: n ==
    // 0 gets the selected pictures. No button is moved or renamed here, which the height
    // bookkeeping in selectTab relies on.
    for (int n = 0; n < 3; ++n)
        if (auto b = child(root_, kTabButtons[n])) {
            if (auto button = std::dynamic_pointer_cast<ui::Button>(b))
                button->loadTextures(n == 0 ? "btn_items__01.png" : "btn_items__02.png",
                                     n == 0 ? "btn_items__01.png" : "btn_items__02.png", "btn_items__01.png");
            loadImage(named(b, "Image_text"), kTabTexts[n][n == 0 ? 0 : 1]);
        }
}

// The event goes out first. Removal may drop the parent's reference to the layer, so it stays the
// last step.
void SpecialitySkillLayer::close()
{
    ZUVODispatchEvent(ZUVOEvent::refresduihuan);
    removeFromParent();
}

void SpecialitySkillLayer::setduihuan()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    selectTab(Exchange);
}

void SpecialitySkillLayer::selectTab(int tab)
{
    // Tapping the open tab again changes nothing, so a fusion pick survives it. The range check
    // keeps the tab within the three entries of the tables.
    if (tab == tab_ || tab < Draw || tab > Exchange)
        return;
    tab_ = tab;
    for (int n = 0; n < 3; ++n) {
        auto b = child(root_, kTabButtons[n]);
        if (!b)
            continue;
        const bool current = n + 1 == tab;
        if (auto button = std::dynamic_pointer_cast<ui::Button>(b))
            button->loadTextures(current ? "btn_items__01.png" : "btn_items__02.png",
                                 current ? "btn_items__01.png" : "btn_items__02.png", "btn_items__01.png");
        // The node's name records whether the button already stands 2 higher, so shifts do not add
        // up. A button at y 100 goes to 102 when selected and returns to 100 when another tab is
        // chosen. One that was never raised, like the first tab after the build, is not lowered.
        b->setPositionY(b->getPositionY() + (current ? 2.f : 0.f) - (b->getName() == "raised" ? 2.f : 0.f));
        b->setName(current ? "raised" : "flat");
        loadImage(named(b, "Image_text"), kTabTexts[n][current ? 0 : 1]);
    }
    // This order must match the tab numbers, since entry n is shown for tab n + 1.
    const int64_t panels[] = {kDrawPanel, kFusionPanel, kExchangePanel};
    for (int n = 0; n < 3; ++n)
        if (auto p = panel(panels[n]))
            p->setVisible(n + 1 == tab);
    // Each panel is refreshed on opening, as the record may have changed while another tab was
    // shown: a draw or an exchange replaces it.
    if (tab == Draw)
        freeMarker();
    else if (tab == Fusion)
        fusionRefreshFunc();
    else
        exchangeRefreshFunc();
}

// ---- draw ----

void SpecialitySkillLayer::initRuneBuy()
{
    auto draw = panel(kDrawPanel);
    auto single = child(draw, 3), ten = child(draw, 4);
    ZUVOGrowthButtonText("符文单抽", single.get());
    ZUVOGrowthButtonText("符文十连", ten.get());
    auto weak = weakSelf<SpecialitySkillLayer>();
    onRelease(single, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto s = weak.lock())
            s->tapSingle();
    });
    onRelease(ten, [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto s = weak.lock())
            s->tapTen();
    });
    // The badge shows only while the record counts no ten-draw; sendDraw hides it again during the
    // life of the popup.
    if (auto badge = named(draw, "Image_lianchou"))
        badge->setVisible(ZUVORecordWhole(ZUVO_Skill_Data, "tentake", Whole::Floor) == 0);
}

// Only ever hides the marker, once the record counts a draw for today. It is called after the
// build, on opening the tab and after each draw.
void SpecialitySkillLayer::freeMarker()
{
    if (ZUVORecordWhole(ZUVO_Skill_Data, "todaytake", Whole::Floor) > 0)
        if (auto marker = child(panel(kDrawPanel), 2))
            marker->setVisible(false);
}

void SpecialitySkillLayer::tapSingle()
{
    // With no draw counted today the request goes out at once. Later draws first show their price
    // in a dialog and are sent from its right button.
    if (ZUVORecordWhole(ZUVO_Skill_Data, "todaytake", Whole::Floor) <= 0) {
        sendDraw(1);
        return;
    }
    auto weak = weakSelf<SpecialitySkillLayer>();
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3158"), {ZUVORuneDrawPrice(1, ZUVO_Skill_Data), 1});
    params.rightButtonCallBack = [weak] {
        if (auto s = weak.lock())
            s->sendDraw(1);
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

void SpecialitySkillLayer::tapTen()
{
    auto weak = weakSelf<SpecialitySkillLayer>();
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3158"), {ZUVORuneDrawPrice(10, ZUVO_Skill_Data), 10});
    params.rightButtonCallBack = [weak] {
        // The argument is the kind, not the count: 2 makes sendDraw ask for ten runes.
        if (auto s = weak.lock())
            s->sendDraw(2);
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

// Kind 1 draws one rune and kind 2 draws ten. Nothing is booked until the reply has arrived and
// been read.
void SpecialitySkillLayer::sendDraw(int kind)
{
    drawKind_ = kind;
    ZUVOCall("takeRune", kind == 1 ? "[1]" : "[10]").send(this, [this, kind](const ServerResponse& reply) {
        // The results and the record are both read and checked before the first change, so a
        // damaged reply throws while the diamonds and the old record are still as they were.
        const json results = drawResults(reply[2][2]);
        const json record = reply[2][3].json();
        if (!record.is_object())
            throw engine::GameError("takeRune: the skill record is no record");
        // Charged by the record as it stood before this draw.
        const int64_t price = ZUVORuneDrawPrice(kind == 1 ? 1 : 10, ZUVO_Skill_Data);
        // A price of zero leaves the diamond display alone; otherwise it is passed on as a
        // negative change.
        if (price > 0)
            if (auto top = ZUVOTopLayer())
                top->setDiamondNum(-price);
        // The badge goes only when the ten-draw was charged at exactly 1500, judged by the price
        // taken from the old record.
        if (kind == 2 && price == 1500)
            if (auto badge = named(panel(kDrawPanel), "Image_lianchou"))
                badge->setVisible(false);
        // freeMarker reads the shared record, so the new one must be in place before it is called.
        ZUVO_Skill_Data = record;
        freeMarker();
        playSkill(results);
        // The entries are handed over last drawn first: results A, B, C go on as C, B, A. The
        // presentation above keeps the order of the reply.
        json reversed = json::array();
        for (auto it = results.rbegin(); it != results.rend(); ++it)
            reversed.push_back(*it);
        ZUVOItemDeductTable(reversed);
    });
}

// Builds the whole presentation as one sequence on the effect sprite: the opening animation, then
// a step and a pause per rune, then the clean-up. The method itself returns at once, and
// presenting_ stays true until the clean-up step runs.
void SpecialitySkillLayer::playSkill(const json& results)
{
    auto main = ZUVOMainScreen();
    if (main)
        main->createSwallowLayer();
    presenting_ = true;
    auto backdrop = ui::ImageView::create("table_qindu_1.png");
    backdrop->setScale9Enabled(true);
    backdrop->setCapInsets({319, 72, 2, 1});
    backdrop->setContentSize({640, 800});
    backdrop->setPosition(root_->getContentSize().width / 2 + 50, root_->getContentSize().height / 2);
    backdrop->setName("drawBackdrop");
    root_->addChild(backdrop, 100);
    const float effectX = panel(kDrawPanel) ? panel(kDrawPanel)->getContentSize().width / 2 : 320;
    auto effect = engine::Sprite::create("effect_fuwen_01.png");
    effect->setPosition(effectX, 350);
    backdrop->addChild(effect, 1);
    const engine::Vec2 start{effectX + 15, 250}, top{effectX, 550};
    auto weak = weakSelf<SpecialitySkillLayer>();
    // The backdrop owns the effect, which runs the actions holding these callbacks. A strong
    // pointer to the backdrop inside them would make it keep itself alive.
    engine::WeakPtr<ui::ImageView> weakBackdrop = backdrop;
    // Undoes what the start set up: backdrop, swallow layer and flag. The three are handled
    // separately, so one that is already gone does not stop the others.
    auto end = [weak, weakBackdrop] {
        if (auto b = weakBackdrop.lock())
            b->removeFromParent();
        if (auto m = ZUVOMainScreen())
            m->removeSwallowLayer();
        if (auto s = weak.lock())
            s->presenting_ = false;
    };
    std::vector<Ptr<engine::FiniteTimeAction>> steps;
    steps.push_back(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(13, "effect_fuwen_%02d.png", 0.05f)));
    const size_t n = results.size();
    for (size_t k = 0; k < n; ++k) {
        const int64_t id = results[k].value("itemid", int64_t{0});
        // These steps run after playSkill has returned, so the id and positions are copied in and
        // the results array is not touched again.
        steps.push_back(engine::CallFunc::create([weakBackdrop, id, k, n, start, top] {
            auto b = weakBackdrop.lock();
            if (!b)
                return;
            const auto* item = configures::designRow("cfg_item", id);
            // An id without an item row is still shown, with its number in place of a name.
            const std::string name = item ? item->text("name").value_or("") : std::to_string(id);
            auto pic = ui::ImageView::create((item ? item->text("picindex").value_or("") : "") + ".png");
            pic->setScale(0.1f);
            pic->setPosition(start);
            pic->setName("rune");
            b->addChild(pic, 2);
            const auto size = pic->getContentSize();
            // A single rune rises to the top centre. Several fill rows of five from the left: k =
            // 7 is column 2 of row 1, so x is 2 * width + 50 and y is 550 - (height + 36).
            const engine::Vec2 at = n == 1 ? top
                                           : engine::Vec2{static_cast<float>(k % 5) * size.width + 50,
                                                          top.y - (size.height + 36) * static_cast<float>(k / 5)};
            pic->runAction(engine::Spawn::create({engine::ScaleTo::create(0.2f, 1), engine::MoveTo::create(0.1f, at)}));
            // The name is split before the full-width bracket, which opens the second line.
            // Without one, substr up to npos gives the whole name and no second line is made.
            const size_t cut = name.find("（");
            auto first = ui::Text::create(name.substr(0, cut), ZUVOLanguage::SimpleChineseTTF, 18);
            first->setPosition(size.width / 2, -12);
            pic->addChild(first);
            if (cut != std::string::npos) {
                auto second = ui::Text::create(name.substr(cut), ZUVOLanguage::SimpleChineseTTF, 18);
                second->setPosition(size.width / 2, -32);
                pic->addChild(second);
            }
            auto glow = engine::Sprite::create("effect_lv10_box_guang.png");
            glow->setPosition(size.width / 2, size.height / 2);
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 180)));
            pic->addChild(glow, -1);
        }));
        // A rune needs 0.2 s to grow and settle, so it is in place before the next appears. After
        // the opening effect one rune takes 0.2 + 1.5 = 1.7 s in all, ten take 10 * 0.3 + 2 = 5 s.
        steps.push_back(engine::DelayTime::create(n == 1 ? 0.2f : 0.3f));
    }
    steps.push_back(engine::DelayTime::create(n == 1 ? 1.5f : 2.f));
    steps.push_back(engine::CallFunc::create(end));
    effect->runAction(engine::Sequence::create(std::move(steps)));
}

// ---- fusion ----

void SpecialitySkillLayer::InitRuneFusion()
{
    auto fusion = panel(kFusionPanel);
    auto weak = weakSelf<SpecialitySkillLayer>();
    for (int b = 1; b <= 5; ++b)
        onRelease(fusion ? std::dynamic_pointer_cast<ui::Widget>(fusion->getChildByTag(b)) : nullptr, [weak, b] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto s = weak.lock())
                s->removeRune(b);
        });
    ZUVOGrowthButtonText("融合", child(fusion, 6).get());
    ZUVOGrowthButtonText("分解", child(fusion, 7).get());
    // Both buttons send the same request; the chosen level decides which is shown and how the
    // result is worded.
    for (int64_t tag : {6, 7})
        onRelease(child(fusion, tag), [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto s = weak.lock())
                s->fuse();
        });
    // The captions are consecutive language ids, ID3223 for level 1 up to ID3227 for level 5. The
    // chosen level is the one that is not bright.
    for (int level = 1; level <= 5; ++level) {
        auto b = child(fusion, 10 + level);
        setText(named(b, "Label_text"), ZUVOGetLanguage("ID" + std::to_string(3222 + level)));
        if (b)
            b->setBright(level != 1);
        onRelease(b, [weak, level] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto s = weak.lock())
                s->fusionLvFunc(level);
        });
    }
}

// Empties the pick and hides its buttons. It runs when the tab opens and after a successful
// fusion, so spent ids are not left ready for another tap.
void SpecialitySkillLayer::fusionRefreshFunc()
{
    fusionTable.clear();
    auto fusion = panel(kFusionPanel);
    if (!fusion)
        return;
    for (int b = 1; b <= 5; ++b)
        if (auto button = fusion->getChildByTag(b))
            button->setVisible(false);
    if (auto resolve = child(fusion, 7))
        resolve->setVisible(false);
    fusionRateCount = 0;
    setText(child(fusion, 8), "0%");
}

void SpecialitySkillLayer::fusionLabel()
{
    auto fusion = panel(kFusionPanel);
    // Level 5 shows a plain fragment count, the lower levels a success rate in percent.
    setText(child(fusion, 8), std::to_string(fusionRateCount) + (fusionRuneIndex == 5 ? "" : "%"));
}

void SpecialitySkillLayer::fusionLvFunc(int level)
{
    // An empty pick returns before anything is changed, so the former level and its runes stay on
    // screen.
    const auto picked = ZUVORuneFusionPick(level);
    if (picked.empty()) {
        prompt(ZUVOGetLanguage("ID3161"));
        return;
    }
    fusionRuneIndex = level;
    auto fusion = panel(kFusionPanel);
    for (int l = 1; l <= 5; ++l)
        if (auto b = child(fusion, 10 + l))
            b->setBright(l != level);
    fusionTable.clear();
    for (int64_t id : picked)
        fusionTable.push_back({id, true});
    for (int b = 1; b <= 5; ++b) {
        auto button = fusion ? std::dynamic_pointer_cast<ui::Widget>(fusion->getChildByTag(b)) : nullptr;
        if (!button)
            continue;
        // Button b shows entry b - 1, so with three runes picked buttons 1 to 3 appear and 4 and 5
        // are hidden.
        const bool shown = static_cast<size_t>(b) <= fusionTable.size();
        button->setVisible(shown);
        if (!shown)
            continue;
        const int64_t id = fusionTable[b - 1].id;
        setText(button->getChildByTag(2), skillText(id, "sname"));
        // The thousands of the id give the kind: 22034 / 1000 - 20 = 2. The clamp keeps an id
        // outside 21000 to 23999 within the three icons.
        const int64_t kind = id / 1000 - 20;
        loadImage(named(button, "Image_icon"), kKindIcons[std::clamp<int64_t>(kind, 1, 3) - 1]);
        if (auto image = std::dynamic_pointer_cast<ui::Button>(button))
            image->loadTextures(kLevelFrames[level - 1], kLevelFrames[level - 1], kLevelFrames[level - 1]);
    }
    const bool resolve = level == 5;
    if (auto b = child(fusion, 6))
        b->setVisible(!resolve);
    if (auto b = child(fusion, 7))
        b->setVisible(resolve);
    // Five runes below level 5 give 5 * 20 = 100 percent; five of level 5 give 5 * 250 = 1250
    // fragments. removeRune must subtract the same amounts.
    fusionRateCount = static_cast<int>(fusionTable.size()) * (resolve ? 250 : 20);
    loadImage(named(fusion, "Image_text"), resolve ? "text_suipianshu.png" : "text_chenggonglv.png");
    fusionLabel();
}

void SpecialitySkillLayer::removeRune(int button)
{
    auto fusion = panel(kFusionPanel);
    auto node = fusion ? fusion->getChildByTag(button) : nullptr;
    // The visibility test keeps a rune from being subtracted twice, and the size test guards the
    // index below.
    if (!node || !node->isVisible() || static_cast<size_t>(button) > fusionTable.size())
        return;
    node->setVisible(false);
    // The entry is only unmarked, not erased; erasing it would shift the later ones away from
    // their buttons. With five level 3 runes, removing one takes the rate from 100 to 80.
    fusionTable[button - 1].selected = false;
    fusionRateCount -= fusionRuneIndex == 5 ? 250 : 20;
    fusionLabel();
}

void SpecialitySkillLayer::fuse()
{
    std::string joined;
    for (const auto& e : fusionTable)
        if (e.selected)
            joined += (joined.empty() ? "" : ",") + std::to_string(e.id);
    if (joined.empty())
        return;
    const bool levelFive = fusionRuneIndex == 5;
    // The ids travel as one comma-separated string inside an array, such as ["21011,21021"].
    // levelFive is copied at sending time because the player may pick another level before the
    // reply comes.
    ZUVOCall("compositionRune", json::array({joined}).dump()).anyPayload().send(this, [this, levelFive](const ServerResponse& reply) {
        const auto result = ZUVOReadRuneReply(reply[2]);
        // A payload that is not a rune result is shown as a message, and the pick stays for
        // another try.
        if (!result) {
            prompt(ZUVOPayloadMessage(reply[2]));
            return;
        }
        ZUVOBookRune(*result);
        promptLines(ZUVORuneLines(*result, levelFive));
        fusionRefreshFunc();
    });
}

// ---- exchange ----

void SpecialitySkillLayer::initExchange()
{
    auto exchange = panel(kExchangePanel);
    auto weak = weakSelf<SpecialitySkillLayer>();
    if (auto list = std::dynamic_pointer_cast<ui::ListView>(child(exchange, 8)))
        list->setBounceEnabled(false);
    for (int level = 2; level <= 5; ++level) {
        // The button of level n has tag n + 1, so levels 2 to 5 sit on tags 3 to 6.
        auto b = exchange ? std::dynamic_pointer_cast<ui::Widget>(exchange->getChildByTag(level + 1)) : nullptr;
        setText(named(b, "Label_text"), ZUVOGetLanguage("ID" + std::to_string(3222 + level)));
        if (b)
            b->setBright(level != 2);
        onRelease(b, [weak, level] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            auto s = weak.lock();
            if (!s)
                return;
            s->exchangeListViewRefreshFunc(level);
            auto panel = s->root() ? child(s->root(), kExchangePanel) : nullptr;
            for (int l = 2; l <= 5; ++l)
                if (auto other = panel ? panel->getChildByTag(l + 1) : nullptr)
                    if (auto w = std::dynamic_pointer_cast<ui::Widget>(other))
                        w->setBright(l != level);
        });
    }
}

void SpecialitySkillLayer::exchangeRefreshFunc()
{
    setText(child(panel(kExchangePanel), 9),
            std::to_string(ZUVORecordWhole(ZUVO_Skill_Data, "fragmentnum", Whole::Floor)));
    exchangeListViewRefreshFunc(2);
}

void SpecialitySkillLayer::exchangeListViewRefreshFunc(int level)
{
    // The list depends only on the level and the player's job, so asking for the level already
    // shown skips the rebuild.
    if (level == exchangeRuneIndex)
        return;
    exchangeRuneIndex = level;
    auto list = std::dynamic_pointer_cast<ui::ListView>(child(panel(kExchangePanel), 8));
    if (!list)
        return;
    list->removeAllItems();
    const int kind = ZUVORuneKind(User::getInstance().ujob);
    auto weak = weakSelf<SpecialitySkillLayer>();
    for (int slot = 1; slot <= ZUVOMAX_skillnum; ++slot) {
        // For kind 22, slot 3 and level 4 the id is 22000 + 30 + 4 = 22034. The same id tags the
        // cell and the button and is sent by the exchange.
        const int64_t id = kind * 1000 + slot * 10 + level;
        auto cell = ui::Layout::create();
        cell->setContentSize({500, 122});
        cell->setTag(id);
        auto frame = ui::ImageView::create("table_shancheng_shen.png");
        frame->setScale9Enabled(true);
        frame->setCapInsets({17, 17, 17, 17});
        frame->setContentSize({500, 120});
        frame->setPosition(250, 61);
        cell->addChild(frame);
        auto icon = ui::ImageView::create(ZUVOFormatFrameName(kExchangeIcons[kind - 21], level));
        icon->setScale(0.85f);
        icon->setPosition(60, 61);
        cell->addChild(icon);
        auto strip = ui::ImageView::create("table_text_bg_05.png");
        strip->setScale9Enabled(true);
        strip->setContentSize({200, 34});
        strip->setPosition(220, 95);
        cell->addChild(strip);
        auto name = label(skillText(id, "sname"), 24);
        name->setPosition(220, 95);
        cell->addChild(name);
        auto box = ui::ImageView::create("table_text_bg_04.png");
        box->setScale9Enabled(true);
        box->setContentSize({270, 60});
        box->setPosition(250, 40);
        cell->addChild(box);
        auto tips = KQRichText::create("", 260.f, 20.f);
        tips->setDefaultFontColor(ZUVO_FontColoer);
        tips->updateTextData(skillText(id, "tips"));
        // Anchored at its top left corner, the text grows downwards from y 68. The box behind it
        // spans x 115 to 385 and y 10 to 70, so the 260 wide lines fit inside.
        tips->setMyAnchorPoint(0, 1);
        tips->setPosition(120, 68);
        cell->addChild(tips);
        auto priceBox = ui::ImageView::create("table_text_bg_05.png");
        priceBox->setScale9Enabled(true);
        priceBox->setContentSize({110, 30});
        priceBox->setPosition(430, 95);
        cell->addChild(priceBox);
        auto fragment = ui::ImageView::create("icon_fuwen_kong.png");
        fragment->setScale(0.3f);
        fragment->setPosition(395, 95);
        cell->addChild(fragment);
        // The price follows from the level alone, so all rows of one list cost the same.
        auto price = label(std::to_string(ZUVORuneExchangePrice(level)), 20);
        price->setPosition(440, 95);
        cell->addChild(price);
        auto button = ui::Button::create("btn_orange_02.png", "btn_orange_03.png");
        button->setPosition(430, 40);
        button->setTag(id);
        button->setTitleText(ZUVOGetLanguage("ID3228"));
        button->setTitleFontSize(22);
        button->setTitleColor(ZUVO_FontColoer);
        // The dark caption reads on the deep orange with a light rim.
        button->getTitleRenderer()->enableOutline({255, 236, 190, 255}, 2);
        onRelease(button, [weak, id] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto s = weak.lock())
                s->exchange(id);
        });
        cell->addChild(button);
        list->pushBackCustomItem(cell);
    }
    list->refreshView();
}

void SpecialitySkillLayer::exchange(int64_t rune)
{
    ZUVOCall("exchangeRune", json::array({rune}).dump()).send(this, [this](const ServerResponse& reply) {
        // Both parts of the reply are read before either shared value is replaced, so a damaged
        // record throws with the old record and items still in place.
        const json record = reply[2][2].json();
        const json items = reply[2][3].list().json();
        if (!record.is_object())
            throw engine::GameError("exchangeRune: the record is damaged");
        ZUVO_Skill_Data = record;
        setText(child(panel(kExchangePanel), 9), std::to_string(ZUVORecordWhole(record, "fragmentnum", Whole::Floor)));
        // The new item list must be stored before the refresh is triggered.
        ZUVO_Item = items;
        ZUVORefreshItem();
        prompt(ZUVOGetLanguage("ID3168"));
    });
}
