# cpack in a build folder makes a .tar.gz of the install (a .zip on Windows),
# which holds the shared library and the static archive beside it; the target
# debian-packages builds the Debian packages from debian/ with debhelper; the
# target source-archive makes the source release from what git tracks.
set(CPACK_PACKAGE_NAME iniElementCount)
set(CPACK_PACKAGE_VENDOR "The iniElementCount developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_GENERATOR TGZ)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_STRIP_FILES ON)
endif()
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
# The archives, dated by the release's commit and owned by root.
set(CPACK_INIELEMENTCOUNT_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack-epoch.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/reproducible-archive.cmake")
include(CPack)

# The packages name whoever builds them as their maintainer; the default
# stands for the project and has no mailbox behind it.
set(INIELEMENTCOUNT_PACKAGE_MAINTAINER "iniElementCount developers <developers@inielementcount.invalid>"
    CACHE STRING "Maintainer of the Debian packages: a name and a mail address")
find_program(INIELEMENTCOUNT_DPKG_BUILDPACKAGE dpkg-buildpackage)
if(INIELEMENTCOUNT_DPKG_BUILDPACKAGE)
  add_custom_target(
    debian-packages
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${PROJECT_SOURCE_DIR}" "-DWORK=${PROJECT_BINARY_DIR}/debian"
            "-DMAINTAINER=${INIELEMENTCOUNT_PACKAGE_MAINTAINER}" -P "${PROJECT_SOURCE_DIR}/cmake/debian-packages.cmake"
    USES_TERMINAL VERBATIM)
endif()

find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  add_custom_target(
    source-archive
    COMMAND "${CMAKE_COMMAND}" "-DGIT=${GIT_EXECUTABLE}" "-DSOURCE=${PROJECT_SOURCE_DIR}"
            "-DPROJECT=${PROJECT_NAME}" "-DVERSION=${PROJECT_VERSION}" "-DOUTPUT=${PROJECT_BINARY_DIR}" -P
            "${PROJECT_SOURCE_DIR}/cmake/source-archive.cmake"
    VERBATIM)
endif()
