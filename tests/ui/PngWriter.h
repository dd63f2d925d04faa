#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace waddle::test {

// Reads the current framebuffer (width x height, lower left origin) as RGBA rows from the top.
std::vector<std::uint8_t> readFramebuffer(int width, int height);
// Writes RGBA rows from the top as a PNG; an error text on failure.
std::optional<std::string> writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace waddle::test
