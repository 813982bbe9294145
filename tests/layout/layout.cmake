# The includes of src/ against the layout table, and the check itself on a
# small tree that breaks every rule once.
add_test(NAME layout.includes
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
add_test(NAME layout.check-finds-violations
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/violations -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)
set_tests_properties(layout.includes PROPERTIES LABELS layout)
set_tests_properties(layout.check-finds-violations PROPERTIES LABELS layout
  PASS_REGULAR_EXPRESSION "entity/Upward.cpp includes \"game/Game.h\".*game/Sdl.cpp includes <SDL.h>.*map/Sideways.cpp includes \"worldgen/Fill.h\".*map/Surfaces.cpp includes \"core/Surface.h\".*score/Net.cpp includes <physfs.h>.*story/Net.cpp includes <curl/curl.h>.*6 forbidden includes")
