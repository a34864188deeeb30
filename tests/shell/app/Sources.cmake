list(APPEND SHELL_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InfoDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainLoopTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtKeyStateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsKeyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellTestMain.cpp
)
