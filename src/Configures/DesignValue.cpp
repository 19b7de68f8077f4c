/*
 * Converts a field value between its two stored forms, whole number and text. number() hands text
 * to parseDecimal(), and the other readers build on number() and text(), so "150" and 150 read
 * alike.
 */
#include "Configures/DesignValue.h"

#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

#include <charconv>

namespace configures {

std::optional<std::int32_t> parseDecimal(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    // Rejects both an empty text and a lone "-".
    if (digits.empty())
        return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    std::int32_t result = 0;
    // Parses the whole text, sign included, so "-2147483648" fits; "2147483648" is out of range
    // and gives none.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return result;
}

std::optional<std::int32_t> DesignValue::number() const
{
    if (auto n = std::get_if<std::int32_t>(&value_))
        return *n;
    return parseDecimal(std::get<std::string>(value_));
}

std::string DesignValue::text() const
{
    if (auto n = std::get_if<std::int32_t>(&value_))
        return std::to_string(*n);
    return std::get<std::string>(value_);
}

std::optional<std::string> DesignValue::textOrNone() const
{
    // Only a stored number 0 means none here; the text "0" is returned as text.
    if (auto n = std::get_if<std::int32_t>(&value_); n && *n == 0)
        return std::nullopt;
    return text();
}

std::int32_t DesignValue::needNumber(std::string_view what) const
{
    if (auto n = number())
        return *n;
    throw engine::GameError("design value " + std::string(what) + " is not a number: \"" + engine::utf8::excerpt(text()) + "\"");
}

} // namespace configures
