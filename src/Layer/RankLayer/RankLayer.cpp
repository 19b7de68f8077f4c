/*
 * Shows the leaderboards in two popups: a list with the leader of each board, and the full ranking
 * of one board. Both load their layout and send their request in init, then build the rows in fill
 * when the reply arrives, unless the popup is no longer running. They share drawPlayer and
 * placeVip for the common parts of a row. A board is known by its type from 1 to 7, which ties
 * together the order of the first reply, the kBoards table and the parameters passed from the
 * first popup to the second.
 */
#include "Layer/RankLayer/RankLayer.h"

#include "Layer/Shared/MatchWidgets.h"
#include "Layer/RankLayer/SecondaryRankLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using namespace zuvo_ui;
using arena::jobIcon;

namespace {

// What a board needs: the request that fetches it and the language ids of its title and column
// header.
struct BoardInfo {
    const char* func;
    const char* title;
    const char* header;
};
// The order matters, because a board's type is its place here plus one: type 5 reads kBoards[4],
// "TopJueDouShi". boardFunc returns an empty name for a type outside 1 to 7, and the board popup
// then sends no request.
constexpr BoardInfo kBoards[] = {{"TopZhanLi", "ID8027", "ID8146"},    {"TopZhanShi", "ID8028", "ID8146"},
                                 {"TopLieRen", "ID8029", "ID8146"},    {"TopFaShi", "ID8030", "ID8146"},
                                 {"TopJueDouShi", "ID8031", "ID8146"}, {"TopClub", "ID8032", "ID2087"},
                                 {"TopCup", "ID8218", "ID8146"}};


// The parts both rows share: background and clouds by position, head, job,
// levels and the VIP picture beside the name.
void drawPlayer(const engine::Ptr<ui::Widget>& row, const json& e, int position, const char* levelFormat, float headScale)
{
    // Positions start at 1, so the first row takes the odd background and cloud colour and the
    // second the even one.
    const bool even = position % 2 == 0;
    if (auto bg = std::dynamic_pointer_cast<ui::ImageView>(named(row, "Image_bg"))) {
        // The slices stretch over the whole row, not the picture's own 60 x 60.
        const engine::Size size = bg->getContentSize();
        bg->setScale9Enabled(true);
        bg->setCapInsets({20, 20, 1, 1});
        bg->loadTexture(even ? "table_text_bg_01.png" : "table_text_bg_02.png");
        // Comes after loadTexture, which may give the widget the size of the new picture.
        bg->setContentSize(size);
    }
    for (const char* cloud : {"Image_cloud_1", "Image_cloud_2"})
        if (auto c = named(row, cloud))
            c->setColor(even ? engine::Color3B{139, 101, 63} : engine::Color3B{191, 128, 12});
    const int64_t job = ZUVORecordWhole(e, "ujob", Whole::Truncate);
    auto head = named(row, "Image_head");
    // Another job, or a missing one, keeps the head picture of the layout instead of asking for a
    // file outside the three.
    if (job >= 1 && job <= 3)
        loadImage(head, "role_tou_" + std::to_string(job) + ".png");
    if (head)
        head->setScale(headScale);
    if (const char* icon = jobIcon(job))
        loadImage(named(row, "Image_job"), icon);
    const std::string level = ZUVOFormatText(levelFormat, {static_cast<long long>(ZUVORecordWhole(e, "ulv", Whole::Truncate))});
    setText(named(row, "Label_lv_1"), level);
    setText(named(row, "Label_lv_2"), level);
    // Copied out of the entry, because the tap comes long after the reply data is gone. Without a
    // readable uid the head still takes the touch but opens nothing.
    const auto uid = tryRecordWhole(e, "uid", Whole::Truncate);
    if (head) {
        head->setTouchEnabled(true);
        zuvo_ui::onClose(head, [uid] {
            if (uid)
                ZUVOOpenPopup("showInformationLayer", {.id = *uid});
        });
    }
}

// Places the VIP picture right behind the name. It measures the name label, so both fill methods
// call it after they have set the name; called earlier, it would use the width of the old text.
void placeVip(const engine::Ptr<ui::Widget>& row, const json& e)
{
    auto picture = named(row, "Image_vip"), name = named(row, "Label_name");
    if (auto label = named(row, "Label_vip"))
        label->setVisible(false);
    const int64_t vip = ZUVORecordWhole(e, "vip", Whole::Truncate);
    if (!picture)
        return;
    picture->setVisible(vip > 0);
    if (vip <= 0 || !name)
        return;
    loadImage(picture, ZUVOFormatFrameName("text_vipLv_%02d.png", vip));
    // The right edge of the name for any anchor: at x 200 and width 80, an anchor of 0.5 gives 240
    // and an anchor of 0 gives 280. The picture is then anchored at its left middle so that it
    // starts there.
    const float end = name->getPositionX() + (1 - name->getAnchorPoint().x) * name->getContentSize().width;
    picture->setAnchorPoint({0, 0.5f});
    picture->setPosition({end, name->getPositionY() + 2});
}

} // namespace

// ---------------------------------------------------------------- overview

engine::Ptr<RankLayer> RankLayer::create()
{
    auto popup = std::make_shared<RankLayer>();
    popup->init();
    return popup;
}

// Builds the popup and asks for the leaders of all boards in a single request; the list stays
// empty until the reply is in.
void RankLayer::init()
{
    setName("RankLayer");
    layout_ = ui::loadLayout("RankLayerUI_1.json");
    addChild(layout_);
    setText(child(layout_, kTitleTag), ZUVOGetLanguage("ID2086"));
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(layout_, kListTag));
    zuvo_ui::onClose(child(layout_, kCloseTag), zuvo_ui::removing(*this));
    ZUVOCall("TopTop", "[]").send(this, [this](const ServerResponse& reply) {
        const json boards = reply[2][2].list().json();
        // Sent before the opener adds the popup: a reply finding it closed is dropped here.
        if (isRunning())
            fill(boards);
    });
}

// Adds one row per board, at most seven, from the first entry of each board's list. An empty or
// malformed board is skipped without renumbering the rest: if board 3 is empty, board 4 still gets
// rank picture 4 and its button opens type 4.
void RankLayer::fill(const json& boards)
{
    if (!list_)
        return;
    for (int i = 1; i <= 7 && i <= static_cast<int>(boards.size()); ++i) {
        const json& board = boards[static_cast<size_t>(i - 1)];
        if (!board.is_array() || board.empty())
            continue;
        const json& e = board[0];
        auto row = ui::loadLayout("RankCellUI.json");
        row->setName("RankCell_" + std::to_string(i));
        drawPlayer(row, e, i, "Lv. %d", 1.f);
        loadImage(named(row, "Image_rank"), "icon_rank_0" + std::to_string(i) + ".png");
        // The guild board ranks guilds, so its row shows cname and clv where the others show uname
        // and zhanli.
        if (i == SecondaryRankLayer::UNIONS_RANK) {
            setText(named(row, "Label_name"), ZUVORecordText(e, "cname"));
            setText(named(row, "Label_figure"), ZUVOFormatText("%s:%d", {ZUVOGetLanguage("ID2110"),
                                                                        static_cast<long long>(ZUVORecordWhole(e, "clv", Whole::Floor))}));
        } else {
            setText(named(row, "Label_name"), ZUVORecordText(e, "uname"));
            setText(named(row, "Label_figure"), ZUVOFormatText("%s:%d", {ZUVOGetLanguage("ID1003"),
                                                                        static_cast<long long>(ZUVORecordWhole(e, "zhanli", Whole::Floor))}));
        }
        placeVip(row, e);
        if (auto show = named(row, "Button_show")) {
            ZUVOButtonAddText(ZUVOGetLanguage("ID3232"), show.get(), engine::Vec2{5, 89}, engine::Vec2{100, 46});
            const int type = i;
            onRelease(show, [type] {
                ZUVOPlaySoundId(ZUVO_Sound::faceclose);
                // Passes both the type, which selects titles and row style, and the request name,
                // since the board popup reads the two separately.
                ZUVOOpenPopup("showRankLayerWithTag",
                              {.kind = 1, .data = {{"type", type}, {"func", SecondaryRankLayer::boardFunc(type)}}});
            });
        }
        list_->pushBackCustomItem(row);
    }
    // The new rows are laid out first, so that the jump works on the full list.
    list_->refreshView();
    list_->jumpToTop();
}

// ---------------------------------------------------------------- board

const char* SecondaryRankLayer::boardFunc(int type) { return type >= 1 && type <= 7 ? kBoards[type - 1].func : ""; }

engine::Ptr<SecondaryRankLayer> SecondaryRankLayer::create(const json& params)
{
    auto popup = std::make_shared<SecondaryRankLayer>();
    popup->init(params);
    return popup;
}

engine::Ptr<ui::Widget> SecondaryRankLayer::header() const { return child(panel_, kHeaderTag); }

// Replaces the column header that init took from the table, so it has an effect only when called
// after create, as the screen registry does for MATCH_RANK.
void SecondaryRankLayer::setWenben(const std::string& text) { setText(header(), text); }

// The type and the request name are read independently. A missing type or one outside 1 to 7
// leaves the layout's own title and header, yet the board is still fetched if func is given.
void SecondaryRankLayer::init(const json& params)
{
    setName("SecondaryRankLayer");
    layout_ = ui::loadLayout("ListViewUI_1.json");
    addChild(layout_);
    panel_ = child(layout_, kPanelTag);
    list_ = std::dynamic_pointer_cast<ui::ListView>(child(panel_, kListTag));
    type_ = static_cast<int>(tryRecordWhole<int>(params, "type", Whole::Truncate).value_or(0));
    if (type_ >= 1 && type_ <= 7) {
        setText(child(child(panel_, kTitleTag), 1), ZUVOGetLanguage(kBoards[type_ - 1].title));
        setText(header(), ZUVOGetLanguage(kBoards[type_ - 1].header));
    }
    setTextColour(header(), 255, 255, 255);
    zuvo_ui::onClose(child(panel_, kCloseTag), zuvo_ui::removing(*this));
    // Without a request name the popup stays open with an empty list, and the notice for an empty
    // board does not appear either, because fill is never reached.
    const std::string func = ZUVORecordText(params, "func");
    if (func.empty())
        return;
    ZUVOCall(func, "[]").send(this, [this, func](const ServerResponse& reply) {
        const json entries = reply[2][2].list().json();
        if (isRunning())
            fill(entries);
    });
}

void SecondaryRankLayer::fill(const json& entries)
{
    if (!list_)
        return;
    // The notice is added to the layout rather than the list, at a fixed position above the
    // panel's other content.
    if (entries.empty()) {
        auto label = ui::Text::create(ZUVOGetLanguage("ID2053"), "STXINWEI.TTF", 25);
        label->setName("EmptyBoard");
        label->setTextAreaSize({200, 30});
        label->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        label->setColor({250, 235, 18});
        label->setPosition({320, 500});
        layout_->addChild(label, 5);
        return;
    }
    // The rank is the place in the reply, counted from 1; it is not read from the entry, so the
    // server's order is what the player sees.
    for (size_t n = 0; n < entries.size(); ++n) {
        const json& e = entries[n];
        const int i = static_cast<int>(n) + 1;
        auto row = ui::loadLayout("SecondRankCell.json");
        row->setName("SecondRankCell_" + std::to_string(i));
        drawPlayer(row, e, i, "LV. %d", 0.8f);
        auto sign = named(row, "Label_sign");
        // Three row styles share the same labels: guilds with level, id and uname; Chenghao_Rank
        // with cupnums and junxian; and players with zhanli and their guild.
        if (type_ == UNIONS_RANK) {
            setText(named(row, "Label_name"),
                    ZUVOFormatText("LV.%d %s", {static_cast<long long>(ZUVORecordWhole(e, "clv", Whole::Floor)),
                                                ZUVORecordText(e, "cname")}));
            setText(named(row, "Label_figure"),
                    ZUVOFormatText("ID：%d", {static_cast<long long>(ZUVORecordWhole(e, "cid", Whole::Truncate))}));
            setText(sign, ZUVOFormatText("%s：%s", {ZUVOGetLanguage("ID2065"), ZUVORecordText(e, "uname")}));
        } else if (type_ == Chenghao_Rank) {
            setText(named(row, "Label_name"), ZUVORecordText(e, "uname"));
            setText(named(row, "Label_figure"),
                    ZUVOFormatText("%s：%s", {ZUVOGetLanguage("ID2306"), ZUVORecordText(e, "cupnums")}));
            setText(sign, ZUVOFormatText("%s：%s", {ZUVOGetLanguage("ID2305"), ZUVORecordText(e, "junxian")}));
        } else {
            setText(named(row, "Label_name"), ZUVORecordText(e, "uname"));
            setText(named(row, "Label_figure"),
                    ZUVOFormatText("%s：%d", {ZUVOGetLanguage("ID1003"),
                                              static_cast<long long>(ZUVORecordWhole(e, "zhanli", Whole::Floor))}));
            const std::string guild = ZUVORecordText(e, "cname");
            if (sign) {
                // A player without a guild gets no guild line, instead of a caption with nothing
                // behind it.
                sign->setVisible(!guild.empty());
                setText(sign, ZUVOFormatText("%s：%s", {ZUVOGetLanguage("ID2063"), guild}));
            }
        }
        placeVip(row, e);
        // The first three places carry a badge and the rest a number: place 3 loads
        // "Thebadge_03.png", place 4 hides the badge and writes "4".
        auto badge = named(row, "Image_badge"), number = named(row, "Image_rankbg");
        if (badge)
            badge->setVisible(i <= 3);
        if (number)
            number->setVisible(i > 3);
        if (i <= 3)
            loadImage(badge, "Thebadge_0" + std::to_string(i) + ".png");
        else
            setText(named(row, "Label_rank"), std::to_string(i));
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}
