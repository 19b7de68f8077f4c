// What the client core asks of a screen's root layer: the running scene's
// child with tag 9999 (the login layer during login, the main layer after
// it). Prompts, the loading overlay and dialogs of every screen, and the
// server channel's retry dialog, go through it. What only the main screen
// does is its MainScreen interface (Layer/MainScreen.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

// The parameter table of the alter-view dialogs (all keys optional but
// describe).
struct AlertParams {
    std::optional<std::string> titleImage;  // title in the bitmap title font
    std::optional<std::string> titleString; // title as a TTF label
    std::string describe;                   // body, markup unless useRichText is set
    std::optional<bool> useRichText;
    bool isRichText = false;
    std::optional<int> buttonCount; // 1 one-button form; 2 or none two-button form
    std::optional<std::string> rightButton;
    std::optional<std::string> leftButton;
    std::function<void()> rightButtonCallBack; // confirm button, before the dialog closes
    std::function<void()> leftButtonCallBack;
    // Picture dialogs.
    std::optional<std::string> image;
    std::optional<float> scale;
    std::optional<int64_t> count;
    std::optional<std::string> name;
    std::optional<int64_t> m_id;
};

class RootLayer : public engine::Layer {
public:
    static constexpr int kTag = 9999;

    // A toast of the lines for that many seconds (after delay seconds when
    // given); removes the loading overlay and any earlier prompt first.
    virtual void addPromptBox(const std::vector<std::string>& lines, float seconds = 1.5f,
                              std::optional<float> delay = std::nullopt) = 0;
    void addPromptBox(const std::string& text, float seconds = 1.5f) { addPromptBox(std::vector<std::string>{text}, seconds); }
    // Opens an alter-view dialog on this layer (z-order 40).
    virtual void addAlterView(const AlertParams& params, bool withImage) = 0;
    // Makes the plain alter view (AlterView with the flag false) without
    // adding it; the caller places it (the server channel's retry dialog
    // goes onto the running scene above the guide).
    virtual engine::Ptr<engine::Node> createAlterView(const AlertParams& params) = 0;
    // Toggles the loading overlay; removeLoading takes it away when shown.
    virtual void addLoading() = 0;
    virtual void removeLoading() = 0;
};
