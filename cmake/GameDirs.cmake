# Helpers that assemble the game directories: build/game for ndv, build/classic for
# classic and caveforg. Every program and data file a game directory holds is placed
# there by one of these, so the directory is complete after a plain build.

# Copies a built program into a game directory under the file name the games use.
function(ndv_place_program target dir filename)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${dir}/${filename}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY NDV_PLACED_FILES "${dir}/${filename}")
endfunction()

# Records a data file that a data tool writes into a game directory, so that the
# completeness test knows to look for it. The custom command that makes it is the caller's.
function(ndv_expect_file path)
  set_property(GLOBAL APPEND PROPERTY NDV_PLACED_FILES "${path}")
endfunction()

# A game program: every .cpp below the calling folder except tests/, linked with
# the virtual PC, and placed into its game directory under its own name.
function(ndv_add_program target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE pcplat)
  ndv_place_program(${target} ${dir} ${target})
endfunction()
