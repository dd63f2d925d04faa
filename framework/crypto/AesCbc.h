#pragma once
// AES-256-CBC with PKCS7 padding and standard Base64, shared by Encryption and SimpleEncryption.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CommonMorvel::AesCbc {

using Bytes = std::vector<std::uint8_t>;

std::span<const std::uint8_t> bytesOf(std::string_view text);

// Ciphertext alone (no vector in front); nothing when the key is not 32 bytes, the vector not 16, or the
// cipher fails. Errors are logged without the key, the vector or the text.
std::optional<Bytes> encrypt(std::span<const std::uint8_t> src, std::string_view key, std::string_view iv);
// A buffer as long as src: the plaintext in front, zeros after it. Nothing on a wrong key or vector,
// a damaged ciphertext or a bad padding.
std::optional<Bytes> decrypt(std::span<const std::uint8_t> src, std::string_view key, std::string_view iv);

std::string toBase64(std::span<const std::uint8_t> bytes);
// Standard Base64 (line breaks and spaces are skipped); nothing when the text is not Base64.
std::optional<Bytes> fromBase64(std::string_view text);

// The decrypted buffer as text, without the NUL characters at either end.
std::string trimmedText(const Bytes& plain);

}  // namespace CommonMorvel::AesCbc
