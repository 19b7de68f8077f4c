#include "Layer/DrawCardLayer/DrawCardAction.h"

#include "Layer/DrawCardLayer/DrawCardArt.h"

#include <cmath>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/DrawCardLayer/DrawState.h"
#include "Layer/EquipmentLayer/EquipmentSprite.h"
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"

using nlohmann::json;
using namespace engine;
using namespace generals_ui;
using namespace tavern::art;

namespace {

constexpr float kFar = 999999;
constexpr float kNever = 99999;

// The general of a "9" entry, or null.
const json* generalOf(const json& entry)
{
    if (ZUVORecordText(entry, "type") != "9")
        return nullptr;
    const json& value = ZUVORecordField(entry, "value");
    return value.is_array() && !value.empty() && value[0].is_object() ? &value[0] : nullptr;
}

const std::array<Color3B, 5> kQualityColours = {
    Color3B{255, 255, 255}, Color3B{11, 214, 21}, Color3B{16, 134, 181}, Color3B{147, 92, 222}, Color3B{239, 179, 50}};
const char* kFragmentFrames[] = {"table_wuhun_lv.png", "table_wuhun_lv.png", "table_wuhun_lan.png", "table_wuhun_zi.png",
                                 "table_wuhun_cheng.png"};

} // namespace

Ptr<DrawCardAction> DrawCardAction::create(const json& data, int kind, double freeSeconds)
{
    auto overlay = std::make_shared<DrawCardAction>();
    overlay->init(data, kind, freeSeconds < 0 ? kNever : freeSeconds);
    return overlay;
}

DrawCardAction::~DrawCardAction() { stopTick(); }

void DrawCardAction::init(const json& data, int kind, double freeSeconds)
{
    setName("DrawCardAction");
    zhaomuNewDate = data;
    type = kind;
    UGOneTime = UGNormalTime = freeSeconds;
    initUI();
    initBtn();
    InitschedulerTime();
    runAnimatonShowCard();
    selectAnimation();
}

Ptr<ui::Widget> DrawCardAction::widget(int tag) const { return child(layout_, tag); }
Ptr<ui::Widget> DrawCardAction::widget(const std::string& name) const { return named(buttonPanel_, name); }

void DrawCardAction::initUI()
{
    setContentSize(win());
    layout_ = ui::loadLayout("DrawCard_OneAn.json");
    layout_->setTouchEnabled(true); // the tavern below takes no touch
    addChild(layout_);
    titlePanel_ = widget(Title_Panel_Tag);
    titleImage_ = child(titlePanel_, Title_Image_Tag);
    nameImage_ = child(titlePanel_, Title_Label_Tag);
    buttonPanel_ = widget(Btn_Panel_Tag);
    if (nameImage_)
        nameBase_ = nameImage_->getPosition();
    visible(widget("ImageCell"), false);
    visible(widget("ImageCellJinhun"), false);
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    setOnEnterCallback([weak] {
        if (auto self = weak.lock())
            guideOnEnter(self->widget(Btn_Black_Tag).get());
    });
    setOnExitCallback([weak] {
        if (auto self = weak.lock())
            self->leave();
    });
}

void DrawCardAction::leave()
{
    stopTick();
    if (left_)
        return;
    left_ = true;
    auto& guide = ZUVOService<GuideService>();
    if (!guide.checkIsOpenMainGuide(3))
        return;
    auto bottom = ZUVOBottomLayer();
    auto equipment = bottom ? bottom->equipmentButton() : nullptr;
    guide.setTouchTarget(equipment.get());
    guide.moveNextStep();
}

void DrawCardAction::initBtn()
{
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    auto wire = [&](const Ptr<ui::Widget>& button, std::function<void(DrawCardAction&)> action) {
        onRelease(button, [weak, action] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                action(*self);
        });
    };
    wire(widget(Btn_Agane_Tag), [](DrawCardAction& s) { s.pressAgain(Again::Button); });
    wire(widget("ButtonJiu1"), [](DrawCardAction& s) { s.pressAgain(Again::Wine1); });
    wire(widget("ButtonJiu10"), [](DrawCardAction& s) { s.pressAgain(Again::Wine10); });
    wire(widget(Btn_Black_Tag), [](DrawCardAction& s) { s.pressBack(); });
    wire(widget(Goto_Generals_Tag), [](DrawCardAction& s) { s.pressGotoGenerals(); });
    titleButtons(layout_);
}

// ---------------------------------------------------------------- the tick

void DrawCardAction::InitschedulerTime()
{
    if (type == 1 || type == 3)
        UGOneTime = kFar;
    if (type == 2 || type == 3)
        UGNormalTime = kFar;
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    schedulerTime = tavern::art::everySecond([weak] {
        if (auto self = weak.lock())
            self->tick();
    });
}

void DrawCardAction::stopTick()
{
    stopClock(schedulerTime);
}

void DrawCardAction::tick()
{
    UGOneTime -= 1;
    UGNormalTime -= 1;
    if (type == 4)
        return;
    if (type == 1) {
        isOneFree = tavern::runOut(UGNormalTime) &&
                    ZUVORecordNumber(tavern::wineRecord(User::getInstance().getPartnerDrawData), "lasttimes") > 0;
        visible(widget("ImageJiuFree"), isOneFree == 1);
        for (int tag : {Nun_Label_Tag, Image_UG_Tag, Image_UG_Free_Tag})
            visible(widget(tag), false);
        return;
    }
    isOneFree = tavern::runOut(UGOneTime) ? 1 : 0;
    visible(widget(Nun_Label_Tag), isOneFree == 0);
    visible(widget(Image_UG_Tag), isOneFree == 0);
    visible(widget(Image_UG_Free_Tag), isOneFree == 1);
    visible(widget("ImageJiuFree"), false);
}

// ---------------------------------------------------------------- background

void DrawCardAction::runAnimatonShowCard()
{
    const Size s = win();
    const float H = s.height, W = s.width;
    aperture_ = sprite("effect_recruit_aperture_common_01.png", {320, H / 2});
    aperture_->runAction(turning(2));
    ring_ = sprite("effect_recruit_new_04.png", {320, H / 2});
    pulse(ring_);
    ground_ = sprite("effect_recruit_new_02.png", {320, H / 2 - 250});
    star_ = sprite("effect_recruit_aperture_advanced_star_01.png", {W / 2, H / 2});
    star_->runAction(frames("effect_recruit_aperture_advanced_star_0%d.png", 0.1f));
    for (auto* n : {&aperture_, &ring_, &ground_})
        layout_->addChild(*n, 1);
    layout_->addChild(star_, 6);
    background_ = {aperture_, ring_, ground_, star_};
    for (Vec2 at : {Vec2{215, 126}, Vec2{211, 110}, Vec2{411, 105}}) {
        auto sparkle = sprite("effect_recruit_aperture_advanced_star_white_01.png", at);
        sparkle->runAction(frames("effect_recruit_aperture_advanced_star_white_0%d.png", 0.1f));
        if (titlePanel_)
            titlePanel_->addChild(sparkle, 2);
        background_.push_back(sparkle);
    }
    struct Streak {
        Vec2 at;
        float w, r, p;
    };
    const Streak streaks[] = {{{520, H / 2 - 100}, 1, 400, 0.1f},
                              {{420, H / 2 - 120}, 1.2f, 300, 0.5f},
                              {{320, H / 2}, 0.8f, 400, 0},
                              {{120, H / 2 - 50}, 1, 300, 0.4f}};
    for (const auto& st : streaks) {
        auto streak = sprite("effect_recruit_new_03.png", st.at);
        streak->setScale(0.5f);
        streak->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(0.1f, st.w, 1),
             Spawn::create({MoveBy::create(1, {0, st.r}), ScaleTo::create(1, st.w, 3), FadeOut::create(1)}),
             DelayTime::create(st.p + 0.0001f), MoveBy::create(0, {0, -st.r}), FadeIn::create(0), ScaleTo::create(0, 0.5f)})));
        layout_->addChild(streak, 6);
        background_.push_back(streak);
    }
    setBGanimationVisibleFalse();
    visible(titlePanel_, false);
    visible(buttonPanel_, false);
}

void DrawCardAction::setBGanimationVisibletrue()
{
    for (const auto& n : background_)
        visible(n, true);
}

void DrawCardAction::setBGanimationVisibleFalse()
{
    for (const auto& n : background_)
        visible(n, false);
}

// ---------------------------------------------------------------- choosing

bool DrawCardAction::isTenReply() const { return isUserMeijiu10; }

const json& DrawCardAction::entries() const
{
    static const json none = json::array();
    if (zhaomuNewDate.is_array() && zhaomuNewDate.size() >= 3 && zhaomuNewDate[2].is_array())
        return zhaomuNewDate[2];
    return none;
}

void DrawCardAction::selectAnimation()
{
    auto price = widget(Nun_Label_Tag);
    if (type == 4) {
        zhaomuTabel = zhaomuNewDate.is_array() ? zhaomuNewDate : json::array();
        for (int tag : {Btn_Agane_Tag, Nun_Label_Tag, Image_UG_Tag, Image_UG_Free_Tag, Goto_Generals_Tag})
            visible(widget(tag), false);
        if (auto back = widget(Btn_Black_Tag); back && buttonPanel_)
            back->setPositionX(buttonPanel_->getContentSize().width / 2);
        return oneAnimation();
    }
    if (type == 3 || isTenReply()) {
        setText(price, "×" + std::to_string(type == 3 ? DrawTenTimesPrice : 10));
        return runTenIcon();
    }
    if (type == 2)
        setText(price, "×" + std::to_string(tavern::drawPrice(2)));
    if (!entries().empty())
        revealEntry(entries()[0]);
}

void DrawCardAction::revealEntry(const json& entry)
{
    const std::string kind = ZUVORecordText(entry, "type");
    if (kind == "9") {
        zhaomuTabel = ZUVORecordField(entry, "value");
        return oneAnimation();
    }
    if (kind == "6")
        return oneEquipAnimation(ZUVORecordField(entry, "value"));
    oneItemAnimation(entry);
}

void DrawCardAction::showButtonsLater(float seconds)
{
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    nodeAni->runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create([weak] {
                                             auto self = weak.lock();
                                             if (!self)
                                                 return;
                                             self->setButtonPanel(true);
                                             if (ZUVOService<GuideService>().checkIsOpenMainGuide(3))
                                                 ZUVOService<GuideService>().setGuieLayerVisible(true);
                                         })}));
}

// ---------------------------------------------------------------- single reveals

void DrawCardAction::makeBanner(const json& general)
{
    const float H = win().height;
    banner_ = tavern::art::banner({128, 3 * H / 5 + 20}, {128, 3 * H / 5 + 40});
    layout_->addChild(banner_, 5);
    badge_ = sprite("table_liangcao.png", {108, 3 * H / 5 - 370});
    auto job = Sprite::create(jobIcon(general));
    job->setScale(0.75f);
    const Size b = badge_->getContentSize();
    job->setPosition(b.width / 2, b.height / 2);
    badge_->addChild(job);
    layout_->addChild(badge_, 5);
}

void DrawCardAction::applyRarity(const json& general)
{
    const int64_t rare = rareOf(general);
    if (rare < 1 || rare > 4)
        return;
    loadImage(titleImage_, "icon_chouka_title" + std::to_string(rare) + ".png");
    if (nameImage_)
        nameImage_->setPosition(nameBase_.x, nameBase_.y + nameLift(rare));
    bannerRarity(banner_, rare);
    if (rare == 4) {
        setBGanimationVisibletrue();
        if (auto a = std::dynamic_pointer_cast<Sprite>(aperture_))
            a->setTexture("effect_recruit_new_01.png");
    }
}

void DrawCardAction::oneAnimation()
{
    if (nodeAni)
        nodeAni->removeFromParent();
    nodeAni = Node::create();
    layout_->addChild(nodeAni, 4);
    const json general = zhaomuTabel.is_array() && !zhaomuTabel.empty() ? zhaomuTabel[0] : json::object();
    loadImage(nameImage_, "text_wujiang" + picPart(general) + ".png");
    if (auto a = std::dynamic_pointer_cast<Sprite>(aperture_))
        a->setTexture("effect_recruit_aperture_common_01.png");
    visible(aperture_, true);
    makeBanner(general);
    applyRarity(general);
    auto picture = Sprite::create(fullPicture(general));
    picture->setPosition(win().width / 2, win().height / 2);
    picture->setScale(0);
    nodeAni->addChild(picture);
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    picture->runAction(Sequence::create({ScaleTo::create(0.5f, 1.2f), ScaleTo::create(0.1f, 1), DelayTime::create(0.8f),
                                         CallFunc::create([weak] {
                                             if (auto self = weak.lock())
                                                 visible(self->titlePanel_, true);
                                         })}));
    showButtonsLater(1.9f);
}

void DrawCardAction::oneEquipAnimation(const json& record)
{
    if (nodeAni)
        nodeAni->removeFromParent();
    nodeAni = Node::create();
    layout_->addChild(nodeAni, 4);
    auto holder = Node::create();
    holder->setPosition(win().width / 2, 550);
    holder->setVisible(false);
    auto glow = Sprite::create("effect_lv10_box_guang.png");
    glow->runAction(turning(1));
    holder->addChild(glow);
    if (record.is_object()) {
        auto icon = EquipmentSprite::create(0, 1, ZUVORecordWhole<int>(record, "etype", Whole::Truncate), record);
        if (icon)
            holder->addChild(icon, 1);
    }
    nodeAni->addChild(holder);
    auto flash = Sprite::create("effect_fuwen_01.png");
    flash->setPosition(holder->getPosition());
    nodeAni->addChild(flash, 2);
    WeakPtr<Node> weakHolder = holder;
    flash->runAction(Sequence::create(
        {Animate::create(ZUVOCreateAnimationByNumAndStr(7, "effect_fuwen_%02d.png", 0.05f, 1)), CallFunc::create([weakHolder] {
             if (auto h = weakHolder.lock()) {
                 h->setVisible(true);
                 h->runAction(MoveBy::create(0.6f, {0, 100}));
             }
         }),
         Animate::create(ZUVOCreateAnimationByNumAndStr(21, "effect_fuwen_%02d.png", 0.05f, 8)), Hide::create()}));
    showButtonsLater(1.55f);
}

void DrawCardAction::oneItemAnimation(const json& entry)
{
    oneEquipAnimation(nullptr);
    if (auto holder = nodeAni->children().empty() ? nullptr : nodeAni->children().front())
        holder->addChild(itemCell(entry), 1);
}

Ptr<Node> DrawCardAction::itemCell(const json& entry)
{
    const int64_t id = tryServerWhole(ZUVORecordField(entry, "type"), Whole::Truncate).value_or(0);
    const bool fragment = id > 90000 && id < 100000;
    auto templ = widget(fragment ? "ImageCellJinhun" : "ImageCell");
    Ptr<ui::Widget> cell = templ ? templ->clone() : ui::Widget::create();
    cell->setVisible(true);
    cell->setPosition(0, 0);
    const auto* row = configures::designRow("cfg_item", id);
    const int64_t quality = row ? std::clamp<int64_t>(static_cast<int64_t>(row->number("quality").value_or(1)), 1, 5) : 1;
    setText(named(cell, "LabelNum"), ZUVORecordText(entry, "value"));
    auto name = named(cell, "LabelName");
    setText(name, row ? row->text("name").value_or("") : "");
    const Color3B colour = kQualityColours[static_cast<size_t>(quality - 1)];
    setTextColour(name, colour.r, colour.g, colour.b);
    auto picture = named(cell, "ImageReward");
    // A fragment's row has no picture of its own (picindex 0): it shows its general.
    if (row)
        loadImage(picture, ZUVOGetItemPicture(id));
    if (fragment) {
        loadImage(cell, kFragmentFrames[quality - 1]);
        loadImage(named(cell, "ImageBg"), kFragmentFrames[quality - 1]);
    } else {
        loadImage(cell, "table_equip_0" + std::to_string(quality + 1) + ".png");
        if (picture && picture->getContentSize().height > 0)
            picture->setScale(60 / picture->getContentSize().height);
    }
    return cell;
}

// ---------------------------------------------------------------- ten-draw

void DrawCardAction::runTenIcon()
{
    if (!nodeAni) {
        nodeAni = Node::create();
        layout_->addChild(nodeAni, 4);
    }
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    if (spriteBegane)
        return oneCardAnimation();
    const Size s = win();
    spriteBegane = sprite("effect_recruit_01.png", {s.width / 2, s.height / 2});
    nodeAni->addChild(spriteBegane);
    spriteBegane->runAction(Sequence::create(
        {Spawn::create({ScaleTo::create(0.5f, 0.2f), RotateBy::create(0.5f, 180), FadeOut::create(0.5f)}),
         CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             const Vec2 place = self->ground_->getPosition();
             self->ground_->setVisible(true);
             self->ground_->setScale(0.3f);
             self->ground_->setPosition(place.x, place.y + 250);
             self->ground_->runAction(Spawn::create({MoveTo::create(0.5f, place), ScaleTo::create(0.5f, 1)}));
         }),
         DelayTime::create(1), CallFunc::create([weak] {
             if (auto self = weak.lock())
                 self->oneCardAnimation();
         })}));
}

void DrawCardAction::oneCardAnimation()
{
    const json& list = entries();
    if (index > 0 && !isShow && static_cast<size_t>(index) <= list.size()) {
        const json* general = generalOf(list[static_cast<size_t>(index - 1)]);
        if (general && rareOf(*general) >= 3) {
            isShow = true;
            for (const auto& card : dealt_)
                card->setVisible(false);
            return tenAnimation(*general);
        }
    }
    if (static_cast<size_t>(index) >= list.size()) {
        setButtonPanel(true);
        visible(titlePanel_, false);
        for (auto* n : {&banner_, &badge_})
            if (*n) {
                (*n)->removeFromParent();
                *n = nullptr;
            }
        return;
    }
    ++index;
    isShow = false;
    auto card = createImageCell(list[static_cast<size_t>(index - 1)]);
    const float H = win().height;
    card->setPosition(win().width / 2, H / 2 - 200);
    nodeAni->addChild(card, 1);
    dealt_.push_back(card);
    const int c = (index - 1) % 5 + 1, r = (index + 4) / 5;
    const float x = 60 + 130.f * static_cast<float>(c - 1), y = H / 2 + static_cast<float>(2 - r) * 140;
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    card->runAction(Sequence::create({MoveTo::create(std::sqrt(x * x + y * y) / 2000, {x, y}), CallFunc::create([weak] {
                                          if (auto self = weak.lock())
                                              self->oneCardAnimation();
                                      })}));
}

void DrawCardAction::tenAnimation(const json& general)
{
    if (banner_)
        banner_->removeFromParent();
    if (badge_)
        badge_->removeFromParent();
    makeBanner(general);
    if (nameImage_)
        nameImage_->setPosition(nameBase_.x, nameBase_.y + 10);
    setBGanimationVisibletrue();
    if (auto a = std::dynamic_pointer_cast<Sprite>(aperture_))
        a->setTexture("effect_recruit_new_01.png");
    visible(titlePanel_, true);
    loadImage(titleImage_, "icon_chouka_title4.png");
    loadImage(nameImage_, "text_wujiang" + picPart(general) + ".png");
    bannerRarity(banner_, rareOf(general));

    auto catcher = ui::Layout::create();
    catcher->setContentSize(win());
    catcher->setTouchEnabled(true);
    catcher->setName("catcher");
    auto picture = Sprite::create(fullPicture(general));
    picture->setPosition(win().width / 2, win().height / 2);
    picture->setScale(1.5f);
    picture->setOpacity(10);
    picture->runAction(Spawn::create({FadeIn::create(0.05f), Sequence::create({ScaleTo::create(0.25f, 0.5f), ScaleTo::create(0.1f, 1)})}));
    catcher->addChild(picture);
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    zuvo_ui::onRelease(catcher, [weak] {
        if (auto self = weak.lock())
            self->tapReveal();
    }, {.feedback = false});
    layout_->addChild(catcher, 7);
    catcher_ = catcher;
}

void DrawCardAction::tapReveal()
{
    if (!catcher_ || catcher_->getActionByTag(1))
        return;
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    auto resume = Sequence::create({DelayTime::create(1.f / 24), CallFunc::create([weak] {
                                        auto self = weak.lock();
                                        if (!self || !self->catcher_)
                                            return;
                                        self->catcher_->removeFromParent();
                                        self->catcher_ = nullptr;
                                        visible(self->titlePanel_, false);
                                        visible(self->banner_, false);
                                        visible(self->badge_, false);
                                        self->setBGanimationVisibleFalse();
                                        visible(self->ground_, true);
                                        for (const auto& card : self->dealt_)
                                            card->setVisible(true);
                                        self->runTenIcon();
                                    })});
    resume->setTag(1);
    catcher_->runAction(resume);
}

Ptr<Node> DrawCardAction::createImageCell(const json& entry)
{
    if (const json* general = generalOf(entry))
        return gridCard(*general, ZUVOGetHeadPicStrByIndexOrId(picIndex(*general)).value_or("role_head_001.png"), {10, 10});
    if (ZUVORecordText(entry, "type") == "6") {
        const json& record = ZUVORecordField(entry, "value");
        return EquipmentSprite::create(0, 1, ZUVORecordWhole<int>(record, "etype", Whole::Truncate), record);
    }
    return itemCell(entry);
}

// ---------------------------------------------------------------- buttons

bool DrawCardAction::buttonsShown() const { return buttonPanel_ && buttonPanel_->isVisible(); }

void DrawCardAction::setButtonPanel(bool shown)
{
    visible(buttonPanel_, shown);
    if (!shown)
        return;
    if (type == 1) {
        visible(widget(Btn_Black_Tag), true);
        for (const char* name : {"ButtonJiu1", "ButtonJiu10", "ImageJiu"})
            visible(widget(name), true);
        for (int tag : {Btn_Agane_Tag, Goto_Generals_Tag})
            visible(widget(tag), false);
        const double held = ZUVOItemCount(tavern::kWineItem);
        setText(named(widget("ImageJiu"), "LabelJiuNum"), std::to_string(tryWholeNumber(held, Whole::Truncate).value_or(0)));
        if (auto ten = widget("ButtonJiu10"))
            ten->setBright(held >= 10);
        return;
    }
    if (type == 4)
        return;
    for (int tag : {Btn_Agane_Tag, Btn_Black_Tag, Goto_Generals_Tag})
        visible(widget(tag), true);
    for (const char* name : {"ButtonJiu1", "ButtonJiu10", "ImageJiu", "ImageJiuFree"})
        visible(widget(name), false);
}

void DrawCardAction::pressAgain(Again which)
{
    const User& user = User::getInstance();
    const double wine = ZUVOItemCount(tavern::kWineItem);
    if (type == 1) {
        if (which == Again::Wine10) {
            if (wine >= 10)
                return sendAgain("[1,0,10]", 0, true);
            return prompt(ZUVOGetLanguage("IDL6004"));
        }
        if (isOneFree == 1 || wine >= static_cast<double>(tavern::drawPrice(1)))
            return sendAgain(isOneFree == 1 ? "[1,1]" : "[1,0]", isOneFree, false);
        return prompt(ZUVOGetLanguage("IDL6004"));
    }
    if (type == 2) {
        if (isOneFree == 1)
            return sendAgain("[2,1]", 1, false);
        if (user.ug >= tavern::drawPrice(2))
            return sendAgain("[2,0]", 0, false);
        return ZUVOYuanbaoBuzu();
    }
    if (type == 3) {
        if (user.ug >= DrawTenTimesPrice)
            return sendAgain("[2,0,10]", 0, false);
        return ZUVOYuanbaoBuzu();
    }
}

void DrawCardAction::sendAgain(const std::string& param, int free, bool tenWine)
{
    isUserFree = free;
    isUserMeijiu10 = tenWine;
    setButtonPanel(false);
    WeakPtr<DrawCardAction> weak = std::static_pointer_cast<DrawCardAction>(shared_from_this());
    ZUVOCall("drawPartnerNew", param)
        .onFailure([weak](const ServerResponse&, const std::string& text) {
            prompt(text);
            if (auto self = weak.lock())
                self->setButtonPanel(true);
        })
        .send(this, [weak](const ServerResponse& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            try {
                self->takeAgain(tavern::decodeDrawResult(reply[2].json()));
            } catch (...) {
                self->setButtonPanel(true);
                throw;
            }
        });
}

void DrawCardAction::takeAgain(const tavern::DrawResult& result)
{
    if (isUserFree == 0) {
        if (type == 1)
            ZUVOItemSpend(tavern::kWineItem, isUserMeijiu10 ? 10 : tavern::drawPrice(1));
        auto top = ZUVOTopLayer();
        if (top && type == 2)
            top->setDiamondNum(-tavern::drawPrice(2));
        else if (top && type == 3)
            top->setDiamondNum(-DrawTenTimesPrice);
        else if (top)
            top->setDiamondNum(0);
    } else {
        if (type == 1)
            visible(widget("ImageJiuFree"), false);
        else
            visible(widget(Image_UG_Free_Tag), false);
        isOneFree = 0;
    }
    if (auto top = ZUVOTopLayer())
        top->setUserCoin(result.coins);
    if (type == 3 || isUserMeijiu10)
        for (const auto& entry : result.entries)
            tavern::addThings(entry);
    else
        tavern::addThings(result.entries.front());

    zhaomuTabel = json::array();
    zhaomuNewDate = result.raw;
    index = 0;
    isShow = false;
    if (nodeAni)
        nodeAni->removeFromParent();
    nodeAni = nullptr;
    for (auto* n : {&banner_, &badge_})
        if (*n) {
            (*n)->removeFromParent();
            *n = nullptr;
        }
    spriteBegane = nullptr;
    dealt_.clear();
    setBGanimationVisibleFalse();
    visible(titlePanel_, false);
    selectAnimation();
    if (tavern::runOut(UGOneTime))
        UGOneTime = kNever;
    if (tavern::runOut(UGNormalTime))
        UGNormalTime = tavern::kWineCooldown;
    isUserFree = 0;
    isUserMeijiu10 = false;
}

void DrawCardAction::pressBack()
{
    ZUVODispatchEvent("refreshDrawCardBodyLabel");
    ZUVODispatchEvent("refreshWujiangListView");
    if (auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER)); tavern && tavern->isInit())
        tavern->resquestData();
    removeFromParent();
}

void DrawCardAction::pressGotoGenerals()
{
    auto keep = shared_from_this();
    removeFromParent();
    if (auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER)))
        tavern->showTopButton(DrawCardLayer::kTabGenerals);
    ZUVODispatchEvent("refreshDrawCardBodyLabel");
    ZUVODispatchEvent("refreshWujiangListView");
}
