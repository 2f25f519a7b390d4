# A Debian package of what `cmake --install` puts in place: `cpack -G DEB`
# in the build folder.
set(CPACK_PACKAGE_NAME brimholt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German fantasy text adventure for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Der Schluchtretter: an amnesiac hero, a dragon, three sages and an orc army,\n\
in an 80 x 25 colour text screen. Start it with the command brimholt.")
set(CPACK_PACKAGE_CONTACT "Brimholt developers <brimholt@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
