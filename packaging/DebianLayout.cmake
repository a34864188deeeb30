# Run by CPack on its staging folder before the Debian package is made: Debian keeps the
# programs of games in /usr/games, and drops the compiler's notes from stripped programs.
# The desktop entry names the program by its full path there, since /usr/games is not on
# every PATH a desktop session starts programs with.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
find_program(objcopy objcopy REQUIRED)
set(usr_dir "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(program "${usr_dir}/bin/varnesk-rescue")
if(NOT EXISTS "${program}")
    message(FATAL_ERROR "no ${program} to move to games/")
endif()
file(MAKE_DIRECTORY "${usr_dir}/games")
execute_process(COMMAND "${objcopy}" --remove-section=.comment "${program}"
                        "${usr_dir}/games/varnesk-rescue"
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${program}")
file(GLOB left "${usr_dir}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${usr_dir}/bin")
endif()
file(GLOB entries "${usr_dir}/share/applications/*.desktop")
foreach(entry IN LISTS entries)
    file(READ "${entry}" text)
    string(REPLACE "\nExec=varnesk-rescue" "\nExec=/usr/games/varnesk-rescue" text "${text}")
    file(WRITE "${entry}" "${text}")
endforeach()
