#!/usr/bin/env bash
# Builds the Debian package of Waddle and tries it out before saying it is done:
#   tools/package-deb.sh [BUILD_DIR]      (default build/release; the .deb is left in BUILD_DIR)
# The check unpacks the package into a throwaway root, asks the installed game for its version and plays
# a short headless run from there with the source tree's assets hidden (when the machine allows a private
# mount namespace), so the run can only have found the assets the package installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build "$build" --target waddle waddle_icons waddle_sounds
rm -f "$build"/waddle_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/waddle_*.deb)
echo "built $deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
game="$root/usr/bin/waddle"
version=$("$game" --version)
echo "installed game says: $version"
[[ $version == "waddle $(sed -n 's/^project(Waddle VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ]]

# Two runs from the installed copy: a first start (the logo, then the language choice) and the home itself.
play() {
  local dump=$1
  shift
  local run=(env -u WADDLE_ASSETS -u WADDLE_GENERATED_ASSETS SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TZ=UTC
    "$game" --headless --frames 600 --clock 2026-03-10T10:00:00 --dump "$dump" "$@")
  if unshare -rm true 2>/dev/null; then
    local hide="mount --bind '$empty' '$PWD/assets'"
    [[ -d $build/generated-assets ]] && hide+=" && mount --bind '$empty' '$(realpath "$build")/generated-assets'"
    unshare -rm sh -c "$hide && exec \"\$@\"" sh "${run[@]}" 2>"$root/run.log" || { cat "$root/run.log"; exit 1; }
  else
    "${run[@]}" 2>"$root/run.log" || { cat "$root/run.log"; exit 1; }
  fi
}
empty="$root/empty"
mkdir -p "$empty"
unshare -rm true 2>/dev/null || echo "(no private mount namespace here: the source tree's assets stay visible during the runs)"
play "$root/first.json" --data-dir "$root/first"
play "$root/home.json" --data-dir "$root/home" --scene SceneHome
python3 - "$root/first.json" "$root/home.json" <<'PY'
import json, sys
first, home = (json.load(open(p)) for p in sys.argv[1:3])
for dump in (first, home):
    missing = [l for l in dump["log"] if "asset not found" in l or "picture not" in l]
    assert not missing, missing
assert "SceneLanguageSelect" in first["scenes"], first["scenes"]
assert home["scenes"][0] == "SceneHome" and home["home"]["state"] in ("tutorial", "normal"), (home["scenes"], home.get("home"))
assert len(home["penguins"]) == 1, home["penguins"]
print("installed game ran: the language choice on a first start; the home", home["home"]["state"], "with",
      len(home["penguins"]), "penguin")
PY
