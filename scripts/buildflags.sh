# shellcheck shell=bash
# Sourced by the scripts that configure a build. export_debian_buildflags
# [ARCH] exports CFLAGS, CXXFLAGS and LDFLAGS with the hardening Debian builds
# its own packages with, as dpkg-buildflags gives it for the Debian
# architecture named (default: the machine's): stack protector,
# _FORTIFY_SOURCE, format-string errors, relocations read-only and bound at
# start. CMake takes them for every target when it first configures a folder;
# debuild exports them the same way. As debhelper does for CMake, which reads
# no CPPFLAGS, the preprocessor's flags go with the compilers'. The
# optimisation and debug levels stay the build type's: -O and -g are left
# out. It also sets the array debian_cmake_flags to the same flags as CMake
# options, for a folder that was configured before with others.
# Without dpkg-buildflags (dpkg-dev) nothing is exported, and it says so.
# A folder configured without them takes the same flags from dpkg-buildflags
# itself (cmake/debian-buildflags.cmake). Debian's reproducible-build flags
# are left out: they map only the folder dpkg-buildflags runs in, and CMake
# maps the source and build folders itself (CMakeLists.txt).
# shellcheck disable=SC2120 # the architecture is optional
export_debian_buildflags() {
  debian_cmake_flags=()
  if ! command -v dpkg-buildflags >/dev/null; then
    echo "dpkg-buildflags not found: building without Debian's hardening flags" >&2
    return 0
  fi
  local environment=("DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all")
  [ -n "${1:-}" ] && environment+=("DEB_HOST_ARCH=$1")
  flags() { env "${environment[@]}" dpkg-buildflags --get "$1" | tr ' ' '\n' | grep -Ev '^-(O|g)' | paste -sd ' '; }
  local cppflags
  cppflags=$(flags CPPFLAGS)
  CFLAGS="$(flags CFLAGS) $cppflags"
  CXXFLAGS="$(flags CXXFLAGS) $cppflags"
  LDFLAGS=$(flags LDFLAGS)
  export CFLAGS CXXFLAGS LDFLAGS
  # shellcheck disable=SC2034 # read by the scripts that source this
  debian_cmake_flags=(-DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS"
                      -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS")
}
