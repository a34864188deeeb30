list(APPEND SHELL_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MachineIdentityStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineSettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineTestSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineTestSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/ScoreOverTlsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScoreSubmitterTest.cpp
)
