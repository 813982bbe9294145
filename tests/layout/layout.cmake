# The includes of src/ against the layout table, and the check itself on a
# small tree that breaks every rule once.
add_test(NAME layout.includes
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
add_test(NAME layout.check-finds-violations
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/violations -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
set_tests_properties(layout.includes PROPERTIES LABELS layout)
set_tests_properties(layout.check-finds-violations PROPERTIES LABELS layout
  PASS_REGULAR_EXPRESSION "entity/Upward.cpp includes \"game/Game.h\".*game/Sdl.cpp includes <SDL.h>.*map/Sideways.cpp includes \"worldgen/Fill.h\".*map/Surfaces.cpp includes \"core/Surface.h\".*score/Net.cpp includes <physfs.h>.*story/Net.cpp includes <curl/curl.h>.*6 forbidden includes")
# The numbers that have names, written by name, and the check itself on a
# small tree that writes each kind of number once.
add_test(NAME layout.named-ids
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -P ${CMAKE_CURRENT_LIST_DIR}/CheckNamedIds.cmake)
add_test(NAME layout.named-ids-check-finds-numbers
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/literals -P ${CMAKE_CURRENT_LIST_DIR}/CheckNamedIds.cmake)
set_tests_properties(layout.named-ids PROPERTIES LABELS layout)
set_tests_properties(layout.named-ids-check-finds-numbers PROPERTIES LABELS layout
  PASS_REGULAR_EXPRESSION "outfit group written as a number: entity/Rows.cpp:4.*behaviour code written as a number: entity/Rows.cpp:5.*effect kind written as a number: entity/Rows.cpp:6.*faction written as a number: entity/Rows.cpp:7.*type id written as a number: entity/Rows.cpp:8.*type id written as a number: entity/Rows.cpp:9.*id named again written as a number: game/Rules.cpp:2.*group written as a number: game/Rules.cpp:5.*type id written as a number: game/Rules.cpp:6.*faction written as a number: game/Rules.cpp:7.*effect kind written as a number: game/Rules.cpp:8.*\
tile kind named again written as a number: map/Paint.cpp:2.*tile kind written as a number: map/Paint.cpp:5.*map/Paint.cpp:6.*map/Paint.cpp:7.*map/Paint.cpp:8.*map/Paint.cpp:9.*map/Paint.cpp:10.*map/Paint.cpp:11.*map/Paint.cpp:12.*\
type id written as a number: sites/Site.cpp:2.*group written as a number: sites/Site.cpp:4.*\
group written as a number: sites/Site.cpp:5.*id named again written as a number: story/Turn.cpp:2.*\
group written as a number: story/Turn.cpp:5.*group written as a number: story/Turn.cpp:6.*\
id named again written as a number: ui/Words.cpp:3.*27 numbers where a name exists")
