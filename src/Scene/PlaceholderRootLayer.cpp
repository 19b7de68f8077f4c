/*
 * Answers prompt and dialog calls with console lines, and keeps just the last prompt and a loading
 * flag as state.
 */
#include "Scene/PlaceholderRootLayer.h"

#include <cstdio>

engine::Ptr<PlaceholderRootLayer> PlaceholderRootLayer::create()
{
    auto layer = std::make_shared<PlaceholderRootLayer>();
    return layer;
}

void PlaceholderRootLayer::addPromptBox(const std::vector<std::string>& lines, float seconds, std::optional<float>)
{
    // A prompt ends the loading state too, which globalErrorTrap counts on when it shows its
    // toast.
    removeLoading();
    lastPrompt_ = lines;
    for (const auto& line : lines)
        std::printf("prompt (%.1f s): %s\n", seconds, line.c_str());
}

void PlaceholderRootLayer::addAlterView(const AlertParams& params, bool)
{
    std::printf("dialog: %s\n", params.describe.c_str());
}

engine::Ptr<engine::Node> PlaceholderRootLayer::createAlterView(const AlertParams& params)
{
    std::printf("dialog: %s\n", params.describe.c_str());
    return nullptr;
}

void PlaceholderRootLayer::addLoading()
{
    // This is a toggle: a second call without removeLoading in between turns the flag off again.
    loading_ = !loading_;
}

void PlaceholderRootLayer::removeLoading()
{
    loading_ = false;
}
