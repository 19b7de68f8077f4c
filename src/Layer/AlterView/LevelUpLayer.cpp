/*
 * Drives a popup for a rise in level and one for a single newly opened function, both of which can
 * push the shared guide object forward. The level popup works in stages: create only asks for the
 * texture, its arrival runs build, build picks the functions, lays out the rows and starts
 * doAction, and the end of the beam calls endStep, which reveals the panel with the confirm
 * button. Releasing that button moves an open guide on and removes the popup. The function popup
 * has no such stages: it is filled inside create, and its button closes it.
 */
#include "Layer/AlterView/LevelUpLayer.h"

#include <cstdio>
#include <optional>

#include "Configures/DesignTables.h"
#include "Layer/AlterView/OpenWindowLayer.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/HomeService.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

namespace {

ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }

// The row parts the rows copy, in the row panel.
const char* const kRowParts[] = {"Image_icon", "Label_title", "Image_go1", "Image_go2", "Button_row"};

} // namespace

// The layer comes back empty, and the caller must put it under a parent before the texture
// arrives: the callback builds only a layer that has one, and nothing here tries again.
engine::Ptr<LevelUpLayer> LevelUpLayer::create(int oldLevel, int newLevel)
{
    auto layer = std::make_shared<LevelUpLayer>();
    layer->oldLevel_ = oldLevel;
    layer->newLevel_ = newLevel;
    ZUVOService<BattlePanelService>().setFastFightVisible();
    // Frames and texture leave the shared caches with the popup. An old popup must be removed
    // before the next is created, as showLevelUp does, or its exit could drop what the new one has
    // loaded.
    layer->setOnExitCallback([] {
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(kFrames);
        engine::TextureCache::instance().removeTextureForKey(kTexture);
    });
    // A popup removed before its texture arrives is left alone.
    std::weak_ptr<LevelUpLayer> weak = layer;
    engine::TextureCache::instance().addImageAsync(kTexture, [weak](engine::Ptr<engine::Texture>) {
        auto self = weak.lock();
        if (self && self->parent())
            self->build();
    });
    return layer;
}

// Walks cfg_function from key 1 until a key is missing or kMaxRows keys are taken. A gap in the
// keys hides the rows after it, and the lowest keys win, not the lowest levels.
std::vector<int> LevelUpLayer::selectFunctions(int oldLevel, int newLevel)
{
    std::vector<int> out;
    for (int key = 1; out.size() < kMaxRows; ++key) {
        const auto* row = configures::designRow("cfg_function", key);
        if (!row)
            break;
        const int level = row->number("active_count").value_or(0);
        // The old level is excluded and the new one included, so the next rise does not announce a
        // row again. From 12 to 15, active_count 13 and 15 pass and 12 does not.
        if (row->number("type").value_or(0) == 1 && oldLevel < level && level <= newLevel &&
            row->number("visiable").value_or(0) == 1)
            out.push_back(key);
    }
    return out;
}

void LevelUpLayer::build()
{
    // The frames must be registered before doAction, which looks its pictures up by name.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kFrames);
    layout_ = ui::loadLayout("LevelUpUI.json");
    addChild(layout_);
    background_ = ui::requireByTag<ui::Widget>(layout_, 1);
    char text[16];
    const std::pair<const char*, int> levels[] = {{"Image_oldlv", oldLevel_}, {"Image_nextlv", newLevel_}};
    for (const auto& [name, level] : levels) {
        auto widget = ui::requireByName<ui::Widget>(layout_, name);
        std::snprintf(text, sizeof text, "%d", level);
        ui::requireByName<ui::Text>(widget, "Label_lv")->setString(text);
        widget->setScale(1.3f);
    }
    functions_ = selectFunctions(oldLevel_, newLevel_);
    buildRows();
    // Hidden until endStep, confirm button included. buildRows has to run first because it sets
    // openPanel_.
    openPanel_->setVisible(false);
    // The beam, a descendant of this layer, holds the callback. A strong pointer there would make
    // the layer keep itself alive.
    auto weak = weakSelf<LevelUpLayer>();
    doAction([weak] {
        if (auto self = weak.lock())
            self->endStep();
    });
}

// Stacks the rows upwards from the template row, then lowers the panel by the same amount, so the
// first function sits lowest. With three functions the copies stand 115 and 230 above the template
// and the panel drops by 230, which puts the third row where the template stood.
void LevelUpLayer::buildRows()
{
    openPanel_ = ui::requireByName<ui::Widget>(layout_, "Panel_open");
    rowPanel_ = ui::requireByName<ui::Widget>(openPanel_, "Panel_rows");
    confirm_ = ui::requireByName<ui::Button>(openPanel_, "Button_ok");
    auto line = ui::requireByName<ui::Widget>(rowPanel_, "Image_fenge");
    const bool guideDone = guide().guideStep >= ZUVOGuideControl::lingjieStep;
    for (size_t i = 0; i < functions_.size(); ++i) {
        const auto& row = configures::needDesignRow("cfg_function", functions_[i]);
        const int parentEntry = row.number("parent").value_or(0);
        const int fid = row.number("fid").value_or(0);
        ZUVOisBtnNew(parentEntry);
        std::vector<engine::Ptr<ui::Widget>> parts;
        // Row 0 uses the template parts themselves, and later rows clone them after row 0 was
        // filled. Title, icon, tag and handler must therefore be set on every row below.
        for (const char* part : kRowParts) {
            auto templ = ui::requireByName<ui::Widget>(rowPanel_, part);
            if (i == 0) {
                parts.push_back(templ);
                continue;
            }
            auto copy = templ->clone();
            copy->setPositionY(templ->getPositionY() + kRowStep * static_cast<float>(i));
            rowPanel_->addChild(copy);
            parts.push_back(copy);
        }
        if (i > 0) {
            // Row 1 puts its separator at the line's own height, row 2 one step higher. The
            // original line is hidden after the loop, so a single row shows none.
            auto sep = line->clone();
            sep->setVisible(true);
            sep->setPositionY(line->getPositionY() + kRowStep * static_cast<float>(i - 1));
            rowPanel_->addChild(sep);
        }
        // The indexes follow the order of kRowParts: 0 icon, 1 title, 2 and 3 the go images, 4 the
        // button. Reordering that list breaks these casts.
        std::dynamic_pointer_cast<ui::Text>(parts[1])->setString(row.text("title").value_or(""));
        std::dynamic_pointer_cast<ui::ImageView>(parts[0])->loadTexture(row.text("icon").value_or("") + ".png");
        auto button = std::dynamic_pointer_cast<ui::Button>(parts[4]);
        button->setTag(fid);
        zuvo_ui::onRelease(button, [parentEntry, fid] {
            ZUVOisBtnNew(parentEntry, true, true, fid);
            if (auto main = ZUVOMainScreen())
                main->closeAllPopWindow();
        }, {.feedback = false});
        rowButtons_.push_back(button);
        // Before lingjieStep a row shows only its icon and title, though its button is still
        // listed in rowButtons_.
        if (!guideDone)
            for (size_t p : {2u, 3u, 4u})
                parts[p]->setVisible(false);
    }
    line->setVisible(false);
    // The count becomes a float before 1 is taken off, because an unsigned 0 minus 1 would wrap.
    // No functions give -115, so the panel shrinks and the confirm button moves up.
    const float grow = kRowStep * (static_cast<float>(functions_.size()) - 1);
    auto size = rowPanel_->getContentSize();
    rowPanel_->setContentSize({size.width, size.height + grow});
    rowPanel_->setPositionY(rowPanel_->getPositionY() - grow);
    auto topLine = ui::requireByName<ui::Widget>(rowPanel_, "Image_line2");
    topLine->setPositionY(topLine->getPositionY() + grow);
    confirm_->setPositionY(confirm_->getPositionY() - grow);
    // The popup's plate reaches down under the lowest row and the button.
    auto frame = ui::requireByName<ui::Widget>(layout_, "Image_frame");
    const auto frameSize = frame->getContentSize();
    frame->setContentSize({frameSize.width, frameSize.height + grow});
    frame->setPositionY(frame->getPositionY() - grow);

    ZUVOButtonAddText(ZUVOGetLanguage("ID1001"), confirm_.get());
    auto weak = weakSelf<LevelUpLayer>();
    zuvo_ui::onRelease(confirm_, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Either guide moves on even when its target widget is not found. The locked self keeps
        // the layer alive until the handler returns, although it is removed from its parent here.
        if (guide().checkIsOpenMainGuide(5)) {
            if (auto* bottom = dynamic_cast<engine::Node*>(ZUVOBottomLayer()))
                if (auto home = ui::findByName(bottom->self(), "Button_0"))
                    guide().setTouchTarget(home);
            guide().moveNextStep();
        } else if (guide().checkIsOpenMainGuide(7)) {
            if (auto idle = ZUVOService<BattlePanelService>().getGuaJiBtn()) {
                idle->setVisible(true);
                guide().setTouchTarget(idle);
            }
            guide().moveNextStep();
        }
        self->removeFromParent();
    });
}

void LevelUpLayer::endStep()
{
    openPanel_->setVisible(true);
    if (functions_.empty()) {
        rowPanel_->setVisible(false);
        for (const char* name : {"Image_caption", "Image_open"})
            if (auto part = ui::findByName(openPanel_, name))
                part->setVisible(false);
    }
    // Only the crossing counts: 9 to 12 sets the flag, 10 to 11 does not.
    if (oldLevel_ < 10 && newLevel_ >= 10)
        guide().specialOpen[1005] = 1;
    // The first of two guide moves: this one points at the confirm button, now visible, and that
    // button's handler makes the second if the guide is still open.
    if (guide().checkIsOpenMainGuide(5) || guide().checkIsOpenMainGuide(7)) {
        guide().setGuieLayerVisible(true);
        guide().setTouchTarget(confirm_);
        guide().moveNextStep();
    }
}

void LevelUpLayer::doAction(std::function<void()> done)
{
    ZUVOPlaySoundId(ZUVO_Sound::sounduplv);
    auto bg = background_;
    auto& frames = engine::SpriteFrameCache::instance();
    // The light beam.
    engine::Ptr<engine::Scale9Sprite> beam;
    const engine::Rect caps{110, 49, 4, 2};
    if (auto frame = frames.getSpriteFrameByName("effect_shengji_guangshu.png"))
        beam = engine::Scale9Sprite::createWithSpriteFrame(frame, caps);
    else
        beam = engine::Scale9Sprite::create("effect_shengji_guangshu.png", {}, caps);
    beam->setContentSize({448, 1136});
    // Anchored at its top edge and placed at y 0, the beam starts wholly below the panel's origin.
    // The move by 1136, its own height, lifts it to fill 0 to 1136.
    beam->setAnchorPoint({0.5f, 1});
    beam->setPosition(320, 0);
    bg->addChild(beam, 0);
    auto widen = engine::Sequence::create({engine::ScaleTo::create(1.f / 12, 1.1f), engine::ScaleTo::create(1.f / 12, 1)});
    // The move takes 1/12 s, five widenings of 2/12 s take 10/12, and the squeeze with its fade
    // takes 2/12. The callback must stand before RemoveSelf, which ends the beam.
    beam->runAction(engine::Sequence::create(
        {engine::MoveBy::create(1.f / 12, {0, 1136}), engine::Repeat::create(widen, 5),
         engine::Spawn::create({engine::ScaleTo::create(1.f / 6, 0.5f, 1), engine::FadeOut::create(1.f / 6)}),
         engine::CallFunc::create([done] {
             if (done)
                 done();
         }),
         engine::RemoveSelf::create()}));

    // Adds a hidden sprite that appears after start seconds. A one-shot effect removes itself
    // after its last frame; an endless one runs until its sprite goes.
    auto effect = [&](const char* format, int count, float delay, engine::Vec2 at, float start, bool forever,
                      engine::Vec2 anchor = {0.5f, 0.5f}) {
        auto sprite = engine::Sprite::create();
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        sprite->setScale(2);
        sprite->setVisible(false);
        bg->addChild(sprite, 1);
        // Copies its values, because an endless effect calls it after doAction has returned. The
        // format is copied only as a pointer, so callers must pass a string literal.
        auto animation = [=] { return engine::Animate::create(ZUVOCreateAnimationByNumAndStrCache(count, format, delay)); };
        if (forever) {
            std::weak_ptr<engine::Sprite> weak = sprite;
            sprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start), engine::Show::create(), engine::CallFunc::create([weak, animation] {
                     if (auto s = weak.lock())
                         s->runAction(engine::RepeatForever::create(animation()));
                 })}));
        } else {
            sprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start), engine::Show::create(), animation(), engine::RemoveSelf::create()}));
        }
    };
    // Hides a placeholder image and returns its place relative to the panel's origin: world (300,
    // 900) with the origin at (40, 0) gives (260, 900). This matches the panel's own coordinates
    // only while the panel is neither scaled nor rotated.
    auto placeOf = [&](const char* name) {
        auto image = ui::requireByName<ui::Widget>(layout_, name);
        image->setVisible(false);
        return image->parent()->convertToWorldSpace(image->getPosition()) -
               bg->convertToWorldSpace({0, 0});
    };
    effect("effect_shengji_shangsheng_%02d.png", 18, 1.f / 24, {320, 1136}, 1.f / 12, false, {0.5f, 1});
    effect("effect_shengji_guang_%02d.png", 8, 1.f / 12, placeOf("Image_flower"), 1.f / 12, false);
    effect("effect_shengji_xingxing_bai_%02d.png", 12, 1.f / 24, placeOf("Image_star1"), 1.f / 4, true);
    effect("effect_shengji_xingxing_huang_%02d.png", 9, 1.f / 12, placeOf("Image_star2"), 1.f / 4, false);

    // The title shakes into place, holds, and fades.
    auto title = ui::requireByName<ui::Widget>(layout_, "Image_levelup");
    title->setScale(1.3f);
    // With cascading off, the closing fade touches the title alone and not its children.
    title->setCascadeOpacityEnabled(false);
    title->setVisible(false);
    engine::Ptr<engine::Node> shine = title->children().size() > 1 ? title->children()[1] : nullptr;
    if (shine) {
        shine->setVisible(false);
        shine->runAction(engine::Sequence::create({engine::DelayTime::create(1.f / 4), engine::Show::create()}));
    }
    // The two rotations cancel out, leaving the title upright at scale 1 after 6/24 s, the moment
    // the shine appears. The whole sequence lasts 23/24 s, so it ends before the beam's callback.
    title->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f / 12), engine::Show::create(), engine::RotateBy::create(1.f / 24, 10),
         engine::ScaleTo::create(1.f / 12, 1), engine::RotateBy::create(1.f / 24, -10), engine::DelayTime::create(2.f / 3),
         engine::FadeOut::create(1.f / 24)}));
}

// The function-open popup ------------------------------------------------------

engine::Ptr<OpenWindowLayer> OpenWindowLayer::create(int functionId)
{
    auto layer = std::make_shared<OpenWindowLayer>();
    layer->build(functionId);
    return layer;
}

void OpenWindowLayer::build(int functionId)
{
    auto root = ui::loadLayout("OpenWindow.json");
    addChild(root);
    for (int key = 1;; ++key) {
        const auto* row = configures::designRow("cfg_function", key);
        if (!row)
            break;
        // The id is compared with the fid column, not with the row's key, and the first match
        // wins.
        if (row->number("fid").value_or(0) == functionId) {
            // Rows without an icon name no picture: the image stays empty.
            const std::string icon = row->text("icon").value_or("");
            if (!icon.empty() && icon != "0")
                ui::requireByName<ui::ImageView>(root, "Image_icon")->loadTexture(icon + ".png");
            break;
        }
    }
    struct Lead {
        int special;
        const char* text;
        int layer;
    };
    // Functions outside the switch get no lead: the label keeps the layout's text and the button
    // merely closes the popups.
    std::optional<Lead> lead;
    switch (functionId) {
    case ZUVO_OpenIndex::RongLu: lead = Lead{1001, "ID8170", ZUVO_MAINLAYER::INDEX_LAYER}; break;
    case ZUVO_OpenIndex::Tower: lead = Lead{1002, "ID8171", ZUVO_MAINLAYER::ZHENG_ZHAN}; break;
    case ZUVO_OpenIndex::PKChang: lead = Lead{1004, "ID8172", ZUVO_MAINLAYER::INDEX_LAYER}; break;
    default: break;
    }
    if (lead) {
        // The flag is set as soon as the popup is built, whether or not the button is ever
        // released.
        guide().specialOpen[lead->special] = 1;
        ui::requireByName<ui::Text>(root, "Label_text")->setString(ZUVOGetLanguage(lead->text));
    }
    auto button = ui::requireByName<ui::Button>(root, "Button_go");
    zuvo_ui::onRelease(button, [lead, functionId] {
        auto main = ZUVOMainScreen();
        if (lead && main) {
            // The screen is switched before the target is looked up. The function's own button is
            // preferred, then tower_map; if neither is found, the guide layer is still shown,
            // without a new target.
            main->setLayer(lead->layer);
            engine::Ptr<engine::Node> target;
            if (auto button = ZUVOService<HomeService>().openedFunctionButton(functionId))
                target = *button;
            else if (auto map = main->getLayer(ZUVO_MAINLAYER::ZHENG_ZHAN))
                target = ui::findByName(map, "tower_map");
            if (target)
                guide().setTouchTarget(target);
            guide().showGuideLayer(lead->special, 2);
        }
        if (main)
            main->closeAllPopWindow();
    });
}
