"""A dataset's veer, worked out from the files with the model of
selection_model.py (the program's code is not read here).

- The veer column of a dataset with vanes at two heights or more: at each
  step with two vanes or more holding a value, the slope of the straight
  line of their directions on their heights (in metres), each direction
  turned to within half a turn of the first vane's that holds one (in the
  dataset's order), in degrees per 100 m. The limit compares the veer
  column "Wind Veer Rate", signed: a veer turning back any amount passes.
- A dataset with vanes at one height has no veer column: its veer limit is
  not applied (the dataset's other conditions still are).
- A step whose veer is within TOLERANCE of the limit may lie either side of
  it (the program works in single precision).
"""

import numpy as np

import selection_model as sm

MAX_VEER = 100.0  # degrees per 100 m, the shear settings' default limit
TOLERANCE = 1e-3


def vanes(d):
    """The dataset's mean direction columns, in its order."""
    return [c for c in d.values if sm.of_kind("Dir", c)]


def has_veer(d):
    """Whether the dataset has a veer: vanes at two heights or more."""
    return len({sm.height(c) for c in vanes(d)}) >= 2


def veer_rates(d):
    """The veer of each step of the frame, NaN where it has none."""
    columns = vanes(d)
    directions = np.array([d.values[c] for c in columns], dtype=float)
    held = ~np.isnan(directions)
    first = np.full(d.n, np.nan)
    for row, has in zip(directions[::-1], held[::-1]):
        first = np.where(has, row, first)
    turned = np.mod(directions - first + 180.0, 360.0) - 180.0
    x = np.array([float(sm.height(c)) for c in columns])[:, None] * np.ones((1, d.n))
    w = held.astype(float)
    y = np.where(held, turned, 0.0)
    n, sx, sy = w.sum(0), (w * x).sum(0), (w * y).sum(0)
    sxx, sxy = (w * x * x).sum(0), (w * x * y).sum(0)
    spread = n * sxx - sx * sx
    with np.errstate(invalid="ignore", divide="ignore"):
        slope = (n * sxy - sx * sy) / spread
    return np.where((n >= 2) & (spread > 1e-9), slope * 100.0, np.nan)


def veer_limited(d):
    """The steps the dataset's veer limit surely and maybe keeps; None of a
    dataset without a veer column (its limit is not applied)."""
    if not has_veer(d):
        return None
    with np.errstate(invalid="ignore"):
        veer = veer_rates(d)
        return veer <= MAX_VEER - TOLERANCE, veer <= MAX_VEER + TOLERANCE
