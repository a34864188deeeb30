# Run by CPack on its staging folder before the Debian package is made: Debian keeps the
# programs of games in /usr/games, and drops the compiler's notes from stripped programs.
# The desktop entry names the program by its full path there, since /usr/games is not on
# every PATH a desktop session starts programs with.
find_program(objcopy objcopy REQUIRED)
file(GLOB_RECURSE staged_programs "${CPACK_TEMPORARY_DIRECTORY}/*/bin/varnesk-rescue")
if(NOT staged_programs)
    file(GLOB_RECURSE staged_programs "${CPACK_TEMPORARY_DIRECTORY}/bin/varnesk-rescue")
endif()
if(NOT staged_programs)
    message(FATAL_ERROR "no varnesk-rescue under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(program IN LISTS staged_programs)
    get_filename_component(bin_dir "${program}" DIRECTORY)
    get_filename_component(usr_dir "${bin_dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${usr_dir}/games")
    execute_process(COMMAND "${objcopy}" --remove-section=.comment "${program}"
                            "${usr_dir}/games/varnesk-rescue"
                    COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${program}")
    file(GLOB entries "${usr_dir}/share/applications/*.desktop")
    foreach(entry IN LISTS entries)
        file(READ "${entry}" text)
        string(REPLACE "\nExec=varnesk-rescue" "\nExec=/usr/games/varnesk-rescue" text "${text}")
        file(WRITE "${entry}" "${text}")
    endforeach()
    file(GLOB left "${bin_dir}/*")
    if(NOT left)
        file(REMOVE_RECURSE "${bin_dir}")
    endif()
endforeach()
