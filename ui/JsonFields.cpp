/*
 * Parses JSON text and reads typed values from an object, adding problems to an IssueList with
 * their place instead of throwing, so one pass can gather several. The typed readers look a key up
 * through find, check its type and report a mismatch through wrong. An absent key yields an empty
 * result and no issue, so the return value alone does not tell absent from wrong. checkKnown works
 * the other way round and reports keys the caller did not list.
 */
#include "ui/JsonFields.h"

#include <cmath>
#include <cstring>

namespace ui {

using nlohmann::json;

std::string textPlace(const std::string& text, size_t offset)
{
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte character such as "é"
            // moves the column by one.
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<json> parseJsonText(const std::string& text, IssueList& issues)
{
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // e.byte is 1-based: the character where reading stopped.
        // Keep the description, not the library's own prefix and position.
        std::string what = e.what();
        auto at = what.find("parse error");
        // The text wanted follows the first ": " after "parse error"; searching from there passes
        // over the bracketed prefix. If either mark is absent, the whole message is kept.
        auto cut = at == std::string::npos ? std::string::npos : what.find(": ", at);
        // A byte of 3 becomes offset 2. A byte of 0 stays 0, as subtracting would wrap round to a
        // huge offset.
        issues.add(textPlace(text, e.byte > 0 ? e.byte - 1 : 0),
                   cut == std::string::npos ? what : what.substr(cut + 2));
        return std::nullopt;
    }
}

JsonFields::JsonFields(const json& object, std::string place, IssueList& issues)
    : object_(object), place_(std::move(place)), issues_(issues)
{
    // Reported once here; find and checkKnown then quietly treat a non-object as having no keys.
    if (!object_.is_object())
        issues_.add(place_, "expected an object");
}

const json* JsonFields::find(const char* key) const
{
    if (!object_.is_object())
        return nullptr;
    auto it = object_.find(key);
    // An explicit null counts as absent, so it raises no type issue.
    if (it == object_.end() || it->is_null())
        return nullptr;
    return &*it;
}

bool JsonFields::has(const char* key) const { return find(key) != nullptr; }

std::string JsonFields::placeOf(const std::string& key) const
{
    // At the root the place is empty and the key stands alone; otherwise "panel" and "size" give
    // "panel/size".
    return place_.empty() ? key : place_ + "/" + key;
}

void JsonFields::wrong(const char* key, const char* expected) const
{
    issues_.add(placeOf(key), std::string("expected ") + expected);
}

std::optional<float> JsonFields::number(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_number()) {
        wrong(key, "a number");
        return std::nullopt;
    }
    return v->get<float>();
}

// Falls back for an absent key without an issue, and for 0 or less with one. A value of the wrong
// type was already reported by number, so it is not reported twice.
float JsonFields::positive(const char* key, float fallback) const
{
    auto v = number(key);
    if (!v)
        return fallback;
    if (*v > 0)
        return *v;
    wrong(key, "a number above 0");
    return fallback;
}

std::optional<int64_t> JsonFields::integer(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    if (v->is_number_integer())
        return v->get<int64_t>();
    if (v->is_number_float()) {
        double d = v->get<double>();
        // A float with no fraction is accepted: 3.0 gives 3, while 3.5 is reported. The bound
        // stays just under 2^63 (about 9.22e18), beyond which the cast would be undefined.
        if (std::floor(d) == d && std::fabs(d) < 9.2e18)
            return static_cast<int64_t>(d);
    }
    wrong(key, "a whole number");
    return std::nullopt;
}

std::optional<bool> JsonFields::boolean(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean()) {
        wrong(key, "true or false");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<std::string> JsonFields::text(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string()) {
        wrong(key, "a text");
        return std::nullopt;
    }
    return v->get<std::string>();
}

namespace {

// Fills out only from a list of exactly count numbers. On failure out may be partly written or
// untouched, so callers must not read it.
bool numbers(const json& v, size_t count, float* out)
{
    if (!v.is_array() || v.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (!v[i].is_number())
            return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

} // namespace

std::optional<engine::Vec2> JsonFields::vec2(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    float n[2];
    if (!numbers(*v, 2, n)) {
        wrong(key, "[x, y]");
        return std::nullopt;
    }
    return engine::Vec2{n[0], n[1]};
}

std::optional<engine::Size> JsonFields::size(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    float n[2];
    // The values are compared only after numbers succeeds, since n is uninitialised before that.
    // Zero is allowed.
    if (!numbers(*v, 2, n) || n[0] < 0 || n[1] < 0) {
        wrong(key, "[width, height], not negative");
        return std::nullopt;
    }
    return engine::Size{n[0], n[1]};
}

std::optional<engine::Rect> JsonFields::rect(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    float n[4];
    // Unlike size, this accepts a negative width or height.
    if (!numbers(*v, 4, n)) {
        wrong(key, "[x, y, width, height]");
        return std::nullopt;
    }
    return engine::Rect{n[0], n[1], n[2], n[3]};
}

std::optional<engine::Color3B> JsonFields::color(const char* key) const
{
    const json* v = find(key);
    if (!v)
        return std::nullopt;
    float n[3];
    // The range is checked before the casts, because converting a float outside 0-255 to uint8_t
    // is undefined. Fractions are cut off: 127.9 becomes 127.
    if (!numbers(*v, 3, n) || n[0] < 0 || n[1] < 0 || n[2] < 0 || n[0] > 255 || n[1] > 255 || n[2] > 255) {
        wrong(key, "[r, g, b] of 0-255");
        return std::nullopt;
    }
    return engine::Color3B{static_cast<uint8_t>(n[0]), static_cast<uint8_t>(n[1]), static_cast<uint8_t>(n[2])};
}

std::optional<std::string> JsonFields::choice(const char* key, std::initializer_list<const char*> choices) const
{
    auto value = text(key);
    if (!value)
        return std::nullopt;
    std::string list;
    for (const char* c : choices) {
        // The match is exact, including case. The list for the message grows along the way and is
        // complete only when no choice matched.
        if (*value == c)
            return value;
        list += list.empty() ? "" : ", ";
        list += std::string("\"") + c + "\"";
    }
    wrong(key, ("one of " + list).c_str());
    return std::nullopt;
}

// Returns a pointer to the stored value, not a copy, so it must not outlive the JSON it points
// into. Null means absent or not an object, and only the second adds an issue.
const json* JsonFields::object(const char* key) const
{
    const json* v = find(key);
    if (v && !v->is_object()) {
        wrong(key, "an object");
        return nullptr;
    }
    return v;
}

const json* JsonFields::array(const char* key) const
{
    const json* v = find(key);
    // An empty list passes and comes back as a non-null pointer, distinct from an absent key.
    if (v && !v->is_array()) {
        wrong(key, "a list");
        return nullptr;
    }
    return v;
}

void JsonFields::checkKnown(std::initializer_list<std::initializer_list<const char*>> known) const
{
    if (!object_.is_object())
        return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        bool found = false;
        // A key in any group is enough, so callers can combine a shared list with their own. Keys
        // whose value is null are checked too.
        for (const auto& group : known)
            for (const char* k : group)
                found = found || it.key() == k;
        if (!found)
            issues_.add(placeOf(it.key()), "unknown key");
    }
}

} // namespace ui

namespace ui {

// Same check against a ready-made set, for key lists put together at run time.
void JsonFields::checkKnown(const std::set<std::string>& known) const
{
    if (!object_.is_object())
        return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!known.count(it.key()))
            issues_.add(placeOf(it.key()), "unknown key");
}

} // namespace ui
