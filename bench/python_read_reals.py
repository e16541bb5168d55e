#!/usr/bin/env python3
"""Times decreal.read_reals and write_reals over a million fields, and prints the figures.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_read_reals.py [FIELDS]
"""

import random
import sys
import time

import decreal


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    fields = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    rng = random.Random(1)
    sample = [decreal.Real(f"{rng.choice('-+')}0.{rng.randint(1, 10**14 - 1):014d}E{rng.randint(-60, 60)}") for _ in range(1000)]
    reals = [sample[k % len(sample)] for k in range(fields)]
    data = decreal.write_reals(reals)
    records = b"".join(b"\xee" * 4 + data[k : k + 8] + b"\xee" * 12 for k in range(0, len(data), 8))

    read = best_of(5, lambda: decreal.read_reals(data))
    strided = best_of(5, lambda: decreal.read_reals(records, offset=4, stride=24))
    write = best_of(5, lambda: decreal.write_reals(reals))
    text = best_of(3, lambda: [str(x) for x in reals])
    print(f"{fields} fields, best of 5 runs:")
    print(f"  read_reals, 8-byte records:          {read * 1000:8.1f} ms")
    print(f"  read_reals, field at 4 of 24 bytes:  {strided * 1000:8.1f} ms")
    print(f"  write_reals:                         {write * 1000:8.1f} ms")
    print(f"  str() of each:                       {text * 1000:8.1f} ms")


if __name__ == "__main__":
    main()
