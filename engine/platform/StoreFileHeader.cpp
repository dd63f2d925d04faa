/*
 * Reads at most the first 100 bytes of a file and returns the first problem found, or nothing when
 * the header passes. The checks run from the signature to the length, the format versions and the
 * text encoding, so the fixed offsets are judged only once a full header has been read.
 */
#include "engine/platform/StoreFileHeader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
constexpr std::size_t kWriteVersion = 18, kReadVersion = 19, kTextEncoding = 56;

// SQLite stores header numbers with the high byte first: the bytes 0, 0, 0, 1 give 1 on any
// machine.
std::uint32_t bigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}
}  // namespace

std::optional<std::string> StoreFileHeader::problem(const std::filesystem::path& file, bool encodingMayBeUnset) {
  std::array<unsigned char, kSize> h{};
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::string("it cannot be read");
  in.read(reinterpret_cast<char*>(h.data()), kSize);
  const auto got = static_cast<std::size_t>(in.gcount());
  // Only the bytes read are compared, so a 10-byte file that begins correctly is reported as
  // truncated, not foreign. An empty file compares equal and is reported as 0 bytes.
  if (std::memcmp(h.data(), kMagic, std::min(got, sizeof kMagic)) != 0)
    return std::string("it is not an SQLite database (another program's file?)");
  if (got < kSize)
    return "it is truncated (" + (got == 1 ? std::string("1 byte") : std::to_string(got) + " bytes") +
           ", less than the " + std::to_string(kSize) + "-byte header of a store)";
  const int write = h[kWriteVersion], read = h[kReadVersion];
  if (write > 2)
    return "its header lets SQLite only read it (write version " + std::to_string(write) + " at byte " +
           std::to_string(kWriteVersion) + "), so nothing could be saved";
  if (write == 0 || read == 0 || read > 2)
    return "its header is damaged (file format versions " + std::to_string(write) + " and " + std::to_string(read) +
           " at bytes " + std::to_string(kWriteVersion) + " and " + std::to_string(kReadVersion) +
           ", where 1 or 2 belong)";
  const std::uint32_t encoding = bigEndian32(h.data() + kTextEncoding);
  // Zero passes only when the caller allows an unset encoding.
  if (!(encoding >= 1 && encoding <= 3) && !(encoding == 0 && encodingMayBeUnset))
    return "its header is damaged (text encoding " + std::to_string(encoding) + " at byte " +
           std::to_string(kTextEncoding) + ", where 1, 2 or 3 belongs)";
  return std::nullopt;
}

}  // namespace engine
