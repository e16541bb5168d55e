"""The scalar module imports and computes without NumPy; the column types then say what to install."""

import json
import subprocess
import sys

# Run first in the child: every import of numpy fails as it does where the package is not installed.
HIDE_NUMPY = """
import sys

class NoNumpy:
    def find_spec(self, name, path=None, target=None):
        if name == "numpy" or name.startswith("numpy."):
            raise ModuleNotFoundError(f"No module named {name!r}", name=name)
        return None

sys.meta_path.insert(0, NoNumpy())
"""

CHILD = """
import json
import decreal
report = {"sum": str(decreal.Real("0.1") + decreal.Real("0.2")), "numpy": "numpy" in sys.modules, "columns": {}}
uses = {
    "RealArray": "decreal.RealArray",
    "read_records": "decreal.read_records",
    "write_records": "from decreal import write_records",
    "pandas": "import decreal.pandas",
    "dask": "import decreal.dask",
}
for name, use in uses.items():
    try:
        exec(use)
        report["columns"][name] = "imported"
    except ImportError as error:
        report["columns"][name] = str(error)
print(json.dumps(report))
"""


def test_scalar_module_imports_without_numpy_and_columns_name_the_package():
    run = subprocess.run([sys.executable, "-c", HIDE_NUMPY + CHILD], capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    report = json.loads(run.stdout)
    assert report["sum"] == "0.3"
    assert report["numpy"] is False
    for name, message in report["columns"].items():
        assert "python3-numpy" in message, (name, message)


def test_unknown_attribute_is_still_an_attribute_error():
    import decreal

    try:
        decreal.no_such_name
    except AttributeError as error:
        assert "no_such_name" in str(error)
    else:
        raise AssertionError("decreal.no_such_name gave a value")
    assert "RealArray" in dir(decreal)
