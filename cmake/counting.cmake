# How the scan counts the characters it has probed: with 16-character vectors
# where the target's baseline has a 16-byte SIMD unit (SSE2 on x86-64, NEON),
# with words as wide as a pointer elsewhere, and on 32-bit x86, whose
# baseline has no SSE2, with the counting chosen when the library is loaded
# (BUILDING.md, 32-bit x86, says why and how). Any counting can be chosen to
# test it anywhere; vectors need GCC or Clang, and are slow where the compiler
# has to lower them to scalar code.
set(INIELEMENTCOUNT_COUNTING auto CACHE STRING "How the scan counts probed characters: auto, words, vectors or load-time")
set_property(CACHE INIELEMENTCOUNT_COUNTING PROPERTY STRINGS auto words vectors load-time)
if(NOT INIELEMENTCOUNT_COUNTING MATCHES "^(auto|words|vectors|load-time)$")
  message(FATAL_ERROR "INIELEMENTCOUNT_COUNTING is '${INIELEMENTCOUNT_COUNTING}': auto, words, vectors or load-time")
endif()

# Chosen at load time where the target is 32-bit x86 ELF with glibc's GNU
# indirect functions and a baseline without SSE2, and the compiler GCC or Clang.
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
  if(INIELEMENTCOUNT_HAS_LOAD_TIME_CHOICE AND iniElementCount_gnu_toolchain AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    set(iniElementCount_chooses_at_load ON)
  elseif(INIELEMENTCOUNT_COUNTING STREQUAL "load-time")
    message(FATAL_ERROR "INIELEMENTCOUNT_COUNTING is load-time, which needs 32-bit x86 ELF with glibc's indirect "
                        "functions, a baseline without SSE2, and GCC or Clang")
  endif()
endif()

# Gives `target` the scan under the name `name`, built with the counting
# chosen above: the library (iniElementCount), and the benchmark's copy of it,
# which takes another name and, like the archive, hides it. Where the counting
# is chosen at load time, the source holds both countings and the resolver,
# the vector counting built for SSE2 by a target attribute of its own.
function(iniElementCount_add_scan target name)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src/iniElementCount.cpp")
  if(NOT name STREQUAL "iniElementCount")
    target_compile_definitions(${target} PRIVATE "iniElementCount=${name}" INIELEMENTCOUNT_STATIC)
  endif()
  if(INIELEMENTCOUNT_COUNTING STREQUAL "words")
    target_compile_definitions(${target} PRIVATE INIELEMENTCOUNT_COUNT_WITH_WORDS)
  elseif(INIELEMENTCOUNT_COUNTING STREQUAL "vectors")
    target_compile_definitions(${target} PRIVATE INIELEMENTCOUNT_COUNT_WITH_VECTORS)
  elseif(iniElementCount_chooses_at_load)
    target_compile_definitions(${target} PRIVATE INIELEMENTCOUNT_CHOOSE_AT_LOAD)
  elseif(WIN32 AND iniElementCount_gnu_toolchain AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES
                                                                                       "^([xX]86|i[3-6]86)$")
    # 32-bit Windows has needed SSE2 since Windows 8: the DLL and the static
    # library count with vectors.
    target_compile_options(${target} PRIVATE -msse2)
  endif()
endfunction()

iniElementCount_add_scan(iniElementCount iniElementCount)
