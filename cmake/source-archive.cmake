# Writes OUTPUT/NAME.tar.gz, the files that git tracks in SOURCE at HEAD in a
# folder NAME, and OUTPUT/SHA256SUMS with its checksum. git archive takes the
# committed files alone, owned by nobody in particular and dated by the
# commit, so the archive holds nothing of the machine it is made on. A tree
# with uncommitted changes is refused: its archive would not be what it builds.
# usage: cmake -DGIT=git -DSOURCE=DIR -DNAME=NAME -DOUTPUT=DIR -P source-archive.cmake
execute_process(COMMAND "${GIT}" -C "${SOURCE}" status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changes RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git status failed in ${SOURCE}")
endif()
if(changes)
  message(FATAL_ERROR "uncommitted changes in ${SOURCE}:\n${changes}")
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
