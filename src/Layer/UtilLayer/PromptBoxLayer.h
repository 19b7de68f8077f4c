// The short-lived toast: a green message on a band across the middle of the
// screen that removes itself after its time. Plain prompts centre a text or
// a list of lines; the other form stacks markup lines, or, given an old
// power value and a change, counts the fighting power up or down.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Label.h"

class PromptBoxLayer : public engine::Layer {
public:
    static constexpr float kDefaultSeconds = 1.5f;
    static constexpr int kCountSteps = 16;

    static engine::Ptr<PromptBoxLayer> create(const std::string& text, float seconds = kDefaultSeconds);
    static engine::Ptr<PromptBoxLayer> create(const std::vector<std::string>& lines, float seconds = kDefaultSeconds);
    static engine::Ptr<PromptBoxLayer> createOther(const std::vector<std::string>& lines, float seconds = kDefaultSeconds,
                                                   std::optional<double> oldPower = std::nullopt,
                                                   std::optional<double> change = std::nullopt);

    // Display units: 1 for an ASCII character, 2 for any other.
    static int getLength(const std::string& text);

    float contentHeight() const { return contentHeight_; }
    engine::Size bandSize() const;
    // The power toast's counter and change labels (none in the other forms).
    engine::Ptr<engine::Label> counter() const { return counter_; }
    engine::Ptr<engine::Label> changeLabel() const { return change_; }

private:
    void buildPlain(const std::string& text, float height);
    void buildMarkup(const std::vector<std::string>& lines);
    void buildPower(double oldPower, double change);
    void addBand(float height);
    void removeAfter(float seconds);

    float contentHeight_ = 40;
    engine::Ptr<engine::Node> band_;
    engine::Ptr<engine::Label> counter_;
    engine::Ptr<engine::Label> change_;
};
