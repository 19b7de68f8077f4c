// UTF-8 helpers that work in whole code points, so no cut splits a character.
// Bytes that are not valid UTF-8 count as one U+FFFD each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at byte offset pos and moves pos past it.
char32_t next(std::string_view text, size_t& pos);
std::vector<char32_t> decode(std::string_view text);
std::string encode(char32_t cp);
std::string encode(const std::vector<char32_t>& cps);
size_t count(std::string_view text);
// The first n code points.
std::string cut(std::string_view text, size_t n);
// n code points from code point start.
std::string substr(std::string_view text, size_t start, size_t n = std::string::npos);
// Byte offset of code point index (text.size() when past the end).
size_t byteOffset(std::string_view text, size_t index);

// The text as an error or a log line quotes it: whole when it has at most
// n code points, else its first n followed by "..." and its length in bytes,
// so a huge value never makes a huge message.
std::string excerpt(std::string_view text, size_t n = 40);

// Scripts that wrap between any two characters rather than at spaces.
bool isCjk(char32_t cp);

} // namespace engine::utf8
