# The install layout and the Debian package.
#
#   bin/                          plantor, tervain, mimaro
#   lib/serivox/                  the project's own libraries (shared builds)
#   share/serivox/translations/   the .qm files
#   share/serivox/manual/         the user manual's PDFs
#   share/serivox/demo/           the demo project
#   share/applications/, share/icons/hicolor/, share/mime/packages/
#
# The programs find their data relative to themselves
# (foundation/common/programfiles.h), so the tree works from any prefix.

set(_vx_data share/serivox)

if(VX_SHARED_LIBS)
  set(_vx_libs vxcommon vxprompts vxeditor vxemucore vxemulator)
  install(TARGETS ${_vx_libs} LIBRARY DESTINATION lib/serivox)
  foreach(_program plantor tervain mimaro)
    set_target_properties(${_program} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/serivox")
  endforeach()
endif()
install(TARGETS plantor tervain mimaro RUNTIME DESTINATION bin)

install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ DESTINATION ${_vx_data}/translations FILES_MATCHING PATTERN "*.qm")
# The demo's own files only: a build of it in the checkout leaves more there.
set(_vx_demo ${CMAKE_SOURCE_DIR}/examples/demo)
install(FILES ${_vx_demo}/demo.uiprj ${_vx_demo}/demo.ini ${_vx_demo}/Constant_text.csv DESTINATION ${_vx_data}/demo)
install(DIRECTORY ${_vx_demo}/FontBin ${_vx_demo}/Icon ${_vx_demo}/Picture DESTINATION ${_vx_data}/demo)
file(GLOB _vx_demo_pages ${_vx_demo}/Plugin/Page*.cfg)
install(FILES ${_vx_demo_pages} DESTINATION ${_vx_data}/demo/Plugin)
# The manual's PDFs lie beside the programs in the build tree, as the
# translations do (Help > Directions for use finds them there too).
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ DESTINATION ${_vx_data}/manual FILES_MATCHING PATTERN "*.pdf")

install(FILES packaging/plantor.desktop packaging/tervain.desktop packaging/mimaro.desktop
  DESTINATION share/applications)
install(FILES packaging/serivox-plantor.svg packaging/serivox-tervain.svg packaging/serivox-mimaro.svg
  DESTINATION share/icons/hicolor/scalable/apps)
install(FILES packaging/serivox.xml DESTINATION share/mime/packages)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME serivox-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Serivox tools developers <serivox-tools@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Page editors and emulator for a TFT display module")
set(CPACK_PACKAGE_DESCRIPTION
  "Plantor and Tervain lay out the pages of a TFT display module and build its flash image;\nMimaro runs such an image as the module would.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries load at run time and shlibdeps cannot see: Qt's
# GStreamer back end and the GStreamer plugins of the music, video and
# camera, MediaInfo (the video probe), and a font with Chinese glyphs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt5multimedia5-plugins, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, gstreamer1.0-alsa | gstreamer1.0-pulseaudio, libmediainfo0v5, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qttranslations5-l10n, gstreamer1.0-pulseaudio")
include(CPack)
