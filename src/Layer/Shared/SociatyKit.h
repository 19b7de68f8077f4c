// What the guild screens share: the records' numbers, the taps with their
// sound and press feedback, labels by tag or name, and the grey look of a
// closed button.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class Reply;
namespace ui {
class Widget;
}

namespace sociaty {

// A field of a guild record as a whole number (0 when absent or no number).
int64_t field(const nlohmann::json& record, const char* key);
// The text of a language id.
std::string lang(const char* id);
// A language text with its "%d" or "%s" places filled in order.
std::string format(const std::string& text, std::initializer_list<std::string> values);
// What a getMyClub payload says: the player's guild (status 1, granted as
// ZUVOPayloadGranted grants), no guild (status 2, the recommended guilds
// follow) or neither.
enum class MyClub { Member, NoGuild, Neither };
MyClub myClub(const Reply& payload);
// The player's and the guild's records of a granted reply's payload
// (elements 2 and 3), stored after both were read.
void storeClub(const Reply& payload);
// The recommended guilds of a payload without a guild (element 2, a list).
void storeRecommend(const Reply& payload);
// The shell's one-line edit dialog on the root layer: title, heading and
// placeholder ids; `typed` gets the text at the confirm.
void openEditDialog(const char* title, const char* heading, const char* placeholder,
                    std::function<void(const std::string&)> typed);
// Tells the chat server the guild id of the records.
void tellChatGuild();

// A label (Text or TextBMFont) found by tag or by name; nothing when absent.
void setLabel(const engine::Ptr<engine::Node>& root, int64_t tag, const std::string& text);
void setLabel(const engine::Ptr<engine::Node>& root, const std::string& name, const std::string& text);
// The same for a direct child by tag (rows whose own tags are their indexes).
void setChildLabel(const engine::Ptr<engine::Node>& row, int64_t tag, const std::string& text);
// A button open (white, touchable) or closed (grey, untouchable).
void setOpen(const engine::Ptr<ui::Widget>& button, bool open);

} // namespace sociaty

// What the guild war and the battlefield share: the help page of a
// cfg_help row under the title "ID8070", and a clock's seconds as
// "hh : mm : ss" (more hour digits when needed).
void showWarHelp(const char* row);
std::string cvcClock(int64_t seconds);
