#pragma once
// The inline coin pictures of the game's rich texts.
namespace Common {

struct EmojiTag {
  static constexpr const char* Coin = "<sprite=\"coin01ui\" index=0>";
  static constexpr const char* RareCoin = "<sprite=\"coin02ui\" index=0>";
};

}  // namespace Common
