# Real-mode code for DECREAL.EXE from Debian's g++-multilib: 32-bit instructions in 16-bit
# segments (-m16), so the program needs a 386 or later. Freestanding: no C or C++ runtime, no
# libgcc (its 64-bit divisions are protected-mode code; division.c has real-mode ones).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# -Os keeps the code within one 64 KiB segment; -O2 does not fit.
set(_decreal_dos16_flags "-m16 -march=i386 -Os -ffreestanding -fno-pic -fno-pie -fno-stack-protector -fcf-protection=none")
string(APPEND _decreal_dos16_flags " -fno-asynchronous-unwind-tables -fno-unwind-tables -ffunction-sections -fdata-sections")
# The block functions must not become calls of themselves.
string(APPEND _decreal_dos16_flags " -fno-tree-loop-distribute-patterns")
set(CMAKE_C_FLAGS_INIT "${_decreal_dos16_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_decreal_dos16_flags} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m16 -nostdlib -static -no-pie")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
