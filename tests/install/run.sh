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
  /^<!-- (example|output|commands|session): [A-Za-z0-9_]+ -->$/ { kind = $2; name = $3; next }
  /^```/ && name != "" && !inside {
    inside = 1
    if (kind == "output:") file = dir "/" name ".out"
    else if (kind == "commands:") file = dir "/" name ".sh"
    else if (kind == "session:") file = dir "/" name ".session"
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
[[ -s "$work/examples/pkgconfig.sh" ]] || fail "the README has no pkg-config commands"
mkdir -p "$work/pc"
cp "$source/tests/install/consumer/consumer.cpp" "$work/pc/app.cpp"
cp "$source/tests/install/consumer/consumer.c" "$work/pc/app.c"
# The README's lines as written, with the prefix and this build's compilers (and sanitizer flags).
sed -e "s|/opt/decreal|$prefix|g" -e "s|^c++ |$cxx $flags |" -e "s|^cc |$cc $flags |" \
  "$work/examples/pkgconfig.sh" >"$work/pc/commands.sh"
(cd "$work/pc" && env -u LD_LIBRARY_PATH bash -euo pipefail commands.sh) || fail "the README's pkg-config commands"
if (cd "$work/pc" && env -u LD_LIBRARY_PATH ./app >/dev/null 2>&1); then
  fail "a program without an rpath found libdecreal.so: the prefix is on the system's path, so the rpath goes untested"
fi

step "a C++ compiler below C++20 is told what it needs"
if "$cxx" -std=c++17 -fsyntax-only "$source/tests/install/consumer/consumer.cpp" "${pc_cflags[@]}" 2>"$work/cxx17.log"; then
  fail "the public header compiled as C++17"
fi
grep -q "needs C++20" "$work/cxx17.log" || { cat "$work/cxx17.log"; fail "no clear message below C++20"; }

step "the README's tool sessions, run with the installed tool"
for session in "$work/examples"/*.session; do
  [[ -e "$session" ]] || continue
  actual=${session%.session}.actual
  : >"$actual"
  while IFS= read -r line; do
    [[ "$line" == '$ ./build/decreal'* ]] || continue
    printf '%s\n' "$line" >>"$actual"
    (cd "$work" && eval "\"\$prefix/bin/decreal\"${line#'$ ./build/decreal'}") >>"$actual" 2>&1 || true
  done <"$session"
  diff -u "$session" "$actual" || fail "the README's session $(basename "$session" .session) prints otherwise"
done

step "one version everywhere"
version=$(pkg-config --modversion decreal)
[[ "$("$prefix/bin/decreal" version)" == "decreal $version" ]] || fail "decreal version: $("$prefix/bin/decreal" version), the package: $version"
grep -q "^This is decreal $version," "$source/README.md" || fail "the README states another version than $version"
(cd "$work/pc" && LD_LIBRARY_PATH="$prefix/lib" ./app | grep -qF "($version)") || fail "decreal_version() is not $version"
[[ -e "$prefix/share/doc/decreal/LICENSE" ]] || fail "the licence is not installed"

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
