# vexadraw_host_program(target variable) sets variable to a program that runs
# target on the build machine with the arguments it is given: the target's own
# file, or where the build is for another processor a small script that runs
# it under CMAKE_CROSSCOMPILING_EMULATOR. Custom commands and the tests that
# drive the tools through shell scripts run the tools through it.
function(vexadraw_host_program target variable)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(script ${PROJECT_BINARY_DIR}/host-programs/${target})
  file(GENERATE OUTPUT ${script}
    CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${variable} ${script} PARENT_SCOPE)
endfunction()
