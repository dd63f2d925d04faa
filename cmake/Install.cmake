# Where an installed game keeps its files (the usual places of GNUInstallDirs), and the asset folders as
# seen from the executable's folder, so that an installed game finds them wherever its prefix lies.
include(GNUInstallDirs)
set(WADDLE_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/waddle)
file(RELATIVE_PATH WADDLE_INSTALL_ASSETS_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${WADDLE_INSTALL_DATA_DIR}/assets)
file(RELATIVE_PATH WADDLE_INSTALL_GENERATED_FROM_BIN /${CMAKE_INSTALL_BINDIR}
  /${WADDLE_INSTALL_DATA_DIR}/generated-assets)
