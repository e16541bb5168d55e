"""read_records and write_records: whole records as columns and back, byte for byte."""

import random
import struct

import numpy as np
import pytest

import decreal
from decreal import FieldError, Real, RealArray

ACCOUNTS = {"stride": 20, "header": 0, "fields": [
    {"name": "account", "offset": 0, "type": "int32"},
    {"name": "balance", "offset": 4, "type": "real"},
    {"name": "rate", "offset": 12, "type": "real"},
]}


def accounts(n):
    return b"".join(struct.pack("<i", 1000 + k) + bytes(Real(f"{k}.25")) + bytes(Real(f"-0.0{k % 10}1")) for k in range(n))


def random_word(rng):
    digits = rng.randint(1, 14)
    return bytes(Real(f"{rng.choice('-+')}{rng.randint(10 ** (digits - 1), 10 ** digits - 1)}E{rng.randint(-60, 48)}"))


TEXT_BYTES = {"": range(0x20, 0x100), ":ascii": range(0x20, 0x7F)}


def random_layout(rng):
    """Fields of every type at random offsets, gaps between some of them, a header sometimes."""
    fields, at = [], 0
    for k in range(rng.randint(1, 8)):
        at += rng.choice((0, 0, 1, 3))  # a gap
        kind = rng.choice(["real", "real", "int8", "uint8", "int16", "uint16", "int32", "uint32", "bytes", "text"])
        if kind == "bytes":
            size = rng.randint(1, 6)
            kind = f"bytes:{size}"
        elif kind == "text":
            size = rng.randint(1, 10)
            kind = f"text:{size}" + rng.choice(["", ":ascii", ":zero", ":ascii:zero"])
        else:
            size = {"real": 8, "int8": 1, "uint8": 1, "int16": 2, "uint16": 2}.get(kind, 4)
        fields.append({"name": f"f{k}", "offset": at, "type": kind})
        at += size
    return {"stride": at + rng.choice((0, 0, 2)), "header": rng.choice((0, 0, 5)), "fields": fields}


def random_field(rng, field_type, size):
    if field_type == "real":
        return random_word(rng)
    if field_type.startswith("text"):
        allowed = TEXT_BYTES[":ascii" if ":ascii" in field_type else ""]
        text = bytes(rng.choice(allowed) for _ in range(rng.randint(0, size)))
        return text.rstrip(b" ").ljust(size, b"\0" if ":zero" in field_type else b" ")
    return bytes(rng.randrange(256) for _ in range(size))


def random_file(rng, layout, n):
    parsed = decreal.Layout(layout)
    out = bytearray(bytes(rng.randrange(256) for _ in range(layout["header"])))
    for _ in range(n):
        record = bytearray(parsed.stride)
        for f in parsed.fields:
            record[f.offset:f.offset + f.size] = random_field(rng, f.type, f.size)
        out += record
    return bytes(out)


@pytest.mark.parametrize("seed", range(40))
def test_random_layouts_and_records_round_trip_byte_for_byte(seed, tmp_path):
    rng = random.Random(seed)
    layout = random_layout(rng)
    data = random_file(rng, layout, rng.randint(0, 40))
    columns = decreal.read_records(data, layout)
    assert decreal.write_records(columns, layout) == data
    # The same from a file, read in chunks of a few records, and fixed bytes in place of texts.
    (tmp_path / "f.dat").write_bytes(data)
    decreal._records.CHUNK_BYTES, saved = 3 * decreal.Layout(layout).stride, decreal._records.CHUNK_BYTES
    try:
        from_file = decreal.read_records(tmp_path / "f.dat", layout, texts="bytes")
    finally:
        decreal._records.CHUNK_BYTES = saved
    assert decreal.write_records(from_file, layout) == data
    decreal.write_records(from_file, layout, tmp_path / "g.dat")
    assert (tmp_path / "g.dat").read_bytes() == data


def test_columns_have_numpy_types_and_the_library_values():
    columns = decreal.read_records(memoryview(accounts(3)), ACCOUNTS)
    assert list(columns) == ["account", "balance", "rate"]
    assert columns["account"].dtype == np.int32 and list(columns["account"]) == [1000, 1001, 1002]
    assert isinstance(columns["balance"], RealArray) and list(map(str, columns["balance"])) == ["0.25", "1.25", "2.25"]
    assert list(map(str, columns["rate"] * 100)) == ["-0.1", "-1.1", "-2.1"]


def test_a_range_of_records():
    columns = decreal.read_records(accounts(10), ACCOUNTS, start=4, count=3)
    assert list(columns["account"]) == [1004, 1005, 1006]
    assert decreal.write_records(columns, ACCOUNTS) == accounts(10)[80:140]
    with pytest.raises(ValueError, match="there are 10"):
        decreal.read_records(accounts(10), ACCOUNTS, start=8, count=3)


def test_a_real_that_is_not_canonical_names_its_record_and_is_never_silent():
    data = bytearray(accounts(4))
    data[2 * 20 + 12:2 * 20 + 20] = bytes(8)  # record 2's rate: zeros
    with pytest.raises(FieldError, match=r"record 2 at offset 52: field rate: not canonical: .*\(0000000000000000\)") as failed:
        decreal.read_records(bytes(data), ACCOUNTS)
    assert failed.value.record == 2 and failed.value.offset == 52
    columns = decreal.read_records(bytes(data), ACCOUNTS, errors="column")
    assert list(columns["errors"] == "") == [True, True, False, True] and "rate: not canonical" in columns["errors"][2]
    assert list(columns["rate"].canonical) == [True, True, False, True]
    # Kept as they stand: written back only when asked to, then byte for byte.
    with pytest.raises(FieldError, match="record 2 at offset 52"):
        decreal.write_records(columns, ACCOUNTS)
    assert decreal.write_records(columns, ACCOUNTS, errors="keep") == bytes(data)


def test_a_text_outside_ascii_in_an_ascii_field():
    layout = {"stride": 4, "fields": [{"name": "code", "offset": 0, "type": "text:4:ascii"}]}
    with pytest.raises(FieldError, match="record 1 at offset 4: field code: .*E9"):
        decreal.read_records(b"ABCD" + b"\xe9BC ", layout)
    columns = decreal.read_records(b"ABCD" + b"\xe9BC ", layout, errors="column")
    assert list(columns["code"]) == ["ABCD", b"\xe9BC "] and columns["errors"][0] == ""
    assert decreal.write_records(columns, layout) == b"ABCD\xe9BC "


@pytest.mark.parametrize("data, match", [
    (accounts(2) + b"123", r"record 2 at offset 40: the last record is short: 3 of 20 bytes"),
])
def test_a_short_last_record_is_an_error(data, match, tmp_path):
    with pytest.raises(FieldError, match=match):
        decreal.read_records(data, ACCOUNTS)
    (tmp_path / "short.dat").write_bytes(data)
    with pytest.raises(FieldError, match=match):
        decreal.read_records(tmp_path / "short.dat", ACCOUNTS)


def test_a_column_the_layout_does_not_name_is_refused_not_dropped():
    columns = dict(decreal.read_records(accounts(3), ACCOUNTS))
    noted = dict(columns, note=np.array(["a", "b", "c"], dtype=object))
    with pytest.raises(ValueError, match="the column 'note' is no field of the layout, so its data would be lost"):
        decreal.write_records(noted, ACCOUNTS)
    assert decreal.write_records(noted, ACCOUNTS, extra="ignore") == accounts(3)
    with pytest.raises(ValueError, match="extra is 'raise' or 'ignore'"):
        decreal.write_records(noted, ACCOUNTS, extra="drop")
    # A misspelled field is reported as the field that is missing.
    misspelled = {("rat" if k == "rate" else k): v for k, v in columns.items()}
    with pytest.raises(ValueError, match="no column for the field 'rate'"):
        decreal.write_records(misspelled, ACCOUNTS)
    # The errors column read_records adds is not data.
    checked = decreal.read_records(accounts(3), ACCOUNTS, errors="column")
    assert decreal.write_records(checked, ACCOUNTS) == accounts(3)


def test_the_header_is_kept_and_written_back():
    layout = dict(ACCOUNTS, header=6)
    data = b"HEADER" + accounts(2)
    columns = decreal.read_records(data, layout)
    assert columns.header == b"HEADER" and decreal.write_records(columns, layout) == data
    assert decreal.write_records(dict(columns), layout, header=b"OTHER!") == b"OTHER!" + accounts(2)
    with pytest.raises(ValueError, match="header of 6 bytes"):
        decreal.write_records(dict(columns), layout)


def test_columns_that_cannot_be_written_are_refused():
    columns = dict(decreal.read_records(accounts(3), ACCOUNTS))
    with pytest.raises(FieldError, match=r"record 1 at offset 20: field account: 3000000000 is outside int32"):
        decreal.write_records(dict(columns, account=np.array([1, 3_000_000_000, 2])), ACCOUNTS)
    with pytest.raises(ValueError, match="no column for the field 'rate'"):
        decreal.write_records({k: v for k, v in columns.items() if k != "rate"}, ACCOUNTS)
    with pytest.raises(ValueError, match="different lengths"):
        decreal.write_records(dict(columns, rate=columns["rate"][:2]), ACCOUNTS)
    # Texts of numbers are read as data is: no digit lost.
    assert decreal.write_records(dict(columns, balance=np.array(["0.25", "1.25", "2.25"])), ACCOUNTS) == accounts(3)
    with pytest.raises(ValueError, match="element 0"):
        decreal.write_records(dict(columns, balance=np.array(["0.123456789012345", "1", "2"])), ACCOUNTS)
    text = {"stride": 3, "fields": [{"name": "t", "offset": 0, "type": "text:3"}]}
    with pytest.raises(FieldError, match="record 0 at offset 0: field t"):
        decreal.write_records({"t": ["ABCD"]}, text)
    gap = {"stride": 4, "fields": [{"name": "t", "offset": 0, "type": "text:3"}]}
    with pytest.raises(ValueError, match=r"no column for the gap of 1 bytes at offset 3 \(read_records keeps it as 'gap@3'\)"):
        decreal.write_records({"t": ["ABC"]}, gap)


@pytest.mark.parametrize("layout, match", [
    ({"stride": 10, "fields": [{"name": "a", "offset": 4, "type": "real"}]}, "the record layout: .*"),
    ({"stride": 16, "fields": [{"name": "a", "offset": 0, "type": "real"}, {"name": "b", "offset": 4, "type": "real"}]}, "the record layout: .*"),
    ('{"stride": 8, "fields": [', "the record layout: .*"),
])
def test_bad_layouts_are_refused_with_the_library_message(layout, match):
    with pytest.raises(ValueError, match=match):
        decreal.read_records(b"", layout)


def test_a_layout_from_a_file(tmp_path):
    import json
    (tmp_path / "accounts.json").write_text(json.dumps(ACCOUNTS))
    assert decreal.Layout(tmp_path / "accounts.json").stride == 20
    assert decreal.Layout(str(tmp_path / "accounts.json")).fields[1].name == "balance"
