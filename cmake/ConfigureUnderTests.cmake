# Configures a copy of the source tree that lies inside a folder named tests
# and checks that it compiles the same files as the build it is run from: the
# source globs must go by paths relative to their folders, never by where the
# checkout happens to be. Run by CTest:
#   cmake -DSOURCE=<tree> -DBUILD=<its build folder> -DGENERATOR=<its generator>
#         -DOPTIONS=<the build's own set-up options, a list> -P ConfigureUnderTests.cmake

set(copy ${BUILD}/configure-check/tests/tundravale)
file(REMOVE_RECURSE ${BUILD}/configure-check)
file(MAKE_DIRECTORY ${copy})

# The tree without build folders and hidden files.
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^(build|\\.)")
    file(COPY ${SOURCE}/${entry} DESTINATION ${copy})
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} ${OPTIONS} -S ${copy} -B ${copy}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring ${copy} failed:\n${output}")
endif()

# The files each build compiles, relative to its tree or its build folder.
function(compiled_files out commands tree build)
  file(READ ${commands} json)
  string(JSON count LENGTH "${json}")
  set(files "")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON f GET "${json}" ${i} file)
    # A batch of sources compiled as one (a unity build) stands for the files it includes.
    set(sources "${f}")
    if(f MATCHES "/Unity/unity_[^/]*$")
      file(STRINGS "${f}" sources REGEX "^#include \"")
      list(TRANSFORM sources REPLACE "^#include \"(.*)\"$" "\\1")
    endif()
    foreach(source IN LISTS sources)
      string(REPLACE "${build}/" "<build>/" source "${source}")
      string(REPLACE "${tree}/" "" source "${source}")
      list(APPEND files "${source}")
    endforeach()
  endforeach()
  list(SORT files)
  list(REMOVE_DUPLICATES files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

compiled_files(expected ${BUILD}/compile_commands.json ${SOURCE} ${BUILD})
compiled_files(got ${copy}/build/compile_commands.json ${copy} ${copy}/build)
list(LENGTH expected expected_count)
if(expected_count EQUAL 0)
  message(FATAL_ERROR "the build at ${BUILD} compiles nothing")
endif()
if(NOT expected STREQUAL got)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${got})
  set(extra ${got})
  list(REMOVE_ITEM extra ${expected})
  message(FATAL_ERROR "a tree inside a folder named tests compiles other files.\n"
                      "missing: ${missing}\nextra: ${extra}")
endif()
file(REMOVE_RECURSE ${BUILD}/configure-check)
message(STATUS "a tree inside a folder named tests compiles the same ${expected_count} files")
