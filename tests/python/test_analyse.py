"""The analysis from Python against the runner, and the results-only run
against the full run."""

import json
import os
import subprocess

import numpy as np
import pytest

import orvane
from conftest import EXAMPLES, runner
from plot_data import COLUMNS, assert_printed, results_blocks

NAMES = [os.path.basename(e) for e in EXAMPLES]


def run_runner(path):
    done = subprocess.run([runner(), "--json", path], capture_output=True, text=True, timeout=120)
    assert done.returncode in (0, 3), done.stderr
    summary = json.loads(done.stdout)["files"][0]
    with open(summary["plot_data"], "rb") as f:
        return summary, f.read()


@pytest.mark.parametrize("example", EXAMPLES, ids=NAMES)
def test_analyse_equals_the_runner_plot_data(example, example_copy):
    path = example_copy(example)
    summary, plot = run_runner(path)
    results = orvane.Project.open(path).analyse()
    blocks = results_blocks(plot)
    assert results.end == summary["outcome"].replace("completed", "completed")
    assert len(results.sets) == len(summary["sets"]) == len(blocks)
    for s, ran, block in zip(results.sets, summary["sets"], blocks):
        assert s.iteration == ran["iterations"]
        assert s.converged == ran["converged"]
        for k, name in enumerate(COLUMNS):
            assert_printed(getattr(s, name), block["text"][k], f"{os.path.basename(example)} {name}")
    # The run command's plot data is the runner's, byte for byte.
    assert results.plot_data == plot


@pytest.mark.parametrize("example", EXAMPLES, ids=NAMES)
def test_results_only_equals_the_full_run(example, example_copy):
    project = orvane.Project.open(example_copy(example))
    full = project.analyse()
    only = project.analyse_results()
    assert only.end == full.end
    assert [(s.iteration, s.converged, s.off_curve, s.exceeded, s.not_closed) for s in only.sets] == [
        (r["iteration"], r["converged"], r["off_curve"], r["exceeded"], r["not_closed"]) for r in full.run_sets]
    for s, block in zip(only.sets, results_blocks(full.plot_data)):
        for k, name in enumerate(COLUMNS):
            assert_printed(getattr(s, name), block["text"][k], f"{os.path.basename(example)} {name}")
    # The results-only run wrote no report: the full run's is a whole report.
    assert b"END OF ANALYSIS" in full.report.upper() or full.end != "completed"


def test_the_spring_wall_head_moves_as_the_closed_form(spring_wall):
    from conftest import SPRING_WALL, spring_wall_head_flexibility
    s = orvane.Project.open(spring_wall).analyse().sets[0]
    assert s.converged
    expected = SPRING_WALL["P"] * spring_wall_head_flexibility()
    # Finite differences over 40 increments: within a part in a thousand.
    assert s.top_deflection == pytest.approx(expected, rel=1e-3)
    # Above the foot the moment is the head's net force times the lever arm,
    # so the largest one is at the deepest station that has one.
    net = SPRING_WALL["P"] - SPRING_WALL["k"] * s.top_deflection
    moment, depth = s.largest("moment")
    assert depth > 0.9 * SPRING_WALL["L"]
    assert abs(moment) == pytest.approx(net * depth, rel=1e-3)


def test_analyse_from_the_command_line_prints_the_runner_json(example_copy):
    path = example_copy([e for e in EXAMPLES if e.endswith("short-long-term.ov5d")][0])
    summary, _ = run_runner(path)
    done = subprocess.run(["/usr/bin/python3", "-m", "orvane", "analyse", path], capture_output=True, text=True,
                          timeout=120)
    assert done.returncode == 0, done.stderr
    ours = json.loads(done.stdout)["files"][0]
    assert ours["path"] == summary["path"]
    assert len(ours["sets"]) == len(summary["sets"])
    for a, b in zip(ours["sets"], summary["sets"]):
        assert a["iterations"] == b["iterations"] and a["converged"] == b["converged"]
        for name in ("deflection", "moment", "shear"):
            # The runner prints four significant digits.
            assert a[name]["value"] == pytest.approx(b[name]["value"], rel=5e-4)
            assert a[name]["depth"] == b[name]["depth"]
            assert a[name]["unit"] == b[name]["unit"]


@pytest.mark.parametrize("example", EXAMPLES, ids=NAMES)
def test_design_equals_the_runner_design(example, example_copy):
    path = example_copy(example)
    done = subprocess.run([runner(), "--design", "--json", path], capture_output=True, text=True, timeout=120)
    theirs = json.loads(done.stdout)["files"][0]["sets"]
    ours = orvane.Project.open(path).design()
    assert ours["completed"]
    assert len(ours["sets"]) == len(theirs)
    for a, b in zip(ours["sets"], theirs):
        assert a["method"] == b["method"] and a["reason"] == b["reason"]
        for key in ("required_toe_depth", "required_embedment", "support_force", "max_moment"):
            assert a[key] == b[key], key
        if isinstance(b["fs_as_built"], str):  # the runner's words for the end of the range searched
            assert a["fs_as_built"] is None and a["fs_range"] == {">": "above", "<": "below"}[b["fs_as_built"][0]]
        else:
            assert a["fs_as_built"] == b["fs_as_built"]
