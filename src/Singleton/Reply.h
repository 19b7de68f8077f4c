// The one set of readers of what the server sends.
//
// Reply: a read-only view of a decoded server reply (or of any JSON record
// the server sent). Elements of arrays are counted from 1, as the protocol
// texts count them: reply[2][3][1] is the first element of the third
// element of the payload. A missing element, or one of the wrong kind,
// throws engine::GameError naming the path, so a handler that meets a
// malformed reply is abandoned and reported instead of crashing.
//
// Record readers (ZUVORecord...): the lenient form for records a screen
// takes as they come. A record that is no object, a missing member or a
// value that is no number gives the caller's fallback (0 unless given).
//
// Numbers arrive as numbers or as decimal texts. Whole numbers name their
// rounding at every call (Whole::Floor or Whole::Truncate), and never leave
// their type's range: the strict readers reject a value outside it, those
// named server... (serverInt, serverWhole, Reply::asInt, asInt32) with a
// GameError, those named try... (tryServerWhole, tryWholeNumber,
// tryRecordWhole) by answering empty, as for a value that is no number; the
// lenient ones (wholeNumber and every reader with a fallback) clamp it to
// the nearest end of the range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

// Numbers in server records arrive as numbers or as decimal texts; every
// reader converts them through these. They throw engine::GameError when the
// value is neither (what names the value in the message). serverInt rounds
// down and rejects values beyond int64_t.
double serverNumber(const nlohmann::json& value, const std::string& what = "value");
int64_t serverInt(const nlohmann::json& value, const std::string& what = "value");
// The same without throwing: empty when the value is not a number (texts
// beyond a double's range, "nan" and "inf" are none either).
std::optional<double> tryServerNumber(const nlohmann::json& value);

// How a fraction becomes a whole number: Floor rounds down (-2.5 -> -3),
// Truncate drops the fraction (-2.5 -> -2).
enum class Whole { Floor, Truncate };

// A whole number by the rule, strictly: a GameError when the value is no
// number or lies beyond int64_t (serverInt is the Floor form). Whole numbers
// written as such (JSON integers, texts of digits) are read exactly.
int64_t serverWhole(const nlohmann::json& value, Whole rule, const std::string& what = "value");
// The same without throwing, into Int (int64_t unless named): empty when the
// value is no number or lies beyond Int.
template <class Int = int64_t>
std::optional<Int> tryServerWhole(const nlohmann::json& value, Whole rule);
template <>
std::optional<int64_t> tryServerWhole<int64_t>(const nlohmann::json& value, Whole rule);
template <class Int>
std::optional<Int> tryServerWhole(const nlohmann::json& value, Whole rule)
{
    static_assert(std::is_integral_v<Int>);
    auto whole = tryServerWhole<int64_t>(value, rule);
    if (!whole || !std::in_range<Int>(*whole))
        return std::nullopt;
    return static_cast<Int>(*whole);
}

// n rounded by the rule into Int (int64_t unless named), strictly: empty
// when n is NaN, infinite or beyond Int's range.
template <class Int = int64_t>
std::optional<Int> tryWholeNumber(double n, Whole rule)
{
    static_assert(std::is_integral_v<Int>);
    if (!std::isfinite(n))
        return std::nullopt;
    const double w = rule == Whole::Floor ? std::floor(n) : std::trunc(n);
    // max() + 1 is a power of two and min() zero or a negative one, so the
    // double holds both exactly; every whole double between converts.
    constexpr double above = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    if (w >= above || w < static_cast<double>(std::numeric_limits<Int>::min()))
        return std::nullopt;
    return static_cast<Int>(w);
}

// n rounded by the rule into Int (int64_t unless named), clamped to Int's
// range; NaN gives fallback.
template <class Int = int64_t>
Int wholeNumber(double n, Whole rule, std::type_identity_t<Int> fallback = 0)
{
    static_assert(std::is_integral_v<Int>);
    if (std::isnan(n))
        return fallback;
    if (auto w = tryWholeNumber<Int>(n, rule))
        return *w;
    return n > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

// The most code points a text of a reply keeps: more than any label, prompt,
// mail or notice shows, so a huge text costs no more than that once read.
inline constexpr size_t kReplyTextLength = 2000;

// A reply's text as JSON, every text in it (at any depth) cut to
// kReplyTextLength code points; discarded when the text is no JSON.
nlohmann::json parseReply(std::string_view body);

// A member of a record; null when the record is no object or lacks it.
const nlohmann::json& ZUVORecordField(const nlohmann::json& record, const char* key);
// Element n of a list, counted from 1 as Reply counts; null when the value
// is no list or has no element n.
const nlohmann::json& ZUVOListElement(const nlohmann::json& list, int64_t n);
// A value as a number; fallback when it is none.
double ZUVONumberOr(const nlohmann::json& value, double fallback = 0);
// A value as a whole number by the rule (clamped); fallback when it is none.
template <class Int = int64_t>
Int ZUVOWholeOr(const nlohmann::json& value, Whole rule, std::type_identity_t<Int> fallback = 0)
{
    if (auto whole = tryServerWhole(value, rule)) {
        if (std::cmp_less(*whole, std::numeric_limits<Int>::min()))
            return std::numeric_limits<Int>::min();
        if (std::cmp_greater(*whole, std::numeric_limits<Int>::max()))
            return std::numeric_limits<Int>::max();
        return static_cast<Int>(*whole);
    }
    auto n = tryServerNumber(value);
    return n ? wholeNumber<Int>(*n, rule, fallback) : fallback;
}
// A number member of a record; fallback when missing or not a number.
double ZUVORecordNumber(const nlohmann::json& record, const char* key, double fallback = 0);
// A whole-number member of a record by the rule (clamped); fallback when
// missing or not a number.
template <class Int = int64_t>
Int ZUVORecordWhole(const nlohmann::json& record, const char* key, Whole rule, std::type_identity_t<Int> fallback = 0)
{
    return ZUVOWholeOr<Int>(ZUVORecordField(record, key), rule, fallback);
}
// The same strictly: empty when the member is missing, no number or beyond
// Int's range.
template <class Int = int64_t>
std::optional<Int> tryRecordWhole(const nlohmann::json& record, const char* key, Whole rule)
{
    return tryServerWhole<Int>(ZUVORecordField(record, key), rule);
}
// A text member of a record as a label shows it (numbers in their shortest
// form); fallback when missing or neither a text nor a number.
std::string ZUVORecordText(const nlohmann::json& record, const char* key, const std::string& fallback = "");

// A value as the text a label shows: texts as they stand, whole numbers
// without a fraction, other numbers in their shortest form (at most 14
// significant digits).
std::string serverText(const nlohmann::json& value, const std::string& what = "value");

class Reply {
public:
    Reply();
    // name heads the paths in failure messages.
    explicit Reply(nlohmann::json value, std::string name = "reply");

    // Element n (1-based) of an array.
    Reply operator[](int n) const;
    // Member of an object.
    Reply operator[](const std::string& key) const;
    Reply operator[](const char* key) const { return (*this)[std::string(key)]; }

    bool has(int n) const;
    bool has(const std::string& key) const;
    // Number of elements of an array or members of an object; 0 otherwise.
    size_t size() const;

    bool isArray() const { return json().is_array(); }
    // This value, which must be a list: a GameError naming the path when it
    // is none.
    const Reply& list() const;
    bool isObject() const { return json().is_object(); }
    bool isNull() const { return json().is_null(); }

    double asNumber() const;
    int64_t asInt() const;
    int asInt32() const;
    std::string asText() const;
    bool asBool() const;

    const nlohmann::json& json() const { return *node_; }
    const std::string& path() const { return path_; }

private:
    Reply(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string path);
    [[noreturn]] void fail(const std::string& what) const;

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* node_;
    std::string path_;
};

// The decoded reply of one server call: [1] status (1 or "1" = success),
// [2] payload or the message to show.
class ServerResponse : public Reply {
public:
    ServerResponse() = default;
    explicit ServerResponse(nlohmann::json value) : Reply(std::move(value), "reply") {}

    // Element 1 compared as a number; false for anything unreadable.
    bool succeeded() const;
    // Element 2 as a text, its start only, "" when missing.
    std::string message() const;

    // A client-made failure {status, text}.
    static ServerResponse failure(const std::string& status, const std::string& text);
};

// The grant test of a payload: its element 1 is 1 (as a number or a text).
bool ZUVOPayloadGranted(const Reply& payload);
// What a payload says: element 2 as a text, its start only (as message()),
// "" when the list has none; a GameError when the payload is no list or
// element 2 is a list, a record or null.
std::string ZUVOPayloadMessage(const Reply& payload);
// The common test of a server reply: handled (element 1 is 1) and granted
// (element 1 of the payload is 1).
bool ZUVOReplyGranted(const ServerResponse& reply);
