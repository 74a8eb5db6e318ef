"""The project model and its analysis."""

from __future__ import annotations

import difflib
import os
from dataclasses import dataclass, field

import numpy as np

from . import _orvane

try:
    from . import _paths
except ImportError:  # a package laid out without the build's paths
    _paths = None


def engine_library() -> str:
    """The engine library: $ORVANE_ENGINE, else the one the package was built with."""
    library = os.environ.get("ORVANE_ENGINE") or (_paths.ENGINE_LIBRARY if _paths else "")
    if not library:
        raise RuntimeError("No engine library: set ORVANE_ENGINE to the path of libOrvaneEngine.so")
    return library


class UnknownParameter(KeyError):
    """A name that is no value or cell of the project; the message names those near it."""

    def __str__(self) -> str:  # KeyError quotes its argument; this is a sentence
        return self.args[0]


def _unknown(name: str, names: list[str]) -> UnknownParameter:
    near = difflib.get_close_matches(name, names, n=8, cutoff=0.5)
    if not near:
        # The table's own names when the name starts like one of them.
        head = name.split(".")[0].split("[")[0]
        near = [n for n in names if n.split("[")[0].split(".")[0] == head][:8]
    text = f"Unknown parameter {name!r}."
    if near:
        text += " Valid names near it: " + ", ".join(near)
    else:
        text += " Project.parameter_names() lists the valid names."
    return UnknownParameter(text)


@dataclass
class SetResults:
    """One analysed set: how it ended and its results along the wall, in the project's units."""

    iteration: int
    converged: bool
    off_curve: bool
    exceeded: int
    not_closed: int
    depth: np.ndarray
    deflection: np.ndarray
    slope: np.ndarray
    moment: np.ndarray
    shear: np.ndarray
    reaction: np.ndarray

    @classmethod
    def of(cls, d: dict) -> "SetResults":
        return cls(**{k: d[k] for k in cls.__dataclass_fields__})

    def largest(self, name: str) -> tuple[float, float]:
        """The value of largest magnitude of a result and its depth."""
        values = getattr(self, name)
        if len(values) == 0:
            return float("nan"), float("nan")
        k = int(np.argmax(np.abs(values)))
        return float(values[k]), float(self.depth[k])

    @property
    def top_deflection(self) -> float:
        return float(self.deflection[0]) if len(self.deflection) else float("nan")


@dataclass
class Results:
    """How a job ended, the engine's words and its sets; a full run also keeps its files."""

    end: str
    message: str
    sets: list[SetResults]
    py_curves: list[dict] = field(default_factory=list)
    report: bytes = b""
    plot_data: bytes = b""
    run_notes: bytes = b""
    # A full run's own account of its sets, as the run command hands it over.
    run_sets: list[dict] = field(default_factory=list)

    @property
    def converged(self) -> bool:
        return self.end == "completed" and bool(self.sets) and all(s.converged for s in self.sets)

    def largest(self) -> dict:
        """Per set the largest deflection, moment, shear and soil reaction with their depths."""
        out = []
        for s in self.sets:
            out.append({name: dict(zip(("value", "depth"), s.largest(name)))
                        for name in ("deflection", "slope", "moment", "shear", "reaction")})
        return out


class Project:
    """A project of the model: single values and table cells by name, in the project's units.

    Names: the model's single values in snake case (``wall_height``,
    ``water_depth_backfill``, ``use_tiebacks``) and table cells as
    ``table[row].column`` with the tables' and columns' captions in snake
    case and rows from 1, through linked tables too:
    ``soil_layers[1].edit_soil_parameters[2].cohesive_strength``.
    """

    def __init__(self, model: _orvane.Project | None = None):
        self._model = model if model is not None else _orvane.Project()

    @classmethod
    def new(cls) -> "Project":
        return cls()

    @classmethod
    def open(cls, path: str | os.PathLike) -> "Project":
        return cls(_orvane.Project.open(os.fspath(path)))

    def save(self, path: str | os.PathLike) -> None:
        self._model.save(os.fspath(os.path.abspath(path)))

    def parameter_names(self) -> list[str]:
        return self._model.parameter_names()

    def table_names(self) -> list[str]:
        return self._model.table_names()

    def __getitem__(self, name: str):
        try:
            return self._model.get(name)
        except KeyError:
            raise _unknown(name, self.parameter_names()) from None

    def __setitem__(self, name: str, value) -> None:
        try:
            self._model.set(name, value)
        except KeyError:
            raise _unknown(name, self.parameter_names()) from None

    def rows(self, table: str) -> int:
        try:
            return self._model.rows(table)
        except KeyError:
            raise _unknown(table, self.table_names()) from None

    def set_rows(self, table: str, count: int) -> None:
        try:
            self._model.set_rows(table, count)
        except KeyError:
            raise _unknown(table, self.table_names()) from None

    def check(self) -> str | None:
        """The model's warning that keeps the project from the engine, if any."""
        return self._model.check()

    def values(self) -> dict:
        return {name: self[name] for name in self.parameter_names()}

    def analyse(self, library: str | None = None) -> Results:
        """Runs the engine through the run command in a private folder.

        The report, plot data and run notes come back as bytes, the p-y
        curves as the plot data holds them; the results along the wall are
        the job's own numbers, from the engine's results-only entry.
        """
        library = library or engine_library()
        full = self._model.run_full(library)
        if not full["completed"]:
            return Results("refused" if full["result"] == 1 else "failed", full["message"], [])
        numbers = self.analyse_results(library, _engine=Engine(library))
        return Results(numbers.end, full["engine_message"] or numbers.message or full["message"], numbers.sets,
                       py_curves=[{"name": c["name"], "y": c["y"], "p": c["p"]} for c in full["py_curves"]],
                       report=full["report"], plot_data=full["plot_data"], run_notes=full["run_notes"],
                       run_sets=list(full["sets"]))

    def design(self, fs_active: float = 1.0, fs_passive: float = 1.5, library: str | None = None) -> dict:
        """The design check by limit equilibrium through the model's design command: per set the
        method, the required toe depth and embedment, the support force, the largest moment and
        the factor of safety as built (None where the engine worked none out)."""
        return Engine(library or engine_library()).design(self, fs_active, fs_passive)

    def analyse_results(self, library: str | None = None, _engine: "Engine | None" = None) -> Results:
        """The results-only run: the engine solves and writes no report, plot data or run notes."""
        engine = _engine or Engine(library or engine_library())
        return engine.run(self)


class Engine:
    """The engine library loaded once, for job after job (a study's worker holds one)."""

    def __init__(self, library: str | None = None):
        self._engine = _orvane.Engine(library or engine_library())

    def design(self, project: Project, fs_active: float = 1.0, fs_passive: float = 1.5) -> dict:
        return project._model.run_design(self._engine, float(fs_active), float(fs_passive))

    def run(self, project: Project) -> Results:
        d = project._model.run_results(self._engine)
        return Results(d["end"], d["message"], [SetResults.of(s) for s in d["sets"]])
