/*
 * Loads a map of text ids to texts from JSON, all or nothing. fromFile() reads the bytes and
 * passes them on to fromJsonText() with the path as the name used in errors.
 */
#include "Language/LanguageTable.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Guard.h"

LanguageTable LanguageTable::fromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw engine::GameError("text table not found: " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return fromJsonText(text.str(), path);
}

LanguageTable LanguageTable::fromJsonText(const std::string& text, const std::string& source)
{
    // With exceptions switched off, broken JSON yields a discarded value, which is not an object
    // and so fails the next test.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        throw engine::GameError("text table " + source + " is not an object of texts");
    LanguageTable table;
    for (auto& [id, value] : doc.items()) {
        // One entry that is not a string rejects the whole table; the partly filled one is dropped
        // by the throw.
        if (!value.is_string())
            throw engine::GameError("text table " + source + ": " + id + " is not a text");
        table.texts_.emplace(id, value.get<std::string>());
    }
    return table;
}

const std::string* LanguageTable::find(const std::string& id) const
{
    auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
}
