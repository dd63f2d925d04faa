#pragma once
// What must hold for any text pasted as an egg code, shared by the fuzzer and the unit tests that replay
// its corpus: reading never fails unsafely, and whatever is accepted is a colony the game can keep.
#include <cstddef>
#include <cstdint>
#include <string>

namespace EggTransferTests {

// Reads the bytes as a pasted code (with and without the digest check) and as the JSON inside a code
// that was built from them. An empty result means every property held; otherwise what failed.
std::string CheckEggCodeProperties(const std::uint8_t* data, std::size_t size);

}  // namespace EggTransferTests
