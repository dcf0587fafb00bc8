# Fails when two top-level folders of the library include each other both
# ways, other than the ties the README's layout table names.
#
#   cmake -DSOURCE_DIR=<checkout> -P tests/layout/folder_ties.cmake
#
# A video surface registers with the display record that made it, so surface/
# and display/ are the one pair allowed to know each other.
cmake_minimum_required(VERSION 3.20)

set(allowed_ties "display<->surface")
set(folders core flat surface render sprites system vfs display platform)

foreach(from IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${from}/*.h ${SOURCE_DIR}/${from}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" to "${line}")
      if(NOT to STREQUAL from AND to IN_LIST folders)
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
