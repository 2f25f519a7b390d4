# Everything that `cmake --install` puts beside the programs, and the Debian
# package of it all: `cpack -G DEB` in the build folder. The files follow
# Debian's games: the manual page in section 6, the licence and changelog in
# share/doc/brimholt, a desktop entry with its icon and AppStream metadata.
set(BRIMHOLT_MAINTAINER "Brimholt developers <maintainers@brimholt.org>")
set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_binary ${PROJECT_BINARY_DIR}/packaging)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
                                                               ${packaging_source}/changelog)

# The project's version is the changelog's (see CMakeLists.txt); the manual
# pages' titles and the AppStream metadata's newest release must name it too.
foreach(page brimholt.6 brimholt.de.6)
  file(STRINGS ${packaging_source}/${page} title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"Brimholt ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "packaging/${page} does not name version ${PROJECT_VERSION}")
  endif()
endforeach()
file(STRINGS ${packaging_source}/org.brimholt.brimholt.metainfo.xml releases REGEX "<release ")
list(GET releases 0 newest_release)
if(NOT newest_release MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the metainfo's newest release is not version ${PROJECT_VERSION}")
endif()

# The machine-readable copyright file, with the licence's own words.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${license}")
set(BRIMHOLT_COPYRIGHT ${CMAKE_MATCH_1})
string(FIND "${license}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${license}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " BRIMHOLT_LICENSE_TEXT " ${terms}")
configure_file(${packaging_source}/copyright.in ${packaging_binary}/copyright @ONLY)

# Manual pages and the changelog go compressed, without name or time stamp,
# so that the same sources always give the same package.
set(compressed)
foreach(pair "brimholt.6;man6" "brimholt.de.6;de_man6" "changelog;changelog")
  list(GET pair 0 source)
  list(GET pair 1 name)
  set(output ${packaging_binary}/${name}/${source}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_binary}/${name}
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${packaging_source}/${source} ${output}
    DEPENDS ${packaging_source}/${source}
    VERBATIM)
  list(APPEND compressed ${output})
endforeach()
add_custom_target(brimholt_compressed_docs ALL DEPENDS ${compressed})

# Debian's modes whatever the umask of the build or of the clone.
set(mode PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${packaging_binary}/man6/brimholt.6.gz DESTINATION share/man/man6 ${mode})
install(FILES ${packaging_binary}/de_man6/brimholt.de.6.gz DESTINATION share/man/de/man6
        RENAME brimholt.6.gz ${mode})
install(FILES ${packaging_binary}/copyright ${packaging_binary}/changelog/changelog.gz
        DESTINATION share/doc/brimholt ${mode})
install(FILES ${packaging_source}/org.brimholt.brimholt.desktop DESTINATION share/applications
        ${mode})
install(FILES ${packaging_source}/brimholt.svg DESTINATION share/icons/hicolor/scalable/apps
        ${mode})
install(FILES ${packaging_source}/org.brimholt.brimholt.metainfo.xml DESTINATION share/metainfo
        ${mode})

set(CPACK_PACKAGE_NAME brimholt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German fantasy text adventure for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Der Schluchtretter: an amnesiac hero, a dragon, three sages and an orc army,\n\
on an 80 x 25 colour text screen, in German. Start it with the command\n\
brimholt.")
set(CPACK_PACKAGE_CONTACT ${BRIMHOLT_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
# The same package from every build: its time stamps are those of the
# changelog's newest entry, whenever and wherever it is built (cpack reads
# SOURCE_DATE_EPOCH, which PackageTime.cmake, run by cpack itself, sets), and
# its archive's modes are Debian's whatever the umask (PackageArchive.cmake).
set(BRIMHOLT_CHANGELOG ${packaging_source}/changelog)
configure_file(${PROJECT_SOURCE_DIR}/cmake/PackageTime.cmake.in
               ${packaging_binary}/PackageTime.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${packaging_binary}/PackageTime.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageArchive.cmake)
include(CPack)
