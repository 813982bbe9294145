# The conversation scripts of the text catalogue, checked as the interpreter
# reads them.
if(TARGET worlddump)
  add_test(NAME worlddump.scripts COMMAND worlddump --scripts)
  set_tests_properties(worlddump.scripts PROPERTIES
    PASS_REGULAR_EXPRESSION "scripts [0-9]+, nodes [0-9]+, problems 0\n" LABELS program)
endif()
