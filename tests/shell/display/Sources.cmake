list(APPEND SHELL_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DesktopStyleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowModeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowStallTest.cpp
)
