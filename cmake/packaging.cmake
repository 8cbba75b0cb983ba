# `make package`: a Debian package built by CPack. Its dependencies are found
# by dpkg-shlibdeps from the installed programs, not written by hand. On
# Windows tools/package-windows makes an MSI of the install tree instead, which
# takes the copyright file as the licence.
if(WIN32)
  install(FILES data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  return()
endif()

# What Debian asks of every package beside the programs: the copyright file
# and a changelog, compressed.
execute_process(COMMAND date -u -R -d ${ORLAVIN_RELEASE_DATE}
  OUTPUT_VARIABLE ORLAVIN_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(data/debian/changelog.in changelog @ONLY)
add_custom_command(OUTPUT changelog.gz
  COMMAND gzip -9nf -k changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(compressed_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES data/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orlavin)
set(CPACK_PACKAGE_VENDOR "The Orlavin developers")
set(CPACK_PACKAGE_CONTACT ${ORLAVIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn folders of web graphics into gallery pages")
set(CPACK_PACKAGE_DESCRIPTION [[
Orlavin turns folders of GIF and JPEG web graphics into gallery pages that
any browser shows from the local disk, without a web server. Backgrounds,
buttons, bars, extra backgrounds and assorted images each get their own
pages, as lists or tables, on one page or in pages of 60 or 90, and one
index page links them all.

The package holds the window program orlavin, the command orlavin-batch
that does the same from scripts, and sample graphics to try them on.]])
# The prefix the build was configured for, which the man pages name (make package: /usr).
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The browser is opened through xdg-open; without it Launch stays off.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
# Loaded when a small version is first made, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libvips42 | libvips42t64")
include(CPack)
