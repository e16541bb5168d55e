"""The type stub names what the module has, no more and no less."""

import ast
import types

import pytest

import decreal


@pytest.fixture
def stub(source_dir):
    return ast.parse((source_dir / "python" / "decreal.pyi").read_text())


def public(names):
    return {n for n in names if not n.startswith("_") or n in {"__version__"}}


def test_the_stub_has_every_module_name(stub):
    declared = set()
    for node in stub.body:
        if isinstance(node, (ast.FunctionDef, ast.ClassDef)):
            declared.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            declared.add(node.target.id)
    # The package's modules (decreal.pandas, decreal.dask, once imported) are not names of it.
    names = [n for n in dir(decreal) if not isinstance(getattr(decreal, n), types.ModuleType)]
    assert public(declared) == public(names)


# What every class has, or object gives, and a stub need not repeat.
UNDECLARED = {"__doc__", "__module__", "__init__", "__repr__", "__str__", "__getstate__", "__setstate__", "__reduce__"}


@pytest.mark.parametrize("name", ["Real", "Random", "FormCheck"])
def test_the_stub_has_every_method_and_operator(stub, name):
    cls = next(n for n in stub.body if isinstance(n, ast.ClassDef) and n.name == name)
    declared = {n.name for n in cls.body if isinstance(n, ast.FunctionDef)}
    assert declared - UNDECLARED == set(vars(getattr(decreal, name))) - UNDECLARED


def test_errors_made_by_hand_hold_the_defaults():
    assert decreal.FunctionError("x").code == 15 and decreal.FunctionError("x").value is None
    assert decreal.FieldError("x").record is None
