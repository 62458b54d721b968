# Runs at install time. Writes data/tavlo.desktop (the caller sets
# tavlo_desktop_entry_source) to <prefix>/share/applications with Exec and
# TryExec naming the installed program, so the menu starts it even when the
# prefix's bin folder is not on PATH.

# Install scripts run without the project's policies.
cmake_policy(VERSION 3.25)

# A relative prefix lies where the rest of the install put it.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE
           OUTPUT_VARIABLE tavlo_prefix)
set(tavlo_program "${tavlo_prefix}/bin/tavlo")
# A line break would end the value and start a key of its own.
if(tavlo_program MATCHES "[\n\r]")
    message(FATAL_ERROR "The install prefix cannot hold a line break: a desktop entry could not name the program.")
endif()

# Exec is a command line: a path with a reserved character is quoted, and
# inside the quotes ", `, $ and \ are escaped.
set(tavlo_exec_program "${tavlo_program}")
if(tavlo_exec_program MATCHES [=[[] 	"'\<>~|&;$*?#()`]]=])
    string(REGEX REPLACE [=[(["`$\])]=] [=[\\\1]=] tavlo_exec_program "${tavlo_exec_program}")
    set(tavlo_exec_program "\"${tavlo_exec_program}\"")
endif()
# Both keys are strings, where a backslash is escaped; in Exec, % is a field
# code unless doubled.
string(REPLACE [[\]] [[\\]] tavlo_exec_program "${tavlo_exec_program}")
string(REPLACE "%" "%%" tavlo_exec_program "${tavlo_exec_program}")
string(REPLACE [[\]] [[\\]] tavlo_try_exec_program "${tavlo_program}")

file(READ "${tavlo_desktop_entry_source}" tavlo_desktop_entry)
foreach(tavlo_key IN ITEMS "Exec=tavlo " "TryExec=tavlo\n")
    string(FIND "${tavlo_desktop_entry}" "\n${tavlo_key}" tavlo_key_position)
    if(tavlo_key_position EQUAL -1)
        message(FATAL_ERROR "${tavlo_desktop_entry_source} has no line starting \"${tavlo_key}\" to point at the installed program.")
    endif()
endforeach()
string(REPLACE "\nExec=tavlo " "\nExec=${tavlo_exec_program} " tavlo_desktop_entry "${tavlo_desktop_entry}")
string(REPLACE "\nTryExec=tavlo\n" "\nTryExec=${tavlo_try_exec_program}\n" tavlo_desktop_entry "${tavlo_desktop_entry}")

set(tavlo_desktop_entry_path "$ENV{DESTDIR}${tavlo_prefix}/share/applications/tavlo.desktop")
message(STATUS "Installing: ${tavlo_desktop_entry_path}")
file(WRITE "${tavlo_desktop_entry_path}" "${tavlo_desktop_entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${tavlo_desktop_entry_path}")
