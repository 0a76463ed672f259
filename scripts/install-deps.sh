#!/usr/bin/env bash
# Installs from Debian's packages whatever the build, the tests or the program
# need and is missing. Through sudo when not run as root.
#
#   scripts/install-deps.sh [PACKAGE...]    the native build and every test, plus the
#                                           packages named
#   scripts/install-deps.sh --program       only what building and running the
#                                           program needs
#   scripts/install-deps.sh --cross ARCH    what a build for the Debian architecture
#                                           ARCH (arm64, s390x, i386) needs beside
#                                           that: the cross compiler, qemu-user and
#                                           the target's libraries through multiarch
#
# The names are those of Debian 12 and Debian 13 alike, or chosen by the
# running release where they differ.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the installed program needs at run time, as its package names it.
mapfile -t runtime < <(awk '$1 == "depends" { print $2 }' cmake/runtime-depends.txt)
# Building and running the program (MPFR for the software working type: every
# build compiles it, and off x86 the program uses it).
program=(
  build-essential cmake ninja-build pkg-config libmpfr-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev libfontconfig-dev
  "${runtime[@]}"
)
# The tests, the fuzzers (Debian's default LLVM: 14 on Debian 12, 19 on 13),
# the screenshots and the package checks.
packages=(
  "${program[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps imagemagick
  orca speech-dispatcher dbus at-spi2-core locales procps
  # The desktops the window suite runs under again: Qt's Wayland plugin (the
  # package recommends it), the GTK platform theme and GNOME's icon theme;
  # the compositor the Wayland test runs the program on.
  qt6-wayland qt6-gtk-platformtheme adwaita-icon-theme weston
  clang libclang-rt-dev
  # The start-up benchmark's watcher, which its own test builds.
  libxcb1-dev libxcb-damage0-dev
  dpkg-dev desktop-file-utils appstream lintian librsvg2-bin libxml2-utils diffoscope-minimal
)

# Plasma's own platform theme, where the release builds it for Qt 6 (Debian
# 13; Debian 12's is for Qt 5): the KDE theme's runs then take it.
if [ "${1:-}" != --program ] && [ "${1:-}" != --cross ] &&
  apt-cache depends plasma-integration 2>/dev/null | grep -q 'libqt6'; then
  packages+=(plasma-integration)
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

arch=
target=()
if [ "${1:-}" = --program ]; then
  packages=("${program[@]}")
  shift
elif [ "${1:-}" = --cross ]; then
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
  # The C++ library of the release's compiler (12 on Debian 12, 14 on 13).
  gcc_major=$(apt-cache depends g++ | sed -n 's/^ *Depends: g++-\([0-9][0-9]*\)$/\1/p' | head -n 1)
  target=(libc6-dev "libstdc++-$gcc_major-dev" libmpfr-dev libgmp-dev libgtest-dev)
  [ "$arch" = arm64 ] && target+=(qt6-base-dev libgl-dev libfontconfig-dev qt6-qpa-plugins)
  packages+=("g++-$triplet" qemu-user-static)
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# A target's library is there from multiarch or as converted by dpkg-cross.
missing_target=()
for p in "${target[@]}"; do
  installed "$p:$arch" || installed "$p-$arch-cross" || missing_target+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_target[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]} ${missing_target[*]/%/:$arch}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ -n "$arch" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  "${sudo[@]}" dpkg --add-architecture "$arch"
fi
# Another apt may be running on a shared machine: wait for it.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -qq
[ ${#missing[@]} -eq 0 ] || "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
[ ${#missing_target[@]} -eq 0 ] && exit 0

# Multiarch installs the target's libraries beside the system's own only
# with the target's C library of the very release the system's can have,
# which an architecture whose security updates have ended lacks (s390x on
# Debian 12 after its regular support). The system's C library is compared by
# the version apt would install, as installing the target's brings the
# system's own up to it. The numeric core's libraries then come converted by
# dpkg-cross, installed beside the cross C library in /usr/<triplet>, where
# the toolchain files look too.
host_libc=$(apt-cache policy "libc6:$(dpkg --print-architecture)" | sed -n 's/^ *Candidate: //p')
target_libc=$(apt-cache policy "libc6:$arch" | sed -n 's/^ *Candidate: //p')
if [ "$host_libc" = "$target_libc" ]; then
  "${apt[@]}" install -y -qq --no-install-recommends "${missing_target[@]/%/:$arch}"
  exit 0
fi
echo "libc6:$arch is $target_libc, the system's libc6 $host_libc: converting with dpkg-cross"
if [ "$arch" = arm64 ]; then
  echo "install-deps.sh: the window's libraries for $arch cannot be converted" >&2
  exit 1
fi
installed dpkg-cross || "${apt[@]}" install -y -qq --no-install-recommends dpkg-cross
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod a+rwx "$work"  # apt downloads as its own user
convert=(libmpfr-dev libmpfr6 libgmp-dev libgmp10 libgmpxx4ldbl libgtest-dev)
(cd "$work" && apt-get download -q "${convert[@]/%/:$arch}" googletest &&
  dpkg-cross --convert-multiarch --arch "$arch" --build ./*.deb >/dev/null)
"${apt[@]}" install -y -qq --no-install-recommends "$work"/*-"$arch"-cross_*_all.deb
