// The wiring every screen of the more menu shares: the close button of a
// screen's layout, and the two-part captions.
#pragma once

#include <functional>
#include <string>

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/Widget.h"

namespace more {

// The button of that tag (none when the layout lacks it) or of that name
// (which the layout must have) takes the layer away on release, after the
// close sound.
inline void closes(const engine::Ptr<engine::Node>& root, int64_t button, engine::Node& layer)
{
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(root, button), zuvo_ui::removing(layer));
}

inline void closes(const engine::Ptr<engine::Node>& root, const std::string& button, engine::Node& layer)
{
    zuvo_ui::onClose(ui::requireByName<ui::Widget>(root, button), zuvo_ui::removing(layer));
}

// A caption drawn with ZUVOButtonAddText, its two halves centred on the button.
inline void caption(const std::string& text, engine::Node* button)
{
    ZUVOButtonAddText(text, button);
    auto left = button->getChildByName("font1"), right = button->getChildByName("font2");
    if (!left || !right)
        return;
    const engine::Size size = button->getContentSize();
    const float total = left->getContentSize().width + right->getContentSize().width;
    left->setPosition((size.width - total) / 2, size.height / 2);
    right->setPosition((size.width + total) / 2, size.height / 2);
}

} // namespace more
