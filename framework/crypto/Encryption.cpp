/*
 * Encrypts and decrypts text or bytes under the key held by EncryptionSettings. Each encryption
 * makes a new random vector and hands it back, and the caller must keep it to decrypt. The Base64
 * forms wrap the byte forms, and output arguments are written only on success.
 */
#include "framework/crypto/Encryption.h"

#include <openssl/rand.h>

#include "framework/crypto/AesCbc.h"
#include "framework/crypto/EncryptionSettings.h"

namespace CommonMorvel {

const std::string& Encryption::EncryptKey() { return EncryptionSettings::Instance().EncryptKey(); }

bool Encryption::EncryptAesBase64(std::string_view json, std::string& iv, std::string& base64) {
  Bytes dst;
  if (!EncryptAes(AesCbc::bytesOf(json), iv, dst)) return false;
  base64 = AesCbc::toBase64(dst);
  return true;
}

bool Encryption::EncryptAes(std::span<const std::uint8_t> src, std::string& iv, Bytes& dst) {
  // The characters themselves serve as the vector's bytes, so the count must be 16. If the random
  // source fails, the string is empty and the cipher's length check refuses it.
  std::string fresh = CreatePassword(EncryptPasswordCount);
  auto out = AesCbc::encrypt(src, EncryptKey(), fresh);
  if (!out) return false;
  iv = std::move(fresh);
  dst = std::move(*out);
  return true;
}

bool Encryption::DecryptAesBase64(std::string_view base64, std::string_view iv, std::string& json) {
  auto src = AesCbc::fromBase64(base64);
  if (!src) return false;
  Bytes dst;
  if (!DecryptAes(*src, iv, dst)) return false;
  json = AesCbc::trimmedText(dst);
  return true;
}

bool Encryption::DecryptAes(std::span<const std::uint8_t> src, std::string_view iv, Bytes& dst) {
  auto out = AesCbc::decrypt(src, EncryptKey(), iv);
  if (!out) return false;
  dst = std::move(*out);
  return true;
}

std::string Encryption::CreatePassword(int count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(static_cast<std::size_t>(count));
  // 248 = 4 * 62: bytes from 248 up are drawn again, so every character is equally likely.
  unsigned char buf[64];
  // Rejected bytes can leave a round short, so blocks are drawn until count is reached. A byte of
  // 200 picks index 14.
  while (out.size() < static_cast<std::size_t>(count)) {
    // A failed draw discards the characters gathered so far rather than returning a short string.
    if (RAND_bytes(buf, sizeof buf) != 1) return {};
    for (unsigned char b : buf)
      if (b < 248 && out.size() < static_cast<std::size_t>(count)) out += PasswordChars[b % 62];
  }
  return out;
}

}  // namespace CommonMorvel
