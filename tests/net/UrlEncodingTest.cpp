/*
 * Checks percent-encoding and form bodies with tables of plain and encoded text. Encoding is
 * strict, while decoding passes through whatever is not a complete escape, so decoding undoes
 * encoding but also accepts looser input.
 */
#include "net/UrlEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEncodingTest, EncodesEveryByteButTheUnreservedOnes)
{
    // Each pair is checked in both directions. The last one gives its length, since a string built
    // from the bare literal would stop at the zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=%+", "%26%3D%25%2B"},
        {"中", "%E4%B8%AD"},
        {"[1,\"x\"]", "%5B1%2C%22x%22%5D"},
        {std::string("\0\xff", 2), "%00%FF"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(net::percentEncode(plain), encoded) << plain;
        EXPECT_EQ(net::percentDecode(encoded), plain) << encoded;
    }
}

TEST(UrlEncodingTest, DecodingLeavesAnythingButEscapesAlone)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"%e4%b8%ad", "中"},   // lower-case hex
        {"a+b", "a+b"},        // a plus sign stays a plus sign
        {"100%", "100%"},      // a lone "%" at the end
        {"%4", "%4"},          // one digit only
        {"%zz%41", "%zzA"},    // not hex, then an escape
        {"%%41", "%A"},
    };
    for (const auto& [encoded, plain] : cases)
        EXPECT_EQ(net::percentDecode(encoded), plain) << encoded;
}

TEST(UrlEncodingTest, FormBodiesSplitOnlyAtTheirOwnSeparators)
{
    const net::FormFields fields = {{"cmd", "c"}, {"sig", "a&b=c"}, {"empty", ""}, {"名", "值"}};
    const std::string body = net::formatFormBody(fields);
    EXPECT_EQ(body, "cmd=c&sig=a%26b%3Dc&empty=&%E5%90%8D=%E5%80%BC");
    EXPECT_EQ(net::parseFormBody(body), fields);
    // Empty pieces between separators are skipped, a name without "=" gets an empty value, and
    // only the first "=" splits, so "b=1=2" gives "1=2".
    EXPECT_EQ(net::parseFormBody("&a&&b=1=2&"), (net::FormFields{{"a", ""}, {"b", "1=2"}}));
    EXPECT_TRUE(net::parseFormBody("").empty());
}

} // namespace
