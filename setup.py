"""The package decreal built by CMake for the interpreter that runs pip (see pyproject.toml)."""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def version():
    match = re.search(r"project\(decreal VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text())
    return match.group(1)


class CMakeBuild(build_ext):
    """Configures and builds the extension's CMake target for sys.executable, then puts the
    package CMake assembles (modules, extension, stub) where setuptools makes the wheel from."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        jobs = os.environ.get("DECREAL_BUILD_JOBS", str(min(os.cpu_count() or 1, 6)))
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DDECREAL_BUILD_PYTHON=ON", "-DDECREAL_BUILD_TESTS=OFF", f"-DPython_EXECUTABLE={sys.executable}"],
                       check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "decreal_python", "-j", jobs], check=True)
        built = build / "python" / "decreal"
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).parent
        target.mkdir(parents=True, exist_ok=True)
        for item in built.iterdir():
            if item.is_file():
                shutil.copy2(item, target / item.name)


setup(
    version=version(),
    packages=["decreal"],
    package_dir={"decreal": "python/decreal"},
    package_data={"decreal": ["py.typed", "__init__.pyi"]},
    ext_modules=[Extension("decreal._decreal", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    # Apart from a CMake build in build/, which the README's commands make.
    options={"build": {"build_base": "build-pip"}},
    zip_safe=False,
)
