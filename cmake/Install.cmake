# Installs the headers, the shared library, a CMake package, vexadraw.pc and
# the licence.
include(CMakePackageConfigHelpers)

install(TARGETS VexaDraw EXPORT VexaDrawTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/ ${VEXADRAW_GENERATED_INCLUDE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")

set(VEXADRAW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VexaDraw)
install(EXPORT VexaDrawTargets NAMESPACE VexaDraw:: DESTINATION ${VEXADRAW_CMAKE_DIR})
configure_package_config_file(cmake/VexaDrawConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VexaDrawConfig.cmake
  INSTALL_DESTINATION ${VEXADRAW_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VexaDrawConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexaDrawConfig.cmake ${PROJECT_BINARY_DIR}/VexaDrawConfigVersion.cmake
  DESTINATION ${VEXADRAW_CMAKE_DIR})

# The pkg-config file finds its prefix from where it lies, so an installed
# tree can be moved.
file(RELATIVE_PATH VEXADRAW_PC_TO_PREFIX
  /vexadraw-prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /vexadraw-prefix)
string(REGEX REPLACE "/$" "" VEXADRAW_PC_TO_PREFIX "${VEXADRAW_PC_TO_PREFIX}")
configure_file(cmake/vexadraw.pc.in ${PROJECT_BINARY_DIR}/vexadraw.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vexadraw.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The licence and the README go with the documentation.
install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vexadraw)
