# iniElementCount::iniElementCount is the shared library where it is
# installed, else the static one; set iniElementCount_USE_STATIC_LIBS to take
# the static library where both are installed side by side.
if(iniElementCount_USE_STATIC_LIBS OR NOT EXISTS "${CMAKE_CURRENT_LIST_DIR}/iniElementCount-shared-targets.cmake")
  set(iniElementCount_kind static)
else()
  set(iniElementCount_kind shared)
endif()
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/iniElementCount-${iniElementCount_kind}-targets.cmake")
  include("${CMAKE_CURRENT_LIST_DIR}/iniElementCount-${iniElementCount_kind}-targets.cmake")
else()
  set(iniElementCount_FOUND FALSE)
  set(iniElementCount_NOT_FOUND_MESSAGE "no ${iniElementCount_kind} library is installed in ${CMAKE_CURRENT_LIST_DIR}")
endif()
unset(iniElementCount_kind)
