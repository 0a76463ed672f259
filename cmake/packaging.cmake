# The Debian package: `cmake --build build --target package` or
# `cd build && cpack -G DEB` makes zetrix_<version>_<arch>.deb from the
# install rules. The libraries it needs come from dpkg-shlibdeps; what it
# loads by path (the window font, Qt's translations) and Qt's platform
# plugins, which the libraries only recommend, are named by hand.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zetrix")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Zetrix developers")
set(CPACK_PACKAGE_CONTACT "The Zetrix developers <zetrix@zetrix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school calculator for arithmetic and geometry")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "zetrix")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
# A stripped install (the package's, or `cmake --install --strip`) also
# drops the compilers' version notes from the program, as Debian's own
# packages do; the program's install rule has run by now.
if(TARGET zetrix AND CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:zetrix>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The architecture the program is built for, which is not the build
# machine's when cross-compiling: Debian's name of the compiler's GNU type.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
  OUTPUT_VARIABLE zetrix_gnu_type OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND dpkg-architecture -t ${zetrix_gnu_type} -qDEB_HOST_ARCH
  OUTPUT_VARIABLE ZETRIX_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(ZETRIX_DEB_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZETRIX_DEB_ARCH})
endif()
# Debian's hardening flags reach every target: exported before the folder
# was first configured (scripts/buildflags.sh), or else taken by CMake itself
# from dpkg-buildflags (debian-buildflags.cmake). The package's check fails on
# a program without them. _FORTIFY_SOURCE works only when optimising, and a
# sanitized build would hide behind checked calls the accesses its sanitizer
# looks for, so checked C library calls are looked for only where they can be.
if(NOT ZETRIX_SANITIZE)
  set(ZETRIX_FORTIFIED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
else()
  set(ZETRIX_FORTIFIED 0)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The rest, as runtime-depends.txt names it (the install script and the
# package's check read it too).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/runtime-depends.txt)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/runtime-depends.txt zetrix_runtime_lines REGEX "^(depends|recommends) ")
foreach(kind depends recommends)
  set(zetrix_${kind})
  foreach(line IN LISTS zetrix_runtime_lines)
    if(line MATCHES "^${kind} +([^ #]+)")
      list(APPEND zetrix_${kind} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(JOIN zetrix_${kind} ", " zetrix_${kind})
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${zetrix_depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${zetrix_recommends}")
# The long text under the summary line; CPack indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Zetrix (Polish user interface) adds, subtracts, multiplies and divides
two numbers, and computes the perimeter of a rectangle, the areas of a
rectangle, a triangle and a parallelogram, and the volume of a cuboid.
Every number is held in single precision and every result is shown with
two decimals and grouped thousands in the user's regional separators.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The same bytes from the same source, whoever builds it where and when:
# every member's time is the source's own (SOURCE_DATE_EPOCH, unless the
# builder sets it), and every folder has the mode Debian gives it whatever
# the umask (CPack makes its staging folders, and the members of the
# package's own archive, with the umask). The build's folders are mapped out
# of the program (CMakeLists.txt).
configure_file(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake.in ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package-folder-modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package-member-modes.cmake)

include(CPack)
