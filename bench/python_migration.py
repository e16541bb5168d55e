#!/usr/bin/env python3
"""The README's migration example on many records (10^7 by default), then its Dask example on
the files it leaves (a cluster of four worker processes): times each step.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_migration.py [RECORDS]
(it works in a temporary directory)
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

README = pathlib.Path(__file__).resolve().parents[1] / "README.md"


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
    readme = README.read_text()
    example = re.search(r"<!-- example-python: migration -->\n```\w*\n(.*?)```", readme, re.S).group(1)
    on_a_cluster = re.search(r"<!-- example-python: dask -->\n```\w*\n(.*?)```", readme, re.S).group(1)
    example = example.replace("N = 3  # records", f"N = {n}  # records")
    # Each step of the example, timed: the steps are its comment-led paragraphs.
    steps = [s for s in re.split(r"\n(?=# )", example) if s.strip()]
    with tempfile.TemporaryDirectory() as work:
        os.chdir(work)
        scope = {"__name__": "__migration__"}
        print(f"{n} records")
        for step in steps:
            title = step.splitlines()[0]
            if step.lstrip().startswith("import"):
                title = "imports"
            start = time.perf_counter()
            exec(compile(step.replace("print(", "(lambda *a, **k: None)("), "migration", "exec"), scope)
            print(f"{time.perf_counter() - start:8.2f} s  {title}", flush=True)
        with open("on_a_cluster.py", "w") as f:
            f.write(on_a_cluster)
        start = time.perf_counter()
        run = subprocess.run([sys.executable, "on_a_cluster.py"], capture_output=True, text=True, check=True)
        print(f"{time.perf_counter() - start:8.2f} s  the Dask example, 4 workers: {run.stdout.strip()}")
        size = os.path.getsize("accounts.dat")
        print(f"accounts.dat: {size / 1e6:.0f} MB; accounts.new differs in the balances:",
              open("accounts.new", "rb").read() != open("accounts.dat", "rb").read())


if __name__ == "__main__":
    main()
