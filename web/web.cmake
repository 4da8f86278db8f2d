# The web build, under Emscripten (tools/build-web.sh, `make web`): the same
# game compiled to WebAssembly, linked against the static wasm SDL libraries
# that tools/build-web-deps.sh builds from Debian's sources, and written out
# as a page in <build>/page: index.html, zevlon2.js, zevlon2.wasm, the
# service worker sw.js, and the manifest and icons for home screens.
if(NOT ZEVLON_WEB_LIBS)
  message(FATAL_ERROR "ZEVLON_WEB_LIBS is not set: build the page with tools/build-web.sh (make web)")
endif()
list(APPEND CMAKE_PREFIX_PATH ${ZEVLON_WEB_LIBS})
list(APPEND CMAKE_FIND_ROOT_PATH ${ZEVLON_WEB_LIBS})
# Named outright: Emscripten's own SDL2 package would fetch its port instead.
set(SDL2_DIR ${ZEVLON_WEB_LIBS}/lib/cmake/SDL2 CACHE PATH "" FORCE)
set(SDL2_ttf_DIR ${ZEVLON_WEB_LIBS}/lib/cmake/SDL2_ttf CACHE PATH "" FORCE)
set(SDL2_mixer_DIR ${ZEVLON_WEB_LIBS}/lib/cmake/SDL2_mixer CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
target_link_libraries(zevlon_sdl INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# A failed save reaches the error report as a C++ exception: the wasm's own
# exceptions, where Emscripten's older JavaScript ones go out to JavaScript
# and back at every call that may throw (and made the .wasm 25 kB and the .js
# 8 kB larger). Chromium, Firefox and WebKit all have them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The wasm's own instructions for filling and copying memory (bulk memory,
# which Chromium, Firefox and WebKit all have): spelling out the backdrop's
# half a million pixels and copying its rows, or clearing a picture, is one
# instruction where the C library's loop ran, at the start-up in the
# browser's first, quick and plain compilation of it (2 to 4 ms of the
# start-up in Chromium's profiles).
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)

set(ZEVLON_PAGE_DIR ${CMAKE_BINARY_DIR}/page)

# The page's program. Nothing in it waits for the browser in the middle of
# the game's code: the start-up runs as a list of steps, a few in each of the
# browser's tasks, the game then from the browser's frame callbacks, its
# dialogs and saves answered through continuations (web/main.cpp). So the
# program needs no ASYNCIFY, which made the .wasm 17 kB and the .js 7 kB
# larger and the start-up's own work longer, and could not rewrite the
# wasm's own exceptions (above).

function(zevlon_web_page target game)
  # The program is zevlon2.js and zevlon2.wasm; the target named ${target}
  # is the whole page, its service worker last.
  add_executable(${target}_program ${CMAKE_SOURCE_DIR}/web/main.cpp ${CMAKE_SOURCE_DIR}/game/play_game.cpp)
  target_link_libraries(${target}_program PRIVATE ${game} zevlon_sdl)
  set_target_properties(${target}_program PROPERTIES
    OUTPUT_NAME ${target}
    SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/sdl_audio_functions.json;${CMAKE_SOURCE_DIR}/scores/web/browser_store.js;${CMAKE_SOURCE_DIR}/web/start.js"
    RUNTIME_OUTPUT_DIRECTORY ${ZEVLON_PAGE_DIR})
  target_link_options(${target}_program PRIVATE
    # Size before speed for the last optimisation of the whole program, but
    # not the smallest: -Oz also links Emscripten's C library whose memcpy and
    # memset go a byte at a time, and every frame copies the sky and clears
    # the picture with them. -Os costs 3 kB; the game's work in a frame went
    # from 0.98 to 0.68 ms, its longest frame in the first second from 37 to
    # 16 ms (Chromium, medians of 4 loads).
    -Os
    # A function called from one place stays a function of its own, unless
    # it is under some 100 instructions. The browser compiles a function afresh,
    # optimised, once it has run for a while, and compiles it whole, on its
    # other core: folded into their callers, the start-up's busy loops
    # (spelling out the backdrop, FreeType's hinting interpreter, reading the
    # colours) made that several functions of 4 to 15 kB, some 250 ms of
    # compiling while the start-up ran on a two-core machine. Now some
    # 100 ms, for a wasm 3 kB larger. (Kept whole down to 30 instructions,
    # WebKit 2.50 lost a C++ exception thrown when a save found the score
    # file locked: no error report, the game stopped.)
    -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=100
    # The smaller allocator: the game allocates little once a level runs.
    -sMALLOC=emmalloc
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    # ccall: the page hands the game keys and typed text by name.
    -sEXPORTED_RUNTIME_METHODS=ccall
    # JavaScript helpers SDL's browser audio uses, which Emscripten's own SDL
    # port would ask for (read from a file: a '$' does not survive CMake).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_audio_functions.json
    # No file system: the game's only file, the score file, is kept by a
    # store of its own (scores/web), and Emscripten's file system would cost
    # the page some 10 ms of its start-up to set up.
    -sFILESYSTEM=0
    # The score file read from the browser's storage as the program loads,
    # while the wasm is fetched and compiled.
    # (SHELL: keeps CMake from folding the repeated option into one.)
    "SHELL:--post-js ${CMAKE_SOURCE_DIR}/scores/web/browser_store.js"
    # No main (web/main.cpp): the runtime, once ready, starts the game.
    --no-entry
    "SHELL:--post-js ${CMAKE_SOURCE_DIR}/web/start.js")
  # The page carries its tab icon itself, as it carries everything else.
  foreach(size 16 32)
    set(icon ${CMAKE_SOURCE_DIR}/assets/icons/zevlon2-${size}.png)
    execute_process(COMMAND base64 -w0 ${icon} OUTPUT_VARIABLE ICON_${size} COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon})
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${ZEVLON_PAGE_DIR}/index.html @ONLY)
  # What installing the page on a home screen takes: the manifest and the
  # icons drawn with the game's pictures (tools/make_assets).
  set(home_screen manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${ZEVLON_PAGE_DIR}/manifest.webmanifest COPYONLY)
  foreach(icon zevlon2-192.png zevlon2-512.png zevlon2-maskable-512.png zevlon2-apple-touch-180.png)
    configure_file(${CMAKE_SOURCE_DIR}/assets/icons/${icon} ${ZEVLON_PAGE_DIR}/${icon} COPYONLY)
    list(APPEND home_screen ${icon})
  endforeach()

  # The service worker keeps every file of the page (but itself), and is
  # stamped with their digest.
  set(kept index.html ${target}.js ${target}.wasm ${home_screen})
  # (The program's two files come with the program's target.)
  set(page_files index.html ${home_screen})
  list(TRANSFORM page_files PREPEND ${ZEVLON_PAGE_DIR}/ OUTPUT_VARIABLE kept_paths)
  string(REPLACE ";" "," kept_list "${kept}")
  add_custom_command(OUTPUT ${ZEVLON_PAGE_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DPAGE=${ZEVLON_PAGE_DIR} -DFILES=${kept_list}
            -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/web/stamp_service_worker.cmake
    DEPENDS ${target}_program ${kept_paths} ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/stamp_service_worker.cmake
    COMMENT "Stamping the page's service worker")
  add_custom_target(${target} ALL DEPENDS ${ZEVLON_PAGE_DIR}/sw.js)

  # The zip that HTML5 game portals take: every file of the page, index.html
  # at the root (make web-zip).
  set(zip ${CMAKE_BINARY_DIR}/zevlon2-web-${PROJECT_VERSION}.zip)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${kept} sw.js
    WORKING_DIRECTORY ${ZEVLON_PAGE_DIR}
    DEPENDS ${target} ${ZEVLON_PAGE_DIR}/sw.js ${kept_paths}
    COMMENT "Packing the page for game portals: ${zip}")
  add_custom_target(web_zip DEPENDS ${zip})
endfunction()

# The minimal page make measure-web compares the start-up with.
include(${CMAKE_SOURCE_DIR}/bench/web/minimal_page.cmake)
