# Debian's hardening flags for a build that brings none of its own, read
# before project() so that CMake takes them where it takes CFLAGS, CXXFLAGS
# and LDFLAGS from the environment: for every target, when a folder is first
# configured. They are what scripts/buildflags.sh exports, the same strings,
# so a package is the same file whichever way it was built: dpkg-buildflags'
# flags for this machine's architecture with all of Debian's hardening, the
# preprocessor's flags with the compilers', the optimisation and debug levels
# left to the build type. Left alone: flags from the environment or the
# command line, a cross build (its toolchain file names the architecture
# after this has run; scripts/buildflags.sh takes one), the sanitized and
# fuzzing builds, and a machine without dpkg-buildflags (dpkg-dev).
if(DEFINED CACHE{CMAKE_CXX_FLAGS} OR DEFINED CMAKE_TOOLCHAIN_FILE OR ZETRIX_SANITIZE OR ZETRIX_FUZZ
   OR NOT "$ENV{CFLAGS}$ENV{CXXFLAGS}$ENV{CPPFLAGS}$ENV{LDFLAGS}" STREQUAL "")
  return()
endif()
find_program(ZETRIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZETRIX_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  return()
endif()

function(zetrix_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
            ${ZETRIX_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O|g)")
  list(JOIN flags " " flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

zetrix_debian_flags(CPPFLAGS zetrix_cppflags)
zetrix_debian_flags(CFLAGS zetrix_cflags)
zetrix_debian_flags(CXXFLAGS zetrix_cxxflags)
zetrix_debian_flags(LDFLAGS zetrix_ldflags)
set(ENV{CFLAGS} "${zetrix_cflags} ${zetrix_cppflags}")
set(ENV{CXXFLAGS} "${zetrix_cxxflags} ${zetrix_cppflags}")
set(ENV{LDFLAGS} "${zetrix_ldflags}")
message(STATUS "Debian's hardening flags, from dpkg-buildflags: $ENV{CXXFLAGS}; $ENV{LDFLAGS}")
