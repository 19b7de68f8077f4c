/*
 * Turns numbers, durations and packed strings into the text that screens show, and checks or masks
 * text typed by players. The functions work on their arguments alone, except that the coin counter
 * falls back to the user's own coins, the long duration takes its unit words from the language
 * table and the mask reads its words from cfg_pingbi.
 */
#include "Singleton/ZUVOFormat.h"

#include <cmath>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/text/Utf8.h"

// N separators always give N + 1 pieces: "a,,b," cut at ',' gives "a", "", "b" and "".
std::optional<std::vector<std::string>> ZUVOSplit(std::string_view text, char separator)
{
    if (text.empty() || separator == '\0')
        return std::nullopt;
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The sign and fraction are dropped, so -305.9 gives {3, 0, 5}. Infinity and NaN give {0}.
std::vector<int> ZUVOSplitNumber(double value)
{
    const double whole = std::fabs(std::trunc(value));
    // Every finite double is a whole number's exact digits in "%.0f".
    char buf[320];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    const std::string digits = !std::isfinite(whole) || whole < 1 ? "0" : buf;
    std::vector<int> out;
    for (char c : digits)
        out.push_back(c - '0');
    return out;
}

namespace {

// Floors before printing because "%.0f" alone rounds to nearest: 199.9999 must show as 199, not
// 200.
std::string wholeText(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.0f", std::floor(v));
    return buf;
}

} // namespace

std::string ZUVOGetUserCoin(std::optional<double> value)
{
    double v = value ? *value : static_cast<double>(User::getInstance().ucoin);
    if (v < 1000000)
        return wholeText(v);
    // 1,234,567 shows as 123万; 999,999,999 still falls here and shows as 99999万, while one more
    // coin gives 10亿.
    if (v < 1000000000)
        return wholeText(v / 10000) + "万";
    return wholeText(v / 100000000) + "亿";
}

std::string ZUVOGetStringByNumber(double value)
{
    double v = std::floor(value);
    if (v < 10000)
        return wholeText(v);
    if (v < 100000000)
        return wholeText(v / 10000) + "万";
    return wholeText(v / 100000000) + "亿";
}

std::string ZUVOReturnTimeStr(int64_t seconds, bool clock)
{
    if (seconds < 0)
        seconds = 0;
    int64_t h = seconds / 3600;
    int64_t m = (seconds % 3600) / 60;
    int64_t s = seconds - 3600 * h - 60 * m;
    if (clock) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                      static_cast<long long>(s));
        return buf;
    }
    // Only the long form splits off days: 90,061 s has h = 25, which becomes 1 day and 1 hour, and
    // the leftover second is not shown.
    int64_t d = h / 24;
    h -= 24 * d;
    return ZUVOGetLanguage("ID3391") + std::to_string(d) + ZUVOGetLanguage("ID3387") + std::to_string(h) +
           ZUVOGetLanguage("ID3390") + std::to_string(m) + ZUVOGetLanguage("ID3388");
}

bool ZUVOCheckStringIsNormal(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        char32_t cp = engine::utf8::next(text, pos);
        // The bytes consumed choose the rule: one byte for ASCII, three for ideographs. Characters
        // of two or four bytes, such as accented letters or emoji, are refused.
        size_t length = pos - start;
        if (length == 1) {
            bool ok = (cp >= 48 && cp <= 57) || (cp >= 65 && cp <= 90) || (cp >= 97 && cp <= 126);
            if (!ok)
                return false;
        } else if (length == 3) {
            if (cp < 0x4E00 || cp > 0x9FBB)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

std::string ZUVOCheckShieldWord(std::string text)
{
    configures::designTable("cfg_pingbi").forEachRow([&](const std::string&, const configures::DesignRow& row) {
        auto word = row.text("name");
        // An empty word would match at every position and the loop would never end.
        if (!word || word->empty())
            return;
        size_t at = 0;
        while ((at = text.find(*word, at)) != std::string::npos) {
            text.replace(at, word->size(), "***");
            // Resumes behind the mask, so a blocked word made of asterisks cannot match its own
            // replacement forever.
            at += 3;
        }
    });
    return text;
}

std::string ZUVOFormatFrameName(std::string_view pattern, int64_t number)
{
    size_t at = pattern.find('%');
    if (at == std::string_view::npos)
        return std::string(pattern);
    size_t i = at + 1;
    bool zero = i < pattern.size() && pattern[i] == '0';
    if (zero)
        ++i;
    size_t width = 0;
    // The width stops growing at three significant digits, so it stays below 1000; a further digit
    // then fails the 'd' test below.
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && width < 100)
        width = width * 10 + static_cast<size_t>(pattern[i++] - '0');
    if (i >= pattern.size() || pattern[i] != 'd' || pattern.find('%', i + 1) != std::string_view::npos)
        return std::string(pattern);
    // The magnitude as unsigned: -2^63 has no positive int64_t.
    std::string digits = std::to_string(number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number));
    std::string padded = digits.size() < width ? std::string(width - digits.size(), zero ? '0' : ' ') + digits : digits;
    // With zero padding the sign takes the place of one zero: -7 in "%03d" is padded to "007" and
    // becomes "-07".
    if (number < 0)
        padded = (zero && digits.size() < width ? "-" + padded.substr(1) : "-" + padded);
    return std::string(pattern.substr(0, at)) + padded + std::string(pattern.substr(i + 1));
}
