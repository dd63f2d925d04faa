#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Code points of UTF-8 text; a bad byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t cp);
std::size_t codePointCount(std::string_view text);
// The first `count` code points of the text.
std::string firstCodePoints(std::string_view text, std::size_t count);

}  // namespace engine::ui
