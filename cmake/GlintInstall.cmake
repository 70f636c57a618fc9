# What `cmake --install` puts in place, under the prefix:
#   bin/glint, bin/glint-cli
#   share/glint-cascade/Resources/...                 the game's resources (found by the programs
#                                                      relative to bin/, at the configured prefix,
#                                                      or through XDG_DATA_DIRS)
#   share/applications/com.quillbyte.GlintCascade.desktop
#   share/metainfo/com.quillbyte.GlintCascade.metainfo.xml
#   share/icons/hicolor/256x256/apps/com.quillbyte.GlintCascade.png, scalable/apps/....svg
#   share/doc/glint-cascade/LICENSE
include_guard(GLOBAL)
set(GLINT_APP_ID com.quillbyte.GlintCascade)

install(TARGETS glint glint-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${GLINT_RESOURCES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${GLINT_SHARE_NAME}/Resources)
install(FILES ${CMAKE_SOURCE_DIR}/data/${GLINT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/${GLINT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GLINT_RESOURCES_DIR}/ipadhd/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${GLINT_APP_ID}.png)
install(FILES ${GLINT_RESOURCES_DIR}/ipadhd/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${GLINT_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${GLINT_SHARE_NAME})
