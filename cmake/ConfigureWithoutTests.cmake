# Sets the tree up as a machine with only the packages the games build with
# (those ./play installs) sets it up: GoogleTest and Google Benchmark hidden
# from CMake, as if never installed. The set-up must succeed, say that the
# tests and the speed checks need them, and give a build that holds every game
# program and data file (the target game_programs, which ./play builds) and no
# test or benchmark program. Only set up and, with Ninja, planned: building
# the games takes several minutes of one core. Run by CTest:
#   cmake -DSOURCE=<tree> -DBUILD=<its build folder> -DGENERATOR=<its generator> -P ConfigureWithoutTests.cmake
cmake_minimum_required(VERSION 3.25)

set(dir ${BUILD}/no-tests-check)
file(REMOVE_RECURSE ${dir})
execute_process(COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} -S ${SOURCE} -B ${dir}
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "without GoogleTest the tree cannot be set up:\n${output}")
endif()
# CMake breaks long messages into lines: compare without the breaks.
string(REGEX REPLACE "[ \n]+" " " said "${output}")
foreach(expected "GoogleTest (Debian: libgtest-dev) was not found: the games build, and the tests, which need it, are left out."
                 "Google Benchmark (Debian: libbenchmark-dev) was not found: the games build, and the speed checks, which need it, are left out.")
  string(FIND "${said}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the set-up does not say \"${expected}\":\n${output}")
  endif()
endforeach()

# What the build compiles: each game's entry, and nothing of a test or a speed check.
file(READ ${dir}/compile_commands.json json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(compiled "")
foreach(i RANGE ${last})
  string(JSON f GET "${json}" ${i} file)
  list(APPEND compiled "${f}")
endforeach()
foreach(entry ndv/shell/main.cpp classic/program/main.cpp caveforg/main.cpp classic/standins/herogn/herogn.cpp)
  if(NOT "${SOURCE}/${entry}" IN_LIST compiled)
    message(FATAL_ERROR "the build without GoogleTest does not compile ${entry}")
  endif()
endforeach()
foreach(f IN LISTS compiled)
  if(f MATCHES "(/tests/|/bench/|_tests\\.dir/|_bench\\.dir/)")
    message(FATAL_ERROR "the build without GoogleTest compiles ${f}")
  endif()
endforeach()

# The plan of the games' build is whole: every step of game_programs has what it needs.
if(GENERATOR STREQUAL "Ninja")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${dir} --target game_programs -- -n
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the games' build without GoogleTest cannot be planned:\n${output}")
  endif()
endif()
file(REMOVE_RECURSE ${dir})
message(STATUS "without GoogleTest and Google Benchmark the tree sets up the games' build alone")
