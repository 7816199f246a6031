# Everything here is for working on the library itself; none of it is seen
# when the project is used as a subproject.
enable_language(C)
include(CTest)

set(iniElementCount_warnings -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
target_compile_options(iniElementCount PRIVATE ${iniElementCount_warnings})

add_subdirectory(examples)

if(BUILD_TESTING)
  add_subdirectory(tests)
endif()
