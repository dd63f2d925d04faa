/*
 * Turns transfer JSON into checked penguin records, or refuses the whole text with a reason. Parse
 * checks the outer shape and the number of penguins, then hands each element to readRecord, which
 * checks the members, cleans the name and passes the genome to CheckDna. The first failure ends
 * the work, and its reason travels up through the shared string, which is left untouched on
 * success. Relations are mended last, when all the ids are known.
 */
#include "scenes/eggtransfer/TransferRecordCheck.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "simulation/data/PenguinDnaElement.h"

namespace EggTransferScene {

namespace {

using Json = nlohmann::json;
using Def = HomeScene::PenguinDnaElement::Def;

constexpr std::size_t slotOf(Def d) { return static_cast<std::size_t>(d); }

// A JSON integer that fits an int.
bool jsonToInt(const Json& value, int& out) {
  // Unsigned values come first because the library counts them as integers too. Read as a signed
  // 64-bit number, 18446744073709551615 would turn into -1 and pass the range test below.
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(v);
    return true;
  }
  // A number written with a fraction or exponent is a float to the parser, so even 5.0 is refused.
  if (!value.is_number_integer()) return false;
  auto v = value.get<std::int64_t>();
  if (v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool readRecordInt(const Json& object, const char* member, int& out, std::string& reason) {
  auto it = object.find(member);
  if (it == object.end()) {
    reason = std::string("a penguin has no \"") + member + "\"";
    return false;
  }
  if (jsonToInt(*it, out)) return true;
  reason = std::string("\"") + member + "\" is not a whole number of the game's range";
  return false;
}

// The kind must match exactly. On success out points into the parsed JSON, so it is valid only
// while that JSON lives.
bool readRecordMember(const Json& object, const char* member, Json::value_t kind, const Json*& out,
                      std::string& reason) {
  auto it = object.find(member);
  if (it == object.end()) {
    reason = std::string("a penguin has no \"") + member + "\"";
    return false;
  }
  if (it->type() != kind) {
    reason = std::string("\"") + member + "\" is of the wrong kind";
    return false;
  }
  out = &*it;
  return true;
}

std::optional<TransferData::PenguinData> readRecord(const Json& o, std::string& reason) {
  if (!o.is_object()) {
    reason = "a penguin is not an object";
    return std::nullopt;
  }
  TransferData::PenguinData p;
  const Json* name = nullptr;
  const Json* dna = nullptr;
  const Json* male = nullptr;
  // The chain stops at the first member that fails, so the reason names that one. Past it, the
  // three pointers are set and can be dereferenced.
  if (!readRecordInt(o, "Id", p.Id, reason) || !readRecordMember(o, "Name", Json::value_t::string, name, reason) ||
      !readRecordMember(o, "DnaIntList", Json::value_t::array, dna, reason) ||
      !readRecordInt(o, "LikePenId", p.LikePenId, reason) || !readRecordInt(o, "HatePenId", p.HatePenId, reason) ||
      !readRecordMember(o, "IsMale", Json::value_t::boolean, male, reason) ||
      !readRecordInt(o, "PartnerId", p.PartnerId, reason))
    return std::nullopt;
  // The parser has already refused text that is not valid UTF-8, which is what CleanName needs.
  p.Name = TransferRecordCheck::CleanName(name->get_ref<const std::string&>());
  p.IsMale = male->get<bool>();
  // The length is checked before the slots are read, so a huge array is refused without being
  // copied.
  if (dna->size() != static_cast<std::size_t>(HomeScene::PenguinDnaElement::Num)) {
    reason = "penguin " + std::to_string(p.Id) + ": the genome has " + std::to_string(dna->size()) +
             " numbers instead of " + std::to_string(HomeScene::PenguinDnaElement::Num);
    return std::nullopt;
  }
  for (std::size_t k = 0; k < dna->size(); ++k) {
    int v = 0;
    if (!jsonToInt((*dna)[k], v)) {
      reason = "penguin " + std::to_string(p.Id) + ": genome slot " + std::to_string(k) + " is not a whole number";
      return std::nullopt;
    }
    p.DnaIntList.push_back(v);
  }
  if (auto why = TransferRecordCheck::CheckDna(p.DnaIntList)) {
    reason = "penguin " + std::to_string(p.Id) + ": " + *why;
    return std::nullopt;
  }
  // Negative ids are refused, which also keeps -1 free to mean no relation.
  if (p.Id < 0 || p.Id > TransferRecordCheck::MaxId) {
    reason = "penguin " + std::to_string(p.Id) + ": the id is out of range";
    return std::nullopt;
  }
  return p;
}

// The code point at `at` and its length in bytes; the text is valid UTF-8.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t& length) {
  auto b = static_cast<unsigned char>(text[at]);
  // The first byte gives the length, and each following byte adds six bits. For E3 81 82 the
  // length is 3 and the value goes 3, then 193, then 12354, which is U+3042.
  length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  // Keeps the loop below inside the text if the last character is cut short.
  if (at + length > text.size()) length = text.size() - at;
  char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return cp;
}

}  // namespace

std::optional<std::string> TransferRecordCheck::CheckDna(const std::vector<int>& d) {
  // This must come first, since the checks below index the slots directly.
  if (d.size() != static_cast<std::size_t>(HomeScene::PenguinDnaElement::Num))
    return "the genome has " + std::to_string(d.size()) + " numbers";
  for (std::size_t k = 0; k <= slotOf(Def::E09_adultColor_b); ++k)
    if (d[k] < 0 || d[k] > 100) return "colour slot " + std::to_string(k) + " is outside 0 to 100";
  // The count is exclusive: with a count of 2, the values 0 and 1 pass.
  auto inEnum = [&](Def slot, int count) { return d[slotOf(slot)] >= 0 && d[slotOf(slot)] < count; };
  if (!inEnum(Def::E10_shaderNum, HomeScene::PenguinDnaSetting::ShaderTypeCount)) return "the material names none";
  if (!inEnum(Def::E12_productType, HomeScene::ProductTypeCount)) return "the coin colour names none";
  if (!inEnum(Def::E14_hiddenType, 2)) return "the hidden type names none";
  const int scale = d[slotOf(Def::E11_bodyScale)];
  // Both ends are allowed. The value is in ten-thousandths, so 12500 passes as 1.25 and 4999 is
  // refused.
  if (scale < MinBodyScale || scale > MaxBodyScale) return "the body scale is outside 0.5 to 2.0";
  const int toChild = d[slotOf(Def::E15_durataionToChild)];
  const int toAdult = d[slotOf(Def::E16_durataionToAdult)];
  const int toDie = d[slotOf(Def::E17_durataionToDie)];
  if (toChild < MinDurationMinutes || toAdult < MinDurationMinutes || toDie < MinDurationMinutes)
    return "a life duration is under a minute";
  // Equal neighbours pass, so 1, 1, 1 is accepted, while 10, 5, 20 is refused.
  if (toChild > toAdult || toAdult > toDie) return "the life durations are out of order";
  return std::nullopt;
}

// The limit counts code points, not bytes: ten kana of three bytes each are kept whole. The result
// may be empty.
std::string TransferRecordCheck::CleanName(std::string_view name) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t at = 0; at < name.size() && chars < MaxNameChars;) {
    std::size_t length = 1;
    char32_t cp = codePointAt(name, at, length);
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    // A control character is skipped without using up the limit, so an A, a line break and a B
    // give "AB" and count as two. Whole characters are appended, so the cut never splits one.
    if (!control) {
      out.append(name.substr(at, length));
      ++chars;
    }
    at += length;
  }
  return out;
}

std::optional<TransferData::PopulationData> TransferRecordCheck::Parse(std::string_view json, std::string& reason) {
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded()) {
    reason = "the text is not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    reason = "the text is not one object";
    return std::nullopt;
  }
  auto list = root.find("PenguinDatas");
  if (list == root.end() || !list->is_array()) {
    reason = "there is no list \"PenguinDatas\"";
    return std::nullopt;
  }
  // Checked before any record is read, which bounds the work below. An empty list passes and gives
  // an empty colony.
  if (list->size() > MaxPenguins) {
    reason = "the code holds " + std::to_string(list->size()) + " penguins, more than " + std::to_string(MaxPenguins);
    return std::nullopt;
  }
  TransferData::PopulationData out;
  // The set finds duplicates during the first pass and serves the relations in the second. That
  // pass has to wait for the full set, because a record may name one further down the list. A
  // relation of -1 is never in the set and simply stays -1.
  std::unordered_set<int> ids;
  for (const Json& element : *list) {
    auto p = readRecord(element, reason);
    if (!p) return std::nullopt;
    if (!ids.insert(p->Id).second) {
      reason = "the id " + std::to_string(p->Id) + " is there twice";
      return std::nullopt;
    }
    out.PenguinDatas.push_back(std::move(*p));
  }
  // A relation to a penguin that did not come along would point at nobody, or at a stranger later.
  for (auto& p : out.PenguinDatas)
    for (int* relation : {&p.LikePenId, &p.HatePenId, &p.PartnerId})
      if (!ids.contains(*relation)) *relation = -1;
  return out;
}

}  // namespace EggTransferScene
