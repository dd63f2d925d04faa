/*
 * Checks that text survives encryption and decryption, that the ciphertext has the standard
 * AES-256-CBC form, and that bad input or bad settings give failure instead of text. Encryption
 * makes a new vector for each message and hands it back, since decryption needs it, while
 * SimpleEncryption uses the fixed vector from the settings. Both take the same key from the one
 * EncryptionSettings instance. That instance is shared by the whole process, so the fixtures reset
 * it around each test. One fixture uses the game's own settings and the other writes settings
 * files into a temporary asset folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "framework/crypto/Encryption.h"
#include "framework/crypto/EncryptionSettings.h"
#include "framework/crypto/SimpleEncryption.h"
#include "tests/platform/TempDir.h"
#include "tests/save/Scopes.h"

using CommonMorvel::Encryption;
using CommonMorvel::EncryptionSettings;
using CommonMorvel::SimpleEncryption;

namespace {

// Gives a view of the string's memory without copying it, so the string must outlive the span. The
// length comes from the view, so NUL characters are kept.
std::span<const std::uint8_t> bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// An empty string passes, so the callers check the length as well.
bool isPasswordText(const std::string& s) {
  for (char c : s)
    if (Encryption::PasswordChars.find(c) == std::string_view::npos) return false;
  return true;
}

// Encryption settings of the test's own, in a temporary asset folder.
class CryptoSettingsTest : public ::testing::Test {
 protected:
  waddle::test::TempDir assets;
  // Declared after the folder because it is built from the folder's path. Members are destroyed in
  // reverse order, so the scope also ends before the folder is removed.
  waddle::test::AssetRootScope scope{assets.path()};

  void SetUp() override {
    engine::Log::setConsole(false);
    engine::Log::clear();
    std::filesystem::create_directories(assets.path() / "Settings");
  }
  void TearDown() override { EncryptionSettings::ResetInstance(); }

  void writeSettings(const std::string& yaml) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the reset makes the next use read it.
    std::ofstream(assets.path() / "Settings/Encryption.yaml") << yaml;
    EncryptionSettings::ResetInstance();
  }
};

// The reset before each test drops settings that an earlier test may have loaded from another
// folder.
class CryptoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsole(false);
    EncryptionSettings::ResetInstance();
  }
  void TearDown() override { EncryptionSettings::ResetInstance(); }
};

TEST_F(CryptoTest, TheGamesSettingsAreUsable) {
  ASSERT_TRUE(EncryptionSettings::Instance().IsUsable());
  // AES-256 needs a key of exactly 32 bytes, and its block and vector are 16 bytes long.
  EXPECT_EQ(Encryption::EncryptKey().size(), 32u);
  EXPECT_EQ(SimpleEncryption::EncryptKey(), Encryption::EncryptKey());
  EXPECT_EQ(SimpleEncryption::FixedInitVector().size(), 16u);
}

TEST_F(CryptoTest, EncryptionDrawsAFreshVectorForEveryMessage) {
  const std::string json = R"({"PenguinDatas":[{"Name":"ペンギン"}]})";
  std::string iv1, iv2, c1, c2, back;
  ASSERT_TRUE(Encryption::EncryptAesBase64(json, iv1, c1));
  ASSERT_TRUE(Encryption::EncryptAesBase64(json, iv2, c2));
  EXPECT_NE(iv1, iv2);
  EXPECT_NE(c1, c2);
  ASSERT_TRUE(Encryption::DecryptAesBase64(c1, iv1, back));
  EXPECT_EQ(back, json);
  ASSERT_TRUE(Encryption::DecryptAesBase64(c2, iv2, back));
  EXPECT_EQ(back, json);
  // The wrong vector garbles the first block.
  std::string wrong;
  // In CBC the vector affects only the first block. This JSON is 42 bytes and fills three blocks,
  // so the padding in the last one can still check out and decryption may report success. Either
  // outcome is accepted, as long as the original text does not come back.
  if (Encryption::DecryptAesBase64(c1, iv2, wrong)) {
    EXPECT_NE(wrong, json);
  }
}

TEST_F(CryptoTest, SimpleEncryptionIsTheSameEveryTime) {
  std::string a, b, back;
  ASSERT_TRUE(SimpleEncryption::EncryptAesBase64("{\"a\":1}", a));
  ASSERT_TRUE(SimpleEncryption::EncryptAesBase64("{\"a\":1}", b));
  EXPECT_EQ(a, b);
  ASSERT_TRUE(SimpleEncryption::DecryptAesBase64(a, back));
  EXPECT_EQ(back, "{\"a\":1}");
}

// Padding adds 1 to 16 bytes, so a message that already fills its blocks gets one block more: 16
// bytes become 32, and 0 become 16. Base64 then turns every 3 bytes, or part of 3, into 4
// characters: 32 bytes give 11 groups and so 44 characters.
TEST_F(CryptoTest, CiphertextIsWholeBlocksWithPkcs7Padding) {
  struct Case {
    std::size_t plain, cipher, base64;
  };
  for (auto c : {Case{0, 16, 24}, Case{1, 16, 24}, Case{15, 16, 24}, Case{16, 32, 44}, Case{17, 32, 44},
                 Case{32, 48, 64}, Case{1000, 1008, 1344}}) {
    SCOPED_TRACE(c.plain);
    const std::string plain(c.plain, 'x');
    Encryption::Bytes dst, back;
    std::string iv, base64, text;
    ASSERT_TRUE(Encryption::EncryptAes(bytes(plain), iv, dst));
    EXPECT_EQ(dst.size(), c.cipher);
    ASSERT_TRUE(Encryption::DecryptAes(dst, iv, back));
    ASSERT_EQ(back.size(), dst.size());  // as long as the ciphertext: the plaintext, then zeros
    EXPECT_EQ(std::string(back.begin(), back.begin() + static_cast<long>(c.plain)), plain);
    // The byte form leaves the padding's place as zeros, while the text form below gives back just
    // the text.
    EXPECT_TRUE(std::all_of(back.begin() + static_cast<long>(c.plain), back.end(), [](auto b) { return b == 0; }));
    ASSERT_TRUE(SimpleEncryption::EncryptAesBase64(plain, base64));
    EXPECT_EQ(base64.size(), c.base64);
    ASSERT_TRUE(SimpleEncryption::DecryptAesBase64(base64, text));
    EXPECT_EQ(text, plain);
  }
}

TEST_F(CryptoTest, NulCharactersAtTheEndsDoNotComeBack) {
  // The length is given because the constructor would otherwise stop at the first NUL. Fifteen is
  // 2 NULs, 9 characters of JSON, 3 NULs and the literal's own terminator. The ends are trimmed,
  // but the NUL inside the quotes stays.
  const std::string plain("\0\0{\"a\":\"\0\"}\0\0\0", 15);
  std::string iv, base64, back;
  ASSERT_TRUE(Encryption::EncryptAesBase64(plain, iv, base64));
  ASSERT_TRUE(Encryption::DecryptAesBase64(base64, iv, back));
  EXPECT_EQ(back, std::string("{\"a\":\"\0\"}", 9));
}

TEST_F(CryptoTest, VectorsAreSixteenOfTheSixtyTwoLettersAndDigits) {
  EXPECT_EQ(Encryption::PasswordChars.size(), 62u);
  std::set<char> seen;
  for (int i = 0; i < 50; ++i) {
    std::string iv, base64;
    ASSERT_TRUE(Encryption::EncryptAesBase64("x", iv, base64));
    EXPECT_EQ(iv.size(), 16u);
    EXPECT_TRUE(isPasswordText(iv)) << iv;
  }
  // With 20000 draws each of the 62 characters is expected about 320 times.
  auto many = Encryption::CreatePassword(20000);
  ASSERT_EQ(many.size(), 20000u);
  EXPECT_TRUE(isPasswordText(many));
  seen.insert(many.begin(), many.end());
  EXPECT_EQ(seen.size(), 62u);  // a missing character would be a bias (odds of chance: below 1e-130)
  EXPECT_EQ(Encryption::CreatePassword(0), "");
}

TEST_F(CryptoTest, DamagedInputFailsInsteadOfGivingText) {
  std::string iv, base64, out;
  ASSERT_TRUE(Encryption::EncryptAesBase64("{\"coins\":180}", iv, base64));
  Encryption::Bytes dst;
  EXPECT_FALSE(Encryption::DecryptAesBase64("not base64!", iv, out));
  // The 13 bytes of JSON make one block and so 24 Base64 characters. Cutting two leaves 22, which
  // is not a multiple of four.
  EXPECT_FALSE(Encryption::DecryptAesBase64(base64.substr(0, base64.size() - 2), iv, out));  // not whole Base64
  EXPECT_FALSE(Encryption::DecryptAesBase64(base64, "short", out));
  EXPECT_FALSE(Encryption::DecryptAes(bytes("fifteen bytes.."), iv, dst));  // not a whole block
  // Even an empty message encrypts to a full padded block, so an empty ciphertext cannot be a real
  // one.
  EXPECT_FALSE(Encryption::DecryptAes({}, iv, dst));
  EXPECT_FALSE(SimpleEncryption::DecryptAesBase64("", out));
}

TEST_F(CryptoSettingsTest, MatchesTheStandardCipher) {
  // Made with: openssl enc -aes-256-cbc -K <hex of the key> -iv <hex of the vector> | base64
  writeSettings("encryptKey: K3yK3yK3yK3yK3yK3yK3yK3yK3yK3y12\nfixedInitVector: IvIvIvIvIvIvIv16\n");
  std::string base64, back;
  ASSERT_TRUE(SimpleEncryption::EncryptAesBase64(R"(The quick penguin: {"a":1})", base64));
  EXPECT_EQ(base64, "GRyLXQAhjyTxNSzlKySqMJjFufUqHFB4PVnpexFeFGw=");
  // The general form reads the simple form's output when it is given the same vector, so the two
  // differ only in where the vector comes from.
  ASSERT_TRUE(Encryption::DecryptAesBase64(base64, "IvIvIvIvIvIvIv16", back));
  EXPECT_EQ(back, R"(The quick penguin: {"a":1})");
}

TEST_F(CryptoSettingsTest, UnusableSettingsMakeEveryOperationFailAndKeepTheSecretOutOfTheLog) {
  struct Case {
    const char* yaml;
    const char* named;
  };
  // The four cases are a key of 11 characters, a vector of the right length with hyphens outside
  // the allowed letters and digits, YAML that does not parse, and no file at all.
  for (auto c :
       {Case{"encryptKey: tooShort123\nfixedInitVector: IvIvIvIvIvIvIv16\n", "encryptKey"},
        Case{"encryptKey: K3yK3yK3yK3yK3yK3yK3yK3yK3yK3y12\nfixedInitVector: Iv-Iv-Iv-Iv-Iv-1\n", "fixedInitVector"},
        Case{"encryptKey: [K3yK3yK3yK3yK3yK3yK3yK3yK3yK3y12\n", "Encryption.yaml"},
        Case{nullptr, "Settings/Encryption"}}) {
    SCOPED_TRACE(c.named);
    engine::Log::clear();
    // The file of the previous case has to go, or the case without a file would read it.
    std::filesystem::remove(assets.path() / "Settings/Encryption.yaml");
    if (c.yaml)
      writeSettings(c.yaml);
    else
      EncryptionSettings::ResetInstance();
    std::string iv, base64, json;
    EXPECT_FALSE(Encryption::EncryptAesBase64("x", iv, base64));
    EXPECT_FALSE(SimpleEncryption::EncryptAesBase64("x", base64));
    bool named = false;
    for (const auto& l : engine::Log::lines()) {
      named |= l.level == engine::LogLevel::Error && l.text.find(c.named) != std::string::npos;
      // The secret values may not appear at any log level, while the setting's name must be in an
      // error line.
      EXPECT_EQ(l.text.find("tooShort123"), std::string::npos) << l.text;
      EXPECT_EQ(l.text.find("Iv-Iv"), std::string::npos) << l.text;
    }
    EXPECT_TRUE(named) << "no error line names " << c.named;
  }
}

}  // namespace
