/*
 * Turns a pasted text into transfer records or into a refusal with a reason. Read checks the size,
 * trims the text, has EggCode compare the digest and TransferRecordCheck parse the records, and
 * stops at the first failure. Nothing is kept between calls.
 */
#include "scenes/eggtransfer/TransferCodeReader.h"

#include "engine/core/Log.h"
#include "framework/eggcode/EggCode.h"
#include "scenes/eggtransfer/TransferRecordCheck.h"

namespace EggTransferScene {

namespace {

constexpr std::size_t kLoggedChars = 160;

// Blanks inside the code stay. For " ab\n" first is 1 and last is 2, so 2 characters are kept; a
// text of blanks alone gives an empty view.
std::string_view trimmedCode(std::string_view code) {
  constexpr std::string_view blanks = " \t\r\n";
  auto first = code.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  auto last = code.find_last_not_of(blanks);
  return code.substr(first, last - first + 1);
}

TransferCodeReader::Reading refusedReading(TransferCodeReader::Error error, std::string reason) {
  TransferCodeReader::Reading r;
  r.error = error;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

const char* TransferCodeReader::ErrorLine(Error error) {
  switch (error) {
    case Error::Hash: return ErrorHash;
    case Error::Decode: return ErrorDecode;
    case Error::Instance: return ErrorInstance;
    case Error::None: break;
  }
  return "";
}

std::string TransferCodeReader::Shortened(std::string_view text) {
  if (text.size() <= kLoggedChars) return std::string(text);
  std::size_t cut = kLoggedChars;
  // Never in the middle of a character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)";
}

TransferCodeReader::Reading TransferCodeReader::Read(std::string_view pasted, bool skipHashCheck) {
  engine::Log::info("@@@@@@@@@@ 引き継ぎデータ復号化開始 @@@@@@@@@@\n" + Shortened(pasted));
  // Measured before trimming, so blanks around the code count towards the limit.
  if (pasted.size() > MaxCodeBytes) {
    engine::Log::error("復号化失敗");
    return refusedReading(Error::Decode, "the text is " + std::to_string(pasted.size()) + " bytes long, more than " +
                                             std::to_string(MaxCodeBytes));
  }
  const auto code = trimmedCode(pasted);
  const auto reading = CommonMorvel::EggCode::Read(code);
  engine::Log::info(Shortened(reading.body));
  if (!reading.intact) {
    // Skipping passes over a differing digest only; the records are still checked below.
    if (!skipHashCheck) {
      engine::Log::error("ハッシュが違う");
      return refusedReading(Error::Hash, "the digest does not match the code");
    }
  }
  if (skipHashCheck) engine::Log::warning("ハッシュ比較をスキップ");

  Reading r;
  std::string reason;
  r.data = TransferRecordCheck::Parse(reading.json, reason);
  if (!r.data) {
    engine::Log::error("インスタンス化失敗");
    return refusedReading(Error::Instance, reason);
  }
  engine::Log::info("引き継ぎデータインスタンス化成功");
  return r;
}

}  // namespace EggTransferScene
