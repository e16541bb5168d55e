# asm_constants.inc: the constants of platform/host_link.hpp and platform/registers.hpp for nasm,
# generated so that they stand once. asm_constants.cpp is compiled to assembly by the project's
# C++ compiler (any target: nothing is run), and this file, run as a script, turns its
# "->NAME VALUE" lines into "NAME equ VALUE".
#
#   include(platform/asm_constants.cmake)
#   decreal_asm_constants(<dir>)   # writes <dir>/asm_constants.inc; assemble with -I<dir>/
#
#   cmake -DINPUT=asm_constants.s -DOUTPUT=asm_constants.inc -P asm_constants.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  file(STRINGS ${INPUT} lines REGEX "^[ \t]*->[A-Z_0-9]+ -?[0-9]+")
  set(text "; Generated from platform/host_link.hpp and platform/registers.hpp (platform/asm_constants.cpp); do not edit.\n")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*->([A-Z_0-9]+) (-?[0-9]+).*" "\\1 equ \\2" line "${line}")
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${OUTPUT} "${text}")
  return()
endif()

set(_decreal_asm_constants_dir ${CMAKE_CURRENT_LIST_DIR})
function(decreal_asm_constants dir)
  file(MAKE_DIRECTORY ${dir})
  set(source ${_decreal_asm_constants_dir}/asm_constants.cpp)
  cmake_path(GET _decreal_asm_constants_dir PARENT_PATH root)
  # clang's integrated assembler would parse the "->NAME VALUE" lines, which are no instructions.
  set(no_assembler "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(no_assembler -fno-integrated-as)
  endif()
  add_custom_command(OUTPUT ${dir}/asm_constants.inc
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -S ${no_assembler} -I${root} -o ${dir}/asm_constants.s ${source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${dir}/asm_constants.s -DOUTPUT=${dir}/asm_constants.inc
            -P ${_decreal_asm_constants_dir}/asm_constants.cmake
    DEPENDS ${source} ${_decreal_asm_constants_dir}/asm_constants.cmake ${_decreal_asm_constants_dir}/host_link.hpp
            ${_decreal_asm_constants_dir}/registers.hpp
    COMMENT "The host link's constants for the assembly sources")
endfunction()
