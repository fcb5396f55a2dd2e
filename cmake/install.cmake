# `cmake --install`: the binary, its assets, a desktop entry and the icon, in the usual places.
# The installed binary finds its assets at <bindir>/<this relative path>.
include(GNUInstallDirs)

set(KUZARO_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/kuzaro/assets")
file(RELATIVE_PATH KUZARO_ASSETS_FROM_BIN "/root/${CMAKE_INSTALL_BINDIR}" "/root/${KUZARO_INSTALL_ASSETS}")
target_compile_definitions(kuzaro PRIVATE KUZARO_ASSETS_FROM_BIN="${KUZARO_ASSETS_FROM_BIN}")

install(TARGETS kuzaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${KUZARO_INSTALL_ASSETS})

set(KUZARO_DESKTOP_FILE "${CMAKE_BINARY_DIR}/kuzaro.desktop")
file(WRITE ${KUZARO_DESKTOP_FILE} "[Desktop Entry]
Type=Application
Name=Kuzaro
GenericName=Puzzle game
Comment=Set up a prank every morning and drive Kuzaro away
Exec=kuzaro
Icon=kuzaro
Terminal=false
Categories=Game;LogicGame;
Keywords=puzzle;prank;
")
install(FILES ${KUZARO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon comes with the art; until it exists the install goes on without it.
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/kuzaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps OPTIONAL)
