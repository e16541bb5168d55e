#!/usr/bin/env bash
# Installs the build into a fresh prefix, then builds and runs outside consumers against it:
# through the CMake package (C++ and C, shared and static) and through pkg-config (C++ and C),
# together with the examples of the README, whose printed output must match the README's.
# usage: run.sh BUILD_DIR SOURCE_DIR WORK_DIR SANITIZE(ON|OFF) CXX CC
set -euo pipefail
build=$1 source=$2 work=$3 sanitize=$4 cxx=$5 cc=$6

flags=""
if [[ "$sanitize" == "ON" ]]; then flags="-fsanitize=address,undefined -fno-sanitize-recover=all"; fi

step() { echo "== $*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/examples"
prefix=$work/prefix

step "install into $prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
for f in bin/decreal include/decreal/decreal.hpp include/decreal.h lib/libdecreal.a lib/libdecreal.so \
         lib/cmake/decreal/decreal-config.cmake lib/pkgconfig/decreal.pc; do
  [[ -e "$prefix/$f" ]] || fail "not installed: $f"
done
"$prefix/bin/decreal" version >/dev/null || fail "the installed tool does not run"

step "extract the README's examples"
awk -v dir="$work/examples" '
  /^<!-- (example|output): [A-Za-z0-9_]+ -->$/ { kind = $2; name = $3; next }
  /^```/ && name != "" && !inside {
    inside = 1
    if (kind == "output:") file = dir "/" name ".out"
    else file = dir "/" name "." ($0 == "```c" ? "c" : "cpp")
    printf "" > file
    next
  }
  /^```/ && inside { inside = 0; close(file); name = ""; next }
  inside { print > file }
' "$source/README.md"
ls "$work/examples"/*.c* >/dev/null 2>&1 || fail "the README holds no tagged example"

step "CMake package: C++ and C"
cmake -S "$source/tests/install/consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" -DEXAMPLES_DIR="$work/examples" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/cmake.log" \
  || { cat "$work/cmake.log"; fail "configuring the CMake consumer"; }
cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; fail "building the CMake consumer"; }
cmake -S "$source/tests/install/c_consumer" -B "$work/cmake-c" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/cmake-c.log" \
  || { cat "$work/cmake-c.log"; fail "configuring the C consumer"; }
cmake --build "$work/cmake-c" >>"$work/cmake-c.log" 2>&1 || { cat "$work/cmake-c.log"; fail "building the C consumer"; }
for exe in "$work/cmake"/consumer_* "$work/cmake-c"/consumer_*; do
  "$exe" || fail "$(basename "$exe")"
done

step "only <prefix>/include for a consumer"
[[ ! -e "$prefix/include/decreal/detail" ]] || fail "an internal folder is installed: include/decreal/detail"
ls "$prefix/include/decreal/internal/platform/"*.hpp >/dev/null 2>&1 || fail "the machine headers are not installed"
if grep -rn '#include "' "$prefix/include"; then fail "an installed header includes by a path not from <prefix>/include"; fi

step "pkg-config: C++ and C, as the README builds and runs them"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
pkg-config --exists decreal || fail "pkg-config does not find decreal"
read -r -a pc_cflags <<<"$(pkg-config --cflags decreal)"
[[ ${#pc_cflags[@]} -eq 1 && "$(realpath -m "${pc_cflags[0]#-I}")" == "$(realpath "$prefix/include")" ]] \
  || fail "pkg-config --cflags gives: ${pc_cflags[*]}"
read -r -a pc_libs <<<"$(pkg-config --libs decreal)"
read -r -a extra <<<"-Wall -Wextra -Wpedantic -Werror $flags"
rpath="-Wl,-rpath,$(pkg-config --variable=libdir decreal)"
"$cxx" -std=c++20 "${extra[@]}" "$source/tests/install/consumer/consumer.cpp" "${pc_cflags[@]}" "${pc_libs[@]}" "$rpath" -o "$work/pc_cpp" \
  || fail "compiling the C++ consumer with pkg-config"
"$cc" "${extra[@]}" "$source/tests/install/consumer/consumer.c" "${pc_cflags[@]}" "${pc_libs[@]}" -o "$work/pc_c" \
  || fail "compiling the C consumer with pkg-config"
env -u LD_LIBRARY_PATH "$work/pc_cpp" || fail "pkg-config C++ consumer, linked with an rpath"
if env -u LD_LIBRARY_PATH "$work/pc_c" >/dev/null 2>&1; then fail "the C consumer without an rpath ran: the prefix is a system one?"; fi
LD_LIBRARY_PATH="$prefix/lib" "$work/pc_c" || fail "pkg-config C consumer, run with LD_LIBRARY_PATH"

step "a C++ compiler below C++20 is told what it needs"
if "$cxx" -std=c++17 -fsyntax-only "$source/tests/install/consumer/consumer.cpp" "${pc_cflags[@]}" 2>"$work/cxx17.log"; then
  fail "the public header compiled as C++17"
fi
grep -q "needs C++20" "$work/cxx17.log" || { cat "$work/cxx17.log"; fail "no clear message below C++20"; }

step "the README's examples"
count=0
for exe in "$work/cmake"/example_*; do
  name=${exe##*/example_}
  "$exe" >"$work/examples/$name.actual" || fail "example $name exits with an error"
  if [[ -e "$work/examples/$name.out" ]]; then
    diff -u "$work/examples/$name.out" "$work/examples/$name.actual" || fail "example $name prints other than the README says"
  fi
  count=$((count + 1))
done
((count > 0)) || fail "no example was built"
echo "install test: $count README examples and 6 consumers ran"
