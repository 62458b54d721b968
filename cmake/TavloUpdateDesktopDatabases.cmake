# Runs at install time, after every file is in place: refreshes the desktop's
# caches for the prefix so the menu, the project type and "tavlo:" links find
# Tavlo at once. A packaged install (DESTDIR) leaves this to the package's own
# triggers; a tool that is not installed is skipped.

# Install scripts run without the project's policies.
cmake_policy(VERSION 3.25)

if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()

function(tavlo_update_desktop_database tool)
    find_program(tavlo_tool NAMES "${tool}" NO_CACHE)
    if(NOT tavlo_tool)
        return()
    endif()
    execute_process(COMMAND "${tavlo_tool}" ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(WARNING "${tool} ${ARGN} failed (${result}): ${output}")
    endif()
endfunction()

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
           OUTPUT_VARIABLE tavlo_prefix)
set(tavlo_share "${tavlo_prefix}/share")
tavlo_update_desktop_database(update-desktop-database -q "${tavlo_share}/applications")
tavlo_update_desktop_database(update-mime-database "${tavlo_share}/mime")
# Only a cache that is already there is refreshed: one made here would hide
# icons that other programs later add without refreshing it.
if(EXISTS "${tavlo_share}/icons/hicolor/icon-theme.cache")
    tavlo_update_desktop_database(gtk-update-icon-cache -q -t -f "${tavlo_share}/icons/hicolor")
endif()
