/*
 * Hashes a text with OpenSSL and returns the digest as hexadecimal text. The public functions
 * differ only in the algorithm they hand to hexDigest, which does the hashing, the conversion and
 * the failure case.
 */
#include "framework/eggcode/SimpleHash.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace CommonMorvel {

namespace {
std::string hexDigest(const EVP_MD* md, std::string_view source) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!md || EVP_Digest(source.data(), source.size(), digest, &size, md, nullptr) != 1) {
    // Without a digest nothing can match it; the empty text says so to every comparison.
    engine::Log::error("ハッシュを計算できません");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    // The high four bits come first, so the byte 0x3f becomes "3f". The digest bytes are unsigned,
    // which keeps both indexes within 0 to 15.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xf];
  }
  return out;
}
}  // namespace

std::string SimpleHash::GetHashMD5(std::string_view source) { return hexDigest(EVP_md5(), source); }
std::string SimpleHash::GetHashSHA1(std::string_view source) { return hexDigest(EVP_sha1(), source); }
std::string SimpleHash::GetHashSHA256(std::string_view source) { return hexDigest(EVP_sha256(), source); }
std::string SimpleHash::GetHashSHA384(std::string_view source) { return hexDigest(EVP_sha384(), source); }
std::string SimpleHash::GetHashSHA512(std::string_view source) { return hexDigest(EVP_sha512(), source); }

}  // namespace CommonMorvel
