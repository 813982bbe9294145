# The world dump shows the second half of the builders too, with the ways of
# their usual calls (the castle town's remaps and the cavern's lava included).
add_test(NAME worlddump.builder-underworld-town
  COMMAND worlddump --builder buildUnderworldTownLevel --seed 2 --ascii)
set_tests_properties(worlddump.builder-underworld-town PROPERTIES LABELS program
  PASS_REGULAR_EXPRESSION "way kind 154 at 12,41 to level 80.*expected ways to: 80 -> all present")
add_test(NAME worlddump.builder-crypt-entry
  COMMAND worlddump --builder buildCryptEntryLevel --seed 1 --ascii)
set_tests_properties(worlddump.builder-crypt-entry PROPERTIES LABELS program
  PASS_REGULAR_EXPRESSION "expected ways to: 0 117 114 -> all present.*hidden at .*hidden at .*hidden at ")
