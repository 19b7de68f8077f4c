/*
 * Lets officers change a guild's join power and its notice, in two layers: the management popup
 * and the notice editor it opens as its child. Both follow the same path: the input goes to the
 * server, the reply's callback writes the new value into ZUVO_Club_Total, an event makes the open
 * views redraw from that record, and the layer closes. The record has to be written before the
 * event, because the listeners read nothing else.
 */
#include "Layer/Sociaty/SociatyManageLayer.h"

#include "Layer/Sociaty/SociatyEditLayer.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using sociaty::field;
using sociaty::lang;

namespace {

// Join powers above this are no power a player reaches.
constexpr int64_t kMaxPower = 999999999;

// Accepts plain digits only, so "", "-5", "12.5" and "1 000" all give nullopt. 999999999 is the
// largest value taken; 1000000000 is refused.
std::optional<int64_t> typedPower(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Wrapped as a JSON string to go through the same conversion as server values; digits it can't
    // convert are refused too.
    auto n = tryServerWhole(json(text), Whole::Floor);
    if (!n || *n > kMaxPower)
        return std::nullopt;
    return n;
}

} // namespace

Ptr<SociatyManageLayer> SociatyManageLayer::create()
{
    auto popup = std::make_shared<SociatyManageLayer>();
    popup->setName("SociatyManageLayer");
    auto layout = ui::loadLayout("SociatyManageUI_7.json");
    popup->addChild(layout);
    popup->panel_ = ui::requireByTag<engine::Node>(layout, kPanelTag);
    std::weak_ptr<SociatyManageLayer> weak = popup;
    // Captures the local popup by reference, so it serves only inside create; the handlers that
    // outlive this call hold the weak pointer instead.
    auto button = [&](int tag) { return ui::findByTag<ui::Widget>(popup->panel_, tag); };
    ZUVOButtonAddText(lang("ID8066"), button(kNoticeBtnTag).get());
    ZUVOButtonAddText(lang("ID8065"), button(kPowerBtnTag).get());
    zuvo_ui::onRelease(button(kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kNoticeBtnTag), [weak] {
        if (auto s = weak.lock())
            s->addChild(SociatyEditLayer::create(), 10);
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(button(kPowerBtnTag), [weak] {
        // The dialog's callback locks the popup again when it runs, and typed text is dropped if
        // the popup has gone by then.
        sociaty::openEditDialog("ID8069", "ID2098", "ID2099", [weak](const std::string& typed) {
            if (auto s = weak.lock())
                s->setPower(typed);
        });
    }, {.sound = ZUVO_Sound::faceclose});
    auto& events = engine::Director::instance().eventDispatcher();
    // Sent by setPower and by the notice editor, so a new notice appears here while the popup
    // stays open under the editor.
    events.addCustomListener(
        ZUVOEvent::updateInfo_1,
        [weak](engine::EventCustom&) {
            if (auto s = weak.lock())
                s->fillLabels();
        },
        popup.get());
    popup->fillLabels();
    return popup;
}

void SociatyManageLayer::fillLabels()
{
    sociaty::setLabel(panel_, kHeadingTag, lang("ID2091"));
    sociaty::setLabel(panel_, kConditionCaptionTag, lang("ID2092") + "：");
    // A record without "zhanli" shows 0.
    sociaty::setLabel(panel_, kConditionTag, lang("ID2093") + ZUVORecordText(ZUVO_Club_Total, "zhanli", "0") + lang("ID2094"));
    sociaty::setLabel(panel_, kNoticeCaptionTag, lang("ID2095") + "：");
    const std::string note = ZUVORecordText(ZUVO_Club_Total, "note");
    sociaty::setLabel(panel_, kNoticeTag, note.empty() ? lang("ID2096") : note);
}

void SociatyManageLayer::setPower(const std::string& typed)
{
    // The power goes out as a number: a text that is none asks again.
    const auto power = typedPower(typed);
    if (!power) {
        ZUVOPromptBox(lang("ID2068") + "！");
        return;
    }
    // The new value comes first and the guild's id second, the same order as in the notice call.
    const json param = json::array({*power, field(ZUVO_Club_Total, "cid")});
    auto weak = weakSelf<SociatyManageLayer>();
    // The callback holds its own copy of the power and only a weak popup, so the record is updated
    // and the event sent even if the popup was closed while waiting.
    ZUVOCall("setClubzhanli", param.dump()).send([weak, power](const ServerResponse&) {
        if (ZUVO_Club_Total.is_object())
            ZUVO_Club_Total["zhanli"] = std::to_string(*power);
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::updateInfo_1);
        if (auto s = weak.lock())
            s->removeFromParent();
    });
}

Ptr<SociatyEditLayer> SociatyEditLayer::create()
{
    auto editor = std::make_shared<SociatyEditLayer>();
    editor->setName("SociatyEditLayer");
    auto layout = ui::loadLayout("SociatyEditUI_8.json");
    editor->addChild(layout);
    auto panel = ui::requireByTag<engine::Node>(layout, kPanelTag);
    sociaty::setLabel(panel, kHeadingTag, lang("ID2090"));
    auto bg = ui::requireByTag<engine::Node>(panel, kTextBgTag);
    const auto size = bg->getContentSize();
    // Leaves a margin of 10 on each side. For a 500 by 300 background the field is 480 by 280;
    // anchored at its left middle and placed at (10, 150), it spans 10 to 490 across and 10 to 290
    // up.
    auto field = ui::EditBox::create({size.width - 20, size.height - 20}, "table_text_bg_04.png");
    field->setCapInsets({{11, 11}, {1, 1}});
    field->setName("EditBox_notice");
    field->setMaxLength(kMaxLength);
    field->setFontName(ZUVOLanguage::SimpleChineseTTF);
    field->setFontSize(25);
    field->setPlaceholderFontSize(25);
    field->setPlaceHolder(lang("ID2097") + "...");
    field->setPlaceholderFontColor({192, 152, 103});
    field->setReturnType(ui::EditBoxReturnType::Done);
    field->setAnchorPoint({0, 0.5f});
    field->setPosition({10, size.height / 2});
    field->setOpacity(0);
    bg->addChild(field);
    // Kept for confirm, which reads the text from here when the button is released.
    editor->field_ = field;
    std::weak_ptr<SociatyEditLayer> weak = editor;
    auto confirm = ui::findByTag<ui::Widget>(panel, kConfirmTag);
    ZUVOButtonAddText(lang("ID1001"), confirm.get());
    zuvo_ui::onRelease(confirm, [weak] {
        if (auto s = weak.lock())
            s->confirm();
    }, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::findByTag<ui::Widget>(panel, kCloseTag), [weak] {
        if (auto s = weak.lock())
            s->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    return editor;
}

void SociatyEditLayer::confirm()
{
    // What the field holds now, whether or not editing ended with return.
    const std::string note = field_->getText();
    // An empty note is sent like any other; the labels then show their fallback text.
    const json param = json::array({note, sociaty::field(ZUVO_Club_Total, "cid")});
    auto weak = weakSelf<SociatyEditLayer>();
    ZUVOCall("setClubNote", param.dump()).send([weak, note](const ServerResponse&) {
        if (ZUVO_Club_Total.is_object())
            ZUVO_Club_Total["note"] = note;
        auto& events = engine::Director::instance().eventDispatcher();
        // Two events for two views: updateInfo redraws the hall's labels, updateInfo_1 those of
        // the management popup.
        events.dispatchCustomEvent(ZUVOEvent::updateInfo);
        events.dispatchCustomEvent(ZUVOEvent::updateInfo_1);
        if (auto s = weak.lock())
            s->removeFromParent();
    });
}
