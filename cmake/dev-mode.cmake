# Everything here is for working on the library itself
# (INIELEMENTCOUNT_DEVELOPER_MODE); none of it is seen where another project
# takes the library in.
enable_language(C)
# ctest -T memcheck runs the tests under valgrind; any error fails the test.
set(MEMORYCHECK_COMMAND_OPTIONS "--error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite")
include(CTest)

option(INIELEMENTCOUNT_BUILD_FUZZER "Build the libFuzzer harness (clang with -fsanitize=fuzzer-no-link)" OFF)
option(INIELEMENTCOUNT_BUILD_BENCHMARK "Build the benchmark (Google Benchmark)" OFF)
option(INIELEMENTCOUNT_CHECK_ABI "Compare the shared library's ABI with the dump in abi/ (abigail-tools)" OFF)

set(iniElementCount_warnings -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
# CMAKE_COMPILE_WARNING_AS_ERROR turns warnings into errors from CMake 3.24
# on; before, for the library and the tests, this does.
if(CMAKE_COMPILE_WARNING_AS_ERROR AND CMAKE_VERSION VERSION_LESS 3.24)
  list(APPEND iniElementCount_warnings -Werror)
endif()
foreach(library ${iniElementCount_libraries})
  target_compile_options(${library} PRIVATE ${iniElementCount_warnings})
endforeach()

add_subdirectory(examples)

if(INIELEMENTCOUNT_BUILD_BENCHMARK)
  add_subdirectory(bench)
endif()

if(BUILD_TESTING)
  add_subdirectory(tests)
  if(INIELEMENTCOUNT_BUILD_FUZZER)
    add_subdirectory(fuzz)
  endif()
endif()
