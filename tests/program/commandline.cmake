# The real program from the command line, with HOME in a folder of the test.
foreach(case help unknown no-video dir-missing no-data run folder no-write-folder write-folder-links stale-temporaries fifo)
  add_test(NAME program.${case}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/program_test.sh $<TARGET_FILE:velthorne> ${case}
            ${CMAKE_CURRENT_BINARY_DIR}/program-work/${case})
  set_tests_properties(program.${case} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS program)
endforeach()
