#!/usr/bin/env bash
# Sets up this machine (Debian packages), builds Waddle (Release) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build/release --target waddle >&2
exec build/release/waddle "$@"
