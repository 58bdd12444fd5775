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
# The release is dated by the commit it is built from (the build's own day
# outside a git checkout), so that the same commit gives the same package.
execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%cs
                OUTPUT_VARIABLE VENTARIUM_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT VENTARIUM_RELEASE_DATE MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
  string(TIMESTAMP VENTARIUM_RELEASE_DATE "%Y-%m-%d" UTC)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.ventarium.Ventarium.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/org.ventarium.Ventarium.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.ventarium.Ventarium.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Installing builds only what it installs (scripts/package.sh builds those
# targets first), so a package build never compiles the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ventarium)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Ventarium")
set(CPACK_PACKAGE_CONTACT "Ventarium developers <ventarium@localhost>")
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
