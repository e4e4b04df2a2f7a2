#!/usr/bin/env bash
# Installs the Debian packages Pathgrid needs that are missing (as root, or through sudo).
set -euo pipefail
packages=(cmake ninja-build clang-16 libclang-rt-16-dev pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core fonts-comfortaa fonts-inter
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format-16
  libsqlite3-dev libcpp-httplib-dev libhiredis-dev redis-server libicu-dev libssl-dev help2man libx11-dev ${PATHGRID_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "pathgrid: installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "pathgrid: error: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || { echo "pathgrid: error: apt-get update failed" >&2; exit 1; }
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
  { echo "pathgrid: error: could not install: ${missing[*]}" >&2; exit 1; }
