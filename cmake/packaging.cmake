# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install and the Debian package (cpack -G DEB, or scripts/package.sh).
# The version is the project's; the package's dependencies are read from the
# libraries the executables link (dpkg-shlibdeps, from dpkg-dev).
include(GNUInstallDirs)

# The programs find their shipped default settings at ../share/ventarium
# relative to themselves, so the two folders must keep that distance.
install(TARGETS ventarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ventarium-cli)
  install(TARGETS ventarium-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Unattended collection into the archive: a systemd user service and its
  # timer, disabled until the user enables the timer.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/ventarium-collect.service
                ${CMAKE_SOURCE_DIR}/packaging/ventarium-collect.timer
          DESTINATION lib/systemd/user)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/local.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/ventarium)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ventarium.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ventarium.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The release is dated by the commit it is built from (the build's own time
# outside a git checkout), so that the same commit gives the same package:
# the metainfo's day, the changelog's time and the manual pages' month.
execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                OUTPUT_VARIABLE VENTARIUM_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VENTARIUM_RELEASE_EPOCH MATCHES "^[0-9]+$")
  string(TIMESTAMP VENTARIUM_RELEASE_EPOCH "%s" UTC)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${VENTARIUM_RELEASE_EPOCH}) # string(TIMESTAMP) then tells that time
string(TIMESTAMP VENTARIUM_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP VENTARIUM_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC) # the changelog's RFC 5322 date
unset(ENV{SOURCE_DATE_EPOCH})
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.ventarium.Ventarium.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/org.ventarium.Ventarium.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.ventarium.Ventarium.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Who answers for the package: the address the project's commits use.
set(VENTARIUM_MAINTAINER "Ventarium developers <maintainers@users.noreply.c-seed-07ba7103.example>")

# The copyright file (machine-readable, DEP-5) and the changelog of a native
# package, where Debian looks for them. The changelog's newest entry is this
# version; a new version needs a new entry above it, and the one below it then
# names its own version.
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
find_program(VENTARIUM_GZIP gzip REQUIRED)
execute_process(COMMAND ${VENTARIUM_GZIP} -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual pages, made at build time from each program's own --help by
# help2man (scripts/install-deps.sh installs it), so that a new command or
# option reaches the page with the next build. Both programs answer --help
# headless.
find_program(VENTARIUM_HELP2MAN help2man REQUIRED)
set(VENTARIUM_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(VENTARIUM_MAN_PAGES)
# ventarium_man_page(TARGET NAME [VERSION]): without VERSION, help2man asks
# the program's --version.
function(ventarium_man_page target name)
  set(page ${VENTARIUM_MAN_DIR}/${target}.1)
  set(version)
  if(ARGC GREATER 2)
    set(version -DVERSION=${ARGV2})
  endif()
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${VENTARIUM_HELP2MAN} -DGZIP=${VENTARIUM_GZIP}
            -DPROGRAM=$<TARGET_FILE:${target}> "-DNAME=${name}"
            -DINCLUDE=${CMAKE_SOURCE_DIR}/packaging/${target}.h2m ${version}
            -DSCRATCH=${VENTARIUM_MAN_DIR}/${target}-run -DEPOCH=${VENTARIUM_RELEASE_EPOCH}
            -DOUTPUT=${page} -P ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/packaging/${target}.h2m ${CMAKE_SOURCE_DIR}/cmake/man_page.cmake
    COMMENT "Manual page ${target}.1 from ${target} --help"
    VERBATIM)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(VENTARIUM_MAN_PAGES ${VENTARIUM_MAN_PAGES} ${page}.gz PARENT_SCOPE)
endfunction()
ventarium_man_page(ventarium "PC client of a portable CO2 data logger")
if(TARGET ventarium-cli)
  ventarium_man_page(ventarium-cli "the CO2 data logger's commands without a window" ${PROJECT_VERSION})
endif()
add_custom_target(man_pages ALL DEPENDS ${VENTARIUM_MAN_PAGES})

# Installing builds only what it installs (scripts/package.sh builds those
# targets first), so a package build never compiles the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ventarium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ventarium")
set(CPACK_PACKAGE_CONTACT "${VENTARIUM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PC client of a portable CO2 data logger")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Finds the logger (temperature, CO2, relative humidity) on a serial port,\n\
downloads its records and shows them as a chart and a table, saves and loads\n\
plain text data files, prints the chart and sets the logger's identifier,\n\
sample rate and clock.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its database drivers as plugins, which no library check sees: the
# archive's SQLite driver is needed, PostgreSQL's for a site's archive.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
