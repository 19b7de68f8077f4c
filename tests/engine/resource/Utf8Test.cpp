/*
 * Checks that count, cut and substr work by code points rather than bytes, and that decode and
 * encode cope with damaged and intact text.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace utf8 = engine::utf8;

TEST(Utf8Test, CountAndCutByCodePoints)
{
    struct Case {
        std::string text;
        size_t count;
        size_t cutAt;
        std::string cut;
    };
    // The four-byte emoji counts as one, so cutting "a😀b" at 2 keeps five bytes. A cut beyond the
    // end, 9 of 2, returns the whole text.
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"三国志", 3, 2, "三国"},
        {"Lv9级", 4, 3, "Lv9"},
        {"a😀b", 3, 2, "a😀"},
        {"多多", 2, 9, "多多"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::count(c.text), c.count) << c.text;
        EXPECT_EQ(utf8::cut(c.text, c.cutAt), c.cut) << c.text;
    }
    EXPECT_EQ(utf8::substr("一二三四", 1, 2), "二三");
    EXPECT_EQ(utf8::substr("一二三四", 3), "四");
}

TEST(Utf8Test, DamagedBytesNeverSwallowTheNextCharacter)
{
    // A lead byte without its continuation, a stray continuation, an overlong
    // form and a truncated tail: every bad byte becomes one replacement.
    std::string text = std::string("\xE4") + "a" + "\x80" + "\xC0\xAF" + "中" + "\xE4\xB8";
    auto cps = utf8::decode(text);
    // In order: E4 gives one replacement, 80 one, C0 AF two, and the tail E4 B8 two; 'a' and '中'
    // survive between them.
    std::vector<char32_t> want = {utf8::kReplacement, 'a', utf8::kReplacement, utf8::kReplacement, utf8::kReplacement,
                                  U'中', utf8::kReplacement, utf8::kReplacement};
    EXPECT_EQ(cps, want);
    EXPECT_EQ(utf8::encode(utf8::decode("汉字 ok")), "汉字 ok");
}
