# DECREAL.EXE from the main build: dos16/ built as a project of its own with
# toolchain.cmake, so that it keeps its compiler and flags whatever the main build uses.
#
# Sets, where the program can be built (nasm found, g++ -m16 compiles):
#   DECREAL_DOS_PROGRAM  the full path of DECREAL.EXE
#   DECREAL_DOS_MAP      the linker map beside it
#   DECREAL_DOS_HOST     the full path of DECHOST.COM, the example host in 8086 assembly
#   targets decreal_dos_program and decreal_dos_host, which build them; tests that run the
#   program depend on them.
include(ExternalProject)

option(DECREAL_BUILD_DOS "Build DECREAL.EXE, the library as a DOS program (needs g++-multilib and nasm)" ON)

function(_decreal_dos_toolchain_works result)
  find_program(_decreal_nasm nasm)
  find_program(_decreal_gxx g++)
  set(${result} OFF PARENT_SCOPE)
  if(NOT _decreal_nasm OR NOT _decreal_gxx)
    return()
  endif()
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/dos16-probe.cpp)
  file(WRITE ${probe} "#include <cstdint>\nstd::uint16_t Probe(std::uint16_t x) { return x + 1; }\n")
  execute_process(COMMAND ${_decreal_gxx} -m16 -ffreestanding -std=c++20 -c ${probe} -o ${probe}.o
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(NOT failed)
    set(${result} ON PARENT_SCOPE)
  endif()
endfunction()

if(DECREAL_BUILD_DOS)
  _decreal_dos_toolchain_works(_decreal_dos_ok)
  if(NOT _decreal_dos_ok)
    message(STATUS "decreal: DECREAL.EXE is not built (needs nasm and g++ -m16, from g++-multilib)")
  else()
    set(_dos_dir ${PROJECT_BINARY_DIR}/dos16)
    set(DECREAL_DOS_PROGRAM ${_dos_dir}/DECREAL.EXE)
    set(DECREAL_DOS_MAP ${_dos_dir}/decreal.map)
    ExternalProject_Add(decreal_dos_program
      SOURCE_DIR ${PROJECT_SOURCE_DIR}/dos16
      BINARY_DIR ${_dos_dir}
      CMAKE_ARGS --toolchain ${PROJECT_SOURCE_DIR}/dos16/toolchain.cmake -DDECREAL_WERROR=${DECREAL_WERROR}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${DECREAL_DOS_PROGRAM} ${DECREAL_DOS_MAP}
      USES_TERMINAL_BUILD OFF)

    set(_host_source ${PROJECT_SOURCE_DIR}/dos16/host/dechost.asm)
    set(_host_dir ${PROJECT_BINARY_DIR}/dos16_host)
    include(${PROJECT_SOURCE_DIR}/platform/asm_constants.cmake)
    decreal_asm_constants(${_host_dir})
    set(DECREAL_DOS_HOST ${_dos_dir}/DECHOST.COM)
    add_custom_command(OUTPUT ${DECREAL_DOS_HOST}
      COMMAND ${_decreal_nasm} -f bin -I${_host_dir}/ -I${PROJECT_SOURCE_DIR}/ -o ${DECREAL_DOS_HOST} ${_host_source}
      DEPENDS ${_host_source} ${_host_dir}/asm_constants.inc ${PROJECT_SOURCE_DIR}/platform/entry_call.inc
      COMMENT "DECHOST.COM")
    add_custom_target(decreal_dos_host ALL DEPENDS ${DECREAL_DOS_HOST})

    # The host's source with what it includes, so that it assembles there with -I<that folder>/.
    install(FILES ${DECREAL_DOS_PROGRAM} ${DECREAL_DOS_HOST} ${_host_source} ${_host_dir}/asm_constants.inc
      DESTINATION ${CMAKE_INSTALL_DATADIR}/decreal/dos)
    install(FILES ${PROJECT_SOURCE_DIR}/platform/entry_call.inc DESTINATION ${CMAKE_INSTALL_DATADIR}/decreal/dos/platform)
  endif()
endif()
