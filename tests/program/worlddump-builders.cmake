# The world dump's builder half: one builder as text or picture, all builders' shares.
add_test(NAME worlddump.builder-ascii
  COMMAND worlddump --builder buildSpiralMazeLevel --seed 4 --ascii)
set_tests_properties(worlddump.builder-ascii PROPERTIES LABELS program
  PASS_REGULAR_EXPRESSION "buildSpiralMazeLevel seed 4 size 45x45 result true.*expected ways to: 67 69 -> all present")
add_test(NAME worlddump.builder-size
  COMMAND worlddump --builder buildTunnelCave --seed 2 --size 21 30)
set_tests_properties(worlddump.builder-size PROPERTIES LABELS program PASS_REGULAR_EXPRESSION "size 21x30")
add_test(NAME worlddump.builder-png
  COMMAND bash -c "f=\"$1\"; rm -f \"$f\"; \"$0\" --builder buildMageHouseLevel --seed 1 --png \"$f\" >/dev/null && head -c 8 \"$f\" | od -An -c | grep -q 'P   N   G'"
          $<TARGET_FILE:worlddump> ${CMAKE_CURRENT_BINARY_DIR}/worlddump-mage-house.png)
set_tests_properties(worlddump.builder-png PROPERTIES LABELS program)
add_test(NAME worlddump.builder-unknown COMMAND worlddump --builder noSuchBuilder --seed 1)
set_tests_properties(worlddump.builder-unknown PROPERTIES LABELS program WILL_FAIL TRUE)
add_test(NAME worlddump.builders-stats COMMAND worlddump --builders --seeds 1..5 --stats)
set_tests_properties(worlddump.builders-stats PROPERTIES LABELS program
  PASS_REGULAR_EXPRESSION "buildMineLevel +61x71.*5 seeds from 1")
