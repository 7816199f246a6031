# Run by cpack once it has made its archives (CPACK_POST_BUILD_SCRIPTS):
# rewrites them so that every build of one commit gives the same bytes, dated
# SOURCE_DATE_EPOCH (cpack-epoch.cmake).
find_program(INIELEMENTCOUNT_PYTHON3 NAMES python3 python)
if(NOT INIELEMENTCOUNT_PYTHON3)
  message(FATAL_ERROR "python3 is needed to make the archives reproducible")
endif()
execute_process(COMMAND "${INIELEMENTCOUNT_PYTHON3}" "${CPACK_INIELEMENTCOUNT_SOURCE_DIR}/cmake/reproducible-archive.py"
                        "$ENV{SOURCE_DATE_EPOCH}" ${CPACK_PACKAGE_FILES} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "reproducible-archive.py failed on ${CPACK_PACKAGE_FILES}")
endif()
