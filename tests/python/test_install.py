"""cmake --install puts the package, its extension and its stub where the interpreter imports them."""

import os
import pathlib
import subprocess
import sys

import pytest


def test_the_installed_module_imports_from_its_site_directory(tmp_path):
    build = os.environ.get("DECREAL_BUILD_DIR")
    if not build:
        pytest.skip("DECREAL_BUILD_DIR names the build tree")
    subprocess.run(["cmake", "--install", build, "--prefix", str(tmp_path)], check=True, capture_output=True)
    site = tmp_path / f"lib/python{sys.version_info.major}.{sys.version_info.minor}"
    site = next(site.glob("*-packages"))
    assert (site / "decreal" / "__init__.pyi").is_file() and (site / "decreal" / "py.typed").is_file()
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env["PYTHONPATH"] = str(site)
    run = subprocess.run(
        [sys.executable, "-c", "import decreal; print(decreal._decreal.__file__); print(decreal.sqrt(2))"],
        env=env, capture_output=True, text=True, check=True, cwd=tmp_path,
    )
    where, root = run.stdout.splitlines()
    assert pathlib.Path(where).parent == site / "decreal" and root == "1.4142135623731"
