# Short autoplay runs on three seeds: the turn step on a real world, in each
# configuration (the sanitizer build included); one seed run twice repeats itself.
if(TARGET autoplay)
  # Seeds whose hero goes down a cave (an ant colony's hole, the wolves'
  # caves, the cave) within the run: the turn step in a cave level too.
  foreach(seed 1 4 10)
    add_test(NAME autoplay.explore.seed${seed}
      COMMAND autoplay --seed ${seed} --turns 2000 --policy explore --hash)
    # Without --save-dir the ways taken write no autosave, and say so once.
    set_tests_properties(autoplay.explore.seed${seed} PROPERTIES
      PASS_REGULAR_EXPRESSION "no --save-dir, so the ways taken are not autosaved\n.*actions 2000, turns [0-9]+, deaths [0-9]+, levels visited [2-9][0-9]* \\(0 [1-9].*world hash [0-9a-f]+"
      FAIL_REGULAR_EXPRESSION "error open for write"
      TIMEOUT 300 LABELS program)
  endforeach()
  add_test(NAME autoplay.explore.repeats
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/autoplay_repeat.sh $<TARGET_FILE:autoplay> 5 1000)
  set_tests_properties(autoplay.explore.repeats PROPERTIES
    PASS_REGULAR_EXPRESSION "levels visited [0-9]+ \\(0 [1-9].*both runs alike" TIMEOUT 300 LABELS program)
  add_test(NAME autoplay.random.seed3 COMMAND autoplay --seed 3 --turns 1000 --policy random)
  set_tests_properties(autoplay.random.seed3 PROPERTIES
    PASS_REGULAR_EXPRESSION "actions 1000, turns" TIMEOUT 300 LABELS program)
  add_test(NAME autoplay.bad_argument COMMAND autoplay --turns x)
  set_tests_properties(autoplay.bad_argument PROPERTIES WILL_FAIL TRUE LABELS program)
endif()

# A game that ends, reported to the local score service (tools/scoreserver).
if(TARGET autoplay)
  add_test(NAME autoplay.score_report
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/score_report.sh $<TARGET_FILE:autoplay>
            ${PROJECT_SOURCE_DIR}/tools/scoreserver/scoreserver.py)
  set_tests_properties(autoplay.score_report PROPERTIES
    PASS_REGULAR_EXPRESSION "You were killed by:.*Wolf\\..*General:.*-> 1 .*Neighbourhood:.*recorded reports: 1"
    TIMEOUT 120 LABELS program)
endif()
