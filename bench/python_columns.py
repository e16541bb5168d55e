#!/usr/bin/env python3
"""Times RealArray and read_records on one core, each beside its peer on the same machine in the
same run: read_records of real fields beside NumPy's copy of float64 fields out of the same
records, the element-wise sum and product beside NumPy float64, the exact texts beside NumPy's
texts of float64 and str() of Decimal.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_columns.py [ELEMENTS]
"""

import decimal
import os
import sys
import tempfile

import numpy as np

import decreal
from decreal import RealArray
from python_read_reals import best_of  # beside this script


def row(name, count, seconds, peer_name=None, peer_seconds=None):
    rate = count / seconds / 1e6
    line = f"| {name} | {rate:8.1f} |"
    if peer_name:
        line += f" {peer_name} | {count / peer_seconds / 1e6:8.1f} | {peer_seconds / seconds:5.2f} |"
    else:
        line += " | | |"
    print(line, flush=True)


def operands(n, seed):
    """Reals of 1 to 14 digits, both signs, exponents -20 to 20, cycled from 100000."""
    rng = np.random.default_rng(seed)
    digits = rng.integers(1, 15, 100_000)
    mantissas = np.maximum(rng.integers(1, 10**14, 100_000) // 10 ** (14 - digits), 1) * rng.choice([-1, 1], 100_000)
    sample = RealArray.from_pair(mantissas, rng.integers(-20, 20, 100_000) - digits)
    return RealArray.from_words(np.resize(sample.words, n))


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
    os.sched_setaffinity(0, {sorted(os.sched_getaffinity(0))[0]}) if hasattr(os, "sched_setaffinity") else None
    a, b = operands(n, 1), operands(n, 2)
    fa, fb = a.to_float(), b.to_float()
    print(f"{n} elements, one core; M per second, best of 5 (peer: ratio of its time to decreal's)\n")
    print("| decreal | M/s | peer | M/s | peer time / decreal time |")
    print("|---|---:|---|---:|---:|")

    # Records of four reals (32 bytes); NumPy's peer copies four float64 fields out of them.
    records = np.empty(n // 4, dtype={"names": ["a", "b", "c", "d"], "formats": ["V8"] * 4, "offsets": [0, 8, 16, 24], "itemsize": 32})
    for k, name in enumerate("abcd"):
        records[name] = a.words[k::4][: n // 4].view("V8")
    data = records.tobytes()
    layout = {"stride": 32, "fields": [{"name": x, "offset": 8 * k, "type": "real"} for k, x in enumerate("abcd")]}
    floats = np.dtype({"names": list("abcd"), "formats": ["<f8"] * 4, "offsets": [0, 8, 16, 24], "itemsize": 32})
    count = 4 * (n // 4)
    row("read_records, 4 real fields a record (bytes)", count, best_of(5, lambda: decreal.read_records(data, layout)),
        "NumPy: copy 4 float64 fields", best_of(5, lambda: [np.frombuffer(data, floats)[x].copy() for x in "abcd"]))
    with tempfile.NamedTemporaryFile() as f:
        f.write(data)
        f.flush()
        row("read_records, the same from a file (cached)", count, best_of(5, lambda: decreal.read_records(f.name, layout)),
            "NumPy: fromfile, 4 float64 fields", best_of(5, lambda: [np.fromfile(f.name, floats)[x].copy() for x in "abcd"]))

    row("RealArray add", n, best_of(5, lambda: a + b), "NumPy float64 add", best_of(5, lambda: fa + fb))
    row("RealArray multiply", n, best_of(5, lambda: a * b), "NumPy float64 multiply", best_of(5, lambda: fa * fb))
    row("RealArray divide", n, best_of(5, lambda: a / b), "NumPy float64 divide", best_of(5, lambda: fa / fb))
    row("RealArray to_text('S') (bytes)", n, best_of(5, lambda: a.to_text("S")), "NumPy float64 astype('S24')",
        best_of(5, lambda: fa.astype("S24")))
    row("RealArray to_text('U') (str)", n, best_of(5, lambda: a.to_text("U")), "NumPy float64 astype('U24')",
        best_of(5, lambda: fa.astype("U24")))
    few = a[: n // 100]
    decimals = few.to_decimal()
    row("RealArray to_decimal (1 % of them)", len(few), best_of(3, few.to_decimal), "str() of Decimal",
        best_of(3, lambda: [str(d) for d in decimals]))


if __name__ == "__main__":
    main()
