# Run by CPack once it has made the package: the members of its ar archive
# get mode 644, as dpkg-deb gives them, whatever the umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND perl "${CMAKE_CURRENT_LIST_DIR}/ar-member-modes.pl" "${package}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
