# Fills or refreshes a player's folder from a game directory of the build; run by
# tools/player-folder.sh (which says what the player's folder is) as
#   cmake -DLIST=placed_files.txt -DSOURCE=BUILD/game -DFOLDER=... -P PlayerFolder.cmake
# A script of CMake's, so that it runs in one process: a start with nothing to
# copy takes a fraction of a second even on a busy machine.
#
# The files it copies are those LIST names below SOURCE: the programs and data
# files the build places there. Everything else in FOLDER is the player's and
# is never touched. A file of the build is copied when FOLDER lacks it, and
# replaced by a newer build only while it is still the copy made here: a file
# the game has changed since (the Vale's VALE.CRD as the adventure goes on) is
# the player's and stays (the game unpacks a fresh one from VALE.DTA, which it
# never changes, when it resets the adventure). "NDV.CNF", the setup, is the
# player's from the first copy on. FOLDER/.build-files records what was copied,
# a SHA-1 and a path a line.
#
# Each copy is written under a work name beside its place (".copy.NAME"),
# checked against the build's file (its SHA-1) and only then renamed into it,
# and the record last, so a copy that fails part-way leaves every file whole:
# the next run finds each file either as it was or as the build has it. A work
# copy a stopped run left goes at the start of the next. The games' own sets of
# files are also put on the disk before their marks (platform/dos/file_set.h);
# CMake has no call for that, and this script writes only the build's own
# files and its record, never a file the player made, so a power cut can cost
# at most a copy that the next build puts back.
#
# Games played before the player's folder existed were played in the game
# directory itself: when FOLDER is made, whatever else SOURCE holds
# (characters, heroes, score lists) is copied into it too.
cmake_minimum_required(VERSION 3.25)

foreach(var LIST SOURCE FOLDER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PlayerFolder.cmake needs -D${var}=...")
  endif()
endforeach()
set(record ${FOLDER}/.build-files)
set(players_own NDV.CNF)

# The build's files of this game directory, as paths inside it.
file(STRINGS ${LIST} listed)
set(files "")
foreach(path IN LISTS listed)
  string(FIND "${path}" "${SOURCE}/" at)
  if(NOT at EQUAL 0)
    continue()
  endif()
  string(LENGTH "${SOURCE}/" skip)
  string(SUBSTRING "${path}" ${skip} -1 rel)
  if(rel STREQUAL "" OR rel MATCHES "(^|/)\\.\\.?(/|$)" OR rel MATCHES "//" OR NOT rel MATCHES "^[A-Za-z0-9_./+-]+$")
    message(NOTICE "left out ${path}: not a plain name inside the game directory")
    continue()
  endif()
  list(APPEND files "${rel}")
endforeach()
if(NOT files)
  message(NOTICE "${LIST} names no file in ${SOURCE}: build first")
  message(FATAL_ERROR)
endif()

set(new_folder FALSE)
if(NOT EXISTS ${FOLDER})
  set(new_folder TRUE)
  message(NOTICE "Your games are kept in ${FOLDER} (the README's \"The player's folder\" tells more).")
endif()
file(MAKE_DIRECTORY ${FOLDER})
set(copied_dirs "${FOLDER}")
foreach(rel IN LISTS files)
  get_filename_component(dir "${FOLDER}/${rel}" DIRECTORY)
  list(APPEND copied_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES copied_dirs)
foreach(dir IN LISTS copied_dirs)
  file(GLOB stray LIST_DIRECTORIES false "${dir}/.copy.*")
  if(stray)
    file(REMOVE ${stray})
  endif()
endforeach()
if(EXISTS "${FOLDER}/.build-files.work")
  file(REMOVE "${FOLDER}/.build-files.work")
endif()

if(EXISTS ${record})
  file(STRINGS ${record} lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([0-9a-f]+) (.+)$")
      set("OLD_${CMAKE_MATCH_2}" ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()

# Whether something of the player's stands where `rel` goes: a link or a file
# where one of its folders belongs (a copy would go elsewhere), or a link or a
# folder in the file's own place.
function(blocked out rel)
  set(${out} TRUE PARENT_SCOPE)
  get_filename_component(dir "${rel}" DIRECTORY)
  set(part ${FOLDER})
  if(dir)
    string(REPLACE "/" ";" parts "${dir}")
    foreach(sub IN LISTS parts)
      set(part "${part}/${sub}")
      if(IS_SYMLINK "${part}" OR (EXISTS "${part}" AND NOT IS_DIRECTORY "${part}"))
        return()
      endif()
    endforeach()
  endif()
  if(IS_SYMLINK "${FOLDER}/${rel}" OR IS_DIRECTORY "${FOLDER}/${rel}")
    return()
  endif()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Copies the build's `rel` into its place through a work name; `ok` says whether it did.
function(put ok rel)
  set(${ok} FALSE PARENT_SCOPE)
  set(target "${FOLDER}/${rel}")
  get_filename_component(dir "${target}" DIRECTORY)
  get_filename_component(name "${target}" NAME)
  file(MAKE_DIRECTORY "${dir}")
  set(work "${dir}/.copy.${name}")
  if(NOT EXISTS "${SOURCE}/${rel}")
    return()
  endif()
  file(COPY_FILE "${SOURCE}/${rel}" "${work}" RESULT r)
  if(r EQUAL 0)
    file(SHA1 "${SOURCE}/${rel}" want)
    file(SHA1 "${work}" got)
    if(NOT want STREQUAL got)
      set(r "the copy differs from the build's file")
    endif()
  endif()
  if(NOT r EQUAL 0)
    file(REMOVE "${work}")
    return()
  endif()
  file(RENAME "${work}" "${target}" RESULT r)
  if(NOT r EQUAL 0)
    file(REMOVE "${work}")
    return()
  endif()
  set(${ok} TRUE PARENT_SCOPE)
endfunction()

set(new_record "")
set(failed "")
foreach(rel IN LISTS files)
  set(sum "")
  if(EXISTS "${SOURCE}/${rel}")
    file(SHA1 "${SOURCE}/${rel}" sum)
  endif()
  set(old "")
  if(DEFINED "OLD_${rel}")
    set(old "${OLD_${rel}}")
  endif()
  set(target "${FOLDER}/${rel}")
  blocked(in_the_way "${rel}")
  if(in_the_way)
    message(NOTICE "left out ${rel}: something of the player's stands in its place in ${FOLDER}")
    continue()
  endif()
  get_filename_component(name "${rel}" NAME)
  if(NOT EXISTS "${target}")
    put(ok "${rel}")
    if(ok)
      string(APPEND new_record "${sum} ${rel}\n")
    else()
      list(APPEND failed "${rel}")
    endif()
  elseif(sum AND old STREQUAL sum)
    # As the build has it, or changed by the game since: kept either way.
    string(APPEND new_record "${sum} ${rel}\n")
  elseif(name IN_LIST players_own)
    # The player's once he has it.
  else()
    file(SHA1 "${target}" have)
    if(have STREQUAL sum)
      string(APPEND new_record "${sum} ${rel}\n")
    elseif(old AND have STREQUAL old)
      put(ok "${rel}")
      if(ok)
        string(APPEND new_record "${sum} ${rel}\n")
      else()
        list(APPEND failed "${rel}")
        string(APPEND new_record "${old} ${rel}\n")
      endif()
    elseif(old)
      # Changed by the game since it was copied: the player's.
      string(APPEND new_record "${old} ${rel}\n")
    endif()
  endif()
endforeach()

file(WRITE "${record}.work" "${new_record}")
file(RENAME "${record}.work" "${record}")

if(new_folder)
  file(GLOB_RECURSE before RELATIVE "${SOURCE}" "${SOURCE}/*")
  foreach(rel IN LISTS before)
    if(NOT rel IN_LIST files AND NOT EXISTS "${FOLDER}/${rel}")
      get_filename_component(dir "${FOLDER}/${rel}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      file(COPY_FILE "${SOURCE}/${rel}" "${FOLDER}/${rel}" RESULT r)
      if(NOT r EQUAL 0)
        list(APPEND failed "${rel}")
      endif()
    endif()
  endforeach()
endif()

if(failed)
  list(JOIN failed ", " names)
  message(NOTICE "These files could not be copied into ${FOLDER}: ${names}; the files already there are as they were.")
  message(FATAL_ERROR)
endif()
