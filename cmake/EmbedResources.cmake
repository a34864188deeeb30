# Builds every picture, palette carrier and sound under resources/ into the executable as
# read-only byte arrays, found at run time by type and numeric id (gfx/EmbeddedResources.h).

set(VARNESK_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/WriteResourceTable.cmake)

function(varnesk_embed_resources target root)
    file(GLOB files CONFIGURE_DEPENDS
         ${root}/rcdata/*.rir ${root}/wave/*.wav ${root}/bitmap/*.bmp)
    list(SORT files)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/EmbeddedResourceTable.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DFILES=${files}" -P ${VARNESK_EMBED_SCRIPT}
        DEPENDS ${files} ${VARNESK_EMBED_SCRIPT}
        COMMENT "Embedding resources"
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()
