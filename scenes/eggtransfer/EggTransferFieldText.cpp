#include "scenes/eggtransfer/EggTransferFieldText.h"

namespace EggTransferScene {

std::string EggTransferFieldText::Shown(std::string_view text) {
  std::string shown;
  if (text.size() <= MaxShownBytes) {
    shown = text;
  } else {
    std::size_t cut = MaxShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    shown = std::string(text.substr(0, cut)) + "…";
  }
  // One line: line ends and other control characters show as blanks.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return shown;
}

}  // namespace EggTransferScene
