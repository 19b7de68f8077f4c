/*
 * Turns the server's JSON into checked values. Text enters through parseReply; a handler then
 * walks the tree with Reply, whose views share one immutable root and carry the path their errors
 * quote. Numbers go through tryServerNumber, or through exactWhole first where a whole number is
 * wanted. The strict readers add a GameError to that result, and the ZUVO... readers with a
 * fallback substitute the caller's value. The status and grant tests at the end combine both
 * styles, checking with has before they index.
 */
#include "Singleton/Reply.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

namespace {

// Decimal text as a number: optional blanks around, optional sign, digits
// with an optional fraction and exponent. Anything else is not a number.
std::optional<double> parseDecimal(const std::string& text)
{
    // std::from_chars takes neither leading blanks nor a plus sign, so both are stripped by hand
    // first.
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return std::nullopt;
    size_t end = text.find_last_not_of(" \t\r\n") + 1;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    if (*first == '+')
        ++first;
    double out = 0;
    auto [ptr, ec] = std::from_chars(first, last, out);
    // ptr short of last means trailing characters, as in "12abc". from_chars also accepts "inf"
    // and "nan", which the finite test turns away.
    if (ec != std::errc() || ptr != last || !std::isfinite(out))
        return std::nullopt;
    return out;
}

std::string describeKind(const nlohmann::json& v)
{
    return v.type_name();
}

// A text value as an error quotes it: its start only, however long it is.
std::string quoted(const nlohmann::json& text)
{
    return "\"" + engine::utf8::excerpt(text.get_ref<const std::string&>()) + "\"";
}

// A whole number written as one, exactly: a JSON integer or a text of digits
// with an optional sign. Beyond int64_t, outOfRange is set instead.
std::optional<int64_t> exactWhole(const nlohmann::json& value, bool& outOfRange)
{
    outOfRange = false;
    // Must come before the integer test: is_number_integer is also true for unsigned values, and
    // get<int64_t> would wrap a large one to a negative number.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
        outOfRange = true;
        return std::nullopt;
    }
    if (value.is_number_integer())
        return value.get<int64_t>();
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    int64_t whole = 0;
    auto [ptr, ec] = std::from_chars(first, last, whole);
    // "12.5" and "1e3" stop at the point and the e, so they leave here without outOfRange and the
    // caller reads them as decimals. An oversized run of digits is still consumed to its end and
    // reaches the range test below.
    if (first == last || ptr != last)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range)
        outOfRange = true;
    if (ec != std::errc())
        return std::nullopt;
    return whole;
}

// A server's message as a prompt shows it: its start only, as an error
// quotes a value, so a refusal of any length makes a prompt the window holds.
std::string messageText(std::string_view text)
{
    std::string shown = engine::utf8::cut(text, 100);
    // Sizes are in bytes; a smaller one means something was cut, so a text that fits gets no
    // ellipsis.
    if (shown.size() < text.size())
        shown += "…";
    return shown;
}

} // namespace

std::optional<double> tryServerNumber(const nlohmann::json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return parseDecimal(value.get_ref<const std::string&>());
    return std::nullopt;
}

double serverNumber(const nlohmann::json& value, const std::string& what)
{
    if (auto n = tryServerNumber(value))
        return *n;
    throw engine::GameError(what + " is not a number: " + (value.is_string() ? quoted(value) : describeKind(value)));
}

int64_t serverInt(const nlohmann::json& value, const std::string& what)
{
    return serverWhole(value, Whole::Floor, what);
}

template <>
std::optional<int64_t> tryServerWhole<int64_t>(const nlohmann::json& value, Whole rule)
{
    // Whole numbers exactly, also beyond the precision of a double.
    bool outOfRange = false;
    if (auto whole = exactWhole(value, outOfRange))
        return whole;
    // Falling through to the double would accept some of these: "-9223372036854775809" rounds to
    // -2^63 there, which passes the range test as a wrong value.
    if (outOfRange)
        return std::nullopt;
    auto n = tryServerNumber(value);
    return n ? tryWholeNumber(*n, rule) : std::nullopt;
}

int64_t serverWhole(const nlohmann::json& value, Whole rule, const std::string& what)
{
    if (auto whole = tryServerWhole<int64_t>(value, rule))
        return *whole;
    serverNumber(value, what); // a value that is no number says so
    throw engine::GameError(what + " is out of range: " + (value.is_string() ? quoted(value) : value.dump()));
}

const nlohmann::json& ZUVOListElement(const nlohmann::json& list, int64_t n)
{
    // A null that lives as long as the program, so a reference can be returned for a missing
    // element and passed straight on to another reader.
    static const nlohmann::json none;
    // Testing n < 1 first keeps n - 1 from wrapping when n is 0.
    if (!list.is_array() || n < 1 || static_cast<uint64_t>(n) > list.size())
        return none;
    return list[static_cast<size_t>(n - 1)];
}

const nlohmann::json& ZUVORecordField(const nlohmann::json& record, const char* key)
{
    static const nlohmann::json none;
    if (!record.is_object())
        return none;
    auto it = record.find(key);
    return it == record.end() ? none : *it;
}

double ZUVONumberOr(const nlohmann::json& value, double fallback)
{
    return tryServerNumber(value).value_or(fallback);
}

double ZUVORecordNumber(const nlohmann::json& record, const char* key, double fallback)
{
    return ZUVONumberOr(ZUVORecordField(record, key), fallback);
}

nlohmann::json parseReply(std::string_view body)
{
    // Each text is cut as it is read, so no huge copy of it is ever kept.
    auto bound = [](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        // Member names come as key events, so they keep their full length.
        if (event == nlohmann::json::parse_event_t::value && parsed.is_string()) {
            auto& text = parsed.get_ref<std::string&>();
            if (text.size() > kReplyTextLength)
                text = engine::utf8::cut(text, kReplyTextLength);
        }
        return true;
    };
    // With false the parser does not throw on bad text: the discarded value it gives is neither
    // list nor record, so Reply::has answers false for it.
    return nlohmann::json::parse(body, bound, false);
}

std::string ZUVORecordText(const nlohmann::json& record, const char* key, const std::string& fallback)
{
    const nlohmann::json& v = ZUVORecordField(record, key);
    // The kind is tested first so that serverText cannot throw here; a boolean, which serverText
    // would accept, gives the fallback.
    return v.is_string() || v.is_number() ? serverText(v) : fallback;
}

std::string serverText(const nlohmann::json& value, const std::string& what)
{
    if (value.is_string())
        return value.get<std::string>();
    // Integers go before the general number case: "%.14g" would print 100000000000001 as 1e+14.
    if (value.is_number_integer())
        return std::to_string(value.get<int64_t>());
    if (value.is_number()) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14g", value.get<double>());
        return buf;
    }
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    throw engine::GameError(what + " is not a text: " + describeKind(value));
}

Reply::Reply() : Reply(nlohmann::json()) {}

// node_ is read from root_, so root_ must stay declared before node_ in the class.
Reply::Reply(nlohmann::json value, std::string name)
    : root_(std::make_shared<const nlohmann::json>(std::move(value))), node_(root_.get()), path_(std::move(name))
{
}

// Sharing the root lets an element outlive the Reply it was taken from.
Reply::Reply(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string path)
    : root_(std::move(root)), node_(node), path_(std::move(path))
{
}

void Reply::fail(const std::string& what) const
{
    throw engine::GameError(path_ + ": " + what);
}

const Reply& Reply::list() const
{
    if (!node_->is_array())
        throw engine::GameError(path_ + " is " + describeKind(*node_) + ", not a list");
    return *this;
}

Reply Reply::operator[](int n) const
{
    // Built before the checks so that an error names the element asked for, as in "reply[2][3]:
    // reply[2] is null, not a list".
    std::string sub = path_ + "[" + std::to_string(n) + "]";
    if (!node_->is_array())
        throw engine::GameError(sub + ": " + path_ + " is " + describeKind(*node_) + ", not a list");
    if (n < 1 || static_cast<size_t>(n) > node_->size())
        throw engine::GameError(sub + ": missing (the list has " + std::to_string(node_->size()) + " elements)");
    return Reply(root_, &(*node_)[static_cast<size_t>(n - 1)], std::move(sub));
}

Reply Reply::operator[](const std::string& key) const
{
    std::string sub = path_ + "." + key;
    if (!node_->is_object())
        throw engine::GameError(sub + ": " + path_ + " is " + describeKind(*node_) + ", not a record");
    auto it = node_->find(key);
    if (it == node_->end())
        throw engine::GameError(sub + ": missing");
    return Reply(root_, &*it, std::move(sub));
}

bool Reply::has(int n) const
{
    // The same bounds as operator[], so an index accepted here does not throw there.
    return node_->is_array() && n >= 1 && static_cast<size_t>(n) <= node_->size();
}

bool Reply::has(const std::string& key) const
{
    return node_->is_object() && node_->contains(key);
}

size_t Reply::size() const
{
    return node_->is_array() || node_->is_object() ? node_->size() : 0;
}

double Reply::asNumber() const
{
    return serverNumber(*node_, path_);
}

int64_t Reply::asInt() const
{
    return serverInt(*node_, path_);
}

int Reply::asInt32() const
{
    int64_t v = asInt();
    // asInt has already rounded down and checked int64_t; 3000000000 passes there and fails here.
    if (v > INT32_MAX || v < INT32_MIN)
        fail("out of range");
    return static_cast<int>(v);
}

std::string Reply::asText() const
{
    return serverText(*node_, path_);
}

bool Reply::asBool() const
{
    if (node_->is_boolean())
        return node_->get<bool>();
    // The text "0" is false and "0.5" true, while the text "true" is no number and throws.
    return asNumber() != 0;
}

bool ServerResponse::succeeded() const
{
    if (!has(1))
        return false;
    auto n = tryServerNumber((*this)[1].json());
    // 1, "1" and " 1.0 " succeed; a JSON true does not, since booleans are no numbers here.
    return n && *n == 1;
}

std::string ServerResponse::message() const
{
    if (!has(2))
        return "";
    // The temporary Reply ends with this line, but v stays valid because this object holds the
    // same root.
    const auto& v = (*this)[2].json();
    if (v.is_string() || v.is_number())
        return messageText(serverText(v));
    return "";
}

ServerResponse ServerResponse::failure(const std::string& status, const std::string& text)
{
    // The status is stored as given, so passing "1" would make succeeded() true.
    return ServerResponse(nlohmann::json::array({status, text}));
}

bool ZUVOPayloadGranted(const Reply& payload)
{
    // An empty optional never equals 1.0, so an unreadable element counts as not granted.
    return payload.has(1) && tryServerNumber(payload[1].json()) == 1.0;
}

std::string ZUVOPayloadMessage(const Reply& payload)
{
    // A payload that is no list is damaged, not silent.
    if (payload.isArray() && !payload.has(2))
        return "";
    // For a payload that is no list, the indexing itself throws, where ServerResponse::message
    // would answer "".
    return messageText(payload[2].asText());
}

bool ZUVOReplyGranted(const ServerResponse& reply)
{
    // The order matters: reply[2] throws when missing, so has(2) must be tested before it.
    return reply.succeeded() && reply.has(2) && ZUVOPayloadGranted(reply[2]);
}
