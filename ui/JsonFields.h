// Typed reading of one JSON object of a layout or armature file. A value of the
// wrong kind is recorded with its place and read as absent, so loading goes on.
#pragma once

#include "engine/base/Types.h"
#include "ui/LoadIssue.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>

namespace ui {

// Parses a whole file's text; a syntax error is recorded with its line and column.
std::optional<nlohmann::json> parseJsonText(const std::string& text, IssueList& issues);

// "line L, column C" of a byte offset (0-based) into `text`.
std::string textPlace(const std::string& text, size_t offset);

class JsonFields {
public:
    // `object` must outlive the reader. A non-object is recorded and read as empty.
    JsonFields(const nlohmann::json& object, std::string place, IssueList& issues);

    bool has(const char* key) const;
    std::string placeOf(const std::string& key) const;
    const std::string& place() const { return place_; }
    IssueList& issues() const { return issues_; }

    std::optional<float> number(const char* key) const;
    std::optional<int64_t> integer(const char* key) const;
    std::optional<bool> boolean(const char* key) const;
    std::optional<std::string> text(const char* key) const;
    std::optional<engine::Vec2> vec2(const char* key) const;
    std::optional<engine::Size> size(const char* key) const;
    std::optional<engine::Rect> rect(const char* key) const;
    std::optional<engine::Color3B> color(const char* key) const;
    // One of `choices`; anything else is recorded and read as absent.
    std::optional<std::string> choice(const char* key, std::initializer_list<const char*> choices) const;
    // The value when it is an object or an array, else nullptr (recorded when present).
    const nlohmann::json* object(const char* key) const;
    const nlohmann::json* array(const char* key) const;

    float number(const char* key, float fallback) const { return number(key).value_or(fallback); }
    // A number above 0 (font sizes, cell sizes); anything else is recorded and gives the fallback.
    float positive(const char* key, float fallback) const;
    bool boolean(const char* key, bool fallback) const { return boolean(key).value_or(fallback); }
    std::string text(const char* key, const std::string& fallback) const { return text(key).value_or(fallback); }

    // Records every key of the object that is not in `known`.
    void checkKnown(std::initializer_list<std::initializer_list<const char*>> known) const;
    void checkKnown(const std::set<std::string>& known) const;

private:
    const nlohmann::json* find(const char* key) const;
    void wrong(const char* key, const char* expected) const;

    const nlohmann::json& object_;
    std::string place_;
    IssueList& issues_;
};

} // namespace ui
