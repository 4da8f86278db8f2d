# `make package`: a Debian package of what install.cmake installs, made by
# CPack. Its library dependencies are read off the binary by dpkg-shlibdeps,
# not listed by hand.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zevlon2)
set(CPACK_PACKAGE_VERSION ${ZEVLON_VERSION})
set(CPACK_PACKAGE_CONTACT "Zevlon 2 developers <zevlon2@example.org>" CACHE STRING "Package maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooting gallery: shoot the flies crossing the sky")
set(CPACK_PACKAGE_DESCRIPTION "Flies cross a wide, scrolling sky and the player shoots them with a
crosshair that follows the mouse. Ammunition is limited; crates dropped by
parachute bring more. Every level releases more and faster flies, and a
top-ten table keeps the best runs. The game's texts are in Czech.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(ZEVLON_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZEVLON_HOMEPAGE})
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

include(CPack)

# Builds the package, unpacks it and checks what it holds; starts the unpacked
# game under Xvfb (see tests/package).
if(BUILD_TESTING AND TARGET x_close_window)
  add_test(NAME package.deb
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb_package_test.sh
      ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/e2e-artifacts $<TARGET_FILE:x_close_window>)
  set_tests_properties(package.deb PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
