#!/usr/bin/env python3
"""read_reals and write_reals on 8 buffers by 8 threads at once against one thread reading them
one after the other: the bulk functions read and check the fields with the GIL released, so
that only the making of the Python objects is serial; then read_records into RealArray columns
and RealArray add, which stay NumPy words. Prints the times and the speedup.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_threads.py [FIELDS_PER_BUFFER]
"""

import random
import sys
import time
from concurrent.futures import ThreadPoolExecutor

import decreal

THREADS = 8


def best_of(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    fields = int(sys.argv[1]) if len(sys.argv) > 1 else 500_000
    rng = random.Random(1)
    sample = [decreal.Real(f"{rng.choice('-+')}0.{rng.randint(1, 10**14 - 1):014d}E{rng.randint(-60, 60)}") for _ in range(1000)]
    buffers = [decreal.write_reals(sample[(k + b) % len(sample)] for k in range(fields)) for b in range(THREADS)]
    # A record of 64 bytes with the field at 4: the reading is mostly the copy and the check.
    padded = [b"".join(b"\xee" * 4 + data[k : k + 8] + b"\xee" * 52 for k in range(0, len(data), 8)) for data in buffers]
    lists = [decreal.read_reals(data) for data in buffers]
    layout = {"stride": 64, "fields": [{"name": "x", "offset": 4, "type": "real"}]}
    columns = [decreal.read_records(data, layout)["x"] for data in padded]
    pairs = [(columns[b], columns[(b + 1) % THREADS]) for b in range(THREADS)]

    with ThreadPoolExecutor(THREADS) as pool:
        rows = [
            ("read_reals, 8-byte records", lambda data: decreal.read_reals(data), buffers),
            ("read_reals, field at 4 of 64", lambda data: decreal.read_reals(data, offset=4, stride=64), padded),
            ("write_reals", decreal.write_reals, lists),
            ("read_records, RealArray column", lambda data: decreal.read_records(data, layout, gaps=False), padded),
            ("read_records, the gaps kept too", lambda data: decreal.read_records(data, layout), padded),
            ("RealArray add", lambda pair: pair[0] + pair[1], pairs),
        ]
        print(f"{THREADS} buffers of {fields} fields, best of 5 runs")
        print(f"{'':32} {'1 thread':>10} {f'{THREADS} threads':>10} {'speedup':>8}")
        for label, work, inputs in rows:
            serial = best_of(5, lambda: [work(x) for x in inputs])
            parallel = best_of(5, lambda: list(pool.map(work, inputs)))
            print(f"{label:32} {serial * 1000:8.1f}ms {parallel * 1000:8.1f}ms {serial / parallel:8.2f}")


if __name__ == "__main__":
    main()
