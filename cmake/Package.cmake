# cmake --install: the game, its authored and generated assets, the desktop entry and the icons.
# cpack (or tools/package-deb.sh): the same as a Debian package.
install(TARGETS waddle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${WADDLE_INSTALL_DATA_DIR}/assets)
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated-assets/ DESTINATION ${WADDLE_INSTALL_DATA_DIR}/generated-assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/waddle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/waddle.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${PROJECT_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME waddle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cozy penguin-colony game")
set(CPACK_PACKAGE_DESCRIPTION "Keep a colony of penguins on a round, snowy field: they hatch, grow by real\n\
time, wander, eat the meals you drop and leave coins to collect for furniture, carpets and hats.")
set(CPACK_PACKAGE_CONTACT "Waddle developers <waddle@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps; the fonts are looked up at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fontconfig")
include(CPack)
