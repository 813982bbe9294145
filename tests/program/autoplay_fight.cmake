# The hero meets creatures that fight back: short fighting runs on the
# colony seeds, and a save in the middle of such a run that another process
# loads to the same world.
if(TARGET autoplay)
  foreach(seed 1 4)
    add_test(NAME autoplay.fight.seed${seed}
      COMMAND autoplay --seed ${seed} --turns 2000 --policy fight --hash)
    set_tests_properties(autoplay.fight.seed${seed} PROPERTIES
      PASS_REGULAR_EXPRESSION "actions 2000, turns [0-9]+, deaths [0-9]+.*kills [1-9][0-9]*, turns survived [0-9]+.*actions toward a foe [1-9][0-9]*.*world hash [0-9a-f]+"
      TIMEOUT 300 LABELS program)
  endforeach()
  add_test(NAME program.fight_save_load
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/program/fight_save_load.sh $<TARGET_FILE:autoplay>
            ${CMAKE_CURRENT_BINARY_DIR}/fight-save-load-work 4 3000 1500)
  set_tests_properties(program.fight_save_load PROPERTIES
    PASS_REGULAR_EXPRESSION "saved at action 1500: save digest [0-9a-f]+ and world hash [0-9a-f]+ in both processes"
    TIMEOUT 300 LABELS program)
endif()
