/*
 * Runs AES-256-CBC and Base64 through OpenSSL's EVP interface. Both cipher directions share one
 * routine that checks the key and vector lengths, owns the context and logs failures, which
 * callers see as an empty optional. Decryption pads its result with zeros to the input's length,
 * and trimmedText takes them off again.
 */
#include "framework/crypto/AesCbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"

namespace CommonMorvel::AesCbc {

namespace {

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct EncodeDeleter {
  void operator()(EVP_ENCODE_CTX* c) const { EVP_ENCODE_CTX_free(c); }
};

// Reports the oldest queued error and clears the rest, so that they do not turn up in a later
// report.
std::string openSslError() {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "unknown error";
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return buf;
}

std::optional<Bytes> run(bool encrypting, std::span<const std::uint8_t> src, std::string_view key,
                         std::string_view iv) {
  const char* what = encrypting ? "暗号化に失敗しました：" : "復号に失敗しました：";
  // OpenSSL reads 32 and 16 bytes through bare pointers without being told the lengths, so a
  // shorter view would be read past its end.
  if (key.size() != 32 || iv.size() != 16) {
    engine::Log::error(std::string(what) + (key.size() != 32 ? "鍵が 32 バイトではありません"
                                                             : "初期化ベクトルが 16 バイトではありません"));
    return std::nullopt;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 16 bytes, so one spare block is enough: 16 bytes encrypt to 32, and so do
  // 20.
  Bytes out(src.size() + 16);
  int n1 = 0, n2 = 0;
  // The chain stops at the first failure. The final step writes behind the n1 bytes already
  // produced and, when decrypting, fails on bad padding.
  bool ok = ctx &&
            EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                              reinterpret_cast<const unsigned char*>(iv.data()), encrypting ? 1 : 0) == 1 &&
            EVP_CIPHER_CTX_set_padding(ctx.get(), 1) == 1 &&
            EVP_CipherUpdate(ctx.get(), out.data(), &n1, src.data(), static_cast<int>(src.size())) == 1 &&
            EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) == 1;
  if (!ok) {
    engine::Log::error(std::string(what) + openSslError());
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(n1 + n2));
  return out;
}

}  // namespace

// A view, not a copy: the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<Bytes> encrypt(std::span<const std::uint8_t> src, std::string_view key, std::string_view iv) {
  return run(true, src, key, iv);
}

// A 32-byte ciphertext of 20 bytes comes back as those 20 followed by 12 zeros.
std::optional<Bytes> decrypt(std::span<const std::uint8_t> src, std::string_view key, std::string_view iv) {
  auto plain = run(false, src, key, iv);
  if (!plain) return std::nullopt;
  plain->resize(src.size(), 0);  // the plaintext is never longer than the ciphertext
  return plain;
}

std::string toBase64(std::span<const std::uint8_t> bytes) {
  // Four characters for each started group of three bytes, plus the NUL that EVP_EncodeBlock
  // writes but does not count: 5 bytes need 9, and n is 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<Bytes> fromBase64(std::string_view text) {
  std::unique_ptr<EVP_ENCODE_CTX, EncodeDeleter> ctx(EVP_ENCODE_CTX_new());
  if (!ctx) return std::nullopt;
  Bytes out((text.size() + 3) / 4 * 3 + 80);  // as the decoder asks, with room for what it holds back
  int n1 = 0, n2 = 0;
  EVP_DecodeInit(ctx.get());
  // Update returns 0 or 1 on success and is negative only on error, while the final call must
  // return exactly 1.
  if (EVP_DecodeUpdate(ctx.get(), out.data(), &n1, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0 ||
      EVP_DecodeFinal(ctx.get(), out.data() + n1, &n2) != 1) {
    // Otherwise a later cipher failure could report this error as its own.
    ERR_clear_error();
    engine::Log::error("Base64 の文字列ではありません");
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(n1 + n2));
  return out;
}

// Zeros between other bytes stay; a buffer of nothing but zeros gives an empty string.
std::string trimmedText(const Bytes& plain) {
  std::size_t begin = 0, end = plain.size();
  while (begin < end && plain[begin] == 0) ++begin;
  while (end > begin && plain[end - 1] == 0) --end;
  return std::string(reinterpret_cast<const char*>(plain.data()) + begin, end - begin);
}

}  // namespace CommonMorvel::AesCbc
