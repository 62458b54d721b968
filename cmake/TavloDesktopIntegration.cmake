# What the desktop needs to list Tavlo in its application menu and to hand it
# projects and "tavlo:" links: the desktop entry, the MIME types, the icon, and
# then the desktop's caches for the prefix.
install(FILES "${PROJECT_SOURCE_DIR}/data/tavlo-mime.xml" DESTINATION share/mime/packages)
install(FILES "${PROJECT_SOURCE_DIR}/data/icons/tavlo.svg" DESTINATION share/icons/hicolor/scalable/apps)
# The entry names the installed program by its absolute path, and the prefix
# is known only when installing (`cmake --install --prefix`).
install(CODE "set(tavlo_desktop_entry_source [==[${PROJECT_SOURCE_DIR}/data/tavlo.desktop]==])")
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TavloInstallDesktopEntry.cmake")
# Last, so the caches see every file above.
install(SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TavloUpdateDesktopDatabases.cmake")
