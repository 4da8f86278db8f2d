# The Windows build, cross-compiled with MinGW-w64 (tools/build-windows.sh,
# `make windows`): the same game as a static, self-contained zevlon2.exe with
# its icon and version information, linked against the static SDL libraries
# that tools/build-windows-deps.sh builds from Debian's sources, and packed
# with its licences and a short read-me as zevlon2-<version>-win64.zip.
if(NOT ZEVLON_WINDOWS_LIBS)
  message(FATAL_ERROR "ZEVLON_WINDOWS_LIBS is not set: build with tools/build-windows.sh (make windows)")
endif()
enable_language(RC)
list(APPEND CMAKE_PREFIX_PATH ${ZEVLON_WINDOWS_LIBS})
list(APPEND CMAKE_FIND_ROOT_PATH ${ZEVLON_WINDOWS_LIBS})
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# SDL_ttf and SDL_mixer before SDL itself, which they use.
target_link_libraries(zevlon_sdl INTERFACE
  SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# The hardening MinGW-w64 offers: stack protection, checked string and memory
# calls (with their run-time support, libssp), and a program Windows may load
# anywhere (ASLR, 64-bit wide) with data never run as code (DEP).
add_compile_options(-fstack-protector-strong)
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(-static -fstack-protector-strong
  LINKER:--dynamicbase LINKER:--nxcompat LINKER:--high-entropy-va)
link_libraries(ssp)

# zevlon2.exe: a windowed program (no console), with the icon and version
# resources.
function(zevlon_windows_program target)
  set(ZEVLON_ICO ${CMAKE_SOURCE_DIR}/assets/icons/zevlon2.ico)
  configure_file(${CMAKE_SOURCE_DIR}/windows/zevlon2.rc.in ${CMAKE_BINARY_DIR}/zevlon2.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/zevlon2.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/zevlon2.rc PROPERTIES OBJECT_DEPENDS ${ZEVLON_ICO})
  target_link_options(${target} PRIVATE -mwindows -s)
  # The program's main is SDL_main (SDL.h renames it); SDL2main's WinMain
  # calls it with the command line in UTF-8. It goes before SDL itself.
  target_link_libraries(${target} PRIVATE SDL2::SDL2main SDL2::SDL2-static)

  # The zip: the program, its licences and the read-me in both languages,
  # with Windows' line ends.
  set(stage ${CMAKE_BINARY_DIR}/zip)
  file(MAKE_DIRECTORY ${stage})
  foreach(text README.txt CTI-MNE.txt LICENSE.txt)
    configure_file(${CMAKE_SOURCE_DIR}/windows/${text} ${stage}/${text} @ONLY NEWLINE_STYLE CRLF)
  endforeach()
  configure_file(${CMAKE_SOURCE_DIR}/assets/DejaVuSans-LICENSE.txt ${stage}/DejaVu-LICENSE.txt
    COPYONLY)
  set(licences SDL2-LICENSE.txt FreeType-FTL.txt SDL2_ttf-LICENSE.txt SDL2_mixer-LICENSE.txt)
  foreach(licence ${licences})
    configure_file(${ZEVLON_WINDOWS_LIBS}/licenses/${licence} ${stage}/${licence} COPYONLY)
  endforeach()
  set(zip ${CMAKE_BINARY_DIR}/zevlon2-${PROJECT_VERSION}-win64.zip)
  add_custom_command(OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${stage}/zevlon2.exe
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip zevlon2.exe README.txt CTI-MNE.txt
      LICENSE.txt DejaVu-LICENSE.txt ${licences}
    WORKING_DIRECTORY ${stage}
    DEPENDS ${target}
    COMMENT "Packing the Windows game: ${zip}")
  add_custom_target(windows_zip ALL DEPENDS ${zip})
endfunction()
