# One CTest test per GoogleTest suite of a test program, named PREFIX + the
# suite's name and run as --gtest_filter=Suite.*: a process per suite rather
# than per test, so the program's start-up (under the sanitizers most of a
# short test's time) is paid once a suite, and each SetUpTestSuite runs once
# as written. Two modes:
#   cmake -DMODE=list -DEXE=program -DLIST=file -P TestSuites.cmake
#     (after each build)
#     writes the program's suite list;
#   included by CTest (TEST_INCLUDE_FILES, with EXE, LIST, PREFIX, WORKDIR
#     set) it adds the tests from that list.
if(MODE STREQUAL "list")
  set(ENV{SDL_VIDEODRIVER} dummy)
  set(ENV{SDL_AUDIODRIVER} dummy)
  execute_process(COMMAND "${EXE}" --gtest_list_tests OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    file(REMOVE "${LIST}")
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${out}")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\." suites "${out}")
  list(TRANSFORM suites STRIP)
  list(JOIN suites "\n" text)
  file(WRITE "${LIST}.new" "${text}\n")
  file(COPY_FILE "${LIST}.new" "${LIST}" ONLY_IF_DIFFERENT)
  file(REMOVE "${LIST}.new")
  return()
endif()

if(NOT EXISTS "${LIST}")
  add_test("${PREFIX}NOT_BUILT" "${EXE}")
  return()
endif()
file(STRINGS "${LIST}" suites)
foreach(suite IN LISTS suites)
  string(REGEX REPLACE "\\.$" "" suite "${suite}")
  add_test("${PREFIX}${suite}" "${EXE}" "--gtest_filter=${suite}.*")
  # A filter that selects nothing passes in GoogleTest; here it fails.
  set_tests_properties("${PREFIX}${suite}" PROPERTIES WORKING_DIRECTORY "${WORKDIR}"
    FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from 0 test suites ran")
endforeach()
if(NOT suites)
  add_test("${PREFIX}NO_SUITES" "${EXE}")
  set_tests_properties("${PREFIX}NO_SUITES" PROPERTIES WILL_FAIL TRUE)
endif()
