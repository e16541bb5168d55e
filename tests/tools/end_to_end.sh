#!/bin/sh
# The built decreal, run as a user runs it: output, standard error and exit status.
# usage: end_to_end.sh PATH_TO_DECREAL
tool=$1
failures=0

# expect STATUS EXPECTED_OUTPUT COMMAND...: the command's standard output and status.
expect() {
    status=$1; expected=$2; shift 2
    actual=$("$@" 2>/dev/null); got=$?
    if [ "$got" != "$status" ] || [ "$actual" != "$expected" ]; then
        printf 'FAIL: %s\n  expected status %s, output:\n%s\n  got status %s, output:\n%s\n' "$*" "$status" "$expected" "$got" "$actual"
        failures=$((failures + 1))
    fi
}
# expect_error STATUS PATTERN COMMAND...: the status, and standard error matching the pattern.
expect_error() {
    status=$1; pattern=$2; shift 2
    message=$("$@" 2>&1 >/dev/null); got=$?
    if [ "$got" != "$status" ] || ! printf '%s' "$message" | grep -q -- "$pattern"; then
        printf 'FAIL: %s\n  expected status %s and an error matching %s\n  got status %s: %s\n' "$*" "$status" "$pattern" "$got" "$message"
        failures=$((failures + 1))
    fi
}

expect 0 "1.4142135623731
0.66666666666667" "$tool" eval "SQRT(2)" "2/3"
expect 0 "$(printf '1.4142135623731\n"  3.14"')" sh -c "printf 'SQRT(2)\nTOSTR(3.14159, 6, 2)\n' | '$tool'"
expect 1 "2" sh -c "printf '1/0\n1+1\n' | '$tool' --direct"
expect_error 1 'SQRT(-1): FunctionError (15)' "$tool" eval "SQRT(-1)"
expect_error 1 'column 5' "$tool" eval "1 + * 2"
expect_error 2 "unknown subcommand" "$tool" bogus
expect_error 2 "unknown option" "$tool" eval --bogus 1
expect 0 "C110000000000000  1" "$tool" encode 1
expect_error 1 "not canonical" "$tool" decode C1A0000000000000
expect_error 1 "cannot read" "$tool" dump /nonexistent/file.bin
expect 0 "0  C110000000000000  1
8  3E75000000000000  -2.5" sh -c "printf '1\n-2.5\n' | '$tool' pack | '$tool' dump -"
expect 0 "$("$tool" --version)" "$tool" version
expect 0 "0 C130000000000000
0 3E90000000000000" sh -c "printf 'add C110000000000000 C120000000000000\n\n# note\nneg 1' | '$tool' batch"
# A line too long to hold prints an error in its place; the lines after it still run.
expect 1 "0 C130000000000000
error: line longer than 1048576 bytes
0 3E90000000000000" sh -c "{ echo 'add 1 2'; head -c 2097152 /dev/zero | tr '\0' x; echo; echo 'neg 1'; } | '$tool' batch"
expect 1 "<stdin>:2: -> got error: line longer than 1048576 bytes" \
    sh -c "{ echo 'add 1 2 -> 0 C130000000000000'; head -c 2097152 /dev/zero | tr '\0' x; echo; echo 'neg 1 -> 0 3E90000000000000'; } | '$tool' batch --check"
for c in eval encode decode dump pack functions batch call; do
    "$tool" help "$c" | grep -q "usage: decreal $c" || { echo "FAIL: decreal help $c"; failures=$((failures + 1)); }
done
"$tool" --help | grep -q "subcommands:" || { echo "FAIL: decreal --help"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "all end-to-end checks passed"
exit "$failures"
