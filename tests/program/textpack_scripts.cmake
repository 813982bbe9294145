# The text catalogue's script notation: a good script packs, and every bad
# line of a broken one is named with its place.
if(TARGET textpack)
  set(pack_dir ${CMAKE_CURRENT_BINARY_DIR}/textpack-work)
  file(MAKE_DIRECTORY ${pack_dir})
  add_test(NAME textpack.script_notation
    COMMAND textpack ${pack_dir}/good.cpp ${CMAKE_CURRENT_SOURCE_DIR}/program/textpack/script_good.txt)
  set_tests_properties(textpack.script_notation PROPERTIES LABELS program)
  add_test(NAME textpack.script_notation_faults
    COMMAND textpack ${pack_dir}/bad.cpp ${CMAKE_CURRENT_SOURCE_DIR}/program/textpack/script_bad.txt)
  set_tests_properties(textpack.script_notation_faults PROPERTIES LABELS program WILL_FAIL TRUE)
  add_test(NAME textpack.script_notation_messages
    COMMAND textpack ${pack_dir}/bad.cpp ${CMAKE_CURRENT_SOURCE_DIR}/program/textpack/script_bad.txt)
  set_tests_properties(textpack.script_notation_messages PROPERTIES LABELS program PASS_REGULAR_EXPRESSION
    "script_bad.txt:2: script line before the first node\n.*:3: bad node number\n.*:5: script line is none of T:, C:, A:, O:\n.*:6: option without \"-> target\"\n.*:7: option needs a text and a number as target\n.*:8: node given twice\n.*:17: more than seven options\n.*:18: bad script header")
endif()
