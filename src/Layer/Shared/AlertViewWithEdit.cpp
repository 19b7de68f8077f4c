/*
 * Assembles the dialog in one pass: the layout is loaded, its widgets are found by tag, both
 * buttons are wired, and the edit field and the markup line are added in code. The confirm button
 * passes the field's text to the caller's callback before the dialog removes itself, while the
 * close button just removes it. The parameters are copied into the view because the callback is
 * needed long after create returns.
 */
#include "Layer/Shared/AlertViewWithEdit.h"

#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

Ptr<AlertViewWithEdit> AlertViewWithEdit::create(const AlertEditParams& params)
{
    auto view = std::make_shared<AlertViewWithEdit>();
    view->data = params;
    auto root = ui::loadLayout("AlertViewUI_4.json");
    view->addChild(root);
    view->panel_ = ui::requireByTag<ui::Widget>(root, kPanelTag);
    auto& panel = view->panel_;
    auto confirm = ui::requireByTag<ui::Widget>(panel, kConfirmTag);
    auto close = ui::requireByTag<ui::Widget>(panel, kCloseTag);
    ZUVOButtonAddText(ZUVOGetLanguage("ID1001"), confirm.get());

    // The title is optional in the layout. An image wins over a string when both are given, and
    // the string needs a text child with tag 1.
    if (auto title = ui::findByTag(panel, kTitleTag)) {
        if (params.titleImage) {
            auto image = engine::Sprite::create(*params.titleImage);
            image->setPosition(title->getContentSize().width / 2, title->getContentSize().height / 2);
            title->addChild(image);
        } else if (params.titleString) {
            if (auto label = ui::findByTag<ui::Text>(title, 1))
                label->setString(*params.titleString);
        }
    }

    auto wire = [&view](const Ptr<ui::Widget>& button, bool confirms) {
        zuvo_ui::onRelease(button, *view, [confirms](AlertViewWithEdit& self) {
            // What the field holds now: a text typed without return counts too.
            if (confirms && self.data.rightBtnCallBack)
                self.data.rightBtnCallBack(self.inputTextField_ ? self.inputTextField_->getText() : "");
            self.removeFromParent();
        }, {.sound = ZUVO_Sound::faceclose});
    };
    wire(close, false);
    wire(confirm, true);

    auto descBg = ui::requireByTag<ui::Widget>(panel, kDescBgTag);
    descBg->setCascadeOpacityEnabled(false);
    auto field = ui::EditBox::create({410, 50}, "table_text_bg_04.png");
    field->setCapInsets({{11, 11}, {1, 1}});
    field->setMaxLength(kMaxLength);
    field->setFontName(ZUVOLanguage::SimpleChineseTTF);
    field->setFontSize(26);
    field->setPlaceholderFontSize(26);
    field->setPlaceholderFontColor({192, 152, 103});
    // The dots are appended to the caller's hint and to the default alike, so textBg should come
    // without them.
    field->setPlaceHolder(params.textBg.value_or(ZUVOGetLanguage("ID2055")) + "...");
    field->setReturnType(ui::EditBoxReturnType::Done);
    field->setPosition(descBg->getPosition());
    field->setOpacity(0);
    panel->addChild(field);
    view->inputTextField_ = field;

    if (auto topBg = ui::findByTag(panel, kTopBgTag)) {
        auto text = KQRichText::create("", 470.f, 18.f);
        text->setDefaultFontColor(ZUVO_FontColoer);
        text->updateTextData(params.topDes.value_or(ZUVOGetLanguage("ID2056")));
        text->setMyAnchorPoint(0.5f, 0.5f);
        const float h = topBg->getContentSize().height;
        // Keeps the text's top edge fixed while it grows downward. With h = 100, a text 26 high is
        // centred at 50 and one 78 high at 24; both have their top at 63.
        text->setPosition(topBg->getContentSize().width / 2, (h - (text->getMyContentSize().height - 26)) / 2);
        topBg->addChild(text);
    }
    return view;
}
