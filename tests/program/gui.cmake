# The real window under Xvfb: a screenshot of the title (Escape quits) and of
# the fallback screen without data (any key ends it); starts on a server that
# resets whenever its last client leaves.
foreach(mode title fallback reset)
  add_test(NAME gui_program_${mode}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/gui_test.sh $<TARGET_FILE:velthorne>
            ${CMAKE_CURRENT_BINARY_DIR}/program-work/gui-${mode} ${mode})
  # Twenty starts of a sanitizer build take about a minute on a busy machine.
  set_tests_properties(gui_program_${mode} PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 300
    ENVIRONMENT VELTHORNE_TEST_SEED=1)
endforeach()
