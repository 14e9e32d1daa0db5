"""The figures of the remote-sensing comparison window, worked out from
the files with the model of selection_model.py (the program's code is not
read here).

The test compares the device's speed (the lidar) with the reference's (the
other dataset of the window's columns) in two ranges of the reference
speed: at least 2 m/s, and from 4 (in) to 16 m/s (out), each range the
selection with that condition on the reference speed added.
- The concurrent time steps of a range are the steps of the reference's
  grid at which both speeds pass the range's selection together: its
  conditions read on the grid the selection names (the reference's where it
  names none) and taken onto the reference's grid, the device's values
  those of its steps on that grid; the deviations are device minus
  reference at each of them, their spread the sample standard deviation
  (0 of one pair), the line the least-squares fit of the device's speeds on
  the reference's.
- Of those with a valid reference direction, in 16 sectors (sector 0
  centred on north), the dominant sectors are the most frequent ones until
  they hold half of the pairs or 4 are taken (at least one); their R² the
  mean of their r² weighted by their pairs (blank below two pairs).
- The common period is the part of the selection's period that both
  records span; the availability is the device speed's valid steps x 100 /
  its possible steps under the range's selection narrowed to that period
  (on the grid the selection names, the device's own where it names none);
  of no common period, or none possible, it is blank.
- Under concurrency across datasets the window's filter holds no scope at
  the test and the correlation by sector, and "within each dataset" at the
  displays after them (scope_at_the_test); the test pairs the speeds as
  without it.
- The shear by height comparison's profiles are each of two speed columns
  of a dataset ("80m & 50m"), under the selection alone (no least speed):
  without concurrency each column keeps its own valid steps, and a profile
  shows their number where both hold as many, else "<varies>"; within each
  dataset all its profiles' columns together hold a value at each of a
  profile's steps. Each dataset is read on the selection's grid. Its
  exponent is the time-series mean: at each step of that grid the
  slope of ln(speed) on ln(height) of the profile's columns that pass the
  flag criterion and hold a value (those at one height one observation,
  the mean of their values), its mean over the steps the selection's period
  and conditions keep at which the flag criterion takes in every column of
  the profile and every column the conditions read (those the profile
  counts; within each dataset, the profile's steps); "n/a" where none is
  made. The difference is (device
  exponent - reference exponent) / device exponent, shown where both
  profiles count steps and the device's exponent is not 0.
- The sensor summary is that of sensor_summary_figures.py: its speed
  figures beside the cube root of the mean cubed speed, the energy pattern
  factor (the sum of the cubes over the count times the cubed mean) and the
  share of speeds at or below the calm threshold (3 m/s); under
  concurrency across datasets every figure of the steps of the mast's grid
  (the first of the two datasets in the workbook's order) at which both
  speeds are valid together.
"""

import re

import numpy as np
import pandas as pd

import selection_model as sm
from correlation_figures import r_squared

RANGES = {"> 2 m/s": (2.0, np.inf), "4 - 16 m/s": (4.0, 16.0)}
SECTORS = 16
# What single precision may move a mean of the steps' exponents by.
EXPONENT_ROUNDING = 1e-5
# The share of itself a sum of cubes in single precision may be off by.
SUM_ROUNDING = 1e-5
# The calm threshold of the datasets, by the preference's default (m/s).
CALM_THRESHOLD = 3.0


def speed_figures(values, averaged):
    """The cube root of the mean cubed speed and the energy pattern factor
    (the sum of the cubes over the count times the cubed mean; 0 of a mean
    not above 0) of the valid speeds, none of none; and the least and the
    most share of them at or below the calm threshold (a mean of several
    steps within its rounding of it lies on either side)."""
    v = np.asarray(values, dtype="float64")
    if len(v) == 0:
        return {"crmc": None, "epf": None, "calms": None}
    cubes = (v.astype("float32") ** 3).astype("float64")
    mean = float(np.mean(v))
    # Only a mean within its rounding of the threshold lies on either side.
    calm = v.astype("float32") <= np.float32(CALM_THRESHOLD)
    near = sm.near_a_limit(v, CALM_THRESHOLD) if averaged else np.zeros(len(v), dtype=bool)
    least, most = int((calm & ~near).sum()), int((calm | near).sum())
    return {"crmc": float(np.mean(cubes)) ** (1 / 3),
            "epf": float(cubes.sum() / (len(v) * mean ** 3)) if mean > 0 else 0.0,
            "calms": (least * 100.0 / len(v), most * 100.0 / len(v))}


def has_steps(counts):
    """Whether a profile's time steps are shown other than as none: a count
    its levels share that is not 0, or counts that differ."""
    return len(set(counts)) > 1 or bool(counts and counts[0])


def speed_levels(wb, ident, heights):
    """The dataset's speed columns at the heights: a profile's levels, a
    second sensor at a height too."""
    return [k for k in wb.datasets[ident].values if sm.of_kind("Spd", k) and sm.height(k) in heights]


def time_series_exponent(wb, ident, heights, selection, steps=None):
    """The time-series mean of the power-law exponent: at each step of the
    dataset read on the selection's grid (its own where it names none) the
    slope of ln(speed) on ln(height) over the columns that pass the flag
    criterion and hold a value there (the columns at one height one
    observation of the mean of their values), none where fewer than two
    heights hold one; its mean over the steps the selection's period and
    conditions keep at which the flag criterion takes in every column of the
    profile and every column the conditions read (of those `steps` where
    given), none of no such step."""
    levels = speed_levels(wb, ident, heights)
    d = wb.frame(ident, selection)
    flags_only = {k: selection[k] for k in ("flags", "grid") if selection.get(k)}
    by_height = []
    for z in sorted(set(heights)):
        at = [k for k in levels if sm.height(k) == z]
        total, held = np.zeros(d.n), np.zeros(d.n)
        for k in at:
            mask = wb.valid(ident, k, flags_only)
            total += np.where(mask, d.values[k].astype("float32"), 0.0)
            held += mask
        with np.errstate(invalid="ignore", divide="ignore"):
            by_height.append((z, np.where(held > 0, total / held, np.nan)))
    (z1, u1), (z2, u2) = by_height
    with np.errstate(invalid="ignore", divide="ignore"):
        alpha = (np.log(u2) - np.log(u1)) / (np.log(z2) - np.log(z1))
    keep = wb.possible(ident, selection) & flags_take_in(wb, ident, levels, selection) & np.isfinite(alpha)
    if steps is not None:
        keep &= steps
    return float(np.mean(alpha[keep])) if keep.any() else None


def flags_take_in(wb, ident, columns, selection):
    """The steps of the dataset's frame at which the selection's flag
    criterion takes in every one of the columns and every column its
    conditions read: the steps a profile of the columns counts, whatever
    values they hold."""
    f = wb.frame(ident, selection)
    selected, excluded = wb.flag_criterion(selection)
    keep = np.ones(f.n, dtype=bool)
    for flags in [f.flags.get(k, {}) for k in columns] + [
            wb.read_with_flags(c["dataset"], c["column"], f.minutes, f.index)[1]
            for c in selection.get("conditions", [])]:
        keep &= sm.taken_by_flags(flags, f.n, selected, excluded)
    return keep


def within_each_dataset(wb, ident, columns, levels, selection):
    """The steps of a profile under concurrency within each dataset, of the
    dataset read on the selection's grid: those at which every column of
    the dataset's profiles together holds a value that no flag left out of
    calculations covers (the frame's default filter), and at which each of
    the profile's own columns is valid under the selection."""
    on_grid = {"grid": selection["grid"]} if selection.get("grid") else {}
    keep = np.ones(wb.frame(ident, selection).n, dtype=bool)
    for k in columns:
        keep &= wb.valid(ident, k, on_grid)
    for k in levels:
        keep &= wb.valid(ident, k, selection)
    return keep


def scope_at_the_test(selection):
    """The selection as the window's filter holds it at the comparison test
    and the correlation by sector, and at the displays the window shows
    after them. Neither of the two offers a scope of concurrency: the
    filter's scope list is emptied there, and "Require concurrency" still
    ticked with no scope chosen asks none. Their pairs are those at which
    both speeds pass the filter together whatever its scope. The next
    display that offers scopes takes the first it lists, "within each
    dataset". The window's displays are visited in their order, so these
    two are read with no scope, and the shear by height comparison and the
    Valmerosa shear by sector after them within each dataset: the selection
    without its concurrency across datasets."""
    return {k: v for k, v in selection.items() if k != "concurrency"}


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

    # A sector of fewer than two pairs has no r2, and no weight in the mean.
    fitted = [(r, w) for r, w in ((r_squared(x[sector == k], y[sector == k]), w) for k, w in zip(taken, weights)) if r is not None]
    weighted = float(np.average([r for r, _ in fitted], weights=[w for _, w in fitted])) if fitted else None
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


def sample_deviation(values):
    """The sample standard deviation (divisor n - 1) of the values, 0 of
    one value, none of none."""
    if len(values) == 0:
        return None
    return float(np.std(values.astype("float64"), ddof=1)) if len(values) > 1 else 0.0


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
    no line is made; r² 0 where y has no spread."""
    fit = least_squares(x, y)
    if fit is None:
        return None, None, None
    x, y = x.astype("float64"), y.astype("float64")
    sxy = ((x - x.mean()) * (y - y.mean())).sum()
    syy = ((y - y.mean()) ** 2).sum()
    return fit[0], fit[1], (fit[0] * sxy / syy if syy else 0.0)


class ComparisonFigures:
    """The judge's tables of the remote-sensing comparison window."""

    def paired_steps(self, selection, named):
        """The selection on the grid the comparison pairs the speeds
        ((dataset, column) each) on, that of the first of their datasets in
        the workbook's order, and the starts of its steps at which every
        speed is valid together."""
        pairing = next(i for i in self.wb.datasets if i in {i for i, _ in named})
        on_grid = dict(selection, grid=pairing)
        both = None
        for ident, column in named:
            frame = self.wb.frame(ident, on_grid)
            possible = self.shared_possible([i for i, _ in named], ident, selection, pairing)
            stamps = frame.index[self.wb.valid(ident, column, on_grid, possible)]
            both = stamps if both is None else both.intersection(stamps)
        return on_grid, both

    def rsd_shear_by_height(self, selection, table):
        """Each side's time steps of its profile of two heights, its
        time-series mean exponent and the difference of the two sides'."""
        h = {heading: c for c, heading in enumerate(table["headings"])}
        sides = [m.group(1) for m in (re.fullmatch(r"(.+) Time Steps", x) for x in table["headings"]) if m]
        # Under concurrency across datasets the window holds the scope
        # "within each dataset" here: each dataset's profiles are of the
        # steps at which all the columns of its profiles hold data.
        within = None
        if selection.get("concurrency"):
            selection = scope_at_the_test(selection)
            within = {}
            for side in sides:
                ident = self.names.get(side)
                for cells in table["cells"]:
                    heights = re.fullmatch(r"(\d+)m & (\d+)m", cells[h[side + " Sensor Heights"]].strip())
                    if ident and heights:
                        within.setdefault(ident, set()).update(
                            speed_levels(self.wb, ident, [int(x) for x in heights.groups()]))
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            label = row or str(r + 1)
            exponents = {}
            for side in sides:
                ident = self.names.get(side)
                heights = re.fullmatch(r"(\d+)m & (\d+)m", cells[h[side + " Sensor Heights"]].strip())
                if not ident or not heights:
                    continue
                self.ident = ident
                steps = self.where(selection, table, label, side + " Time Steps")
                exponent = self.where(selection, table, label, side + " Shear Exponent")
                pair = [int(x) for x in heights.groups()]
                levels = speed_levels(self.wb, ident, pair)
                together = None
                if within is not None:
                    together = within_each_dataset(self.wb, ident, sorted(within[ident]), levels, selection)
                    profile = [int(together.sum())] * len(levels)
                else:
                    profile = [int(self.wb.valid(ident, k, selection).sum()) for k in levels]
                counts = set(profile)
                if len(counts) == 1:
                    self.compare(steps, cells[h[side + " Time Steps"]], counts.pop())
                else:
                    self.compare_text(steps, cells[h[side + " Time Steps"]], "<varies>")
                exponents[side] = (time_series_exponent(self.wb, ident, pair, selection, together), profile)
                self.compare_within(exponent, cells[h[side + " Shear Exponent"]], exponents[side][0],
                                    EXPONENT_ROUNDING)
            if "Difference" in h and len(exponents) < 2:
                # A side of no profile has no time steps: no difference.
                self.compare(self.where(selection, table, label, "Difference"), cells[h["Difference"]], None)
            elif "Difference" in h:
                where = self.where(selection, table, label, "Difference")
                (first, first_counts), (second, second_counts) = (exponents[s] for s in sides)
                # An exponent of no valid fit is 0.
                second = second or 0.0
                if has_steps(first_counts) and has_steps(second_counts) and first:
                    # A share of a difference of two means: their rounding in
                    # single precision carried through it.
                    rounding = 100 * EXPONENT_ROUNDING * (abs(1 / first) + abs(second / first ** 2))
                    self.compare_within(where, cells[h["Difference"]], 100 * (first - second) / first, rounding)
                else:
                    self.compare(where, cells[h["Difference"]], None)

    def compare_within(self, where, text, model, rounding):
        """A figure worked out in single precision, within its rounding."""
        number = self.number_of(text)
        if model is None or number is None:
            return self.compare(where, text, model)
        if abs(number[0] - model) > rounding + 0.5 * 10 ** -number[1]:
            self.differences.append(self.difference(where, text, f"{model:.6g}"))
        self.count_judged()

    def rsd_comparison_test(self, selection, table):
        """Each range's concurrent time steps (in its R² rows' headings),
        availability, mean deviation and its standard deviation, slope,
        offset, R², and its dominant sectors (how many, which where one) and
        their R²."""
        keys = [k.split("~", 1) for k in table["columns"]]
        speeds = [(i, c) for i, c in keys if c.startswith("Spd")]
        device = next((k for k in speeds if k[0] == "lidar"), None)
        reference = next((k for k in speeds if k[0] != "lidar"), None)
        if device is None or reference is None:
            return self.generic(selection, table)
        selection = scope_at_the_test(selection)
        self.ident = device[0]
        figures = {}
        for name, (low, high) in RANGES.items():
            ranged = with_condition(selection, reference[0], reference[1], low, high)
            x, y, directions = concurrent_pairs(self.wb, ranged, tuple(reference), tuple(device), self.direction(reference[0]))
            slope, offset, r2 = line(x, y)
            sectors, dominant_r2, dominant_pairs = dominant_sectors(x, y, directions, SECTORS)
            figures[name] = {"pairs": len(x), "r2": r2, "slope": slope, "offset": offset,
                             "mean deviation": float(np.mean(y - x)) if len(x) else None,
                             "deviation spread": sample_deviation(y - x),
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
                   "Mean deviation (m/s)": "mean deviation",
                   "Standard deviation of deviation (m/s)": "deviation spread"}.get(test)
            if key:
                self.compare(where, text, of_range[key])
            else:
                self.cannot_judge(table["kind"], row, where, text)
