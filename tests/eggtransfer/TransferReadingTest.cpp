// Reading pasted codes: what is refused with which error line, what is mended, and that the genome survives
// being moved more than once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/eggcode/EggCode.h"
#include "scenes/eggtransfer/TransferCodeReader.h"
#include "scenes/eggtransfer/TransferDna.h"
#include "scenes/eggtransfer/TransferImport.h"
#include "scenes/eggtransfer/TransferRecordCheck.h"

namespace {

using CommonMorvel::EggCode;
using EggTransferScene::TransferCodeReader;
using EggTransferScene::TransferDna;
using EggTransferScene::TransferImport;
using Json = nlohmann::ordered_json;
using Error = TransferCodeReader::Error;

// A record that passes all checks, for the tests to spoil in one place. Of its 17 genome numbers,
// 0 to 8 are colours from 0 to 100, 9 is a material, 10 is the body scale in ten-thousandths
// (10000 is 1.0), 11 to 13 are further choices and 14 to 16 are durations that must not decrease.
Json penguinJson(int id) {
  return Json{{"Id", id},        {"Name", "Pipo"},  {"DnaIntList", {90, 90, 95, 60, 62, 70, 20, 22, 30, 0, 10000, 0, 0, 0, 240, 2400, 30240}},
              {"LikePenId", -1}, {"HatePenId", -1}, {"IsMale", true},
              {"PartnerId", -1}};
}

// The doubled braces make an object with one member, not an array.
std::string colonyText(const Json& penguins) { return Json{{"PenguinDatas", penguins}}.dump(); }

// The digest is built from the same text and matches, so a refusal here comes from the content.
TransferCodeReader::Reading readJson(const std::string& json) { return TransferCodeReader::Read(EggCode::Build(json), false); }

TEST(TransferReading, RefusesEveryRecordThatCouldBreakTheColony) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
  };
  // Each change breaks one rule, mostly by the smallest step: 4999 is just under a scale of 0.5
  // and 20001 just over 2.0. For the order of durations, 100 at index 15 falls below the 240
  // before it. The id 4294967296 is 2 to the power 32, which would become 0 if cut to 32 bits.
  const Case cases[] = {
      {"16 genome numbers", [](Json& p) { p["DnaIntList"].erase(16); }},
      {"18 genome numbers", [](Json& p) { p["DnaIntList"].push_back(1); }},
      {"a colour above 100", [](Json& p) { p["DnaIntList"][4] = 101; }},
      {"a colour below 0", [](Json& p) { p["DnaIntList"][8] = -1; }},
      {"a material outside its enum", [](Json& p) { p["DnaIntList"][9] = 2; }},
      {"a coin colour outside its enum", [](Json& p) { p["DnaIntList"][11] = 4; }},
      {"a hidden type outside its enum", [](Json& p) { p["DnaIntList"][13] = -1; }},
      {"a body scale under 0.5", [](Json& p) { p["DnaIntList"][10] = 4999; }},
      {"a body scale over 2.0", [](Json& p) { p["DnaIntList"][10] = 20001; }},
      {"a duration under a minute", [](Json& p) { p["DnaIntList"][14] = 0; }},
      {"durations out of order", [](Json& p) { p["DnaIntList"][15] = 100; }},
      {"a negative id", [](Json& p) { p["Id"] = -3; }},
      {"an id too large to count on from", [](Json& p) { p["Id"] = 2147483647; }},
      {"IsMale as a number", [](Json& p) { p["IsMale"] = 1; }},
      {"a null name", [](Json& p) { p["Name"] = nullptr; }},
      {"a missing member", [](Json& p) { p.erase("PartnerId"); }},
      {"an id with a fraction", [](Json& p) { p["Id"] = 1.5; }},
      {"an id beyond int", [](Json& p) { p["Id"] = 4294967296LL; }},
      {"a genome number as text", [](Json& p) { p["DnaIntList"][0] = "90"; }},
      {"a genome number with a fraction", [](Json& p) { p["DnaIntList"][0] = 0.5; }},
  };
  for (const auto& c : cases) {
    Json p = penguinJson(0);
    c.change(p);
    // A good penguin stands in front, so one bad record must refuse the whole colony. Its id 7
    // differs from 0, which rules out a repeated id as the cause.
    auto r = readJson(colonyText(Json::array({penguinJson(7), p})));
    EXPECT_EQ(r.error, Error::Instance) << c.what;
    EXPECT_FALSE(r.data) << c.what;
    EXPECT_FALSE(r.reason.empty()) << c.what;
  }
  // The colony as a whole.
  for (const char* text : {"", "null", "[]", "{}", "{\"PenguinDatas\":{}}", "{\"PenguinDatas\":[1]}",
                           "{\"PenguinDatas\":[{\"Id\":0,", "{\"PenguinDatas\":[null]}"})
    EXPECT_EQ(readJson(text).error, Error::Instance) << text;
  // Both records are valid alone; only the repeated id is wrong.
  EXPECT_EQ(readJson(colonyText(Json::array({penguinJson(2), penguinJson(2)}))).error, Error::Instance);
  Json many = Json::array();
  // Runs to 1000 inclusive, which gives 1,001 penguins, one over the limit. Erasing index 1000
  // afterwards leaves exactly 1,000.
  for (int i = 0; i <= 1000; ++i) many.push_back(penguinJson(i));
  EXPECT_EQ(readJson(colonyText(many)).error, Error::Instance);
  many.erase(1000);
  EXPECT_EQ(readJson(colonyText(many)).error, Error::None) << "1,000 penguins fit";
}

TEST(TransferReading, TheDigestAndTheSizeAreCheckedFirst) {
  const std::string code = EggCode::Build(colonyText(Json::array({penguinJson(0)})));
  ASSERT_EQ(TransferCodeReader::Read(code, false).error, Error::None);

  std::string changed = code;
  // Position 40 lies in the body, behind the 32 digest characters and the comma. Choosing between
  // two letters makes sure that the character really changes.
  changed[40] = changed[40] == 'x' ? 'y' : 'x';
  EXPECT_EQ(TransferCodeReader::Read(changed, false).error, Error::Hash);
  std::string upper = code;
  // Only the digest is touched, which shows that its letters are compared with their case.
  for (std::size_t i = 0; i < 32; ++i) upper[i] = static_cast<char>(std::toupper(upper[i]));
  EXPECT_EQ(TransferCodeReader::Read(upper, false).error, Error::Hash);
  std::string noComma = code;
  // Removes the commas of the body as well, so nothing is left to part the digest from the record.
  std::erase(noComma, ',');
  EXPECT_EQ(TransferCodeReader::Read(noComma, false).error, Error::Hash);
  EXPECT_EQ(TransferCodeReader::Read("", false).error, Error::Hash);

  // With the digest check off, the record decides.
  EXPECT_EQ(TransferCodeReader::Read(noComma, true).error, Error::Instance);
  std::string otherName = code;
  // The digest no longer matches, so this reads only because its check is off. If the scrambled
  // name were not in the code, replace() would throw and fail the test.
  otherName.replace(otherName.find("Cnut"), 4, "Cnuu");  // "Pipo" scrambled, one letter on
  auto skipped = TransferCodeReader::Read(otherName, true);
  ASSERT_EQ(skipped.error, Error::None);
  EXPECT_EQ(skipped.data->PenguinDatas[0].Name, "Pipp");

  // A pasted line may bring blanks and a line end.
  EXPECT_EQ(TransferCodeReader::Read("  " + code + "\r\n", false).error, Error::None);

  // Deep nesting as long as a code may be: refused, not a stack overflow.
  EXPECT_EQ(TransferCodeReader::Read(",{\"PenguinDatas\":" + std::string(200000, '['), true).error, Error::Instance);
  // These brackets are balanced, so the text is well-formed JSON and is not refused for a missing
  // end.
  EXPECT_EQ(TransferCodeReader::Read(EggCode::Build(std::string(120000, '[') + std::string(120000, ']')), false).error,
            Error::Instance);

  // Too long to be a code: refused before the digest, whatever it holds.
  std::string huge = code + std::string(TransferCodeReader::MaxCodeBytes, ' ');
  EXPECT_EQ(TransferCodeReader::Read(huge, false).error, Error::Decode);
  // Turning the digest check off does not lift the size limit.
  EXPECT_EQ(TransferCodeReader::Read(huge, true).error, Error::Decode);
  EXPECT_STREQ(TransferCodeReader::ErrorLine(Error::Decode), "Error:001");
  EXPECT_STREQ(TransferCodeReader::ErrorLine(Error::Hash), "Error:000");
  EXPECT_STREQ(TransferCodeReader::ErrorLine(Error::Instance), "Error:002");
}

TEST(TransferReading, MendsRelationsToNobodyAndCleansNames) {
  Json a = penguinJson(4), b = penguinJson(9);
  // Penguin 9 comes later in the list and still counts as present. Nobody has id 12, and -5 is no
  // id at all, so both of those become -1 without the colony being refused.
  a["LikePenId"] = 9;
  a["HatePenId"] = 12;
  a["PartnerId"] = -5;
  b["PartnerId"] = 4;
  // The bell, the line end and U+009F are dropped first, and the rest is then cut to ten
  // characters, counting the blank: "Namewith t".
  b["Name"] = "Na\u0007me\nwith\u009f ten+ chars";
  Json c = penguinJson(11);
  // 14 characters in 42 bytes. The cut counts characters, so ten remain and none is split.
  c["Name"] = "ペンギンペンギンペンギンさん";
  auto r = readJson(colonyText(Json::array({a, b, c})));
  ASSERT_EQ(r.error, Error::None) << r.reason;
  const auto& p = r.data->PenguinDatas;
  EXPECT_EQ(p[0].LikePenId, 9);
  EXPECT_EQ(p[0].HatePenId, -1);
  EXPECT_EQ(p[0].PartnerId, -1);
  EXPECT_EQ(p[1].PartnerId, 4);
  EXPECT_EQ(p[1].Name, "Namewith t");
  EXPECT_EQ(p[2].Name, "ペンギンペンギンペン");
}

TEST(TransferReading, AColonyMovedTwiceKeepsItsGenome) {
  HomeScene::PopulationData colony;
  HomeScene::PenguinData d(3);
  d.Name = "Pipo";
  // Values that cutting after the scale loses a hundredth of in 32-bit floats.
  d.DnaFloatList = {0.53f, 0.59f, 0.29f, 0.57f, 0.58f, 0.0f, 1.0f, 0.07f, 0.14f, 1.0f, 1.0299f,
                    2.0f, 0.0f, 1.0f, 240.0f, 2400.0f, 33120.0f};
  d.IsMale = false;
  colony.PenguinDatas.push_back(d);
  auto once = TransferImport::ToTransferData(colony);
  // Colours are multiplied by 100 and the scale by 10000, so 0.29 becomes 29 and 1.0299 becomes
  // 10299; the others stay as they are.
  EXPECT_EQ(once.PenguinDatas[0].DnaIntList,
            (std::vector<int>{53, 59, 29, 57, 58, 0, 100, 7, 14, 1, 10299, 2, 0, 1, 240, 2400, 33120}));
  // Each round exports the colony that the last one produced, so a loss of one hundredth per move
  // would add up and show.
  for (int move = 0; move < 3; ++move) {
    auto r = TransferCodeReader::Read(TransferImport::getExportCode(colony), false);
    ASSERT_EQ(r.error, Error::None) << r.reason;
    colony = TransferImport::ToPopulationData(*r.data);
  }
  // Exact equality is intended: three moves must give the same floats as a single conversion.
  EXPECT_EQ(colony.PenguinDatas[0].DnaFloatList, TransferDna::getPenDnaFloatArray(once.PenguinDatas[0].DnaIntList));
  EXPECT_EQ(TransferImport::ToTransferData(colony), once);
  // Values that are not numbers never reach a code as anything but a number.
  auto odd = TransferDna::getTransferDnaIntArray({NAN, INFINITY, -1e30f});
  EXPECT_EQ(odd, (std::vector<int>{0, 0, INT_MIN}));
}

TEST(TransferReading, TheJsonIsTheRecordsInOrderWithoutSpaces) {
  HomeScene::PopulationData colony;
  // An empty colony still writes its array, which reading requires.
  EXPECT_EQ(TransferImport::getTransferDataJson(colony), "{\"PenguinDatas\":[]}");
  HomeScene::PenguinData d(0);
  d.Name = "ペン";
  d.DnaFloatList = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 1, 0, 0, 0, 240, 2400, 30240};
  d.LikePenId = 1;
  // Set here but absent from the expected text: the item a penguin wears does not travel.
  d.ItemId = 4;
  colony.PenguinDatas.push_back(d);
  // The text is compared whole because the digest is taken over it, so another member order or an
  // added space would give another code. The name is still unscrambled at this stage.
  EXPECT_EQ(TransferImport::getTransferDataJson(colony),
            "{\"PenguinDatas\":[{\"Id\":0,\"Name\":\"ペン\",\"DnaIntList\":[50,50,50,50,50,50,50,50,50,0,10000,0,0,0,240,"
            "2400,30240],\"LikePenId\":1,\"HatePenId\":-1,\"IsMale\":true,\"PartnerId\":-1}]}");
}

}  // namespace
