#!/usr/bin/env bash
# Line and region coverage that each harness's corpus reaches in the sources it exercises.
# Usage: fuzz/coverage.sh [BUILD_DIR] [CORPUS_ROOT]   (CORPUS_ROOT/NAME for fuzz_NAME; default fuzz/corpus)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz-cov}
root=${2:-fuzz/corpus}

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 -DDECREAL_FUZZ_COVERAGE=ON >/dev/null
cmake --build "$build" -j4 >/dev/null

# The sources each harness is there to exercise.
declare -A sources=(
  [operations]="decimal convert/integer.cpp convert/truncate.cpp convert/random.cpp functions"
  [text_to_number]="convert/text_to_number.cpp"
  [number_to_text]="convert/number_to_text.cpp"
  [batch_line]="batch/batch.cpp"
  [entry_point]="host"
  [real_program]="platform/x86emu_machine.cpp platform/dos.cpp platform/mz_program.cpp platform/sample_host.cpp"
  [expression]="tools/decreal/expression_lexer.cpp tools/decreal/expression_parser.cpp tools/decreal/expression_eval.cpp"
  [call_arguments]="tools/decreal/call_command.cpp"
  [python_binding]="python"
)
for corpus in "$root"/*/; do
  name=$(basename "$corpus")
  profile="$build/$name.profraw"
  LLVM_PROFILE_FILE="$profile" "$build/fuzz_$name" -runs=0 "$corpus" >/dev/null 2>&1
  llvm-profdata-14 merge -sparse "$profile" -o "$build/$name.profdata"
  paths=()
  for s in ${sources[$name]}; do paths+=("$PWD/$s"); done
  llvm-cov-14 report "$build/fuzz_$name" -instr-profile="$build/$name.profdata" "${paths[@]}" | tail -n 1 |
    awk -v n="fuzz_$name" -v k="$(ls "$corpus" | wc -l)" '{print n " (" k " inputs): lines " $10 ", regions " $4 ", branches " $13}'
done
