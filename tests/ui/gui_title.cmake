# The title screen of the real program under Xvfb (label gui). -noreset: SDL
# opens the display twice at start, and a server that resets after the first
# connection refuses the second now and then.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME gui_title
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset"
            bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/gui_title.sh $<TARGET_FILE:velthorne> ${CMAKE_BINARY_DIR}/gui_title
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(gui_title PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT VELTHORNE_TEST_SEED=1)
endif()
