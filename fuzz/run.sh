#!/usr/bin/env bash
# Builds the harnesses with clang and runs each for a bounded time on a copy of its corpus
# (fuzz/corpus/NAME for build/fuzz_NAME). Exits non-zero on any finding, printing its report;
# the input that caused it is left in BUILD/findings.
# Usage: fuzz/run.sh [BUILD_DIR] [SECONDS_EACH]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}

# The Python binding's harness embeds the distribution's interpreter, which sees Debian's NumPy,
# rather than whichever python3 comes first on PATH; DECREAL_FUZZ_PYTHON names another.
python=${DECREAL_FUZZ_PYTHON:-/usr/bin/python3}
python_arg=()
[ -x "$python" ] && python_arg=(-DPython_EXECUTABLE="$python")
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 "${python_arg[@]}"
cmake --build "$build" -j4

status=0
mkdir -p "$build/findings"
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  if [ ! -x "$build/fuzz_$name" ]; then
    echo "fuzz_$name: not built here (fuzz_python_binding needs Python's development files), skipped"
    continue
  fi
  work="$build/corpus/$name"
  log="$build/$name.log"
  rm -rf "$work"
  mkdir -p "$work"
  cp "$corpus"* "$work"/
  # -timeout: an input that runs for seconds is a hang, not a slow case.
  if "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/findings/$name-" "$work" >"$log" 2>&1; then
    echo "fuzz_$name: $(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*') executions," \
         "$(grep -o 'cov: [0-9]*' "$log" | tail -1)"
  else
    echo "fuzz_$name: FINDING"
    tail -n 60 "$log"
    status=1
  fi
done
exit $status
