# Save a played game in one process and load it in another.
if(TARGET autoplay)
  add_test(NAME program.save_load
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/program/save_load.sh $<TARGET_FILE:autoplay>
            ${CMAKE_CURRENT_BINARY_DIR}/save-load-work)
  set_tests_properties(program.save_load PROPERTIES
    PASS_REGULAR_EXPRESSION "save digest [0-9a-f]+ and world hash [0-9a-f]+ in both processes"
    TIMEOUT 300 LABELS program)
endif()

# A file, or a link to one, given as the save folder.
if(TARGET autoplay)
  add_test(NAME program.save_dir_file
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/program/save_dir.sh $<TARGET_FILE:autoplay>
            ${CMAKE_CURRENT_BINARY_DIR}/save-dir-work)
  set_tests_properties(program.save_dir_file PROPERTIES
    PASS_REGULAR_EXPRESSION "both refused, the file unchanged" TIMEOUT 120 LABELS program)
endif()
