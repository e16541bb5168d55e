"""The README's Python examples run as written and print what the README shows."""

import doctest
import os
import re
import subprocess
import sys

import pytest


def python_section(readme):
    return readme.split("\n## Python\n", 1)[1].split("\n## ", 1)[0]


def tagged_block(text, tag):
    match = re.search(rf"<!-- {tag} -->\n```\w*\n(.*?)```", text, re.S)
    assert match, f"the README has no block tagged {tag}"
    return match.group(1)


@pytest.fixture
def section(source_dir):
    return python_section((source_dir / "README.md").read_text())


def test_the_migration_example_prints_what_the_readme_shows(section, tmp_path):
    (tmp_path / "migration.py").write_text(tagged_block(section, "example-python: migration"))
    run = subprocess.run([sys.executable, "migration.py"], cwd=tmp_path, capture_output=True, text=True, env=os.environ)
    assert run.stderr == ""
    assert run.stdout == tagged_block(section, "output-python: migration")
    assert (tmp_path / "accounts.csv").read_bytes().startswith(b"account,balance,rate\r\n")  # RFC 4180 line ends


def test_the_dask_example_gives_the_bytes_of_one_process(section, tmp_path):
    run = [sys.executable, "-c", tagged_block(section, "example-python: migration")]
    subprocess.run(run, cwd=tmp_path, capture_output=True, check=True, env=os.environ)
    # Not named dask.py, which would stand for the package.
    (tmp_path / "on_a_cluster.py").write_text(tagged_block(section, "example-python: dask"))
    run = subprocess.run([sys.executable, "on_a_cluster.py"], cwd=tmp_path, capture_output=True, text=True, env=os.environ)
    assert run.stdout == tagged_block(section, "output-python: dask"), run.stderr


def test_the_interactive_lines_give_what_the_readme_shows(section):
    session = re.search(r"```python\n(>>> .*?)```", section, re.S).group(1)
    test = doctest.DocTestParser().get_doctest(session, {}, "README", "README.md", 0)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    assert runner.tries >= 4 and runner.failures == 0
