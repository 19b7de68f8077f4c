/*
 * Runs the role-creation screen: a carousel of three job figures, a name field and the request
 * that creates the role. The order of role_1, role_2 and role_3 is the carousel's state, left to
 * right; a move permutes them, and the slots, plate and job text are then redrawn from whichever
 * figure stands in the centre. A drawn or typed name ends in textString_, with oldString_ as the
 * fallback for a refused one. createRole settles the name, sends it with the centre job, stores
 * the role in User and hands control to the LoginLayer chain.
 */
#include "Layer/LoginLayer/CreateNewRoleLayer.h"

#include <chrono>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/NativeSDKControl.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/Animation.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/Analytics.h"
#include "engine/text/Utf8.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"

namespace {

// A row ties a job to its sex, so the choice of a figure settles both: job 1 goes with sex 1, jobs
// 2 and 3 with sex 2. The text member is a language key, not the text itself.
struct Job {
    int job;
    int sex;
    const char* picture;
    const char* text;
    const char* namePicture;
};
// Rows must stand in job order, since jobOf uses job - 1 as the index.
constexpr Job kJobs[] = {
    {1, 1, "role_job_1.png", "ID3003", "text_juesexuanze_01.png"},
    {2, 2, "role_job_2.png", "ID3001", "text_juesexuanze_02.png"},
    {3, 2, "role_job_3.png", "ID3002", "text_juesexuanze_03.png"},
};
// A job outside 1 to 3 falls back to the first row, which keeps the index inside the table: job 3
// gives index 2, job 0 or 7 gives index 0.
const Job& jobOf(int job)
{
    return kJobs[(job >= 1 && job <= 3 ? job : 1) - 1];
}

struct Slot {
    engine::Vec2 position;
    float scale;
    uint8_t opacity;
    int z;
};
// Left, centre, right, in the same order as the figures in placeFigures. The centre has z 9
// against 8, so its larger figure is drawn over its neighbours.
constexpr Slot kSlots[] = {{{136, 540}, 0.4f, 170, 8}, {{356, 450}, 0.8f, 255, 9}, {{490, 540}, 0.4f, 170, 8}};
// Opacities for the 15 steps of plateEffect, indexed 0 to 14: down to 0 at entries 7 and 8, then
// back up to 200, after which a closing step sets 255. The length must match that loop.
constexpr uint8_t kPlateRamp[] = {255, 200, 180, 155, 120, 62, 20, 0, 0, 62, 90, 100, 125, 155, 200};

// The job travels with the sprite as its user data, so swapping figures between slots needs no
// separate list of jobs. It must be stored as an int, because figureJob casts to exactly that type
// and std::any_cast throws on another.
engine::Ptr<engine::Sprite> makeFigure(int job)
{
    auto figure = engine::Sprite::create(jobOf(job).picture);
    // Anchored at the middle of the lower edge, so a figure keeps its base in place while its
    // scale changes.
    figure->setAnchorPoint({0.5f, 0});
    figure->setUserData(job);
    return figure;
}

int figureJob(const engine::Ptr<engine::Sprite>& figure)
{
    return figure && figure->userData().has_value() ? std::any_cast<int>(figure->userData()) : 1;
}

// The job text's two parts: before the first "</br>", and the font
// element's content after it. A text without them shows whole.
std::pair<std::string, std::string> jobTextParts(const std::string& text)
{
    const size_t br = text.find("</br>");
    if (br == std::string::npos)
        return {text, ""};
    const std::string rest = text.substr(br + 5);
    // The first '>' ends the opening font tag, and the second part runs from there to the closing
    // tag. If the rest begins with the closing tag, close is 0 and open is 6; the check on close <
    // open then returns the rest untouched, as the unsigned length below would wrap round.
    const size_t open = rest.find('>');
    const size_t close = rest.find("</font>");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {text.substr(0, br), rest};
    return {text.substr(0, br), rest.substr(open + 1, close - open - 1)};
}

} // namespace

engine::Ptr<CreateNewRoleLayer> CreateNewRoleLayer::create()
{
    // The shared pointer must exist before init runs, because init takes a weak pointer to this
    // layer for its handlers.
    auto layer = std::make_shared<CreateNewRoleLayer>();
    layer->init();
    return layer;
}

// Counts up to the first zero byte or the end. Two ASCII letters and one three-byte character give
// 1 + 1 + 2 = 4; an empty text gives 0. createRole compares the result with its limit of 12.
int CreateNewRoleLayer::nameWidth(const std::string& text)
{
    int width = 0;
    for (size_t i = 0; i < text.size() && text[i] != '\0';) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            width += 1;
            i += 1;
        } else {
            width += 2;
            i += 3;
        }
    }
    return width;
}

void CreateNewRoleLayer::init()
{
    setName("CreateNewRoleLayer");
    layout_ = ui::loadLayout("CreateRole.json");
    addChild(layout_);
    panel_ = ui::findByName<ui::Widget>(layout_, "Panel_1");
    if (!panel_)
        panel_ = layout_;
    // The handlers are kept by widgets inside this layer, so they hold the layer weakly; a strong
    // pointer would form a cycle and keep both alive.
    auto weak = weakSelf<CreateNewRoleLayer>();
    auto onEnded = [&](const std::string& name, void (CreateNewRoleLayer::*action)()) {
        if (auto button = ui::findByName<ui::Widget>(panel_, name))
            zuvo_ui::onRelease(button, [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            }, {.feedback = false});
    };
    onEnded("Button_27", &CreateNewRoleLayer::randomName);
    onEnded("Button_28", &CreateNewRoleLayer::createRole);
    if (auto top = ui::findByName(panel_, "Panel_22"))
        if (auto create = ui::findByName(top, "Button_28"))
            create->setLocalZOrder(20);

    // Called before the figures exist, so showDescription falls back to job 1. That agrees with
    // the figure put in the centre below.
    showDescription();
    auto divider = engine::LayerColor::create(engine::Color4B{181, 130, 58, 255}, 460, 0.5f);
    divider->setPosition({90, 220});
    addChild(divider, 500);

    role_1 = makeFigure(3);
    role_2 = makeFigure(1);
    role_3 = makeFigure(2);
    for (auto& figure : {role_1, role_2, role_3})
        panel_->addChild(figure);
    placeFigures(false);

    nameField_ = ui::EditBox::create({400, 80}, "table_back_n.png");
    nameField_->setName("NameField");
    nameField_->setCapInsets(engine::Rect{{23, 23}, {1, 1}});
    nameField_->setOpacity(0);
    nameField_->setFontName("Paint Boy");
    nameField_->setFontSize(25);
    nameField_->setFontColor(engine::Color3B{79, 49, 9});
    nameField_->setPlaceHolder(ZUVOGetLanguage("ID3004"));
    nameField_->setPlaceholderFontSize(25);
    nameField_->setAnchorPoint({0.47f, 0.6f});
    nameField_->setPosition({270, 1020});
    nameField_->setReturnType(ui::EditBoxReturnType::Done);
    // Began records the text that a refused first key returns to, Changed tests the text after an
    // edit, and Return applies the name rule. Without the Began step, typed_ could still hold the
    // text of an earlier edit.
    nameField_->addEventListener([weak](ui::EditBox* sender, ui::EditBoxEventType type) {
        auto self = weak.lock();
        if (!self)
            return;
        if (type == ui::EditBoxEventType::Began)
            self->typed_ = sender->getText();
        else if (type == ui::EditBoxEventType::Changed)
            self->checkTyped(sender->getText());
        else if (type == ui::EditBoxEventType::Return)
            self->confirmTypedName(sender->getText());
    });
    panel_->addChild(nameField_, 20);

    panel_->setTouchEnabled(true);
    auto swipe = engine::Layer::create();
    swipe->setName("SwipeLayer");
    panel_->addChild(swipe);
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Shared by the two touch handlers. It stays where the touch began, so a finger held beyond 50
    // units asks for another move with every further movement; moveRoles drops the requests that
    // come during a running one. A touch from x 300 to x 360 gives dx 60 and moves right.
    auto start = std::make_shared<engine::Vec2>();
    listener->onTouchBegan = [start](engine::Touch& touch, engine::Event&) {
        *start = touch.getLocation();
        return true;
    };
    listener->onTouchMoved = [weak, start](engine::Touch& touch, engine::Event&) {
        auto self = weak.lock();
        if (!self)
            return;
        const float dx = touch.getLocation().x - start->x;
        if (dx > 50)
            self->RightMoveRole();
        else if (dx < -50)
            self->LeftMoveRole();
    };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, swipe.get());
    if (auto left = ui::findByTag<ui::Widget>(panel_, 2000031909)) {
        left->setTouchEnabled(true);
        zuvo_ui::onRelease(left, [weak] {
            if (auto self = weak.lock())
                self->LeftMoveRole();
        }, {.feedback = false});
    }
    if (auto right = ui::findByTag<ui::Widget>(panel_, 2000031904)) {
        right->setTouchEnabled(true);
        zuvo_ui::onRelease(right, [weak] {
            if (auto self = weak.lock())
                self->RightMoveRole();
        }, {.feedback = false});
    }

    Countname = configures::designTable("cfg_autoname").rowCount();
    Countpre = configures::designTable("cfg_autopre").rowCount();

    // The two halves cancel out, so the arrow returns to its start every second and does not drift
    // however long it repeats.
    auto bob = [](const engine::Ptr<engine::Node>& arrow, float dx) {
        if (arrow)
            arrow->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveBy::create(0.5f, {dx, 0}), engine::MoveBy::create(0.5f, {-dx, 0})})));
    };
    bob(ui::findByTag(panel_, 2000016974), 25);
    bob(ui::findByTag(panel_, 2000016962), -25);

    // The seed must come before the draw below, so that the first proposed name depends on the
    // clock.
    engine::seedRandom(static_cast<uint32_t>(ZUVOService<ClockService>().now()));
    randomName();
}

// Brings the three figures to the slots given by their current order. With animate false, position
// and scale are set at once, as init needs; otherwise both glide for 0.5 s.
void CreateNewRoleLayer::placeFigures(bool animate)
{
    const engine::Ptr<engine::Sprite> slots[] = {role_1, role_2, role_3};
    for (int i = 0; i < 3; ++i) {
        const auto& figure = slots[i];
        const Slot& slot = kSlots[i];
        if (animate) {
            figure->runAction(engine::MoveTo::create(0.5f, slot.position));
            // A figure passing from one side to the other keeps scale 0.4 and needs only the move.
            if (figure->getScaleX() != slot.scale)
                figure->runAction(engine::ScaleTo::create(0.5f, slot.scale));
        } else {
            figure->setPosition(slot.position);
            figure->setScale(slot.scale);
        }
        // Depth and opacity switch at once even in an animated move, so the new centre figure is
        // in front from the start of its slide.
        figure->setLocalZOrder(slot.z);
        figure->setOpacity(slot.opacity);
    }
}

void CreateNewRoleLayer::LeftMoveRole()
{
    moveRoles(true);
}

void CreateNewRoleLayer::RightMoveRole()
{
    moveRoles(false);
}

// Testing role_1 is enough for all three figures, since placeFigures starts a MoveTo of the same
// length on each of them in one call.
void CreateNewRoleLayer::moveRoles(bool left)
{
    // A move lasts 0.5 s; requests while one runs are dropped.
    if (role_1->getNumberOfRunningActions() > 0)
        return;
    // From the opening order of jobs 3, 1, 2, a left move gives 1, 2, 3 and a right move gives 2,
    // 3, 1. The order of the two swaps matters: exchanged, they would rotate the other way.
    if (left) {
        std::swap(role_1, role_2); // old centre to the left
        std::swap(role_2, role_3); // old right to the centre, old left to the right
    } else {
        std::swap(role_3, role_2); // old centre to the right
        std::swap(role_2, role_1); // old left to the centre, old right to the left
    }
    // Runs after the swaps because the plate and the description both read the job from role_2.
    plateEffect();
    placeFigures(true);
    showDescription();
}

int CreateNewRoleLayer::centreJob() const
{
    return figureJob(role_2);
}

int CreateNewRoleLayer::centreSex() const
{
    return jobOf(centreJob()).sex;
}

void CreateNewRoleLayer::showDescription()
{
    const int job = role_2 ? centreJob() : 1;
    auto [first, second] = jobTextParts(ZUVOGetLanguage(jobOf(job).text));
    const std::string markup = ZUVOFormatText(job == 1 ? "<font color=79,49,9>%s</font></br></br><font color=255,0,0>%s</font>"
                                                       : "<font color=79,49,9>%s</font></br><font color=255,0,0>%s</font>",
                                              {first, second});
    auto host = ui::findByName(panel_, "Label_21");
    if (!host)
        host = panel_;
    // The old block goes first; otherwise each move would leave one more text on top of the last.
    if (description_)
        description_->removeFromParent();
    auto text = KQRichText::create(markup, 450.0f, 30.0f);
    text->setName("JobDescription");
    // Top-left on its place: the block is anchored by its own anchor, the
    // node itself having no size to anchor by.
    text->setMyAnchorPoint(0, 1);
    text->setPosition({0, 160});
    host->addChild(text);
    description_ = text;
}

// Plays the flame and, if the panel has a plate, fades it out and in while its job name changes.
// The flame is a new sprite each time and removes itself at the end of its sequence, so repeated
// moves do not pile sprites up.
void CreateNewRoleLayer::plateEffect()
{
    auto plate = ui::findByTag(panel_, 5000);
    auto jobName = plate ? ui::findByTag<ui::ImageView>(plate, 6000) : nullptr;
    auto flame = engine::Sprite::create("huoyan_01.png");
    flame->setAnchorPoint({0.8f, -0.5f});
    flame->setPosition({470, 270});
    panel_->addChild(flame, 56);
    flame->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "huoyan_%02d.png", 1.0f / 15)), engine::RemoveSelf::create()}));
    if (!plate)
        return;
    const std::string namePicture = jobOf(centreJob()).namePicture;
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
    // The steps belong to an action run by the plate, so they refer to the plate and the name
    // image weakly and skip whichever is gone.
    std::weak_ptr<engine::Node> weakPlate = plate;
    std::weak_ptr<ui::ImageView> weakName = jobName;
    // The first step runs without a delay and the other 14 wait 1/24 s each, so the ramp takes
    // about 0.58 s. The new name picture is loaded at step 10, after about 0.42 s.
    for (int i = 0; i < 15; ++i) {
        if (i > 0)
            steps.push_back(engine::DelayTime::create(1.0f / 24));
        steps.push_back(engine::CallFunc::create([weakPlate, weakName, i, namePicture] {
            auto p = weakPlate.lock();
            auto n = weakName.lock();
            if (p)
                p->setOpacity(kPlateRamp[i]);
            if (n) {
                n->setOpacity(kPlateRamp[i]);
                if (i == 10)
                    n->loadTexture(namePicture);
            }
        }));
    }
    steps.push_back(engine::CallFunc::create([weakPlate, weakName] {
        if (auto p = weakPlate.lock())
            p->setOpacity(255);
        if (auto n = weakName.lock())
            n->setOpacity(255);
    }));
    // The ramp outlasts the 0.5 s move, so a quick second move can start while it still runs.
    // Stopping it by tag keeps two ramps from setting the opacity in turn.
    plate->stopActionByTag(77);
    auto ramp = engine::Sequence::create(steps);
    ramp->setTag(77);
    plate->runAction(ramp);
}

// The drawn numbers serve as row ids, so both tables need ids running from 1 to their row count.
// With an empty table there is nothing to draw, and the current name stays.
void CreateNewRoleLayer::randomName()
{
    if (Countpre == 0 || Countname == 0)
        return;
    const int p = engine::randomInt(1, static_cast<int>(Countpre));
    const int n = engine::randomInt(1, static_cast<int>(Countname));
    const configures::DesignRow& pre = configures::needDesignRow("cfg_autopre", std::to_string(p));
    const configures::DesignRow& name = configures::needDesignRow("cfg_autoname", std::to_string(n));
    textString_ = pre.text("name").value_or("") + name.text("name").value_or("");
    // Makes the drawn name the one that a refused typed name falls back to.
    oldString_ = textString_;
    nameField_->setText(textString_);
    nameField_->setPosition({270, 70});
}

// utf8::next moves pos forward, which is what ends the loop. An empty text passes, U+4E00 passes,
// and U+2605 is refused as part of the symbol blocks.
bool CreateNewRoleLayer::drawable(std::string_view text)
{
    for (size_t pos = 0; pos < text.size();) {
        const char32_t cp = engine::utf8::next(text, pos);
        // Emoji: beyond the fonts' plane, their symbol blocks, their joiner
        // and presentation selector.
        if (cp > 0xFFFF || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x200D || cp == 0xFE0F)
            return false;
    }
    return true;
}

// Goes back by one edit only: typed_ holds the text before the last key, while oldString_ holds
// the last confirmed name and is left alone here.
void CreateNewRoleLayer::checkTyped(const std::string& text)
{
    if (drawable(text)) {
        typed_ = text;
        return;
    }
    // Said at once, while the character is still the last one typed.
    nameField_->setText(typed_);
    prompt(ZUVOGetLanguage("ID3292"), parent());
}

// On either return textString_ and oldString_ are equal: both are the new name if the rule accepts
// it, or the earlier one if not. The field is rewritten only on refusal.
bool CreateNewRoleLayer::confirmTypedName(const std::string& text)
{
    textString_ = text;
    if (!ZUVOCheckStringIsNormal(textString_)) {
        textString_ = oldString_;
        nameField_->setText(oldString_);
        prompt(ZUVOGetLanguage("ID3292"), parent());
        return false;
    }
    oldString_ = textString_;
    return true;
}

// Without a node to attach to, as when this layer has no parent, the box goes on the layer itself.
void CreateNewRoleLayer::prompt(const std::string& text, engine::Node* on)
{
    if (!on)
        on = this;
    auto box = PromptBoxLayer::create(text, 1.5f);
    box->setName("PromptBoxLayer");
    on->addChild(box, LoginLayer::kToastZ);
}

// The checks run from the tap guard through the name rule and the empty name to the width, and the
// first that fails ends the call before anything is sent.
void CreateNewRoleLayer::createRole()
{
    // One role a tap: a second tap while setUinfo is out would run the whole
    // loading chain twice.
    if (creating_)
        return;
    // The name the player sees is the name sent: text typed without the
    // return key goes through the name rule here.
    if (nameField_->getText() != textString_ && !confirmTypedName(nameField_->getText()))
        return;
    if (textString_.empty()) {
        prompt(ZUVOGetLanguage("ID3020"), parent());
        return;
    }
    // Six three-byte characters or twelve ASCII letters give exactly 12 and pass; a seventh
    // three-byte character gives 14 and is refused.
    if (nameWidth(textString_) > 12) {
        prompt(ZUVOGetLanguage("ID8152"), parent());
        return;
    }
    // Copied before sending, because the player can still turn the carousel or change the name
    // during the wait. User must receive the values that were sent.
    const int job = centreJob();
    const int sex = centreSex();
    const std::string name = textString_;
    creating_ = true;
    ZUVOCall("setUinfo", nlohmann::json::array({job, name, sex}).dump())
        .noOverlay()
        .onFailure([this](const ServerResponse&, const std::string& text) {
            // Both outcomes clear the flag; if a failure left it set, createRole would ignore
            // every later tap.
            creating_ = false;
            prompt(text, this);
        })
        .send(this, [this, job, sex, name](const ServerResponse&) {
            creating_ = false;
            User& user = User::getInstance();
            user.ujob = job;
            user.sex = sex;
            user.uname = name;
            if (AggregatorSDKControl::checkIsPlatform())
                platform::analyticsCreateRole(user.uname);
            AggregatorSDKControl::setAccount();
            NormalSDKControl::setAccount();
            // User is filled in before the chain goes on. LoginLayer::login left loginStep at 3
            // when it opened this screen, and getPartner is that step.
            if (auto login = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer()))
                login->getPartner();
            // The guide starts from zero for the new role; its reply is not read.
            ZUVOGuideControl::getInstance().sendGuideZero();
        });
}
