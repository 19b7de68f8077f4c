/*
 * Fills and drives one expandable row in a list of generals. create loads the widgets and touch
 * handlers once through build, and init then fills them from a record and may run again on the
 * same row, so the handlers read the row's current fields through a weak pointer rather than a
 * captured record. Expanding or folding reports the row's index through the resize callback. A tap
 * on the stage button asks ZUVOStageChangeFor what the change would be and sends setPartner; the
 * reply rewrites the shared stage list and generals before events tell the listeners.
 */
#include "Layer/Shared/DrawCardGeneralsCell.h"

#include "Network/ZUVOCall.h"
#include "Layer/Shared/GeneralsRules.h"
#include "Layer/RichText/KQRichText.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOServices.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace zuvo_ui;

namespace {

// One frame for each rare from 1 to 4. init clamps rare to that range before indexing, so the
// length of this table and the clamp must change together.
const char* kRareFrames[] = {"table_tujian_lv.png", "table_tujian_lan.png", "table_tujian_zi.png", "table_tujian_cheng.png"};
// Indexed by quality - 1. Nothing is clamped here: init hides the badge for a quality outside 1 to
// 4.
const char* kQualityBadges[] = {"icon_chuanshuo_zhen.png", "icon_chuanshuo_jue.png", "icon_chuanshuo_ji.png",
                                "icon_chuanshuo_wushuang.png"};

// Jobs 2 and 3 have their own icon; other values, also the 0 that init passes when mainp cannot be
// read, share the last one.
const char* jobIcon(int64_t job)
{
    return job == 2 ? "icon_zhiye_gong.png" : job == 3 ? "icon_zhiye_fa.png" : "icon_zhiye_jian.png";
}

int64_t power(const json& record) { return ZUVOGeneralAttribute(record, "zhanli"); }

bool guideOpen(int id) { return ZUVOService<GuideService>().checkIsOpenMainGuide(id); }

// The comma goes before a piece once text holds something: {"12", "0", "7"} gives "12,0,7", and an
// empty list gives an empty string.
std::string join(const std::vector<std::string>& pieces)
{
    std::string text;
    for (const auto& p : pieces)
        text += (text.empty() ? "" : ",") + p;
    return text;
}

} // namespace

// The order matters: init looks its widgets up in layout_, which build loads, and build takes a
// weak pointer to the cell, so a shared pointer must already own it.
engine::Ptr<DrawCardGeneralsCell> DrawCardGeneralsCell::create(const json& partner, int index, bool chooseMode, bool isFarm,
                                                              CheckCallback onCheck, ResizeCallback onResize)
{
    auto cell = std::make_shared<DrawCardGeneralsCell>();
    cell->build();
    cell->init(partner, index, chooseMode, isFarm, std::move(onCheck), std::move(onResize));
    return cell;
}

// Handlers are attached here and not in init, so refilling a row does not attach them a second
// time.
void DrawCardGeneralsCell::build()
{
    layout_ = ui::loadLayout("GeneralsCell.json");
    addChild(layout_);
    auto ctrl = named(layout_, "PanelCtrl");
    checkBox = std::dynamic_pointer_cast<ui::CheckBox>(child(ctrl, 11));
    auto weak = weakSelf<DrawCardGeneralsCell>();
    // The id is read at the tap, so a refilled row opens the general it shows now. The row's own
    // widgets hold these handlers; a strong pointer in them would form a cycle and keep the row
    // alive.
    auto openDetail = [weak](int tab) {
        auto self = weak.lock();
        if (!self)
            return;
        // partnerid is kept as text; when it does not read as a whole number, no popup opens.
        if (auto id = tryServerWhole(json(self->partnerid), Whole::Truncate))
            ZUVOOpenPopup("Cardface", {.kind = tab, .id = *id});
    };
    // The rarity frame and the panel around it both open tab 0, so a tap counts on either of them.
    for (const auto& target : {engine::Ptr<engine::Node>(child(ctrl, 2)), engine::Ptr<engine::Node>(ctrl)})
        onRelease(target, [openDetail] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            openDetail(0);
        });
    auto move = named(layout_, "ImageMovePanel");
    onRelease(named(move, "Buttonzhuangbei"), [openDetail] {
        ZUVOPlaySoundId(ZUVO_Sound::faceopen);
        openDetail(2);
    });
    onRelease(named(move, "Buttonjinjie"), [openDetail] {
        ZUVOPlaySoundId(ZUVO_Sound::faceopen);
        auto main = ZUVOMainScreen();
        // init only dims this button while the function is closed, so the check is made again at
        // the tap. The sound has played by then in either case.
        if (main && main->isOpenfunction(ZUVO_OpenIndex::UpJinjie))
            openDetail(4);
    });
    onRelease(named(move, "ButtonShengji"), [openDetail] {
        ZUVOPlaySoundId(ZUVO_Sound::faceopen);
        openDetail(5);
    });
    onRelease(named(move, "ButtonShangzhen"), [weak] {
        if (auto self = weak.lock())
            self->stageControl();
    });
    onRelease(named(ctrl, "ButtonDrop"), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->setExpanded(true);
    });
    onRelease(named(ctrl, "ButtonUp"), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->setExpanded(false);
    });
    if (checkBox)
        checkBox->addEventListener([weak](ui::CheckBox*, ui::CheckBoxEventType type) {
            auto self = weak.lock();
            if (self && self->onCheck_)
                self->onCheck_(self->partnerid, self->rare, type == ui::CheckBoxEventType::Selected);
        });
}

// Also the refill path of a reused row, which is why visibility is set for both outcomes: a mark
// only ever switched on would stay from the previous general.
void DrawCardGeneralsCell::init(const json& partner, int index, bool chooseMode, bool isFarm, CheckCallback onCheck,
                                ResizeCallback onResize)
{
    record_ = partner;
    index_ = index;
    onCheck_ = std::move(onCheck);
    onResize_ = std::move(onResize);
    partnerid = ZUVOGeneralIdText(partner);
    rare = tryRecordWhole(partner, "rare", Whole::Floor).value_or(0);
    _isFarm = isFarm;
    cellSize = {578, 156};
    setContentSize(cellSize);

    auto ctrl = named(layout_, "PanelCtrl");
    const int64_t design = ZUVOGeneralDesignId(partner);
    // There are two fallbacks: an unreadable picindex looks up picture 0, and a lookup without a
    // result gives role_head_999.png.
    loadImage(child(ctrl, 1), ZUVOGetHeadPicStrByIndexOrId(tryRecordWhole(partner, "picindex", Whole::Floor).value_or(0)).value_or("role_head_999.png"));
    // A rare of 0 is clamped to 1 and takes index 0; a rare of 6 is clamped to 4 and takes index
    // 3. The member rare keeps the unclamped value, which is what the check callback receives.
    loadImage(child(ctrl, 2), kRareFrames[std::clamp<int64_t>(rare, 1, 4) - 1]);
    if (auto lock = child(ctrl, 3))
        lock->setVisible(tryRecordWhole(partner, "islock", Whole::Floor).value_or(0) != 0);
    const int64_t quality = tryRecordWhole(partner, "quality", Whole::Floor).value_or(0);
    if (auto badge = child(ctrl, 4)) {
        badge->setVisible(quality >= 1 && quality <= 4);
        if (quality >= 1 && quality <= 4)
            loadImage(badge, kQualityBadges[quality - 1]);
    }
    // The type tests come first because reading a missing key of a const json object is undefined
    // and converting a non-string to a string throws.
    const std::string name = partner.is_object() && partner.contains("name") && partner["name"].is_string()
                                 ? partner["name"].get<std::string>()
                                 : "";
    setText(child(child(ctrl, 5), 1), ZUVOFormatText("Lv%s %s", {std::to_string(tryRecordWhole(partner, "plv", Whole::Floor).value_or(0)), name}));
    const int64_t star = tryRecordWhole(partner, "starlv", Whole::Floor).value_or(0);
    if (auto stars = child(ctrl, 6)) {
        stars->setCascadeOpacityEnabled(false);
        // A starlv of 1 gives five icon_star_01 pictures, 4 gives three icon_star_02 followed by
        // two icon_star_01, and 6 or more gives five icon_star_02.
        for (int i = 1; i <= 5; ++i)
            loadImage(stars->getChildByTag(i), i < star ? "icon_star_02.png" : "icon_star_01.png");
    }
    auto attr = child(ctrl, 7);
    loadImage(child(child(attr, 1), 1), jobIcon(tryRecordWhole(partner, "mainp", Whole::Floor).value_or(0)));
    setText(attr ? attr->getChildByTag(2) : nullptr, ZUVOFormatText("%s：%d", {ZUVOGetLanguage("ID1003"), static_cast<double>(power(partner))}));

    // The stripe follows the index and not the general, so a reused row takes the colours of its
    // new place.
    const bool odd = index % 2 == 1;
    for (int t : {8, 9})
        if (auto cloud = child(ctrl, t))
            cloud->setColor(odd ? engine::Color3B{139, 101, 63} : engine::Color3B{191, 128, 12});
    if (auto bg = named(layout_, "ImagePanel")) {
        loadImage(bg, odd ? "table_text_bg_01.png" : "table_text_bg_02.png");
        bg->setContentSize({578, 156});
        bg->setPosition(289, 78);
    }
    // Back to the folded state that setExpanded(false) also produces, but without calling
    // onResize_.
    ctrl->setPosition(0, 0);
    auto move = named(layout_, "ImageMovePanel");
    move->setVisible(false);
    named(ctrl, "ButtonDrop")->setVisible(true);
    named(ctrl, "ButtonUp")->setVisible(false);
    drop = false;

    // Both states are looked up by id and not read from the record. They are a snapshot of this
    // fill: a later stage change shows on the row only when init runs again.
    isChuZhan = ZUVOIsOnStage(partnerid);
    _isTunTian = ZUVOIsGarrisoned(partnerid);

    auto hint = attr ? attr->getChildByTag(3) : nullptr;
    if (hint) {
        // The endless fade of the previous fill has to stop first, or two loops would drive the
        // opacity of the same label.
        hint->stopAllActions();
        size_t count = 0;
        // Bonds are counted only if the general could be deployed now, with a stage slot free and
        // no garrison duty; otherwise count stays 0 and the hint is emptied.
        if (ZUVOHasFreeStageSlot() && !_isTunTian)
            count = ZUVOBondsCompleted(partner).size();
        if (count > 0) {
            setText(hint, " 可激活羁绊+" + std::to_string(count));
            setTextColour(hint, 255, 0, 0);
            // The loop begins with a fade in, so it starts from invisible: two seconds in, two
            // seconds out, then again.
            hint->setOpacity(0);
            hint->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::FadeIn::create(2), engine::FadeOut::create(2)})));
        } else {
            setText(hint, "");
        }
    }

    auto mark = child(ctrl, 666);
    auto control = std::dynamic_pointer_cast<ui::Button>(named(move, "ButtonShangzhen"));
    if (mark) {
        mark->setVisible(isChuZhan || _isTunTian);
        // Being on stage takes precedence over the garrison picture. With neither, the picture is
        // still loaded but the mark is hidden.
        loadImage(mark, isChuZhan ? "icon_chuzhanzhong.png" : "icon_tuntianzhong.png");
    }
    if (control) {
        ZUVOButtonAddText(ZUVOGetLanguage(isChuZhan ? "ID8088" : "ID8086"), control.get());
        // Only the look changes for a garrisoned general; a tap still reaches stageControl, which
        // turns it away.
        control->setBright(!_isTunTian);
    }

    const bool free = !isChuZhan && !_isTunTian;
    if (checkBox) {
        // A box is offered only in choose mode, for a general who is neither on stage, garrisoned
        // nor locked. The tick is cleared with each fill, so a caller that remembers choices has
        // to restore them through setCheckedStatus.
        const bool shown = chooseMode && free && tryRecordWhole(partner, "islock", Whole::Floor).value_or(0) == 0;
        checkBox->setVisible(shown);
        checkBox->setSelected(false);
    }
    // In choose mode a free general cannot be expanded, even a locked one that has no check box
    // either. Generals on stage or garrisoned keep the drop button.
    if (chooseMode && free) {
        named(ctrl, "ButtonDrop")->setVisible(false);
        named(ctrl, "ButtonUp")->setVisible(false);
    }
    if (auto jinjie = named(move, "Buttonjinjie")) {
        auto main = ZUVOMainScreen();
        jinjie->setBright(main && main->isOpenfunction(ZUVO_OpenIndex::UpJinjie, true));
    }
    if (auto star6 = named(move, "ButtonShengxin"))
        star6->setVisible(false);
    if (auto battle = child(ctrl, 10))
        battle->setVisible(false);
    (void)design;
}

bool DrawCardGeneralsCell::isChecked() const { return checkBox && checkBox->isSelected(); }

void DrawCardGeneralsCell::setCheckedStatus(bool selected)
{
    if (checkBox)
        checkBox->setSelected(selected);
}

// The open row is 58 higher than the folded one (214 against 156), and the control panel is raised
// by the same 58 so that it stays at the top with the button panel below it. These numbers must
// change together.
void DrawCardGeneralsCell::setExpanded(bool expanded)
{
    drop = expanded;
    auto ctrl = named(layout_, "PanelCtrl");
    named(ctrl, "ButtonUp")->setVisible(expanded);
    named(ctrl, "ButtonDrop")->setVisible(!expanded);
    cellSize = {578, expanded ? 214.f : 156.f};
    setContentSize(cellSize);
    // Called once the row has its new content size, so an owner that measures the row in the
    // callback gets the new height.
    if (onResize_)
        onResize_(index_, expanded);
    if (auto bg = named(layout_, "ImagePanel")) {
        bg->setContentSize({578, cellSize.height});
        // Half the height: 107 when open and 78 when folded, the same value init sets.
        bg->setPosition(289, cellSize.height / 2);
    }
    layout_->setContentSize({578, cellSize.height});
    named(layout_, "ImageMovePanel")->setVisible(expanded);
    ctrl->setPosition(0, expanded ? 58 : 0);
    // Only opening a row moves main guide 4 on; folding it does not.
    if (expanded && guideOpen(4)) {
        // The stage button of the panel just opened, as the cell lays it out.
        auto stage = named(named(layout_, "ImageMovePanel"), "ButtonShangzhen");
        // If the layout has no such button, a fixed rectangle stands in, so the step still gets a
        // target.
        if (stage)
            ZUVOService<GuideService>().setTouchTarget(stage.get());
        else
            ZUVOService<GuideService>().setTouchRect(engine::Rect{52, 647, 100, 46});
        ZUVOService<GuideService>().moveNextStep();
    }
}

// The boxes hang on the root layer and not on the row, so they play to the end even if the row is
// refilled or removed meanwhile. An empty list shows nothing.
void DrawCardGeneralsCell::showBondMessages(const std::vector<BondMessage>& messages, const std::string& ending)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    const engine::Size win = engine::Director::instance().winSize();
    for (size_t k = 0; k < messages.size(); ++k) {
        auto box = engine::Scale9Sprite::create("table_equip_baoshi.png", {0, 0, 59, 59}, {29, 29, 1, 1});
        box->setPreferredSize({480, 80});
        // The root layer's own x offset is taken off so that the box lands at 320 wherever the
        // layer stands. Boxes are 80 high and 85 apart: in a window 960 high the first three sit
        // at 480, 395 and 310.
        box->setPosition(320 - root->getPositionX(), win.height / 2 - 85.f * static_cast<float>(k));
        // The names are escaped because characters in them could be read as tags. ending goes in
        // as it is, so callers must pass text that is valid markup.
        const std::string markup =
            "<font  fontSize=26  color=255,0,0>" + KQRichText::escape(messages[k].general) +
            "</font><font  fontSize=26  color=255,255,255>的羁绊</font><font  fontSize=26  color=0,144,14>" +
            KQRichText::escape(messages[k].bond) + "</font><font  fontSize=26  color=255,255,255>" + ending + "</font>";
        auto text = KQRichText::create(markup, 380.f, 40.f);
        text->setMyAnchorPoint(0.5f, 0.5f);
        text->setPosition(240, 40);
        box->addChild(text);
        box->setScale(0.5f);
        box->setOpacity(125);
        root->addChild(box, 10, std::string("bondMessage"));
        // The box owns its action and the action owns the callback, so a strong pointer here would
        // make the box keep itself alive.
        engine::WeakPtr<engine::Node> weak = std::static_pointer_cast<engine::Node>(box);
        // It grows to full size in 0.125 seconds, holds for 0.3, then rises by 100 while fading
        // for two thirds of a second, about 1.09 seconds in all. The last step takes it off the
        // root layer.
        box->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::ScaleTo::create(0.125f, 1), engine::FadeIn::create(0.125f)}), engine::DelayTime::create(0.3f),
             engine::Spawn::create({engine::MoveBy::create(2.f / 3, {0, 100}), engine::FadeOut::create(2.f / 3)}),
             engine::CallFunc::create([weak] {
                 if (auto b = weak.lock())
                     b->removeFromParent();
             })}));
    }
}

void DrawCardGeneralsCell::stageControl()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    const StageChange change = ZUVOStageChangeFor(partnerid);
    // A garrisoned general leaves here without a prompt, before any bond message can appear.
    if (change.refusal == StageRefusal::Garrisoned)
        return;
    // The bonds the change makes or breaks, as the stage stands now, float up
    // at once: they do not wait for the server and stay shown if it refuses.
    if (change.withdraw)
        showBondMessages(ZUVOBondsCompleted(record_, true), "消失了");
    else if (ZUVOHasFreeStageSlot())
        showBondMessages(ZUVOBondsCompleted(record_), "激活了");
    auto root = ZUVORootLayer();
    // Only None goes on to the server call; the other refusals end here, Full with a prompt and
    // SlotLocked with an alert naming the required level and vip.
    switch (change.refusal) {
    case StageRefusal::Garrisoned: return;
    case StageRefusal::Full: prompt(ZUVOGetLanguage("ID8006")); return;
    case StageRefusal::SlotLocked:
        if (root) {
            AlertParams params;
            params.titleImage = "提示";
            params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3262"), {change.level, change.vip});
            params.buttonCount = 1;
            root->addAlterView(params, false);
        }
        return;
    case StageRefusal::None: break;
    }
    // Copied because the reply arrives later, when the row may already show another general. The
    // callback uses these copies and not the row, so it does not matter whether the row still
    // exists.
    const std::vector<std::string> pieces = change.pieces;
    const bool withdraw = change.withdraw;
    const std::string id = partnerid;
    ZUVOCall("setPartner", ZUVOStageParam(pieces)).promptFor(2).send([pieces, withdraw, id](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const json& records = payload[2].list().json();
        // The stage text comes from the pieces that were sent, not from the reply.
        User::getInstance().stagepartner = join(pieces);
        const int64_t number = tryServerWhole(json(id), Whole::Truncate).value_or(0);
        if (withdraw)
            ZUVORefreshGeneralsAndRoleByNet(number);
        else
            ZUVORefreshRoleInfoByNet();
        // The stage is rebuilt in the order of the pieces, not of the reply: pieces 7, 9, 3 with
        // records for 3 and 7 give record 7, then record 3. Pieces without a record are left out,
        // so the list can be shorter than pieces.
        json stage = json::array();
        for (const auto& piece : pieces) {
            auto want = tryServerWhole(json(piece), Whole::Truncate);
            for (const auto& r : records)
                if (want && tryRecordWhole(r, "partnerid", Whole::Floor).value_or(0) == *want) {
                    stage.push_back(r);
                    break;
                }
        }
        ZUVO_CardArray = stage;
        // The roster's copies of the staged generals are replaced too, so both lists hold the same
        // data; the other entries stay as they are.
        for (auto& g : ZUVO_Generals)
            for (const auto& r : stage)
                if (tryRecordWhole(g, "partnerid", Whole::Floor).value_or(0) == tryRecordWhole(r, "partnerid", Whole::Floor).value_or(0))
                    g = r;
        // The shared lists are complete before this call and the events, so whatever reads them in
        // response finds the new stage.
        ZUVOCheckState();
        ZUVODispatchEvent("newGeneralsData");
        ZUVODispatchEvent("refreshWujiangListView");
        ZUVODispatchEvent("changeWujiang");
        // While main guide 4 is open, a successful change also switches to the equipment layer and
        // points the guide at the campaign button of the bottom bar.
        if (guideOpen(4))
            if (auto main = ZUVOMainScreen()) {
                main->setLayer(ZUVO_MAINLAYER::EQUIPMENT_LAYER);
                if (auto bar = main->bottomLayer())
                    ZUVOService<GuideService>().setTouchTarget(bar->campaignButton().get());
            }
    });
}
