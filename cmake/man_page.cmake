# One manual page made from a program's own --help (and --version, unless
# VERSION is given) by help2man, then compressed as Debian ships it.
#
#   cmake -DHELP2MAN=... -DGZIP=... -DPROGRAM=... -DNAME=... -DINCLUDE=...
#         [-DVERSION=...] -DSCRATCH=... -DEPOCH=... -DOUTPUT=.../NAME.1 -P man_page.cmake
#
# The program runs headless, with a home of its own under SCRATCH, so that a
# settings file it would copy for a first start never lands in the real home.
# Where its help names the very local.ini it reads, that path belongs to this
# build: the page says where an installed program keeps it instead.
foreach(var HELP2MAN GZIP PROGRAM NAME INCLUDE SCRATCH EPOCH OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/home" "${SCRATCH}/runtime")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{HOME} "${SCRATCH}/home")
set(ENV{XDG_CONFIG_HOME} "${SCRATCH}/home/.config")
set(ENV{XDG_DATA_HOME} "${SCRATCH}/home/.local/share")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
set(ENV{LC_ALL} C.UTF-8)
# help2man dates the page by this instead of by the day of the build.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")

set(args --no-info --section=1 "--name=${NAME}" "--include=${INCLUDE}")
if(DEFINED VERSION)
  list(APPEND args "--version-string=${VERSION}")
endif()
execute_process(COMMAND "${HELP2MAN}" ${args} "--output=${OUTPUT}.new" "${PROGRAM}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man ${PROGRAM}: ${errors}")
endif()

file(READ "${OUTPUT}.new" page)
get_filename_component(programDir "${PROGRAM}" DIRECTORY)
set(installed "beside the program when it can be written there, else ~/.config/Ventarium/local.ini")
foreach(path "${programDir}/local.ini" "${SCRATCH}/home/.config/Ventarium/local.ini")
  string(REPLACE "-" "\\-" roffPath "${path}")
  string(REPLACE "${roffPath}" "${installed}" page "${page}")
  string(REPLACE "${path}" "${installed}" page "${page}")
endforeach()
foreach(local "${programDir}" "${SCRATCH}")
  string(REPLACE "-" "\\-" roffLocal "${local}")
  string(FIND "${page}" "${roffLocal}" at)
  string(FIND "${page}" "${local}" plainAt)
  if(NOT at EQUAL -1 OR NOT plainAt EQUAL -1)
    message(FATAL_ERROR "man_page.cmake: the page of ${PROGRAM} names a path of this build (${local})")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${page}")
file(REMOVE "${OUTPUT}.new")
file(REMOVE_RECURSE "${SCRATCH}")

# -n: no name and no time stamp in the header, so the same page gives the
# same bytes.
execute_process(COMMAND "${GZIP}" -9n -c "${OUTPUT}" OUTPUT_FILE "${OUTPUT}.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${OUTPUT} failed")
endif()
