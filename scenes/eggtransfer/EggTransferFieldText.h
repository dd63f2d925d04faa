#pragma once
#include <string>
#include <string_view>

namespace EggTransferScene {

// What a code field shows of a text, on one line: all of a code of ordinary size, only the start of a
// longer one (a pasted text may be of any size, and laying out a long line costs every frame it is drawn).
class EggTransferFieldText {
 public:
  static constexpr std::size_t MaxShownBytes = 4096;
  static std::string Shown(std::string_view text);
};

}  // namespace EggTransferScene
