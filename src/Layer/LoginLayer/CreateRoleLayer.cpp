/*
 * Shows three LoginRole figures whose jobs come from jobs_, with the centre entry as the choice
 * and sex_ shared by all three. The arrow buttons rotate jobs_ and the sex buttons change sex_;
 * both then rebuild the figures and the job text. The name reaches textString_ from the server's
 * proposal or from the field's return key. createRole sends that name with the centre figure's job
 * and sex, fills in User and continues the login chain at getPartner.
 */
#include "Layer/LoginLayer/CreateRoleLayer.h"

#include "Layer/LoginLayer/LoginDialogs.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/LoginLayer/LoginRole.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

namespace {

constexpr engine::Vec2 kSlotPositions[] = {{140, 390}, {320, 370}, {500, 390}};

// Any job other than 2 or 3 gets the text of job 1.
const char* jobText(int job)
{
    return job == 2 ? "ID3001" : job == 3 ? "ID3002" : "ID3003";
}

// Null when the root layer is not a LoginLayer, so callers test it before use.
engine::Ptr<LoginLayer> loginLayer()
{
    return std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
}

} // namespace

engine::Ptr<CreateRoleLayer> CreateRoleLayer::create()
{
    auto layer = std::make_shared<CreateRoleLayer>();
    layer->init();
    return layer;
}

void CreateRoleLayer::init()
{
    // Qualified because this class hides setName with one that writes the player's name into
    // nameField_, which does not exist yet at this point.
    engine::Layer::setName("CreateRoleLayer");
    const engine::Size size = engine::Director::instance().visibleSize();
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, size.width, size.height), -10);
    auto layout = ui::loadLayout("SetRoleUI_1.json");
    addChild(layout);
    panel_ = ui::findByTag<ui::Widget>(layout, ChildPanelTag);
    if (!panel_)
        panel_ = layout;
    auto weak = weakSelf<CreateRoleLayer>();
    // The action receives the layer as an argument instead of capturing it, and the listener holds
    // only a weak pointer, so a button does not keep the layer alive.
    auto wire = [&](int tag, std::function<void(CreateRoleLayer&)> action) {
        if (auto button = ui::findByTag<ui::Widget>(panel_, tag))
            button->addClickEventListener([weak, action](ui::Widget*) {
                if (auto self = weak.lock())
                    action(*self);
            });
    };
    wire(BtnCreateTag, [](CreateRoleLayer& s) { s.createRole(); });
    wire(BtnRandomTag, [](CreateRoleLayer& s) { s.randomName(); });
    wire(BtnWomanTag, [](CreateRoleLayer& s) { s.chooseSex(2); });
    wire(BtnManTag, [](CreateRoleLayer& s) { s.chooseSex(1); });
    wire(BtnLeftTag, [](CreateRoleLayer& s) { s.leftButton(); });
    wire(BtnRightTag, [](CreateRoleLayer& s) { s.rightButton(); });

    nameField_ = ui::EditBox::create({340, 60}, "table_skill_08.png");
    nameField_->setCapInsets(engine::Rect(21, 21, 2, 2));
    nameField_->setFontName("Paint Boy");
    nameField_->setFontSize(25);
    nameField_->setMaxLength(8);
    nameField_->setPlaceHolder(ZUVOGetLanguage("ID3004"));
    nameField_->setPosition({250, 780});
    nameField_->addEventListener([weak](ui::EditBox* sender, ui::EditBoxEventType type) {
        if (auto self = weak.lock(); self && type == ui::EditBoxEventType::Return)
            self->textString_ = sender->getText();
    });
    panel_->addChild(nameField_, 10);
    buildFigures();
}

// Replaces the three figures instead of changing them, so it serves the first build as well as
// every change of job order or sex. The old ones are removed first; on the first call the entries
// are still null and are skipped.
void CreateRoleLayer::buildFigures()
{
    for (auto& figure : figures_)
        if (figure)
            figure->removeFromParent();
    for (size_t i = 0; i < 3; ++i) {
        figures_[i] = LoginRole::create(jobs_[i], sex_, kSlotPositions[i]);
        // The two side figures are tinted grey and placed at z 8, below the centre figure at 10.
        if (i != 1)
            figures_[i]->setRoleColor(131, 131, 131);
        panel_->addChild(figures_[i], i == 1 ? 10 : 8);
    }
    showDescription();
}

void CreateRoleLayer::showDescription()
{
    if (description_)
        description_->removeFromParent();
    const std::string text = ZUVOGetLanguage(jobText(centreJob()));
    auto description = KQRichText::create(text, 450.0f, 30.0f);
    description->setName("JobDescription");
    description->setMyAnchorPoint(0.5f, 0.5f);
    description->setPosition({320, 150});
    addChild(description, 15);
    description_ = description;
}

// The marker is moved only if the layout has one; the figures are rebuilt in either case, since
// all three depend on sex_.
void CreateRoleLayer::chooseSex(int sex)
{
    sex_ = sex;
    if (auto marker = ui::findByTag(panel_, ImgChooseBgTag))
        marker->setPosition(sex == 1 ? engine::Vec2{190, 323} : engine::Vec2{450, 323});
    buildFigures();
}

void CreateRoleLayer::leftButton()
{
    // The left figure to the centre, the centre to the right, the right to the left.
    jobs_ = {jobs_[2], jobs_[0], jobs_[1]};
    buildFigures();
}

void CreateRoleLayer::rightButton()
{
    // The right job comes to the centre, the centre goes left and the left goes right: 2, 1, 3
    // becomes 1, 3, 2.
    jobs_ = {jobs_[1], jobs_[2], jobs_[0]};
    buildFigures();
}

void CreateRoleLayer::setName(const std::string& name)
{
    // Text and field are set together, because createRole reads textString_ and not the field.
    textString_ = name;
    nameField_->setText(name);
}

void CreateRoleLayer::prompt(const std::string& text, engine::Node* on)
{
    auto box = PromptBoxLayer::create(text, 1.5f);
    box->setName("PromptBoxLayer");
    on->addChild(box, LoginLayer::kToastZ);
}

void CreateRoleLayer::randomName()
{
    ZUVOCall("getRandName")
        .refused(ZUVOGetLanguage("ID3018"))
        .onFailure([this](const ServerResponse&, const std::string& text) { prompt(text, this); })
        .send(this, [this](const ServerResponse& r) {
            // A granted reply may still carry no name; the player then gets the same message as
            // for a refusal, and the current name stays.
            if (r[2].has(2))
                setName(r[2][2].asText());
            else
                prompt(ZUVOGetLanguage("ID3018"), this);
        });
}

void CreateRoleLayer::createRole()
{
    auto login = loginLayer();
    if (textString_.empty()) {
        prompt(ZUVOGetLanguage("ID3020"), login ? static_cast<engine::Node*>(login.get()) : this);
        return;
    }
    const int job = centreJob();
    // Job and sex describe the same centre figure, since buildFigures makes figure 1 from jobs_[1]
    // and sex_. They are copied with the name so that User receives what was sent.
    const int sex = figures_[1]->getSex();
    const std::string name = textString_;
    ZUVOCall("setUinfo", nlohmann::json::array({job, name, sex}).dump())
        .onFailure([this](const ServerResponse&, const std::string& text) { prompt(text, this); })
        .send(this, [job, sex, name](const ServerResponse&) {
            User& user = User::getInstance();
            user.ujob = job;
            user.uname = name;
            user.sex = sex;
            if (auto login = loginLayer())
                login->getPartner();
        });
}
