# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=a -DTARGET=b -P copy_if_missing.cmake
# Gives the program its default settings without ever replacing settings the
# user or the program changed since.
if(NOT EXISTS "${TARGET}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
