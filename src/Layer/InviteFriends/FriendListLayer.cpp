/*
 * Turns an array of friend records into a scrolling list, one cloned row per record, with no
 * server request of its own. create makes the layer and build fills it once from the array, so a
 * changed friend list needs a new layer. Each row's head picture and look button open the same
 * player information popup for that friend's uid.
 */
#include "Layer/InviteFriends/FriendListLayer.h"

#include <algorithm>
#include <cstdio>
#include <regex>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/EditBox.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

// A record field as JSON, null when absent.
json field(const json& record, const std::string& key)
{
    // The contains test must come first: operator[] on a const json has no defined result for a
    // key that is missing.
    return record.is_object() && record.contains(key) ? record[key] : json();
}

} // namespace

// The friend list ---------------------------------------------------------------

engine::Ptr<FriendListLayer> FriendListLayer::create(const json& friends)
{
    // build takes a weak pointer to the layer, which needs a shared pointer that already owns it,
    // so this work cannot move into a constructor.
    auto layer = std::make_shared<FriendListLayer>();
    layer->build(friends);
    return layer;
}

void FriendListLayer::build(const json& friends)
{
    auto root = ui::loadLayout("FriendListUI.json");
    addChild(root);
    list_ = ui::requireByName<ui::ListView>(root, "ListView_friends");
    auto templ = ui::requireByName<ui::Widget>(root, "Panel_friend");
    templ->setVisible(false);
    // The button lies inside this layer, so a handler holding a strong pointer would keep the
    // layer alive through its own child.
    auto weak = weakSelf<FriendListLayer>();
    zuvo_ui::onRelease(ui::requireByName<ui::Button>(root, "Button_close"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.feedback = false});
    const char* const jobs[] = {"icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
    for (size_t i = 0; i < friends.size(); ++i) {
        const json& f = friends[i];
        // Counted from 1 as a reader would: index 0 is the first row and so an odd one.
        const bool odd = i % 2 == 0;
        auto row = templ->clone();
        row->setVisible(true);
        if (auto bg = std::dynamic_pointer_cast<ui::ImageView>(row)) {
            // The size is read before the texture changes and put back after it, so the row keeps
            // the template's size whatever picture it gets.
            const engine::Size size = bg->getContentSize();
            bg->loadTexture(odd ? "table_text_bg_02.png" : "table_text_bg_01.png");
            bg->setContentSize(size);
        }
        for (const char* cloud : {"Image_yun1", "Image_yun2"})
            ui::requireByName<ui::Widget>(row, cloud)->setColor(odd ? engine::Color3B{191, 128, 12} : engine::Color3B{139, 101, 63});
        // The clamp keeps jobs[job - 1] inside its three entries: a ujob of 5 becomes 3 and picks
        // jobs[2], a 0 becomes 1 and picks jobs[0].
        const int64_t job = std::clamp<int64_t>(ZUVORecordWhole(f, "ujob", Whole::Floor), 1, 3);
        auto head = ui::requireByName<ui::ImageView>(row, "Image_head");
        head->loadTexture(job == 1 ? "role_tou_1.png" : job == 2 ? "role_tou_2.png" : "role_tou_3.png");
        head->setScale(0.8f);
        ui::requireByName<ui::ImageView>(row, "Image_job")->loadTexture(jobs[job - 1]);
        char text[64];
        std::snprintf(text, sizeof text, "LV. %d", ZUVORecordWhole<int>(f, "ulv", Whole::Floor));
        for (const char* lv : {"Label_lv1", "Label_lv2"})
            ui::requireByName<ui::Text>(row, lv)->setString(text);
        ui::requireByName<ui::Text>(row, "Label_name")->setString(serverText(field(f, "uname"), "uname"));
        std::snprintf(text, sizeof text, "%s：%lld", ZUVOGetLanguage("ID1003").c_str(),
                      static_cast<long long>(ZUVORecordWhole(f, "zhanli", Whole::Floor)));
        ui::requireByName<ui::Text>(row, "Label_power")->setString(text);
        // A null or absent cname means no guild: the text stays empty and the label is hidden
        // below.
        const std::string guild = field(f, "cname").is_null() ? "" : serverText(field(f, "cname"), "cname");
        auto guildLabel = ui::requireByName<ui::Text>(row, "Label_guild");
        guildLabel->setVisible(!guild.empty());
        guildLabel->setString(ZUVOGetLanguage("ID2063") + "：" + guild);
        // Copied into the handler by value, because f refers to the caller's array, which may be
        // gone when the row is tapped.
        const json uid = field(f, "uid");
        auto look = [uid] { ZUVOOpenPopup("showInformationLayer", {.id = uid}); };
        const zuvo_ui::Tap tap{.feedback = false, .sound = ZUVO_Sound::faceclose};
        zuvo_ui::onRelease(head, look, tap);
        auto button = ui::requireByName<ui::Button>(row, "Button_look");
        if (auto title = ui::findByName<ui::Text>(button, "Label_title"))
            title->setString(ZUVOGetLanguage("ID3232"));
        zuvo_ui::onRelease(button, look, tap);
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
}
