/*
 * Runs the guild war screen's clock, server data and buttons. A step each second reads the time,
 * derives the phase (0 outside the war, 1 to 3 for the road being fought, 4 afterwards) and from
 * it drives the cities, volleys, captions and countdown. The battle reply fills m_facedata and a
 * set of flags that the step reads to decide whether the war is on and whether to ask again. The
 * road logs in that reply become start and end strengths, between which the bars are computed from
 * the seconds left, so the fight is a replay and needs no further messages.
 */
#include "Layer/GuildWarLayer/TeamFight.h"

#include "Layer/GuildWarLayer/CvcReward.h"
#include "Layer/GuildWarLayer/GuildWarClock.h"
#include "Layer/GuildWarLayer/WarPopup.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using nlohmann::json;
using sociaty::lang;

namespace {

constexpr const char* kSheet = "effect_plunder_fight.plist";
constexpr int kGuide = 1007;
constexpr int kHelpHint = 15;
// This table and the two below are indexed by road - 1, in the order top, middle, bottom.
const char* const kRoadCaption[] = {"text_shang.png", "text_zhong.png", "text_xia.png"};
const char* const kLogKey[] = {"toplog", "midlog", "downlog"};
const char* const kResultKey[] = {"topresult", "midresult", "downresult"};

// A road log's four whole numbers, none when it holds anything else.
std::optional<std::array<int, 4>> roadLog(const json& text)
{
    if (!text.is_string())
        return std::nullopt;
    // A text such as "5,3,2,0" gives {5, 3, 2, 0}. Any other count of pieces, a piece that is no
    // number or a negative one rejects the whole log, so a city is never set from half of it.
    auto pieces = ZUVOSplit(text.get<std::string>(), ',');
    if (!pieces || pieces->size() != 4)
        return std::nullopt;
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i) {
        auto n = tryServerWhole<int>(json((*pieces)[i]), Whole::Truncate);
        if (!n || *n < 0)
            return std::nullopt;
        out[i] = *n;
    }
    return out;
}

} // namespace

engine::Ptr<TeamFight> TeamFight::create()
{
    auto screen = std::make_shared<TeamFight>();
    screen->setName("TeamFight");
    // The sheet's frames are loaded before anything is built or animated, and onExit removes them
    // again.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    screen->build();
    screen->wire();
    // The repeating action belongs to the screen, so a strong pointer in it would keep the screen
    // alive for good.
    auto weak = screen->weakSelf<TeamFight>();
    auto step = [weak] {
        if (auto self = weak.lock())
            self->tick();
    };
    // The first step runs at once so that the countdown and pictures are right before the first
    // second has passed. It precedes the battle request, so is_qingqiu is still false and the
    // screen starts in phase 0.
    step();
    screen->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::CallFunc::create(step)})));
    screen->initFunc();
    return screen;
}

void TeamFight::onExit()
{
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kSheet);
    engine::Layer::onExit();
}

void TeamFight::build()
{
    auto root = ui::loadLayout("TeamPKUI.json");
    addChild(root);
    panel_ = ui::requireByName<ui::Widget>(root, "Panel_lay");
    for (int road = 1; road <= 3; ++road) {
        left_[road - 1].widget = ui::requireByName<ui::Widget>(panel_, "left_city_" + std::to_string(road));
        right_[road - 1].widget = ui::requireByName<ui::Widget>(panel_, "right_city_" + std::to_string(road));
    }
    const std::string own = ZUVORecordText(ZUVO_Club_Total, "cname");
    for (const char* name : {"gonghui_name1", "name_1"})
        sociaty::setLabel(panel_, name, own);
    // The opponent stays unnamed until a battle reply brings a cname.
    for (const char* name : {"gonghui_name2", "name_2"})
        sociaty::setLabel(panel_, name, "???");
    // The volleys get a node of their own, so that clearing them leaves the cities, bars and
    // flames untouched.
    animation_ = engine::Node::create();
    panel_->addChild(animation_, kAnimationZ);
    if (auto team = ui::findByName<ui::Widget>(panel_, "btn_team"))
        ZUVOButtonAddText(lang("ID3394"), team.get());
    if (auto reward = ui::findByName<ui::Widget>(panel_, "btn_reward"))
        ZUVOButtonAddText(lang("ID3395"), reward.get());
}

void TeamFight::wire()
{
    auto weak = weakSelf<TeamFight>();
    // Binds a release action to a named button and returns the button for further setup. The
    // action receives the screen only if it still exists at the time of the touch.
    auto tap = [weak](const char* name, std::function<void(TeamFight&)> action) {
        auto self = weak.lock();
        auto button = ui::findByName<ui::Widget>(self->panel_, name);
        zuvo_ui::onRelease(button, [weak, action] {
            if (auto s = weak.lock())
                action(*s);
        }, {.sound = ZUVO_Sound::faceopen});
        return button;
    };
    tap("btn_back", [](TeamFight& self) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::Sociaty);
        self.removeFromParent();
    });
    const char* roads[] = {"btn_up", "btn_middle", "btn_down"};
    for (int road = 1; road <= 3; ++road) {
        auto button = tap(roads[road - 1], [road](TeamFight& self) {
            // The guild id is read when the button is touched, not when it is wired, because cid
            // is 0 until the battle reply arrives.
            ZUVOOpenPopup("ShowGuildTroops", {.kind = road, .id = self.cid});
            auto& guide = ZUVOGuideControl::getInstance();
            if (guide.isSpecialOpen(kGuide))
                guide.moveNextStep();
        });
        roadButtons_[road - 1] = std::dynamic_pointer_cast<ui::Button>(button);
        if (roadButtons_[road - 1])
            roadButtons_[road - 1]->setTitleText(lang("ID15006"));
    }
    tap("btn_team", [](TeamFight&) { ZUVOOpenPopup("ShowMyTroops", {.kind = 0}); });
    tap("btn_reward", [](TeamFight& self) { self.addChild(CvcReward::create(), kRewardZ); });
    auto help = tap("Button_help", [](TeamFight& self) {
        ZUVOService<HelpService>().setHelpStatus(kHelpHint, ui::findByName<ui::Widget>(self.panel_, "Button_help").get());
        showWarHelp("HID41");
    });
    if (help)
        ZUVOService<HelpService>().addHelpButtonEffect(kHelpHint, help.get());
    for (int road = 1; road <= 3; ++road)
        for (bool own : {true, false}) {
            auto widget = city(own, road).widget;
            zuvo_ui::onRelease(widget, [weak, own, road] {
                if (auto self = weak.lock())
                    self->cityTapped(own, road);
            }, {.feedback = false, .sound = ZUVO_Sound::faceopen});
        }
    auto& guide = ZUVOGuideControl::getInstance();
    // This has to follow the loop over the roads, which fills roadButtons_, as the guide points at
    // the first of them.
    if (guide.isSpecialOpen(kGuide)) {
        guide.setTouchTarget(roadButtons_[0]);
        guide.showGuideLayer(kGuide, 1);
        ZUVOCall("viewGuide", "[\"delequipnew\"]").on(ZUVORequest::Channel::Guid).noOverlay().quiet().send(
            [](const ServerResponse&) {});
    }
}

// Own cities open the roster with kind 1 to 3 and the own guild's id, enemy cities with kind 4 to
// 6 and the opponent's id; the enemy's road 2 gives kind 5. For an enemy city is_fightTeam is
// tested before isok, so when both are false the message is ID3397.
void TeamFight::cityTapped(bool own, int road)
{
    if (own)
        ZUVOOpenPopup("ShowGuildTroops", {.kind = road, .id = cid});
    else if (!is_fightTeam)
        ZUVOPromptBox(lang("ID3397"));
    else if (!isok)
        ZUVOPromptBox(lang("ID3396"));
    else
        ZUVOOpenPopup("ShowGuildTroops", {.kind = road + 3, .id = Enemy_tid});
}

// Stores the partner ids first and asks for the battle from that reply, so the ids are in place
// before a battle reply is handled. A payload without a second element stores null.
void TeamFight::initFunc()
{
    ZUVOCall("getCvcPartnerInfo", "[]").anyPayload().send(this, [this](const ServerResponse& r) {
        const json& payload = r[2].json();
        GuildPersonInfor::getInstance().storePartnerIds(payload.is_array() && payload.size() > 1 ? payload[1] : json());
        GetTeamFight();
    });
}

void TeamFight::GetTeamFight()
{
    ZUVOCall("getCvcBattleResult", "[]").anyPayload().send(this, [this](const ServerResponse& r) {
        onBattleResult(r[2].json());
    });
}

// Turns a battle reply into the flags that tick works from. Status 1 carries the battle itself.
// Status 4 turns the war off and marks the own guild as having no fight team, other values above 1
// turn the war off and the opponent unknown, and the rest keep is_qingqiu but clear is_fightface.
void TeamFight::onBattleResult(const json& payload)
{
    const std::optional<int> status =
        payload.is_array() && !payload.empty() ? tryServerWhole<int>(payload[0], Whole::Truncate) : std::nullopt;
    // The conditional yields a temporary, which this reference keeps alive to the end of the
    // method.
    const json& second = payload.is_array() && payload.size() > 1 ? payload[1] : json();
    if (!status || (*status == 1 && !second.is_object())) {
        // A reply the screen cannot read leaves every flag as it was, but
        // lets the tick ask again.
        is_fightface = false;
        ZUVOPromptBox(ZUVOPayloadMessage(Reply(payload)));
        return;
    }
    if (*status == 1) {
        is_qingqiu = true;
        is_fightTeam = true;
        m_facedata = second;
        Enemy_tid = ZUVORecordWhole<int64_t>(second, "armcid", Whole::Truncate);
        cid = ZUVORecordWhole<int64_t>(second, "cid", Whole::Truncate);
        const std::string enemy = ZUVORecordText(second, "cname");
        // A battle without an opponent's name clears isok while the war stays on. That pair of
        // flags makes tick ask again between 20:25 and 20:29.
        if (enemy.empty()) {
            for (const char* name : {"gonghui_name2", "name_2"})
                sociaty::setLabel(panel_, name, "???");
            isok = false;
            return;
        }
        for (const char* name : {"gonghui_name2", "name_2"})
            sociaty::setLabel(panel_, name, enemy);
        isok = true;
        // The top road's log alone decides whether the logs count as known. While it is empty the
        // flag stays false, and during the war hours the next tick asks again.
        is_fightface = !ZUVORecordText(second, "toplog").empty();
        if (is_fightface)
            setCityHp();
        return;
    }
    const std::string message = ZUVOPayloadMessage(Reply(payload));
    if (*status == 4) {
        isok = true;
        is_fightTeam = false;
        is_qingqiu = false;
    } else if (*status > 1) {
        is_qingqiu = false;
        isok = false;
    } else {
        is_fightface = false;
        isok = false;
    }
    ZUVOPromptBox(message);
}

// Each log holds own teams, enemy teams, own teams left and enemy teams left. For "5,3,2,0" the
// own city gets Hp 6, t_hp 720 and EndHp 2, and the enemy city Hp 4, t_hp 480 and EndHp 0. The
// extra 1 is the city itself, worth one team's strength.
void TeamFight::setCityHp()
{
    for (int road = 1; road <= 3; ++road) {
        auto log = roadLog(ZUVORecordField(m_facedata, kLogKey[road - 1]));
        City& own = left_[road - 1];
        City& enemy = right_[road - 1];
        if (!log) {
            // An unreadable log marks both cities of the road unknown, and setTeamHp then leaves
            // them alone.
            own.known = enemy.known = false;
            continue;
        }
        const auto [a, b, c, d] = *log;
        own.Hp = a + 1, own.t_hp = (a + 1) * kUnit, own.EndHp = c, own.known = true;
        enemy.Hp = b + 1, enemy.t_hp = (b + 1) * kUnit, enemy.EndHp = d, enemy.known = true;
        CreateTeamHp(own);
        CreateTeamHp(enemy);
    }
}

void TeamFight::CreateTeamHp(City& city)
{
    // The battle reply can arrive several times, so a city that has its bar keeps it. The name
    // "hp" set below is also how the bar is found later.
    if (city.widget->getChildByName("hp"))
        return;
    const float x = city.widget->getContentSize().width / 2;
    auto back = engine::Sprite::create("table_mowangxuetiao.png");
    back->setPosition({x, 0});
    back->setName("hp_back");
    city.widget->addChild(back);
    auto bar = ui::LoadingBar::create("table_jingdutiao_02.png", 100);
    bar->setColor({255, 0, 0});
    bar->setDirection(ui::LoadingBarDirection::Left);
    bar->setScaleX(0.225f);
    bar->setPosition({x, 0});
    bar->setName("hp");
    city.widget->addChild(bar);
}

// Drains Hp - EndHp points a second, starting from full strength. This works because kUnit is both
// a team's strength and the number of seconds in a road's slot. With Hp 6 and EndHp 2 the strength
// is 721 at 120 seconds left, 481 at 60 and 241 at 0, which is two teams and the added 1.
int TeamFight::strengthAt(const City& city, int secondsLeft)
{
    return city.t_hp - (city.Hp - city.EndHp) * (kUnit - secondsLeft) + 1;
}

std::optional<float> TeamFight::barPercent(bool own, int road) const
{
    const City& c = city(own, road);
    auto bar = std::dynamic_pointer_cast<ui::LoadingBar>(c.widget->getChildByName("hp"));
    if (!bar)
        return std::nullopt;
    return bar->getPercent();
}

bool TeamFight::hasFlame(bool own, int road) const { return city(own, road).widget->getChildByName("flame") != nullptr; }

// A result of 3 is a win for the own guild and 1 a win for the enemy, as setTextFly and setCity
// read it.
int TeamFight::outcome(int road) const
{
    return ZUVORecordWhole<int>(m_facedata, kResultKey[road - 1], Whole::Truncate);
}

// The phase is settled first because every method called below reads m_type. The previous value is
// kept to notice a change, which restarts the volleys and can open the result popup.
void TeamFight::tick()
{
    const std::tm now = guildwar::localTime(User::getInstance().ts);
    const int H = now.tm_hour, M = now.tm_min, S = now.tm_sec;
    const int before = m_type;
    // The war hours run from 20:30 to midnight, and only while the last battle reply left the war
    // on.
    const bool window = is_qingqiu && ((H == 20 && M >= 30) || (H >= 21 && H <= 23));
    if (window) {
        if (!is_fightface) {
            // The flag is raised before the request goes out, so the following ticks don't send
            // another while the answer is pending. The reply lowers it again if there are no logs
            // yet.
            is_fightface = true;
            GetTeamFight();
        }
        // Each road has two minutes from 20:30: 20:31 gives 1, 20:33 gives 2, 20:35 gives 3, and
        // from 20:36 on it is 4.
        m_type = H != 20 ? 4 : M < 32 ? 1 : M < 34 ? 2 : M < 36 ? 3 : 4;
        if (m_type == 4)
            setTeamFace();
        setCity(false);
        if (m_type != before)
            isPlay = false;
        // The popup needs both the change of phase and the first eight seconds of 20:36. A screen
        // opened later that evening shows the final cities without it.
        if (m_type != before && H == 20 && M == 36 && S < 8) {
            isPlay = false;
            setCity(true);
        }
        if (m_type >= 1 && m_type <= 3)
            if (auto caption = ui::findByName<ui::ImageView>(panel_, "Image_lu"))
                caption->loadTexture(kRoadCaption[m_type - 1]);
    } else {
        m_type = 0;
        setTeamFace();
        if (!isok && is_qingqiu && H == 20 && M >= 25 && M < 30) {
            // Raising isok stops further requests until the reply is in. A reply that still lacks
            // the opponent's name lowers it, and the next tick within these five minutes asks once
            // more.
            isok = true;
            GetTeamFight();
        }
    }
    setPlayAnimation();
    setTime(H, M, S);
}

// Restores the look outside a road fight: Image_juli shown, the state and road pictures hidden,
// the road buttons visible. setPlayAnimation makes the opposite switch of the three pictures.
void TeamFight::setTeamFace()
{
    for (const auto& [name, shown] : {std::pair{"Image_juli", true}, {"Image_state", false}, {"Image_lu", false}})
        if (auto node = ui::findByName<ui::Widget>(panel_, name))
            node->setVisible(shown);
    for (const auto& button : roadButtons_)
        if (button)
            button->setVisible(true);
}

std::string TeamFight::countdown() const
{
    auto label = ui::findByName<ui::Text>(panel_, "label_time");
    return label ? label->getString() : std::string();
}

void TeamFight::setTime(int H, int M, int S)
{
    int seconds = 0;
    const bool road = m_type >= 1 && m_type <= 3;
    for (const auto& button : roadButtons_)
        if (button)
            button->setVisible(!road);
    if (!road) {
        // Counts to the next 20:30, with 44 standing for 20 o'clock tomorrow. At 19:45:10 h is 1
        // and the result is 3600 - 900 - 10 = 2690 seconds. At 20:10:00 h is 24 and the result
        // 87600, which the remainder below cuts to the true 1200.
        const int h = H >= 20 ? 44 - H : 20 - H;
        seconds = h * 3600 + (30 - M) * 60 - S;
    } else {
        // The end minute is 32, 34 or 36. At 20:33:15 road 2 has (34 - 33) * 60 - 15 = 45 seconds
        // left. Within a slot the value runs from 120 down to 1 and does not reach 0.
        const int end = 30 + 2 * m_type;
        seconds = (end - M) * 60 - S;
        secondsLeft_ = seconds;
        setTeamHp(m_type, seconds);
    }
    sociaty::setLabel(panel_, "label_time", ZUVOReturnTimeStr(seconds % 86400, true));
}
