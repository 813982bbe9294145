# The world dump's world half from the command line: whole new games, as the
# game starts them. The hash is the pin of seed 1 in
# tests/sites/NewGameAgainstLoadTest.cpp: the tool and the tests share it.
if(TARGET worlddump)
  set(dump_dir ${CMAKE_CURRENT_BINARY_DIR}/worlddump-work)
  file(MAKE_DIRECTORY ${dump_dir})
  add_test(NAME worlddump.world.png_and_hash
    COMMAND worlddump --seed 1 --hash --png ${dump_dir}/l0.png)
  set_tests_properties(worlddump.world.png_and_hash PROPERTIES
    PASS_REGULAR_EXPRESSION "world hash b3a5a550b5281a01\nwrote .*l0.png \\(1024x1024\\)" LABELS program)
  add_test(NAME worlddump.world.stats COMMAND worlddump --seeds 1..2 --stats)
  set_tests_properties(worlddump.world.stats PROPERTIES
    PASS_REGULAR_EXPRESSION "seeds 2: accepted at the first attempt 2 \\(100.0%\\)" LABELS program)
  # Seed 3's first world lost the way up from Monain's mine: refused, and
  # said; every accepted world links whole.
  add_test(NAME worlddump.world.refused_attempt COMMAND worlddump --seeds 2..3 --stats --links)
  set_tests_properties(worlddump.world.refused_attempt PROPERTIES LABELS program PASS_REGULAR_EXPRESSION
    "seed 3: 2 attempt\\(s\\) \\[step 31: Monain, level 42, way to 41: no way\\].*refused after the overland was made[^\n]*: 1 attempt\\(s\\) of 1 seed\\(s\\)\nlinks: 0 of 2 accepted world\\(s\\) with faults")
  add_test(NAME worlddump.world.links COMMAND worlddump --seed 3 --links)
  set_tests_properties(worlddump.world.links PROPERTIES LABELS program PASS_REGULAR_EXPRESSION
    "attempt 1 seed 3: refused at step 31: Monain, level 42, way to 41: no way\nlinks: [0-9]+ levels built, [0-9]+ ways \\([0-9]+ hidden\\): clean")
  # Any built level: a colony cave as text; a level nobody built is refused.
  add_test(NAME worlddump.world.level_ascii COMMAND worlddump --seed 5 --level 99 --ascii)
  set_tests_properties(worlddump.world.level_ascii PROPERTIES LABELS program
    PASS_REGULAR_EXPRESSION "\n#+[.#*<]*<[.#*<]*\n")
  add_test(NAME worlddump.world.level_not_built COMMAND worlddump --seed 5 --level 50 --ascii)
  set_tests_properties(worlddump.world.level_not_built PROPERTIES WILL_FAIL TRUE LABELS program)
  add_test(NAME worlddump.world.bad_argument COMMAND worlddump --seed 12x)
  set_tests_properties(worlddump.world.bad_argument PROPERTIES WILL_FAIL TRUE LABELS program)
  add_test(NAME worlddump.groups.difficulty COMMAND worlddump --groups --seed 4 --difficulty 7)
  set_tests_properties(worlddump.groups.difficulty PROPERTIES LABELS program
    PASS_REGULAR_EXPRESSION "world seed 4 difficulty 7: groups")
  # Every field of a record, as the start leaves it: Aureyn, beside the
  # hero's start, has its 11 members and its offers with their prices; once
  # play has begun they stand in the world as creatures.
  set(aureyn "10 \"Aureyn\" +kind stronghold +faction  2 Council +at \\(75,111,0\\) level -1\n")
  string(APPEND aureyn "    scatter 5 spawn radius 25.0 despawn radius 30.0 wealth [0-9]+ capacity 10 needs -\n")
  string(APPEND aureyn "    target 0 home 0 destination \\(0,0,0\\) wait 0 last spawn turn [0-9]+ saved \\(0,0,0\\)\n")
  add_test(NAME worlddump.groups.at_start COMMAND worlddump --groups --seed 1)
  set_tests_properties(worlddump.groups.at_start PROPERTIES LABELS program PASS_REGULAR_EXPRESSION
    "groups as the start leaves them\n.*${aureyn}    members 11:\n      type 22 level 15 tag 0 faction 15 \\(own\\) value 100\n.*    offers [1-9][0-9]*:\n      type [0-9]+ level [0-9]+ tag [0-9]+ faction [0-9]+[^\n]* value [1-9][0-9][0-9]+\n")
  add_test(NAME worlddump.groups.current COMMAND worlddump --groups --seed 1 --current)
  set_tests_properties(worlddump.groups.current PROPERTIES LABELS program PASS_REGULAR_EXPRESSION
    "groups once play has begun\n.*${aureyn}    members 0\n    offers [0-9]+:\n(      [^\n]*\n)+    in the world: 11\n")
endif()
