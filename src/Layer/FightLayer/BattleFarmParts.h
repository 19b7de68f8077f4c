// The old farm's own constants and small helpers, shared by the farm screen
// and its parts (FarmTopBar, FarmGeneralStrip, FarmHarvest, FarmWeather); no
// other screen uses them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Layer/FightLayer/BattleFarmRules.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/scene/Sprite.h"
#include "ui/Text.h"

namespace farm::parts {

using engine::Ptr;
using engine::Vec2;
using nlohmann::json;

inline constexpr int kHelpIndex = 12;
inline constexpr int kHouseTag = 1001;
// An action tag, unlike kHouseTag, which marks a child. FarmBuildings::playIdle also puts it on
// the one-shot animation of buildings 2 and 3, so one lookup tells whether a house is already
// moving.
inline constexpr int kHouseLoopTag = 11;
inline constexpr int kWorkerTag = 2;
inline constexpr int kWorkerLoopTag = 1;
// Has the same number as kWorkerTag without a clash: this one is looked up among a node's actions,
// the other among a house's children.
inline constexpr int kWorkerOnceTag = 2;
inline constexpr int kFireTag = 4;
inline constexpr int kIconTag = 1;
inline constexpr int kStarPlayTag = 5;
// A base to which the building number is added: building 3's decoration has tag 2000011642.
inline constexpr int64_t kDecorationTag = 2000011639;
inline constexpr int64_t kFoodPerPurchase = 5000;
inline constexpr const char* kClockKey = "BattleFarm.clock";

struct Place {
    Vec2 dropStart;
    Vec2 flyTarget;
    const char* icon;
};
// The size follows kBuildings. Were that raised without a new row here, the extra entry would have
// zero positions and a null icon.
inline const Place kPlaces[farm::kBuildings] = {
    {{70, 290}, {226, 652}, "icon_xiaomai.png"},
    {{230, 290}, {364, 652}, "icon_luobo.png"},
    {{390, 290}, {456, 652}, "icon_jitui.png"},
    {{570, 290}, {550, 652}, "icon_zhurou.png"},
};
inline const float kCloudX[farm::kBuildings] = {-19, 131, 296, 450};
// Indexed directly by Building::wantedClass, so the first icon belongs to 0, the building that
// takes every class.
inline const char* const kClassIcons[] = {"icon_zhiye_quan.png", "icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
// Indexed by rare - 1; dressHead checks the range first.
inline const char* const kRarityFrames[] = {"icon_youxiu_touxiang.png", "icon_jingliang_touxiang.png", "icon_shishi_touxiang.png",
                               "icon_chuanshuo_touxiang.png"};
inline const char* const kQualityBadges[] = {"icon_chuanshuo_zhen.png", "icon_chuanshuo_jue.png", "icon_chuanshuo_ji.png",
                                "icon_chuanshuo_wushuang.png"};
// Indexed by the season number less 1, as FarmBuildings::showSeason does.
inline const char* const kSeasons[] = {"bg_zhandou_chun.jpg", "bg_zhandou_xia.jpg", "bg_zhandou_qiu.jpg", "bg_zhandou_dong.jpg"};

inline std::string lang(const char* id) { return ZUVOGetLanguage(id); }

inline GuideService& guide() { return ZUVOService<GuideService>(); }

inline bool mainGuide(int n) { return guide().checkIsOpenMainGuide(n); }

// A mutable reference into the shared User. BattleFarm::takeRecord replaces the whole value, so
// don't keep references to fields inside it across a reply.
inline json& record() { return User::getInstance().tuntianData; }

inline const json& manorRecord() { return User::getInstance().Manordata; }

// 0 means the building is still locked. The level is read from the manor record, not from the
// farm's own record().
inline int64_t level(int n) { return ZUVORecordWhole(manorRecord(), farm::building(n).level, Whole::Floor); }

inline std::string levelText(int n) { return ZUVOFormatText("LV%d", {static_cast<long long>(level(n))}); }

inline void setText(const Ptr<ui::Text>& label, int64_t value) { label->setString(std::to_string(value)); }

// The hour of a server time in the device's time zone.
inline int hourOf(int64_t ts) { return ZUVOLocalTime(ts).tm_hour; }

// The head picture of a general with its rarity frame and quality badge.
inline void dressHead(const Ptr<engine::Node>& holder, const json& general, Vec2 centre)
{
    const int64_t rare = ZUVORecordWhole<int64_t>(general, "rare", Whole::Floor);
    // Both guards keep the array index in range: rare 3 picks kRarityFrames[2], while 0 or 5 adds
    // no frame at all.
    if (rare >= 1 && rare <= 4) {
        auto frame = engine::Sprite::create(kRarityFrames[rare - 1]);
        frame->setPosition(centre.x + 1, centre.y - 2);
        holder->addChild(frame, 1);
    }
    const int64_t quality = ZUVORecordWhole<int64_t>(general, "quality", Whole::Floor);
    if (quality >= 1 && quality <= 4) {
        auto badge = engine::Sprite::create(kQualityBadges[quality - 1]);
        badge->setPosition(5, 12);
        badge->setScale(0.5f);
        // Drawn above the frame, which sits at order 1. The badge has a fixed place near the
        // holder's origin and doesn't follow centre.
        holder->addChild(badge, 2);
    }
}

inline std::string headPicture(const json& general)
{
    return ZUVOGetHeadPicStrByIndexOrId(ZUVORecordWhole<int64_t>(general, "picindex", Whole::Floor))
        .value_or("icon_wujiang_kong_2.png");
}

// Payload element n (from 1) of a reply, or null.
inline json payloadAt(const ServerResponse& reply, int n)
{
    // Both has() tests run before the indexing. A short reply gives a null json, which fails the
    // callers' is_object() test and so sends them to farmFailed.
    return reply.has(2) && reply[2].has(n) ? reply[2][n].json() : json();
}

} // namespace farm::parts
