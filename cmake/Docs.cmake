# The HTML reference, built from the public headers by Doxygen when it is
# found, and installed under share/doc/vexadraw/html. Without Doxygen the
# library builds and installs as before, without the HTML. scripts/docs.sh
# is the strict run: it fails on any warning; this one reports warnings and
# carries on, so that a missing comment never stops a build of the library.
option(VEXADRAW_BUILD_DOCS "Build and install the HTML reference when Doxygen is found" ON)
set(VEXADRAW_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vexadraw CACHE PATH
  "Where the HTML reference is installed, relative to the prefix")

if(VEXADRAW_BUILD_DOCS)
  find_package(Doxygen QUIET)
endif()
if(VEXADRAW_BUILD_DOCS AND DOXYGEN_FOUND)
  message(STATUS "VexaDraw: HTML reference built with ${DOXYGEN_EXECUTABLE}")
  set(VEXADRAW_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
  # The project's configuration, with warnings reported but not failing.
  file(WRITE ${PROJECT_BINARY_DIR}/Doxyfile
    "@INCLUDE = ${PROJECT_SOURCE_DIR}/docs/Doxyfile\nWARN_AS_ERROR = NO\n")
  file(GLOB_RECURSE VEXADRAW_PUBLIC_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/include/*.h)
  add_custom_command(OUTPUT ${VEXADRAW_DOCS_OUTPUT}/html/index.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXADRAW_DOCS_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E env
      VEXADRAW_DOCS_SOURCE=${PROJECT_SOURCE_DIR}
      VEXADRAW_DOCS_GENERATED=${VEXADRAW_GENERATED_INCLUDE_DIR}
      VEXADRAW_DOCS_OUTPUT=${VEXADRAW_DOCS_OUTPUT}
      VEXADRAW_DOCS_VERSION=${PROJECT_VERSION}
      ${DOXYGEN_EXECUTABLE} ${PROJECT_BINARY_DIR}/Doxyfile
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/Doxyfile ${VEXADRAW_PUBLIC_HEADERS}
      ${VEXADRAW_GENERATED_INCLUDE_DIR}/vexadraw/version.h
    COMMENT "Building the HTML reference"
    VERBATIM)
  add_custom_target(docs ALL DEPENDS ${VEXADRAW_DOCS_OUTPUT}/html/index.html)
  install(DIRECTORY ${VEXADRAW_DOCS_OUTPUT}/html/ DESTINATION ${VEXADRAW_INSTALL_DOCDIR}/html)
else()
  message(STATUS "VexaDraw: Doxygen not found or VEXADRAW_BUILD_DOCS off, no HTML reference")
endif()
