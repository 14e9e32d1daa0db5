# Common settings of every library and program of the project.

add_library(aeolyte_options INTERFACE)
target_compile_options(aeolyte_options INTERFACE -Wall -Wextra)
# CI stops on a warning in our own code; Qt's, GoogleTest's, cereal's and the
# system's headers come in as system headers, whose warnings the compiler
# does not show. The program's own build (scripts/run) keeps going on a
# warning a newer compiler may bring.
option(AEOLYTE_WARNINGS_AS_ERRORS "Stop the build on a compiler warning in the project's code" OFF)
if(AEOLYTE_WARNINGS_AS_ERRORS)
  target_compile_options(aeolyte_options INTERFACE -Werror)
endif()

# In the test configurations the project's libraries are shared objects:
# each test program then holds only its own code, and the engine is
# compiled, instrumented and linked once instead of into every one of some
# fifty programs (AddressSanitizer and UndefinedBehaviorSanitizer work
# across shared objects). The program itself stays static (scripts/run).
# Symbols keep the default visibility, so that each static object and each
# registry (a function's static) has one instance in the process; the
# libraries find each other through the build tree's run path.
option(AEOLYTE_SHARED_LIBRARIES "Build the project's libraries as shared objects" ${AEOLYTE_BUILD_TESTS})
if(AEOLYTE_SHARED_LIBRARIES)
  set(AEOLYTE_LIBRARY_TYPE SHARED)
else()
  set(AEOLYTE_LIBRARY_TYPE STATIC)
endif()

# A shared library's units would get a macro of their own
# (<target>_EXPORTS), which no code uses and which would keep them from
# the precompiled header of their kind. A shared library's functions are
# optimized as the static program's are (-fno-semantic-interposition):
# the compiler may inline and bind a library's calls to its own functions,
# which nothing replaces, so the optimized test pass runs the code the
# program runs. The linker binds what the compiler leaves to it, the calls
# to the library's own inline functions and template instances, to the
# library's copies (-Bsymbolic-functions): a test program holds copies of
# its own, compiled without sanitizers and unoptimized, which the loader
# would otherwise find first. Functions only: data (vtables, type
# information, the statics of inline functions) stays one object in the
# process. scripts/check_library_bindings checks it.
function(aeolyte_add_library name)
  add_library(${name} ${AEOLYTE_LIBRARY_TYPE} ${ARGN})
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  if(AEOLYTE_SHARED_LIBRARIES)
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()
target_include_directories(aeolyte_options INTERFACE ${PROJECT_SOURCE_DIR})
# The root element of every XML file the program writes and reads. It must
# be the same in every translation unit that includes the XML archive.
target_compile_definitions(aeolyte_options INTERFACE CEREAL_XML_STRING_VALUE=\"virarurar\")

if(AEOLYTE_SANITIZE)
  target_compile_options(aeolyte_options INTERFACE
    # -Og and line tables only (-g1, enough for the sanitizers' stack
    # traces) build in about half the time of -O1 with full debug
    # information, and the tests still run in seconds.
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Og -g1)
  target_link_options(aeolyte_options INTERFACE -fsanitize=address,undefined)
  # A test program's own units are compiled once, without sanitizers and
  # unoptimized, and linked against both library sets of scripts/test: here
  # the sanitized libraries (the program links the sanitizers' run-time, so
  # every library call is checked), in the optimized tree the libraries as
  # the program has them (AEOLYTE_TEST_OBJECTS_FROM). A test unit is a long
  # run of assertion macros whose compile time would be the sanitizers' code
  # generation; the faults both passes look for lie in the libraries, whose
  # calls to inline code run their own copies (aeolyte_add_library). The
  # test's own calls to inline code of an engine header run the test's
  # unchecked copy. The options come after the common
  # ones, so that they win; a test program's units set AEOLYTE_TEST_PROGRAM.
  target_compile_options(aeolyte_options INTERFACE
    "$<$<BOOL:$<TARGET_PROPERTY:AEOLYTE_TEST_PROGRAM>>:-fno-sanitize=all;-O0;-g0>")
  # A position-independent test program carries some 160 MB of dynamic
  # relocations under the sanitizers; linked at a fixed address it links and
  # loads faster and takes a quarter less disk. The objects stay as they are.
  target_link_options(aeolyte_options INTERFACE "$<$<BOOL:$<TARGET_PROPERTY:AEOLYTE_TEST_PROGRAM>>:-no-pie>")
endif()

if(AEOLYTE_SANITIZE_THREAD)
  if(AEOLYTE_SANITIZE)
    message(FATAL_ERROR "AEOLYTE_SANITIZE_THREAD and AEOLYTE_SANITIZE exclude each other")
  endif()
  # -O1 keeps the races' stack traces readable and the instrumented runs
  # fast enough for the parallel tests.
  target_compile_options(aeolyte_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
  target_link_options(aeolyte_options INTERFACE -fsanitize=thread)
endif()

# The optimized pass of scripts/test: the libraries as the program has them
# (Release), and the test programs linked from the objects the sanitizer
# tree compiled (a list per program, written there at generation), so that
# no test unit is compiled twice. That tree must be built first.
set(AEOLYTE_TEST_OBJECTS_FROM "" CACHE PATH "Build tree whose test-program objects the test programs here link")
if(AEOLYTE_TEST_OBJECTS_FROM AND NOT EXISTS ${AEOLYTE_TEST_OBJECTS_FROM}/test_objects)
  message(FATAL_ERROR "AEOLYTE_TEST_OBJECTS_FROM: ${AEOLYTE_TEST_OBJECTS_FROM} has no test_objects lists (configure it first)")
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

# mold links the test programs several times faster than the default linker.
# Told to, it keeps the static initialisers' code (.text.startup) and the
# cold code (.text.unlikely) apart, as the default linker's script does:
# mixed into the rest, the start faults in a page (and the kernel's
# fault-around, up to 64 KiB) for each of the program's some 400
# initialisers, which took `aeolyte -help` from 34.5 to 45.3 MiB.
find_program(AEOLYTE_MOLD mold)
if(AEOLYTE_MOLD)
  target_link_options(aeolyte_options INTERFACE -fuse-ld=mold -Wl,-z,keep-text-section-prefix)
endif()

# The standard headers nearly every file includes.
set(AEOLYTE_COMMON_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <mutex> <optional> <set> <string>
    <unordered_map> <utility> <vector>)
set(AEOLYTE_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
# What nearly every window file includes of Qt Widgets.
set(AEOLYTE_WIDGET_HEADERS <QApplication> <QWidget> <QDialog> <QPainter> <QImage> <QMouseEvent> <QLabel>
    <QPushButton> <QCheckBox> <QLineEdit> <QComboBox> <QListWidget> <QScrollBar> <QVBoxLayout>)

include(${CMAKE_CURRENT_LIST_DIR}/UnityBatches.cmake)
if(AEOLYTE_UNITY_BUILD)
  # A batch includes its files as headers, and GCC then warns of each class
  # with a member of a file-local type.
  target_compile_options(aeolyte_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# One precompiled header per kind of target instead of one per target: the
# libraries, the test programs, and each of them again with Qt Widgets (whose
# position-independent code and headers differ). The first target of a kind
# compiles it, the others reuse it. The kind is known only once every
# library is linked, so it is settled at the end of the configuration.
function(aeolyte_precompile target role)
  set_property(GLOBAL APPEND PROPERTY AEOLYTE_PCH_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY AEOLYTE_PCH_ROLE ${role})
  get_property(deferred GLOBAL PROPERTY AEOLYTE_PCH_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY AEOLYTE_PCH_DEFERRED ON)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL aeolyte_settle_targets)
  endif()
endfunction()

# <out>: widgets, core or none, as the target links Qt Widgets, only Qt Core,
# or no Qt through its libraries.
function(aeolyte_qt_use target out)
  set(use none)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item STREQUAL "Qt6::Widgets")
      set(use widgets)
      break()
    elseif(item STREQUAL "Qt6::Core")
      set(use core)
    endif()
    get_target_property(imported ${item} IMPORTED)
    get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
    if(libs)
      list(APPEND queue ${libs})
    endif()
    if(NOT imported)
      get_target_property(libs ${item} LINK_LIBRARIES)
      if(libs)
        list(APPEND queue ${libs})
      endif()
    endif()
  endwhile()
  set(${out} ${use} PARENT_SCOPE)
endfunction()

function(aeolyte_settle_targets)
  get_property(targets GLOBAL PROPERTY AEOLYTE_PCH_TARGETS)
  foreach(target ${targets})
    aeolyte_make_unity_batches(${target})
    get_target_property(role ${target} AEOLYTE_PCH_ROLE)
    aeolyte_qt_use(${target} qt)
    set(headers ${AEOLYTE_COMMON_HEADERS})
    if(role STREQUAL "tests")
      list(APPEND headers ${AEOLYTE_TEST_HEADERS})
      # An executable's code is position-independent with Qt or without.
      if(qt STREQUAL "core")
        set(qt none)
      endif()
    elseif(qt STREQUAL "core" AND AEOLYTE_SHARED_LIBRARIES)
      # Shared libraries are position-independent with Qt or without, and
      # Qt Core adds no header to the kind: one header fewer to make.
      set(qt none)
    endif()
    if(qt STREQUAL "widgets")
      list(APPEND headers ${AEOLYTE_WIDGET_HEADERS})
    endif()
    set(kind ${role}_${qt})
    # A target whose libraries bring compile definitions of their own
    # cannot use the header of its kind, which was made without them.
    get_target_property(own ${target} AEOLYTE_OWN_PRECOMPILED_HEADER)
    get_target_property(executable ${target} AEOLYTE_TEST_EXECUTABLE)
    if(executable)
      get_target_property(own ${executable} AEOLYTE_OWN_PRECOMPILED_HEADER)
    endif()
    if(own)
      set(kind ${target})
    endif()
    if(DEFINED donor_${kind})
      target_precompile_headers(${target} REUSE_FROM ${donor_${kind}})
    else()
      set(donor_${kind} ${target})
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endforeach()
endfunction()

# aeolyte_library(<name> SOURCES ... LIBS ...): a library outside the
# engine's layers (platform, app, ui), static or shared as configured.
function(aeolyte_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  aeolyte_add_library(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC aeolyte_options ${ARG_LIBS})
  aeolyte_precompile(${name} library)
  aeolyte_unity(${name} ${AEOLYTE_UNITY_BUDGET_LIBRARY} BY_FOLDER)
endfunction()

# aeolyte_main(<target> <template> <registration>): gives the program the
# main made from the template, which first calls the registration function
# (REGISTRATION <header> <function>: the registration call of the highest
# layer with families that the program links); an empty registration calls
# nothing.
function(aeolyte_main target template)
  set(AEOLYTE_REGISTRATION_INCLUDE "")
  set(AEOLYTE_REGISTRATION_CALL "")
  if(ARGN)
    list(GET ARGN 0 header)
    list(GET ARGN 1 function)
    set(AEOLYTE_REGISTRATION_INCLUDE "#include \"${header}\"")
    set(AEOLYTE_REGISTRATION_CALL "aeolyx_engine_lib::${function}();")
  endif()
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${target}_main.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${template} ${main} @ONLY)
  target_sources(${target} PRIVATE ${main})
endfunction()

# aeolyte_test_program(<name> <main template> SOURCES ... LIBS ...
#                      [REGISTRATION <header> <function>]): the executable of
# one GoogleTest program. Its units form the object library <name>_objects,
# whose list of object files goes to test_objects/<name>.txt; with
# AEOLYTE_TEST_OBJECTS_FROM the program is linked from that tree's list
# instead, and nothing of it is compiled here.
function(aeolyte_test_program name template)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;REGISTRATION" ${ARGN})
  set(libs ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(AEOLYTE_TEST_OBJECTS_FROM)
    file(READ ${AEOLYTE_TEST_OBJECTS_FROM}/test_objects/${name}.txt objects)
    string(STRIP "${objects}" objects)
    set_source_files_properties(${objects} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
    add_executable(${name} ${objects})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX AEOLYTE_TEST_PROGRAM ON)
    target_link_libraries(${name} PRIVATE ${libs})
    set_property(GLOBAL APPEND PROPERTY AEOLYTE_TEST_PROGRAMS ${name})
    return()
  endif()
  add_library(${name}_objects OBJECT ${ARG_SOURCES})
  aeolyte_main(${name}_objects ${template} ${ARG_REGISTRATION})
  target_link_libraries(${name}_objects PRIVATE ${libs})
  set_target_properties(${name}_objects PROPERTIES AEOLYTE_TEST_PROGRAM ON AEOLYTE_TEST_EXECUTABLE ${name})
  aeolyte_precompile(${name}_objects tests)
  aeolyte_unity(${name}_objects ${AEOLYTE_UNITY_BUDGET_TESTS})
  # The objects without the precompiled header, which the list has too.
  set(objects "$<FILTER:$<TARGET_OBJECTS:${name}_objects>,EXCLUDE,\\.gch$>")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test_objects/${name}.txt CONTENT "${objects}\n")
  add_executable(${name} ${objects})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX AEOLYTE_TEST_PROGRAM ON)
  target_link_libraries(${name} PRIVATE ${libs})
  set_property(GLOBAL APPEND PROPERTY AEOLYTE_TEST_PROGRAMS ${name})
endfunction()

# aeolyte_tests(<name> SOURCES ... LIBS ... [REGISTRATION <header> <function>]):
# one GoogleTest program, run by CTest.
function(aeolyte_tests name)
  if(NOT AEOLYTE_BUILD_TESTS)
    return()
  endif()
  aeolyte_test_program(${name} test_main.cpp.in ${ARGN})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "AEOLYTE_TEST_DATA=${PROJECT_SOURCE_DIR}/testdata")
  # The engine's programs, for a check of the engine alone: the label
  # picks their CTest entries (ctest -L engine), the target engine_tests
  # builds them.
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${PROJECT_SOURCE_DIR}/engine(/|$)")
    set_property(TEST ${name} APPEND PROPERTY LABELS engine)
    set_property(GLOBAL APPEND PROPERTY AEOLYTE_ENGINE_TEST_PROGRAMS ${name})
  endif()
endfunction()

# aeolyte_processor_dependent_tests(<program> <filter>): the cases of a
# test program (a GoogleTest filter) whose code or figures follow the
# processor: a library that picks its code by the processor, our own loops
# for wide vector registers, the number of cores. CTest's
# processor_dependent_tests_on_every_model runs them under each processor
# model of qemu-user (scripts/processor_models_test). Beside the call, why
# they depend on it.
function(aeolyte_processor_dependent_tests program filter)
  if(AEOLYTE_BUILD_TESTS)
    set_property(GLOBAL APPEND PROPERTY AEOLYTE_PROCESSOR_DEPENDENT_TESTS "$<TARGET_FILE:${program}>" "${filter}")
  endif()
endfunction()

# aeolyte_layer(<layer> AREAS <folder>... LIBS <lower layers>... [TEST_LIBS ...]
#               [REGISTRATION <header> <function>]):
# one engine layer. Every .cpp below the areas' folders, and at the layer's
# own folder (its registration call), goes into the library
# aeolyte_<layer>, which links only the layers below; each area gets one
# test program <area>_tests of its *_test.cpp files (and test-support
# sources named *_test_*.cpp), linking only its layer and what lies below,
# whose main calls the registration given. THREAD_CHECKS names the layer's
# test files whose tests run work on several threads at once: built with
# ThreadSanitizer (scripts/tsan), they form one more program,
# <layer>_thread_checks, so that the check compiles these files alone
# rather than the areas' whole test programs.
function(aeolyte_layer layer)
  cmake_parse_arguments(ARG "" "" "AREAS;LIBS;TEST_LIBS;REGISTRATION;THREAD_CHECKS" ${ARGN})
  set(sources)
  set(test_areas)
  if(NOT "." IN_LIST ARG_AREAS)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "_test(_[a-z_]+)?\\.cpp$")
  endif()
  foreach(area ${ARG_AREAS})
    file(GLOB_RECURSE area_sources CONFIGURE_DEPENDS ${area}/*.cpp)
    set(area_tests ${area_sources})
    list(FILTER area_sources EXCLUDE REGEX "_test(_[a-z_]+)?\\.cpp$")
    list(FILTER area_tests INCLUDE REGEX "_test(_[a-z_]+)?\\.cpp$")
    list(APPEND sources ${area_sources})
    get_filename_component(area_name ${area} NAME)
    if(area STREQUAL ".")
      set(area_name ${layer})
    endif()
    set(tests_of_${area_name} ${area_tests})
    list(APPEND test_areas ${area_name})
  endforeach()
  aeolyte_add_library(aeolyte_${layer} ${sources})
  target_link_libraries(aeolyte_${layer} PUBLIC aeolyte_options ${ARG_LIBS})
  aeolyte_precompile(aeolyte_${layer} library)
  aeolyte_unity(aeolyte_${layer} ${AEOLYTE_UNITY_BUDGET_LIBRARY} BY_FOLDER)
  foreach(area_name ${test_areas})
    if(tests_of_${area_name})
      aeolyte_tests(${area_name}_tests SOURCES ${tests_of_${area_name}} LIBS aeolyte_${layer} ${ARG_TEST_LIBS}
                    REGISTRATION ${ARG_REGISTRATION})
    endif()
  endforeach()
  if(AEOLYTE_SANITIZE_THREAD AND ARG_THREAD_CHECKS)
    aeolyte_tests(${layer}_thread_checks SOURCES ${ARG_THREAD_CHECKS} LIBS aeolyte_${layer} ${ARG_TEST_LIBS}
                  REGISTRATION ${ARG_REGISTRATION})
    # No batches: files of different areas keep file-local helpers of the
    # same names.
    set_property(TARGET ${layer}_thread_checks_objects PROPERTY AEOLYTE_UNITY_BUDGET 0)
  endif()
endfunction()
