"""Packed-decimal reals of 14 digits, computed byte for byte as the legacy library does."""

from decreal import _decreal
from decreal._decreal import *  # noqa: F401,F403  (Real, the functions, the errors, ...)
from decreal._array import RealArray
from decreal._true_values import TrueColumns, true_values
from decreal._records import Layout, Records, read_records, write_records

__doc__ = _decreal.__doc__
__version__ = _decreal.__version__
