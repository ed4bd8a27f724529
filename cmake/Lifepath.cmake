# Helpers shared by every folder's CMakeLists.

# Warnings are errors in our own code only.
function(lifepath_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
  # g++ 12 reports std::string concatenations at -O3 as overlapping copies (a known
  # false positive of its -Wrestrict), so that one check stays off for it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  # Every target of ours gets its include folder, for its source folder unless it
  # names other folders with lifepath_folder (see below).
  get_target_property(folders ${target} LIFEPATH_FOLDERS)
  if(NOT folders)
    lifepath_folder(${target})
  endif()
endfunction()

# One static library per layer folder. Sources are every .cpp below the folder,
# except the folders listed in EXCLUDE (sub-layers with libraries of their own).
function(lifepath_layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    lifepath_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  lifepath_folder(${name} LAYER)
endfunction()

# Include paths. Every include is written from the repository root
# ("engine/world/World.h"), but no target sees the whole root: each one gets a
# folder of its own, build/<preset>/include/<target>/, holding links to its own
# source folders and to those of the libraries it links (directly or through
# them), and nothing else. Including a layer the target does not depend on, even a
# header-only type from it, fails to compile. A folder that holds another target's
# folder (engine/ holds engine/desktop/) is laid out entry by entry, so the nested
# one shows only where it is linked.
#
#   lifepath_folder(target [LAYER] [FOLDERS f...] [SEES f...])
# FOLDERS are the target's own folders, relative to the repository root (default:
# the current source folder); LAYER marks a library of the layout table in the
# README (scripts/lint checks that its links point down that table); SEES adds
# folders of targets it does not link (a test using a header-only fixture of
# another test folder). The folders are laid out by lifepath_include_folders() at the
# end of the root CMakeLists.txt, once every link is known; it also writes
# build/<preset>/layers.txt, which scripts/lint reads.
function(lifepath_folder target)
  cmake_parse_arguments(ARG "LAYER" "" "FOLDERS;SEES" ${ARGN})
  if(NOT ARG_FOLDERS)
    file(RELATIVE_PATH ARG_FOLDERS ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set_property(TARGET ${target} PROPERTY LIFEPATH_FOLDERS ${ARG_FOLDERS})
  set_property(TARGET ${target} APPEND PROPERTY LIFEPATH_SEES ${ARG_SEES})
  set_property(TARGET ${target} PROPERTY LIFEPATH_LAYER ${ARG_LAYER})
  set_property(GLOBAL APPEND PROPERTY LIFEPATH_TARGETS ${target})
endfunction()

# More folders a target sees without linking their target.
function(lifepath_sees target)
  set_property(TARGET ${target} APPEND PROPERTY LIFEPATH_SEES ${ARGN})
endfunction()

# The lifepath targets ${target} links, directly or through others.
function(_lifepath_linked target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link} AND NOT link IN_LIST seen)
        get_target_property(folders ${link} LIFEPATH_FOLDERS)
        if(folders)
          list(APPEND seen ${link})
          list(APPEND queue ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The links that lay ${folder} out in an include folder, appended to ${out}: one to
# the source folder, or, when it holds folders of other targets, one per entry
# except those (the folders between become real ones).
function(_lifepath_links folder all_folders out)
  set(links ${${out}})
  set(nested ${all_folders})
  list(FILTER nested INCLUDE REGEX "^${folder}/")
  if(NOT nested)
    list(APPEND links ${folder})
    set(${out} ${links} PARENT_SCOPE)
    return()
  endif()
  # A new entry in the folder lays the include folders out again.
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
       ${PROJECT_SOURCE_DIR}/${folder}/*)
  foreach(entry IN LISTS entries)
    set(path ${folder}/${entry})
    set(inside ${nested})
    list(FILTER inside INCLUDE REGEX "^${path}(/|$)")
    if(NOT inside)
      list(APPEND links ${path})
    elseif(NOT path IN_LIST nested)
      _lifepath_links(${path} "${all_folders}" links)  # holds a nested target deeper down
    endif()
  endforeach()
  set(${out} ${links} PARENT_SCOPE)
endfunction()

function(lifepath_include_folders)
  get_property(targets GLOBAL PROPERTY LIFEPATH_TARGETS)
  list(REMOVE_DUPLICATES targets)
  set(all_folders)
  foreach(target IN LISTS targets)
    get_target_property(folders ${target} LIFEPATH_FOLDERS)
    list(APPEND all_folders ${folders})
  endforeach()
  list(REMOVE_DUPLICATES all_folders)
  set(manifest "# target<TAB>layer<TAB>own folders<TAB>linked targets<TAB>visible folders (written by CMake)\n")
  foreach(target IN LISTS targets)
    _lifepath_linked(${target} linked)
    get_target_property(visible ${target} LIFEPATH_FOLDERS)
    get_target_property(own ${target} LIFEPATH_FOLDERS)
    get_target_property(sees ${target} LIFEPATH_SEES)
    if(sees)
      list(APPEND visible ${sees})
    endif()
    foreach(link IN LISTS linked)
      get_target_property(folders ${link} LIFEPATH_FOLDERS)
      get_target_property(sees ${link} LIFEPATH_SEES)
      list(APPEND visible ${folders})
      if(sees)
        list(APPEND visible ${sees})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES visible)
    list(SORT visible)
    get_target_property(layer ${target} LIFEPATH_LAYER)
    list(JOIN own " " own_text)
    list(JOIN linked " " linked_text)
    list(JOIN visible " " visible_text)
    string(APPEND manifest "${target}\t${layer}\t${own_text}\t${linked_text}\t${visible_text}\n")

    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()  # nothing of its own to compile; its users see it through their folder
    endif()
    set(links)
    foreach(folder IN LISTS visible)
      _lifepath_links(${folder} "${all_folders}" links)
    endforeach()
    # Laid out again only when the links change, so a configure during a build
    # never takes a header away from a compile.
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    set(stamp "${PROJECT_SOURCE_DIR}\n${links}")
    if(EXISTS ${root}.links)
      file(READ ${root}.links previous)
    else()
      set(previous "")
    endif()
    if(NOT stamp STREQUAL previous)
      file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
      foreach(link IN LISTS links)
        get_filename_component(parent ${root}/${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${link} ${root}/${link} SYMBOLIC)
      endforeach()
      file(WRITE ${root}.links "${stamp}")
    endif()
    target_include_directories(${target} PRIVATE ${root})
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${manifest}")
endfunction()

# One GoogleTest executable per tests/ folder, registered with CTest. Sources are
# every .cpp below the folder, except the folders listed in EXCLUDE (programs of
# their own, as with lifepath_layer). SEES: folders of other test programs whose
# header-only fixtures it uses.
function(lifepath_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;SEES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} lifepath_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  lifepath_warnings(${name})
  lifepath_folder(${name} SEES ${ARG_SEES})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "LIFEPATH_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# One Google Benchmark program per measured path.
function(lifepath_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  lifepath_warnings(${name})
  lifepath_folder(${name})
endfunction()
