// The hero screen's own constants and small helpers, shared by its source
// files (HeroMainLayer.cpp, HeroFaces.cpp, HeroDecoration.cpp); no other
// screen uses them.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"

namespace hero::parts {

using engine::Ptr;
inline constexpr int64_t kIconTag = 1;
inline constexpr int64_t kEffectTag = 77;
inline constexpr const char* kBadgeName = "newBadge";
inline constexpr int kSlots = 10;
// lingjieStep of the guide: the last main guide.
inline constexpr int kLastMainGuide = 9;

inline engine::Vec2 vec(float x, float y) { return {x, y}; }

inline bool taskGuide(std::initializer_list<int> types)
{
    // While no task guide is running the answer is false, whatever types are listed.
    if (!ZUVOTastGuideData.isTastGuide)
        return false;
    return std::find(types.begin(), types.end(), ZUVOTastGuideData.tastType) != types.end();
}

inline void removeFinger(const Ptr<engine::Node>& node)
{
    // A null node is accepted, so callers can pass a widget lookup straight in.
    if (node)
        node->removeChildByTag(kTaskFingerTag);
}

inline void setLook(const Ptr<engine::Node>& button, bool open)
{
    if (!button)
        return;
    // The tint and the lock state are set together from one flag, so a button does not look open
    // while it is marked locked.
    button->setColor(open ? ZUVO_ColoeRBai : ZUVO_ColoeRHui);
    ZUVOisBtnSuo(open, button.get());
}

inline bool functionOpen(int fid)
{
    auto main = ZUVOMainScreen();
    // Without a main screen the function counts as open, so nothing is held back for want of a
    // screen to ask.
    return !main || main->isOpenfunction(fid, true);
}

inline Ptr<engine::Sprite> loop(int count, const std::string& pattern, float delay)
{
    // The sprite starts on frame 1 of the pattern, so it has a picture before the animation takes
    // over. The caller still has to add it to a parent.
    auto sprite = engine::Sprite::create(ZUVOFormatFrameName(pattern, 1));
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(count, pattern, delay))));
    return sprite;
}

inline const char* jobIcon(int job)
{
    // Jobs other than 2 and 3 share the default icon, including the 0 that stands for a job that
    // could not be read.
    switch (job) {
    case 2: return "icon_zhiye_gong.png";
    case 3: return "icon_zhiye_fa.png";
    default: return "icon_zhiye_jian.png";
    }
}

inline std::string bondName(int64_t bond)
{
    // A missing row and a missing name both give an empty text, so the result can be used without
    // a check.
    const auto* row = configures::designRow("cfg_combine", bond);
    return row ? row->text("name").value_or("") : "";
}

inline void playSound(int id) { ZUVOPlaySoundId(id); }

} // namespace hero::parts
