# What `cmake --install` puts under the prefix beside the AI library and the host (ai/, tools/):
# the library with its links, the engine beside it, the headers, and the files through which a
# host build finds them (pkg-config and a CMake package).
include(CMakePackageConfigHelpers)

install(TARGETS morvent EXPORT morvent
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${MORVENT_PDFIUM_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# find_package(morvent CONFIG): the imported target morvent::morvent, its paths relative to the
# installed configuration file.
set(MORVENT_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/morvent)
install(EXPORT morvent NAMESPACE morvent:: FILE morventConfig.cmake DESTINATION ${MORVENT_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/morventConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/morventConfigVersion.cmake DESTINATION ${MORVENT_PACKAGE_DIR})

# The pkg-config file is written when installing, so that it names the prefix actually installed
# to (`cmake --install --prefix` included), not the one configured.
install(CODE "
  set(morvent_pc_version ${PROJECT_VERSION})
  set(morvent_pc_libdir [[${CMAKE_INSTALL_LIBDIR}]])
  set(morvent_pc_includedir [[${CMAKE_INSTALL_INCLUDEDIR}]])
  cmake_path(ABSOLUTE_PATH morvent_pc_libdir BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
  cmake_path(ABSOLUTE_PATH morvent_pc_includedir BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\" NORMALIZE)
  configure_file([[${CMAKE_SOURCE_DIR}/cmake/morvent.pc.in]] [[${CMAKE_BINARY_DIR}/morvent.pc]] @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/morvent.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
