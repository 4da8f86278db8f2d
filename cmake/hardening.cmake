# The Linux game is built with Debian's hardening: what dpkg-buildflags gives
# with every hardening feature on (stack protector, _FORTIFY_SOURCE, format
# checks, -z relro -z now). Optimisation and debug information stay the build
# type's, so its -O and -g are left out.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found: the game is built without Debian's hardening flags")
  return()
endif()

function(zevlon_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
      ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

zevlon_debian_flags(CPPFLAGS cpp_flags)
zevlon_debian_flags(CXXFLAGS cxx_flags)
zevlon_debian_flags(LDFLAGS ld_flags)
add_compile_options(${cpp_flags} ${cxx_flags})
add_link_options(${ld_flags})
