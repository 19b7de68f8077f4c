/*
 * Builds three kinds of dialog from one class, with kind_ telling them apart. choose picks a
 * factory; each factory stores the parameters in frameTable, calls build for the layout and the
 * parts they share, and then adds its own body and buttons. Buttons go through wire, which runs
 * the caller's action and then closes the dialog. The picture kinds share buildPictureDialog,
 * which fills the frame, picture, count and name.
 */
#include "Layer/Shared/AlterView.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

constexpr engine::Color3B kBodyColour = ZUVO_FontColoer;
// Callers' accents (pure red prices among them) are too light for the parchment alone.
constexpr engine::Color4B kAccentRim{60, 30, 0, 255};
constexpr const char* kCloseLabel = "关闭";

// An unset buttonCount counts as two buttons.
bool oneButton(const AlertParams& p) { return p.buttonCount && *p.buttonCount == 1; }
bool hasLabel(const AlertParams& p) { return p.rightButton.has_value() || p.leftButton.has_value(); }
bool hasCallback(const AlertParams& p) { return p.rightButtonCallBack || p.leftButtonCallBack; }

Ptr<ui::Widget> widget(const Ptr<engine::Node>& root, int64_t tag) { return ui::findByTag<ui::Widget>(root, tag); }

} // namespace

void AlterView::printError(const std::string& key) { std::fprintf(stderr, "Missing parameter '%s'\n", key.c_str()); }

// Only an explicit false for withImage gives the plain dialog; unset and true both lead to a
// picture dialog. There, a single button with no label, or with the close label, needs no action
// of its own and gets the close-only kind. For example, buttonCount 1 with another label gives the
// button kind.
Ptr<AlterView> AlterView::choose(const AlertParams& params, std::optional<bool> withImage)
{
    if (withImage && !*withImage)
        return create(params, false);
    const std::optional<std::string> label = params.rightButton ? params.rightButton : params.leftButton;
    if (oneButton(params) && (!label || *label == kCloseLabel))
        return createImage(params);
    return createButtonImage(params);
}

// Needs frameTable filled beforehand, because buildTitle reads it, and must run before any code
// that uses Img or ensurebtn. The widgets fetched with requireByTag are used later without null
// checks, while bgTitle may be null.
void AlterView::build(const char* layout)
{
    // Scripted runs reach the dialog's buttons by this name.
    setName("AlterView");
    auto root = ui::loadLayout(layout);
    addChild(root);
    _panel = ui::requireByTag<ui::Widget>(root, kPanelTag);
    bgTitle = widget(_panel, kTitleBgTag);
    Img = ui::requireByTag<ui::Widget>(_panel, kContentImageTag);
    ensurebtn = ui::requireByTag<ui::Widget>(Img, kConfirmTag);
    closebtn = ui::requireByTag<ui::Widget>(_panel, kCloseTag);
    buildTitle();

    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch; a listener swallows only the touches it claims.
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, this);

    // The empty action makes this button close the dialog and nothing more.
    wire(closebtn, [] {}, false);
}

void AlterView::buildTitle()
{
    if (!bgTitle)
        return;
    const engine::Size s = bgTitle->getContentSize();
    Ptr<engine::Label> title;
    if (frameTable.titleImage) {
        // titleImage is drawn as text: in the bitmap font when that file is found, otherwise in
        // the TTF font. Either way it sits 10 above the centre, unlike titleString.
        if (!engine::FileUtils::instance().fullPathForFilename("language1.fnt").empty())
            title = engine::Label::createWithBMFont("language1.fnt", *frameTable.titleImage);
        else
            title = engine::Label::createWithTTF(*frameTable.titleImage, ZUVOLanguage::SimpleChineseTTF, 20);
        title->setPosition(s.width / 2, s.height / 2 + 10);
    } else if (frameTable.titleString) {
        title = engine::Label::createWithTTF(*frameTable.titleString, ZUVOLanguage::SimpleChineseTTF, 20);
        title->setPosition(s.width / 2, s.height / 2);
    } else {
        // A missing title is reported, but the dialog is still built without one.
        printError("titlePath");
        return;
    }
    bgTitle->addChild(title, 1, std::string("title"));
}

void AlterView::wire(const Ptr<ui::Widget>& button, std::function<void()> action, bool feedback)
{
    if (!button)
        return;
    // The handler is stored on a button inside the dialog, so a strong pointer here would form a
    // cycle and keep the dialog from being freed.
    auto weak = weakSelf<AlterView>();
    zuvo_ui::onRelease(button, [weak, action = std::move(action)] {
        // Keep the dialog alive while the callback runs; it may open others.
        auto self = weak.lock();
        action();
        if (self)
            self->close();
    }, {.feedback = feedback, .sound = ZUVO_Sound::faceclose});
}

void AlterView::close() { removeFromParent(); }

// The guide's finger belongs to item 14 while the guide is running; otherwise any finger on the
// button is removed. An unset m_id does not equal 14.
void AlterView::placeFinger()
{
    if (ZUVOTastGuideData.isTastGuide && frameTable.m_id == 14)
        ZUVOTastGuideControlFinger(ensurebtn.get());
    else
        ensurebtn->removeChildByTag(kFingerTag);
}

// Chooses the confirm button's label and action. With two buttons it runs the right callback, if
// there is one. With one button it needs both a label and a callback to be wired; lacking either,
// it gets a label but no handler, so pressing it does not close the dialog. The two flags set the
// press feedback for the two-button and one-button cases.
void AlterView::wireConfirm(bool twoButtonFeedback, bool oneButtonFeedback)
{
    const AlertParams& p = frameTable;
    if (!oneButton(p)) {
        confirmLabel_ = p.rightButton.value_or(ZUVOGetLanguage("ID1001"));
        ZUVOButtonAddText(confirmLabel_, ensurebtn.get());
        wire(ensurebtn, [cb = p.rightButtonCallBack] { if (cb) cb(); }, twoButtonFeedback);
    } else if (hasLabel(p) && hasCallback(p)) {
        // One button: it runs the confirm callback, else the left one.
        confirmLabel_ = p.rightButton.value_or("使用");
        ZUVOButtonAddText(confirmLabel_, ensurebtn.get());
        auto cb = p.rightButtonCallBack ? p.rightButtonCallBack : p.leftButtonCallBack;
        // Held weakly because the handler is stored on this same button.
        std::weak_ptr<ui::Widget> button = ensurebtn;
        const bool dropFinger = kind_ == Kind::ButtonImage;
        wire(ensurebtn, [cb, button, dropFinger] {
            if (auto b = button.lock(); b && dropFinger)
                b->removeChildByTag(kFingerTag);
            if (cb)
                cb();
        }, oneButtonFeedback);
    }
    else {
        // An inert button still reads as the dialog's acknowledgement: a blank plate looks broken.
        confirmLabel_ = p.rightButton.value_or(ZUVOGetLanguage("ID1001"));
        ZUVOButtonAddText(confirmLabel_, ensurebtn.get());
    }
}

Ptr<AlterView> AlterView::create(const AlertParams& params, bool /*withImage*/)
{
    auto view = std::make_shared<AlterView>();
    view->kind_ = Kind::Plain;
    view->frameTable = params;
    view->build("AlterViewUI_1.json");

    // Markup is the default. Once useRichText is set, to either value, isRichText decides.
    const bool markup = !params.useRichText.has_value() || params.isRichText;
    Ptr<engine::Node> body;
    if (markup) {
        auto text = KQRichText::create("", 500.f);
        text->setDefaultFontColor(kBodyColour);
        text->setAccentOutline(kAccentRim, 2);
        text->updateTextData(params.describe);
        text->setMyAnchorPoint(0.5f, 0.5f);
        body = text;
    } else {
        auto label = engine::Label::createWithTTF(params.describe, ZUVOLanguage::SimpleChineseTTF, 24, {520, 170},
                                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        label->setColor(kBodyColour);
        body = label;
    }
    body->setPosition(275, view->Img->getContentSize().height - 75);
    view->Img->addChild(body, 10);
    view->body_ = body;

    view->wireConfirm(true, false);
    return view;
}

Ptr<AlterView> AlterView::createButtonImage(const AlertParams& params)
{
    auto view = std::make_shared<AlterView>();
    view->kind_ = Kind::ButtonImage;
    view->frameTable = params;
    view->build("AlterViewUI_1_0.json");
    view->leftbtn = widget(view->Img, kLeftButtonTag);
    if (view->leftbtn) {
        view->leftbtn->setVisible(params.leftButton.has_value());
        // Moves the confirm button right to make room for the left one; with a single button it
        // stays where the layout put it.
        if (params.leftButton && !oneButton(params))
            view->ensurebtn->setPositionX(view->ensurebtn->getPositionX() + 120);
    }
    view->buildPictureDialog();
    if (oneButton(params))
        view->placeFinger();
    view->wireConfirm(false, true);
    if (!oneButton(params) && params.leftButton && view->leftbtn) {
        ZUVOButtonAddText(*params.leftButton, view->leftbtn.get());
        view->wire(view->leftbtn, [cb = params.leftButtonCallBack] { if (cb) cb(); }, false);
    }
    return view;
}

Ptr<AlterView> AlterView::createImage(const AlertParams& params)
{
    auto view = std::make_shared<AlterView>();
    view->kind_ = Kind::Image;
    view->frameTable = params;
    view->build("AlterViewUI_1_0_0.json");
    // Must come before the visibility test below, which looks for the finger this call may add.
    view->placeFinger();
    // The close-only dialog has no action: its button shows only to carry the guide's finger.
    view->ensurebtn->setVisible(view->ensurebtn->getChildByTag(kFingerTag) != nullptr);
    view->buildPictureDialog();
    return view;
}

// Fills the parts both picture layouts share, using kind_, frameTable and Img, so it must follow
// build. Parts that the layout lacks are skipped.
void AlterView::buildPictureDialog()
{
    if (auto holder = widget(Img, kTextHolderTag)) {
        // The holder only lends its width and position to the markup text, which is added beside
        // it.
        holder->setVisible(false);
        auto text = KQRichText::create("", holder->getContentSize().width, 22.f);
        text->setDefaultFontColor(kBodyColour);
        text->setAccentOutline(kAccentRim, 2);
        text->updateTextData(frameTable.describe);
        text->setMyAnchorPoint(0, 0.5f);
        text->setPosition(holder->getPosition());
        Img->addChild(text, 10);
        body_ = text;
    }
    auto pic = std::dynamic_pointer_cast<ui::ImageView>(widget(Img, kPictureTag));
    const int64_t id = frameTable.m_id.value_or(0);
    if (pic) {
        // The frame number is the item's quality plus one: quality 3 loads table_equip_04.png. An
        // item without a row or a quality gets frame 1.
        int frame = 1;
        if (const auto* row = configures::designTable("cfg_item").row(id))
            frame = row->number("quality").value_or(0) + 1;
        // These four ids override the quality: 18001 gives 1 + 2 = frame 3, and 18004 gives frame
        // 6.
        if (kind_ == Kind::ButtonImage && id >= 18001 && id <= 18004)
            frame = static_cast<int>(id % 10) + 2;
        // In the close-only dialog, ids in this range that end in 5, such as 20015, take the
        // orange frame and ignore the number worked out above.
        if (kind_ == Kind::Image && id > 20000 && id < 29999 && id % 10 == 5)
            pic->loadTexture("effect_orange_items_01.png");
        else
            pic->loadTexture("table_equip_0" + std::to_string(frame) + ".png");
    }
    // Returning here also skips the name label below, so that keeps whatever the layout gave it.
    if (!frameTable.image) {
        printError("image");
        return;
    }
    if (pic) {
        auto sprite = engine::Sprite::create(*frameTable.image);
        if (frameTable.scale)
            sprite->setScale(*frameTable.scale);
        const engine::Size s = pic->getContentSize();
        sprite->setPosition(s.width / 2, s.height / 2);
        pic->addChild(sprite, 1);
        if (frameTable.count) {
            // The z orders stack the badge: picture at 1, plate at 3, number at 4.
            auto bg = engine::Sprite::create("bg_tx.png");
            bg->setScale(0.9f);
            bg->setPosition(s.width / 2, 22);
            pic->addChild(bg, 3);
            auto count = engine::Label::createWithTTF(std::to_string(*frameTable.count), ZUVOLanguage::SimpleChineseTTF, 20);
            count->setPosition(s.width / 2, 22);
            pic->addChild(count, 4);
        }
    }
    if (frameTable.name)
        if (auto label = std::dynamic_pointer_cast<ui::Text>(ui::findByTag(Img, kNameLabelTag))) {
            label->setString(*frameTable.name);
            label->setFontName(ZUVOLanguage::SimpleChineseTTF);
            label->setFontSize(24);
            label->setColor(kBodyColour);
        }
}
