# Sourced by the packaging checks. Arguments of every check:
#   build folder, source folder, project version, reverse-DNS id,
#   [the package's Debian architecture, [the emulator that runs its programs...]]
set -euo pipefail
build=$1
source=$2
version=$3
id=$4
arch=${5:-$(dpkg --print-architecture)}
emulator=("${@:6}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expect_eq() {  # what, expected, actual
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}

# The files every install must hold, one a line, sorted.
expected_files() {
  sed "s/@ID@/$id/g" "$source/tests/packaging/expected-files.txt"
}

# A desktop entry's value of a key in its main group.
desktop_value() {  # file, key
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$1" | sed -n "s/^$2=//p" | head -n 1
}
