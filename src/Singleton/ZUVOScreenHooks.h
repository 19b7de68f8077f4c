// What the toolkit needs from screens that other modules build: the
// equipment cell, the item view and tooltip, the markup text, the bag's and
// the hero screen's state, the guide controller, the entries that carry
// "new" badges, the quick-buy popup, the camp panel and the resets of the
// role-speech and share figures. Each module registers its function when it
// starts; until then the toolkit does without (a plain node, "not built",
// nothing).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

struct ZUVOScreenHooks {
    using NodePtr = engine::Ptr<engine::Node>;

    // EquipmentSprite.create(touchable, own piece, slot, record).
    static inline std::function<NodePtr(int touchable, int own, int slot, const nlohmann::json& record)> equipmentCell;
    // ItemShow.create(id, more data); id null for a general's head.
    static inline std::function<NodePtr(const nlohmann::json& id, const nlohmann::json& more)> itemShow;
    // ExplainBox.create(item id as text, icon name or "").
    static inline std::function<NodePtr(const std::string& itemId, const std::string& iconName)> explainBox;
    // KQRichText.create(markup, width), anchored by the caller.
    static inline std::function<NodePtr(const std::string& markup, float width)> richText;
    // FastBuy.create(item id or null, extra).
    static inline std::function<NodePtr(const nlohmann::json& itemId, const nlohmann::json& extra)> fastBuy;

    // BackpackLayer.isInit (true once built; rebuilds the item grid then).
    static inline std::function<bool()> bagIsInit;
    // HeroMainLayer.isInit and setImgNew.
    static inline std::function<bool()> heroIsInit;
    static inline std::function<void()> heroSetImgNew;
    // The entry node of a ZUVO_MainFunction on the home page or the
    // campaign hub, or none while that screen has not built it.
    static inline std::function<NodePtr(int function)> functionEntry;
    // The bottom bar's bag button (BottomLayer.btnBackpack); its position
    // is a window position.
    static inline std::function<NodePtr()> bagButton;
    // The manor's coins ready to collect (element 3 of collect_number).
    static inline std::function<int64_t()> manorCoinsReady;
    // PlunderMainLayer.create(): the camp panel in the battle tab's lower
    // half. The battle panel's task-guide hands go on the children of its
    // "_centerBg": the robbery button (tag 20), the first barrack (4) and
    // that barrack's level-up button (16).
    static inline std::function<NodePtr()> plunderMainLayer;

    // ZUVOGuideControl.
    static inline std::function<bool(int guideId)> guideIsOpenMainGuide;
    static inline std::function<void(bool visible)> guideSetLayerVisible;
    static inline std::function<void()> guideUnWaitForOver;
    // waitForOver(text): covers the running scene with the touch-swallowing
    // layer that answers every touch with that prompt.
    static inline std::function<void(const std::string& text)> guideWaitForOver;
    static inline std::function<void()> guideMoveNextStep;
    // The last finished main guide (until the guide exists, guide-gated
    // functions count as open) and the progress of its open scripts.
    static inline std::function<int()> guideStep;
    static inline std::function<int()> guideMainGuide;
    // Whether one of the special steps (1001 and on) is due, its sub-step,
    // and closing it.
    static inline std::function<bool(int id)> guideIsSpecialOpen;
    static inline std::function<int()> guideSubGuide;
    static inline std::function<void(int id)> guideCloseSpecial;
    // Makes the node the guide's touch target.
    static inline std::function<void(engine::Node* target)> guideTouchTarget;
    // Whether a guide overlay is shown now; showing a special step's
    // overlay; removing the overlay.
    static inline std::function<bool()> guideLayerShown;
    static inline std::function<void(int id)> guideShowLayer;
    static inline std::function<void()> guideRemoveLayer;

    // ZUVORoleSayControl.resetInfo and ShareControl.resetData.
    static inline std::function<void()> roleSayReset;
    static inline std::function<void()> shareReset;

    // Forgets every registration (tests).
    static void reset()
    {
        equipmentCell = nullptr;
        itemShow = nullptr;
        explainBox = nullptr;
        richText = nullptr;
        fastBuy = nullptr;
        bagIsInit = nullptr;
        heroIsInit = nullptr;
        heroSetImgNew = nullptr;
        functionEntry = nullptr;
        bagButton = nullptr;
        manorCoinsReady = nullptr;
        plunderMainLayer = nullptr;
        guideIsOpenMainGuide = nullptr;
        guideSetLayerVisible = nullptr;
        guideUnWaitForOver = nullptr;
        guideWaitForOver = nullptr;
        guideMoveNextStep = nullptr;
        guideStep = nullptr;
        guideMainGuide = nullptr;
        guideIsSpecialOpen = nullptr;
        guideSubGuide = nullptr;
        guideCloseSpecial = nullptr;
        guideTouchTarget = nullptr;
        guideLayerShown = nullptr;
        guideShowLayer = nullptr;
        guideRemoveLayer = nullptr;
        roleSayReset = nullptr;
        shareReset = nullptr;
    }
};
