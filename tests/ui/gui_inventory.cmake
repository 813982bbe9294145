# The inventory of the real program under Xvfb (label gui): open it from the
# HUD, drag the weapon out and back onto an equipment cell, screenshots.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME gui_inventory
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1024x768x24 -noreset"
            bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/gui_inventory.sh $<TARGET_FILE:velthorne> ${CMAKE_BINARY_DIR}/gui_inventory
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(gui_inventory PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 180
    ENVIRONMENT VELTHORNE_TEST_SEED=1)
endif()
