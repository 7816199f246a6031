# Builds the Debian packages from a copy of the source tree in WORK, with the
# given maintainer, and leaves them in WORK.
# usage: cmake -DSOURCE=DIR -DWORK=DIR -DMAINTAINER="Name <address>" -P debian-packages.cmake
file(STRINGS "${SOURCE}/debian/changelog" entry LIMIT_COUNT 1)
string(REGEX REPLACE "^([^ ]+) \\(([^-)]+).*$" "\\1-\\2" tree "${entry}")
set(copy "${WORK}/${tree}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${copy}")
foreach(item CMakeLists.txt README.md LICENSE CHANGELOG.md cmake debian examples include man src tests)
  file(COPY "${SOURCE}/${item}" DESTINATION "${copy}")
endforeach()

file(READ "${copy}/debian/control" control)
string(REGEX REPLACE "\nMaintainer: [^\n]*" "\nMaintainer: ${MAINTAINER}" control "${control}")
file(WRITE "${copy}/debian/control" "${control}")

execute_process(COMMAND dpkg-buildpackage -us -uc -b WORKING_DIRECTORY "${copy}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "dpkg-buildpackage failed")
endif()
