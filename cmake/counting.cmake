# How the scan counts the characters it has probed, and where it loads them,
# is the source's choice for the target it is compiled for: the block below
# the includes of src/iniElementCount.cpp decides it, and nothing here does.
# INIELEMENTCOUNT_COUNTING can ask for one counting, to test it on any target;
# the source takes its value as a name, '-' written '_'.
set(INIELEMENTCOUNT_COUNTING auto CACHE STRING
                                        "How the scan counts probed characters: auto, words, vectors or load-time")
set(iniElementCount_countings auto words vectors load-time)
set_property(CACHE INIELEMENTCOUNT_COUNTING PROPERTY STRINGS ${iniElementCount_countings})
if(NOT INIELEMENTCOUNT_COUNTING IN_LIST iniElementCount_countings)
  message(FATAL_ERROR "INIELEMENTCOUNT_COUNTING is '${INIELEMENTCOUNT_COUNTING}': auto, words, vectors or load-time")
endif()
string(MAKE_C_IDENTIFIER "${INIELEMENTCOUNT_COUNTING}" iniElementCount_counting)

# Whether the counting is chosen at load time here, as the source says when
# it is compiled for this target: the tests check the loader's choice, and
# the benchmark builds an earlier scan for the counting chosen.
set(iniElementCount_probe "${PROJECT_BINARY_DIR}/chooses-at-load.cpp")
file(WRITE "${iniElementCount_probe}"
     "#include \"${PROJECT_SOURCE_DIR}/src/iniElementCount.cpp\"\n"
     "#if !defined(INIELEMENTCOUNT_CHOOSES_AT_LOAD)\n#error \"the counting is not chosen at load time\"\n#endif\n"
     "int main() { return 0; }\n")
try_compile(
  iniElementCount_probe_result "${PROJECT_BINARY_DIR}/chooses-at-load"
  SOURCES "${iniElementCount_probe}"
  CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${PROJECT_SOURCE_DIR}/include"
  COMPILE_DEFINITIONS "-DINIELEMENTCOUNT_COUNTING=${iniElementCount_counting}"
  CXX_STANDARD 11
  OUTPUT_VARIABLE iniElementCount_probe_output)
set(iniElementCount_chooses_at_load ${iniElementCount_probe_result})
if(INIELEMENTCOUNT_COUNTING STREQUAL "load-time" AND NOT iniElementCount_chooses_at_load)
  message(FATAL_ERROR "INIELEMENTCOUNT_COUNTING is load-time, which this target cannot have:\n"
                      "${iniElementCount_probe_output}")
endif()

# Gives `target` the scan under the name `name`, built with the counting asked
# for: the library's targets (iniElementCount), and the benchmark's copy of
# it, which takes another name and, like the archive, hides it.
function(iniElementCount_add_scan target name)
  target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src/iniElementCount.cpp")
  if(NOT name STREQUAL "iniElementCount")
    target_compile_definitions(${target} PRIVATE "iniElementCount=${name}" INIELEMENTCOUNT_STATIC)
  endif()
  target_compile_definitions(${target} PRIVATE "INIELEMENTCOUNT_COUNTING=${iniElementCount_counting}")
endfunction()

foreach(library ${iniElementCount_libraries})
  iniElementCount_add_scan(${library} iniElementCount)
endforeach()
