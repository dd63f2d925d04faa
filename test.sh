#!/usr/bin/env bash
# Sets up this machine (Debian packages), builds everything and runs every test: the unit tests in a
# Release build and again under AddressSanitizer and UndefinedBehaviorSanitizer, then the end-to-end
# scenarios against the game itself. Benchmarks are built (not timed) to keep them compiling.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
jobs=$(nproc)

echo "== Release build"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DWADDLE_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"

echo "== Sanitizer build"
# -O1 with line tables keeps the sanitizer build quick on a 2-core machine and its reports readable.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DWADDLE_SANITIZE=ON -DWADDLE_BENCH=OFF -DWADDLE_E2E=OFF >/dev/null
cmake --build build/asan -j "$jobs"

echo "== Unit tests (Release)"
ctest --test-dir build/release -L unit --output-on-failure -j "$jobs"

echo "== Unit tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
# The software GL driver keeps allocations for the life of the process; the suppressions name only its
# libraries, and the leak canary among the tests shows that our own leaks are still reported.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
  ctest --test-dir build/asan -L unit --output-on-failure -j "$jobs"

echo "== End-to-end scenarios"
ctest --test-dir build/release -L e2e --output-on-failure -j "$jobs"
