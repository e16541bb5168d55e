"""read_reals and write_reals over buffers of fixed-length records."""

import mmap

import pytest

import decreal
from decreal import Real

ONE, MINUS_HALF, BAD = bytes.fromhex("C110000000000000"), bytes.fromhex("3F50000000000000"), bytes.fromhex("C1A0000000000000")


def records(*fields, width=20, at=4):
    """Records of `width` bytes with each field at offset `at`, the other bytes 0xEE."""
    out = bytearray()
    for field in fields:
        record = bytearray(b"\xee" * width)
        record[at : at + 8] = field
        out += record
    return bytes(out)


def test_write_then_read_is_the_same_reals():
    reals = [Real(1), Real("-2.5"), Real("1E-64"), Real("9.9999999999999E+62"), Real()]
    data = decreal.write_reals(reals)
    assert isinstance(data, bytes) and len(data) == 40
    assert data[:8] == ONE
    assert decreal.read_reals(data) == reals
    assert decreal.write_reals(iter(reals)) == data  # any iterable


@pytest.mark.parametrize("kind", [bytes, bytearray, memoryview])
def test_fields_inside_records_of_any_buffer(kind):
    data = kind(records(ONE, MINUS_HALF, ONE))
    assert [str(x) for x in decreal.read_reals(data, offset=4, stride=20)] == ["1", "-0.5", "1"]
    assert [str(x) for x in decreal.read_reals(data, offset=24, stride=20, count=1)] == ["-0.5"]
    assert decreal.read_reals(data, offset=4, stride=20, count=0) == []


def test_an_mmap_of_a_file(tmp_path):
    path = tmp_path / "records.bin"
    path.write_bytes(records(ONE, MINUS_HALF))
    with open(path, "rb") as f, mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as view:
        assert [str(x) for x in decreal.read_reals(view, offset=4, stride=20)] == ["1", "-0.5"]


def test_the_buffer_is_free_again_after_reading():
    data = bytearray(ONE * 2)
    decreal.read_reals(data)
    data += ONE  # would fail while the buffer is still exported
    assert len(decreal.read_reals(data)) == 3


SHORT_OR_BAD = [
        (ONE + ONE[:5], {}, 1, 8, "short: 5 of 8"),
        (records(ONE, ONE)[:30], {"offset": 4, "stride": 20}, 1, 24, "short: 6 of 8"),
        (records(ONE, ONE)[:36], {"offset": 4, "stride": 20, "count": 3}, 2, 44, "short: 0 of 8"),
        (ONE * 2, {"count": 3}, 2, 16, "short: 0 of 8"),
        (records(ONE), {"offset": 4, "stride": 20, "count": 2}, 1, 24, "short: 0 of 8"),
        (ONE + BAD, {}, 1, 8, "not canonical: a digit is not decimal"),
        (records(ONE, ONE, BAD), {"offset": 4, "stride": 20}, 2, 44, "not canonical"),
        (bytes(8), {}, 0, 0, "a zero other than the canonical one"),
]


@pytest.mark.parametrize("data, kwargs, record, offset, message", SHORT_OR_BAD, ids=[f"record {c[2]}: {c[4]}" for c in SHORT_OR_BAD])
def test_a_short_or_non_canonical_field_names_its_record_and_offset(data, kwargs, record, offset, message):
    with pytest.raises(decreal.FieldError, match=f"^record {record} at offset {offset}: .*{message}") as caught:
        decreal.read_reals(data, **kwargs)
    assert isinstance(caught.value, ValueError)
    assert (caught.value.record, caught.value.offset) == (record, offset)


def test_a_truncated_record_after_the_last_field_is_not_a_field():
    data = records(ONE, ONE)[:36]  # the second record ends 4 bytes short, after its field
    assert len(decreal.read_reals(data, offset=4, stride=20)) == 2


@pytest.mark.parametrize(
    "kwargs, error, message",
    [
        ({"stride": 7}, ValueError, "stride 7 is below 8"),
        ({"stride": 0}, ValueError, "below 8"),
        ({"offset": -1}, ValueError, "offset is negative"),
        ({"count": -1}, ValueError, "count is negative"),
        ({"offset": 17}, ValueError, "offset 17 is past the end of the buffer \\(16 bytes\\)"),
        ({"stride": 2**70}, ValueError, "stride is too large"),
        ({"count": 2**62}, decreal.FieldError, "record 2 at offset 16"),
    ],
)
def test_bad_bounds_are_refused(kwargs, error, message):
    with pytest.raises(error, match=message):
        decreal.read_reals(ONE * 2, **kwargs)


@pytest.mark.parametrize("source", ["C110000000000000", [ONE], 8])
def test_read_needs_a_byte_buffer(source):
    with pytest.raises(TypeError, match="contiguous bytes"):
        decreal.read_reals(source)


def test_read_refuses_a_buffer_with_gaps():
    with pytest.raises(TypeError):
        decreal.read_reals(memoryview(ONE * 4)[::2])


def test_write_refuses_non_canonical_reals_and_other_items():
    with pytest.raises(decreal.FieldError, match="^record 1 at offset 8: not canonical") as caught:
        decreal.write_reals([Real(1), Real.from_bytes(BAD)])
    assert (caught.value.record, caught.value.offset) == (1, 8)
    with pytest.raises(TypeError, match="item 1 is of type str, not Real"):
        decreal.write_reals([Real(1), "2"])


@pytest.mark.parametrize("name", ["offset", "stride", "count"])
@pytest.mark.parametrize("value", ["2", b"2", Real(2), 1.9, 8.0, None])
def test_counts_and_positions_are_integers_only(name, value):
    if value is None and name == "count":
        return  # no count: every record
    with pytest.raises(TypeError, match=f"{name} is an integer"):
        decreal.read_reals(ONE * 2, **{name: value})


def test_counts_and_positions_take_numpy_integers():
    numpy = pytest.importorskip("numpy")
    assert decreal.read_reals(records(ONE, MINUS_HALF), offset=numpy.int64(4), stride=numpy.uint8(20), count=numpy.int32(1)) == [Real(1)]


def test_fields_more_than_the_memory_holds_are_a_memory_error(tmp_path):
    import os

    if "asan" in os.environ.get("LD_PRELOAD", ""):
        pytest.skip("the sanitizers' allocator reports a request this large instead of refusing it")
    path = tmp_path / "sparse.bin"
    with open(path, "wb") as f:
        try:
            f.truncate(2**42)  # 4 TiB of holes: 2^39 fields
        except OSError:
            pytest.skip("the file system holds no file this large")
    with open(path, "rb") as f, mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ) as view:
        with pytest.raises(MemoryError):
            decreal.read_reals(view)


def test_threads_read_their_own_buffers_at_once():
    from concurrent.futures import ThreadPoolExecutor

    buffers = [decreal.write_reals([Real(k), Real(-k)] * 5000) for k in range(8)]
    with ThreadPoolExecutor(8) as pool:
        results = list(pool.map(decreal.read_reals, buffers))
        assert all(r == [Real(k), Real(-k)] * 5000 for k, r in enumerate(results))
        assert list(pool.map(decreal.write_reals, results)) == buffers
