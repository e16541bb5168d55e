"""NumPy for the column types, or an ImportError that says which package gives it."""

try:
    import numpy
except ImportError as missing:
    raise ImportError(
        "decreal's columns (RealArray, read_records, write_records, decreal.pandas, decreal.dask) "
        "need NumPy: install python3-numpy (the scalar Real works without it)"
    ) from missing

np = numpy
