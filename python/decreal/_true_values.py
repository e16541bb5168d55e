"""The true values of columns: decreal.true_values(op, *operands) over RealArrays."""

from decreal._numpy import np

from decreal._array import RealArray
from decreal._decreal import true_value


class TrueColumns:
    """The library's results of an operation over columns beside their true values, one element
    each (see decreal.true_value for the meaning of every column)."""

    __slots__ = ("legacy", "true", "exact", "absolute", "units", "relative", "rounding", "why")

    def __init__(self, reports):
        self.legacy = np.array([r.legacy for r in reports] + [None], dtype=object)[:-1]
        self.true = np.array([r.true for r in reports] + [None], dtype=object)[:-1]
        self.exact = np.array([r.exact for r in reports], dtype=bool)
        self.absolute = np.array([np.nan if r.absolute is None else r.absolute for r in reports], dtype=np.float64)
        self.units = np.array([np.nan if r.units is None else r.units for r in reports], dtype=np.float64)
        self.relative = np.array([np.nan if r.relative is None else r.relative for r in reports], dtype=np.float64)
        self.rounding = np.array([r.rounding for r in reports], dtype=object)
        self.why = np.array([r.why for r in reports], dtype=object)

    def __len__(self):
        return len(self.units)

    def __repr__(self):
        return f"TrueColumns({len(self)} elements, max |units| {np.nanmax(np.abs(self.units), initial=0):.4G})"


def true_values(op, *operands):
    """true_values(op, *operands): decreal.true_value element by element over columns.

    Each operand is a RealArray (or a sequence of operands true_value takes), or a single operand
    that stands for every element; the columns have one length. Returns a TrueColumns whose
    `units`, `relative` and `absolute` are float64 arrays (NaN where there is nothing to compare),
    `legacy` and `true` object arrays (Real, int or str; decimal.Decimal; None where there is none)
    and `rounding` the words true_value gives.
    """
    columns = [list(o) if isinstance(o, (RealArray, list, tuple, np.ndarray)) else None for o in operands]
    lengths = {len(c) for c in columns if c is not None}
    if len(lengths) > 1:
        raise ValueError(f"the columns have different lengths: {sorted(lengths)}")
    n = lengths.pop() if lengths else 1
    reports = [
        true_value(op, *(c[k] if c is not None else o for c, o in zip(columns, operands)))
        for k in range(n)
    ]
    return TrueColumns(reports)
