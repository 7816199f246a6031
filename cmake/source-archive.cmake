# Writes OUTPUT/NAME.tar.gz, the files that git tracks in SOURCE at HEAD in a
# folder NAME, and OUTPUT/SHA256SUMS with its checksum. git archive takes the
# committed files alone, owned by nobody in particular and dated by the
# commit, so the archive holds nothing of the machine it is made on. A tree
# with uncommitted changes is refused: its archive would not be what it builds.
# NAME is the release's (PROJECT-VERSION) only at the release's commit, the
# last that changed the version in CMakeLists.txt; at any other it says how
# many commits come after that one, and its own abbreviated hash, as git
# describe does: PROJECT-VERSION-N-gHASH.
# usage: cmake -DGIT=git -DSOURCE=DIR -DPROJECT=NAME -DVERSION=X.Y.Z -DOUTPUT=DIR -P source-archive.cmake
execute_process(COMMAND "${GIT}" -C "${SOURCE}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git status failed in ${SOURCE}")
endif()
if(changes)
  message(FATAL_ERROR "uncommitted changes in ${SOURCE}:\n${changes}")
endif()

function(git_output variable)
  execute_process(COMMAND "${GIT}" -C "${SOURCE}" ${ARGN} OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "git ${ARGN} failed in ${SOURCE}")
  endif()
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()
git_output(release log -1 --format=%H "-G^  VERSION " HEAD -- CMakeLists.txt)
git_output(head rev-parse HEAD)
set(NAME "${PROJECT}-${VERSION}")
if(NOT head STREQUAL release)
  git_output(after rev-list --count "${release}..HEAD")
  git_output(short rev-parse --short HEAD)
  string(APPEND NAME "-${after}-g${short}")
endif()

set(archive "${OUTPUT}/${NAME}.tar.gz")
execute_process(COMMAND "${GIT}" -C "${SOURCE}" archive --format=tar.gz "--prefix=${NAME}/" -o "${archive}" HEAD
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git archive failed")
endif()
file(SHA256 "${archive}" checksum)
file(WRITE "${OUTPUT}/SHA256SUMS" "${checksum}  ${NAME}.tar.gz\n")
message(STATUS "${archive}\n${checksum}")
