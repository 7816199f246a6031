# The DLL exports the names its .def file lists, and carries a version
# resource, which Windows shows in the file's properties. The .def file is
# installed beside the DLL, for other toolchains to make an import library.
if(WIN32 AND iniElementCount_shared)
  set(iniElementCount_dll "${CMAKE_SHARED_LIBRARY_PREFIX}iniElementCount${CMAKE_SHARED_LIBRARY_SUFFIX}")
  set(iniElementCount_def_file "${PROJECT_BINARY_DIR}/iniElementCount.def")
  configure_file(cmake/iniElementCount.def.in "${iniElementCount_def_file}" @ONLY)
  enable_language(RC)
  configure_file(cmake/iniElementCount.rc.in "${PROJECT_BINARY_DIR}/iniElementCount.rc" @ONLY)
  target_sources(iniElementCount PRIVATE "${iniElementCount_def_file}" "${PROJECT_BINARY_DIR}/iniElementCount.rc")
endif()
