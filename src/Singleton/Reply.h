// Read-only view of a decoded server reply (or of any JSON record the
// server sent). Elements of arrays are counted from 1, as the protocol
// texts count them: reply[2][3][1] is the first element of the third
// element of the payload. A missing element, or one of the wrong kind,
// throws engine::GameError naming the path, so a handler that meets a
// malformed reply is abandoned and reported instead of crashing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Numbers in server records arrive as numbers or as decimal texts; every
// reader converts them through these. They throw engine::GameError when the
// value is neither (what names the value in the message).
double serverNumber(const nlohmann::json& value, const std::string& what = "value");
int64_t serverInt(const nlohmann::json& value, const std::string& what = "value");
// The same without throwing: empty when the value is not a number.
std::optional<double> tryServerNumber(const nlohmann::json& value);
// A server number as a whole number, its fraction cut off. A value the
// 64-bit type cannot hold ("1e300") is refused like a value that is not a
// number: the first throws engine::GameError, the second answers empty.
int64_t serverWhole(const nlohmann::json& value, const std::string& what = "value");
std::optional<int64_t> tryServerWhole(const nlohmann::json& value);
// The same for a number already read.
std::optional<int64_t> wholeInRange(double n);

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
    // Element 2 as a text, "" when missing.
    std::string message() const;

    // A client-made failure {status, text}.
    static ServerResponse failure(const std::string& status, const std::string& text);
};
