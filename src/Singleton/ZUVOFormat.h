// Text helpers every screen shares: packed fields taken apart, large
// numbers and durations in the client's style, the role-name check, the
// chat word mask and frame names filled from a printf-style pattern.
// Language templates ("%d"/"%s") are filled by ZUVOFormatText
// (ZUVOLanguage.h); numbers as labels show them by serverText (Reply.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Cuts the text at every separator, keeping empty pieces. None for an
// empty text or a separator of '\0'.
std::optional<std::vector<std::string>> ZUVOSplit(std::string_view text, char separator);

// The decimal digits of the whole part, most significant first; 0 gives {0}.
std::vector<int> ZUVOSplitNumber(double value);
inline std::vector<int> ZUVOCountNumber(double value) { return ZUVOSplitNumber(value); }

// Coin counters: plain below 1,000,000, then "万" (÷10,000), from
// 1,000,000,000 "亿" (÷100,000,000), always rounded down.
std::string ZUVOGetUserCoin(std::optional<double> value = std::nullopt);
// Camp figures: plain below 10,000, then "万", from 100,000,000 "亿".
std::string ZUVOGetStringByNumber(double value);

// A duration: the long form is days, hours and minutes with their unit
// words; the clock form is "HH:MM:SS" where HH counts every hour, so a
// duration of a day or more keeps its days (90,061 s is "25:01:01").
// Negative durations count as 0.
std::string ZUVOReturnTimeStr(int64_t seconds, bool clock = false);

// True when every character of the name is a digit, a Latin letter, one
// of "{|}~" or an ideograph from U+4E00 to U+9FBB. The whole text is
// checked: a zero byte, a control character or bytes that are no UTF-8
// character refuse it. An empty text passes (the caller checks emptiness).
bool ZUVOCheckStringIsNormal(std::string_view text);

// The text with every blocked word of cfg_pingbi replaced by "***".
std::string ZUVOCheckShieldWord(std::string text);

// Fills the one integer conversion of a frame-name pattern ("%d", "%02d",
// "%03d"...). A pattern without one, or with another conversion, is
// returned as it stands, so a wrong pattern shows as a missing picture
// instead of reading memory it does not own.
std::string ZUVOFormatFrameName(std::string_view pattern, int64_t number);
