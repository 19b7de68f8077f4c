// The socket screen of one piece: its summary and four sockets (holding a
// gem, open, or closed behind a hammer). Sockets are opened one after the
// other (the first with coins, the others with hammers 41 to 43), a gem is
// set from the gem picker ("getItemid"), all gems are taken out, and the
// one-key inlay opens what the hammers reach and fills the colours the
// piece lacks with the best gems owned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Singleton/ZUVOEquipmentGrowth.h"
#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

class EquipmentInlay : public engine::Layer {
public:
    // Tags of "EquipmentUI_4.json".
    enum Tag : int64_t {
        PannelTag = 1001,
        ButtonExitTag = 1002,
        ButtonDown = 1003,
        EquipmentTag = 1004,
        LabelTitle = 1005,
        Button1Tag = 1007, // to Button4Tag = 1010
        ButtonOnekeyUp = 1011,
        NameBg = 5001,
        Name = 1,
        PartName = 5002,
        TopImageBg = 5003,
        ScoreLabel = 2,
        MainAttr = 3,
        Attr1 = 4, // to Attr4 = 7, hidden templates
        AttrList = 8,
    };

    static engine::Ptr<EquipmentInlay> create(const engine::Ptr<EquipmentSprite>& icon);

    // A tap on socket 1 to 4.
    void tapSocket(int socket);
    void sock();                // openSock [eid]
    void inlay(int64_t gem);    // onGem [eid, gem, chooseIndex]
    void down();                // offGem [eid]
    void oneKey();              // the one-key inlay
    // Kind 1: one more socket open; else the record replaces the shown one.
    void refresh(int kind, const nlohmann::json& record = nullptr);

    engine::Ptr<ui::Widget> panel() const { return panel_; }
    engine::Ptr<ui::Widget> socketButton(int socket) const;
    std::string describe() const override { return "EquipmentInlay"; }

    nlohmann::json Equipment;
    engine::Ptr<EquipmentSprite> sprite;
    int chooseIndex = 0;
    std::optional<int64_t> oldId;

private:
    bool init(const engine::Ptr<EquipmentSprite>& icon);
    void addEquipment();
    void addHole(int socket);
    void oneKeyOpen(const InlayPlan& plan);
    void oneKeyUp(const InlayPlan& plan);
    void openSockAnimation(int socket, std::function<void()> then);
    void onGemAnimation(int socket);
    void endTouchBlock();

    engine::Ptr<ui::Widget> layout_, panel_;
};
