#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CommonMorvel {

// Text to AES-256-CBC (PKCS7) Base64 and back, with a fresh random initialisation vector for every message:
// the caller keeps the vector string beside the ciphertext. The key comes from the encryption settings
// (EncryptionSettings). Every operation returns false when the cipher or the Base64 decoding fails.
class Encryption {
 public:
  using Bytes = std::vector<std::uint8_t>;

  static constexpr std::string_view PasswordChars = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr int EncryptPasswordCount = 16;

  // The 32-character key string (empty when the settings are unusable).
  static const std::string& EncryptKey();

  static bool EncryptAesBase64(std::string_view json, std::string& iv, std::string& base64);
  // dst is the ciphertext alone; iv is a new CreatePassword(EncryptPasswordCount).
  static bool EncryptAes(std::span<const std::uint8_t> src, std::string& iv, Bytes& dst);
  // The text without the NUL characters at either end.
  static bool DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& json);
  // dst is as long as src: the plaintext in front, zeros after it.
  static bool DecryptAes(std::span<const std::uint8_t> src, std::string_view iv, Bytes& dst);

  // count characters of PasswordChars, each drawn uniformly from the system's secure random source
  // (an initialisation vector must not be predictable). Empty if that source fails.
  static std::string CreatePassword(int count);
};

}  // namespace CommonMorvel
