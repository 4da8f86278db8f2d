# Install rules: the program, its desktop menu entry, icons, AppStream
# metadata, manual page and the Debian documentation (copyright with the font
# licence, changelog). `make install PREFIX=... DESTDIR=...` runs them; the
# Debian package (package.cmake) is made of what they install.

include(GNUInstallDirs)

set(ZEVLON_VERSION ${PROJECT_VERSION})
set(ZEVLON_LICENSE MIT)
# The game has no public home yet. Left empty, the package has no Homepage
# and the AppStream metadata no home page or screenshot address; a packager
# with a real host sets it (the screenshot is then HOMEPAGE/screenshot.png).
set(ZEVLON_HOMEPAGE "" CACHE STRING
  "Project home page: the package's Homepage and the AppStream screenshot's base address")
# Debian keeps games in /usr/games, which is on every user's PATH.
set(ZEVLON_INSTALL_GAMESDIR games CACHE STRING "Folder under the prefix that receives the program")

set(desktop_src ${CMAKE_SOURCE_DIR}/desktop)
set(desktop_out ${CMAKE_BINARY_DIR}/desktop)

# The compilers' version notes (.comment) are of no use in the installed game.
add_custom_command(TARGET zevlon2 POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:zevlon2>)
install(TARGETS zevlon2 RUNTIME DESTINATION ${ZEVLON_INSTALL_GAMESDIR})
install(FILES ${desktop_src}/zevlon2.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/zevlon2-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME zevlon2.png)
endforeach()

if(ZEVLON_HOMEPAGE)
  set(ZEVLON_APPSTREAM_LINKS "  <url type=\"homepage\">${ZEVLON_HOMEPAGE}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>Flies over the sky, the crosshair and the status line</caption>
      <image type=\"source\" width=\"640\" height=\"480\">${ZEVLON_HOMEPAGE}/screenshot.png</image>
    </screenshot>
  </screenshots>
")
else()
  set(ZEVLON_APPSTREAM_LINKS "")
endif()
configure_file(${desktop_src}/cz.zevlon.zevlon2.metainfo.xml.in
  ${desktop_out}/cz.zevlon.zevlon2.metainfo.xml @ONLY)
install(FILES ${desktop_out}/cz.zevlon.zevlon2.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual page and changelog go in compressed without a time stamp, as Debian
# wants them; the same bytes come out of every build.
set(man_page ${desktop_out}/zevlon2.6.gz)
set(changelog ${desktop_out}/changelog.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND sh -c "gzip -9nc '${desktop_src}/zevlon2.6' > '${man_page}'"
  DEPENDS ${desktop_src}/zevlon2.6 VERBATIM)
add_custom_command(OUTPUT ${changelog}
  COMMAND sh -c "gzip -9nc '${desktop_src}/changelog' > '${changelog}'"
  DEPENDS ${desktop_src}/changelog VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS ${man_page} ${changelog})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${desktop_src}/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
