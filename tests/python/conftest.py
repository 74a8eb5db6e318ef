"""Fixtures of the Python package's tests: the examples, the runner, a wall
with a closed-form answer, and Dask clusters on this machine."""

import glob
import os
import shutil

import pytest

import orvane
from orvane import study

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = sorted(glob.glob(os.path.join(SOURCE, "examples", "*.ov5d")))


def runner() -> str:
    from orvane import _paths
    return _paths.RUNNER


@pytest.fixture
def example_copy(tmp_path):
    """A copy of an example in a private folder (a staged one splits into stage files beside it)."""
    def copy(path):
        target = tmp_path / os.path.basename(path)
        shutil.copy(path, target)
        return str(target)
    return copy


# A cantilever fixed at its foot (deflection and slope nil at the last node)
# with a lateral spring and a lateral load at its head, in a soil without
# strength or weight: the head moves P / (k + 3 EI / L^3).
SPRING_WALL = {"L": 120.0, "n": 40, "EI": 1.0e9, "k": 2000.0, "P": 1000.0}
LOAD = "concentrated_loads_on_wall[1].lateral_load"


def spring_wall_head_flexibility() -> float:
    w = SPRING_WALL
    return 1.0 / (w["k"] + 3 * w["EI"] / w["L"] ** 3)


@pytest.fixture
def spring_wall(tmp_path):
    w = SPRING_WALL
    p = orvane.Project.new()
    p["title"] = "Cantilever on a spring"
    p["wall_height"] = w["L"]
    p["increments"] = w["n"]
    p["increment_length"] = w["L"] / w["n"]
    p["wall_stiffness[1].from_node_no_start"] = 0
    p["wall_stiffness[1].to_node_no_end"] = w["n"]
    p["wall_stiffness[1].flexural_stiffness_ei"] = w["EI"]
    p["use_restraints"] = True
    p.set_rows("specify_deflection_and_slope_on_wall", 2)
    for row, case in ((1, 1), (2, 2)):  # 1 a deflection, 2 a slope
        p[f"specify_deflection_and_slope_on_wall[{row}].case"] = case
        p[f"specify_deflection_and_slope_on_wall[{row}].nodal_no"] = w["n"]
    p["use_concentrated_loads"] = True
    p["concentrated_loads_on_wall[1].from_node_no_start"] = 0
    p["concentrated_loads_on_wall[1].to_node_no_end"] = 0
    p[LOAD] = w["P"]
    p["use_springs"] = True
    p["lateral_spring_and_rotation_spring[1].from_node_no_start"] = 0
    p["lateral_spring_and_rotation_spring[1].to_node_no_end"] = 0
    p["lateral_spring_and_rotation_spring[1].lateral_spring_stiffness"] = w["k"]
    p["generate_py_curves"] = False
    p["soil_layers[1].depth_at_bottom_of_the_layer"] = 2 * w["L"] / 12  # feet, below the foot
    path = tmp_path / "spring-wall.ov5d"
    p.save(path)
    return str(path)


def local_client(workers):
    client = study.connect(workers=workers)
    yield client
    cluster = client._orvane_cluster
    client.close()
    cluster.close()


@pytest.fixture(scope="session")
def client_two():
    yield from local_client(2)


@pytest.fixture(scope="session")
def client_one():
    yield from local_client(1)
