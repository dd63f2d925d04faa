/*
 * Checks the text code that carries a colony's JSON from one place to another. Building a code
 * hashes the plain JSON with MD5, scrambles the JSON, and joins the two with a comma. Reading
 * splits off the digest, restores the body, hashes the result again, and calls the code intact
 * only when the digests agree. The hash and the scrambler are tested alone first, since the code
 * tests use both to work out what they expect.
 */
#include <gtest/gtest.h>

#include <random>

#include "framework/eggcode/EggCode.h"
#include "framework/eggcode/SimpleHash.h"
#include "framework/eggcode/SimpleObfuscaterPenguin.h"

using Common::SimpleObfuscaterPenguin;
using CommonMorvel::EggCode;
using CommonMorvel::SimpleHash;

namespace {

TEST(SimpleHashTest, StandardDigestsInLowercaseHex) {
  struct Case {
    // The five hash functions share this signature, so one table can drive them all.
    std::string (*hash)(std::string_view);
    const char* source;
    const char* digest;
  };
  const Case cases[] = {
      {SimpleHash::GetHashMD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
      {SimpleHash::GetHashMD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {SimpleHash::GetHashMD5, "ペンギン", "d5b985c2ba7fccd406b8bfe0c1b9553c"},
      {SimpleHash::GetHashSHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {SimpleHash::GetHashSHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {SimpleHash::GetHashSHA256, "ペンギン", "675a848453635cb7a860bd80f9c8d6c66f83a3b1abf8495d57e5ae312d8e7ed6"},
      {SimpleHash::GetHashSHA384, "abc",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {SimpleHash::GetHashSHA512, "abc",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce8"
       "0e2a9ac94fa54ca49f"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hash(c.source), c.digest) << c.source;
}

// Digits and small letters move forward by 5 and wrap within their own range, so 5 becomes 0 and v
// becomes a. Capitals move by 13, half the alphabet, so doing it twice gives the letter back.
TEST(ObfuscaterTest, SlidesDigitsAndSmallLettersAndTurnsCapitals) {
  EXPECT_EQ(SimpleObfuscaterPenguin::Obfuscate("ABC"), "NOP");
  EXPECT_EQ(SimpleObfuscaterPenguin::Restore("NOP"), "ABC");
  EXPECT_EQ(SimpleObfuscaterPenguin::Obfuscate("0123456789"), "5678901234");
  EXPECT_EQ(SimpleObfuscaterPenguin::Obfuscate("abcuvwxyz"), "fghzabcde");
  EXPECT_EQ(SimpleObfuscaterPenguin::Obfuscate("NOPZ"), "ABCM");
  EXPECT_EQ(SimpleObfuscaterPenguin::SlideNum('3', -5), '8');
  // Steps larger than the range and negative steps wrap too: 3 - 25 = -22, and adding 30 gives 8.
  EXPECT_EQ(SimpleObfuscaterPenguin::SlideNum('3', -25), '8');
  EXPECT_EQ(SimpleObfuscaterPenguin::SlideAlphabet('b', -5), 'w');
  EXPECT_EQ(SimpleObfuscaterPenguin::SlideAlphabet('B', 27), 'C');
  EXPECT_EQ(SimpleObfuscaterPenguin::SlideAlphabet('#', 3), '#');
}

TEST(ObfuscaterTest, PunctuationAndOtherScriptsPassUnchanged) {
  // In UTF-8 each byte of a character outside ASCII is 128 or more, so none can be mistaken for a
  // digit or letter to slide. Full-width digits and letters stay as they are for the same reason.
  const std::string untouched = "{}[]\":, .-_!?ぺんぎんペンギン皇帝０１２３４５６７８９ＡＢｚ🐧";
  EXPECT_EQ(SimpleObfuscaterPenguin::Obfuscate(untouched), untouched);
  EXPECT_EQ(SimpleObfuscaterPenguin::Restore(untouched), untouched);
  EXPECT_EQ(SimpleObfuscaterPenguin::Obfuscate(R"({"Name":"ペン太1"})"), R"({"Afrj":"ペン太6"})");
}

TEST(ObfuscaterTest, RestoreUndoesObfuscateForAnyText) {
  // ASCII, kana, kanji, full-width digits and letters, and a character beyond the 16-bit range.
  const std::vector<std::string> alphabet = {"a",  "m",  "z",  "A",  "M",  "N",  "Z",  "0",  "5",  "9",  "{",
                                             "}",  "\"", ":",  ",",  " ",  "\\", "\n", "~",  "ぺ", "ン", "ギ",
                                             "ー", "皇", "帝", "雪", "０", "９", "Ａ", "ｚ", "🐧",  "é"};
  // The fixed seed makes the same 2000 texts on each run, so a failure can be repeated. A length
  // of 0 is possible, which covers the empty text.
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 200);
  for (int i = 0; i < 2000; ++i) {
    std::string s;
    // Whole characters are picked, not bytes, so the text remains valid UTF-8.
    for (auto n = length(random); n > 0; --n) s += alphabet[pick(random)];
    auto scrambled = SimpleObfuscaterPenguin::Obfuscate(s);
    ASSERT_EQ(scrambled.size(), s.size());
    ASSERT_EQ(SimpleObfuscaterPenguin::Restore(scrambled), s) << s;
  }
}

class EggCodeTest : public ::testing::Test {
 protected:
  const std::string json =
      R"({"PenguinDatas":[{"Id":3,"Name":"ペンギン１号","Dna":[0.25,1.0],"IsMale":true,"CreatedTimeStr":"timestr2025_1_9_8_5_0"}]})";
};

TEST_F(EggCodeTest, IsTheDigestACommaAndTheScrambledJson) {
  auto code = EggCode::Build(json);
  // The digest is 32 hex digits and the comma is one more. This has to hold before the lines below
  // index and cut the code at those places.
  ASSERT_GT(code.size(), 33u);
  EXPECT_EQ(code.substr(0, 32), SimpleHash::GetHashMD5(json));
  EXPECT_EQ(code[32], ',');
  EXPECT_EQ(code.substr(33), SimpleObfuscaterPenguin::Obfuscate(json));
  EXPECT_EQ(code.size() - 33, json.size());
  EXPECT_EQ(code.find(R"("PenguinDatas")"), std::string::npos);  // does not read as plain JSON

  auto read = EggCode::Read(code);
  EXPECT_TRUE(read.intact);
  EXPECT_EQ(read.json, json);
  EXPECT_EQ(read.hash, code.substr(0, 32));
  EXPECT_EQ(read.body, code.substr(33));
}

TEST_F(EggCodeTest, DamagedCodesFailTheDigest) {
  auto code = EggCode::Build(json);
  std::string upper = code;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF. The digest is compared as lower-case text, so the same digits in capitals do not
  // match.
  for (std::size_t i = 0; i < 32; ++i) upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
  std::string changed = code;
  // Position 40 lies in the body, which starts at 33. The choice between x and y makes sure the
  // character really changes.
  changed[40] = changed[40] == 'x' ? 'y' : 'x';
  struct Case {
    const char* name;
    std::string code;
  };
  // The scrambler leaves commas alone, so a body without its digest still has commas from the
  // JSON. What stands before the first one is then no digest of the rest.
  for (const auto& c : {Case{"upper-case digest", upper}, Case{"one character changed", changed},
                        Case{"no comma", code.substr(0, 32) + code.substr(33)}, Case{"only the body", code.substr(33)},
                        Case{"cut short", code.substr(0, code.size() - 1)}, Case{"empty", ""},
                        Case{"nothing before the comma", code.substr(32)}}) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(EggCode::Read(c.code).intact);
  }
}

TEST_F(EggCodeTest, EveryDigestAndCommaIsTakenOutOfTheBody) {
  auto code = EggCode::Build(json);
  const std::string prefix = code.substr(0, 33);
  // Pasted twice at the front, or the digest and comma standing alone: still the same JSON.
  auto twice = EggCode::Read(prefix + code);
  EXPECT_TRUE(twice.intact);
  EXPECT_EQ(twice.json, json);
  // The hash is what stands before the first comma, here a. Taking out each "a," then leaves x
  // from the whole text.
  auto markers = EggCode::Read("a,a,a,xa,");
  EXPECT_EQ(markers.hash, "a");
  EXPECT_EQ(markers.body, "x");
}

TEST_F(EggCodeTest, AnEmptyColonyMakesACodeToo) {
  const std::string empty = R"({"PenguinDatas":[]})";
  auto read = EggCode::Read(EggCode::Build(empty));
  EXPECT_TRUE(read.intact);
  EXPECT_EQ(read.json, empty);
}

}  // namespace
