list(APPEND SHELL_TEST_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DesktopControlsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GamepadSourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HeadStartTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InfoDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainLoopTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtKeyStateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RegistrationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsFolderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsKeyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowTraceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellTestMain.cpp
)

# The real program under a virtual X server, played with real key events.
find_program(VARNESK_XVFB_RUN xvfb-run)
if(VARNESK_XVFB_RUN)
    add_test(NAME desktop_smoke
        COMMAND ${VARNESK_XVFB_RUN} -a -s "-screen 0 1024x768x24"
                ${CMAKE_CURRENT_LIST_DIR}/desktop_smoke.sh $<TARGET_FILE:varnesk-rescue>)
    set_tests_properties(desktop_smoke PROPERTIES
        LABELS integration SKIP_RETURN_CODE 77 TIMEOUT 240 ENVIRONMENT "ALSOFT_DRIVERS=null"
        # Real key events with pauses between them: alone, a small machine keeps up with them.
        RUN_SERIAL TRUE)
endif()
