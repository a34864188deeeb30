# The web site's files, compiled into the server library. Listed here so that the pages can
# grow without touching server/CMakeLists.txt. Mail goes out through libcurl.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_sources(kelvara PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AccountPages.cpp ${CMAKE_CURRENT_LIST_DIR}/AccountPages.h
    ${CMAKE_CURRENT_LIST_DIR}/CsrfGuard.cpp    ${CMAKE_CURRENT_LIST_DIR}/CsrfGuard.h
    ${CMAKE_CURRENT_LIST_DIR}/Html.cpp         ${CMAKE_CURRENT_LIST_DIR}/Html.h
    ${CMAKE_CURRENT_LIST_DIR}/Mailer.cpp       ${CMAKE_CURRENT_LIST_DIR}/Mailer.h
    ${CMAKE_CURRENT_LIST_DIR}/PageKit.cpp      ${CMAKE_CURRENT_LIST_DIR}/PageKit.h
    ${CMAKE_CURRENT_LIST_DIR}/ScorePages.cpp   ${CMAKE_CURRENT_LIST_DIR}/ScorePages.h
    ${CMAKE_CURRENT_LIST_DIR}/WebSite.cpp      ${CMAKE_CURRENT_LIST_DIR}/WebSite.h
)
target_link_libraries(kelvara PUBLIC PkgConfig::CURL)
