# The panels of a quick game in the real program under Xvfb (label gui),
# opened by the tour hook and screenshotted.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME gui_panels
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset"
            bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/gui_panels.sh $<TARGET_FILE:velthorne> ${CMAKE_BINARY_DIR}/gui_panels
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(gui_panels PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
