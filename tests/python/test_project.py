"""The project model from Python: values by name, the model's checks, saving."""

import os

import pytest

import orvane
from conftest import EXAMPLES

SOFT_CLAY = [e for e in EXAMPLES if e.endswith("soft-clay-cantilever.ov5d")][0]


@pytest.mark.parametrize("name, value", [
    ("wall_height", 150.0),                                         # a single value
    ("water_depth_backfill", 7.25),
    ("use_springs", True),                                          # an option
    ("wall_stiffness[1].flexural_stiffness_ei", 3.25e9),            # a table cell
    ("soil_layers[1].depth_at_bottom_of_the_layer", 41.5),
    ("soil_layers[1].edit_soil_parameters[2].cohesive_strength", 333.0),  # a linked table's cell
    ("title", "Changed from Python"),
])
def test_a_change_survives_save_and_reopen(tmp_path, example_copy, name, value):
    p = orvane.Project.open(example_copy(SOFT_CLAY))
    before = p.values()
    p[name] = value
    path = tmp_path / "changed.ov5d"
    p.save(path)
    again = orvane.Project.open(path).values()
    assert again[name] == value
    # Nothing else moved.
    changed = {k for k in before if before[k] != again[k]}
    assert changed <= {name}


def test_rows_added_are_saved(tmp_path):
    p = orvane.Project.new()
    p.set_rows("concentrated_loads_on_wall", 3)
    p["use_concentrated_loads"] = True
    p["concentrated_loads_on_wall[3].lateral_load"] = 12.5
    p.save(tmp_path / "rows.ov5d")
    again = orvane.Project.open(tmp_path / "rows.ov5d")
    assert again.rows("concentrated_loads_on_wall") == 3
    assert again["concentrated_loads_on_wall[3].lateral_load"] == 12.5


@pytest.mark.parametrize("name, value, words", [
    ("wall_stiffness[1].to_node_no_end", 2.5, "Entry must be an integer."),
    ("wall_stiffness[1].flexural_stiffness_ei", 1e301, "values up to 1E300 in size can be kept"),
    ("earth_pressure_choice", 7, "earth-pressure choice is 1"),
])
def test_a_bad_value_raises_with_the_model_message_and_changes_nothing(name, value, words):
    p = orvane.Project.open(SOFT_CLAY)
    old = p[name]
    with pytest.raises(ValueError, match=words.replace("(", r"\(").replace(".", r"\.")):
        p[name] = value
    assert p[name] == old


def test_a_table_row_beyond_its_rows_is_an_index_error():
    p = orvane.Project.open(SOFT_CLAY)
    with pytest.raises(IndexError, match="has 1 rows"):
        p["wall_stiffness[2].flexural_stiffness_ei"]


@pytest.mark.parametrize("name, near", [
    ("wall_hieght", "wall_height"),
    ("wall_stiffness[1].flexural_stiffness", "wall_stiffness[1].flexural_stiffness_ei"),
    ("soil_layers[1].edit_soil_parameters[1].cohesion", "soil_layers[1].edit_soil_parameters[1].cohesive_strength"),
])
def test_an_unknown_name_lists_the_valid_names_near_it(name, near):
    p = orvane.Project.open(SOFT_CLAY)
    with pytest.raises(KeyError) as raised:
        p[name] = 1.0
    assert near in str(raised.value)
    assert f"Unknown parameter {name!r}" in str(raised.value)


def test_names_come_from_every_table_and_row_of_the_model():
    p = orvane.Project.new()
    names = p.parameter_names()
    assert len(names) == len(set(names))
    p.set_rows("soil_layers", 3)
    more = p.parameter_names()
    # A layer's own columns and its two rows of parameters (top and bottom).
    assert "soil_layers[3].edit_soil_parameters[2].k_py" in more
    assert "soil_layers[3].edit_soil_parameters[2].k_py" not in names
    for name in more:
        p[name]  # every listed name reads


def test_opening_what_is_no_data_file_says_so(tmp_path):
    with pytest.raises(RuntimeError, match="missing.ov5d"):
        orvane.Project.open(tmp_path / "missing.ov5d")
