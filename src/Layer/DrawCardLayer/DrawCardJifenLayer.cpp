/*
 * Fills a popup with the recruit-points ranking, which it asks the server for as soon as its
 * layout is loaded. The reply is stored in payload and ranking, and fillList then turns each
 * record into a clone of the hidden template row. Callbacks hold the popup weakly, so it may be
 * closed before the reply comes.
 */
#include "Layer/DrawCardLayer/DrawCardJifenLayer.h"

#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/ScreenRegistry.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/ListView.h"
#include "ui/LayoutReader.h"

using nlohmann::json;
using namespace zuvo_ui;

engine::Ptr<DrawCardJifenLayer> DrawCardJifenLayer::create()
{
    // Setup waits until make_shared has returned, because a weak handle to the popup can exist
    // only once a shared pointer owns it.
    auto popup = std::make_shared<DrawCardJifenLayer>();
    popup->init();
    return popup;
}

void DrawCardJifenLayer::init()
{
    setName("DrawCardJifenLayer");
    layout_ = ui::loadLayout("DrawCardJifenUI.json");
    layout_->setTouchEnabled(true);
    addChild(layout_);
    auto panel = child(layout_, 1000);
    list_ = std::dynamic_pointer_cast<ui::ListView>(named(panel, "ListView"));
    cell_ = named(panel, "PanelCell");
    // The template stays hidden in the panel; fillList shows each clone instead.
    if (cell_)
        cell_->setVisible(false);
    auto weak = weakSelf<DrawCardJifenLayer>();
    onRelease(named(panel, "ButtonClose"), [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        if (auto self = weak.lock())
            self->removeFromParent();
    });
    ZUVOCall("getDrawPartnerInfo").send(this, [weak](const ServerResponse& reply) {
        // Entry 3 of the payload is the ranking list; the payload is also kept whole.
        const Reply p = reply[2];
        const json ranking = p[3].list().json();
        auto self = weak.lock();
        if (!self)
            return;
        self->payload = p.json();
        self->ranking = ranking;
        self->fillList();
    });
}

void DrawCardJifenLayer::fillList()
{
    if (!list_ || !cell_)
        return;
    list_->removeAllItems();
    for (const auto& entry : ranking) {
        auto row = cell_->clone();
        row->setVisible(true);
        setText(named(row, "LabelName"), ZUVORecordText(entry, "uname"));
        setText(named(row, "LabelZhanli"), ZUVORecordText(entry, "zhanli"));
        setText(named(row, "LabelJifen"), ZUVORecordText(entry, "arg1"));
        auto info = named(row, "ImageInfo");
        setText(named(info, "text_lv"), "Lv." + ZUVORecordText(entry, "ulv"));
        // Jobs run from 1 to 3 while the array starts at 0: job 2 takes icons[1] and
        // "role_tou_2.png". Other values leave the pictures of the template row.
        const int64_t job = ZUVORecordWhole(entry, "ujob", Whole::Truncate);
        static const char* icons[] = {"icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
        if (job >= 1 && job <= 3)
            loadImage(named(info, "img_ejob"), icons[job - 1]);
        if (job >= 1 && job <= 3)
            loadImage(named(row, "ImageRole"), "role_tou_" + std::to_string(job) + ".png");
        auto check = named(row, "ButtonCheck");
        if (check) {
            const engine::Size size = check->getContentSize();
            ZUVOButtonAddText(ZUVOGetLanguage("ID3232"), check.get(), engine::Vec2{size.width / 2 - 24, size.height / 2},
                              engine::Vec2{size.width / 2 + 24, size.height / 2});
        }
        // A record without a readable uid still gets its row, but its button then opens nothing.
        const auto uid = tryRecordWhole(entry, "uid", Whole::Truncate);
        onRelease(check, [uid] {
            if (uid)
                ZUVOOpenPopup("showInformationLayer", {.id = *uid});
        });
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}
