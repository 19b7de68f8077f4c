/*
 * Keeps loaded tables in one process-wide map and fills it on demand. designTable() is the way in
 * for the row shorthands: it returns a table already in the map, or checks the name, reads and
 * parses the file and stores the result. The data root decides where load() looks, so changing it
 * also empties the map.
 */
#include "Configures/DesignTables.h"

#include "engine/base/Guard.h"
#include "engine/resource/FileUtils.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

namespace configures {

namespace {

// Must stay sorted by character code, because isDesignTableName() runs a binary search over it. An
// underscore comes before the small letters, so cfg_club_skill stands ahead of cfg_clublv. The
// size has to match the list too: with fewer than 100 names the rest would be empty views at the
// end, out of order.
constexpr std::array<std::string_view, 100> kNames = {
    "cfg_actorder",     "cfg_allprize",     "cfg_announcement", "cfg_autoname",     "cfg_autopre",
    "cfg_barracks",     "cfg_bianqiang",    "cfg_bianqiang1",   "cfg_boss",         "cfg_buff",
    "cfg_chargegift",   "cfg_chat_ban_ip",  "cfg_chat_ban_uid", "cfg_chenghao",     "cfg_club_skill",
    "cfg_clublv",       "cfg_combine",      "cfg_compose",      "cfg_danchou",      "cfg_dialogue",
    "cfg_draw",         "cfg_drop",         "cfg_duihuan",      "cfg_equip",        "cfg_equipexp",
    "cfg_farm",         "cfg_foodshop",     "cfg_fragment",     "cfg_fumo",         "cfg_function",
    "cfg_fuwen",        "cfg_gem",          "cfg_giftboss",     "cfg_giftcharge",   "cfg_giftcup",
    "cfg_giftinvite",   "cfg_giftlogin",    "cfg_giftrankup",   "cfg_giftreturn",   "cfg_group",
    "cfg_growwork",     "cfg_guanghuan",    "cfg_guild",        "cfg_guildbuff",    "cfg_guildfood",
    "cfg_guildwar",     "cfg_help",         "cfg_item",         "cfg_jingying",     "cfg_jjzs",
    "cfg_jyboss",       "cfg_ldxs",         "cfg_like",         "cfg_lingdi",       "cfg_mail",
    "cfg_maintask",     "cfg_map",          "cfg_monster",      "cfg_music",        "cfg_name",
    "cfg_new_year_change", "cfg_new_year_login", "cfg_normalshop", "cfg_openserver", "cfg_p",
    "cfg_package",      "cfg_partner",      "cfg_partnerlv",    "cfg_partnershop",  "cfg_pingbi",
    "cfg_pointsgame",   "cfg_proname",      "cfg_pvpaward",     "cfg_pvpreward",    "cfg_qiandao",
    "cfg_random",       "cfg_randombox",    "cfg_redpackage",   "cfg_secretshop",   "cfg_share",
    "cfg_shilianchou",  "cfg_shop",         "cfg_skill",        "cfg_soul",         "cfg_task",
    "cfg_taskreward",   "cfg_timescost",    "cfg_tips",         "cfg_tower",        "cfg_trial",
    "cfg_tutorial",     "cfg_upcost",       "cfg_uprate",       "cfg_userlv",       "cfg_vip",
    "cfg_vipfuli",      "cfg_wheel",        "cfg_worldboss",    "cfg_worldbossgift", "cfg_zhangjie",
};

constexpr const char* kFolder = "res/config/";

// Tables are held by pointer, so a reference to one stays valid while others are added.
// std::less<> lets a string_view search the map without building a string.
struct Store {
    std::filesystem::path root; // empty: found through the resource search path
    std::map<std::string, std::unique_ptr<DesignTable>, std::less<>> loaded;
};

Store& store()
{
    // Created on the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static Store s;
    return s;
}

std::unique_ptr<DesignTable> load(std::string_view name)
{
    const std::string fileName = std::string(name) + ".json";
    // A set root holds the files directly: root "data" gives data/cfg_item.json, while the search
    // path is asked for res/config/cfg_item.json.
    std::filesystem::path file = store().root.empty()
                                     ? std::filesystem::path(engine::FileUtils::instance().fullPathForFilename(kFolder + fileName))
                                     : store().root / fileName;
    std::string text;
    // An empty path means the search gave no file; the message then names the relative path that
    // was looked for.
    if (file.empty() || !engine::FileUtils::readFile(file.string(), text))
        throw engine::GameError("design table " + std::string(name) + " cannot be read from " +
                                (file.empty() ? kFolder + fileName : file.string()));
    return DesignTable::parse(std::string(name), text);
}

} // namespace

const DesignTable& designTable(std::string_view name)
{
    auto& loaded = store().loaded;
    // Searched before the name check, since a name gets into the map only after passing it.
    if (auto it = loaded.find(name); it != loaded.end())
        return *it->second;
    if (!isDesignTableName(name))
        throw engine::GameError("no design table is named " + std::string(name));
    // A failed load throws before anything is stored, so the next call for this table tries the
    // file again.
    auto table = load(name);
    // Taken before the pointer is moved into the map; the table itself does not move.
    const DesignTable& result = *table;
    loaded.emplace(std::string(name), std::move(table));
    return result;
}

const DesignRow* designRow(std::string_view table, std::string_view key)
{
    return designTable(table).row(key);
}

const DesignRow* designRow(std::string_view table, std::int64_t id)
{
    return designTable(table).row(id);
}

const DesignRow& needDesignRow(std::string_view table, std::string_view key)
{
    return designTable(table).needRow(key);
}

const DesignRow& needDesignRow(std::string_view table, std::int64_t id)
{
    return designTable(table).needRow(id);
}

std::span<const std::string_view> designTableNames()
{
    return kNames;
}

bool isDesignTableName(std::string_view name)
{
    return std::binary_search(kNames.begin(), kNames.end(), name);
}

bool isDesignTableLoaded(std::string_view name)
{
    // Looks without loading, so a valid table not yet read and an unknown name both give false.
    return store().loaded.find(name) != store().loaded.end();
}

void setDesignDataRoot(std::filesystem::path root)
{
    store().root = std::move(root);
    // Destroys the tables, so references and row pointers obtained earlier must not be used after
    // this call; fetch them again.
    store().loaded.clear();
}

std::filesystem::path designDataRoot()
{
    if (!store().root.empty())
        return store().root;
    return std::filesystem::path(engine::FileUtils::instance().defaultResourceRoot()) / kFolder;
}

} // namespace configures
