# Optimised builds get the hardening that Debian builds its own packages with: fortified
# libc calls (they need the optimiser) and a global offset table made read-only at start.
if(NOT MSVC)
    add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
