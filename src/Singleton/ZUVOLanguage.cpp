/*
 * Loads two text tables once, looks texts up by id in the one languageType selects, and fills
 * values into templates. The single instance is made on first use and lives until it is reset. A
 * table that fails to load stays empty, so its ids take the same missing-text path as unknown
 * ones.
 */
#include "Singleton/ZUVOLanguage.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "Singleton/Reply.h"
#include "engine/base/Guard.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"

namespace {

// The static inside the function is built on first use, whatever the start-up order of other
// globals.
std::unique_ptr<ZUVOLanguage>& slot()
{
    static std::unique_ptr<ZUVOLanguage> instance;
    return instance;
}

std::string tablePath(const std::string& name)
{
    std::string relative = "language/" + name;
    std::string found = engine::FileUtils::instance().fullPathForFilename(relative);
    // The resource search comes first; without a hit, the path falls back to res/language under
    // the source root.
    if (!found.empty())
        return found;
    return std::string(engine::sourceRoot()) + "/res/" + relative;
}

LanguageTable loadTable(const std::string& name)
{
    LanguageTable table;
    // A broken table must not stop the client: its ids then show as missing.
    if (!engine::guardedCall([&] { table = LanguageTable::fromFile(tablePath(name)); }))
        std::printf("text table %s could not be read\n", name.c_str());
    return table;
}

} // namespace

ZUVOLanguage::ZUVOLanguage() = default;

ZUVOLanguage& ZUVOLanguage::getInstance()
{
    if (!slot()) {
        slot().reset(new ZUVOLanguage());
        slot()->init();
    }
    return *slot();
}

void ZUVOLanguage::resetInstance()
{
    // References from earlier getInstance() calls are invalid after this, so callers should fetch
    // the instance again.
    slot().reset();
}

void ZUVOLanguage::init()
{
    simpleChinese_ = loadTable("SimpleChinese.json");
    traditionalChinese_ = loadTable("TraditionalChinese.json");
    languageType = 1;
}

std::string ZUVOLanguage::getLanguage(const std::string& id)
{
    // Any type other than 1 or 2 selects no table, and every id then shows as missing.
    const LanguageTable* table = languageType == 1 ? &simpleChinese_ : languageType == 2 ? &traditionalChinese_ : nullptr;
    if (table) {
        if (const std::string* text = table->find(id))
            return *text;
    }
    // The language type is part of the key, so an id absent from both tables is logged once for
    // each.
    if (reportedMissing_.insert(std::to_string(languageType) + ":" + id).second)
        std::printf("missing text id %s (language type %d)\n", id.c_str(), languageType);
    return "[" + id + "]";
}

std::string ZUVOGetLanguage(const std::string& id)
{
    return ZUVOLanguage::getInstance().getLanguage(id);
}

std::string ZUVOFormatText(const std::string& templ, const std::vector<FormatArg>& values)
{
    size_t next = 0;
    std::string out;
    out.reserve(templ.size() + 16);
    for (size_t i = 0; i < templ.size(); ++i) {
        char c = templ[i];
        if (c != '%' || i + 1 >= templ.size()) {
            out += c;
            continue;
        }
        char kind = templ[i + 1];
        if (kind == '%') {
            out += '%';
            ++i;
            continue;
        }
        // An unknown pair such as "%x" stays as it is: the percent sign is copied here and the
        // letter on the next pass.
        if (kind != 'd' && kind != 's') {
            out += c;
            continue;
        }
        // The letter is skipped before the values are checked, so a placeholder without a value
        // vanishes whole. "%d/%s" with 3.9 and "x" gives "3/x".
        ++i;
        if (next >= values.size())
            continue;
        const FormatArg& v = values[next++];
        if (!v.isNumber)
            out += v.text;
        else if (kind == 'd')
            out += std::to_string(v.whole ? *v.whole : wholeNumber<int64_t>(v.number, Whole::Truncate));
        else
            out += serverText(nlohmann::json(v.number));
    }
    return out;
}
