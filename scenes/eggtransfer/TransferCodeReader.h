#pragma once
// Reading a pasted egg code, the same way for the screen and the command line: the size, the digest, the
// transfer JSON and every record, with the error line the player sees when the code is refused.
#include <optional>
#include <string>
#include <string_view>

#include "scenes/eggtransfer/TransferData.h"

namespace EggTransferScene {

class TransferCodeReader {
 public:
  // Enough for the largest colony a code may carry (1,000 penguins with long names); a longer text is
  // refused before it is read, hashed or shown.
  static constexpr std::size_t MaxCodeBytes = 256 * 1024;

  enum class Error { None, Hash, Decode, Instance };
  static constexpr const char* ErrorHash = "Error:000";
  static constexpr const char* ErrorDecode = "Error:001";
  static constexpr const char* ErrorInstance = "Error:002";
  static constexpr const char* WarningSkipHash = "Warning: a01";

  struct Reading {
    Error error = Error::None;
    std::optional<TransferData::PopulationData> data;  // set exactly when error is None
    std::string reason;                                 // what was wrong, for the log and the command line
  };

  // Reads a code; with skipHashCheck a digest that differs lets the reading go on. Writes the reading's log
  // lines. Blanks and line ends around the code (a pasted line often brings them) are not part of it.
  static Reading Read(std::string_view code, bool skipHashCheck);
  // "Error:000" and so on; empty for Error::None.
  static const char* ErrorLine(Error error);
  // The start of a long text and its size, for log lines.
  static std::string Shortened(std::string_view text);
};

}  // namespace EggTransferScene
