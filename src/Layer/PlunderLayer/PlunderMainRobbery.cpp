// The camp panel's side of a robbery: the robbery button, the target map,
// the robuser request, the start banner, the defender's camp in the
// centre while the playback runs, the way back to the own camp, the
// guide's scripted robbery, and the once-per-run offline report.
#include "Layer/PlunderLayer/PlunderMainLayer.h"

#include "Layer/Shared/PanelParts.h"

#include "Layer/PlunderLayer/LueDuoListLayer.h"
#include "Layer/PlunderLayer/LueDuoLogLayer.h"
#include "Layer/PlunderLayer/OutLineCountLayer.h"
#include "Layer/PlunderLayer/PlunderLayer.h"
#include "Layer/PlunderLayer/RobFight.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

constexpr const char* kPlaybackName = "PlunderLayer";
constexpr float kMapRise = 20;

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

using camp::prompt;

} // namespace

// Opens the target map above the centre, hides the bottom bar and covers the rest of the camp. The
// map gets this panel as its host. The bar is not brought back by coverCentre(false), which
// restores just the nodes that keepCovered hid.
Ptr<engine::Node> PlunderMainLayer::addLueDuoList()
{
    auto map = LueDuoListLayer::create();
    map->setPositionY(kMapRise);
    map->setHost(self<PlunderMainLayer>());
    centre_->addChild(map, kMapZ);
    bottom_->setVisible(false);
    coverCentre(true);
    return map;
}

// Switches the cover over the centre on or off; a call that asks for the present state does
// nothing. Uncovering shows the nodes recorded in hiddenUnderMap_, so a node that was already
// invisible before the map opened stays invisible. The records are weak, and a node destroyed in
// the meantime is skipped.
void PlunderMainLayer::coverCentre(bool covered)
{
    if (covered_ == covered)
        return;
    covered_ = covered;
    if (covered) {
        keepCovered();
        return;
    }
    for (const auto& weak : hiddenUnderMap_)
        if (auto node = weak.lock())
            node->setVisible(true);
    hiddenUnderMap_.clear();
    // During a fight the centre carries the defender's camp, so the own camp is not redrawn over
    // it.
    if (!_isFighting)
        refreshUI();
}

// Can be called again while the cover is on, to hide nodes that have become visible since. A node
// that is already hidden is not recorded, or uncovering would later show something that was meant
// to stay out of sight.
void PlunderMainLayer::keepCovered()
{
    if (!covered_)
        return;
    auto hide = [this](const engine::Ptr<engine::Node>& node) {
        if (node && node->isVisible()) {
            node->setVisible(false);
            hiddenUnderMap_.push_back(node);
        }
    };
    // The loop walks a copy of the child list, so a change to the children during the loop cannot
    // break the iteration. The clipping panel, the walkers and the map itself stay visible;
    // idleButton_ is handled separately below.
    for (const auto& child : std::vector<engine::Ptr<engine::Node>>(centre_->children()))
        if (child->getTag() != ClippingPanelTag && child != walkers_ && child->getName() != "LueDuoListLayer")
            hide(child);
    hide(idleButton_);
}

// Opens the target map, straight away or after a confirmation, and then moves the guide on. While
// plunderOpen_ is false the player gets a prompt and neither the map nor the guide is touched.
void PlunderMainLayer::onPlunderButton()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    if (!plunderOpen_) {
        prompt(lang("ID8221"));
        return;
    }
    endTaskGuide(1045, centreChild(PlunderButtonTag).get(), true);
    // With protection time left the map opens from the dialog's right button, not from this click.
    // The callback holds the panel weakly, so a dialog that outlives the panel neither keeps it
    // alive nor calls into a destroyed object.
    if (protectLeft_ > 0) {
        auto root = ZUVORootLayer();
        if (root) {
            AlertParams p;
            p.titleImage = lang("ID8069");
            p.describe = lang("ID8206");
            p.useRichText = false;
            auto weak = weakSelf<PlunderMainLayer>();
            p.rightButtonCallBack = [weak] {
                if (auto self = weak.lock())
                    self->addLueDuoList();
            };
            root->addAlterView(p, false);
        }
    } else {
        addLueDuoList();
    }
    // This runs on both paths above, so under protection the guide advances as soon as the dialog
    // is up, before the player has answered it.
    auto& guide = ZUVOService<GuideService>();
    if (guide.isSpecialOpen(1006)) {
        if (guide.isGuideLayerShown())
            guide.moveNextStep();
        else
            guide.closeSpecial(1006);
    }
}

// Sends the three numbers as a JSON array: uid 42, robtype 1 and robnum 3 give "[42,1,3]". The
// reply either carries a refusal or goes on to startRobbery as the fight record.
void PlunderMainLayer::fightNetRequest(int64_t uid, int64_t robtype, int64_t robnum)
{
    const std::string param =
        "[" + std::to_string(uid) + "," + std::to_string(robtype) + "," + std::to_string(robnum) + "]";
    ZUVOCall("robuser", param).anyPayload().send(this, [this, uid, robtype](const ServerResponse& reply) {
        const nlohmann::json& payload = reply[2].json();
        // A refusal is an array whose first element reads as the number 0, with the message to
        // show in the second. Other payloads pass through, an empty array included; readRobFight
        // turns down those that are not a whole record.
        if (payload.is_array() && !payload.empty() && tryServerNumber(payload[0]) == 0.0) {
            prompt(payload.size() > 1 ? serverText(payload[1]) : "");
            return;
        }
        playFightStart(payload, uid, robtype);
    });
}

void PlunderMainLayer::playFightStart(const nlohmann::json& data, int64_t uid, int64_t robtype)
{
    startRobbery(data, uid, robtype, false);
}

// Starts a robbery from a server reply or from the guide's script. The record is checked before
// anything on the panel changes; then the old playback goes, the banner plays, the new playback is
// added and the panel enters its fighting state. showCampView is the way back out of that state.
void PlunderMainLayer::startRobbery(const nlohmann::json& data, int64_t uid, int64_t robtype, bool scripted)
{
    auto fight = camp::readRobFight(data);
    if (!fight) {
        // A damaged record starts nothing: the camp stays as it was.
        prompt(ZUVORequest::kBadReplyText);
        return;
    }
    // The playback is looked up by name, so an earlier one has to leave before another is added
    // under the same name. Otherwise playback() and removePlayback() could find the wrong one.
    removePlayback();

    banner_->setVisible(true);
    // An earlier banner may still be running. Its pending Hide would cut the new banner short, and
    // its moves would add to the new ones, so the banner and its three parts are stopped and put
    // back to their starting pose.
    banner_->stopAllActions();
    auto plate = camp::childAt<ui::Widget>(banner_, 1), second = camp::childAt<ui::Widget>(banner_, 2);
    auto text = camp::childAt<ui::ImageView>(banner_, 3);
    for (const auto& w : {plate, second, std::static_pointer_cast<ui::Widget>(text)})
        w->stopAllActions();
    plate->setPositionY(-150);
    second->setVisible(false);
    text->setVisible(false);
    text->setScale(1.2f);
    text->setOpacity(50);
    // A kind without a banner picture leaves the image with the texture it had before.
    if (const char* picture = camp::robBannerText(robtype))
        text->loadTexture(picture);
    // The timeline in seconds: the plate slides in until 0.25, when the second part appears; the
    // text shows at 0.375 and has settled at scale 1 by 0.625. At 1.875 the plate drops by 150 and
    // the other two vanish, and at 2.125 the whole banner hides.
    plate->runAction(engine::MoveTo::create(0.25f, {503, 103}));
    second->runAction(engine::Sequence::create({engine::DelayTime::create(0.25f), engine::Show::create()}));
    text->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.375f), engine::Show::create(),
         engine::Spawn::create({engine::FadeTo::create(1.f / 6, 255), engine::ScaleTo::create(1.f / 6, 0.95f)}),
         engine::ScaleTo::create(1.f / 12, 1)}));
    banner_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.875f), engine::CallFunc::create([plate, second, text] {
             plate->runAction(engine::MoveBy::create(0.25f, {0, -150}));
             second->setVisible(false);
             text->setVisible(false);
         }),
         engine::DelayTime::create(0.25f), engine::Hide::create()}));

    centreChild(PlunderButtonTag)->setVisible(false);
    auto weak = weakSelf<PlunderMainLayer>();
    // The record is moved into the playback, so fight must not be read after this call. The end
    // callback holds the panel weakly and passes the player's choice to fightOver.
    auto playback = PlunderLayer::create(std::move(*fight),
                                         [weak](int choice) {
                                             if (auto self = weak.lock())
                                                 self->fightOver(choice);
                                         },
                                         uid, robtype, scripted);
    playback->setName(kPlaybackName);
    layout_->addChild(playback, kPlaybackZ);
    _isFighting = true;
    walkers_->setVisible(false);
}

// Draws the defender's camp into the same widgets that show the own camp. The background and the
// bottom bar change in any case; the texts and barracks are filled in just while _isFighting is
// set.
void PlunderMainLayer::updateFightBg(const nlohmann::json& opponent)
{
    if (auto bg = std::dynamic_pointer_cast<ui::ImageView>(clippingBg_))
        bg->loadTexture("bg_zhandou_qiu.jpg");
    bottom_->setVisible(false);
    if (!_isFighting)
        return;
    auto info = centreChild(InfoImageTag);
    camp::childAt<ui::Text>(info, 1)->setString("Lv." + std::to_string(ZUVORecordWhole(opponent, "rlv", Whole::Floor)));
    camp::childAt<ui::Text>(info, 3)->setString("兵力:" + std::to_string(ZUVORecordWhole(opponent, "allpar", Whole::Floor)));
    camp::childAt<ui::Text>(info, 4)->setString("战力:" + std::to_string(ZUVORecordWhole(opponent, "allzhanli", Whole::Floor)));
    camp::childAt<ui::Text>(info, 2)->setString(lang(ZUVOService<GuideService>().checkIsOpenMainGuide(2) ? "ID8224" : "ID8208"));
    for (int tag : {ActionBgTag, Arrow1Tag, Arrow2Tag})
        centreChild(tag)->setVisible(false);
    camp::childAt<ui::Text>(info, 5)->setString(camp::countdownText(protectLeft_));
    if (auto shield = std::dynamic_pointer_cast<ui::Button>(centreChild(BaohuButtonTag)))
        shield->loadTextures("btn_zhengzhan_dun_off.png", "btn_zhengzhan_dun_off.png", "btn_zhengzhan_dun_off.png");

    // Barrack numbers start at 1 and widget tags at their base, hence the i - 1. For i = 3 the
    // record keys are buildinglv3, buildingup3, buildingup3par and buildingup3zl, and the building
    // is the one tagged BuildingTag + 2.
    for (int i = 1; i <= camp::kBarracks; ++i) {
        const std::string n = std::to_string(i);
        const int64_t lv = ZUVORecordWhole(opponent, ("buildinglv" + n).c_str(), Whole::Floor);
        const bool upgrading = ZUVORecordWhole(opponent, ("buildingup" + n).c_str(), Whole::Floor) != 0;
        centreChild(BuildingLevelUpTag + i - 1)->setVisible(false);
        auto building = std::dynamic_pointer_cast<ui::ImageView>(centreChild(BuildingTag + i - 1));
        auto plate = centreChild(BuildingLevelBgTag + i - 1);
        auto panel = centreChild(BuildingLevelUpPanelTag + i - 1);
        // A barrack under upgrade is drawn as not built whatever its level: level 4 with a nonzero
        // buildingup gives false here, shows the upgrade panel and hides the level plate.
        const bool built = lv > 0 && !upgrading;
        building->loadTexture(camp::barrackPicture(i, built));
        plate->setVisible(!upgrading);
        panel->setVisible(upgrading);
        if (upgrading) {
            camp::childAt<ui::Text>(camp::childAt<ui::Widget>(panel, 1), 2)->setString("");
            camp::childAt<ui::Widget>(panel, 2)->setVisible(false);
        }
        // The garrison count as the server wrote it.
        auto garrison = centreChild(BuildingInfoBgTag + i - 1);
        camp::childAt<ui::Text>(garrison, 1)->setString(ZUVORecordText(opponent, ("buildingup" + n + "par").c_str(), "0"));
        camp::childAt<ui::Text>(garrison, 2)->setString(std::to_string(ZUVORecordWhole(opponent, ("buildingup" + n + "zl").c_str(), Whole::Floor)));
        camp::childAt<ui::Text>(plate, 1)->setString("Lv" + std::to_string(lv));
    }
    camp::showRankBadge(camp::childAt<ui::ImageView>(info, 6), camp::childAt<ui::ImageView>(info, 7),
                        ZUVORecordNumber(opponent, "cupnums"));
}

// Leaves the fighting state: the robbery button, arrows, normal background and walkers return. The
// texts and barrack pictures written by updateFightBg are not reset here; fightOver and
// closeGuideFight both call refreshNetRequest right after it.
void PlunderMainLayer::showCampView()
{
    for (int tag : {PlunderButtonTag, ActionBgTag, Arrow1Tag, Arrow2Tag})
        centreChild(tag)->setVisible(true);
    scenery_.updateNormalBg();
    _isFighting = false;
    walkers_->setVisible(true);
}

// Receives the choice made on the result screen. Choice 2, to rob again, sets isLueDuo_ before the
// refresh is requested. The playback is not removed here, because the result screen removes it
// once this callback has returned.
void PlunderMainLayer::fightOver(int choice)
{
    if (choice == 2)
        isLueDuo_ = true;
    showCampView();
    refreshNetRequest();
}

Ptr<engine::Node> PlunderMainLayer::playback() const { return layout_->getChildByName(kPlaybackName); }

void PlunderMainLayer::removePlayback() { layout_->removeChildByName(kPlaybackName); }

void PlunderMainLayer::guideFight(const std::string& text)
{
    // Parsing runs without exceptions. Broken text gives a discarded value, which is not an array,
    // so startRobbery receives a null record and refuses it.
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    scenery_.setBonfireVisible(false);
    // The script's recorded reply: its element 2 is the fight.
    startRobbery(reply.is_array() && reply.size() > 1 ? reply[1] : nlohmann::json(), 1, camp::kCoins, true);
}

// Ends the scripted robbery from outside the result screen, so unlike fightOver it has to remove
// the playback itself.
void PlunderMainLayer::closeGuideFight()
{
    removePlayback();
    showCampView();
    refreshNetRequest();
    scenery_.setBonfireVisible(true);
}

void PlunderMainLayer::checkOutLine()
{
    if (showOutLine_)
        return;
    auto& guide = ZUVOService<GuideService>();
    const bool mainGuidesOpen = guide.guideStep() < 9;
    // Returns without setting showOutLine_, so a later call can still show the report. At guide
    // step 8 an open special 1002 postpones it; at step 9 the same special no longer matters.
    if (mainGuidesOpen && (guide.isSpecialOpen(1001) || guide.isSpecialOpen(1002) || guide.isSpecialOpen(1004)))
        return;
    // Set before the flag is looked at, so a check that finds nothing to report also counts as the
    // one for this panel.
    showOutLine_ = true;
    if (camp::number("robedlogflag") <= 0)
        return;
    if (auto root = ZUVORootLayer())
        root->addChild(OutLineCountLayer::create(), OutLineCountLayer::kZOrder);
    // The server clears its flag; its answer is not read.
    ZUVOCall("setRobedLogFlag").noOverlay().anyPayload().quiet().send([](const ServerResponse&) {});
}
