import os
import pathlib

import pytest


def real_of(hex_digits):
    """The Real stored in the bytes given as 16 hex digits."""
    import decreal

    return decreal.Real.from_bytes(bytes.fromhex(hex_digits))


@pytest.fixture
def source_dir():
    return pathlib.Path(os.environ.get("DECREAL_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))


@pytest.fixture
def tool():
    path = os.environ.get("DECREAL_TOOL")
    if not path:
        pytest.skip("DECREAL_TOOL names the built decreal tool")
    return path
