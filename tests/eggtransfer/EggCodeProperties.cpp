/*
 * Checks that a byte string read as an egg code is either refused with an error or accepted as a
 * colony within the record limits. The bytes are read as they stand, with and without the digest
 * check, and then as the body of a freshly built code. An accepted colony must also survive being
 * built into a code and read again. The first broken property is returned as text and ends the
 * checks.
 */
#include "tests/eggtransfer/EggCodeProperties.h"

#include <set>
#include <string_view>

#include "framework/eggcode/EggCode.h"
#include "scenes/eggtransfer/TransferCodeReader.h"
#include "scenes/eggtransfer/TransferRecordCheck.h"

namespace EggTransferTests {

namespace {

using EggTransferScene::TransferCodeReader;
using EggTransferScene::TransferData;
using EggTransferScene::TransferRecordCheck;

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so the six bytes of "ペン"
// count as 2.
std::size_t codePointCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string checkAccepted(const TransferData::PopulationData& colony) {
  if (colony.PenguinDatas.size() > TransferRecordCheck::MaxPenguins) return "too many penguins accepted";
  // Filled completely before the relations are checked, since a penguin may refer to one later in
  // the list.
  std::set<int> ids;
  for (const auto& p : colony.PenguinDatas)
    if (p.Id < 0 || !ids.insert(p.Id).second) return "a negative or repeated id accepted";
  for (const auto& p : colony.PenguinDatas) {
    if (auto why = TransferRecordCheck::CheckDna(p.DnaIntList)) return "a genome accepted that " + *why;
    for (int relation : {p.LikePenId, p.HatePenId, p.PartnerId})
      if (relation != -1 && !ids.contains(relation)) return "a relation to nobody accepted";
    if (codePointCount(p.Name) > TransferRecordCheck::MaxNameChars) return "a long name accepted";
    // Unsigned, because bytes of 0x80 and above would be negative in a signed char and pass for
    // control characters.
    for (unsigned char c : p.Name)
      if (c < 0x20 || c == 0x7F) return "a control character kept in a name";
  }
  // What was accepted travels again unchanged: its own code reads back to the same colony.
  auto again = TransferCodeReader::Read(CommonMorvel::EggCode::Build(colony.ToJsonText()), false);
  if (!again.data) return "an accepted colony's own code is refused: " + again.reason;
  if (!(*again.data == colony)) return "an accepted colony changes when moved again";
  return {};
}

std::string checkReading(const TransferCodeReader::Reading& r) {
  // Exactly one of the two must hold: a colony, or an error other than None.
  if (r.data.has_value() != (r.error == TransferCodeReader::Error::None)) return "a reading both refused and accepted";
  return r.data ? checkAccepted(*r.data) : std::string();
}

}  // namespace

std::string CheckEggCodeProperties(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool skip : {false, true})
    if (auto failed = checkReading(TransferCodeReader::Read(text, skip)); !failed.empty()) return failed;
  // The same bytes as the JSON inside a code with a matching digest: the record checks see them whole.
  if (size <= TransferCodeReader::MaxCodeBytes / 2)
    if (auto failed = checkReading(TransferCodeReader::Read(CommonMorvel::EggCode::Build(text), false)); !failed.empty())
      return failed;
  return {};
}

}  // namespace EggTransferTests
