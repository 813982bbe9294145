# Unity build: each target compiles its sources in a few large units, each of
# VELTHORNE_UNITY_BATCH files, so the shared headers are read a few times
# instead of once a file. Worth it for whole builds (CI, a fresh clone);
# a developer who edits one file at a time may prefer it off. So names local
# to a file (anonymous namespace, static) are unique within their target,
# and a file-wide using-directive reaches the files after it in the unit
# (fine for one namespace that the target's files all use). A source
# that cannot share a unit (a clash that a rename cannot mend) opts out with
#   set_source_files_properties(FILE PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# beside the target that builds it.
option(VELTHORNE_UNITY "Unity build of the libraries, the tools and the test programs" OFF)
set(VELTHORNE_UNITY_BATCH 8 CACHE STRING "Source files per unity unit")
if(VELTHORNE_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VELTHORNE_UNITY_BATCH})
  # gcc takes the sources of a unit for headers and warns of every test
  # class whose fixture sits in an anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
  endif()
endif()

# One static library per subsystem folder; its sources are every .cpp in it.
# PRIVATE_DEPS stay out of the library's users: core keeps SDL to itself.
function(velthorne_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    # written only when it changes, so a second configure rebuilds nothing
    file(CONFIGURE OUTPUT ${stub} CONTENT "// ${name} has no code yet\n")
    set(sources ${stub})
  endif()
  add_library(vt_${name} STATIC ${sources})
  target_include_directories(vt_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vt_${name} PUBLIC ${ARG_DEPS})
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(vt_${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, run headless by CTest.
function(velthorne_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/common/test_main.cpp)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    VELTHORNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VELTHORNE_BINARY_DIR="${PROJECT_BINARY_DIR}")
  velthorne_test_suites(test_${name} "${name}.")
endfunction()

# CTest runs a test program suite by suite (cmake/TestSuites.cmake): each
# build writes the program's suite list, and CTest reads it.
function(velthorne_test_suites target prefix)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt)
  set(script ${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DMODE=list -DEXE=$<TARGET_FILE:${target}> -DLIST=${list} -P ${script}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(GENERATE OUTPUT ${include} CONTENT
"set(EXE \"$<TARGET_FILE:${target}>\")
set(LIST \"${list}\")
set(PREFIX \"${prefix}\")
set(WORKDIR \"${CMAKE_CURRENT_BINARY_DIR}\")
include(\"${script}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()
