"""Studies on Dask: samples, reproducibility, a closed-form check, a real
scheduler with a worker lost, and bad input."""

import math
import os
import signal
import socket
import subprocess
import sys
import time

import numpy as np
import pytest

import orvane
from orvane import study
from conftest import EXAMPLES, LOAD, SPRING_WALL, spring_wall_head_flexibility

SOFT_CLAY = [e for e in EXAMPLES if e.endswith("soft-clay-cantilever.ov5d")][0]
THREE_STAGE = [e for e in EXAMPLES if e.endswith("three-stage.ov5d")][0]
EI = "wall_stiffness[1].flexural_stiffness_ei"
COHESION = "soil_layers[1].edit_soil_parameters[1].cohesive_strength"


def soft_clay_study(samples=120, seed=11, path=SOFT_CLAY):
    base = orvane.Project.open(path)
    return study.Study.monte_carlo(path, {
        EI: {"distribution": "lognormal", "mean": base[EI], "sd": 0.2 * base[EI]},
        COHESION: {"distribution": "truncated_normal", "mean": base[COHESION], "sd": 0.15 * base[COHESION],
                   "low": 0.7 * base[COHESION], "high": 1.3 * base[COHESION]},
    }, samples=samples, seed=seed, correlations=[(EI, COHESION, 0.4)],
        criteria=[study.Criterion.of({"not_converged": True}),
                  study.Criterion.of({"output": "top_deflection", "above": base_top(path)})])


def base_top(path):
    return abs(orvane.Project.open(path).analyse_results().sets[0].top_deflection)


# ------------------------------------------------------------------ samples

@pytest.mark.parametrize("spec, mean, sd, low, high", [
    ({"distribution": "normal", "mean": 10.0, "sd": 2.0}, 10.0, 2.0, -math.inf, math.inf),
    ({"distribution": "lognormal", "mean": 10.0, "sd": 3.0}, 10.0, 3.0, 0.0, math.inf),
    ({"distribution": "uniform", "low": 2.0, "high": 8.0}, 5.0, 6.0 / math.sqrt(12), 2.0, 8.0),
    # A normal cut at one standard deviation either side: sd = sqrt(1 - 2 phi(1) / (2 Phi(1) - 1)).
    ({"distribution": "truncated_normal", "mean": 0.0, "sd": 1.0, "low": -1.0, "high": 1.0},
     0.0, math.sqrt(1 - 2 * 0.24197072451914337 / 0.6826894921370859), -1.0, 1.0),
])
def test_samples_follow_their_distribution(spec, mean, sd, low, high):
    s = study.Study.monte_carlo(SOFT_CLAY, {EI: spec}, samples=20000, seed=3)
    x = s.sample_table()[:, 0].astype(float)
    n = len(x)
    assert x.min() >= low and x.max() <= high
    assert abs(x.mean() - mean) < 4 * sd / math.sqrt(n)
    assert abs(x.std(ddof=1) - sd) < 4 * sd / math.sqrt(2 * (n - 1)) * 1.5


def test_correlated_samples_have_the_rank_correlation_of_the_copula():
    rho = 0.6
    s = study.Study.monte_carlo(SOFT_CLAY, {
        EI: {"distribution": "lognormal", "mean": 5.0, "sd": 2.0},
        COHESION: {"distribution": "uniform", "low": 0.0, "high": 1.0}}, samples=20000, seed=5,
        correlations=[(EI, COHESION, rho)])
    t = s.sample_table().astype(float)
    # Spearman's rho of a Gaussian copula: (6 / pi) asin(rho / 2).
    assert study.spearman(t[:, 0], t[:, 1]) == pytest.approx(6 / math.pi * math.asin(rho / 2), abs=0.02)


def test_the_seed_alone_decides_the_samples():
    a = soft_clay_study(seed=4).sample_table()
    b = soft_clay_study(seed=4).sample_table()
    c = soft_clay_study(seed=5).sample_table()
    assert np.array_equal(a, b) and not np.array_equal(a, c)


def test_a_grid_is_every_combination_in_order():
    s = study.Study.grid_study(SOFT_CLAY, {EI: [1.0, 2.0], COHESION: [3.0, 4.0, 5.0]})
    assert s.sample_table().tolist() == [[1.0, 3.0], [1.0, 4.0], [1.0, 5.0], [2.0, 3.0], [2.0, 4.0], [2.0, 5.0]]


@pytest.mark.parametrize("k, n, low, high", [
    (0, 100, 0.0, 0.036994),   # score interval bounds worked by hand
    (50, 100, 0.403832, 0.596168),
])
def test_the_probability_interval_is_the_score_interval(k, n, low, high):
    lo, hi = study.wilson_interval(k, n)
    assert lo == pytest.approx(low, abs=1e-5) and hi == pytest.approx(high, abs=1e-5)


def test_spearman_of_a_monotone_relation_is_one():
    x = np.linspace(1, 10, 50)
    assert study.spearman(x, np.exp(x)) == pytest.approx(1.0)
    assert study.spearman(x, -x ** 3) == pytest.approx(-1.0)


# ------------------------------------------------------------------ running

def test_same_seed_same_table_with_one_or_two_workers_and_any_chunk(client_one, client_two):
    s = soft_clay_study(samples=150)
    runs = [study.run(s, client=client_one, chunk_size=7, progress=False),
            study.run(s, client=client_two, chunk_size=64, progress=False),
            study.run(s, client=client_two, chunk_size=7, progress=False)]
    texts = [r.csv_text() for r in runs]
    assert texts[0] == texts[1] == texts[2]
    df = runs[0].samples
    assert list(df["sample"]) == list(range(150))
    assert (df["end"] == "converged").sum() > 0


def envelope(results, name):
    return max((x.largest(name) for x in results.sets), key=lambda m: abs(m[0]))


@pytest.mark.parametrize("path", [SOFT_CLAY, THREE_STAGE], ids=["one set", "staged"])
def test_a_sample_gives_what_the_same_change_gives_in_python(path, example_copy, client_two):
    copy = example_copy(path)
    base = orvane.Project.open(copy)
    values = [base[EI], 2 * base[EI], 0.5 * base[EI]]
    s = study.Study.grid_study(copy, {EI: values})
    df = study.run(s, client=client_two, progress=False).samples
    for k, value in enumerate(values):
        base[EI] = value
        direct = base.analyse_results()
        assert df["max_moment"][k] == envelope(direct, "moment")[0]
        assert df["max_moment_depth"][k] == envelope(direct, "moment")[1]
        assert df["max_shear"][k] == envelope(direct, "shear")[0]
        assert df["iterations"][k] == sum(x.iteration for x in direct.sets)


def test_normal_load_gives_the_closed_form_normal_head_deflection(spring_wall, client_two):
    mean, sd, n = SPRING_WALL["P"], 0.1 * SPRING_WALL["P"], 2000
    # Intervals at 95 %: one seed in twenty misses either; this one is fixed.
    s = study.Study.monte_carlo(spring_wall, {LOAD: {"distribution": "normal", "mean": mean, "sd": sd}},
                                samples=n, seed=1)
    result = study.run(s, client=client_two, progress=False)
    summary = result.summary()["outputs"]["top_deflection"]
    c = spring_wall_head_flexibility()
    assert summary["count"] == n
    # The analytic mean lies in the Monte Carlo mean's interval; the
    # standard deviation within its own (normal: sd / sqrt(2 (n - 1))).
    low, high = summary["mean_ci95"]
    assert low <= c * mean <= high
    half = 1.96 * summary["sd"] / math.sqrt(2 * (n - 1))
    assert abs(summary["sd"] - c * sd) <= half
    # And sample by sample, the load over the deflection is the flexibility.
    df = result.samples
    ratio = df["top_deflection"].to_numpy(dtype=float) / df[LOAD].to_numpy(dtype=float)
    assert np.allclose(ratio, c, rtol=1e-3)


def test_the_summary_and_the_files(tmp_path, client_two):
    result = study.run(soft_clay_study(samples=60), client=client_two, progress=False)
    csv_path, json_path = result.write(tmp_path / "out")
    import json
    import pandas as pd
    back = pd.read_csv(csv_path)
    assert len(back) == 60 and list(back["sample"]) == list(range(60))
    summary = json.load(open(json_path))
    ok = result.samples[result.samples["end"] == "converged"]
    assert summary["outputs"]["max_moment"]["mean"] == pytest.approx(ok["max_moment"].mean())
    assert summary["outputs"]["max_moment"]["percentiles"]["50"] == pytest.approx(ok["max_moment"].median())
    crit = summary["criteria"][1]
    assert crit["count"] == int((ok["top_deflection"].abs() > crit_limit(result)).sum())
    assert crit["ci95"][0] <= crit["probability"] <= crit["ci95"][1]
    # A stiffer wall moves less: the rank correlation says so.
    assert summary["sensitivities"][EI]["top_deflection"] < 0
    assert not [f for f in os.listdir(tmp_path / "out") if "orvane-tmp" in f]
    result.write_figure(tmp_path / "out" / "moment.png")
    with open(tmp_path / "out" / "moment.png", "rb") as f:
        assert f.read(8) == b"\x89PNG\r\n\x1a\n"


def crit_limit(result):
    return result.study.criteria[1].above


def test_a_refused_value_is_reported_and_the_study_goes_on(client_two):
    name = "wall_stiffness[1].to_node_no_end"
    base = orvane.Project.open(SOFT_CLAY)
    nodes = base["increments"]
    s = study.Study.grid_study(SOFT_CLAY, {name: [base[name], nodes + 5, 2.5]})
    df = study.run(s, client=client_two, progress=False).samples
    assert list(df["end"]) == ["converged", "refused", "refused"]
    assert "greater than number of nodes defined" in df["message"][1]   # the project check's words
    assert df["message"][2] == "Entry must be an integer."              # the table's words


def test_an_unknown_parameter_is_refused_before_anything_runs():
    s = study.Study.grid_study(SOFT_CLAY, {"wall_stiffness[1].flexural_stifness_ei": [1.0]})
    with pytest.raises(KeyError, match=r"wall_stiffness\[1\]\.flexural_stiffness_ei"):
        study.run(s, client=object())  # never reached: the names are checked first


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def test_an_unreachable_scheduler_is_said_within_seconds():
    started = time.monotonic()
    with pytest.raises(study.SchedulerUnreachable, match="cannot be reached"):
        study.connect(f"tcp://127.0.0.1:{free_port()}", timeout=2)
    assert time.monotonic() - started < 15


def test_the_command_line_study_with_a_bad_name_exits_with_the_names(tmp_path):
    spec = tmp_path / "study.json"
    spec.write_text('{"project": "%s", "grid": {"wall_heigth": [1, 2]}}' % SOFT_CLAY)
    done = subprocess.run([sys.executable, "-m", "orvane", "study", str(spec), "--out", str(tmp_path / "o")],
                          capture_output=True, text=True, timeout=60)
    assert done.returncode == 2
    assert "wall_height" in done.stderr and not (tmp_path / "o").exists()


# ------------------------------------------------------------------ a real cluster

def dask_command(role):
    return ["/usr/bin/dask", role] if os.path.exists("/usr/bin/dask") else [sys.executable, "-m", "distributed.cli.dask_" + role]


@pytest.fixture
def cluster_processes(tmp_path):
    started = []

    def start(*args):
        p = subprocess.Popen(list(args), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
        started.append(p)
        return p

    yield start, tmp_path / "scheduler.json"
    for p in started:
        if p.poll() is None:
            os.killpg(p.pid, signal.SIGTERM)
    for p in started:
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait(timeout=10)


def test_a_real_scheduler_loses_a_worker_and_the_results_are_complete_and_the_same(cluster_processes, client_two):
    from distributed import Client

    start, scheduler_file = cluster_processes
    start(*dask_command("scheduler"), "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
          "--scheduler-file", str(scheduler_file))
    deadline = time.monotonic() + 30
    while not scheduler_file.exists() and time.monotonic() < deadline:
        time.sleep(0.1)
    assert scheduler_file.exists(), "the scheduler did not start"
    workers = [start(*dask_command("worker"), "--scheduler-file", str(scheduler_file), "--nthreads", "1",
                     "--no-nanny", "--host", "127.0.0.1", "--no-dashboard", "--name", f"w{k}",
                     "--local-directory", str(scheduler_file.parent / f"w{k}")) for k in range(2)]
    client = Client(scheduler_file=str(scheduler_file), timeout=10)
    try:
        client.wait_for_workers(2, timeout=30)
        s = soft_clay_study(samples=3000, seed=9)
        killed = []

        def kill_one(done, total):
            if not killed and done >= 100:
                os.killpg(workers[0].pid, signal.SIGKILL)
                killed.append(done)

        on_cluster = study.run(s, client=client, chunk_size=25, progress=False, on_chunk=kill_one)
    finally:
        client.close()
    assert killed and killed[0] < 3000, "the worker was killed in the middle"
    assert workers[0].wait(timeout=10) == -signal.SIGKILL
    here = study.run(s, client=client_two, chunk_size=500, progress=False)
    assert len(on_cluster.samples) == 3000
    assert on_cluster.csv_text() == here.csv_text()


def test_a_design_study_gives_each_sample_the_design_check_of_its_values(example_copy, client_two):
    path = example_copy([e for e in EXAMPLES if e.endswith("sand-cantilever-generated-py.ov5d")][0])
    phi = "soil_layers[1].edit_soil_parameters[1].friction_angle_deg"
    angles = [26.0, 30.0, 34.0]
    s = study.Study.grid_study(path, {phi: angles, "soil_layers[1].edit_soil_parameters[2].friction_angle_deg": [30.0]},
                               design=(1.0, 1.5))
    df = study.run(s, client=client_two, progress=False).samples
    assert list(df["design_solved"]) == [True, True, True]
    # A stronger sand needs a shorter embedment, and the wall as built is safer.
    assert df["required_embedment"].is_monotonic_decreasing and df["fs_as_built"].is_monotonic_increasing
    base = orvane.Project.open(path)
    for k, angle in enumerate(angles):
        base[phi] = angle
        direct = base.design()["sets"][0]
        assert df["required_embedment"][k] == direct["required_embedment"]
        assert df["fs_as_built"][k] == direct["fs_as_built"]


def test_the_command_line_study_writes_the_samples_and_the_summary(tmp_path):
    name = "wall_stiffness[1].to_node_no_end"
    nodes = orvane.Project.open(SOFT_CLAY)["increments"]
    spec = tmp_path / "study.json"
    spec.write_text('{"project": "%s", "grid": {"%s": [%d, %d]}, "criteria": [{"not_converged": true}]}'
                    % (SOFT_CLAY, name, nodes, nodes + 1))
    done = subprocess.run([sys.executable, "-m", "orvane", "study", str(spec), "--out", str(tmp_path / "o"),
                           "--workers", "1", "--quiet"], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr
    import json
    import pandas as pd
    samples = pd.read_csv(tmp_path / "o" / "samples.csv")
    assert list(samples["end"]) == ["converged", "refused"]
    summary = json.loads((tmp_path / "o" / "summary.json").read_text())
    assert summary["ends"] == {"converged": 1, "refused": 1}
    # The refused sample is no analysed sample: none of one did not converge.
    assert summary["criteria"][0]["count"] == 0 and summary["criteria"][0]["of"] == 1
