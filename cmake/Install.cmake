# Installing like a desktop game: the programs in bin/, their data (content/ and the prebuilt
# pictures and sounds) in share/pathgrid/, a menu entry and an icon; and the Debian package.
include(GNUInstallDirs)

set(pathgrid_data_dir ${CMAKE_INSTALL_DATADIR}/pathgrid)
# The installed game finds its data relative to itself, so that any prefix (or DESTDIR) works.
file(RELATIVE_PATH pathgrid_data_from_program /${CMAKE_INSTALL_BINDIR} /${pathgrid_data_dir})
target_compile_definitions(pathgrid PRIVATE PATHGRID_DATA_FROM_PROGRAM="${pathgrid_data_from_program}")

# The menu icon at the sizes desktops look for, drawn at build time from the SVG the game also
# gives its window.
set(pathgrid_icon_svg ${PROJECT_SOURCE_DIR}/content/pathgrid.svg)
set(pathgrid_icon_sizes 16 24 32 48 64 128 256 512)
set(pathgrid_icon_dir ${PROJECT_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${pathgrid_icon_dir}/made
  COMMAND pathgrid-assets --icon ${pathgrid_icon_svg} ${pathgrid_icon_dir} ${pathgrid_icon_sizes}
  COMMAND ${CMAKE_COMMAND} -E touch ${pathgrid_icon_dir}/made
  DEPENDS pathgrid-assets ${pathgrid_icon_svg}
  COMMENT "Drawing the menu icon")
add_custom_target(pathgrid_icons ALL DEPENDS ${pathgrid_icon_dir}/made)

# pathgrid-assets only runs at build time.
install(TARGETS pathgrid pathgrid-server pathgrid-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content DESTINATION ${pathgrid_data_dir} PATTERN README.md EXCLUDE)
install(DIRECTORY ${prebuilt_dir}/ DESTINATION ${pathgrid_data_dir}/prebuilt PATTERN made EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/pathgrid.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pathgrid_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${pathgrid_icon_sizes})
  install(FILES ${pathgrid_icon_dir}/${size}x${size}/apps/pathgrid.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The release notes where Debian keeps them, and a manual page per program made from its --help
# (so that the two never disagree), compressed as Debian's tools expect.
find_program(PATHGRID_HELP2MAN help2man REQUIRED)
find_program(PATHGRID_GZIP gzip REQUIRED)
set(pathgrid_doc_dir ${PROJECT_BINARY_DIR}/doc)
add_custom_command(OUTPUT ${pathgrid_doc_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${pathgrid_doc_dir}
  COMMAND ${PATHGRID_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${pathgrid_doc_dir}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(pathgrid_docs ${pathgrid_doc_dir}/changelog.gz)
set(pathgrid_manual_names "line-drawing puzzle game" "leaderboard server of the line-drawing puzzle game"
                          "level tool of the line-drawing puzzle game")
foreach(prog pathgrid pathgrid-server pathgrid-levels)
  list(POP_FRONT pathgrid_manual_names name)
  add_custom_command(OUTPUT ${pathgrid_doc_dir}/${prog}.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pathgrid_doc_dir}
    COMMAND ${PATHGRID_HELP2MAN} --no-info --no-discard-stderr --section=6 --version-string=${PROJECT_VERSION}
            "--name=${name}" --output=${pathgrid_doc_dir}/${prog}.6 $<TARGET_FILE:${prog}>
    COMMAND ${PATHGRID_GZIP} -9nf ${pathgrid_doc_dir}/${prog}.6
    DEPENDS ${prog}
    COMMENT "Writing the manual page of ${prog}")
  list(APPEND pathgrid_docs ${pathgrid_doc_dir}/${prog}.6.gz)
  install(FILES ${pathgrid_doc_dir}/${prog}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()
add_custom_target(pathgrid_docs ALL DEPENDS ${pathgrid_docs})
install(FILES ${pathgrid_doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pathgrid)

# cpack in the build folder makes pathgrid_<version>_<arch>.deb; its library dependencies come
# from dpkg-shlibdeps, the fonts the game looks for are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pathgrid)
set(CPACK_PACKAGE_VENDOR "Pathgrid developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "line-drawing puzzle game")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Each level is a grid with pairs of coloured dots: join every pair with a path\n"
  "of its colour so that the paths fill the whole grid. Levels come in packs;\n"
  "stars open further packs and furnish the home rooms, and a five-minute\n"
  "challenge has daily and weekly leaderboards (pathgrid-server).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Pathgrid developers <dev@pathgrid.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-comfortaa, fonts-inter")
include(CPack)
