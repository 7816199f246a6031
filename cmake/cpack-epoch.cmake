# Read by cpack before it installs and packs (CPACK_PROJECT_CONFIG_FILE): the
# date that every file of the archives carries, SOURCE_DATE_EPOCH, unless the
# environment sets it already: the date of the commit that the source tree is
# at, or (in an unpacked source archive, whose files git archive dated by
# their commit) the date of CMakeLists.txt. The strip that cpack runs dates
# the Windows DLL by it too.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "")
  if(EXISTS "${CPACK_INIELEMENTCOUNT_SOURCE_DIR}/.git")
    find_package(Git QUIET)
    if(GIT_FOUND)
      execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${CPACK_INIELEMENTCOUNT_SOURCE_DIR}" log -1 --format=%ct
                      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
  endif()
  if(NOT epoch)
    file(TIMESTAMP "${CPACK_INIELEMENTCOUNT_SOURCE_DIR}/CMakeLists.txt" epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
