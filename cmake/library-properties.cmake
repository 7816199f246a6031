include(GNUInstallDirs)

target_include_directories(
  iniElementCount PUBLIC "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>"
                         "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")

set_target_properties(
  iniElementCount
  PROPERTIES CXX_STANDARD 11
             CXX_STANDARD_REQUIRED ON
             CXX_EXTENSIONS OFF
             CXX_VISIBILITY_PRESET hidden
             VISIBILITY_INLINES_HIDDEN ON
             VERSION "${PROJECT_VERSION}"
             SOVERSION "${PROJECT_VERSION_MAJOR}")

# How the scan counts the characters it has probed: 16-character vectors where
# the target's baseline has a 16-byte SIMD unit (SSE2 on x86-64, NEON), words
# as wide as a pointer elsewhere. On 32-bit x86, whose baseline has no SSE2,
# the kind is chosen when the library is loaded (below). Any kind can be
# chosen to test it anywhere; vectors need GCC or Clang, and are slow where the
# compiler has to lower them to scalar code.
set(INIELEMENTCOUNT_COUNTING auto CACHE STRING "How the scan counts probed characters: auto, words, vectors or load-time")
set_property(CACHE INIELEMENTCOUNT_COUNTING PROPERTY STRINGS auto words vectors load-time)
if(NOT INIELEMENTCOUNT_COUNTING MATCHES "^(auto|words|vectors|load-time)$")
  message(FATAL_ERROR "INIELEMENTCOUNT_COUNTING is '${INIELEMENTCOUNT_COUNTING}': auto, words, vectors or load-time")
endif()
set(iniElementCount_gnu_options OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT CMAKE_CXX_SIMULATE_ID STREQUAL "MSVC")
  set(iniElementCount_gnu_options ON)
endif()

# Chosen at load time: where the target is 32-bit x86 ELF with glibc, whose
# GNU indirect functions let the loader call a resolver of the library's
# once, when it binds iniElementCount. The resolver reads cpuid and gives the
# vector kind where the processor has SSE2, the word kind where it has not;
# the vector kind is the same source compiled once more, with SSE2 for it
# alone, and the rest keeps the target's baseline. Elsewhere (musl, for one,
# has no indirect functions) auto counts with what the baseline has.
if(INIELEMENTCOUNT_COUNTING MATCHES "^(auto|load-time)$")
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles(
    [=[
#include <cstdio>
#if !defined(__i386__) || defined(__SSE2__) || !defined(__GLIBC__)
#error "chosen at load time on 32-bit x86 without SSE2 in its baseline, with glibc"
#endif
extern "C" {
static int one() { return 1; }
static int (*choose())() { return one; }
}
extern "C" int chosen() __attribute__((ifunc("choose")));
int main() { return chosen() == 1 ? 0 : 1; }
]=]
    INIELEMENTCOUNT_HAS_LOAD_TIME_CHOICE)
  set(iniElementCount_load_time OFF)
  if(INIELEMENTCOUNT_HAS_LOAD_TIME_CHOICE AND iniElementCount_gnu_options AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    set(iniElementCount_load_time ON)
  elseif(INIELEMENTCOUNT_COUNTING STREQUAL "load-time")
    message(FATAL_ERROR "INIELEMENTCOUNT_COUNTING is load-time, which needs 32-bit x86 ELF with glibc's indirect "
                        "functions, a baseline without SSE2, and GCC or Clang")
  endif()
endif()

if(INIELEMENTCOUNT_COUNTING STREQUAL "words")
  target_compile_definitions(iniElementCount PRIVATE INIELEMENTCOUNT_COUNT_WITH_WORDS)
elseif(INIELEMENTCOUNT_COUNTING STREQUAL "vectors")
  target_compile_definitions(iniElementCount PRIVATE INIELEMENTCOUNT_COUNT_WITH_VECTORS)
elseif(iniElementCount_load_time)
  set(iniElementCount_vectors_source "${PROJECT_BINARY_DIR}/iniElementCount-vectors.cpp")
  file(
    WRITE "${iniElementCount_vectors_source}"
    "// The vector kind of the counting chosen at load time: the library's source compiled once more, with SSE2.\n"
    "#include \"${PROJECT_SOURCE_DIR}/src/iniElementCount.cpp\"\n")
  target_sources(iniElementCount PRIVATE "${iniElementCount_vectors_source}")
  set_source_files_properties("${iniElementCount_vectors_source}" PROPERTIES COMPILE_DEFINITIONS
                                                                        INIELEMENTCOUNT_LOAD_TIME_VECTORS COMPILE_OPTIONS -msse2)
  target_compile_definitions(iniElementCount PRIVATE INIELEMENTCOUNT_CHOOSE_AT_LOAD)
elseif(WIN32 AND iniElementCount_gnu_options AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES
                                                                                  "^([xX]86|i[3-6]86)$")
  # 32-bit Windows has needed SSE2 since Windows 8: the DLL and the static
  # library count with vectors.
  target_compile_options(iniElementCount PRIVATE -msse2)
endif()

get_target_property(iniElementCount_type iniElementCount TYPE)
# The archive keeps the function's visibility hidden (see the header).
if(iniElementCount_type STREQUAL "STATIC_LIBRARY")
  target_compile_definitions(iniElementCount PUBLIC INIELEMENTCOUNT_STATIC)
endif()

# GCC and Clang with their own command line (not clang-cl).
if(iniElementCount_gnu_options)
  # The function needs no runtime support, so none is built in or linked:
  # the shared library depends on nothing, not even the C library.
  # The scan's speed depends a little on where its branches fall in the
  # processor's fetch blocks: on a 64-byte boundary the function keeps them in
  # the same place whatever the link order (unaligned, it ran 5 to 10% slower
  # in a 32-bit build).
  set(iniElementCount_scan_options -fno-exceptions -fno-rtti -falign-functions=64)
  target_compile_options(iniElementCount PRIVATE ${iniElementCount_scan_options})
  if(iniElementCount_type STREQUAL "SHARED_LIBRARY")
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
      target_link_options(iniElementCount PRIVATE -nostdlib)
    elseif(MINGW)
      # Nor does the DLL need an entry point: there is nothing to set up. It
      # carries no link time either, so that every build of it is the same.
      target_link_options(iniElementCount PRIVATE -nostdlib -Wl,--entry=0 -Wl,--no-insert-timestamp)
    endif()
  endif()
endif()

if(WIN32 AND iniElementCount_type STREQUAL "SHARED_LIBRARY")
  # The DLL exports the names its .def file lists, and carries a version
  # resource, which Windows shows in the file's properties. The .def file is
  # installed beside the DLL, for other toolchains to make an import library.
  set(iniElementCount_dll "${CMAKE_SHARED_LIBRARY_PREFIX}iniElementCount${CMAKE_SHARED_LIBRARY_SUFFIX}")
  set(iniElementCount_def "${PROJECT_BINARY_DIR}/iniElementCount.def")
  configure_file(cmake/iniElementCount.def.in "${iniElementCount_def}" @ONLY)
  enable_language(RC)
  configure_file(cmake/iniElementCount.rc.in "${PROJECT_BINARY_DIR}/iniElementCount.rc" @ONLY)
  target_sources(iniElementCount PRIVATE "${iniElementCount_def}" "${PROJECT_BINARY_DIR}/iniElementCount.rc")
endif()
