#!/usr/bin/env python3
"""Times the scalar type decreal.Real beside decimal.Decimal on the same values in the same run:
the arithmetic operators, comparison, hashing, text in and out, format() and math.floor.
Prints nanoseconds per call for each and the ratio Real / Decimal.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_scalar.py [CALLS]
"""

import decimal
import sys
import timeit

import decreal

ROWS = [
    ("a + b", "a + b"),
    ("a - b", "a - b"),
    ("a * b", "a * b"),
    ("a / b", "a / b"),
    ("a == b", "a == b"),
    ("a < b", "a < b"),
    ("a + 1", "a + 1"),
    ("-a", "-a"),
    ("hash(a)", "hash(a)"),
    ("str(a)", "str(a)"),
    ("T(text)", "T(text)"),
    ("format(a, '.2f')", "format(a, '.2f')"),
    ("floor(a)", "floor(a)"),
]


def best(statement, names, calls):
    # Real and Decimal alternate run by run, so that both see the same machine.
    return min(timeit.repeat(statement, globals=names, number=calls, repeat=7)) / calls * 1e9


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 200_000
    a_text, b_text = "12345.678901234", "0.98765432109876"
    from math import floor

    real = {"a": decreal.Real(a_text), "b": decreal.Real(b_text), "T": decreal.Real, "text": a_text, "floor": floor}
    dec = {"a": decimal.Decimal(a_text), "b": decimal.Decimal(b_text), "T": decimal.Decimal, "text": a_text, "floor": floor}
    print(f"{'operation':<18} {'Real ns':>9} {'Decimal ns':>11} {'Real/Decimal':>13}")
    for label, statement in ROWS:
        r = best(statement, real, calls)
        d = best(statement, dec, calls)
        print(f"{label:<18} {r:9.1f} {d:11.1f} {r / d:13.2f}")


if __name__ == "__main__":
    main()
