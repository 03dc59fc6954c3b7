# Helpers that assemble the game directories (build/game for ndv, build/classic for
# classic and caveforg) and give each program its library and its test programs.
# Every program and data file a game directory holds is placed there by one of
# these, so the directory is complete after a plain build.

# The build's own copy of the game directories. Every program and data file is
# made into build/pristine/game or build/pristine/classic first and copied from
# there into its game directory, so a player's game that changes a file there,
# or leaves a save beside them, changes nothing the tests read: they read the
# pristine copies (see ndv_test_game_dirs).
set(NDV_PRISTINE_GAME_DIR ${CMAKE_BINARY_DIR}/pristine/game)
set(NDV_PRISTINE_CLASSIC_DIR ${CMAKE_BINARY_DIR}/pristine/classic)
file(MAKE_DIRECTORY ${NDV_PRISTINE_GAME_DIR} ${NDV_PRISTINE_CLASSIC_DIR})
# The list of every file a game directory must hold, one path a line, written
# once all folders have registered theirs (ndv_place_program, ndv_expect_file):
# the call runs at the end of the top-level CMakeLists, after every
# add_subdirectory. The tests read it, and ./play copies these files into the
# player's folder.
set(NDV_PLACED_FILES_LIST ${CMAKE_BINARY_DIR}/placed_files.txt)
function(ndv_write_placed_files_list)
  get_property(files GLOBAL PROPERTY NDV_PLACED_FILES)
  list(JOIN files "\n" text)
  file(GENERATE OUTPUT ${NDV_PLACED_FILES_LIST} CONTENT "${text}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ndv_write_placed_files_list)

# The pristine copy of `path`, a file in a game directory.
function(ndv_pristine_path out path)
  foreach(dir GAME CLASSIC)
    file(RELATIVE_PATH rel ${NDV_${dir}_DIR} ${path})
    if(NOT rel MATCHES "^\\.\\./")
      set(${out} ${NDV_PRISTINE_${dir}_DIR}/${rel} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${path} is in neither game directory")
endfunction()

# What a test program knows of the game directories: NDV_GAME_DIR and
# NDV_CLASSIC_DIR name the build's pristine copies, never a game directory a
# player may have played in; NDV_PLACED_FILES_LIST names the list of placed
# files, each by its path in NDV_PLACED_GAME_DIR or NDV_PLACED_CLASSIC_DIR.
function(ndv_test_game_dirs target)
  target_compile_definitions(${target} PRIVATE
    NDV_GAME_DIR="${NDV_PRISTINE_GAME_DIR}"
    NDV_CLASSIC_DIR="${NDV_PRISTINE_CLASSIC_DIR}"
    NDV_PLACED_GAME_DIR="${NDV_GAME_DIR}"
    NDV_PLACED_CLASSIC_DIR="${NDV_CLASSIC_DIR}"
    NDV_PLACED_FILES_LIST="${NDV_PLACED_FILES_LIST}")
endfunction()

# Everything a whole-program test may run: the programs and the data files.
if(NOT TARGET game_programs)
  add_custom_target(game_programs)
endif()

# Copies a built program into a game directory under the file name the games use.
function(ndv_place_program target dir filename)
  ndv_pristine_path(pristine ${dir}/${filename})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${pristine}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${dir}/${filename}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY NDV_PLACED_FILES "${dir}/${filename}")
  add_dependencies(game_programs ${target})
endfunction()

# Records a data file that a data tool writes into a game directory, so that the
# completeness test knows to look for it. The custom command that makes it is the caller's.
function(ndv_expect_file path)
  set_property(GLOBAL APPEND PROPERTY NDV_PLACED_FILES "${path}")
endfunction()

# A game program. Its code, every .cpp below the calling folder except main.cpp and
# the tests/, standins/ and bench/ folders, is the static library <target>_lib; the
# program is main.cpp linked with it, placed into its game directory under its own
# name. Each tests/ folder below the calling folder becomes one test program (see
# ndv_add_test_folders). Extra libraries for the code: LINK lib...
function(ndv_add_program target dir)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  ndv_sources_below(sources tests standins bench)
  set(mains ${sources})
  list(FILTER mains INCLUDE REGEX "/main\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(LENGTH mains main_count)
  if(NOT main_count EQUAL 1)
    message(FATAL_ERROR "${target}: expected one main.cpp below ${CMAKE_CURRENT_SOURCE_DIR}, found: ${mains}")
  endif()
  if(sources)
    add_library(${target}_lib STATIC ${sources})
  else()
    add_library(${target}_lib INTERFACE)
  endif()
  if(sources)
    target_link_libraries(${target}_lib PUBLIC pcplat ${ARG_LINK})
  else()
    target_link_libraries(${target}_lib INTERFACE pcplat ${ARG_LINK})
  endif()
  add_executable(${target} ${mains})
  target_link_libraries(${target} PRIVATE ${target}_lib)
  ndv_place_program(${target} ${dir} ${target})
  ndv_add_test_folders(${target}_lib ${target})
endfunction()

# What every test program shares: GoogleTest with its main, and its own code built
# with -Og and line tables only (-g1). A test source is mostly the code the test
# macros expand to, which takes the optimiser several times as long as a source of
# the game; this builds it in about half the time, and a failure's backtrace still
# names files and lines. The game's code in the libraries keeps the build's
# optimisation and full debugging information.
function(ndv_test_program name)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Og -g1>)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${NDV_UNITY_BUILD}
                        UNITY_BUILD_BATCH_SIZE ${NDV_UNITY_TEST_BATCH})
endfunction()

# A benchmark program, run by hand: its sources compiled as one unit like a test
# program's, since every build compiles it too.
function(ndv_bench_program name)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${NDV_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 0)
endfunction()

# Every .cpp file below the calling folder, as paths relative to it. Each
# folder is globbed once however many helpers ask (and so checked once a build
# for new or removed files, CONFIGURE_DEPENDS): the sources, the tests/ folders
# and each test program's files are all taken from the one list.
function(ndv_cpp_below out)
  set(key NDV_CPP_BELOW:${CMAKE_CURRENT_SOURCE_DIR})
  get_property(known GLOBAL PROPERTY ${key} SET)
  if(NOT known)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set_property(GLOBAL PROPERTY ${key} "${all}")
  endif()
  get_property(all GLOBAL PROPERTY ${key})
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# The tests/ folders below the calling folder that hold .cpp files, as paths
# relative to it ("tests", "world/tests"). Found by the relative path, so a
# checkout that itself lies inside a folder named tests is no different.
function(ndv_find_test_folders out)
  ndv_cpp_below(all)
  set(folders "")
  foreach(f IN LISTS all)
    if(f MATCHES "^(.*/)?tests/[^/]+\\.cpp$")
      get_filename_component(folder ${f} DIRECTORY)
      list(APPEND folders ${folder})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The .cpp files directly in `folder` (a path relative to the calling folder,
# as ndv_find_test_folders gives it), as full paths.
function(ndv_test_folder_sources out folder)
  ndv_cpp_below(all)
  set(sources "")
  foreach(f IN LISTS all)
    get_filename_component(dir ${f} DIRECTORY)
    if(dir STREQUAL folder)
      list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endif()
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The test program's name for a tests/ folder: <prefix>_<folder path>_tests,
# and <prefix>_<root>_tests (root defaults to nothing) for the top tests/ folder.
function(ndv_test_folder_name out prefix folder)
  cmake_parse_arguments(ARG "" "ROOT" "" ${ARGN})
  string(REGEX REPLACE "/?tests$" "" sub "${folder}")
  string(REPLACE "/" "_" sub "${sub}")
  if(NOT sub)
    set(sub "${ARG_ROOT}")
  endif()
  if(sub)
    set(${out} ${prefix}_${sub}_tests PARENT_SCOPE)
  else()
    set(${out} ${prefix}_tests PARENT_SCOPE)
  endif()
endfunction()

# The .cpp files below the calling folder, as full paths, leaving out the
# folders named in `skip` (e.g. tests bench standins) wherever they lie below
# it; the folder's own place on disk plays no part.
function(ndv_sources_below out)
  ndv_cpp_below(sources)
  if(ARGN)
    list(JOIN ARGN "|" skip)
    list(FILTER sources EXCLUDE REGEX "(^|/)(${skip})/")
  endif()
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# One GoogleTest program for each tests/ folder below the calling folder (found by
# its path relative to that folder), named after the folder: ndv/world/tests gives
# ndv_world_tests. It links `lib` and gtest, includes from the top of the tree
# (so "platform/tests/test_machine.h" is the booted-machine fixture), knows where
# the game directories and the trees are, and is built after every program and
# data file, so whole-program tests can run them. A new test file needs no CMake line.
# A build without GoogleTest (NDV_TESTS off) makes none.
function(ndv_add_test_folders lib prefix)
  if(NOT NDV_TESTS)
    return()
  endif()
  ndv_find_test_folders(folders)
  foreach(folder IN LISTS folders)
    ndv_test_folder_name(name ${prefix} ${folder})
    ndv_test_folder_sources(tsources ${folder})
    add_executable(${name} ${tsources})
    ndv_test_program(${name})
    target_link_libraries(${name} PRIVATE ${lib} PNG::PNG)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
      NDV_BUILD_DIR="${CMAKE_BINARY_DIR}"
      NDV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    ndv_test_game_dirs(${name})
    # The ThreadSanitizer build runs only the threaded tests, which need no game directory.
    if(NOT NDV_TSAN)
      add_dependencies(${name} game_programs)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${NDV_TEST_TIME_LIMIT})
  endforeach()
endfunction()

# One data file of a game directory: runs `TOOL SOURCE OUTPUT ARGS...` whenever the
# tool, the source or a file in DEPENDS changes, registers OUTPUT for the
# completeness test and hangs it on game_data. The tool writes the file's
# pristine copy, which is then copied into the game directory. SOURCE may be a file or a folder
# (then list the files the tool reads in DEPENDS); a relative SOURCE or DEPENDS
# is taken from the calling folder. OUTPUT is a path in a game directory
# (${NDV_GAME_DIR}/FILE or ${NDV_CLASSIC_DIR}/FILE). One call per data file.
function(ndv_data_file)
  cmake_parse_arguments(ARG "" "TOOL;SOURCE;OUTPUT" "ARGS;DEPENDS" ${ARGN})
  if(NOT ARG_TOOL OR NOT ARG_SOURCE OR NOT ARG_OUTPUT)
    message(FATAL_ERROR "ndv_data_file needs TOOL, SOURCE and OUTPUT")
  endif()
  get_filename_component(ARG_SOURCE ${ARG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT IS_ABSOLUTE ${ARG_OUTPUT})
    message(FATAL_ERROR "ndv_data_file: OUTPUT ${ARG_OUTPUT} must be a path in a game directory")
  endif()
  ndv_pristine_path(pristine ${ARG_OUTPUT})
  get_filename_component(pristine_dir ${pristine} DIRECTORY)
  get_filename_component(output_dir ${ARG_OUTPUT} DIRECTORY)
  file(MAKE_DIRECTORY ${pristine_dir} ${output_dir})
  add_custom_command(
    OUTPUT ${ARG_OUTPUT} ${pristine}
    COMMAND ${ARG_TOOL} ${ARG_SOURCE} ${pristine} ${ARG_ARGS}
    COMMAND ${CMAKE_COMMAND} -E copy ${pristine} ${ARG_OUTPUT}
    DEPENDS ${ARG_TOOL} ${ARG_SOURCE} ${ARG_DEPENDS}
    COMMENT "Making ${ARG_OUTPUT}"
    VERBATIM)
  file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${ARG_OUTPUT})
  string(MAKE_C_IDENTIFIER "data_${rel}" tname)
  add_custom_target(${tname} DEPENDS ${ARG_OUTPUT})
  add_dependencies(game_data ${tname})
  ndv_expect_file(${ARG_OUTPUT})
endfunction()
