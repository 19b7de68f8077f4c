/*
 * Puts a scrolling text view and a row of hidden buttons on one layer. The view's entry list is
 * the log's one store: addText attaches the raw text and gap to the block the view has just made,
 * and textLines reads those records back. The view therefore has to exist before the first
 * addText, which is why create adds the opening line last.
 */
#include "Layer/FightLayer/FightDescribeLayer.h"

#include <any>

#include "Layer/RichText/TextScrollView.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"

using engine::Ptr;

namespace {

// In this layer's coordinates: with the layer at its y of 500, the log stands at 770 + 500 = 1270.
constexpr engine::Vec2 kLogAt{52, 770};
constexpr engine::Size kLogSize{540, 330};

} // namespace

Ptr<FightDescribeLayer> FightDescribeLayer::create()
{
    auto layer = std::make_shared<FightDescribeLayer>();
    layer->setName("FightDescribeLayer");
    layer->initButtons();
    layer->textScrollView_ = TextScrollView::create(kLogAt, kLogSize, kLogSize, false);
    layer->addChild(layer->textScrollView_);
    layer->addText(ZUVOGetLanguage("ID3087"), 0);
    return layer;
}

void FightDescribeLayer::initButtons()
{
    // The field is a reference to the member itself, so the loop below fills the four button
    // members through the table.
    struct Def {
        Ptr<ui::Button>& field;
        int tag;
        const char* normal;
        const char* pressed;
        float x;
        const char* title;
    };
    const Def defs[] = {
        {btnChangeMap, FightBtnChangeMapTag, "btn_blue_01.png", "btn_blue_02.png", 92, "ID8044"},
        {btnFightSet, FightBtnSetTag, "btn_red_01.png", "btn_red_02.png", 244, "ID8045"},
        {btnDoushen, FightBtnDoushenTag, "btn_yellow_1.png", "btn_yellow_2.png", 394, "ID8046"},
        {btnChat, FightBtnChatTag, "btn_blue_01.png", "btn_blue_02.png", 548, "ID8047"},
    };
    for (const auto& d : defs) {
        auto button = ui::Button::create(d.normal, d.pressed, d.normal);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition({d.x, 157});
        button->setTag(d.tag);
        button->setTitleFontName(ZUVOLanguage::SimpleChineseTTF);
        button->setTitleFontSize(26);
        button->setTitleText(ZUVOGetLanguage(d.title));
        button->setVisible(false);
        zuvo_ui::onRelease(button, [this](ui::Widget* sender) { onButtonTouch(sender); },
                           {.feedback = false, .sound = ZUVO_Sound::faceclose});
        addChild(button, 1);
        d.field = button;
    }
    if (User::getInstance().chatIP.empty())
        btnChat->setVisible(false);
}

// Searches the layer's direct children. No button made here carries FightBtnFastTag.
Ptr<ui::Button> FightDescribeLayer::button(int tag) const { return getChildByTag<ui::Button>(tag); }

// One handler serves the whole row and tells the buttons apart by tag, so a new button needs both
// a tag in the table and a case here. Without a main screen a release does nothing.
void FightDescribeLayer::onButtonTouch(ui::Widget* sender)
{
    auto main = ZUVOMainScreen();
    if (!main)
        return;
    switch (sender->getTag()) {
    case FightBtnChangeMapTag: main->setLayer(ZUVO_MAINLAYER::CHANGEMAP_LAYER); break;
    case FightBtnSetTag: main->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER); break;
    case FightBtnDoushenTag: main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER); break;
    default: break; // the older chat popup is not part of this client
    }
}

void FightDescribeLayer::addText(const std::string& text, int gap)
{
    // This has to come before the record is attached: the front entry is the new block only once
    // the view has added it.
    textScrollView_->addText(text, gap);
    // The newest block is first; it keeps its own text for textLines.
    textScrollView_->entries().front().block->setUserData(TextLine{text, gap});
}

void FightDescribeLayer::refreshText() { textScrollView_->refreshText(); }

std::vector<FightDescribeLayer::TextLine> FightDescribeLayer::textLines() const
{
    std::vector<TextLine> out;
    const auto& entries = textScrollView_->entries();
    // The view keeps the newest entry in front, so walking backwards gives oldest first. The
    // pointer form of any_cast yields null for a block that carries no TextLine, which is then
    // skipped instead of throwing.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (const auto* line = std::any_cast<TextLine>(&it->block->userData()))
            out.push_back(*line);
    return out;
}
