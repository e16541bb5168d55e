"""The pandas type decreal: exact values, the words' order, missing values, the library's digits."""

import decimal
import io
import struct

import numpy as np
import pandas as pd
import pytest

import decreal
import decreal.pandas  # noqa: F401  (registers dtype="decreal")
from decreal import FunctionError, Real, RealArray
from decreal.pandas import RealExtensionArray

LAYOUT = {"stride": 24, "fields": [
    {"name": "account", "offset": 0, "type": "uint16"},
    {"name": "balance", "offset": 4, "type": "real"},
    {"name": "rate", "offset": 12, "type": "real"},
    {"name": "branch", "offset": 20, "type": "text:3"},
]}


def legacy_file(n):
    return b"".join(struct.pack("<H", k) + b"\xab\xcd" + bytes(Real(f"{k}.05")) + bytes(Real(f"0.00{k % 7}5"))
                    + "Zü"[k % 2].encode("cp437") + b"  " + b"\x01" for k in range(n))


@pytest.fixture
def column():
    return pd.Series(["19.99", "0.1", None, "-3", "1E-05"], dtype="decreal")


def test_a_column_prints_the_exact_values(column):
    assert column.dtype.name == "decreal" and isinstance(column.array, RealExtensionArray)
    assert column.to_string() == "0    19.99\n1      0.1\n2     <NA>\n3       -3\n4    1E-05"
    assert list(column.isna()) == [False, False, True, False, False]


def test_arithmetic_is_the_library_s_and_missing_values_stay_missing(column):
    tripled = column * 3 + 1
    expected = [None if x is pd.NA else str(Real(x) * 3 + 1) for x in [Real("19.99"), Real("0.1"), pd.NA, Real(-3), Real("1E-05")]]
    assert [None if x is pd.NA else str(x) for x in tripled] == expected
    assert str((column / 3)[1]) == str(Real("0.1") / 3)
    assert str((1 - column)[0]) == "-18.99" and str((pd.Series(range(5)) + column)[4]) == "4.00001"
    assert list(map(str, abs(-column.dropna()))) == ["19.99", "0.1", "3", "1E-05"]
    with pytest.raises(FunctionError, match="element 0: 19.99 / 0"):
        column / 0
    assert str(column.array.apply("round")[0]) == "20"


def test_sorting_follows_the_values(column):
    assert [str(x) for x in column.sort_values()] == ["-3", "1E-05", "0.1", "19.99", "<NA>"]
    assert [str(x) for x in column.sort_values(ascending=False, na_position="first")] == ["<NA>", "19.99", "0.1", "1E-05", "-3"]
    assert str(column.min()) == "-3" and str(column.max()) == "19.99"
    assert str(column.sum()) == str(Real("19.99") + Real("0.1") + Real(-3) + Real("1E-05"))


def test_concat_take_reindex_and_groupby_keep_the_type(column):
    both = pd.concat([column, column], ignore_index=True)
    assert both.dtype == column.dtype and len(both) == 10 and both.isna().sum() == 2
    assert [str(x) for x in column.take([4, 0])] == ["1E-05", "19.99"]
    assert column.reindex([0, 9]).isna().tolist() == [False, True]
    grouped = pd.Series(["1.5", "2.25", "4"], dtype="decreal").groupby([0, 0, 1]).sum()
    assert grouped.dtype.name == "decreal" and [str(x) for x in grouped] == ["3.75", "4"]
    assert column.value_counts().to_dict()[Real("0.1")] == 1
    assert [str(x) for x in column.fillna(Real(0))] == ["19.99", "0.1", "0", "-3", "1E-05"]


def test_comparisons_give_nullable_booleans(column):
    assert (column > 0).tolist() == [True, True, pd.NA, False, True]
    assert (column == column).tolist() == [True, True, pd.NA, True, True]


def test_csv_round_trip_keeps_every_digit(column):
    text = pd.DataFrame({"n": range(5), "x": column}).to_csv(index=False)
    assert text.splitlines() == ["n,x", "0,19.99", "1,0.1", "2,", "3,-3", "4,1E-05"]
    again = pd.read_csv(io.StringIO(text), dtype={"x": "decreal"})["x"]
    assert again.dtype.name == "decreal" and again.isna().tolist() == column.isna().tolist()
    assert (again.array.real_array.words[~again.isna()] == column.array.real_array.words[~column.isna()]).all()
    assert column.astype(float).iloc[0] == 19.99


@pytest.mark.parametrize("texts, expected", [
    (["1.5", float("nan"), None, pd.NA, "", "-2", np.float64("nan")], ["1.5", None, None, None, None, "-2", None]),
    ([" 2.5 ", "1E-05"], ["2.5", "1E-05"]),
    # Objects a parser does not give: read as their str().
    (["1.5", 7, b"3"], ["1.5", "7", "3"]),
    ([decimal.Decimal("NaN"), pd.NA, 7], [None, None, "7"]),
    ([], []),
])
def test_texts_from_a_parser_are_read_with_their_missing_values(texts, expected):
    column = RealExtensionArray._from_sequence_of_strings(np.array(texts, dtype=object))
    assert [None if x is pd.NA else str(x) for x in column] == expected


@pytest.mark.parametrize("texts, error, message", [
    (["1.5", "abc"], ValueError, "element 1: 'abc' is not a number"),
    (["1", None, "ü1"], ValueError, "element 1: 'ü1' is not a number"),  # counted among the texts
    (["123456789012345"], ValueError, "more than the 14 significant digits"),
    (["1E+70"], OverflowError, "beyond the largest real"),
])
def test_texts_from_a_parser_that_are_not_numbers_are_refused(texts, error, message):
    with pytest.raises(error, match=message):
        RealExtensionArray._from_sequence_of_strings(np.array(texts, dtype=object))


def test_objects_of_a_column_are_reals_and_missing_values(column):
    objects = np.asarray(column.array)
    assert objects.dtype == object and objects[2] is pd.NA
    assert [type(x) for x in objects[[0, 1, 3, 4]]] == [Real] * 4 and str(objects[4]) == "1E-05"
    assert list(column.astype(object)[:2]) == [Real("19.99"), Real("0.1")]
    # A RealArray keeps the bytes it holds, canonical or not.
    kept = np.asarray(RealArray.from_bytes(bytes(Real("1.5")) + bytes(8)))
    assert str(kept[0]) == "1.5" and bytes(kept[1]) == bytes(8) and not kept[1].check_form()


def test_read_records_as_a_frame_and_back_byte_for_byte():
    data = legacy_file(20)
    frame = decreal.pandas.read_records(data, LAYOUT)
    assert list(frame.columns) == ["account", "gap@2", "balance", "rate", "branch", "gap@23"]
    assert str(frame["balance"].dtype) == "decreal" and frame["account"].dtype == np.uint16
    assert frame["branch"].tolist()[:2] == ["Z", "ü"] and frame["gap@2"][0] == b"\xab\xcd"
    frame["balance"] = frame["balance"] * frame["rate"]
    changed = decreal.pandas.write_records(frame, LAYOUT)
    assert decreal.read_records(changed, LAYOUT)["balance"].tobytes() == (RealArray.from_bytes(
        b"".join(bytes(Real(f"{k}.05") * Real(f"0.00{k % 7}5")) for k in range(20)))).tobytes()
    assert decreal.pandas.write_records(decreal.pandas.read_records(data, LAYOUT), LAYOUT) == data


def test_a_column_the_layout_does_not_name_is_refused_unless_dropped_on_purpose():
    data = legacy_file(3)
    frame = decreal.pandas.read_records(data, LAYOUT)
    frame["interest"] = frame["balance"] * frame["rate"]
    with pytest.raises(ValueError, match="the column 'interest' is no field of the layout"):
        decreal.pandas.write_records(frame, LAYOUT)
    assert decreal.pandas.write_records(frame, LAYOUT, extra="ignore") == data


def test_fields_that_do_not_decode_are_missing_with_their_error():
    data = bytearray(legacy_file(3))
    data[24 + 4:24 + 12] = bytes.fromhex("C1AA000000000000")
    frame = decreal.pandas.read_records(bytes(data), LAYOUT, errors="column")
    assert frame["balance"].isna().tolist() == [False, True, False]
    assert "balance: not canonical" in frame["errors"][1] and "C1AA000000000000" in frame["errors"][1]
    with pytest.raises(decreal.FieldError, match="record 1 at offset 28"):
        decreal.pandas.write_records(frame, LAYOUT)
    assert decreal.pandas.write_records(frame, LAYOUT, errors="keep") == bytes(data)
