#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CommonMorvel {

// As Encryption, but always with the one fixed initialisation vector of the encryption settings, so the same
// text always gives the same ciphertext. Every operation returns false when the cipher or Base64 fails.
class SimpleEncryption {
 public:
  using Bytes = std::vector<std::uint8_t>;

  static const std::string& EncryptKey();
  static const std::string& FixedInitVector();

  static bool EncryptAesBase64(std::string_view json, std::string& base64);
  static bool EncryptAes(std::span<const std::uint8_t> src, Bytes& dst);
  static bool DecryptAesBase64(std::string_view base64, std::string& json);
  static bool DecryptAes(std::span<const std::uint8_t> src, Bytes& dst);
};

}  // namespace CommonMorvel
