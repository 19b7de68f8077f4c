// The checker of the shipped data set (res/config): every table is present
// with the fields its readers use, keys have their documented forms, and
// every id that one table names in another exists there.
#include "Configures/DesignTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using configures::DesignRow;
using configures::DesignTable;
using configures::designTable;

// "item{1-3} num{1-3} name" -> item1 item2 item3 num1 num2 num3 name
std::vector<std::string> expand(const std::string& pattern)
{
    // An empty pattern yields an empty vector, and the schema test takes that as the sign of a
    // list-row table. The suffix after the closing brace is kept, so "BOSS{1-3}_zs" becomes
    // BOSS1_zs, BOSS2_zs and BOSS3_zs. One brace group per word is expanded; a word without a
    // brace is copied as it stands.
    std::vector<std::string> out;
    std::istringstream words(pattern);
    std::string word;
    while (words >> word) {
        auto open = word.find('{');
        if (open == std::string::npos) {
            out.push_back(word);
            continue;
        }
        // Each search starts where the last one ended, so a dash before the brace would not be
        // taken for the range sign. For "item{1-20}" the brace is at 4, the dash at 6 and the
        // closing brace at 9, which cuts out "1" and "20".
        auto dash = word.find('-', open);
        auto close = word.find('}', dash);
        int from = std::stoi(word.substr(open + 1, dash - open - 1));
        int to = std::stoi(word.substr(dash + 1, close - dash - 1));
        // Both ends are included and the range may start at 0: "star{0-10}" gives eleven fields,
        // star0 to star10.
        for (int i = from; i <= to; ++i)
            out.push_back(word.substr(0, open) + std::to_string(i) + word.substr(close + 1));
    }
    return out;
}

// The fields each table's rows carry; list-row tables have none.
const std::map<std::string, std::string>& schemas()
{
    // Built on the first call and shared by reference afterwards. The patterns stay in their short
    // form here and are expanded by the test that reads them. A new table needs a line here,
    // because the schema test compares the number of entries with designTableNames() and looks up
    // each name.
    static const std::map<std::string, std::string> s = {
        {"cfg_actorder", "actid order name"},
        {"cfg_allprize", "id pnum item1 num1"},
        {"cfg_announcement", ""},
        {"cfg_autoname", "id name"},
        {"cfg_autopre", "id name"},
        {"cfg_barracks", "id lv type partner needzj neediron time needlv"},
        {"cfg_bianqiang", "id name des icon starlv str"},
        {"cfg_bianqiang1", "id icon huafen"},
        {"cfg_boss", "name picindex lvneed needfood power tips exp coin ditem mapid mid cri decri def dehit hit hp lv "
                     "lvmax maxatk mdef minatk pcount protect rate s1count skill turn"},
        {"cfg_buff", "bid bname btype tips bvalue bvalue{1-5}"},
        {"cfg_chargegift", "pay itemid{1-4} count{1-4}"},
        {"cfg_chat_ban_ip", "id ip"},
        {"cfg_chat_ban_uid", "id uid"},
        {"cfg_chenghao", "chid name tips info type show"},
        {"cfg_club_skill", "sid stype slv sname sinfo svalue coin score needcslv"},
        {"cfg_clublv", "lv maxexp maxmember allexp cardspace friendspace"},
        {"cfg_combine", "id name desc1 desc2 desc3 icon pId{1-5} p{1-4}"},
        {"cfg_compose", "fragment getitem neednum fuid needfu needcoin id"},
        {"cfg_danchou", "id runeid runename rate count"},
        {"cfg_dialogue", "id name typ1 dialogue{1-20}"},
        {"cfg_draw", "id name cd type num coin firstgroup commongroup costgroup tengroup"},
        {"cfg_drop", "id mapID fubenLv exp goin fuWenSuiPian BOSS{1-3}_zs BOSS{1-3}_gs BOSS{1-3}_fs Diaoluo{1-12}"},
        {"cfg_duihuan", "fuwenID runeid runename job level neednum"},
        {"cfg_equip", "eid ename etype ejob stage star lv picindex p1 p1min p1max enhance1 p2 p2min p2max enhance2 "
                      "uplv elv pstr evoleid evolcoin exprate frag gid gid2 ismain pcount upcoin upp1 upp2"},
        {"cfg_equipexp", "lv minexp maxexp"},
        {"cfg_farm", "id sid sname level item needClass dropcount stock allExp maxExp"},
        {"cfg_foodshop", "id name desc count cost"},
        {"cfg_fragment", "id Pid name amount quality trace1 trace2 trace3 pCoin"},
        {"cfg_fumo", "id name type star{0-10}"},
        {"cfg_function", "id fid fname type active_count active_id tips title icon parent visiable des"},
        {"cfg_fuwen", "fuwenID fuwenname"},
        {"cfg_gem", "itemid name type value needid count coin maxluck luck"},
        {"cfg_giftboss", "ug itemId{1-3} itemAmount{1-3} mid"},
        {"cfg_giftcharge", "pay itemid{1-4} count{1-4}"},
        {"cfg_giftcup", "id name cupbegin cupend ug coin item1 num1 item2 num2 coinmin coinmax coinlimit foodmin "
                        "foodmax foodlimit soulmin soulmax soullimit"},
        {"cfg_giftinvite", "id item{1-3} num{1-3}"},
        {"cfg_giftlogin", "day item{1-3} num{1-3}"},
        {"cfg_giftrankup", "id type rank1 rank2 item{1-3} num{1-3}"},
        {"cfg_giftreturn", "day item{1-8} num{1-8}"},
        {"cfg_group", "group id name num probability type"},
        {"cfg_growwork", "workid growtype title des needlv needtimes item1 num1 item2 num2"},
        {"cfg_guanghuan", "guanhuan id kaifangXingji shuxingID shuxingLeixing tishengDianshu tongqianXiaohao "
                          "yongbingID"},
        {"cfg_guild", "id parent subtype guildType name dialog signPic iconLoc picIndex soundzs soundgs soundcs "
                      "isFinish activeLevel activePoint clickArea delay etc signLoc"},
        {"cfg_guildbuff", "id name1 name2 effect name3 time contribute type"},
        {"cfg_guildfood", "lv food"},
        {"cfg_guildwar", "id item{1-3} num{1-3} name title content"},
        {"cfg_help", ""},
        {"cfg_item", "itemid name desc tips trace picindex quality type"},
        {"cfg_jingying", "id name fubenLv needfood BOSS{1-3}_zs BOSS{1-3}_gs BOSS{1-3}_fs Diaoluo{1-12} coin exp "
                         "fuWenSuiPian mapID"},
        {"cfg_jjzs", "themID themName themPinzhi piccount kejinjieID jinjieXuqiuJinbi jinjieXuqiuZuanshi "
                     "jinjieXuqiuWupinshuliang tigongjinjieEXP teamMiaoshu"},
        {"cfg_jyboss", "name picindex mid coin cri decri def dehit exp hit hp lv lvmax lvneed mapid maxatk mdef minatk "
                       "pcount protect rate s1count skill turn"},
        {"cfg_ldxs", "id des1 des2"},
        {"cfg_like", "id time item{1-4} num{1-4} coinmin coinmax"},
        {"cfg_lingdi", "id lv type name desc needlv neediron needtime produce collecttime storage protect{1-3} lvmax dzxh rlz "
                       "scgmxh hccl lcmax cdtime coin diamond"},
        {"cfg_mail", "id title sender icon"},
        {"cfg_maintask", "taskid name desc fid type1 require type2 item{1-3} num{1-3}"},
        {"cfg_map", "mid mname bid appear minlv maxlv needfood dequip coin drop exp maxnum minnum pcount rate"},
        {"cfg_monster", "mid name mapid lv lvneed lvmax hp minatk maxatk def mdef hit cri decri dehit protect mf coin "
                        "exp pcount rate picindex"},
        {"cfg_music", "id music type name"},
        {"cfg_name", "nid name ntype nvalue"},
        {"cfg_new_year_change", "id name item num1 tickets num2 limit"},
        {"cfg_new_year_login", "id name item{1-3} num{1-3}"},
        {"cfg_normalshop", "id itemid itemnum price sale name"},
        {"cfg_openserver", "id day task desc name item1 num1 item2 num2"},
        {"cfg_p", "pid gid lv maxlv p1 p1min p1max p2 p2min p2max"},
        {"cfg_package", "id type item{1-20} num{1-20} rate{1-20}"},
        {"cfg_partner", "partnerid name des picindex picuse picOffset newoffset size visiable country gender mainp rare "
                        "baseAttrD baseAttrC baseAttrB baseAttrA baseAttrS partnebase upep incAttr{1-4} upgCoin "
                        "upgAmount upgItem pSkill1 pSkill2 pSkil3 pSkill4 skillM{1-4} combine{1-6} skill"},
        {"cfg_partnerlv", "id yongbingID xingji zhiciZuixiaoJingyan zhiciZuidaJingyan hpJiacheng mpJiacheng "
                          "wufangJiacheng mofangJiacheng mingzhongJiacheng baojiJiacheng shanbiJiacheng renxingJiacheng "
                          "zxshjc zdshjc"},
        {"cfg_partnershop", "id itemid name num price1 price2 rate"},
        {"cfg_pingbi", "id name"},
        {"cfg_pointsgame", "id item1 num1"},
        {"cfg_proname", "nid name ntype nvalue"},
        {"cfg_pvpaward", "aindex minindex maxindex dayug dayshengwang dayitemid dayitemcount dayjinghua bestawardrate "
                         "bestawardtotal"},
        {"cfg_pvpreward", "id min max reward{1-3} num{1-3}"},
        {"cfg_qiandao", "id day itemid quantity needVip"},
        {"cfg_random", "randomid item{1-20} rate{1-20} randum name boxrate{1-3} sdrop{1-3}"},
        {"cfg_randombox", "id type item{1-10} num{1-10} rate{1-10}"},
        {"cfg_redpackage", "id name ug minug maxug"},
        {"cfg_secretshop", "id itemid name num coin diamnod inflation rate value"},
        {"cfg_share", "id type name condition item1 num1"},
        {"cfg_shilianchou", "id runeid runename runejob rate count"},
        {"cfg_shop", "sid name eid ejob etype star minlv maxlv coin erate"},
        {"cfg_skill", "sid sname tips picindex mp slv lv music sjob stype starget satk sgrow sstep num log buffid "
                      "buffrate buffstep bvalue1 bvalue2"},
        {"cfg_soul", "lv type needlv soulcnt coin ep"},
        {"cfg_task", "id needlv fid title des liveness needtimes needzl"},
        {"cfg_taskreward", "live type item{1-5} num{1-5}"},
        {"cfg_timescost", "buyTimes buyXiaohao"},
        {"cfg_tips", "id content"},
        {"cfg_tower", "tid tlv name tips picindex picactindex item{1-3} extrabox drop1 num1 drop2 num2 drop3 num3 "
                      "needfood skill boxid coin count{1-3} cri decri def dehit deprotect exp fanshang firstcount{1-3} "
                      "hit hp hprate isforeverskill itemrate{1-3} lv maxatk mdef minatk pcount protect turn"},
        {"cfg_trial", "id type1 type2 name2 needlv needfood name ditem name1 skill picindex coin cri decri def dehit drop "
                      "exp hit hp lv maxatk mdef minatk protect turn"},
        {"cfg_tutorial", "id Text FramePosition"},
        {"cfg_upcost", "elv cost{0-4}"},
        {"cfg_uprate", "oldlv newlv uprate add{0-4}"},
        {"cfg_userlv", "lv allexp maxexp pexp maxpexp addspace cardspace friendspace"},
        {"cfg_vip", "vip pay vipdesc quickpve buycoin buyfood buypvp buypvb goumaitimes robtime soulptyj shopstar boxid "
                    "usetimes opentimes fieldnum plv"},
        {"cfg_vipfuli", "lv item{1-4} count{1-4}"},
        {"cfg_wheel", "itemid amount name price rate special announce time"},
        {"cfg_worldboss", "bossid name picindex picactindex lv hp minatk maxatk def mdef protect skill cri decri dehit "
                          "deprotect fanshang hit isforeverskill turn"},
        {"cfg_worldbossgift", "id name require reward{1-4} num{1-4}"},
        {"cfg_zhangjie", "id name mapid res item{1-3} num{1-3}"},
    };
    return s;
}

// The field whose value repeats the key, where a table has one.
const std::map<std::string, std::string> kIdFields = {
    {"cfg_item", "itemid"}, {"cfg_equip", "eid"}, {"cfg_name", "nid"}, {"cfg_proname", "nid"}, {"cfg_gem", "itemid"},
    {"cfg_fumo", "id"}, {"cfg_soul", "lv"}, {"cfg_compose", "fragment"}, {"cfg_package", "id"},
    {"cfg_randombox", "id"}, {"cfg_random", "randomid"}, {"cfg_fuwen", "fuwenID"}, {"cfg_map", "mid"},
    {"cfg_boss", "mid"}, {"cfg_giftboss", "mid"}, {"cfg_zhangjie", "id"}, {"cfg_buff", "bid"},
    {"cfg_monster", "mid"}, {"cfg_jingying", "id"}, {"cfg_jyboss", "mid"}, {"cfg_tower", "tid"}, {"cfg_trial", "id"},
    {"cfg_worldboss", "bossid"}, {"cfg_worldbossgift", "id"}, {"cfg_barracks", "id"}, {"cfg_lingdi", "id"},
    {"cfg_giftcup", "id"}, {"cfg_pvpreward", "id"}, {"cfg_vip", "vip"}, {"cfg_normalshop", "id"},
    {"cfg_giftcharge", "pay"}, {"cfg_allprize", "id"}, {"cfg_giftinvite", "id"}, {"cfg_giftrankup", "id"},
    {"cfg_task", "id"}, {"cfg_maintask", "taskid"}, {"cfg_growwork", "workid"}, {"cfg_share", "id"},
    {"cfg_club_skill", "sid"}, {"cfg_clublv", "lv"}, {"cfg_guildbuff", "id"}, {"cfg_guildfood", "lv"},
    {"cfg_guildwar", "id"}, {"cfg_partner", "partnerid"}, {"cfg_partnerlv", "id"}, {"cfg_skill", "sid"},
    {"cfg_combine", "id"}, {"cfg_fragment", "id"}, {"cfg_draw", "id"}, {"cfg_function", "id"}, {"cfg_userlv", "lv"},
    {"cfg_bianqiang1", "id"}, {"cfg_bianqiang", "id"}, {"cfg_chenghao", "chid"}, {"cfg_guild", "id"},
    {"cfg_tips", "id"}, {"cfg_mail", "id"}, {"cfg_autopre", "id"}, {"cfg_autoname", "id"}, {"cfg_music", "id"},
    {"cfg_pingbi", "id"}, {"cfg_upcost", "elv"}, {"cfg_uprate", "oldlv"}, {"cfg_equipexp", "lv"},
    {"cfg_timescost", "buyTimes"}, {"cfg_chargegift", "pay"}, {"cfg_pvpaward", "aindex"}, {"cfg_qiandao", "id"}, {"cfg_giftlogin", "day"},
};

// Cuts text at a one-character separator. Empty text gives no pieces, "a,,b" gives three with an
// empty one in the middle, and a separator at the very end adds no piece, so "5|" comes back as
// just "5". Callers that index the result check its size first.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, by))
        out.push_back(piece);
    return out;
}

// Accepts the one plain decimal spelling of a non-negative number: "0" and "17" pass, while "",
// "007", "-1" and "1.5" do not. A lone "0" is let through by the length test before the
// leading-zero test.
bool isCanonicalNumber(const std::string& key)
{
    if (key.empty() || (key.size() > 1 && key[0] == '0'))
        return false;
    return key.find_first_not_of("0123456789") == std::string::npos;
}

// Looks a row up by its key as text, which suits ids cut out of a list by split(): they need no
// conversion, so a malformed id simply is not found and shows up as a failed check.
bool has(const char* table, const std::string& key)
{
    return designTable(table).row(key) != nullptr;
}

// The same lookup for ids already read as numbers, mostly through DataSetCheck::number().
bool hasNumber(const char* table, std::int64_t id)
{
    return designTable(table).row(id) != nullptr;
}

// A reward or drop id that may name an equipment design or an item.
bool isEquipOrItem(std::int64_t id)
{
    return hasNumber("cfg_equip", id) || hasNumber("cfg_item", id);
}

// Names the place of a failure in the data, for example cfg_map["12"].bid. Callers pass an empty
// field when the row as a whole is meant, which leaves the text ending in the dot.
std::string where(const DesignRow& row, const std::string& field)
{
    return row.tableName() + "[\"" + row.key() + "\"]." + field;
}

// Holds no data of its own: the tests share the helpers below and read the tables afresh through
// designTable(). The helpers report through gtest expectations instead of return values, so one
// run lists many broken references at once.
class DataSetCheck : public ::testing::Test {
protected:
    // Runs check on every row of the table.
    void eachRow(const char* table, const std::function<void(const DesignRow&)>& check)
    {
        // Since check is a callable of its own, a return or a failed ASSERT inside it ends the
        // work on that row only, and the loop goes on with the next one. The tests rely on this to
        // skip rows with plain returns.
        for (const DesignRow& row : designTable(table).rows())
            check(row);
    }

    // Reads a field as a number, recording a failure if it is not one and then carrying on with 0.
    // The check has to be EXPECT, as gtest's ASSERT macros need a function that returns void. Many
    // callers treat 0 as "none", so a bad value there is reported once, without a second complaint
    // about a missing reference.
    int number(const DesignRow& row, const std::string& field)
    {
        auto n = row.number(field);
        EXPECT_TRUE(n.has_value()) << where(row, field) << " is not a number";
        return n.value_or(0);
    }

    // Reward slots: item id 0 is empty, 6 names an equipment design in the amount.
    void expectSlots(const char* table, const std::string& items, const std::string& amounts, int count)
    {
        // Walks the numbered field pairs from 1 to count. With item2 = 6 and num2 = 10101, the
        // second slot requires equipment 10101; with item2 = 2001 and num2 = 5, it requires item
        // 2001 and leaves the 5 unexamined.
        eachRow(table, [&](const DesignRow& row) {
            for (int i = 1; i <= count; ++i) {
                std::string itemField = items + std::to_string(i);
                int id = number(row, itemField);
                // An empty slot does not end the list: later slots are still looked at, and the
                // amount beside an empty slot is not read.
                if (id == 0)
                    continue;
                // Id 6 is a marker here, so it is not looked up in cfg_item. The amount field then
                // holds a key of cfg_equip in place of a quantity.
                if (id == 6) {
                    EXPECT_TRUE(hasNumber("cfg_equip", number(row, amounts + std::to_string(i))))
                        << where(row, amounts + std::to_string(i));
                } else {
                    EXPECT_TRUE(hasNumber("cfg_item", id)) << where(row, itemField) << " = " << id;
                }
            }
        });
    }

    // Requires the number in one field to be a key of target in each row of table. By default 0
    // means "no reference" and passes; with zeroIsNone false, 0 has to exist in target like any
    // other id, which makes the reference mandatory.
    void expectRef(const char* table, const std::string& field, const char* target, bool zeroIsNone = true)
    {
        // The value goes through number(), so text that is not a number fails there first and is
        // then handled as 0.
        eachRow(table, [&](const DesignRow& row) {
            int id = number(row, field);
            if (!(zeroIsNone && id == 0)) {
                EXPECT_TRUE(hasNumber(target, id)) << where(row, field) << " = " << id << " is not in " << target;
            }
        });
    }

    // "a|v,b|w" lists: each attribute id is a key of cfg_name.
    void expectAttributeList(const DesignRow& row, const std::string& field)
    {
        // A missing field is a failure, but a field without text counts as an empty list and
        // passes. For "3|10,4|25" the ids 3 and 4 must be keys of cfg_name, and 10 and 25 must
        // parse as decimals. A failed ASSERT leaves this helper only, so the caller still goes on
        // to its next field.
        const auto* value = row.field(field);
        ASSERT_NE(value, nullptr) << where(row, field);
        if (!value->textOrNone())
            return;
        for (const std::string& entry : split(value->text(), ',')) {
            auto parts = split(entry, '|');
            // Must stay ahead of the indexing below: an entry such as "5|" splits into one piece,
            // and parts[1] would not exist.
            ASSERT_EQ(parts.size(), 2u) << where(row, field);
            EXPECT_TRUE(has("cfg_name", parts[0])) << where(row, field) << " names attribute " << parts[0];
            EXPECT_TRUE(configures::parseDecimal(parts[1])) << where(row, field);
        }
    }
};

// Compares the schemas with the loaded tables in both directions: each listed field must be in
// each row, and each field a table carries must be listed. A field added to or dropped from the
// data therefore needs the same change in schemas().
TEST_F(DataSetCheck, EveryTableIsPresentWithItsFields)
{
    // The loop below proves that each loaded table has a schema; equal sizes add the other half,
    // that no schema is left over for a table that is gone.
    ASSERT_EQ(schemas().size(), configures::designTableNames().size());
    for (std::string_view name : configures::designTableNames()) {
        auto schema = schemas().find(std::string(name));
        // Fatal, because the iterator is dereferenced further down.
        ASSERT_NE(schema, schemas().end()) << name << " has no schema here";
        const DesignTable& table = designTable(name);
        // An empty table would pass the row loop below without a single check, so emptiness is
        // tested on its own.
        EXPECT_GT(table.rowCount(), 0u) << name;
        const auto fields = expand(schema->second);
        for (const DesignRow& row : table.rows()) {
            // A list row carries values by position and has no named fields. The two forms may not
            // mix: an empty schema requires list rows throughout the table, and any other schema
            // forbids them.
            EXPECT_EQ(row.isList(), fields.empty()) << where(row, "");
            for (const std::string& field : fields)
                EXPECT_TRUE(row.hasField(field)) << where(row, field);
            if (row.isList()) {
                EXPECT_GT(row.length(), 0u) << where(row, "");
            }
        }
        // No field that the readers do not know of.
        std::set<std::string> known(fields.begin(), fields.end());
        // Works on the field names gathered for the whole table, so a stray field in a single row
        // is enough to fail.
        for (const std::string& field : table.fieldNames())
            EXPECT_TRUE(known.count(field)) << name << " carries unknown field " << field;
    }
}

// Checks the spelling of the keys, then that the id stored inside a row agrees with the key it is
// filed under. Readers may hold either one, so the two must not drift apart.
TEST_F(DataSetCheck, KeysHaveTheirDocumentedForms)
{
    for (std::string_view name : configures::designTableNames()) {
        const DesignTable& table = designTable(name);
        // These two tables are keyed by "HID" and a number; the others have bare numbers, apart
        // from one extra row in cfg_map.
        const bool hidKeys = name == "cfg_help" || name == "cfg_announcement";
        for (const DesignRow& row : table.rows()) {
            const std::string& key = row.key();
            if (hidKeys) {
                // The prefix test comes first, so substr(3) is reached only for keys of at least
                // three characters. "HID12" passes; "HID" alone and "HID07" fail on the number
                // part.
                EXPECT_TRUE(key.starts_with("HID") && isCanonicalNumber(key.substr(3))) << name << " key " << key;
            } else if (name == "cfg_map" && key == "max") {
                // The "max" row is an entry beside the numbered stages. It is exempt from the
                // number form but has to carry dequip.
                EXPECT_NE(row.field("dequip"), nullptr);
            } else {
                EXPECT_TRUE(isCanonicalNumber(key)) << name << " key " << key;
            }
        }
        // The id field repeats the key.
        if (auto id = kIdFields.find(std::string(name)); id != kIdFields.end()) {
            // The comparison is between texts, so an id that is numerically equal but spelled
            // differently still fails. A table without an entry in kIdFields is not checked here.
            for (const DesignRow& row : table.rows()) {
                // The "max" row has no numeric id to repeat.
                if (row.key() != "max") {
                    EXPECT_EQ(row.text(id->second), row.key()) << where(row, id->second);
                }
            }
        }
    }
}

TEST_F(DataSetCheck, RunningNumberTablesHaveNoGaps)
{
    // Readers probe "1", "2", ... (or "0", ...) until the first missing key.
    const std::vector<std::pair<const char*, int>> runs = {
        {"cfg_function", 1},   {"cfg_bianqiang1", 1}, {"cfg_normalshop", 1}, {"cfg_allprize", 1},
        {"cfg_maintask", 1},   {"cfg_jyboss", 1},     {"cfg_autopre", 1},    {"cfg_autoname", 1},
        {"cfg_pingbi", 1},     {"cfg_new_year_change", 1}, {"cfg_vip", 0},   {"cfg_mail", 0},
        {"cfg_uprate", 0},     {"cfg_qiandao", 0},    {"cfg_userlv", 1},     {"cfg_guild", 1},
    };
    // Each pair gives a table and the first key of its run, which is 0 or 1.
    for (const auto& [name, first] : runs) {
        const DesignTable& table = designTable(name);
        // The row count sets how far to probe. As keys are distinct, finding n consecutive keys in
        // a table of n rows also proves there are no others. With rows 1, 2 and 4 the count is 3,
        // the probes are 1, 2 and 3, and the missing 3 is reported.
        for (std::size_t i = 0; i < table.rowCount(); ++i)
            EXPECT_NE(table.row(static_cast<std::int64_t>(first + i)), nullptr) << name << " misses " << first + i;
    }
    // The tower's three difficulties have the same run of floors from x001.
    auto floors = [](int difficulty) {
        // Counts upwards until the first missing key, the way a reader would. For difficulty 2 the
        // probes are 2001, 2002 and so on; with 2050 as the last floor, 2051 is missing and the
        // result is 50.
        int n = 0;
        while (hasNumber("cfg_tower", 1000 * difficulty + n + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(floors(1), 50);
    EXPECT_EQ(floors(2), floors(1));
    EXPECT_EQ(floors(3), floors(1));
    // Three runs of 50 account for all 150 rows, so a floor stored beyond a gap, which floors()
    // would not see, makes this count fail.
    EXPECT_EQ(designTable("cfg_tower").rowCount(), 150u);
}

// Sorts references by how a table writes them: numbered item and amount pairs go to expectSlots(),
// single id fields to expectRef(), and tables with a notation of their own are read by hand
// further down.
TEST_F(DataSetCheck, ItemAndEquipmentReferencesExist)
{
    // The last argument has to match the highest slot number in the table's schema, here
    // item{1-20}. A smaller value would leave the upper slots unchecked, and a larger one would
    // ask for fields that do not exist.
    expectSlots("cfg_package", "item", "num", 20);
    expectSlots("cfg_randombox", "item", "num", 10);
    expectSlots("cfg_zhangjie", "item", "num", 3);
    // The field prefixes differ from table to table and are joined with the slot number as given,
    // so their spelling and case have to match the schema.
    expectSlots("cfg_giftboss", "itemId", "itemAmount", 3);
    expectSlots("cfg_giftcup", "item", "num", 2);
    expectSlots("cfg_pvpreward", "reward", "num", 3);
    expectSlots("cfg_giftcharge", "itemid", "count", 4);
    expectSlots("cfg_chargegift", "itemid", "count", 4);
    expectSlots("cfg_allprize", "item", "num", 1);
    expectSlots("cfg_giftinvite", "item", "num", 3);
    expectSlots("cfg_giftrankup", "item", "num", 3);
    expectSlots("cfg_giftreturn", "item", "num", 8);
    expectSlots("cfg_giftlogin", "item", "num", 3);
    expectSlots("cfg_taskreward", "item", "num", 5);
    expectSlots("cfg_maintask", "item", "num", 3);
    expectSlots("cfg_growwork", "item", "num", 2);
    expectSlots("cfg_openserver", "item", "num", 2);
    expectSlots("cfg_new_year_login", "item", "num", 3);
    expectSlots("cfg_share", "item", "num", 1);
    expectSlots("cfg_like", "item", "num", 4);
    expectSlots("cfg_guildwar", "item", "num", 3);
    expectSlots("cfg_vipfuli", "item", "count", 4);
    expectSlots("cfg_pointsgame", "item", "num", 1);
    // The tower has two groups of ids. The drop fields follow the slot rule, with 6 pointing to
    // equipment through num, while item1 to item3 are plain item ids in which 0 means none.
    expectSlots("cfg_tower", "drop", "num", 3);
    for (const char* field : {"item1", "item2", "item3"})
        expectRef("cfg_tower", field, "cfg_item");
    // From here on false makes the reference mandatory: a shop line or a recipe without an item is
    // an error, so 0 is not excused.
    expectRef("cfg_compose", "getitem", "cfg_item", false);
    expectRef("cfg_compose", "fuid", "cfg_item", false);
    expectRef("cfg_normalshop", "itemid", "cfg_item", false);
    expectRef("cfg_secretshop", "itemid", "cfg_item", false);
    expectRef("cfg_partnershop", "itemid", "cfg_item", false);
    expectRef("cfg_wheel", "itemid", "cfg_item", false);
    expectRef("cfg_new_year_change", "item", "cfg_item", false);
    expectRef("cfg_new_year_change", "tickets", "cfg_item", false);
    expectRef("cfg_qiandao", "itemid", "cfg_item", false);
    expectRef("cfg_shop", "eid", "cfg_equip", false);
    // These two fields may be 0, for rows that have no item attached.
    expectRef("cfg_vip", "boxid", "cfg_item");
    expectRef("cfg_function", "active_id", "cfg_item");
    for (const char* table : {"cfg_duihuan", "cfg_danchou", "cfg_shilianchou"})
        expectRef(table, "runeid", "cfg_item", false);
    // Not a case for expectSlots(): the reward field holds the equipment or item id directly, so 6
    // has no special meaning and the amount field is not a reference.
    eachRow("cfg_worldbossgift", [&](const DesignRow& row) {
        for (int i = 1; i <= 4; ++i) {
            int id = number(row, "reward" + std::to_string(i));
            if (id != 0) {
                EXPECT_TRUE(isEquipOrItem(id)) << where(row, "reward" + std::to_string(i));
            }
        }
    });
    eachRow("cfg_random", [&](const DesignRow& row) {
        for (int i = 1; i <= 20; ++i) {
            // Slots here are texts. "0" is empty, "6,10101" means equipment 10101, and "2001,5"
            // means item 2001; in that last form the second piece is not looked up.
            auto entry = split(row.needText("item" + std::to_string(i)), ',');
            // Only a lone "0" counts as empty. "0,5" has two pieces and goes on to be looked up as
            // item 0.
            if (entry.size() == 1 && entry[0] == "0")
                continue;
            // Guards entry[1]. A failure leaves the lambda, so the remaining slots of this row are
            // not examined, but the following rows are.
            ASSERT_EQ(entry.size(), 2u) << where(row, "item" + std::to_string(i));
            EXPECT_TRUE(entry[0] == "6" ? has("cfg_equip", entry[1]) : has("cfg_item", entry[0]))
                << where(row, "item" + std::to_string(i));
            EXPECT_TRUE(row.number("rate" + std::to_string(i))) << where(row, "rate" + std::to_string(i));
        }
    });
    // Gems, fragments and compositions are items too.
    for (const char* table : {"cfg_gem", "cfg_fragment", "cfg_compose"}) {
        // The reference is the row's own key, so adding a row to one of these tables calls for a
        // cfg_item row with the same key.
        eachRow(table, [&](const DesignRow& row) { EXPECT_TRUE(has("cfg_item", row.key())) << where(row, ""); });
    }
    eachRow("cfg_equip", [&](const DesignRow& row) {
        // The first attribute is mandatory, whereas p2 may be 0 for equipment with a single
        // attribute.
        EXPECT_TRUE(hasNumber("cfg_name", number(row, "p1"))) << where(row, "p1");
        int p2 = number(row, "p2");
        EXPECT_TRUE(p2 == 0 || hasNumber("cfg_name", p2)) << where(row, "p2");
        // The last two digits of an equipment id are its stage. For eid 10203, integer division
        // gives 10200, and adding stage 3 gives 10203 again; any other stage fails.
        EXPECT_EQ(number(row, "eid") / 100 * 100 + number(row, "stage"), number(row, "eid")) << where(row, "stage");
    });
}

// Follows the campaign from chapters to stages to bosses and drops, then does the same for the
// elite copies, the trials and the world boss. Much of it is arithmetic on ids, so renumbering
// rows in one table breaks the others.
TEST_F(DataSetCheck, CampaignReferencesExist)
{
    eachRow("cfg_map", [&](const DesignRow& row) {
        // The "max" row has no boss or boss gift, so it skips these three checks, but its dequip
        // list is still checked below.
        if (row.key() != "max") {
            EXPECT_EQ(row.text("bid"), row.key()) << where(row, "bid");
            EXPECT_TRUE(has("cfg_boss", row.key())) << where(row, "");
            EXPECT_TRUE(has("cfg_giftboss", row.key())) << where(row, "");
        }
        auto dequip = row.field("dequip");
        ASSERT_NE(dequip, nullptr);
        // No text means no drops. The return ends this row only.
        if (!dequip->textOrNone())
            return;
        // Ids are joined by dashes, and a "0" piece is a blank place in the list.
        for (const std::string& id : split(dequip->text(), '-'))
            EXPECT_TRUE(id == "0" || has("cfg_equip", id) || has("cfg_item", id)) << where(row, "dequip") << " " << id;
    });
    eachRow("cfg_boss", [&](const DesignRow& row) {
        // The "0" test runs before the conversion. A piece that is not a number makes std::stoll
        // throw, which gtest reports as a failure of this test.
        for (const std::string& id : split(row.needText("ditem"), '-'))
            EXPECT_TRUE(id == "0" || isEquipOrItem(std::stoll(id))) << where(row, "ditem") << " " << id;
    });
    eachRow("cfg_zhangjie", [&](const DesignRow& row) {
        int chapter = std::stoi(row.key());
        auto stages = split(row.needText("mapid"), '-');
        // Has to be fatal, since the loop below indexes eight pieces.
        ASSERT_EQ(stages.size(), 8u) << where(row, "mapid");
        // Both the numbers and their order are fixed by the chapter: chapter 1 lists 1 to 8, and
        // chapter 3 starts at 8 * 3 - 7 = 17 and ends at 24.
        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ(stages[slot], std::to_string(8 * chapter - 7 + slot)) << where(row, "mapid");
        std::string res = row.needText("res");
        // Only the last character of res matters here, and it must be a digit from 1 to 4.
        EXPECT_NE(std::string("1234").find(res.back()), std::string::npos) << where(row, "res");
    });
    // Every stage of the chapters, and only those, is a row of the map.
    const std::size_t chapters = designTable("cfg_zhangjie").rowCount();
    // The expected size comes from the chapter table, so a new chapter must arrive together with
    // its eight stages. Ten chapters require 81 rows.
    EXPECT_EQ(designTable("cfg_map").rowCount(), 8 * chapters + 1) << "eight stages a chapter and the \"max\" entry";

    // Elite copies: full pages of nine, one threshold a page, bosses that exist.
    const std::size_t bosses = designTable("cfg_jyboss").rowCount();
    // Adding 8 before dividing rounds up to whole pages: 18 bosses make 2 pages, 19 make 3. The
    // copy table must then have 27 rows, the last page being filled up even where bosses run out.
    const std::size_t pages = (bosses + 8) / 9;
    EXPECT_EQ(designTable("cfg_jingying").rowCount(), 9 * pages);
    eachRow("cfg_jingying", [&](const DesignRow& row) {
        int copy = std::stoi(row.key());
        // Finds the first copy of the same page. Copy 14 gives 13 / 9 * 9 + 1 = 10, so copies 10
        // to 18 are compared with row 10; subtracting 1 first keeps copy 9 on the page that starts
        // at 1. All nine must share one fubenLv.
        int first = (copy - 1) / 9 * 9 + 1;
        EXPECT_EQ(row.number("fubenLv"), designTable("cfg_jingying").needRow(first).number("fubenLv"))
            << where(row, "fubenLv");
        // Three suffixes times three positions make nine boss fields per copy. A field without
        // text is an unfilled position, and the loop goes on to the next.
        for (const char* job : {"zs", "gs", "fs"}) {
            for (int b = 1; b <= 3; ++b) {
                std::string field = "BOSS" + std::to_string(b) + "_" + job;
                const auto* value = row.field(field);
                if (!value->textOrNone())
                    continue;
                auto parts = split(value->text(), ',');
                ASSERT_EQ(parts.size(), 2u) << where(row, field);
                // Of the two comma-separated pieces only the first is a reference, to a key of
                // cfg_jyboss.
                EXPECT_TRUE(has("cfg_jyboss", parts[0])) << where(row, field);
            }
        }
        for (int d = 1; d <= 12; ++d) {
            std::string field = "Diaoluo" + std::to_string(d);
            const auto* value = row.field(field);
            if (!value->textOrNone())
                continue;
            // A drop has three pieces, unlike the two of a boss field. The first is the id of an
            // equipment design or an item; the other two are not looked at.
            auto parts = split(value->text(), ',');
            ASSERT_EQ(parts.size(), 3u) << where(row, field);
            EXPECT_TRUE(isEquipOrItem(std::stoll(parts[0]))) << where(row, field);
        }
    });
    eachRow("cfg_trial", [&](const DesignRow& row) {
        int kind = number(row, "type1");
        EXPECT_TRUE(kind >= 1 && kind <= 4) << where(row, "type1");
        const auto* drops = row.field("ditem");
        if (drops->textOrNone()) {
            // The ditem field of this table is separated by commas and may name items only,
            // whereas ditem in cfg_boss uses dashes and may name equipment too.
            for (const std::string& id : split(drops->text(), ','))
                EXPECT_TRUE(has("cfg_item", id)) << where(row, "ditem");
        }
    });
    // The five damage-rank tiers of the world boss are consecutive.
    for (int id = 1061; id <= 1065; ++id)
        EXPECT_TRUE(hasNumber("cfg_worldbossgift", id)) << id;
    // Besides the tiers, each world boss needs a gift row filed under the boss's own key.
    eachRow("cfg_worldboss", [&](const DesignRow& row) { EXPECT_TRUE(has("cfg_worldbossgift", row.key())); });
}

// Starts from the generals and checks what each one points to, then comes back from the tables
// that point to generals, and ends with attribute and skill ids.
TEST_F(DataSetCheck, GeneralSkillAndBondReferencesExist)
{
    eachRow("cfg_partner", [&](const DesignRow& row) {
        int id = number(row, "partnerid");
        // The limit keeps the picture numbers below in the range up to 10999: general 37 must have
        // picindex 10037.
        EXPECT_LT(id, 1000) << where(row, "partnerid");
        EXPECT_EQ(number(row, "picindex"), 10000 + id) << where(row, "picindex");
        // The field names are spelled as in the data, "pSkil3" included; a lookup under another
        // spelling would not find the field. All four skills are required, so 0 is no excuse here.
        for (const char* field : {"pSkill1", "pSkill2", "pSkil3", "pSkill4"})
            EXPECT_TRUE(hasNumber("cfg_skill", number(row, field))) << where(row, field);
        for (int i = 1; i <= 6; ++i) {
            // Unlike the skills, a bond position may be 0, which means it is not used.
            int bond = number(row, "combine" + std::to_string(i));
            EXPECT_TRUE(bond == 0 || hasNumber("cfg_combine", bond)) << where(row, "combine" + std::to_string(i));
        }
        for (const char* field : {"baseAttrD", "baseAttrC", "baseAttrB", "baseAttrA", "baseAttrS", "partnebase",
                                  "upep", "incAttr1", "incAttr2", "incAttr3", "incAttr4"})
            expectAttributeList(row, field);
        // The items may be any number of valid ids, but the coin and amount lists below must have
        // exactly four entries each.
        for (const std::string& id : split(row.needText("upgItem"), ','))
            EXPECT_TRUE(has("cfg_item", id)) << where(row, "upgItem");
        EXPECT_EQ(split(row.needText("upgCoin"), ',').size(), 4u) << where(row, "upgCoin");
        EXPECT_EQ(split(row.needText("upgAmount"), ',').size(), 4u) << where(row, "upgAmount");
        // Six star rows per general.
        for (int star = 1; star <= 6; ++star) {
            // Star rows lie in blocks of six, one block per general: general 1 has keys 1 to 6,
            // and general 3 with star 2 is (3 - 1) * 6 + 2 = 14. The formula depends on general
            // ids starting at 1.
            const DesignRow* lv = designTable("cfg_partnerlv").row(std::int64_t{id - 1} * 6 + star);
            // Fatal because lv is dereferenced next; it ends the checks for this general, not the
            // whole test.
            ASSERT_NE(lv, nullptr) << "general " << id << " star " << star;
            // The row found by the formula must also name the same general and star, so that a
            // shifted block is caught even though its keys exist.
            EXPECT_EQ(lv->number("yongbingID"), id);
            EXPECT_EQ(lv->number("xingji"), star);
        }
    });
    // The reverse direction: a star row, a fragment or a group entry may not belong to a general
    // that does not exist. In cfg_group the field num holds the general's id.
    expectRef("cfg_partnerlv", "yongbingID", "cfg_partner", false);
    expectRef("cfg_fragment", "Pid", "cfg_partner", false);
    expectRef("cfg_group", "num", "cfg_partner", false);
    eachRow("cfg_combine", [&](const DesignRow& row) {
        for (int i = 1; i <= 5; ++i) {
            int member = number(row, "pId" + std::to_string(i));
            EXPECT_TRUE(member == 0 || hasNumber("cfg_partner", member)) << where(row, "pId" + std::to_string(i));
        }
    });
    // These four bonds are required whether or not a general refers to them.
    for (int bond = 997; bond <= 1000; ++bond)
        EXPECT_TRUE(hasNumber("cfg_combine", bond)) << bond;
    eachRow("cfg_fragment", [&](const DesignRow& row) {
        const auto* sources = row.field("trace1");
        // An empty field and the exact text "10014" are not lists of copies, so they are left
        // alone. Anything else is read as comma-separated keys of cfg_jingying.
        if (!sources->textOrNone() || sources->text() == "10014")
            return;
        for (const std::string& copy : split(sources->text(), ','))
            EXPECT_TRUE(has("cfg_jingying", copy)) << where(row, "trace1") << " " << copy;
    });
    eachRow("cfg_soul", [&](const DesignRow& row) { expectAttributeList(row, "ep"); });
    eachRow("cfg_fumo", [&](const DesignRow& row) { EXPECT_TRUE(hasNumber("cfg_name", number(row, "type"))); });
    eachRow("cfg_gem", [&](const DesignRow& row) { EXPECT_TRUE(hasNumber("cfg_name", number(row, "type"))); });
    // Role-skill grades: 0 to 5 consecutive, and nothing at grade 6.
    eachRow("cfg_skill", [&](const DesignRow& row) {
        int sid = number(row, "sid");
        // Picks the base row of each role skill, whose id ends in 0. For 20010 the rows 20011 to
        // 20015 must exist and 20016 must not. The graded rows themselves fail the % 10 test and
        // are passed over, and 20000 itself is excluded.
        if (sid > 20000 && sid % 10 == 0) {
            for (int grade = 1; grade <= 5; ++grade)
                EXPECT_TRUE(hasNumber("cfg_skill", sid + grade)) << sid + grade;
            EXPECT_FALSE(hasNumber("cfg_skill", sid + 6)) << sid + 6;
        }
    });
}

// Covers the tables behind texts, guides and unlocks. The guide and function checks first gather
// ids from all rows and judge them afterwards, because gaps and missing ids cannot be seen from
// one row.
TEST_F(DataSetCheck, ScriptTextAndOtherReferencesExist)
{
    eachRow("cfg_bianqiang1", [&](const DesignRow& row) {
        for (const std::string& id : split(row.needText("huafen"), ','))
            EXPECT_TRUE(has("cfg_bianqiang", id)) << where(row, "huafen") << " " << id;
    });
    // Every guide runs 1, 2, ... without gaps; main guides have one save step.
    std::map<int, std::set<int>> steps;
    // Sums isFinish per guide. A guide's entry starts at 0 when it is first touched.
    std::map<int, int> saves;
    eachRow("cfg_guild", [&](const DesignRow& row) {
        int guide = number(row, "parent");
        // Guides fall into two ranges, 1 to 9 and 1001 to 1007, and only the first range has to
        // meet the save-step rule below.
        EXPECT_TRUE((guide >= 1 && guide <= 9) || (guide >= 1001 && guide <= 1007)) << where(row, "parent");
        // The insertion does two jobs: it records the step and, by returning false in second,
        // reveals a step number used twice in the same guide.
        EXPECT_TRUE(steps[guide].insert(number(row, "subtype")).second) << where(row, "subtype") << " twice";
        saves[guide] += number(row, "isFinish");
        int kind = number(row, "guildType");
        // The accepted kinds are 0 to 4 and 6; 5 is left out on purpose of this check, so a plain
        // range test would be too wide.
        EXPECT_TRUE(kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6) << where(row, "guildType");
    });
    // The ranges allowed above hold 9 + 7 = 16 guides, so this count means that none of them is
    // missing.
    EXPECT_EQ(steps.size(), 16u);
    for (const auto& [guide, subtypes] : steps) {
        // The set is sorted and free of duplicates, so a smallest step of 1 and a largest step
        // equal to the size leave no room for a gap. Steps 1, 2 and 4 have a largest value of 4
        // but a size of 3, and fail.
        EXPECT_EQ(*subtypes.begin(), 1) << "guide " << guide;
        EXPECT_EQ(static_cast<std::size_t>(*subtypes.rbegin()), subtypes.size()) << "guide " << guide;
        if (guide <= 9) {
            EXPECT_EQ(saves[guide], 1) << "guide " << guide;
        }
    }
    // The help keys that screens name.
    for (int n : {3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 20, 21, 23, 25, 30, 32, 34, 35, 36, 37, 38, 39, 40, 41,
                  42, 43, 4, 12, 16, 19, 27, 28, 29, 31, 33})
        EXPECT_TRUE(has("cfg_help", "HID" + std::to_string(n))) << "HID" << n;
    // The daily-task and main-task function ids name rows of the unlock table or are jump-table ids.
    std::set<int> fids;
    // Fills fids, so it has to run before the two checks that search the set.
    eachRow("cfg_function", [&](const DesignRow& row) {
        fids.insert(number(row, "fid"));
        int type = number(row, "type");
        EXPECT_TRUE(type >= 0 && type <= 4) << where(row, "type");
        int parent = number(row, "parent");
        EXPECT_TRUE(parent >= 0 && parent <= 9) << where(row, "parent");
    });
    // Every function id of the client's open-function enum has its unlock row.
    for (int fid : {4,  6,  8,  9,  11, 14, 15, 16, 17, 18, 20, 22, 25, 26, 27, 29, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                    43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 70, 71, 72, 73, 74})
        EXPECT_TRUE(fids.count(fid)) << "no unlock row for function " << fid;
    // Both task tables must use a function id collected above; 0 is not treated as "none".
    for (const char* table : {"cfg_task", "cfg_maintask"})
        eachRow(table, [&](const DesignRow& row) { EXPECT_TRUE(fids.count(number(row, "fid"))) << where(row, "fid"); });
    eachRow("cfg_growwork", [&](const DesignRow& row) {
        // The group of a work is the first three characters of its key followed by "000": work
        // "101005" must have growtype "101000".
        EXPECT_EQ(row.needText("growtype"), row.key().substr(0, 3) + "000") << where(row, "growtype");
    });
    eachRow("cfg_maintask", [&](const DesignRow& row) {
        // The meaning of require depends on type1. Only for 1009 is it a stage of cfg_map, so for
        // other types the value is not looked up.
        if (number(row, "type1") == 1009) {
            EXPECT_TRUE(hasNumber("cfg_map", number(row, "require"))) << where(row, "require");
        }
    });
    // cfg_actorder has no entry in kIdFields, so the match between its order field and its key is
    // checked here.
    eachRow("cfg_actorder", [&](const DesignRow& row) { EXPECT_EQ(row.text("order"), row.key()); });
}

} // namespace
