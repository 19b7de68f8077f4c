// The gift-code dialog: the player types a code of up to 8 characters and
// confirms; the server checks it and the rewards it returns are applied and
// listed in a prompt. The dialog stays open for further codes.
// Built from "ExchangeCodeUI.json".
#pragma once

#include "Singleton/Reply.h"
#include "engine/scene/Layer.h"
#include "ui/EditBox.h"

class ExchangeCodeLayer : public engine::Layer {
public:
    static constexpr int kHelpTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr int kInputBgTag = 3;
    static constexpr int kExchangeTag = 4;
    static constexpr size_t kMaxCode = 8;

    static engine::Ptr<ExchangeCodeLayer> create();
    engine::Ptr<ui::EditBox> editBox() const { return _editBox; }
    engine::Ptr<ui::Widget> panel() const { return _panel; }

    // Applies a granted getCdkeyReward reply (also when the dialog has gone).
    static void onReply(const ServerResponse& reply);

private:
    engine::Ptr<ui::Widget> _panel;
    engine::Ptr<ui::EditBox> _editBox;
};
