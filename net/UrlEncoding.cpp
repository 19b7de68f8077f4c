/*
 * Escapes and unescapes text byte by byte, and builds and reads key=value bodies on top of that.
 * Bodies are cut at "&" and "=" before their parts are decoded, so a separator inside a key or
 * value survives as its escape. For example, the field ("a", "1&2") is written as a=1%262 and
 * reads back unchanged.
 */
#include "net/UrlEncoding.h"

namespace net {

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string percentEncode(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because a negative char would give a negative index below: byte 0xE9 must pick
        // digits 14 and 9 for "%E9".
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

std::string percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" stays as it is. After a bad
        // escape only the "%" is passed, so "%%41" gives "%A".
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

FormFields parseFormBody(std::string_view body)
{
    FormFields fields;
    size_t start = 0;
    // After the last piece start is body.size() + 1, which ends the loop; an empty body gives one
    // empty piece.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view piece = body.substr(start, end - start);
        if (!piece.empty()) {
            // Only the first "=" splits: "a=b=c" is key "a" with value "b=c".
            size_t eq = piece.find('=');
            if (eq == std::string_view::npos)
                fields.emplace_back(percentDecode(piece), std::string());
            else
                fields.emplace_back(percentDecode(piece.substr(0, eq)), percentDecode(piece.substr(eq + 1)));
        }
        start = end + 1;
    }
    return fields;
}

std::string formatFormBody(const FormFields& fields)
{
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty())
            out.push_back('&');
        out += percentEncode(key);
        out.push_back('=');
        out += percentEncode(value);
    }
    return out;
}

} // namespace net
