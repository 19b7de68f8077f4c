// The signature editor of the player card, on "MoreUI_5.json"; it hands the
// signature back through "changeSign".
#pragma once

#include <cstddef>
#include <string>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

namespace ui {
class EditBox;
}

namespace more {

// Width of a signature in units: 1 for an ASCII character, 2 for any other;
// it stops at a zero byte.
size_t signatureWidth(const std::string& text);
// The longest run of whole characters from the start at most maxUnits wide.
std::string cutSignature(const std::string& text, size_t maxUnits = 24);

} // namespace more

class ChangeSign : public engine::Layer {
public:
    static engine::Ptr<ChangeSign> create();
    engine::Ptr<ui::EditBox> field() const { return field_; }
    const std::string& signature() const { return sign_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "ChangeSign"; }

private:
    void init();
    engine::Ptr<ui::Widget> root_;
    engine::Ptr<ui::EditBox> field_;
    std::string sign_;
};
