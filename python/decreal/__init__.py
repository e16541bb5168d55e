"""Packed-decimal reals of 14 digits, computed byte for byte as the legacy library does."""

import importlib

from decreal import _decreal
from decreal._decreal import *  # noqa: F401,F403  (Real, the functions, the errors, ...)

__doc__ = _decreal.__doc__
__version__ = _decreal.__version__

# The column types need NumPy; they are imported when first named, so that the scalar type
# imports without it.
_COLUMNS = {
    "RealArray": "decreal._array",
    "TrueColumns": "decreal._true_values",
    "true_values": "decreal._true_values",
    "Layout": "decreal._records",
    "Records": "decreal._records",
    "read_records": "decreal._records",
    "write_records": "decreal._records",
}


def __getattr__(name):
    module = _COLUMNS.get(name)
    if module is None:
        raise AttributeError(f"module 'decreal' has no attribute {name!r}")
    value = getattr(importlib.import_module(module), name)
    globals()[name] = value
    return value


def __dir__():
    return sorted(set(globals()) | set(_COLUMNS))
