"""The figures of the remote-sensing comparison test, worked out from the
files with the model of selection_model.py (the program's code is not read
here).

The test compares the device's speed (the lidar) with the reference's (the
other dataset of the window's columns) in two ranges of the reference
speed: at least 2 m/s, and from 4 (in) to 16 m/s (out), each range the
selection with that condition on the reference speed added.
- The concurrent time steps of a range are the steps of the reference's
  grid at which both speeds pass the range's selection together: its
  conditions read on the grid the selection names (the reference's where it
  names none) and taken onto the reference's grid, the device's values
  those of its steps on that grid; the deviations are device minus
  reference at each of them, the line the least-squares fit of the device's
  speeds on the reference's.
- Of those with a valid reference direction, in 16 sectors (sector 0
  centred on north), the dominant sectors are the most frequent ones until
  they hold half of the pairs or 4 are taken (at least one); their R² the
  mean of their r² weighted by their pairs (blank below two pairs).
- The shear by height comparison's profiles are each of two speed columns
  of a dataset ("80m & 50m"), under the selection alone (no least speed):
  without concurrency each column keeps its own valid steps, and a profile
  shows their number where both hold as many, else "<varies>".
- The common period is the part of the selection's period that both
  records span; the availability is the device speed's valid steps x 100 /
  its possible steps under the range's selection narrowed to that period
  (on the grid the selection names, the device's own where it names none);
  of no common period, or none possible, it is blank.
"""

import re

import numpy as np
import pandas as pd

import selection_model as sm

RANGES = {"> 2 m/s": (2.0, np.inf), "4 - 16 m/s": (4.0, 16.0)}
SECTORS = 16


def common_period(wb, selection, idents):
    """(from, to) of the part of the selection's period every dataset
    spans, None where they share none."""
    start, end = sm.clipped_to_period(selection, *wb.shared_span(idents))
    return (start, end) if start < end else None


def with_condition(selection, dataset, column, low, high):
    return dict(selection, conditions=list(selection.get("conditions", [])) +
                [{"dataset": dataset, "column": column, "from": low, "to": high}])


def concurrent_pairs(wb, selection, reference, device, direction=None):
    """The reference's and the device's speeds at the steps of the
    reference's grid at which both are valid under the selection, and the
    reference's direction there (NaN where it is not valid)."""
    grid = reference[0]
    on_grid = dict(selection, grid=grid)
    frames, valid = [], []
    for ident, column in (reference, device):
        possible = wb.possible_on_own_grid(ident, selection, onto=grid)
        frames.append(wb.frame(ident, on_grid))
        valid.append(wb.valid(ident, column, on_grid, possible))
    ref_frame, dev_frame = frames
    at = pd.Series(np.arange(dev_frame.n), index=dev_frame.index)
    both = pd.Series(valid[1], index=dev_frame.index).reindex(ref_frame.index, fill_value=False).to_numpy() & valid[0]
    positions = at.reindex(ref_frame.index[both]).to_numpy()
    directions = np.full(int(both.sum()), np.nan, dtype="float32")
    if direction:
        has = wb.valid(reference[0], direction, on_grid, wb.possible_on_own_grid(reference[0], selection, onto=grid))
        directions = np.where(has[both], ref_frame.values[direction][both], np.nan).astype("float32")
    return (ref_frame.values[reference[1]][both].astype("float32"),
            dev_frame.values[device[1]][positions].astype("float32"), directions)


def dominant_sectors(x, y, directions, n):
    """The dominant sectors of the pairs whose direction is valid (most
    frequent first, until they hold half of them or n / 4 are taken, at
    least one) and the mean of their r² weighted by their pairs, with the
    number of those pairs."""
    has = ~np.isnan(directions)
    sector = sm.sector_of(directions[has], n)
    x, y = x[has], y[has]
    counts = np.array([np.count_nonzero(sector == k) for k in range(n)])
    shares = (counts.astype("float32") * np.float32(100) / np.float32(len(x))) if len(x) else np.zeros(n, "float32")
    order = sorted(range(n), key=lambda k: -shares[k])
    taken = [order[0]]
    while np.float32(sum(shares[k] for k in taken)) < 50 and len(taken) < n // 4 and len(taken) < n:
        taken.append(order[len(taken)])
    weights = [int(counts[k]) for k in taken]

    def r2(k):
        xs, ys = x[sector == k].astype("float64"), y[sector == k].astype("float64")
        return float(np.corrcoef(xs, ys)[0, 1] ** 2) if len(xs) >= 2 and np.ptp(xs) and np.ptp(ys) else 0.0
    weighted = float(np.average([r2(k) for k in taken], weights=weights)) if sum(weights) else 0.0
    return taken, weighted, sum(weights)


def availability(wb, selection, reference, device):
    period = common_period(wb, selection, [reference[0], device[0]])
    if period is None:
        return None
    narrowed = dict(selection, period={"from": str(period[0]), "to": str(period[1])})
    possible = wb.possible(device[0], narrowed)
    valid = wb.valid(device[0], device[1], narrowed, possible)
    if not possible.sum():
        return None
    return float(np.float32(valid.sum()) * np.float32(100) / np.float32(possible.sum()))


def least_squares(x, y):
    """Slope and intercept of the least-squares line of y on x; none of
    fewer than two points or of no spread of x."""
    x, y = np.asarray(x, dtype="float64"), np.asarray(y, dtype="float64")
    if len(x) < 2 or np.ptp(x) == 0:
        return None
    slope = ((x - x.mean()) * (y - y.mean())).sum() / ((x - x.mean()) ** 2).sum()
    return slope, y.mean() - slope * x.mean()


def line(x, y):
    """Slope, offset and r² of the least-squares fit of y on x; none where
    no line is made."""
    fit = least_squares(x, y)
    if fit is None:
        return None, None, None
    x, y = x.astype("float64"), y.astype("float64")
    sxy = ((x - x.mean()) * (y - y.mean())).sum()
    syy = ((y - y.mean()) ** 2).sum()
    return fit[0], fit[1], (fit[0] * sxy / syy if syy else None)


class ComparisonFigures:
    """The judge's tables of the remote-sensing comparison test."""

    def rsd_shear_by_height(self, selection, table):
        """Each side's time steps of its profile of two heights (their
        exponents, time series means, are not modelled)."""
        if selection.get("concurrency"):
            # Under concurrency across datasets the steps each column holds
            # with every dataset's are another rule's, drawn apart.
            return
        for c, heading in enumerate(table["headings"]):
            side = re.fullmatch(r"(.+) Time Steps", heading)
            ident = self.names.get(side.group(1)) if side else None
            if not ident:
                continue
            self.ident = ident
            for r, row in enumerate(table["rows"]):
                heights = re.fullmatch(r"(\d+)m & (\d+)m", table["cells"][r][c - 1].strip())
                if not heights:
                    continue
                # Each speed sensor at the two heights is a level of the
                # profile, a second one at a height too.
                levels = [k for k in self.wb.datasets[ident].values
                          if sm.of_kind("Spd", k) and str(sm.height(k)) in heights.groups()]
                counts = {int(self.wb.valid(ident, k, selection).sum()) for k in levels}
                where = self.where(selection, table, row or str(r + 1), heading)
                if len(counts) == 1:
                    self.compare(where, table["cells"][r][c], counts.pop())
                else:
                    self.compare_text(where, table["cells"][r][c], "<varies>")

    def rsd_comparison_test(self, selection, table):
        """Each range's concurrent time steps (in its R² rows' headings),
        availability, mean deviation, slope, offset, R², and its dominant
        sectors (how many, which where one) and their R² (the standard
        deviation's form is not modelled)."""
        keys = [k.split("~", 1) for k in table["columns"]]
        speeds = [(i, c) for i, c in keys if c.startswith("Spd")]
        device = next((k for k in speeds if k[0] == "lidar"), None)
        reference = next((k for k in speeds if k[0] != "lidar"), None)
        if selection.get("concurrency") or device is None or reference is None:
            # Under concurrency across datasets the steps each speed holds
            # with every dataset's are another rule's, drawn apart.
            return
        self.ident = device[0]
        figures = {}
        for name, (low, high) in RANGES.items():
            ranged = with_condition(selection, reference[0], reference[1], low, high)
            x, y, directions = concurrent_pairs(self.wb, ranged, tuple(reference), tuple(device), self.direction(reference[0]))
            slope, offset, r2 = line(x, y)
            sectors, dominant_r2, dominant_pairs = dominant_sectors(x, y, directions, SECTORS)
            figures[name] = {"pairs": len(x), "r2": r2, "slope": slope, "offset": offset,
                             "mean deviation": float(np.mean(y - x)) if len(x) else None,
                             "availability": availability(self.wb, ranged, tuple(reference), tuple(device)),
                             "dominant": sectors, "dominant r2": dominant_r2 if dominant_pairs >= 2 else None}
        value = table["headings"].index("RSD vs. Reference")
        for r, row in enumerate(table["rows"]):
            m = re.fullmatch(r"(> 2 m/s|4 - 16 m/s) (.+)", row.strip())
            if not m:
                continue
            of_range, test = figures[m.group(1)], m.group(2)
            where = self.where(selection, table, row, "RSD vs. Reference")
            text = table["cells"][r][value]
            steps = re.fullmatch(r"R²\s+\(over ([\d,]+) concurrent time steps\)", test)
            if steps:
                self.compare(self.where(selection, table, row, "concurrent time steps"), steps.group(1),
                             of_range["pairs"])
                self.compare(where, text, of_range["r2"])
                continue
            dominant = re.fullmatch(r"R²\s+in (?:dominant sector \(sector (\d+) of (\d+)\)|(\d+) dominant sectors "
                                    r"\(of (\d+) sectors\))", test)
            if dominant:
                where = self.where(selection, table, row, "dominant sectors")
                shown = [int(dominant.group(1)) - 1] if dominant.group(1) else None
                self.compare(where, dominant.group(2) or dominant.group(4), SECTORS)
                self.compare(where, str(len(shown)) if shown else dominant.group(3), len(of_range["dominant"]))
                if shown:
                    self.compare(where, str(shown[0]), of_range["dominant"][0])
                self.compare(self.where(selection, table, row, "RSD vs. Reference"), text, of_range["dominant r2"])
                continue
            key = {"Availability (%)": "availability", "Slope": "slope", "Offset (m/s)": "offset",
                   "Mean deviation (m/s)": "mean deviation"}.get(test)
            if key:
                self.compare(where, text, of_range[key])
