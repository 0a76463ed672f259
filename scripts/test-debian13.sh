#!/usr/bin/env bash
# Proves Debian 13 from a Debian 12 machine: makes a fresh Debian 13 root
# with mmdebstrap from the mirror this machine's apt uses, clones the
# project's checked-in HEAD into it and runs the plain suite there
# (ZETRIX_QUICK=1; with ZETRIX_DEBIAN13_FULL=1 the whole test command but
# the other architectures, ZETRIX_CROSS=0: fuzzing and sanitizers too),
# then installs in the root the package built on this machine (a Debian 12
# package installs on 13 too) and the one built there, each started without
# a display and under Xvfb.
# Needs root (through sudo otherwise). The root and everything mounted in it
# go again on every exit; the log stays in the folder.
#
#   scripts/test-debian13.sh FOLDER [DEB]
#
# FOLDER holds the root while it runs and the log, debian13.log; DEB is the
# package built on this machine. ZETRIX_JOBS and ZETRIX_FUZZ_SECONDS pass on.
# The plain suite by default keeps the stage short on a CI machine of two
# cores; the sanitizers and the fuzzers look at the program's own code,
# which is the same on either release.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: scripts/test-debian13.sh FOLDER [DEB]" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=ZETRIX_JOBS,ZETRIX_FUZZ_SECONDS,ZETRIX_DEBIAN13_FULL "$0" "$@"
fi
folder=$(realpath -m "$1")
host_deb=${2:+$(realpath "$2")}
root=$folder/root
log=$folder/debian13.log
source_dir=$PWD
# Where the clone and the checks go inside the root: Debian's place for sources.
work=/usr/src/zetrix
revision=$(git rev-parse HEAD)

# The mirror of this release's main suite, as apt's sources name it.
# shellcheck disable=SC1091
. /etc/os-release
# shellcheck disable=SC2016 # apt's fields, not the shell's
mirror=$(apt-get indextargets --no-release-info --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
  awk -v suite="$VERSION_CODENAME" '$1 == suite { print $2; exit }')
if [ -z "$mirror" ]; then
  echo "test-debian13.sh: apt's sources name no mirror for $VERSION_CODENAME" >&2
  exit 1
fi

mounted() {  # the mount points under the root, deepest first
  awk -v root="$root/" 'index($5, root) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
# Leaves nothing behind: processes still running in the root (a stray Xvfb
# or D-Bus), its mounts, then the root itself, never across a mount.
clean_up() {
  [ -d "$root" ] || return 0
  local proc pids=()
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ] && pids+=("${proc#/proc/}")
  done
  [ ${#pids[@]} -eq 0 ] || kill -KILL "${pids[@]}" 2>/dev/null || true
  local point
  for point in $(mounted); do
    umount "$point" 2>/dev/null || umount --lazy "$point"
  done
  if [ -n "$(mounted)" ]; then
    echo "test-debian13.sh: still mounted, $root kept: $(mounted)" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}
trap 'clean_up' EXIT
trap 'exit 130' INT TERM HUP

mkdir -p "$folder"
clean_up  # a root an interrupted run could not remove
: >"$log"
echo "-- Debian 13 root from $mirror (log: $log)"
start=$SECONDS
mmdebstrap --variant=important --quiet trixie "$root" "$mirror" >>"$log" 2>&1 || {
  tail -n 40 "$log"
  exit 1
}
# A machine id, as a booted system has one, for D-Bus and its clients.
tr -d - </proc/sys/kernel/random/uuid >"$root/etc/machine-id"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/tmp"
mount -t tmpfs tmpfs "$root/run"
git clone --quiet --no-checkout "$source_dir" "$root$work"
git -C "$root$work" checkout --quiet --detach "$revision"
[ -z "$host_deb" ] || cp "$host_deb" "$root$work/host.deb"
echo "-- root made, $revision cloned in $((SECONDS - start)) s"

in_root() {  # command... (bash, in the clone, with a clean environment)
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    TERM=dumb ZETRIX_JOBS="${ZETRIX_JOBS:-$(nproc)}" ZETRIX_FUZZ_SECONDS="${ZETRIX_FUZZ_SECONDS:-20}" \
    bash -c "cd $work && $1"
}
suite=(ZETRIX_CROSS=0)
[ "${ZETRIX_DEBIAN13_FULL:-0}" = 1 ] || suite+=(ZETRIX_QUICK=1)
start=$SECONDS
if ! in_root "${suite[*]} scripts/test.sh" >>"$log" 2>&1; then
  tail -n 200 "$log"
  echo "-- Debian 13: ${suite[*]} scripts/test.sh FAILED after $((SECONDS - start)) s"
  exit 1
fi
echo "-- Debian 13: ${suite[*]} scripts/test.sh passed in $((SECONDS - start)) s"
in_root "cat build/reproducible-packages.txt" 2>/dev/null | sed 's/^/-- Debian 13: /' || true

# Installed as a user installs it, the program starts: without a display it
# says so and ends with 1; on an Xvfb display (the first free one: the
# root shares this machine's sockets) it runs until stopped, in the root's
# "C" locale, and says nothing on standard error.
cat >"$root$work/installs-and-starts.sh" <<'CHECK'
set -u
apt-get install -y -q --reinstall --no-install-recommends "$1" || exit 1
dpkg-query -W zetrix || exit 1
said=$(zetrix 2>&1)
code=$?
echo "without a display: exit code $code, $said"
[ "$code" -eq 1 ] && grep -q '^zetrix: cannot open a display' <<<"$said" || exit 1
export XDG_RUNTIME_DIR=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$XDG_RUNTIME_DIR/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$XDG_RUNTIME_DIR/display") timeout 5 zetrix 2>"$XDG_RUNTIME_DIR/said"
code=$?
kill "$xvfb"
wait "$xvfb" 2>/dev/null
echo "on Xvfb: exit code $code (124: still running after 5 s), standard error: $(cat "$XDG_RUNTIME_DIR/said")"
[ "$code" -eq 124 ] && [ ! -s "$XDG_RUNTIME_DIR/said" ]
CHECK
installs_and_starts() {  # package, what it is
  if ! in_root "bash $work/installs-and-starts.sh $1" >>"$log" 2>&1; then
    tail -n 40 "$log"
    echo "-- Debian 13: $2 FAILED to install or start"
    exit 1
  fi
  echo "-- Debian 13: $2 installs and starts"
}
[ -z "$host_deb" ] || installs_and_starts "$work/host.deb" "the package built on Debian $VERSION_ID"
in_root "cpack --config build/CPackConfig.cmake -G DEB -B build/package" >>"$log" 2>&1 || {
  tail -n 40 "$log"
  exit 1
}
installs_and_starts "./build/package/zetrix_*_$(dpkg --print-architecture).deb" "the package built there"
