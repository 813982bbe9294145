# The world dump's world half from the command line. The hash is the pin of
# seed 1 in tests/worldgen/WorldTest.cpp: the tool and the tests share it.
if(TARGET worlddump)
  set(dump_dir ${CMAKE_CURRENT_BINARY_DIR}/worlddump-work)
  file(MAKE_DIRECTORY ${dump_dir})
  add_test(NAME worlddump.world.png_and_hash
    COMMAND worlddump --seed 1 --hash --png ${dump_dir}/l0.png)
  set_tests_properties(worlddump.world.png_and_hash PROPERTIES
    PASS_REGULAR_EXPRESSION "world hash efae1c089af27d47\nwrote .*l0.png \\(1024x1024\\)" LABELS program)
  add_test(NAME worlddump.world.stats COMMAND worlddump --seeds 1..3 --stats)
  set_tests_properties(worlddump.world.stats PROPERTIES
    PASS_REGULAR_EXPRESSION "seeds 3: accepted at the first attempt 3 \\(100.0%\\)" LABELS program)
  add_test(NAME worlddump.world.bad_argument COMMAND worlddump --seed 12x)
  set_tests_properties(worlddump.world.bad_argument PROPERTIES WILL_FAIL TRUE LABELS program)
endif()
