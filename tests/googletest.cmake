# GoogleTest as installed when it links for this target; otherwise built from
# the source that Debian's googletest package installs (a 32-bit build cannot
# link the 64-bit archives of libgtest-dev).
set(INIELEMENTCOUNT_GOOGLETEST_SOURCE "/usr/src/googletest"
    CACHE PATH "GoogleTest source tree, used when no installed GoogleTest links")

find_package(GTest QUIET)
if(GTest_FOUND)
  try_compile(
    iniElementCount_gtest_links "${CMAKE_CURRENT_BINARY_DIR}/gtest-check"
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/support/gtest_check.cpp"
    LINK_LIBRARIES GTest::gtest_main
    CXX_STANDARD 14)
endif()

if(NOT iniElementCount_gtest_links)
  message(STATUS "Building GoogleTest from ${INIELEMENTCOUNT_GOOGLETEST_SOURCE}")
  # Static, so that the test programs need no DLL of GoogleTest's on Windows.
  set(BUILD_SHARED_LIBS OFF)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${INIELEMENTCOUNT_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
