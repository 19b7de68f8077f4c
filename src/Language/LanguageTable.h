// One text table: text id -> UTF-8 text, read from a JSON data file (an
// object of id/text pairs). The simplified and traditional tables are two
// such files under res/language.
#pragma once

#include <map>
#include <string>

class LanguageTable {
public:
    // Reads the file; throws engine::GameError when it is missing or is not
    // an object of texts.
    static LanguageTable fromFile(const std::string& path);
    static LanguageTable fromJsonText(const std::string& text, const std::string& source);

    const std::string* find(const std::string& id) const;
    size_t size() const { return texts_.size(); }
    const std::map<std::string, std::string>& texts() const { return texts_; }

private:
    std::map<std::string, std::string> texts_;
};
