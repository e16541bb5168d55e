"""decreal dump --format csv of a large file: constant memory, and every value intact in
Python's csv reader and in sqlite3's .import."""

import csv
import decimal
import os
import random
import shutil
import subprocess
import time

import pytest

RECORDS = 2_000_000
SMALL = 200_000  # long enough a run to be watched
TOOL = os.environ.get("DECREAL_TOOL")

pytestmark = pytest.mark.skipif(not TOOL, reason="DECREAL_TOOL names the built decreal tool")


def numbers(count, seed):
    """Plain decimal numbers of 1 to 14 significant digits across the range, extremes included."""
    rng = random.Random(seed)
    fixed = ["0", "1", "-1", "0." + "0" * 64 + "1", "-" + "9" * 14 + "0" * 49, "9" * 14 + "0" * 49]
    out = fixed[: min(count, len(fixed))]
    while len(out) < count:
        digits = str(rng.randint(1, 10 ** rng.randint(1, 14) - 1))
        value = decimal.Decimal(f"{rng.choice('-+')}{digits}E{rng.randint(-65 - len(digits) + 1, 63 - len(digits))}")
        text = format(value, "f")
        out.append(text + "." if len(text) == 16 and text.isdigit() else text)  # 16 digits alone would be bytes to pack
    return out


def peak_of(pid):
    """The high-water mark of a running process's resident set, in KiB (0 once it is gone)."""
    try:
        with open(f"/proc/{pid}/status") as f:
            return next((int(line.split()[1]) for line in f if line.startswith("VmHWM:")), 0)
    except OSError:
        return 0


def run_measured(args, stdin, stdout):
    """Runs the tool; the peak resident set of the tool itself, in KiB. The rusage of a child
    would count the parent's pages it was forked with; /proc shows the tool's own, watched
    until it ends (the mark only rises, so the last reading is the peak but for its last moments)."""
    process = subprocess.Popen(args, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)
    peak = 0
    while process.poll() is None:
        peak = max(peak, peak_of(process.pid))
        time.sleep(0.005)
    errors = process.stderr.read().decode()
    process.stderr.close()
    assert process.returncode == 0, errors
    return peak


def make_file(directory, count, seed):
    texts = numbers(count, seed)
    (directory / "numbers.txt").write_text("\n".join(texts) + "\n")
    with open(directory / "numbers.txt", "rb") as src, open(directory / "data.bin", "wb") as dst:
        run_measured([TOOL, "pack"], src, dst)
    return texts


def dump_csv(directory):
    with open(directory / "data.bin", "rb") as src, open(directory / "out.csv", "wb") as dst:
        return run_measured([TOOL, "dump", "--format", "csv", str(directory / "data.bin")], src, dst)


@pytest.fixture(scope="module")
def large(tmp_path_factory):
    small = tmp_path_factory.mktemp("small")
    make_file(small, SMALL, 2)
    small_rss = dump_csv(small)
    directory = tmp_path_factory.mktemp("large")
    texts = make_file(directory, RECORDS, 1)
    rss = dump_csv(directory)
    report = os.environ.get("DECREAL_REPORT_DIR")
    line = f"dump --format csv: {RECORDS} records ({RECORDS * 8} bytes) peak RSS {rss} KiB; {SMALL} records {small_rss} KiB\n"
    if report:
        with open(os.path.join(report, "dump_csv_memory.txt"), "w") as f:
            f.write(line)
    return directory, texts, rss, small_rss


def test_memory_does_not_grow_with_the_file(large):
    _, _, rss, small_rss = large
    # 16 MB of records in, about 80 MB of CSV out: neither is held, and ten times the records
    # take no more memory. The bound is the build's: a sanitizer's shadow memory and quarantine
    # take a fixed amount more.
    bound = int(os.environ.get("DECREAL_PEAK_BOUND_KIB", 16 * 1024))
    assert 0 < rss < bound, f"peak RSS {rss} KiB for {RECORDS} records, bound {bound} KiB"
    assert rss < small_rss + 1024, f"peak RSS {rss} KiB for {RECORDS} records, {small_rss} KiB for {SMALL}"


def expected_rows(directory, texts):
    data = (directory / "data.bin").read_bytes()
    assert len(data) == 8 * len(texts)
    for k, text in enumerate(texts):
        yield str(8 * k), data[8 * k : 8 * k + 8].hex().upper(), decimal.Decimal(text)


def test_pythons_csv_reader_gets_every_value(large):
    directory, texts, _, _ = large
    with open(directory / "out.csv", newline="") as f:
        rows = csv.reader(f, strict=True)
        assert next(rows) == ["offset", "hex", "value"]
        count = 0
        for row, (offset, hex_digits, value) in zip(rows, expected_rows(directory, texts)):
            assert row[:2] == [offset, hex_digits] and decimal.Decimal(row[2]) == value, row
            count += 1
        assert count == RECORDS and next(rows, None) is None


@pytest.mark.skipif(shutil.which("sqlite3") is None, reason="sqlite3 (Debian: sqlite3) is not installed")
def test_sqlite_import_gets_every_value(large):
    directory, texts, _, _ = large
    database = directory / "reals.db"
    subprocess.run(["sqlite3", str(database), ".mode csv", f".import {directory / 'out.csv'} reals"], check=True)
    query = "SELECT offset, hex, value, typeof(value) FROM reals ORDER BY rowid"
    with open(directory / "back.csv", "wb") as out:
        subprocess.run(["sqlite3", "-csv", str(database), query], stdout=out, check=True)
    with open(directory / "back.csv", newline="") as f:
        count = 0
        for row, (offset, hex_digits, value) in zip(csv.reader(f), expected_rows(directory, texts)):
            assert row[:2] == [offset, hex_digits] and decimal.Decimal(row[2]) == value and row[3] == "text", row
            count += 1
    assert count == RECORDS
