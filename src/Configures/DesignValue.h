// One field value of a design table: a whole number or a text. The same field
// may hold 150 in one row and "150" in another, so readers convert through
// number()/text() instead of asking which kind it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace configures {

class DesignValue {
public:
    DesignValue() = default;
    DesignValue(std::int32_t number) : value_(number) {}
    DesignValue(std::string text) : value_(std::move(text)) {}

    bool isNumber() const { return std::holds_alternative<std::int32_t>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }

    // The number, or the number a text of decimal digits (optional leading "-")
    // spells; none for any other text.
    std::optional<std::int32_t> number() const;

    // The text, or the decimal digits of the number.
    std::string text() const;

    // A text field that holds the number 0 means "none": the text, or none.
    std::optional<std::string> textOrNone() const;

    // number(), or engine::GameError naming `what` when it is none.
    std::int32_t needNumber(std::string_view what) const;

    bool operator==(const DesignValue& other) const = default;

private:
    std::variant<std::int32_t, std::string> value_{0};
};

// Reads a whole decimal number (optional leading "-") that fits in 32 bits.
std::optional<std::int32_t> parseDecimal(std::string_view text);

} // namespace configures
