include("${CMAKE_CURRENT_LIST_DIR}/iniElementCountTargets.cmake")
