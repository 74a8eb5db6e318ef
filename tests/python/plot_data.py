"""The results blocks of a plot-data file, read on their own: a line of three
integers (cases, rows, units) and then a row of five numbers per station
(depth, deflection, moment, shear, soil reaction). No other block of the file
has a line of three integers."""

import math

import numpy as np

COLUMNS = ("depth", "deflection", "moment", "shear", "reaction")


def results_blocks(data: bytes) -> list[dict]:
    lines = data.decode("ascii").splitlines()
    blocks = []
    k = 0
    while k < len(lines):
        tokens = lines[k].split()
        if len(tokens) == 3 and all(t.lstrip("-").isdigit() for t in tokens):
            rows = int(tokens[1])
            table = [lines[k + 1 + j].split() for j in range(rows)]
            assert all(len(r) == 5 for r in table), f"line {k + 1}: a results row has five numbers"
            blocks.append({"units": int(tokens[2]), "text": [list(c) for c in zip(*table)] if rows else [[]] * 5})
            k += 1 + rows
        else:
            k += 1
    return blocks


def agrees(value: float, printed: str) -> bool:
    """The value equals the printed number to its last digit (half a unit of it, rounding)."""
    shown = float(printed)
    mantissa = printed.upper().split("E")[0].lstrip("-")
    digits = len(mantissa.split(".")[1]) if "." in mantissa else 0
    exponent = int(printed.upper().split("E")[1]) if "E" in printed.upper() else 0
    half_unit = 0.5 * 10.0 ** (exponent - digits)
    return math.isclose(value, shown, abs_tol=half_unit * (1 + 1e-9))


def assert_printed(values: np.ndarray, printed: list[str], what: str) -> None:
    assert len(values) == len(printed), f"{what}: {len(values)} values, {len(printed)} printed"
    bad = [(k, v, p) for k, (v, p) in enumerate(zip(values, printed)) if not agrees(float(v), p)]
    assert not bad, f"{what}: station, value, printed: {bad[:5]}"
