#!/usr/bin/env python3
"""decreal.dask on a file of records (10^8 by default, 20 bytes each) with 1, 4 and 8 worker
processes on this machine: read, one column recomputed with the library's arithmetic, written
back in place; the seconds and records per second of each, and whether every run wrote the same
bytes.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_dask_scaling.py [RECORDS [DIR]]
"""

import filecmp
import json
import os
import sys
import tempfile
import time

import numpy as np

import decreal.dask
from decreal import RealArray

LAYOUT = {"stride": 20, "header": 0, "fields": [
    {"name": "account", "offset": 0, "type": "int32"},
    {"name": "balance", "offset": 4, "type": "real"},
    {"name": "rate", "offset": 12, "type": "real"},
]}


def write_file(path, n, chunk=5_000_000):
    rng = np.random.default_rng(5)
    dtype = {"names": ["account", "balance", "rate"], "formats": ["<i4", "V8", "V8"], "offsets": [0, 4, 12], "itemsize": 20}
    with open(path, "wb") as f:
        for first in range(0, n, chunk):
            m = min(chunk, n - first)
            records = np.zeros(m, dtype=dtype)
            records["account"] = np.arange(first, first + m)
            records["balance"] = RealArray.from_pair(rng.integers(-10**12, 10**12, m), -2).words.view("V8")
            records["rate"] = RealArray.from_pair(rng.integers(0, 10**5, m), -6).words.view("V8")
            records.tofile(f)


def run(workers, source, target, layout):
    from distributed import Client, LocalCluster

    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None, local_directory=os.path.dirname(target)) as cluster, Client(cluster):
        start = time.perf_counter()
        frame = decreal.dask.read_records(source, layout, blocksize="64MiB")
        frame["balance"] = frame["balance"] + frame["balance"] * frame["rate"]
        decreal.dask.write_records(frame, layout, target)
        return time.perf_counter() - start


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 100_000_000
    with tempfile.TemporaryDirectory(dir=sys.argv[2] if len(sys.argv) > 2 else None) as work:
        source, layout = os.path.join(work, "accounts.dat"), os.path.join(work, "accounts.json")
        with open(layout, "w") as f:
            json.dump(LAYOUT, f)
        start = time.perf_counter()
        write_file(source, n)
        print(f"{n} records of 20 bytes ({n * 20 / 1e9:.1f} GB) written in {time.perf_counter() - start:.1f} s; "
              f"{os.cpu_count()} CPUs, load {os.getloadavg()[0]:.1f}\n")
        print("| workers | seconds | M records/s | speed-up | same bytes as 1 worker |")
        print("|---:|---:|---:|---:|:-:|")
        first = None
        for workers in (1, 4, 8):
            target = os.path.join(work, f"out{workers}.dat")
            seconds = run(workers, source, target, layout)
            first = first or (seconds, target)
            same = filecmp.cmp(first[1], target, shallow=False)
            print(f"| {workers} | {seconds:.1f} | {n / seconds / 1e6:.2f} | {first[0] / seconds:.2f} | {'yes' if same else 'NO'} |",
                  flush=True)
            if workers != 1:
                os.remove(target)


if __name__ == "__main__":
    main()
