"""ORVANE from Python: the project model by name, the engine's analysis and
parametric and Monte Carlo studies on Dask distributed."""

from .project import Project, Results, SetResults, UnknownParameter, engine_library
from . import study


__all__ = ["Project", "Results", "SetResults", "UnknownParameter", "engine_library", "study"]
