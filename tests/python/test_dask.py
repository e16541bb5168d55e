"""decreal.dask: partitions of whole records read where they run, and written back in place."""

import json
import os

import dask
import numpy as np
import pytest
from distributed import Client, LocalCluster

import decreal
import decreal.dask
from decreal import RealArray

LAYOUT = {"stride": 20, "header": 0, "fields": [
    {"name": "account", "offset": 0, "type": "int32"},
    {"name": "balance", "offset": 4, "type": "real"},
    {"name": "rate", "offset": 12, "type": "real"},
]}


def write_legacy_file(path, n, seed=5, header=b""):
    """n records of account, balance (cents) and rate (millionths), as the old host wrote them."""
    rng = np.random.default_rng(seed)
    records = np.zeros(n, dtype={"names": ["account", "balance", "rate"], "formats": ["<i4", "V8", "V8"],
                                 "offsets": [0, 4, 12], "itemsize": 20})
    records["account"] = np.arange(n)
    records["balance"] = RealArray.from_pair(rng.integers(-10**12, 10**12, n), -2).words.view("V8")
    records["rate"] = RealArray.from_pair(rng.integers(0, 10**5, n), -6).words.view("V8")
    with open(path, "wb") as f:
        f.write(header)
        records.tofile(f)


def with_interest(columns):
    columns["balance"] = columns["balance"] + columns["balance"] * columns["rate"]
    return columns


@pytest.fixture
def synchronous():
    with dask.config.set(scheduler="synchronous"):
        yield


def test_partitions_are_whole_records_cut_by_the_file_size(tmp_path, synchronous):
    write_legacy_file(tmp_path / "a.dat", 1000)
    frame = decreal.dask.read_records(tmp_path / "a.dat", LAYOUT, blocksize=20 * 300 + 7)
    assert frame.npartitions == 4 and frame.divisions == (0, 300, 600, 900, 999)
    assert str(frame.dtypes["balance"]) == "decreal"
    assert frame.map_partitions(len).compute().tolist() == [300, 300, 300, 100]
    whole = frame.compute()
    assert whole["account"].tolist() == list(range(1000))
    assert whole["balance"].array.real_array.tobytes() == decreal.read_records(tmp_path / "a.dat", LAYOUT)["balance"].tobytes()


def test_writing_back_in_place_with_a_header(tmp_path, synchronous):
    layout = dict(LAYOUT, header=3)
    write_legacy_file(tmp_path / "a.dat", 250, header=b"HDR")
    frame = decreal.dask.read_records(tmp_path / "a.dat", layout, blocksize="1KiB")
    with pytest.raises(ValueError, match="header of 3 bytes"):
        decreal.dask.write_records(frame, layout, tmp_path / "b.dat")
    assert decreal.dask.write_records(frame, layout, tmp_path / "b.dat", header=b"HDR") == 250
    assert (tmp_path / "b.dat").read_bytes() == (tmp_path / "a.dat").read_bytes()
    # Without known divisions the partitions follow one another.
    decreal.dask.write_records(frame.clear_divisions(), layout, tmp_path / "c.dat", header=b"HDR")
    assert (tmp_path / "c.dat").read_bytes() == (tmp_path / "a.dat").read_bytes()


def test_rows_dropped_since_the_read_are_an_error_not_a_shorter_file(tmp_path, synchronous):
    write_legacy_file(tmp_path / "a.dat", 100)
    frame = decreal.dask.read_records(tmp_path / "a.dat", LAYOUT, blocksize=20 * 40)
    with pytest.raises(ValueError, match="does not hold consecutive records"):
        decreal.dask.write_records(frame[frame["account"] % 2 == 0], LAYOUT, tmp_path / "b.dat")
    with pytest.raises(ValueError, match="records 40 to 79 are missing"):
        decreal.dask.write_records(frame[(frame["account"] < 40) | (frame["account"] >= 80)], LAYOUT, tmp_path / "b.dat")


def under_sanitizers():
    return "asan" in os.environ.get("LD_PRELOAD", "")


def test_four_worker_processes_give_the_bytes_of_one_process(tmp_path):
    # Ten million records (200 MB); a tenth of them where the sanitizers slow every step.
    n = 10**6 if under_sanitizers() else 10**7
    write_legacy_file(tmp_path / "accounts.dat", n)
    (tmp_path / "accounts.json").write_text(json.dumps(LAYOUT))
    one = with_interest(decreal.read_records(tmp_path / "accounts.dat", tmp_path / "accounts.json"))
    decreal.write_records(one, LAYOUT, tmp_path / "one.dat")

    with LocalCluster(n_workers=4, threads_per_worker=1, processes=True, host="127.0.0.1", dashboard_address=None,
                      local_directory=str(tmp_path / "workers")) as cluster, Client(cluster):
        frame = decreal.dask.read_records(tmp_path / "accounts.dat", tmp_path / "accounts.json", blocksize=n * 20 // 16)
        assert frame.npartitions >= 16
        decreal.dask.write_records(frame, LAYOUT, tmp_path / "same.dat")
        decreal.dask.write_records(with_interest(frame), LAYOUT, tmp_path / "many.dat")
    assert (tmp_path / "same.dat").read_bytes() == (tmp_path / "accounts.dat").read_bytes()
    assert (tmp_path / "many.dat").read_bytes() == (tmp_path / "one.dat").read_bytes()
    assert (tmp_path / "many.dat").read_bytes() != (tmp_path / "accounts.dat").read_bytes()
