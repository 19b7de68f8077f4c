/*
 * Lays an edit box over the layout's input background and wires the buttons through one tag-driven
 * handler. Confirming sends the typed text to the server, and onReply applies the rewards to the
 * top bar or the item store, then lists them in a prompt on the root layer. onReply is static and
 * uses no member, so it works whether or not the dialog still exists.
 */
#include "Layer/AlterView/ExchangeCodeLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

using engine::Ptr;

Ptr<ExchangeCodeLayer> ExchangeCodeLayer::create()
{
    auto layer = std::make_shared<ExchangeCodeLayer>();
    layer->_panel = ui::loadLayout("ExchangeCodeUI.json");
    layer->addChild(layer->_panel);

    auto inputBg = ui::requireByTag<ui::Widget>(layer->_panel, kInputBgTag);
    inputBg->setCascadeOpacityEnabled(false);
    auto box = ui::EditBox::create({410, 50}, "table_text_bg_04.png");
    box->setCapInsets({{11, 11}, {1, 1}});
    box->setMaxLength(kMaxCode);
    box->setFontName(ZUVOLanguage::SimpleChineseTTF);
    box->setFontSize(30);
    box->setPlaceHolder(ZUVOGetLanguage("ID2055"));
    box->setPlaceholderFontSize(30);
    box->setPlaceholderFontColor({192, 152, 103});
    box->setReturnType(ui::EditBoxReturnType::Done);
    // The box becomes a sibling of the background, so the background's position can be used
    // unchanged: both are in the same parent's coordinates.
    box->setPosition(inputBg->getPosition());
    box->setOpacity(0);
    inputBg->parent()->addChild(box);
    layer->_editBox = box;

    auto help = ui::findByTag<ui::Widget>(layer->_panel, kHelpTag);
    if (help)
        help->setVisible(false);
    auto exchange = ui::requireByTag<ui::Widget>(layer->_panel, kExchangeTag);
    ZUVOButtonAddText(ZUVOGetLanguage("ID1001"), exchange.get());

    // Returns one handler per tag. Close removes the layer, exchange sends a non-empty code, and
    // the help tag falls through without effect.
    auto handler = [](int tag) {
        return [tag](ExchangeCodeLayer& self) {
            if (tag == kCloseTag) {
                self.removeFromParent();
                return;
            }
            if (tag != kExchangeTag)
                return;
            const std::string code = self._editBox->getText();
            if (code.empty())
                return;
            ZUVOCall("getCdkeyReward", nlohmann::json::array({code}).dump()).send(onReply);
        };
    };
    for (int tag : {kHelpTag, kCloseTag, kExchangeTag})
        if (auto b = ui::findByTag<ui::Widget>(layer->_panel, tag))
            zuvo_ui::onRelease(b, *layer, handler(tag));
    return layer;
}

void ExchangeCodeLayer::onReply(const ServerResponse& reply)
{
    std::vector<std::string> lines;
    auto top = ZUVOTopLayer();
    const auto rewards = reply[2][4];
    // Reply indices start at 1: field 1 of each reward is the id and field 2 the count.
    for (size_t i = 1; i <= rewards.size(); ++i) {
        const int64_t id = rewards[static_cast<int>(i)][1].asInt();
        const int64_t count = rewards[static_cast<int>(i)][2].asInt();
        std::string amount = "*";
        amount += std::to_string(count);
        // Ids 1 and 2 set the top bar's figures and have their own texts; other ids go to the item
        // store. A count of 500 for id 1 gives the ID8099 text followed by "*500".
        if (id == 1) {
            if (top)
                top->setUserCoin(count);
            lines.push_back(ZUVOGetLanguage("ID8099") + amount);
        } else if (id == 2) {
            lines.push_back(ZUVOGetLanguage("ID8100") + amount);
            if (top)
                top->setDiamondNum(count);
        } else {
            ZUVOItemDeduct(id, count);
            // An id without a cfg_item row still gets its line, with an empty name.
            const auto* row = configures::designTable("cfg_item").row(std::to_string(id));
            lines.push_back(ZUVOGetLanguage("ID2054") + (row ? row->text("name").value_or("") : "") + amount);
        }
    }
    if (auto root = ZUVORootLayer())
        root->addPromptBox(lines, 3);
    // One refresh after the loop covers all the items changed in it.
    ZUVORefreshItem();
}
