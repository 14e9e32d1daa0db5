# Common settings of every library and program of the project.

add_library(aeolyte_options INTERFACE)
target_compile_options(aeolyte_options INTERFACE -Wall -Wextra)
target_include_directories(aeolyte_options INTERFACE ${PROJECT_SOURCE_DIR})
# The root element of every XML file the program writes and reads. It must
# be the same in every translation unit that includes the XML archive.
target_compile_definitions(aeolyte_options INTERFACE CEREAL_XML_STRING_VALUE=\"virarurar\")

if(AEOLYTE_SANITIZE)
  target_compile_options(aeolyte_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1
    # GCC reports false maybe-uninitialized warnings inside the standard
    # library (std::regex) when the sanitizers instrument it.
    $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
  target_link_options(aeolyte_options INTERFACE -fsanitize=address,undefined)
endif()

# Coverage for libFuzzer in every library; the fuzz programs link its driver.
if(AEOLYTE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "AEOLYTE_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  # ccache does not hash the list's content: a copy named by its hash makes
  # a new list a new flag.
  set(ignorelist ${PROJECT_SOURCE_DIR}/cmake/fuzz_sanitizer_ignorelist.txt)
  file(MD5 ${ignorelist} ignorelistHash)
  configure_file(${ignorelist} ${CMAKE_BINARY_DIR}/fuzz_sanitizer_ignorelist_${ignorelistHash}.txt COPYONLY)
  target_compile_options(aeolyte_options INTERFACE -fsanitize=fuzzer-no-link
    -fsanitize-ignorelist=${CMAKE_BINARY_DIR}/fuzz_sanitizer_ignorelist_${ignorelistHash}.txt)
endif()

# aeolyte_library(<name> SOURCES ... LIBS ...): one static library per area.
function(aeolyte_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC aeolyte_options ${ARG_LIBS})
  # The areas call each other (foundation, flags, time series, workbook
  # files...): a static link repeats the cycle until every call is found.
  set_property(TARGET ${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# aeolyte_tests(<name> SOURCES ... LIBS ...): one GoogleTest program per area, run by CTest.
function(aeolyte_tests name)
  if(NOT AEOLYTE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "AEOLYTE_TEST_DATA=${PROJECT_SOURCE_DIR}/testdata")
endfunction()
