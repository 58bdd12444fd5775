# SPDX-License-Identifier: GPL-3.0-or-later
# One manual page made from a program's own --help (and --version, unless
# VERSION is given) by help2man, then compressed as Debian ships it.
#
#   cmake -DHELP2MAN=... -DGZIP=... -DPROGRAM=... -DNAME=... -DINCLUDE=...
#         [-DVERSION=...] -DSCRATCH=... -DEPOCH=... -DOUTPUT=.../NAME.1 -P man_page.cmake
#
# The program runs headless, as a copy in a folder of its own under SCRATCH
# with a home of its own there, so that the paths its help names are those of
# an installed program (the settings and the archive in the user's folders)
# and nothing it would make lands in the real home. The page says ~ for that
# home, and where the help names the local.ini it reads, the page says where
# either kind of program keeps it.
foreach(var HELP2MAN GZIP PROGRAM NAME INCLUDE SCRATCH EPOCH OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "man_page.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/home" "${SCRATCH}/runtime" "${SCRATCH}/bin")
file(COPY "${PROGRAM}" DESTINATION "${SCRATCH}/real")
get_filename_component(programName "${PROGRAM}" NAME)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{HOME} "${SCRATCH}/home")
set(ENV{XDG_CONFIG_HOME} "${SCRATCH}/home/.config")
set(ENV{XDG_DATA_HOME} "${SCRATCH}/home/.local/share")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
set(ENV{LC_ALL} C.UTF-8)
# help2man dates the page by this instead of by the day of the build.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")

# The program's own texts, with the scratch paths said as a user reads them.
# help2man is given these rather than the program: it sets a path in italics
# piece by piece, which no later replacement could find whole again.
get_filename_component(buildDir "${PROGRAM}" DIRECTORY)
foreach(option help version)
  execute_process(COMMAND "${SCRATCH}/real/${programName}" --${option} RESULT_VARIABLE status
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    if(option STREQUAL "version" AND DEFINED VERSION)
      set(text "")
    else()
      message(FATAL_ERROR "${programName} --${option}: ${errors}")
    endif()
  endif()
  string(REPLACE "${SCRATCH}/home/.config/Ventarium/local.ini"
                 "beside the program when it can be written there, else ~/.config/Ventarium/local.ini" text "${text}")
  string(REPLACE "${SCRATCH}/home" "~" text "${text}")
  foreach(local "${buildDir}" "${SCRATCH}")
    string(FIND "${text}" "${local}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "man_page.cmake: ${programName} --${option} names a path of this build (${local})")
    endif()
  endforeach()
  file(WRITE "${SCRATCH}/bin/${option}.txt" "${text}")
endforeach()
file(WRITE "${SCRATCH}/bin/${programName}"
     "#!/bin/sh\n"
     "here=$(dirname \"$0\")\n"
     "case \"$1\" in\n"
     "  --help) exec cat \"$here/help.txt\" ;;\n"
     "  --version) exec cat \"$here/version.txt\" ;;\n"
     "esac\n"
     "exit 2\n")
file(CHMOD "${SCRATCH}/bin/${programName}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(args --no-info --section=1 "--name=${NAME}" "--include=${INCLUDE}")
if(DEFINED VERSION)
  list(APPEND args "--version-string=${VERSION}")
endif()
execute_process(COMMAND "${HELP2MAN}" ${args} "--output=${OUTPUT}.new" "${SCRATCH}/bin/${programName}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man ${PROGRAM}: ${errors}")
endif()

file(READ "${OUTPUT}.new" page)
# Both spellings of a path: help2man writes a minus as \-.
macro(replace_path path with)
  string(REPLACE "-" "\\-" roffPath "${path}")
  string(REPLACE "${roffPath}" "${with}" page "${page}")
  string(REPLACE "${path}" "${with}" page "${page}")
endmacro()
replace_path("${SCRATCH}/home/.config/Ventarium/local.ini"
             "beside the program when it can be written there, else ~/.config/Ventarium/local.ini")
replace_path("${SCRATCH}/home" "~")
foreach(local "${buildDir}" "${SCRATCH}")
  string(REPLACE "-" "\\-" roffLocal "${local}")
  string(FIND "${page}" "${roffLocal}" at)
  string(FIND "${page}" "${local}" plainAt)
  if(NOT at EQUAL -1 OR NOT plainAt EQUAL -1)
    message(FATAL_ERROR "man_page.cmake: the page of ${programName} names a path of this build (${local})")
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
