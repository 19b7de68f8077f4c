// The tooltip shown while a finger rests on a reward icon: the icon in its
// quality frame and either the item's name over its description or the
// equipment's name. Built around its own origin; the caller places it.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Node.h"

class ExplainBox : public engine::Node {
public:
    static constexpr float kWidth = 400;
    static constexpr float kBaseHeight = 100;

    static engine::Ptr<ExplainBox> create(const std::string& itemId, const std::string& iconName = "");
    // The icon of a cfg_item row.
    static std::string getIconName(const std::string& itemId);

    engine::Size boxSize() const { return bgSize_; }
    const std::string& frameFile() const { return frameFile_; }
    const std::string& mainText() const { return ExplainText; }
    const std::optional<std::string>& itemName() const { return ExplainText_1; }
    engine::Ptr<engine::Node> frame() const { return frame_; }
    engine::Ptr<engine::Node> nameLabel() const { return name_; }
    engine::Ptr<engine::Node> textLabel() const { return text_; }

private:
    void getDest(const std::string& itemId);

    std::string itemid;
    std::string ExplainText = " ";
    std::optional<std::string> ExplainText_1;
    std::optional<int> Num;
    std::string frameFile_;
    engine::Size bgSize_{kWidth, kBaseHeight};
    engine::Ptr<engine::Node> frame_, name_, text_;
};
