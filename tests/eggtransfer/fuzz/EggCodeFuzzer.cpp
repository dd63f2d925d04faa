// libFuzzer entry: every input must keep the properties of a pasted egg code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "tests/eggtransfer/EggCodeProperties.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::setConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string failed = EggTransferTests::CheckEggCodeProperties(data, size);
  if (!failed.empty()) {
    std::fprintf(stderr, "egg code property failed: %s\n", failed.c_str());
    std::abort();
  }
  return 0;
}
