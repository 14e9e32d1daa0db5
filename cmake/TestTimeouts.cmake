# Every CTest entry has a time-out, so that an entry that hangs fails with
# its name instead of holding the run until its limit (or CI's). The rule,
# here alone: an entry's time-out is AEOLYTE_TEST_TIMEOUT_FACTOR times its
# time in the sanitizer tree (the slower one) of a whole scripts/test on
# the fifteen-core machine beside other builds (load 40-100, three to six
# processes a core; a two-core run has four entries and the optimized
# build's three compilers on its two cores), and never less than
# AEOLYTE_TEST_TIMEOUT_LEAST seconds. In the optimized tree
# (AEOLYTE_TEST_OBJECTS_FROM) it is at most AEOLYTE_TEST_TIMEOUT_OPTIMIZED
# seconds: there every entry of the two-core runs of docs/build.md ended
# within its group's time, 198 s at the most (the last group's 110 entries
# beside a load of 45-55 on the other cores; the engine's 19 took 172 s on
# two shared cores). An entry whose time passes the least over the factor names it
# beside its add_test, in whole seconds:
#   aeolyte_test_takes(<entry> <seconds>)
# No entry sets TIMEOUT itself; the configuration refuses one that does.
include_guard(GLOBAL)
if(NOT DEFINED AEOLYTE_TEST_TIMEOUT_FACTOR)
  set(AEOLYTE_TEST_TIMEOUT_FACTOR 3)
endif()
if(NOT DEFINED AEOLYTE_TEST_TIMEOUT_LEAST)
  set(AEOLYTE_TEST_TIMEOUT_LEAST 120)
endif()
if(NOT DEFINED AEOLYTE_TEST_TIMEOUT_OPTIMIZED)
  set(AEOLYTE_TEST_TIMEOUT_OPTIMIZED 480)
endif()

function(aeolyte_test_takes entry seconds)
  if(AEOLYTE_BUILD_TESTS)
    set_tests_properties(${entry} PROPERTIES AEOLYTE_TAKES ${seconds})
  endif()
endfunction()

# Gives each entry of the directory its time-out; called at the end of every
# directory that adds an entry (add_test below).
function(aeolyte_give_test_timeouts)
  get_directory_property(entries TESTS)
  foreach(entry IN LISTS entries)
    get_test_property(${entry} TIMEOUT own)
    if(own)
      message(FATAL_ERROR "The CTest entry ${entry} sets its own TIMEOUT: give its time with aeolyte_test_takes "
                          "(cmake/TestTimeouts.cmake)")
    endif()
    get_test_property(${entry} AEOLYTE_TAKES takes)
    set(timeout ${AEOLYTE_TEST_TIMEOUT_LEAST})
    if(takes)
      math(EXPR timeout "${takes} * ${AEOLYTE_TEST_TIMEOUT_FACTOR}")
      if(timeout LESS AEOLYTE_TEST_TIMEOUT_LEAST)
        set(timeout ${AEOLYTE_TEST_TIMEOUT_LEAST})
      endif()
    endif()
    if(AEOLYTE_TEST_OBJECTS_FROM AND timeout GREATER AEOLYTE_TEST_TIMEOUT_OPTIMIZED)
      set(timeout ${AEOLYTE_TEST_TIMEOUT_OPTIMIZED})
    endif()
    set_tests_properties(${entry} PROPERTIES TIMEOUT ${timeout})
  endforeach()
endfunction()

# CMake 3.25 sets a test's properties in its own directory only, so each
# directory's first entry schedules the pass for the directory's end.
function(add_test)
  _add_test(${ARGV})
  get_directory_property(scheduled AEOLYTE_TEST_TIMEOUTS_SCHEDULED)
  if(NOT scheduled)
    set_directory_properties(PROPERTIES AEOLYTE_TEST_TIMEOUTS_SCHEDULED ON)
    cmake_language(DEFER CALL aeolyte_give_test_timeouts)
  endif()
endfunction()

# A slow sweep in shards that run beside each other: the program's tests
# matching the filter, split in `count` CTest entries <name>_<i> from
# i = `first` (the program's own entry takes the shards before), each
# taking `takes` seconds.
function(aeolyte_test_shards name program filter count first takes)
  math(EXPR last "${count} - 1")
  foreach(shard RANGE ${first} ${last})
    add_test(NAME ${name}_${shard} COMMAND ${program} --gtest_filter=${filter})
    set_tests_properties(${name}_${shard} PROPERTIES ENVIRONMENT
      "AEOLYTE_TEST_DATA=${PROJECT_SOURCE_DIR}/testdata;QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${shard}")
    aeolyte_test_takes(${name}_${shard} ${takes})
  endforeach()
endfunction()
