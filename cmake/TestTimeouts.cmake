# Every CTest entry has a time-out, so that an entry that hangs fails with
# its name instead of holding the run until its limit (or CI's), and a
# cost, so that the slowest entries start first and the cores stay full
# to the end. The rule, here alone: an entry's time-out is
# AEOLYTE_TEST_TIMEOUT_FACTOR times its time, and never less than
# AEOLYTE_TEST_TIMEOUT_LEAST seconds; its time is the more of its time in
# the sanitizer tree of a whole scripts/test beside other work and ten
# thirds of its time alone on two loaded cores, so that the time-out holds
# at least ten times that (docs/build.md). Its cost (CTest's COST) is that
# time. An entry whose time passes the least over the factor names it
# beside its add_test, in whole seconds, and the measured times are those
# lines alone:
#   aeolyte_test_takes(<entry> <seconds>)
# In the optimized tree (AEOLYTE_TEST_OBJECTS_FROM), where entries run
# faster, a time-out is at most AEOLYTE_TEST_TIMEOUT_OPTIMIZED seconds, but
# for an entry that skips itself under the sanitizers, whose time is the
# optimized tree's:
#   aeolyte_test_takes(<entry> <seconds> OPTIMIZED)
# No entry sets TIMEOUT or COST itself; the configuration refuses one that
# does.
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
    if("OPTIMIZED" IN_LIST ARGN)
      set_tests_properties(${entry} PROPERTIES AEOLYTE_TAKES_OPTIMIZED ON)
    endif()
  endif()
endfunction()

# Gives each entry of the directory its time-out; called at the end of every
# directory that adds an entry (add_test below).
function(aeolyte_give_test_timeouts)
  get_directory_property(entries TESTS)
  foreach(entry IN LISTS entries)
    foreach(property TIMEOUT COST)
      get_test_property(${entry} ${property} own)
      if(own)
        message(FATAL_ERROR "The CTest entry ${entry} sets its own ${property}: give its time with "
                            "aeolyte_test_takes (cmake/TestTimeouts.cmake)")
      endif()
    endforeach()
    get_test_property(${entry} AEOLYTE_TAKES takes)
    set(timeout ${AEOLYTE_TEST_TIMEOUT_LEAST})
    if(takes)
      set_tests_properties(${entry} PROPERTIES COST ${takes})
      math(EXPR timeout "${takes} * ${AEOLYTE_TEST_TIMEOUT_FACTOR}")
      if(timeout LESS AEOLYTE_TEST_TIMEOUT_LEAST)
        set(timeout ${AEOLYTE_TEST_TIMEOUT_LEAST})
      endif()
    endif()
    get_test_property(${entry} AEOLYTE_TAKES_OPTIMIZED optimized)
    if(AEOLYTE_TEST_OBJECTS_FROM AND NOT optimized AND timeout GREATER AEOLYTE_TEST_TIMEOUT_OPTIMIZED)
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

# A slow program's own entry in `count` shards that run beside each other,
# so that no one entry holds a core to the end of the run: the entry runs
# the first, <entry>_<i> (i = 1 .. count - 1) the others, each with the
# entry's environment, labels, fixtures and locks as they are when this is
# called, and each taking `takes` seconds. Each shard's process makes a
# temporary folder of its own (the test programs' main), so that a test's
# fixed file name there is not another shard's.
function(aeolyte_test_split entry count takes)
  if(NOT AEOLYTE_BUILD_TESTS)
    return()
  endif()
  set(properties ENVIRONMENT LABELS FIXTURES_REQUIRED RESOURCE_LOCK SKIP_RETURN_CODE)
  foreach(property ${properties})
    get_test_property(${entry} ${property} value_${property})
  endforeach()
  math(EXPR last "${count} - 1")
  foreach(shard RANGE 0 ${last})
    set(name ${entry})
    if(shard GREATER 0)
      set(name ${entry}_${shard})
      add_test(NAME ${name} COMMAND ${entry})
      foreach(property ${properties})
        if(value_${property})
          set_property(TEST ${name} PROPERTY ${property} ${value_${property}})
        endif()
      endforeach()
    endif()
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${shard}")
    aeolyte_test_takes(${name} ${takes})
  endforeach()
endfunction()
