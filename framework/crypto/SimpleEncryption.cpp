/*
 * Both directions follow one path: the text forms convert to or from Base64 around the byte forms,
 * which fetch key and vector from EncryptionSettings on each call and hand them to AesCbc. No
 * state is kept here.
 */
#include "framework/crypto/SimpleEncryption.h"

#include "framework/crypto/AesCbc.h"
#include "framework/crypto/EncryptionSettings.h"

namespace CommonMorvel {

const std::string& SimpleEncryption::EncryptKey() { return EncryptionSettings::Instance().EncryptKey(); }
const std::string& SimpleEncryption::FixedInitVector() { return EncryptionSettings::Instance().FixedInitVector(); }

bool SimpleEncryption::EncryptAesBase64(std::string_view json, std::string& base64) {
  Bytes dst;
  if (!EncryptAes(AesCbc::bytesOf(json), dst)) return false;
  base64 = AesCbc::toBase64(dst);
  return true;
}

bool SimpleEncryption::EncryptAes(std::span<const std::uint8_t> src, Bytes& dst) {
  auto out = AesCbc::encrypt(src, EncryptKey(), FixedInitVector());
  if (!out) return false;
  // Assigned after the cipher has succeeded, so a failed call leaves the caller's dst as it was.
  dst = std::move(*out);
  return true;
}

bool SimpleEncryption::DecryptAesBase64(std::string_view base64, std::string& json) {
  auto src = AesCbc::fromBase64(base64);
  if (!src) return false;
  Bytes dst;
  if (!DecryptAes(*src, dst)) return false;
  // Reached when both decoding and decryption worked; until then json is untouched.
  json = AesCbc::trimmedText(dst);
  return true;
}

bool SimpleEncryption::DecryptAes(std::span<const std::uint8_t> src, Bytes& dst) {
  auto out = AesCbc::decrypt(src, EncryptKey(), FixedInitVector());
  if (!out) return false;
  dst = std::move(*out);
  return true;
}

}  // namespace CommonMorvel
