/*
 * Builds a statistics overlay from a JSON array of five figures, one at a time. fightCount checks
 * the array, places the texts that lines and forecast compute, and registers a touch listener
 * whose end callback runs close. The flag, the sprite and the listener id together describe the
 * one open panel: fightCount sets them and close resets them. The listener lives in the director's
 * dispatcher, not in the node tree, so it must be removed by its id.
 */
#include "Layer/FightLayer/FightCountPanel.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;

namespace {

// The gate for lines and forecast, which index entries 0 to 4 without a check of their own. A
// longer array passes as well.
bool held(const json& stat) { return stat.is_array() && stat.size() >= 5; }

// An entry that is neither number nor string, such as null, shows as 0, so one bad figure does not
// cost the other five lines.
std::string shown(const json& stat, size_t i) { return stat[i].is_number() || stat[i].is_string() ? serverText(stat[i]) : "0"; }

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

// A rate of 0 has no duration per fight or time to the next level.
constexpr const char* kNoFigure = "--";

} // namespace

std::vector<FightCountPanel::Line> FightCountPanel::lines(const json& stat)
{
    double perHour = ZUVONumberOr(stat[1]);
    // Seconds per fight, rounded down: 7 fights an hour give 3600 / 7 = 514.28, shown as 514. The
    // test for a positive rate comes first because it guards the division.
    const auto seconds = perHour > 0 ? tryWholeNumber(3600 / perHour, Whole::Floor) : std::nullopt;
    std::string perFight = seconds ? std::to_string(*seconds) : kNoFigure;
    return {
        {{30, 85}, lang("ID3107") + ":" + shown(stat, 1) + "/" + lang("ID3108")},
        {{30, 45}, lang("ID3109") + ":" + shown(stat, 0) + "%"},
        {{30, 5}, lang("ID3046") + lang("ID100307") + ":" + shown(stat, 3) + "/" + lang("ID3108")},
        {{330, 85}, lang("ID3110") + ":" + perFight + lang("ID3111")},
        {{330, 45}, lang("ID3112") + ":" + shown(stat, 4) + "%"},
        {{330, 5}, lang("ID3046") + lang("ID3047") + ":" + shown(stat, 2) + "/" + lang("ID3108")},
    };
}

std::string FightCountPanel::forecast(const json& stat)
{
    const auto& user = User::getInstance();
    int64_t need = 0;
    // What is left of this level: with maxexp 1000 and 400 held, need is 600. A level without a
    // table row leaves it at 0.
    if (const auto* row = configures::designRow("cfg_userlv", user.ulv))
        need = row->number("maxexp").value_or(0) - user.uexp;
    double perHour = ZUVONumberOr(stat[3]);
    // Hours are rounded up, so a part of an hour counts as a whole one: 600 needed at 250 an hour
    // is 2.4, shown as 3.
    FormatArg hours = perHour > 0 ? FormatArg(std::ceil(static_cast<double>(need) / perHour)) : FormatArg(kNoFigure);
    return ZUVOFormatText(lang("ID3113"), {FormatArg(static_cast<long long>(user.ulv + 1)), FormatArg(static_cast<long long>(need)), hours});
}

void FightCountPanel::fightCount(engine::Node& layer, const json& stat)
{
    if (!held(stat) || isShowFightCount) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lang("ID3121"));
        return;
    }
    isShowFightCount = true;
    // The flag is public and can be off while the panel still stands; the standing panel is then
    // kept instead of a second one being laid over it.
    if (fightCountSprite)
        return;
    const float height = engine::Director::instance().winSize().height;
    auto panel = engine::Scale9Sprite::create("table_skill_08.png", {0, 0, 44, 44}, {21, 21, 2, 2});
    panel->setContentSize({600, 175});
    panel->setAnchorPoint({0, 0});
    panel->setPosition({20, height - 405});
    panel->setOpacity(200);
    panel->setName("fightCount");
    layer.addChild(panel, kZOrder);
    fightCountSprite = panel;

    auto title = engine::Sprite::create("text_zhandoutongji.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition({300, 165});
    panel->addChild(title);
    for (const auto& line : lines(stat)) {
        auto text = engine::Label::createWithTTF(line.text, ZUVOLanguage::SimpleChineseTTF, 25);
        text->setColor({255, 244, 44});
        text->setAnchorPoint({0, 1});
        text->setPosition(line.position);
        panel->addChild(text);
    }
    auto ahead = engine::Label::createWithTTF(forecast(stat), ZUVOLanguage::SimpleChineseTTF, 20, {},
                                              engine::TextHAlignment::Center);
    ahead->setColor({11, 214, 21});
    ahead->setAnchorPoint({0.5f, 1});
    ahead->setPosition({300, -35});
    panel->addChild(ahead, 0, "forecast");

    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; without that its end would not reach onTouchEnded and the
    // panel would stay open.
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    listener->onTouchEnded = [this](engine::Touch&, engine::Event&) { close(); };
    listenerId_ = engine::Director::instance().eventDispatcher().addTouchListenerWithFixedPriority(listener, -1);
}

// The listener's callback holds a bare this and the dispatcher outlives the panel, so the listener
// has to go first. The sprite is left to its parent node.
FightCountPanel::~FightCountPanel()
{
    if (listenerId_)
        engine::Director::instance().eventDispatcher().removeListener(listenerId_);
}

void FightCountPanel::close()
{
    // An id of 0 means no listener is registered, which lets close run on a panel that is already
    // closed.
    if (listenerId_)
        engine::Director::instance().eventDispatcher().removeListener(listenerId_);
    listenerId_ = 0;
    if (fightCountSprite)
        fightCountSprite->removeFromParent();
    fightCountSprite = nullptr;
    isShowFightCount = false;
}
