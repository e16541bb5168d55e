# The installed library: libdecreal.a and libdecreal.so holding every part (core, host link,
# platform, public interface), the public headers, a CMake package and a pkg-config file.
include(CMakePackageConfigHelpers)

set(_decreal_parts decreal_core decreal_api decreal_truth decreal_platform decreal_host)
set(_decreal_objects "")
foreach(part IN LISTS _decreal_parts)
  list(APPEND _decreal_objects $<TARGET_OBJECTS:${part}>)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/installed_headers.cmake)
set(_decreal_stage ${PROJECT_BINARY_DIR}/package/include)
decreal_stage_installed_headers(${_decreal_stage})

add_library(decreal_static STATIC ${_decreal_objects})
add_library(decreal_shared SHARED ${_decreal_objects})
set_target_properties(decreal_static PROPERTIES OUTPUT_NAME decreal EXPORT_NAME decreal_static)
set_target_properties(decreal_shared PROPERTIES OUTPUT_NAME decreal EXPORT_NAME decreal
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
foreach(lib decreal_static decreal_shared)
  set_target_properties(${lib} PROPERTIES
    ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib
    LINKER_LANGUAGE CXX)
  target_include_directories(${lib} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  # The public C++ header needs C++20 (std::span, operator<=>); a C consumer is not affected.
  target_compile_features(${lib} INTERFACE cxx_std_20)
endforeach()
# A program linked by the C compiler needs the C++ runtime that the static library uses.
target_link_libraries(decreal_static INTERFACE "$<$<LINK_LANGUAGE:C>:stdc++>" "$<$<LINK_LANGUAGE:C>:m>")
# Links with the sanitizer runtime in a DECREAL_SANITIZE build.
target_link_libraries(decreal_shared PRIVATE decreal_diagnostics)
# The true values (<decreal/true_value.hpp>) where they were built with GNU MPFR and GMP.
set(DECREAL_PC_TRUE_VALUES "")
if(DECREAL_HAS_TRUE_VALUES)
  target_link_libraries(decreal_shared PRIVATE mpfr gmp)
  target_link_libraries(decreal_static INTERFACE mpfr gmp)
  set(DECREAL_PC_TRUE_VALUES " -lmpfr -lgmp")
endif()

install(TARGETS decreal_static decreal_shared EXPORT decreal-targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  PATTERN host_link.hpp EXCLUDE)
install(DIRECTORY ${_decreal_stage}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

set(_decreal_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/decreal)
install(EXPORT decreal-targets NAMESPACE decreal:: DESTINATION ${_decreal_cmake_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/decreal-config.cmake.in
  ${PROJECT_BINARY_DIR}/package/decreal-config.cmake INSTALL_DESTINATION ${_decreal_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/decreal-config-version.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/decreal-config.cmake ${PROJECT_BINARY_DIR}/package/decreal-config-version.cmake
  DESTINATION ${_decreal_cmake_dir})

# The .pc file finds its prefix from where it lies, so the installed tree can be moved.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  message(FATAL_ERROR "decreal: CMAKE_INSTALL_LIBDIR must be relative to the prefix")
endif()
file(RELATIVE_PATH DECREAL_PC_PREFIX_FROM_PCFILEDIR "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" DECREAL_PC_PREFIX_FROM_PCFILEDIR "${DECREAL_PC_PREFIX_FROM_PCFILEDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/decreal.pc.in ${PROJECT_BINARY_DIR}/package/decreal.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/decreal.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
