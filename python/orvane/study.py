"""Parametric and Monte Carlo studies of a project on Dask distributed.

A study is a base project and variations of its values, by the names of
``Project.parameter_names()``: a grid of values, or Monte Carlo samples drawn
from normal, lognormal, uniform and truncated-normal distributions, joined by
a Gaussian copula when correlations are given. Samples are drawn once, on the
client, from the seed alone, and go to the workers in chunks; every result
carries its sample's number, so the same seed gives the same table with any
number of workers and any chunk size, and a chunk that Dask runs again on
another worker gives the same rows.
"""

from __future__ import annotations

import hashlib
import itertools
import json
import math
import os
import sys
import tempfile
from dataclasses import dataclass, field
from statistics import NormalDist

import numpy as np

from .project import Engine, Project, UnknownParameter, _unknown, engine_library

# The outputs of a sample, largest magnitudes over every set of the job (a
# staged wall's stages, a short- and a long-term set), with their depths.
OUTPUTS = ("top_deflection", "max_moment", "max_shear")
DEPTHS = {"max_moment": "max_moment_depth", "max_shear": "max_shear_depth"}
# With a design check: the governing set's required embedment (the largest)
# and the smallest factor of safety as built, over the sets that were solved.
DESIGN_OUTPUTS = ("design_solved", "required_embedment", "fs_as_built")
DISTRIBUTIONS = ("normal", "lognormal", "uniform", "truncated_normal")
_STANDARD = NormalDist()


class StudyError(ValueError):
    """A study that cannot run as described; the message says why."""


# ---------------------------------------------------------------- distributions


@dataclass
class Distribution:
    """One parameter's distribution; ``quantile`` maps uniform values in (0, 1) to values."""

    kind: str
    mean: float = 0.0
    sd: float = 1.0
    low: float = -math.inf
    high: float = math.inf

    @classmethod
    def of(cls, name: str, spec: dict) -> "Distribution":
        kind = spec.get("distribution", "")
        if kind not in DISTRIBUTIONS:
            raise StudyError(f"{name}: distribution {kind!r} is none of {', '.join(DISTRIBUTIONS)}")
        try:
            if kind == "uniform":
                d = cls(kind, low=float(spec["low"]), high=float(spec["high"]))
                if not d.low < d.high:
                    raise StudyError(f"{name}: a uniform distribution needs low < high")
                return d
            d = cls(kind, mean=float(spec["mean"]), sd=float(spec["sd"]))
        except KeyError as missing:
            raise StudyError(f"{name}: a {kind} distribution needs {missing.args[0]!r}") from None
        if not d.sd > 0:
            raise StudyError(f"{name}: the standard deviation must be positive")
        if kind == "lognormal" and not d.mean > 0:
            raise StudyError(f"{name}: a lognormal distribution needs a positive mean")
        if kind == "truncated_normal":
            d.low = float(spec.get("low", -math.inf))
            d.high = float(spec.get("high", math.inf))
            if not d.low < d.high:
                raise StudyError(f"{name}: a truncated normal distribution needs low < high")
        return d

    def quantile(self, u: np.ndarray) -> np.ndarray:
        if self.kind == "uniform":
            return self.low + u * (self.high - self.low)
        if self.kind == "truncated_normal":
            a = _STANDARD.cdf((self.low - self.mean) / self.sd) if math.isfinite(self.low) else 0.0
            b = _STANDARD.cdf((self.high - self.mean) / self.sd) if math.isfinite(self.high) else 1.0
            u = a + u * (b - a)
            return np.clip(self.mean + self.sd * _normal_quantile(u), self.low, self.high)
        z = _normal_quantile(u)
        if self.kind == "lognormal":
            # By the value's own mean and standard deviation.
            s2 = math.log1p((self.sd / self.mean) ** 2)
            return np.exp(math.log(self.mean) - s2 / 2 + math.sqrt(s2) * z)
        return self.mean + self.sd * z


def _normal_quantile(u: np.ndarray) -> np.ndarray:
    tiny = np.finfo(float).tiny
    return np.array([_STANDARD.inv_cdf(min(max(float(x), tiny), 1 - 1e-16)) for x in u])


def _normal_cdf(z: np.ndarray) -> np.ndarray:
    return 0.5 * np.array([math.erfc(-float(x) / math.sqrt(2)) for x in z])


# ---------------------------------------------------------------- the study


@dataclass
class Criterion:
    """A condition whose probability the summary gives: not converged, or an output above a limit."""

    name: str
    output: str | None = None  # None: the job did not end converged
    above: float | None = None
    magnitude: bool = True  # compare the output's magnitude (a moment of either sign)

    @classmethod
    def of(cls, spec: dict) -> "Criterion":
        if spec.get("not_converged"):
            return cls(spec.get("name", "not converged"))
        output = spec.get("output")
        if output not in OUTPUTS:
            raise StudyError(f"criterion {spec!r}: output is one of {', '.join(OUTPUTS)}, or not_converged: true")
        if "above" not in spec:
            raise StudyError(f"criterion {spec!r}: needs a limit 'above'")
        above = float(spec["above"])
        return cls(spec.get("name", f"{output} above {above:g}"), output, above, bool(spec.get("magnitude", True)))

    def count(self, rows) -> tuple[int, int]:
        """How many samples meet it, of how many: of the samples analysed for not converged,
        of those that converged for an output's limit."""
        ends = rows["end"].to_numpy()
        analysed = ends != "refused"
        if self.output is None:
            return int(np.sum(analysed & (ends != "converged"))), int(np.sum(analysed))
        converged = ends == "converged"
        values = rows[self.output].to_numpy(dtype=float)[converged]
        values = np.abs(values) if self.magnitude else values
        return int(np.sum(values > self.above)), int(np.sum(converged))


@dataclass
class Study:
    """A base project and its variations."""

    project: str
    parameters: list[str] = field(default_factory=list)
    grid: dict[str, list] | None = None
    distributions: dict[str, Distribution] | None = None
    correlations: list[tuple[str, str, float]] = field(default_factory=list)
    samples: int = 0
    seed: int = 0
    criteria: list[Criterion] = field(default_factory=list)
    percentiles: tuple[float, ...] = (5.0, 50.0, 95.0)
    chunk_size: int = 0
    design: tuple[float, float] | None = None  # (FSa, FSp): each sample's design check too

    @classmethod
    def grid_study(cls, project: str | os.PathLike, grid: dict[str, list], **options) -> "Study":
        return cls(os.fspath(project), list(grid), grid={k: list(v) for k, v in grid.items()}, **options)

    @classmethod
    def monte_carlo(cls, project: str | os.PathLike, parameters: dict[str, dict], samples: int, seed: int,
                    correlations=(), **options) -> "Study":
        dists = {name: Distribution.of(name, spec) for name, spec in parameters.items()}
        return cls(os.fspath(project), list(parameters), distributions=dists,
                   correlations=[tuple(c) for c in correlations], samples=int(samples), seed=int(seed), **options)

    @classmethod
    def load(cls, path: str | os.PathLike) -> "Study":
        """A study from its JSON file; the project's path is taken from the file's folder."""
        path = os.fspath(path)
        try:
            with open(path, encoding="utf-8") as f:
                spec = json.load(f)
        except OSError as e:
            raise StudyError(f"The study {path} cannot be read: {e.strerror}") from None
        except json.JSONDecodeError as e:
            raise StudyError(f"The study {path} is no JSON document: {e}") from None
        return cls.of(spec, os.path.dirname(os.path.abspath(path)))

    @classmethod
    def of(cls, spec: dict, folder: str = ".") -> "Study":
        if "project" not in spec:
            raise StudyError("A study names its base project: \"project\": \"FILE.ov5d\"")
        project = os.path.join(folder, spec["project"])
        options = {
            "criteria": [Criterion.of(c) for c in spec.get("criteria", [])],
            "percentiles": tuple(float(p) for p in spec.get("percentiles", (5, 50, 95))),
            "chunk_size": int(spec.get("chunk_size", 0)),
        }
        if "design" in spec:
            d = spec["design"] or {}
            options["design"] = (float(d.get("fs_active", 1.0)), float(d.get("fs_passive", 1.5)))
        if "grid" in spec and "monte_carlo" in spec:
            raise StudyError("A study is a grid or a Monte Carlo study, not both")
        if "grid" in spec:
            return cls.grid_study(project, spec["grid"], **options)
        if "monte_carlo" in spec:
            mc = spec["monte_carlo"]
            for key in ("parameters", "samples", "seed"):
                if key not in mc:
                    raise StudyError(f"monte_carlo needs {key!r}")
            return cls.monte_carlo(project, mc["parameters"], mc["samples"], mc["seed"],
                                   mc.get("correlations", ()), **options)
        raise StudyError("A study has a \"grid\" or a \"monte_carlo\" block")

    # -------------------------------------------------------------- samples

    def check_names(self, base: Project) -> None:
        names = base.parameter_names()
        known = set(names)
        for name in self.parameters:
            if name not in known:
                raise _unknown(name, names)
        for a, b, _ in self.correlations:
            for name in (a, b):
                if name not in self.parameters:
                    raise StudyError(f"correlation of {name!r}: not a parameter of the study")

    def sample_table(self) -> np.ndarray:
        """Every sample's values, one row a sample, in the order of ``parameters``."""
        if self.grid is not None:
            return np.array(list(itertools.product(*(self.grid[p] for p in self.parameters))), dtype=object)
        if self.samples < 1:
            raise StudyError("A Monte Carlo study needs at least one sample")
        k = len(self.parameters)
        corr = np.eye(k)
        for a, b, rho in self.correlations:
            i, j = self.parameters.index(a), self.parameters.index(b)
            if not -1 < float(rho) < 1:
                raise StudyError(f"correlation of {a} and {b}: {rho} is not between -1 and 1")
            corr[i, j] = corr[j, i] = float(rho)
        try:
            lower = np.linalg.cholesky(corr)
        except np.linalg.LinAlgError:
            raise StudyError("The correlations make no valid correlation matrix (not positive definite)") from None
        rng = np.random.Generator(np.random.PCG64(self.seed))
        z = rng.standard_normal((self.samples, k)) @ lower.T
        columns = [self.distributions[p].quantile(_normal_cdf(z[:, i])) for i, p in enumerate(self.parameters)]
        return np.column_stack(columns) if columns else np.empty((self.samples, 0))


# ---------------------------------------------------------------- on a worker

_WORKER: dict = {}


def _worker_state(project_bytes: bytes, name: str, library: str):
    """The engine and the base project of this worker process, loaded on its first chunk."""
    key = hashlib.sha256(project_bytes).hexdigest() + library
    state = _WORKER.get("state")
    if state is None or state[0] != key:
        _WORKER.pop("state", None)
        folder = tempfile.TemporaryDirectory(prefix="orvane-study-project-")
        path = os.path.join(folder.name, name)
        with open(path, "wb") as f:
            f.write(project_bytes)
        base = Project.open(path)
        # The engine's run folder on a memory file system where there is
        # one: its scratch files are written and read back for every job.
        kept = os.environ.get("TMPDIR")
        if kept is None and os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK):
            os.environ["TMPDIR"] = "/dev/shm"
        try:
            engine = Engine(library)
        finally:
            if kept is None:
                os.environ.pop("TMPDIR", None)
        state = (key, folder, base, engine)
        _WORKER["state"] = state
    return state[2], state[3]


def _largest(values: list[tuple[float, float]]) -> tuple[float, float]:
    best = (math.nan, math.nan)
    for v in values:
        if math.isnan(best[0]) or abs(v[0]) > abs(best[0]):
            best = v
    return best


def design_row(base: Project, engine: Engine, factors: tuple[float, float]) -> dict:
    d = engine.design(base, *factors)
    solved = [x for x in d["sets"] if x["solved"]]
    row = {"design_solved": bool(d["completed"] and d["sets"] and len(solved) == len(d["sets"]))}
    embedments = [x["required_embedment"] for x in solved if x["required_embedment"] is not None]
    factors_built = [x["fs_as_built"] for x in solved if x["fs_as_built"] is not None]
    row["required_embedment"] = max(embedments) if embedments else math.nan
    row["fs_as_built"] = min(factors_built) if factors_built else math.nan
    return row


def run_sample(base: Project, engine: Engine, names: list[str], base_values: list, values,
               design: tuple[float, float] | None = None) -> dict:
    """One sample: its values set on the base project (restored first), the results-only run."""
    row = {}
    try:
        for name, value in zip(names, base_values):
            base[name] = value
        for name, value in zip(names, values):
            base[name] = value.item() if isinstance(value, np.generic) else value
    except (ValueError, UnknownParameter, TypeError, IndexError) as refused:
        return {"end": "refused", "message": str(refused)}
    results = engine.run(base)
    row["message"] = results.message
    if results.end == "completed":
        row["end"] = "converged" if results.converged else "not converged"
    else:
        row["end"] = results.end
    row["iterations"] = sum(s.iteration for s in results.sets)
    if results.sets:
        row["top_deflection"] = _largest([(s.top_deflection, 0.0) for s in results.sets])[0]
        row["max_moment"], row["max_moment_depth"] = _largest([s.largest("moment") for s in results.sets])
        row["max_shear"], row["max_shear_depth"] = _largest([s.largest("shear") for s in results.sets])
    if design is not None:
        row.update(design_row(base, engine, design))
    return row


def run_chunk(project_bytes: bytes, name: str, library: str, names: list[str], start: int, rows,
              design: tuple[float, float] | None = None) -> list[dict]:
    """A chunk of samples on a worker; every row keeps its sample's number."""
    base, engine = _worker_state(project_bytes, name, library)
    base_values = [base[n] for n in names]
    out = []
    for k, values in enumerate(rows):
        row = run_sample(base, engine, names, base_values, values, design)
        row["sample"] = start + k
        out.append(row)
    for n, v in zip(names, base_values):
        base[n] = v
    return out


# ---------------------------------------------------------------- on the client


class SchedulerUnreachable(ConnectionError):
    pass


def _package_path_for_workers() -> None:
    # Workers that Dask starts here import the package from where this one came.
    parent = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    paths = os.environ.get("PYTHONPATH", "").split(os.pathsep)
    if parent not in paths:
        os.environ["PYTHONPATH"] = os.pathsep.join([parent] + [p for p in paths if p])


def connect(scheduler: str | None = None, workers: int | None = None, timeout: float = 5.0):
    """A Dask client: of the scheduler at the address, else of a new LocalCluster (one process per core)."""
    from distributed import Client, LocalCluster

    if scheduler:
        try:
            return Client(scheduler, timeout=timeout)
        except (OSError, TimeoutError) as e:
            raise SchedulerUnreachable(
                f"The Dask scheduler at {scheduler} cannot be reached within {timeout:g} s: {e}") from None
    _package_path_for_workers()
    cluster = LocalCluster(n_workers=workers or os.cpu_count() or 1, threads_per_worker=1, processes=True,
                           host="127.0.0.1", dashboard_address="127.0.0.1:0", silence_logs=40)
    client = Client(cluster)
    client._orvane_cluster = cluster  # closed with the client by run()
    try:
        client.wait_for_workers(len(cluster.workers), timeout=60)
    except (OSError, TimeoutError):
        client.close()
        cluster.close()
        raise RuntimeError("The local Dask workers did not start (a script that runs a study keeps it under "
                           "if __name__ == \"__main__\":, since each worker process imports the script)") from None
    return client


class _Progress:
    """A text bar of the samples done, on a terminal or wherever it is sent."""

    def __init__(self, total: int, stream=None, enabled: bool = True):
        self.total, self.done, self.stream, self.enabled = total, 0, stream or sys.stderr, enabled

    def add(self, n: int) -> None:
        self.done += n
        if not self.enabled:
            return
        width = 30
        filled = int(width * self.done / max(self.total, 1))
        self.stream.write(f"\r[{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total} samples")
        if self.done >= self.total:
            self.stream.write("\n")
        self.stream.flush()


def run(study: Study, client=None, scheduler: str | None = None, workers: int | None = None,
        chunk_size: int | None = None, progress: bool = True, library: str | None = None,
        on_chunk=None) -> "StudyResult":
    """Runs the study on Dask: the client given, a scheduler's cluster, or a LocalCluster.

    ``on_chunk(done, total)`` is told after each chunk that came back.
    """
    import pandas as pd
    from distributed import as_completed

    try:
        with open(study.project, "rb") as f:
            project_bytes = f.read()
    except OSError as e:
        raise StudyError(f"The study's project {study.project} cannot be read: {e.strerror}") from None
    # Opened from a private copy: a staged project writes its stage files beside the file it opens.
    with tempfile.TemporaryDirectory(prefix="orvane-study-names-") as folder:
        copy = os.path.join(folder, os.path.basename(study.project))
        with open(copy, "wb") as f:
            f.write(project_bytes)
        opened = Project.open(copy)
        study.check_names(opened)
        units = opened["units"]
    table = study.sample_table()
    library = library or engine_library()
    own = client is None
    if own:
        client = connect(scheduler, workers)
    try:
        n_workers = max(1, len(client.scheduler_info().get("workers", {})) or (workers or 1))
        size = chunk_size or study.chunk_size or max(1, min(1000, math.ceil(len(table) / (8 * n_workers))))
        payload = project_bytes  # a few kilobytes: sent with each chunk rather than scattered
        name = os.path.basename(study.project)
        token = hashlib.sha256(project_bytes + repr((study.parameters, table.tolist(), study.design)).encode()).hexdigest()[:16]
        futures = []
        for start in range(0, len(table), size):
            rows = table[start:start + size].tolist()
            futures.append(client.submit(run_chunk, payload, name, library, study.parameters, start, rows,
                                         study.design, key=f"orvane-chunk-{token}-{start}", retries=3))
        bar = _Progress(len(table), enabled=progress)
        collected = []
        for future in as_completed(futures):
            chunk = future.result()
            collected.extend(chunk)
            bar.add(len(chunk))
            if on_chunk:
                on_chunk(len(collected), len(table))
    finally:
        if own:
            cluster = getattr(client, "_orvane_cluster", None)
            client.close()
            if cluster is not None:
                cluster.close()
    collected.sort(key=lambda r: r["sample"])
    frame = pd.DataFrame(collected)
    inputs = pd.DataFrame(table.tolist(), columns=study.parameters)
    columns = ["end", "message", "iterations", *OUTPUTS, *DEPTHS.values()]
    if study.design is not None:
        columns += list(DESIGN_OUTPUTS)
    for c in columns:
        if c not in frame:
            frame[c] = np.nan
    frame = pd.concat([frame[["sample"]], inputs, frame[columns]], axis=1)
    return StudyResult(study, frame, units)


# ---------------------------------------------------------------- the summary


def wilson_interval(k: int, n: int, z: float = 1.959963984540054) -> tuple[float, float]:
    """The 95 % score interval of a probability seen k times in n."""
    if n == 0:
        return math.nan, math.nan
    p = k / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def spearman(x: np.ndarray, y: np.ndarray) -> float:
    """Spearman's rank correlation: Pearson's of the ranks, ties ranked by their mean."""
    import pandas as pd

    rx = pd.Series(x).rank().to_numpy()
    ry = pd.Series(y).rank().to_numpy()
    if len(rx) < 3 or np.std(rx) == 0 or np.std(ry) == 0:
        return math.nan
    return float(np.corrcoef(rx, ry)[0, 1])


@dataclass
class StudyResult:
    study: Study
    samples: "object"  # the pandas DataFrame, one row a sample
    units: int = 1     # the project's unit system

    def summary(self) -> dict:
        df = self.samples
        ok = df[df["end"] == "converged"]
        out = {"samples": int(len(df)), "ends": {str(k): int(v) for k, v in df["end"].value_counts().sort_index().items()},
               "outputs": {}, "criteria": [], "sensitivities": {}}
        design = DESIGN_OUTPUTS[1:] if self.study.design is not None else ()
        for name in (*OUTPUTS, *DEPTHS.values(), *design):
            values = ok[name].to_numpy(dtype=float)
            values = values[~np.isnan(values)]
            entry = {"count": int(len(values))}
            if len(values):
                entry["mean"] = float(np.mean(values))
                entry["sd"] = float(np.std(values, ddof=1)) if len(values) > 1 else math.nan
                entry["percentiles"] = {f"{p:g}": float(np.percentile(values, p)) for p in self.study.percentiles}
                n = len(values)
                half = 1.959963984540054 * entry["sd"] / math.sqrt(n) if n > 1 else math.nan
                entry["mean_ci95"] = [entry["mean"] - half, entry["mean"] + half]
            out["outputs"][name] = entry
        for c in self.study.criteria:
            k, n = c.count(df)
            low, high = wilson_interval(k, n)
            out["criteria"].append({"name": c.name, "count": k, "of": n,
                                    "probability": k / n if n else math.nan, "ci95": [low, high]})
        for p in self.study.parameters:
            x = ok[p].to_numpy(dtype=float)
            out["sensitivities"][p] = {o: spearman(x, ok[o].to_numpy(dtype=float)) for o in (*OUTPUTS, *design)}
        return out

    def figure(self, output: str = "max_moment"):
        """A matplotlib figure: the histogram of an output and the inputs' rank correlations with it."""
        import matplotlib
        matplotlib.use("Agg")
        from matplotlib.figure import Figure

        ok = self.samples[self.samples["end"] == "converged"]
        fig = Figure(figsize=(10, 4), dpi=100, layout="constrained")
        left, right = fig.subplots(1, 2, width_ratios=(3, 2))
        values = ok[output].to_numpy(dtype=float)
        left.hist(values, bins=40, color="#4477aa", edgecolor="white", linewidth=0.5)
        left.set_xlabel(f"{output.replace('_', ' ')} ({_unit(self.units, output)})")
        left.set_ylabel("samples")
        left.set_title(f"{len(values)} converged samples of {len(self.samples)}")
        sens = self.summary()["sensitivities"]
        names = list(sens)
        rho = [sens[n][output] for n in names]
        right.barh(range(len(names)), rho, color=["#cc6677" if r < 0 else "#117733" for r in rho])
        right.set_yticks(range(len(names)), [n.replace("].", "]\n") for n in names], fontsize=7)
        right.set_xlim(-1, 1)
        right.axvline(0, color="black", linewidth=0.5)
        right.set_xlabel(f"Spearman rank correlation with {output.replace('_', ' ')}")
        return fig

    def write_figure(self, path: str | os.PathLike, output: str = "max_moment") -> None:
        """The figure as a PNG, written whole or not at all."""
        import io
        buffer = io.BytesIO()
        self.figure(output).savefig(buffer, format="png")
        replace_file(os.fspath(path), buffer.getvalue())

    def csv_text(self) -> str:
        return self.samples.to_csv(index=False, lineterminator="\n")

    def write(self, folder: str | os.PathLike) -> tuple[str, str]:
        """samples.csv and summary.json in the folder, each written whole or not at all."""
        folder = os.fspath(folder)
        os.makedirs(folder, exist_ok=True)
        csv_path = os.path.join(folder, "samples.csv")
        json_path = os.path.join(folder, "summary.json")
        replace_file(csv_path, self.csv_text().encode())
        replace_file(json_path, (json.dumps(_plain(self.summary()), indent=2, allow_nan=True) + "\n").encode())
        return csv_path, json_path


def _unit(units: int, output: str) -> str:
    from . import _orvane
    label = {"top_deflection": "L", "max_moment": "F-L", "max_shear": "F"}.get(output, "L")
    return _orvane.unit_text(label, units)


def _plain(value):
    if isinstance(value, float) and not math.isfinite(value):
        return None
    if isinstance(value, dict):
        return {k: _plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [_plain(v) for v in value]
    return value


def replace_file(path: str, data: bytes) -> None:
    """Writes a file through a temporary file beside it (exclusive), flushed to the disk, then renamed over it."""
    folder = os.path.dirname(os.path.abspath(path))
    base = os.path.basename(path)
    for attempt in range(100):
        temporary = os.path.join(folder, f".{base}.orvane-tmp.{os.getpid()}.{attempt}")
        try:
            fd = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o666)
            break
        except FileExistsError:
            continue
    else:
        raise OSError(f"No temporary file can be made beside {path}")
    try:
        with os.fdopen(fd, "wb") as f:
            view = memoryview(data)
            while view:
                written = f.write(view)
                view = view[written:]
            f.flush()
            os.fsync(f.fileno())
        os.replace(temporary, path)
    except BaseException:
        try:
            os.unlink(temporary)
        except OSError:
            pass
        raise
