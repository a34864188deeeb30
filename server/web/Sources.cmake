# The web site's files, compiled into the server library. Listed here so that the pages can
# grow without touching server/CMakeLists.txt.
target_sources(kelvara PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WebSite.cpp ${CMAKE_CURRENT_LIST_DIR}/WebSite.h
)
