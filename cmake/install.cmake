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
# The desktop's own files are one component, so a test can install them alone.
install(FILES ${KUZARO_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop_files)
# The icon comes with the art; until it exists the install goes on without it.
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/kuzaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps OPTIONAL COMPONENT desktop_files)

# The AppStream description that software centres show (screenshots, content rating, languages).
install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.tessaly.kuzaro.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT desktop_files)

# The manual page, made from --help and --version, so that `man kuzaro` works once installed.
find_program(KUZARO_HELP2MAN help2man)
if(KUZARO_HELP2MAN)
  set(KUZARO_MAN_PAGE "${CMAKE_BINARY_DIR}/kuzaro.6")
  add_custom_command(
    OUTPUT ${KUZARO_MAN_PAGE}
    COMMAND ${KUZARO_HELP2MAN} --no-info --section=6 --include=${CMAKE_SOURCE_DIR}/packaging/kuzaro.h2m
            "--name=prank puzzle game: drive Kuzaro away every morning" --output=${KUZARO_MAN_PAGE} $<TARGET_FILE:kuzaro>
    DEPENDS kuzaro ${CMAKE_SOURCE_DIR}/packaging/kuzaro.h2m
    COMMENT "Writing the manual page kuzaro.6 from kuzaro --help")
  add_custom_target(kuzaro_man_page ALL DEPENDS ${KUZARO_MAN_PAGE})
  install(FILES ${KUZARO_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT desktop_files)
else()
  message(WARNING "help2man not found: no manual page is built or installed (tools/deps.sh installs it)")
endif()

# The package's files pass their own tools' checks, where the tools are installed.
if(KUZARO_TESTS)
  find_program(KUZARO_APPSTREAMCLI appstreamcli)
  if(KUZARO_APPSTREAMCLI)
    add_test(NAME package_metainfo_valid
             COMMAND ${KUZARO_APPSTREAMCLI} validate --no-net --pedantic
                     ${CMAKE_SOURCE_DIR}/packaging/com.tessaly.kuzaro.metainfo.xml)
    # Installed side by side, the metainfo file, the desktop entry it launches and the icon
    # check out together, and `man kuzaro` finds its page.
    set(KUZARO_TREE "${CMAKE_BINARY_DIR}/package-tree")
    add_test(NAME package_installed_files_valid
             COMMAND sh -c "rm -rf '${KUZARO_TREE}' && '${CMAKE_COMMAND}' --install '${CMAKE_BINARY_DIR}' \
--component desktop_files --prefix '${KUZARO_TREE}' >/dev/null && \
'${KUZARO_APPSTREAMCLI}' validate-tree --no-net '${KUZARO_TREE}' && \
{ [ -z '${KUZARO_HELP2MAN}' ] || man -M '${KUZARO_TREE}/share/man' -w kuzaro; }")
  endif()
  find_program(KUZARO_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(KUZARO_DESKTOP_FILE_VALIDATE)
    add_test(NAME package_desktop_file_valid COMMAND ${KUZARO_DESKTOP_FILE_VALIDATE} ${KUZARO_DESKTOP_FILE})
  endif()
  find_program(KUZARO_MAN man)
  if(KUZARO_HELP2MAN AND KUZARO_MAN)
    # The page renders, and carries the options and every key of --help.
    add_test(NAME package_man_page_lists_keys
             COMMAND sh -c "page=$(MANWIDTH=120 '${KUZARO_MAN}' -l '${KUZARO_MAN_PAGE}' 2>&1) || exit 1; \
for want in 'kuzaro' '--data-dir' '--system-language' 'Escape' 'Enter' 'Space (hold)' 'A, D' 'F11' 'F12'; do \
printf '%s' \"$page\" | grep -qF -- \"$want\" || { echo \"the man page lacks: $want\"; exit 1; }; done")
  endif()
endif()
