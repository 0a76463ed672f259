# The program and the libraries of this tree it links are compiled and
# linked with the hardening Debian builds its own packages with, as
# dpkg-buildflags gives it for the architecture built for: stack protector,
# _FORTIFY_SOURCE, format-string errors, relocations read-only and bound at
# start; and as a position-independent executable, which Debian's gcc makes
# by default but other compilers need to be told.
#
# The optimisation and debug levels stay the build type's: -O and -g are
# dropped from what dpkg-buildflags gives. _FORTIFY_SOURCE works only when
# optimising, so a Debug build goes without it; so does a sanitized build,
# whose checked calls would hide the accesses the sanitizer looks for.
# Without dpkg-buildflags the build goes on unhardened and says so.
include(CheckPIESupported)

function(zetrix_harden_program program)
  find_program(ZETRIX_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT ZETRIX_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: ${program} is built without Debian's hardening flags")
    return()
  endif()
  set(environment DEB_BUILD_MAINT_OPTIONS=hardening=+all\ reproducible=-all)
  if(ZETRIX_DEB_ARCH)
    list(APPEND environment DEB_HOST_ARCH=${ZETRIX_DEB_ARCH})
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env ${environment} ${ZETRIX_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
    set(${kind} ${flags})
  endforeach()
  set(fortify ${CPPFLAGS})
  list(FILTER fortify INCLUDE REGEX "^-D_FORTIFY_SOURCE")
  list(TRANSFORM fortify REPLACE "^-D" "")
  list(FILTER CPPFLAGS EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  if(ZETRIX_SANITIZE)
    set(fortify)
  endif()

  check_pie_supported(LANGUAGES CXX)
  # The program and every library of this tree it links, found through the
  # link lists, so that a library added later is hardened too.
  set(targets)
  set(pending ${program})
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST targets)
      continue()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    get_target_property(imported ${target} IMPORTED)
    get_target_property(type ${target} TYPE)
    if(imported OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    list(APPEND targets ${target})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(linked ${target} ${property})
      if(linked)
        list(APPEND pending ${linked})
      endif()
    endforeach()
  endwhile()

  # 1 where the build fortifies, for the package's checks.
  if(fortify)
    set(fortified "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  else()
    set(fortified 0)
  endif()
  foreach(target ${targets})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(${target} PRIVATE ${CPPFLAGS} ${CXXFLAGS})
    target_compile_definitions(${target} PRIVATE $<${fortified}:${fortify}>)
  endforeach()
  set(ZETRIX_FORTIFIED ${fortified} PARENT_SCOPE)
  target_link_options(${program} PRIVATE ${LDFLAGS})
  set(ZETRIX_HARDENED_TARGETS ${targets} PARENT_SCOPE)
endfunction()
