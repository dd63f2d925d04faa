// Leaks on purpose under the leak checker with the project's suppressions: the test passes only when the
// report names this leak, so a suppression that grows to cover our own code is noticed.
#include <cstdlib>
#include <cstring>

namespace {
// Not inlined, so the report's stack names it.
[[gnu::noinline]] void* leakOnPurpose() {
  void* p = std::malloc(4242);
  std::memset(p, 1, 4242);
  return p;
}
}  // namespace

int main() {
  void* volatile lost = leakOnPurpose();
  lost = nullptr;
  (void)lost;
  return 0;
}
