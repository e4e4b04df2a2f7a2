#!/usr/bin/env bash
# Checks the Debian package as a player's machine meets it: builds, makes the .deb with cpack,
# bootstraps a scratch Debian 12 root from Debian's archive (debootstrap, minbase), installs the
# package there with apt (which fetches its Depends), and starts the installed game in it
# headless as a plain user from their home folder: a screenshot of the first frame, a script
# that opens the bundle screen, and the other programs; the menu entry is validated, and the
# package is purged again and leaves none of its files. Needs root and the archive;
# the root is removed afterwards (KEEP_ROOT=1 keeps it). The .deb and the screenshot stay in
# build/default/package/. MIRROR replaces the archive's address.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
say() { echo "check-deb: $*"; }
fail() {
  echo "check-deb: FAILED: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap and chroot)"
mirror=${MIRROR:-http://deb.debian.org/debian}

scripts/build.sh default
# debootstrap makes the root; cpack reads the package's Depends with dpkg-shlibdeps (dpkg-dev).
for tool in debootstrap:debootstrap dpkg-shlibdeps:dpkg-dev; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    say "installing ${tool#*:}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${tool#*:}" >/dev/null ||
      fail "cannot install ${tool#*:}"
  fi
done

out=build/default/package
rm -rf "$out"
mkdir -p "$out"
say "making the package"
cpack --config build/default/CPackConfig.cmake -B "$out" >"$out/cpack.log" 2>&1 || fail "cpack (see $out/cpack.log)"
deb=$(ls "$out"/pathgrid_*.deb)
say "$deb: $(dpkg-deb -f "$deb" Depends)"

root=$(mktemp -d /var/tmp/pathgrid-deb-root.XXXXXX)
chmod 755 "$root"  # the root of the player's system, which mktemp made owner-only
cleanup() {
  for m in proc dev/pts; do mountpoint -q "$root/$m" && umount "$root/$m"; done
  if [ "${KEEP_ROOT:-0}" = 1 ]; then say "scratch root kept in $root"; else rm -rf "$root"; fi
}
trap cleanup EXIT

say "bootstrapping Debian 12 into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$out/debootstrap.log" 2>&1 ||
  fail "debootstrap (see $out/debootstrap.log)"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/pathgrid.deb"
say "installing the package with apt"
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends /tmp/pathgrid.deb \
  >"$out/apt.log" 2>&1 || fail "apt-get install (see $out/apt.log)"

# The menu entry as desktops read it, and the icon it names.
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends desktop-file-utils \
  >>"$out/apt.log" 2>&1 || fail "apt-get install desktop-file-utils (see $out/apt.log)"
chroot "$root" desktop-file-validate /usr/share/applications/pathgrid.desktop || fail "the menu entry does not validate"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/pathgrid.svg" ] || fail "no icon for the menu entry"

# The player: a plain user in their home folder, whose data lands in ~/.local/share/pathgrid.
chroot "$root" useradd --create-home player
as_player() {
  chroot --userspec=player:player "$root" env -i HOME=/home/player PATH=/usr/bin:/bin SDL_VIDEODRIVER=offscreen \
    SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy sh -c "cd /home/player && $1"
}

say "starting the game: a screenshot of its first frame"
as_player "pathgrid --consent accept --ads-fill 0 --screenshot first.png" >"$out/first.log" 2>&1 ||
  fail "the game's screenshot run exited $? (see $out/first.log)"
cp "$root/home/player/first.png" "$out/first-frame.png"
[ "$(head -c 8 "$out/first-frame.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "no PNG written"
[ -f "$root/home/player/.local/share/pathgrid/save.json" ] || fail "no save file in the player's data folder"

say "playing: main screen to the bundle screen"
printf '0.5 tap playButton\n1.5 dump seen.json\n1.6 quit\n' >"$root/home/player/script.txt"
as_player "pathgrid --consent accept --ads-fill 0 --headless --input-script script.txt" >"$out/play.log" 2>&1 ||
  fail "the scripted run exited $? (see $out/play.log)"
grep -q '"screen":"bundles"' "$root/home/player/seen.json" || fail "the script did not reach the bundle screen"
grep -q '"name":"bundleText","text":"[^"]' "$root/home/player/seen.json" || fail "the bundle screen shows no bundle"
if grep -E '\[Game\] no |cannot be read|Cannot read' "$out/first.log" "$out/play.log"; then
  fail "the installed game is missing some of its data"
fi

as_player "pathgrid-server --help" >/dev/null 2>&1 || fail "pathgrid-server --help"
level=$(cd "$root" && find usr/share/pathgrid/content/levels -name '*.txt' | sort | sed -n 1p)  # sed reads all: no SIGPIPE under pipefail
as_player "pathgrid-levels check /$level" \
  >"$out/levels.log" 2>&1 || fail "pathgrid-levels check (see $out/levels.log)"

say "removing the package"
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get purge -y pathgrid >>"$out/apt.log" 2>&1 ||
  fail "apt-get purge (see $out/apt.log)"
for left in usr/bin/pathgrid usr/share/pathgrid usr/share/applications/pathgrid.desktop; do
  [ ! -e "$root/$left" ] || fail "/$left is still there after the package was purged"
done

say "passed in $(($(date +%s) - started)) s; the first frame is $out/first-frame.png"
