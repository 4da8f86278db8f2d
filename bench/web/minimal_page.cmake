# The minimal page make measure-web compares the game's start-up with
# (bench/web/minimal_page.cpp): the game's page around a program that only
# opens, fills and presents the window's surface, built with the same
# Emscripten and SDL into <build>/minimal-page. Built only when asked for
# (target minimal_page).
set(ZEVLON_MINIMAL_PAGE_DIR ${CMAKE_BINARY_DIR}/minimal-page)
add_executable(minimal_page_program EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/minimal_page.cpp)
target_link_libraries(minimal_page_program PRIVATE SDL2::SDL2-static)
set_target_properties(minimal_page_program PROPERTIES
  OUTPUT_NAME zevlon2
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ZEVLON_MINIMAL_PAGE_DIR})
target_link_options(minimal_page_program PRIVATE -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall)
# Served the same way as the game's page: with the same precompressed copies.
add_custom_target(minimal_page
  COMMAND ${CMAKE_COMMAND} -E copy ${ZEVLON_PAGE_DIR}/index.html ${ZEVLON_MINIMAL_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DPAGE=${ZEVLON_MINIMAL_PAGE_DIR} -DFILES=index.html,zevlon2.js,zevlon2.wasm
          -P ${CMAKE_SOURCE_DIR}/web/precompress.cmake
  DEPENDS minimal_page_program ${ZEVLON_PAGE_DIR}/index.html
  COMMENT "The minimal page for make measure-web: ${ZEVLON_MINIMAL_PAGE_DIR}")
