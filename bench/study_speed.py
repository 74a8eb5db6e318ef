#!/usr/bin/python3
"""Measures a Monte Carlo study on Dask against orvane-run -j N over the same
projects written as data files, side by side on this machine.

    PYTHONPATH=build/python /usr/bin/python3 bench/study_speed.py [--samples 10000] [--workers 2]

The study's samples are set on the example one by one and saved as data files
in a scratch folder; the runner analyses those files, the study the same
samples with its results-only run. Prints the seconds and samples per second
of each, and checks that the two agree on the largest moments.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

import orvane
from orvane import _paths, study

EXAMPLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "examples", "three-stage.ov5d")
EI = "wall_stiffness[1].flexural_stiffness_ei"
LOAD = "distributed_loads[2].lateral_distributed_line_load"


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--samples", type=int, default=10000)
    parser.add_argument("--workers", type=int, default=2)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="orvane-study-speed-")
    try:
        base_path = os.path.join(folder, "base.ov5d")
        shutil.copy(EXAMPLE, base_path)
        base = orvane.Project.open(base_path)
        s = study.Study.monte_carlo(base_path, {
            EI: {"distribution": "lognormal", "mean": base[EI], "sd": 0.15 * base[EI]},
            LOAD: {"distribution": "normal", "mean": base[LOAD], "sd": 0.2 * base[LOAD]}},
            samples=args.samples, seed=1, correlations=[(EI, LOAD, -0.3)])
        table = s.sample_table()

        files = []
        for k, (ei, load) in enumerate(table.tolist()):
            p = orvane.Project.open(base_path)
            p[EI], p[LOAD] = ei, load
            path = os.path.join(folder, "runs", f"sample{k:06d}.ov5d")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            p.save(path)
            files.append(path)

        started = time.perf_counter()
        done = subprocess.run([_paths.RUNNER, "-j", str(args.workers), "--json", *files], capture_output=True,
                              text=True)
        runner_seconds = time.perf_counter() - started
        if done.returncode not in (0, 3):
            print(done.stderr, file=sys.stderr)
            return 1
        ran = json.loads(done.stdout)["files"]

        started = time.perf_counter()
        client = study.connect(workers=args.workers)
        ready = time.perf_counter()
        result = study.run(s, client=client, progress=False)
        finished = time.perf_counter()
        client.close()
        client._orvane_cluster.close()

        # The two agree on every sample's largest moment (the runner prints four digits).
        worst = 0.0
        for row, r in zip(result.samples.itertuples(), ran):
            theirs = max((x["moment"]["value"] for x in r["sets"]), key=abs)
            worst = max(worst, abs(row.max_moment - theirs) / abs(theirs))
        n = args.samples
        study_seconds = finished - ready
        print(f"samples: {n}, example: {os.path.basename(EXAMPLE)}, workers: {args.workers}")
        print(f"orvane-run -j {args.workers}: {runner_seconds:.2f} s, {n / runner_seconds:.0f} samples/s")
        print(f"study, running:   {study_seconds:.2f} s, {n / study_seconds:.0f} samples/s "
              f"({(n / study_seconds) / (n / runner_seconds):.1f} times the runner)")
        print(f"study, with the cluster's start ({ready - started:.2f} s): "
              f"{n / (finished - started):.0f} samples/s")
        print(f"largest relative difference of the largest moments: {worst:.1e}")
        return 0 if worst < 5e-4 else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
