# Runs an example that saves a picture and checks that it wrote a PNG: a
# picture left by an earlier run is removed first, so only this run can pass.
# PROGRAM is the example, ARGS its arguments (a list), PICTURE the file it
# is told to write.
file(REMOVE ${PICTURE})
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
if(NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "${PROGRAM} wrote no picture")
endif()
file(READ ${PICTURE} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${PROGRAM} wrote no PNG (it begins with ${signature})")
endif()
