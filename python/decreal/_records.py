"""Files of fixed-size records as columns: read_records and write_records over a record layout."""

import collections
import json
import os

from decreal._numpy import np

from decreal import _decreal
from decreal._array import RealArray, WORD
from decreal._decreal import FieldError, Real

_native = _decreal._records

_INTEGERS = {"int8": "<i1", "uint8": "<u1", "int16": "<i2", "uint16": "<u2", "int32": "<i4", "uint32": "<u4"}

# Files are read this many bytes of whole records at a time.
CHUNK_BYTES = 1 << 24

Field = collections.namedtuple("Field", "name offset kind size type gap")
Field.__doc__ = """A field of a record layout: kind is real, int8 ... uint32, bytes or text; a gap
is bytes no named field covers, named gap@OFFSET."""


def _field_error(record, offset, why):
    error = FieldError(f"record {record} at offset {offset}: {why}")
    error.record = record
    error.offset = offset
    return error


class Layout:
    """A record layout, read and checked by the library: its JSON text, a dict of the same
    form, or the path of a JSON file. `fields` holds every byte of a record in one field, the
    gaps between the named fields included."""

    def __init__(self, layout):
        if isinstance(layout, Layout):
            text = layout.json
        elif isinstance(layout, dict):
            text = json.dumps(layout)
        elif isinstance(layout, str) and layout.lstrip().startswith("{"):
            text = layout
        elif isinstance(layout, (str, os.PathLike)):
            with open(layout, encoding="utf-8") as f:
                text = f.read()
        else:
            raise TypeError(f"a record layout is JSON text, a dict or the path of a JSON file, not {type(layout).__name__}")
        self.json = text
        self._native = _native.Layout(text)
        self.stride = self._native.stride
        self.header = self._native.header
        self.fields = [Field(*f) for f in self._native.fields]

    def __repr__(self):
        return f"Layout(stride={self.stride}, header={self.header}, fields={[f.name for f in self.fields]})"

    def records_in(self, size):
        """How many records `size` bytes hold after the header; FieldError for a short last one."""
        if size < self.header:
            raise _field_error(0, 0, f"the header of {self.header} bytes is longer than the {size} bytes there are")
        count, left = divmod(size - self.header, self.stride)
        if left:
            raise _field_error(count, self.header + count * self.stride, f"the last record is short: {left} of {self.stride} bytes")
        return count

    def _view_dtype(self, fields):
        """A NumPy record of the fields NumPy reads as they stand: integers, bytes and gaps."""
        return np.dtype({
            "names": [f.name for f in fields],
            "formats": [_INTEGERS.get(f.kind, f"V{f.size}") for f in fields],
            "offsets": [f.offset for f in fields],
            "itemsize": self.stride,
        })


class Records(dict):
    """The columns of a file of records, one per field in the layout's order; `header` holds the
    bytes before the first record, `layout` the Layout."""

    header = b""
    layout = None


class _Reader:
    """Columns being filled, chunk after chunk of records."""

    def __init__(self, layout, count, texts, gaps, errors):
        self.layout = layout
        self.fields = [f for f in layout.fields if gaps or not f.gap]
        self.plain = [f for f in self.fields if f.kind not in ("real", "text") or (f.kind == "text" and texts == "bytes")]
        self.view = layout._view_dtype(self.plain) if self.plain else None
        self.texts = texts
        self.errors = errors
        self.columns = {}
        self.status = {}
        for f in self.fields:
            if f.kind == "real":
                self.columns[f.name] = np.empty(count, WORD)
                self.status[f.name] = np.empty(count, np.uint8)
            elif f.kind == "text" and texts == "str":
                self.columns[f.name] = np.empty(count, object)
            elif f.kind in _INTEGERS:
                self.columns[f.name] = np.empty(count, np.dtype(_INTEGERS[f.kind]).newbyteorder("="))
            else:
                self.columns[f.name] = np.empty(count, f"S{f.size}")
        self.problems = []  # (record from the first read, field, why)

    def read(self, buffer, first, count, at):
        """`count` records from byte `first` of `buffer` into the columns at row `at`."""
        if count == 0:
            return
        if self.view is not None:
            records = np.ndarray((count,), self.view, buffer=buffer, offset=first)
            for f in self.plain:
                values = records[f.name]
                self.columns[f.name][at:at + count] = values if f.kind in _INTEGERS else values.view(f"S{f.size}")
        for index, f in enumerate(self.layout.fields):
            if f.kind == "real" and f.name in self.columns:
                _native.gather_reals(buffer, first, self.layout.stride, count, f.offset, self.columns[f.name], self.status[f.name], at)
            elif f.kind == "text" and self.texts == "str" and f.name in self.columns:
                values, problems = self.layout._native.decode_texts(index, buffer, first, count)
                self.columns[f.name][at:at + count] = values
                self.problems.extend((at + k, f, why) for k, why in problems)

    def finish(self, start):
        """The Records, the first failure raised as FieldError unless errors='column'."""
        for f in self.fields:
            if f.kind == "real":
                for k in np.flatnonzero(self.status[f.name]):
                    word = self.columns[f.name][k]
                    real = Real.from_bytes(int(word).to_bytes(8, "big"))
                    self.problems.append((int(k), f, f"{real.describe()} ({int(word):016X})"))
                    if self.errors == "raise":
                        break
        out = Records()
        for f in self.fields:
            column = self.columns[f.name]
            out[f.name] = RealArray.from_words(column) if f.kind == "real" else column
        if self.problems and self.errors == "raise":
            k, f, why = min(self.problems, key=lambda p: (p[0], p[1].offset))
            record = start + k
            raise _field_error(record, self.layout.header + record * self.layout.stride + f.offset, f"field {f.name}: {why}")
        if self.errors == "column":
            messages = np.full(len(next(iter(self.columns.values()), ())), "", dtype=object)
            for k, f, why in sorted(self.problems, key=lambda p: (p[0], p[1].offset)):
                messages[k] = f"{messages[k]}; {f.name}: {why}" if messages[k] else f"{f.name}: {why}"
            out["errors"] = messages
        return out


def _check_options(layout, errors, texts):
    if errors not in ("raise", "column"):
        raise ValueError(f"errors is 'raise' or 'column', not {errors!r}")
    if texts not in ("str", "bytes"):
        raise ValueError(f"texts is 'str' or 'bytes', not {texts!r}")
    if errors == "column" and any(f.name == "errors" for f in layout.fields):
        raise ValueError("errors='column' adds a column 'errors', and the layout has a field of that name")


def read_records(source, layout, *, errors="raise", texts="str", gaps=True, start=0, count=None):
    """The fields of a file of fixed-size records as columns: a Records (a dict) of one NumPy
    array per field, in the layout's order. Reals are RealArrays (the stored words, checked),
    integers NumPy integers, texts str objects (or with texts='bytes' the fixed bytes as they
    stand), bytes:N fields and the gaps (named gap@OFFSET; left out with gaps=False) fixed bytes.

    `source` is bytes or any object of contiguous bytes (bytearray, memoryview, mmap), or the
    path of a file, read in chunks. `start` and `count` choose a range of records. A field that
    does not decode (a real whose bytes are not canonical, a text byte outside ASCII in an
    :ascii field) raises FieldError naming the record, its offset and the bytes; with
    errors='column' the values are kept as they stand (RealArray.canonical shows the reals) and
    a column 'errors' holds, for each record, what did not decode ("" for none).
    """
    layout = Layout(layout)
    _check_options(layout, errors, texts)
    if isinstance(source, (str, os.PathLike)):
        with open(source, "rb") as f:
            total = layout.records_in(os.fstat(f.fileno()).st_size)
            start, count = _range(start, count, total)
            header = f.read(layout.header)
            reader = _Reader(layout, count, texts, gaps, errors)
            per_chunk = max(1, CHUNK_BYTES // layout.stride)
            chunk = bytearray(min(count, per_chunk) * layout.stride)
            f.seek(layout.header + start * layout.stride)
            done = 0
            while done < count:
                n = min(per_chunk, count - done)
                _read_exactly(f, memoryview(chunk)[:n * layout.stride], source)
                reader.read(chunk, 0, n, done)
                done += n
    else:
        try:
            view = memoryview(source).cast("B")
        except TypeError:
            raise TypeError(f"read_records() reads bytes, an object of contiguous bytes or a path, not {type(source).__name__}") from None
        total = layout.records_in(len(view))
        start, count = _range(start, count, total)
        header = bytes(view[:layout.header])
        reader = _Reader(layout, count, texts, gaps, errors)
        reader.read(view, layout.header + start * layout.stride, count, 0)
    out = reader.finish(start)
    out.header = header
    out.layout = layout
    return out


def _range(start, count, total):
    start = int(start)
    if start < 0 or start > total:
        raise ValueError(f"record {start} is not among the {total} records")
    available = total - start
    count = available if count is None else int(count)
    if count < 0 or count > available:
        raise ValueError(f"{count} records from record {start}: there are {total}")
    return start, count


def _read_exactly(f, into, name):
    got = 0
    while got < len(into):
        n = f.readinto(into[got:])
        if not n:
            raise OSError(f"{os.fspath(name)}: the file ended while it was read (did it change?)")
        got += n


def _real_column(values):
    if isinstance(values, RealArray):
        return values
    real_array = getattr(values, "real_array", None)  # a pandas column of dtype decreal
    if isinstance(real_array, RealArray):
        return real_array
    array = np.asarray(values)
    if array.dtype.kind in "SU":
        return RealArray.from_text(array)
    return RealArray(list(values))


def _check_no_extra_columns(columns, layout):
    names = {f.name for f in layout.fields} | {"errors"}
    for name in columns.keys():
        if name not in names:
            raise ValueError(f"the column {name!r} is no field of the layout, so its data would be lost: "
                             "name a field, leave it out, or give extra='ignore'")


def _column_of(columns, f):
    if f.name in columns:
        values = columns[f.name]
        return getattr(values, "array", values)  # a pandas Series: its array
    if f.gap:
        raise ValueError(f"no column for the gap of {f.size} bytes at offset {f.offset} (read_records keeps it as {f.name!r})")
    raise ValueError(f"no column for the field {f.name!r}")


def write_records(columns, layout, target=None, *, errors="raise", header=None, extra="raise"):
    """The records of the columns (a dict or a DataFrame of one column per field, as read_records
    gives them) as bytes, or written to `target` (a path or a binary file). The header is
    `header`, or the columns' own (read_records keeps it). Reals are written as their stored
    bytes; FieldError for one that is not canonical (errors='keep' writes them as they stand),
    an integer outside its field, a text the field cannot hold. A column that names no field
    of the layout raises ValueError, as its data would be lost (extra='ignore' drops it); the
    column 'errors' that read_records(errors='column') adds is not data and is left out.
    """
    layout = Layout(layout)
    if errors not in ("raise", "keep"):
        raise ValueError(f"errors is 'raise' or 'keep', not {errors!r}")
    if extra not in ("raise", "ignore"):
        raise ValueError(f"extra is 'raise' or 'ignore', not {extra!r}")
    if header is None:
        header = columns.header if isinstance(columns, Records) else b""
    header = bytes(header)
    if len(header) != layout.header:
        raise ValueError(f"the layout has a header of {layout.header} bytes, and {len(header)} are given")
    values = {f.name: _column_of(columns, f) for f in layout.fields}
    if extra == "raise":
        _check_no_extra_columns(columns, layout)
    lengths = {len(v) for v in values.values()}
    if len(lengths) > 1:
        raise ValueError(f"the columns have different lengths: {sorted(lengths)}")
    count = lengths.pop() if lengths else 0
    out = bytearray(header + bytes(count * layout.stride))
    first = layout.header
    plain = []

    def fail(k, f, why):
        raise _field_error(k, first + k * layout.stride + f.offset, f"field {f.name}: {why}")

    for index, f in enumerate(layout.fields):
        column = values[f.name]
        if f.kind == "real":
            reals = _real_column(column)
            bad = np.flatnonzero(~reals.canonical)
            if len(bad) and errors == "raise":
                fail(int(bad[0]), f, _form_of(reals[int(bad[0])]))
            _native.scatter_reals(reals.words, out, first, layout.stride, f.offset)
        elif f.kind == "text" and not _is_fixed_bytes(column, f):
            texts = column.tolist() if isinstance(column, np.ndarray) else list(column)
            problems = layout._native.encode_texts(index, texts, out, first)
            if problems:
                fail(problems[0][0], f, problems[0][1])
        else:
            plain.append((f, _plain_column(column, f, fail)))
    if plain and count:
        records = np.ndarray((count,), layout._view_dtype([f for f, _ in plain]), buffer=out, offset=first)
        for f, column in plain:
            records[f.name] = column
    if target is None:
        return bytes(out)
    if hasattr(target, "write"):
        target.write(out)
    else:
        with open(target, "wb") as f:
            f.write(out)
    return None


def _form_of(real):
    return f"{real.describe()} ({bytes(real).hex().upper()})"


def _is_fixed_bytes(column, f):
    return isinstance(column, np.ndarray) and column.dtype.kind in "SV" and column.dtype.itemsize <= f.size


def _plain_column(column, f, fail):
    """An integer, bytes or gap column as NumPy writes it into the records, checked first."""
    if f.kind in _INTEGERS:
        array = np.asarray(column)
        if array.dtype.kind not in "iub":
            if array.dtype == object and all(isinstance(v, int) for v in array):
                array = array.astype(np.int64)
            else:
                fail(0, f, f"an integer field takes integers, not {array.dtype}")
        info = np.iinfo(_INTEGERS[f.kind])
        outside = np.flatnonzero((array < info.min) | (array > info.max))
        if len(outside):
            fail(int(outside[0]), f, f"{array[outside[0]]} is outside {f.kind} ({info.min} to {info.max})")
        return array
    if _is_fixed_bytes(column, f):
        # NumPy's fixed bytes: a value shorter than the field is its bytes and zeros after them.
        return column.astype(f"S{f.size}").view(f"V{f.size}")
    items = list(column)
    for k, item in enumerate(items):
        if not isinstance(item, (bytes, bytearray)) or len(item) != f.size:
            fail(k, f, f"a field of {f.size} bytes takes {f.size} bytes, not {item!r:.40}")
    return np.frombuffer(b"".join(items), f"V{f.size}") if items else np.empty(0, f"V{f.size}")
