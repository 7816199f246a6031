# cmake --install BUILD --prefix DIR puts everything below DIR, whatever prefix
# was configured: the CMake package and the pkg-config file find the library
# relative to where they are installed.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(INIELEMENTCOUNT_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/iniElementCount"
    CACHE STRING "Where the CMake package is installed, relative to the prefix")
mark_as_advanced(INIELEMENTCOUNT_INSTALL_CMAKEDIR)

# The shared and the static library can be installed into one prefix (the
# Windows zips and Debian's -dev package hold both): each has its own export
# file, and the package configuration chooses between them.
foreach(library ${iniElementCount_libraries})
  get_target_property(iniElementCount_type ${library} TYPE)
  if(iniElementCount_type STREQUAL "SHARED_LIBRARY")
    set(iniElementCount_kind shared)
  else()
    set(iniElementCount_kind static)
  endif()
  install(
    TARGETS ${library}
    EXPORT iniElementCount-${iniElementCount_kind}
    RUNTIME COMPONENT runtime
    LIBRARY COMPONENT runtime NAMELINK_COMPONENT development
    ARCHIVE COMPONENT development
    INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
  install(
    EXPORT iniElementCount-${iniElementCount_kind}
    NAMESPACE iniElementCount::
    FILE "iniElementCount-${iniElementCount_kind}-targets.cmake"
    DESTINATION "${INIELEMENTCOUNT_INSTALL_CMAKEDIR}"
    COMPONENT development)
endforeach()
unset(iniElementCount_type)
unset(iniElementCount_kind)

install(FILES include/iniElementCount.h DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT development)
if(iniElementCount_def_file)
  install(FILES "${iniElementCount_def_file}" DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT development)
endif()

write_basic_package_version_file("${PROJECT_BINARY_DIR}/iniElementCountConfigVersion.cmake"
                                 COMPATIBILITY SameMajorVersion)
install(FILES cmake/install-config.cmake DESTINATION "${INIELEMENTCOUNT_INSTALL_CMAKEDIR}"
        RENAME iniElementCountConfig.cmake COMPONENT development)
install(FILES "${PROJECT_BINARY_DIR}/iniElementCountConfigVersion.cmake"
        DESTINATION "${INIELEMENTCOUNT_INSTALL_CMAKEDIR}" COMPONENT development)

# pkg-config: the prefix is found from the .pc file's own folder.
set(iniElementCount_pkgconfigdir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${iniElementCount_pkgconfigdir}")
  set(iniElementCount_pc_prefix "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH iniElementCount_pc_up "/prefix/${iniElementCount_pkgconfigdir}" "/prefix")
  string(REGEX REPLACE "/$" "" iniElementCount_pc_up "${iniElementCount_pc_up}")
  set(iniElementCount_pc_prefix "\${pcfiledir}/${iniElementCount_pc_up}")
endif()
foreach(dir INCLUDEDIR LIBDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(iniElementCount_pc_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(iniElementCount_pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(cmake/iniElementCount.pc.in "${PROJECT_BINARY_DIR}/iniElementCount.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/iniElementCount.pc" DESTINATION "${iniElementCount_pkgconfigdir}"
        COMPONENT development)

# On Windows the README and the licence stand at the top of the tree, and
# there is no manual page reader to install a page for.
if(WIN32)
  install(FILES README.md LICENSE CHANGELOG.md DESTINATION . COMPONENT development)
else()
  # The page is dated by its version's section of the changelog, so that a
  # release is the version in this file, CHANGELOG.md and debian/changelog.
  file(STRINGS CHANGELOG.md iniElementCount_release REGEX "^## ${PROJECT_VERSION} - [0-9-]+$")
  if(NOT iniElementCount_release)
    message(FATAL_ERROR "CHANGELOG.md has no section '## ${PROJECT_VERSION} - DATE' for the project's version")
  endif()
  string(REGEX REPLACE "^.* - " "" iniElementCount_release_date "${iniElementCount_release}")
  set(iniElementCount_manual_page "${PROJECT_BINARY_DIR}/iniElementCount.3")
  configure_file(man/iniElementCount.3.in "${iniElementCount_manual_page}" @ONLY)
  install(FILES "${iniElementCount_manual_page}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man3" COMPONENT development)
  install(FILES README.md LICENSE CHANGELOG.md DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT development)
endif()
