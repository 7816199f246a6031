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
  # Its CMakeLists.txt names a CMake older than the policy that applies
  # link-time optimisation where it is asked for: without it, CMake warns.
  set(CMAKE_POLICY_DEFAULT_CMP0069 NEW)
  add_subdirectory("${INIELEMENTCOUNT_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL)
  # Its headers are system headers to the tests, as an installed GoogleTest's
  # are, so that the tests' warnings stop at our own code (add_subdirectory's
  # SYSTEM does this from CMake 3.25 on); and its targets have the names of an
  # installed GoogleTest's, which its own build gives them from 1.11 on.
  foreach(target gtest gtest_main)
    get_target_property(iniElementCount_gtest_includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${iniElementCount_gtest_includes}")
    if(NOT TARGET GTest::${target})
      add_library(GTest::${target} ALIAS ${target})
    endif()
  endforeach()
endif()
