# Fails when two folders of the library include each other both ways, other
# than the ties the README's layout table names. The folders are the top-level
# ones and render/kernels/, which the rest of render/ builds on and which must
# not reach back into it.
#
#   cmake -DSOURCE_DIR=<checkout> -P tests/layout/folder_ties.cmake
#
# A video surface registers with the display record that made it, so surface/
# and display/ are the one pair allowed to know each other.
cmake_minimum_required(VERSION 3.20)

set(allowed_ties "display<->surface")
set(folders core flat surface render render/kernels sprites system vfs display platform)

# The innermost folder of the list that holds path, in ${result}; empty when
# none does.
function(folder_of path result)
  set(found "")
  foreach(folder IN LISTS folders)
    string(FIND "${path}/" "${folder}/" at)
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(at EQUAL 0 AND length GREATER found_length)
      set(found "${folder}")
    endif()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    folder_of("${source}" from)
    if(NOT from STREQUAL folder)
      continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_/]+)/[^/]*\".*" "\\1" included "${line}")
      folder_of("${included}" to)
      if(to AND NOT to STREQUAL from)
        list(APPEND uses_${from} ${to})
        list(APPEND why_${from}_${to} "${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

set(failed FALSE)
foreach(a IN LISTS folders)
  foreach(b IN LISTS folders)
    if(a STRLESS b AND b IN_LIST uses_${a} AND a IN_LIST uses_${b} AND NOT "${a}<->${b}" IN_LIST allowed_ties)
      list(JOIN why_${a}_${b} "\n  " a_to_b)
      list(JOIN why_${b}_${a} "\n  " b_to_a)
      message(SEND_ERROR "${a}/ and ${b}/ include each other:\n  ${a_to_b}\n  ${b_to_a}")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()
if(NOT failed)
  message(STATUS "no two folders include each other both ways beyond: ${allowed_ties}")
endif()
