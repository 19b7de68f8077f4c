/*
 * Shared helpers of the guild screens: they judge and store guild replies, open the edit dialog
 * and write labels. myClub tells which kind of payload arrived; storeClub then suits a member's
 * payload and storeRecommend one without a guild, both filling the global ZUVO_Club records. The
 * label setters find a node in their own way and meet in setOn, which knows the two label types.
 * Help page and clock text for the guild war stand outside the namespace.
 */
#include "Layer/Shared/SociatyKit.h"

#include <cstdio>
#include <vector>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/AlertViewWithEdit.h"
#include "Layer/RootLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "ui/Widget.h"

namespace sociaty {

int64_t field(const nlohmann::json& record, const char* key) { return ZUVORecordWhole(record, key, Whole::Floor); }

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

// One pass over the text, so a "%d" inside an inserted value is not filled again. When the values
// run out, the remaining places stay as written: "%d/%d" with only "3" gives "3/%d"; surplus
// values are dropped.
std::string format(const std::string& text, std::initializer_list<std::string> values)
{
    std::string out;
    auto value = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's') && value != values.end()) {
            out += *value++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

MyClub myClub(const Reply& payload)
{
    if (ZUVOPayloadGranted(payload))
        return MyClub::Member;
    // The shape is tested before element 1 is read, so a payload that is no array, or too short,
    // ends as Neither. An empty optional never equals 2.0, which covers a status that is no
    // number.
    const auto status = payload.isArray() && payload.has(1) ? tryServerNumber(payload[1].json()) : std::nullopt;
    return status == 2.0 ? MyClub::NoGuild : MyClub::Neither;
}

void storeClub(const Reply& payload)
{
    const Reply person = payload[2], total = payload[3];
    // Both must be records of a guild before either replaces the old ones.
    (void)person["cid"].asInt();
    (void)total["cid"].asInt();
    ZUVO_Club_Person = person.json();
    ZUVO_Club_Total = total.json();
}

void storeRecommend(const Reply& payload)
{
    const Reply list = payload[2].list();
    ZUVO_Club_Recommend = list.json();
}

void openEditDialog(const char* title, const char* heading, const char* placeholder,
                    std::function<void(const std::string&)> typed)
{
    // Without a root layer no dialog opens and `typed` is never called.
    auto root = ZUVORootLayer();
    if (!root)
        return;
    AlertEditParams params;
    params.titleString = lang(title);
    params.topDes = lang(heading);
    params.textBg = lang(placeholder);
    params.rightBtnCallBack = std::move(typed);
    // Where the main layer puts its dialogs.
    root->addChild(AlertViewWithEdit::create(params), 40);
}

void tellChatGuild() { ChatControlUtil::instance().setCid(); }

namespace {
void setOn(const engine::Ptr<engine::Node>& node, const std::string& text)
{
    // Both casts give null for a null node, so a failed search ends here quietly, as does a node
    // of another type.
    if (auto label = std::dynamic_pointer_cast<ui::Text>(node))
        label->setString(text);
    else if (auto font = std::dynamic_pointer_cast<ui::TextBMFont>(node))
        font->setString(text);
}
} // namespace

void setLabel(const engine::Ptr<engine::Node>& root, int64_t tag, const std::string& text) { setOn(ui::findByTag(root, tag), text); }
void setLabel(const engine::Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    setOn(ui::findByName(root, name), text);
}

void setChildLabel(const engine::Ptr<engine::Node>& row, int64_t tag, const std::string& text)
{
    if (row)
        setOn(row->getChildByTag(tag), text);
}

void setOpen(const engine::Ptr<ui::Widget>& button, bool open)
{
    if (!button)
        return;
    // Colour and touch change together, so a grey button can't be tapped and a reopened one gets
    // its full colour back.
    button->setColor(open ? engine::Color3B{255, 255, 255} : engine::Color3B{128, 128, 128});
    button->setTouchEnabled(open);
}

} // namespace sociaty

void showWarHelp(const char* row)
{
    std::vector<std::string> lines;
    // A missing row still opens the help layer, with no lines under the title.
    if (const auto* help = configures::designRow("cfg_help", row))
        lines = help->lines();
    if (auto main = ZUVOMainScreen())
        main->showHelpLayer(sociaty::lang("ID8070"), lines);
}

std::string cvcClock(int64_t seconds)
{
    char text[64];
    // Hours are not wrapped into days: 90061 seconds give "25 : 01 : 01".
    std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}
