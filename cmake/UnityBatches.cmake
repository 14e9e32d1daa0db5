# Each batch of a target's files compiles as one unit, so that the headers
# are parsed and the templates (cereal, the standard containers, GoogleTest)
# emitted once per batch instead of once per file. A batch takes files in
# their order while their source text stays within the budget (in bytes, a
# cheap measure of their compile time): larger budgets save more time in
# all, smaller ones keep the slowest unit shorter.
#
# A library's batches hold the files of one folder alone. The optimizer's
# warnings of GCC 12 (inlined standard strings and optionals) depend on
# what else a unit holds; were batches cut from the whole target's list, a
# new file would move every later batch of the library and could bring out
# such a warning in a unit far from it. By folder, a new file moves only
# the batches of its own folder. Test programs' units compile unoptimized,
# where those warnings do not arise, and keep the fuller batches of their
# whole list.
include_guard(GLOBAL)
option(AEOLYTE_UNITY_BUILD "Compile each target's files in batches (unity build)" ON)
set(AEOLYTE_UNITY_BUDGET_LIBRARY 36000 CACHE STRING "Source bytes of a library's unity batch")
set(AEOLYTE_UNITY_BUDGET_TESTS 40000 CACHE STRING "Source bytes of a test program's unity batch")
set(AEOLYTE_UNITY_REGISTRATION_BYTES 6000 CACHE STRING "Source bytes a binary-archive registration counts as")

# aeolyte_unity(<target> <budget> [BY_FOLDER]): the target compiles in
# batches of <budget> bytes of source, each of one folder with BY_FOLDER.
# The batches are made once every file of the target is known
# (aeolyte_make_unity_batches, at the end of the configuration).
function(aeolyte_unity target budget)
  if(AEOLYTE_UNITY_BUILD)
    set_property(TARGET ${target} PROPERTY AEOLYTE_UNITY_BUDGET ${budget})
    if("BY_FOLDER" IN_LIST ARGN)
      set_property(TARGET ${target} PROPERTY AEOLYTE_UNITY_BY_FOLDER ON)
    endif()
  endif()
endfunction()

# A file that registers classes for polymorphic archiving compiles alone:
# each registration instantiates the bindings of every archive, and such a
# file takes most of the 15 s a unit may take by itself. A calculated-column
# definition registers itself for the binary archive only; it stays in a
# batch, but each of its registrations counts as much source as the
# bindings cost to compile (about a second each, and four more for the
# first in a unit).
function(aeolyte_make_unity_batches target)
  get_target_property(budget ${target} AEOLYTE_UNITY_BUDGET)
  if(NOT budget)
    return()
  endif()
  get_target_property(byFolder ${target} AEOLYTE_UNITY_BY_FOLDER)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  # The batch and its bytes so far, of each folder (one for the whole
  # target without BY_FOLDER): a folder's files need not come in one run,
  # its subfolders' files sort among them.
  foreach(source ${sources})
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${folder})
    if(NOT path MATCHES "\\.cpp$" OR NOT EXISTS ${path})
      continue()
    endif()
    file(STRINGS ${path} registrations REGEX "^CEREAL_REGISTER_TYPE")
    if(registrations)
      continue()
    endif()
    set(group ${target})
    if(byFolder)
      get_filename_component(fileFolder ${path} DIRECTORY)
      file(RELATIVE_PATH fileFolder ${folder} ${fileFolder})
      if(fileFolder)
        string(MAKE_C_IDENTIFIER "${fileFolder}" fileFolder)
        set(group ${target}_${fileFolder})
      endif()
    endif()
    if(NOT DEFINED batch_${group})
      set(batch_${group} 0)
      set(bytes_${group} 0)
    endif()
    file(SIZE ${path} size)
    file(STRINGS ${path} definitions REGEX "^AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION")
    list(LENGTH definitions definitionCount)
    math(EXPR size "${size} + ${definitionCount} * ${AEOLYTE_UNITY_REGISTRATION_BYTES}")
    math(EXPR bytes_${group} "${bytes_${group}} + ${size}")
    if(bytes_${group} GREATER budget AND NOT bytes_${group} EQUAL size)
      math(EXPR batch_${group} "${batch_${group}} + 1")
      set(bytes_${group} ${size})
    endif()
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group}_${batch_${group}})
  endforeach()
endfunction()
