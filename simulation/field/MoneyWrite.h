#pragma once

namespace HomeScene {

// The write of the normal balance that meals and coins batch.
struct MoneyWrite {
  static constexpr const char* LogHead = "所持金セーブ ノーマルコイン: ";
  // Writes the store and logs the balance written.
  static void WriteNormalBalance();
};

}  // namespace HomeScene
