// A stand-in root layer for the login and main scenes while their real
// screens are not built: it answers the core's prompt, loading and dialog
// calls by logging them. It offers no dialog the player could answer, so
// the server channel's retry dialog counts as declined at once.
#pragma once

#include <string>
#include <vector>

#include "Layer/RootLayer.h"

class PlaceholderRootLayer : public RootLayer {
public:
    static engine::Ptr<PlaceholderRootLayer> create();

    void addPromptBox(const std::vector<std::string>& lines, float seconds = 1.5f,
                      std::optional<float> delay = std::nullopt) override;
    using RootLayer::addPromptBox;
    void addAlterView(const AlertParams& params, bool withImage) override;
    engine::Ptr<engine::Node> createAlterView(const AlertParams& params) override;
    void addLoading() override;
    void removeLoading() override;

    const std::vector<std::string>& lastPrompt() const { return lastPrompt_; }
    bool isLoading() const { return loading_; }

private:
    std::vector<std::string> lastPrompt_;
    bool loading_ = false;
};
