#!/usr/bin/env bash
# Installs from Debian's packages whatever the build, the tests or the program
# need and is missing. Through sudo when not run as root.
#
#   scripts/install-deps.sh [PACKAGE...]    the native build, plus the packages named
#   scripts/install-deps.sh --cross ARCH    what a build for the Debian architecture
#                                           ARCH (arm64, s390x, i386) needs beside
#                                           that: the cross compiler, qemu-user and
#                                           the target's libraries through multiarch
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config libmpfr-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wine fonts-liberation2
  xvfb xauth xdotool x11-apps imagemagick
  clang-14 libclang-rt-14-dev
  qt6-qpa-plugins dpkg-dev desktop-file-utils appstream lintian librsvg2-bin libxml2-utils
)

arch=
if [ "${1:-}" = --cross ]; then
  arch=${2:-}
  case $arch in
    arm64) triplet=aarch64-linux-gnu ;;
    s390x) triplet=s390x-linux-gnu ;;
    i386) triplet=i686-linux-gnu ;;
    *) echo "usage: scripts/install-deps.sh --cross arm64|s390x|i386" >&2; exit 2 ;;
  esac
  shift 2
  # The numeric core and its tests; for arm64 also the window, its tests on
  # the offscreen platform and the package's dependencies. moc, uic and rcc
  # are the host's (qt6-base-dev-tools above).
  target=(libc6-dev libstdc++-12-dev libmpfr-dev libgmp-dev libgtest-dev)
  [ "$arch" = arm64 ] && target+=(qt6-base-dev libgl-dev qt6-qpa-plugins)
  packages+=("g++-$triplet" qemu-user-static "${target[@]/%/:$arch}")
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ -n "$arch" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  "${sudo[@]}" dpkg --add-architecture "$arch"
fi
# Another apt may be running on a shared machine: wait for it.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
