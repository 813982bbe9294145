# A quick game in the real program under Xvfb (label gui): the first play
# frame against a stored picture, walking, the world map and the panels, with
# screenshots. Like every GUI test it runs with the test seed: the same tip,
# avatar and world in every run.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME gui_play
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset"
            bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/gui_play.sh $<TARGET_FILE:velthorne> ${CMAKE_BINARY_DIR}/gui_play
            ${CMAKE_CURRENT_SOURCE_DIR}/ui/gui_play_seed1.png
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(gui_play PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 600
    ENVIRONMENT VELTHORNE_TEST_SEED=1)
endif()
