# Every talking type walked into in a quick game of the real program under
# Xvfb (label gui): each conversation opens on a page with words and answers.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME gui_talk
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset"
            bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/gui_talk.sh $<TARGET_FILE:velthorne> ${CMAKE_BINARY_DIR}/gui_talk
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(gui_talk PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 180)
endif()
