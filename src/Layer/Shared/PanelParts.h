// What the camp panel's files share: a direct child its layout must have
// (tags repeat at every depth of the layout, so no deep search), the rank
// badge of a cup total, a cup picture with its flag, each hidden when the
// total names none, the root layer's prompt and alert, and a number an
// event carries (the app's time away among them).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/RootLayer.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "Scene/LayerAccess.h"

#include "Singleton/ZUVOIcons.h"
#include "engine/base/Guard.h"
#include "engine/scene/Node.h"
#include "ui/Find.h"
#include "ui/ImageView.h"

namespace camp {

template <class T>
engine::Ptr<T> childAt(const engine::Ptr<engine::Node>& parent, int64_t tag)
{
    auto node = parent ? parent->getChildByTag(tag) : nullptr;
    auto typed = std::dynamic_pointer_cast<T>(node);
    if (!typed)
        ui::throwMissing(parent, "child tag " + std::to_string(tag), node != nullptr);
    return typed;
}

inline void showRankBadge(const engine::Ptr<ui::ImageView>& cup, const engine::Ptr<ui::ImageView>& flag, double cups)
{
    const auto rank = ZUVOGetRankIconAndNumByCupNum(cups);
    cup->setVisible(!rank.cup.empty());
    if (!rank.cup.empty())
        cup->loadTexture(rank.cup);
    flag->setVisible(rank.flag.has_value());
    if (rank.flag)
        flag->loadTexture(*rank.flag);
}

inline void prompt(const std::string& text, float seconds = 1.5f)
{
    if (auto root = ZUVORootLayer())
        root->addPromptBox(text, seconds);
}

// A dialog whose right button runs `confirm`; `markup` lets its text carry rich-text tags.
inline void alert(const std::string& title, const std::string& text, std::function<void()> confirm,
                  bool markup = false)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertParams p;
    p.titleImage = title;
    p.describe = text;
    // Any value of useRichText makes the body plain, so markup leaves it unset.
    if (!markup)
        p.useRichText = false;
    p.rightButtonCallBack = std::move(confirm);
    root->addAlterView(p, false);
}

// A number of an event's json payload, or of a bare number payload.
inline int64_t payloadNumber(const engine::EventCustom& event, const char* key)
{
    const std::any& data = event.payload();
    if (const auto* json = std::any_cast<nlohmann::json>(&data))
        return ZUVORecordWhole(*json, key, Whole::Floor);
    if (const auto* n = std::any_cast<int64_t>(&data))
        return *n;
    if (const auto* n = std::any_cast<int>(&data))
        return *n;
    return 0;
}

// Calls fn with the seconds the app was away, while the node lives.
template <class T>
void onAppDiffTime(const engine::Ptr<T>& node, void (T::*fn)(int64_t))
{
    engine::WeakPtr<T> weak = node;
    engine::Director::instance().eventDispatcher().addCustomListener(
        APP_DIFFTIME,
        [weak, fn](engine::EventCustom& e) {
            if (auto self = weak.lock())
                ((*self).*fn)(payloadNumber(e, "diffTime"));
        },
        node.get());
}

} // namespace camp
