#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 root with apt, as a player would, and starts the game
# there headless:
#   sudo tools/try-deb-in-chroot.sh ROOT DEB
# ROOT is a fresh bookworm root (made once with: debootstrap --variant=minbase bookworm ROOT); the package is
# installed into it with `apt install ./waddle_*.deb`, which fetches what the package depends on, then the
# installed game prints its version and plays a first start and the home with dumps, read back here.
set -euo pipefail
root=$(realpath "$1")
deb=$(realpath "$2")
[[ -x $root/usr/bin/apt-get ]] || { echo "$root is not a Debian root"; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
mounted=()
cleanup() { for m in "${mounted[@]}"; do umount -l "$m" 2>/dev/null || true; done; }
trap cleanup EXIT
for m in proc sys dev; do
  mountpoint -q "$root/$m" || { mount --bind "/$m" "$root/$m"; mounted+=("$root/$m"); }
done
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TZ=UTC "$@"; }
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$name" >/tmp/waddle-apt.log || { tail -20 /tmp/waddle-apt.log; exit 1; }
echo "installed: $(in_root dpkg-query -W -f='${Package} ${Version}' waddle)"
echo "the game says: $(in_root waddle --version)"
in_root rm -rf /tmp/wd1 /tmp/wd2
in_root env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy waddle --headless --frames 600 --data-dir /tmp/wd1 \
  --clock 2026-03-10T10:00:00 --dump /tmp/first.json 2>/dev/null
in_root env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy waddle --headless --frames 600 --data-dir /tmp/wd2 \
  --scene SceneHome --clock 2026-03-10T10:00:00 --dump /tmp/home.json 2>/dev/null
python3 - "$root/tmp/first.json" "$root/tmp/home.json" <<'PY'
import json, sys
first, home = (json.load(open(p)) for p in sys.argv[1:3])
for dump in (first, home):
    missing = [l for l in dump["log"] if "asset not found" in l or "picture not" in l]
    assert not missing, missing
assert "SceneLanguageSelect" in first["scenes"], first["scenes"]
assert home["scenes"][0] == "SceneHome" and len(home["penguins"]) == 1, (home["scenes"], home["penguins"])
print("the installed game ran in the clean root: the language choice on a first start; the home",
      home["home"]["state"], "with", len(home["penguins"]), "penguin")
PY
