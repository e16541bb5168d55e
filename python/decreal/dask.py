"""Files of records on Dask: partitions that are byte ranges of whole records, read where they
run and written back in place.

    import decreal.dask
    frame = decreal.dask.read_records("accounts.dat", "accounts.json", blocksize=64 << 20)
    frame["balance"] = frame["balance"] * frame["rate"]
    decreal.dask.write_records(frame, "accounts.json", "accounts.new")

The number of records comes from the file's size, so no pass over the data is needed to cut it:
partition k holds the records from k * (blocksize // stride), and its index is their numbers.
"""

import json
import os

from decreal._numpy import np  # first: without NumPy, the error names its package

import dask
import dask.dataframe as dd
from dask.dataframe.extensions import make_array_nonempty, make_scalar

import decreal.pandas as _pandas
from decreal._decreal import Real
from decreal._records import Layout

__all__ = ["read_records", "write_records"]


@make_array_nonempty.register(_pandas.RealDtype)
def _nonempty_reals(dtype):
    return _pandas.RealExtensionArray._from_sequence([Real(1), Real("0.5")])


@make_scalar.register(_pandas.RealDtype.type)
def _scalar_real(x):
    return Real(1)


def _partition(path, layout_json, start, count, options):
    frame = _pandas.read_records(path, layout_json, start=start, count=count, **options)
    frame.index = np.arange(start, start + count)
    return frame


def _block_records(blocksize, stride):
    if isinstance(blocksize, str):
        from dask.utils import parse_bytes

        blocksize = parse_bytes(blocksize)
    if int(blocksize) <= 0:
        raise ValueError(f"blocksize is a positive number of bytes, not {blocksize}")
    return max(1, int(blocksize) // stride)


def read_records(path, layout, blocksize="64MiB", **options):
    """A Dask DataFrame of the records of the file at `path` (the columns of
    decreal.pandas.read_records, the same options), cut into partitions of whole records of
    about `blocksize` bytes (an int or a text such as "64MiB"); the index is the records'
    numbers, and the divisions are known."""
    layout = Layout(layout)
    path = os.fspath(path)
    total = layout.records_in(os.path.getsize(path))
    per = _block_records(blocksize, layout.stride)
    starts = list(range(0, total, per)) or [0]
    meta = _partition(path, layout.json, 0, 0, options)
    parts = [dask.delayed(_partition)(path, layout.json, s, min(per, total - s), options) for s in starts]
    divisions = starts + [max(total - 1, 0)]
    return dd.from_delayed(parts, meta=meta, divisions=divisions, verify_meta=False)


def _without_header(layout):
    described = json.loads(layout.json)
    described["header"] = 0
    return json.dumps(described)


def _write_partition(frame, layout_json, path, header, first, errors, extra):
    """Writes one partition's records at their place in the file: from record `first`, or where
    its index (the records' numbers) says. Gives (first record, count)."""
    layout = Layout(layout_json)
    if first is None:
        first = int(frame.index[0]) if len(frame) else 0
        if len(frame) and not np.array_equal(np.asarray(frame.index), np.arange(first, first + len(frame))):
            raise ValueError(f"the partition from record {first} does not hold consecutive records: rows were "
                             "dropped, added or moved since the file was read")
    data = _pandas.write_records(frame, _without_header(layout), header=b"", errors=errors, extra=extra)
    with open(path, "r+b") as f:
        f.seek(header + first * layout.stride)
        f.write(data)
    return first, len(frame)


def write_records(frame, layout, path, *, header=None, errors="raise", extra="raise"):
    """Writes the records of a Dask DataFrame (columns as decreal.dask.read_records gives them)
    to the file at `path`, each partition by the worker that computes it, at its place: where
    the index (the records' numbers) puts it when the divisions are known, else after the
    records of the partitions before it. `header` holds the bytes before the first record
    when the layout has them. The records written must be exactly records 0 to N - 1, each
    once; otherwise, as for any error, an exception is raised and the file is incomplete.
    A column that names no field raises ValueError unless extra='ignore' (decreal.write_records)."""
    layout = Layout(layout)
    header = b"" if header is None and layout.header == 0 else header
    if header is None or len(header) != layout.header:
        raise ValueError(f"the layout has a header of {layout.header} bytes: give them as header=")
    path = os.fspath(path)
    with open(path, "wb") as f:
        f.write(bytes(header))
    parts = frame.to_delayed()
    if frame.known_divisions:
        firsts = [None] * len(parts)
    else:
        lengths = frame.map_partitions(len).compute()
        firsts = list(np.cumsum([0] + list(lengths))[:-1])
    written = dask.compute(*[dask.delayed(_write_partition)(part, layout.json, path, layout.header,
                                                            None if first is None else int(first), errors, extra)
                             for part, first in zip(parts, firsts)])
    at = 0
    for first, count in sorted(w for w in written if w[1]):
        if first != at:
            raise ValueError(f"records {at} to {first - 1} are missing, or written twice, in the partitions")
        at += count
    with open(path, "r+b") as f:
        f.truncate(layout.header + at * layout.stride)
    return at
