"""python3 -m orvane study STUDY.json --out FOLDER [--scheduler ADDR] [--workers N]
python3 -m orvane analyse FILE.ov5d"""

import argparse
import json
import math
import os
import sys

from . import study as studies
from .project import Project, UnknownParameter
from . import _orvane


def _units(project: Project) -> dict:
    units = project["units"]
    return {"length": _orvane.unit_text("L", units), "moment": _orvane.unit_text("F-L", units),
            "force": _orvane.unit_text("F", units)}


def _value(value: float, depth: float, unit: str, depth_unit: str) -> dict:
    return {"value": value, "depth": depth, "unit": unit, "depth_unit": depth_unit}


def analyse(path: str) -> int:
    try:
        project = Project.open(path)
    except (RuntimeError, OSError) as e:
        print(json.dumps({"files": [{"path": os.path.abspath(path), "outcome": "not opened", "message": str(e),
                                     "sets": []}]}, indent=2))
        return 1
    results = project.analyse()
    u = _units(project)
    sets = []
    for k, s in enumerate(results.sets, start=1):
        entry = {"set": k, "iterations": s.iteration, "converged": s.converged, "extrapolated": s.off_curve}
        for name, unit in (("deflection", u["length"]), ("moment", u["moment"]), ("shear", u["force"])):
            entry[name] = _value(*s.largest(name), unit, u["length"])
        entry["top_deflection"] = _value(s.top_deflection, float(s.depth[0]) if len(s.depth) else math.nan,
                                         u["length"], u["length"])
        sets.append(entry)
    outcome = results.end if results.end != "completed" or results.converged else "completed"
    document = {"files": [{"path": os.path.abspath(path), "outcome": outcome, "message": results.message,
                           "converged": results.converged, "sets": sets}]}
    print(json.dumps(document, indent=2))
    if results.end not in ("completed",):
        return 1
    return 0 if results.converged else 3


def study(args) -> int:
    try:
        s = studies.Study.load(args.study)
        result = studies.run(s, scheduler=args.scheduler, workers=args.workers, chunk_size=args.chunk_size,
                             progress=not args.quiet)
        csv_path, json_path = result.write(args.out)
    except (studies.StudyError, UnknownParameter, studies.SchedulerUnreachable) as e:
        print(f"orvane study: {e}", file=sys.stderr)
        return 2
    except (RuntimeError, OSError) as e:
        print(f"orvane study: {e}", file=sys.stderr)
        return 1
    summary = result.summary()
    print(f"{summary['samples']} samples: " + ", ".join(f"{n} {k}" for k, n in summary["ends"].items()))
    print(f"wrote {csv_path} and {json_path}")
    return 0


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m orvane", description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    a = sub.add_parser("analyse", help="analyse a data file; JSON like orvane-run --json")
    a.add_argument("file")
    s = sub.add_parser("study", help="run a parametric or Monte Carlo study on Dask")
    s.add_argument("study")
    s.add_argument("--out", required=True, help="folder for samples.csv and summary.json")
    s.add_argument("--scheduler", help="address of a Dask scheduler (tcp://HOST:PORT); else a local cluster")
    s.add_argument("--workers", type=int, help="worker processes of the local cluster (default: one per core)")
    s.add_argument("--chunk-size", type=int, help="samples per task")
    s.add_argument("--quiet", action="store_true", help="no progress bar")
    args = parser.parse_args(argv)
    if args.command == "analyse":
        return analyse(args.file)
    return study(args)


if __name__ == "__main__":
    sys.exit(main())
