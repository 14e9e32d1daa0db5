"""The figures of the Correlation window and the pairs of the Q-Q plot,
worked out from the files with the model of selection_model.py (the
program's code is not read here).

- The window compares its columns on one grid: the step of its list (the
  first dataset's own step as it opens) from the first dataset's first
  stamp floored to a whole number of steps counted from 1900-01-01 00:00.
  Its filter is the selection's with that grid in place of the one the
  selection names: the period touches, the conditions are read and the
  flags taken on that grid's steps.
- A dataset on that grid: its steps from the last at or before its first
  stamp to the first at or after its end, resampled there as every
  selection's grid is (selection_model.py).
- The matrix, a cell a pair (row, column) of the columns of one kind: the
  steps at which both are valid under the window's filter, and r2 of their
  values there (Pearson's r squared; of two directions the column's
  values unwrapped towards the row's by a whole turn where they lie more
  than 180 degrees apart); blank r2 below two steps (an r2 of one pair is
  none); where a condition on a mean of several readings may keep or drop
  a few steps by its rounding, r2 lies among those of every choice of
  them. Correlation vs. distance: the same of each pair of the shown
  columns, the distance unknown (the files name no location).
- Correlation by direction: "All data" the steps at which both speeds are
  valid, "All sectors" those of them at which the direction is valid too,
  a sector those at which the direction lies in it (sector 0 centred on
  north); the frequency a sector's steps x 100 / "All sectors"' (blank of
  none), r2 of the speeds' values there, blank below 5 steps; the window
  lists no dominant sectors' row.
- The concurrency the filter asks is the units' to read: the window's
  units pair their own columns alone, as without it.
- The Q-Q plot's points with concurrency in X and Y: the steps at which
  both columns are valid together, on the grid the selection names, else
  on that of the first of the two columns' datasets in the workbook's
  order.
"""

import re

import numpy as np
import pandas as pd

import selection_model as sm

# Whole steps of the window's grid are counted from here.
GRID_ORIGIN = pd.Timestamp("1900-01-01")
STEP_WORDS = {"min": 1, "hr": 60, "day": 1440}
# The fewest pairs of a sector whose r2 the table by direction shows.
LEAST_SECTOR_PAIRS = 5
# An r2 of pairs the model cannot be sure of.
UNSURE = "unsure"
# The most steps a condition may keep or drop by its rounding for which
# the r2 of every choice of them is worked out.
MOST_UNSURE_STEPS = 8


def window_grid(first_start, minutes):
    """(step in minutes, first stamp) of the window's grid."""
    whole = (first_start - GRID_ORIGIN) // pd.Timedelta(minutes=minutes)
    return minutes, GRID_ORIGIN + whole * pd.Timedelta(minutes=minutes)


def step_of(text):
    m = re.fullmatch(r"(\d+) (min|hr|day)", text)
    return int(m.group(1)) * STEP_WORDS[m.group(2)] if m else None


def apart(x, y):
    """How far directions lie apart, in the single precision they are held
    in."""
    return np.asarray(x, dtype="float32") - np.asarray(y, dtype="float32")


def unwrap_is_sure(x, y):
    """Whether no pair of directions lies within the rounding of a mean of
    180 degrees apart (exactly 180 apart is not unwrapped)."""
    off = np.abs(np.abs(apart(x, y)) - np.float32(180))
    return not ((off > 0) & (off < 1e-3)).any()


def without_spread(*series):
    """Whether some series holds one value alone: its sum of squares is 0
    (r 0), however a rounded mean of it would leave deviations of an ulp
    (one reading held over several steps of a finer grid)."""
    return any(not (s != s[0]).any() for s in series)


def r_squared(x, y, directions=False):
    """Pearson's r of the pairs squared; of directions, y unwrapped towards
    x first (by a whole turn where they lie more than 180 degrees apart).
    None below two pairs; 0 where either has no spread."""
    if len(x) < 2:
        return None
    x, y = np.asarray(x, dtype="float64"), np.asarray(y, dtype="float64")
    if directions:
        d = apart(x, y)
        y = np.where(d > 180, y + 360, np.where(-d > 180, y - 360, y))
    if without_spread(x, y):
        return 0.0
    dx, dy = x - x.mean(), y - y.mean()
    sxx, syy = float(dx @ dx), float(dy @ dy)
    if sxx == 0 or syy == 0:
        return 0.0
    return float(dx @ dy) ** 2 / (sxx * syy)


def r_squared_in_single(x, y, directions=False):
    """r2 as the Part works it out, every mean, product and sum in single
    precision, each sum run in the pairs' order; None below two pairs; 0
    where either has no spread, as of exact sums."""
    if len(x) < 2:
        return None
    x, y = np.asarray(x, dtype="float32"), np.asarray(y, dtype="float32")
    if directions:
        d = apart(x, y)
        y = np.where(d > 180, y + np.float32(360), np.where(-d > 180, y - np.float32(360), y)).astype("float32")
    if without_spread(x, y):
        return 0.0

    def total(v):
        return np.cumsum(v, dtype="float32")[-1]
    n = np.float32(len(x))
    dx, dy = x - total(x) / n, y - total(y) / n
    sxx, syy = total(dx * dx), total(dy * dy)
    if sxx == 0 or syy == 0:
        return 0.0
    r = total(dx * dy) / np.sqrt(sxx * syy, dtype="float32")
    return float(np.float32(r * r))


def r_squared_bounds(x, y, directions=False):
    """(least, most) of r2 as worked out exactly and in single precision:
    a sum of many terms in single precision drifts from the exact one by
    its rounding, by as much as the order of its terms gives."""
    exact, single = r_squared(x, y, directions), r_squared_in_single(x, y, directions)
    if exact is None:
        return None
    return min(exact, single), max(exact, single)


def r_squared_of_choices(x, y, surely, unsure, directions=False):
    """(least, most) of r2 over every choice of the unsure steps beside the
    sure ones (each choice's bounds as r_squared_bounds gives them); None
    where no choice holds two pairs, UNSURE where some do and some do not."""
    at = np.flatnonzero(unsure)
    bounds = []
    for choice in range(1 << len(at)):
        keep = surely.copy()
        keep[at[[(choice >> b) & 1 == 1 for b in range(len(at))]]] = True
        bounds.append(r_squared_bounds(x[keep], y[keep], directions))
    if all(b is None for b in bounds):
        return None
    if any(b is None for b in bounds):
        return UNSURE
    return min(b[0] for b in bounds), max(b[1] for b in bounds)


class OnGrid:
    """A column read on a grid: values and flags of the grid's steps
    first .. first + len - 1 (counted from the grid's first stamp), and
    whether a value may be a mean of several readings."""

    def __init__(self, first, values, flags, averaged):
        self.first, self.values, self.flags, self.averaged = first, values, flags, averaged


class CorrelationFigures:
    """The judge's Correlation window and Q-Q plot pairs."""

    # --- a column on a grid ---

    def on_grid(self, ident, column, grid):
        """The column of the dataset read on the grid (step, first stamp)."""
        cache = self.__dict__.setdefault("_on_grid", {})
        key = (ident, column, grid)
        if key not in cache:
            cache[key] = self.resample_onto(self.wb.datasets[ident], column, grid)
        return cache[key]

    def resample_onto(self, d, column, grid):
        minutes, origin = grid
        width = pd.Timedelta(minutes=minutes)
        times = sm.steps_over(d, width, origin)
        values, flags = self.wb.read_on_steps(d, column, minutes, times)
        # A step on the dataset's own grid, or inside one reading, takes its
        # value as it is; a direction is worked out again of its components
        # even there.
        as_it_is = sm.on_own_grid(d, minutes, times) or (
            sm.within_one_reading(d, minutes, times) and not column.startswith("Dir"))
        return OnGrid((times[0] - origin) // width, values, flags, not as_it_is)

    # --- the steps a selection keeps on a grid ---

    def span_of(self, idents, grid):
        """(first, last + 1) of the grid's steps the datasets span."""
        ends = [self.on_grid(i, next(iter(self.wb.datasets[i].values)), grid) for i in idents]
        return min(e.first for e in ends), max(e.first + len(e.values) for e in ends)

    def on_span(self, ident, column, grid, span):
        """(values, flags) of the column on the steps of span."""
        read = self.on_grid(ident, column, grid)
        at, n = read.first - span[0], span[1] - span[0]
        values = np.full(n, np.nan)
        values[at:at + len(read.values)] = read.values
        flags = {}
        for f, arr in read.flags.items():
            flags[f] = np.zeros(n, dtype=bool)
            flags[f][at:at + len(arr)] = arr
        return values, flags

    def kept_on_grid(self, selection, grid, span):
        """(surely, perhaps): the steps of span whose period, conditions and
        the conditions' columns' flags the selection keeps; perhaps also
        those a condition on a mean may keep by its rounding."""
        minutes, origin = grid
        width = pd.Timedelta(minutes=minutes)
        steps = sm.Frame(None, pd.DatetimeIndex(origin + width * np.arange(span[0], span[1])), width, {}, {})
        surely = sm.touched_by_period(steps, selection.get("period"))
        perhaps = surely.copy()
        selected, excluded = self.wb.flag_criterion(selection)
        for c in selection.get("conditions", []):
            values, flags = self.on_span(c["dataset"], c["column"], grid, span)
            taken = sm.taken_by_flags(flags, len(values), selected, excluded)
            passes = sm.passes_between(values, c["from"], c["to"])
            surely &= passes & taken
            if self.on_grid(c["dataset"], c["column"], grid).averaged:
                passes = passes | sm.near_a_limit(values, c["from"]) | sm.near_a_limit(values, c["to"])
            perhaps &= passes & taken
        return surely, perhaps

    def valid_on_grid(self, ident, column, selection, grid, span):
        """(values, surely valid, perhaps valid) of the column on span."""
        key = (ident, column, repr(sorted(selection.items())), grid)
        cache = self.__dict__.setdefault("_valid_on_grid", {})
        if key not in cache:
            kept = self.__dict__.setdefault("_kept_on_grid", {})
            kkey = (repr(sorted(selection.items())), grid, span)
            if kkey not in kept:
                kept[kkey] = self.kept_on_grid(selection, grid, span)
            surely, perhaps = kept[kkey]
            values, flags = self.on_span(ident, column, grid, span)
            selected, excluded = self.wb.flag_criterion(selection)
            own = sm.taken_by_flags(flags, len(values), selected, excluded) & ~np.isnan(values)
            cache[key] = (values, surely & own, perhaps & own)
        return cache[key]

    def pairs_on_grid(self, first, second, selection, grid):
        """(least pairs, most pairs, r2) of two columns ((dataset, column)
        each) on the grid; r2 None below two pairs, UNSURE where the pairs
        or their unwrapping are not sure."""
        span = self.span_of(list(self.wb.datasets), grid)
        x, sx, px = self.valid_on_grid(*first, selection, grid, span)
        y, sy, py = self.valid_on_grid(*second, selection, grid, span)
        least, most = int((sx & sy).sum()), int((px & py).sum())
        both, perhaps = sx & sy, px & py
        directions = first[1].startswith("Dir") and second[1].startswith("Dir")
        if most - least > MOST_UNSURE_STEPS or (directions and not unwrap_is_sure(x[perhaps], y[perhaps])):
            return least, most, UNSURE
        if least == most:
            return least, most, r_squared_bounds(x[both], y[both], directions)
        # A condition on a mean of several readings may keep or drop a few
        # steps by its rounding: r2 lies among those of every choice of them.
        return least, most, r_squared_of_choices(x, y, both, perhaps & ~both, directions)

    # --- the window ---

    def column_of(self, text):
        """(dataset, column) of a "<dataset> <label>" or "<dataset>~<label>"
        text, None where it names none."""
        name, _, label = text.strip().replace("~", " ", 1).partition(" ")
        ident = self.names.get(name)
        column = self.by_label(ident, label) if ident else None
        return (ident, column) if column else None

    def correlation_grid(self, minutes):
        return window_grid(next(iter(self.wb.datasets.values())).start(), minutes)

    def window_Correlation(self, selection, table):
        headings = table["headings"]
        if headings == ["Sector", "Timesteps", "Frequency (%)", "R2"]:
            return self.correlation_by_direction(selection, table)
        if headings[:2] == ["Data Columns", "Data Columns"]:
            return self.correlation_vs_distance(selection, table)
        named = []
        for heading in headings:
            m = re.fullmatch(r"(?:r2 \((\d+ \w+) time steps\)|Concurrent (\d+ \w+) Time Steps) (\S+ .+)", heading)
            if not m:
                return self.generic(selection, table)
            named.append((self.column_of(m.group(3)), step_of(m.group(1) or m.group(2)), m.group(1) is not None))
        grid = self.correlation_grid(named[0][1])
        for r, row in enumerate(table["rows"]):
            first = self.column_of(row)
            for c, heading in enumerate(headings):
                second, _, shows_r2 = named[c]
                where = self.where(selection, table, row, heading)
                self.ident = first[0] if first else None
                if first is None or second is None:
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                self.judge_pair(table["kind"], heading, where, table["cells"][r][c], first, second, selection, grid,
                                shows_r2)

    def judge_pair(self, kind, heading, where, text, first, second, selection, grid, shows_r2):
        least, most, r2 = self.pairs_on_grid(first, second, selection, grid)
        if not shows_r2:
            return self.compare_count(where, text, least, most)
        if r2 == UNSURE:
            self.cannot_judge(kind, heading + " of unsure pairs", where, text)
        else:
            self.compare_between(where, text, *r2) if r2 is not None else self.compare(where, text, None)

    def correlation_vs_distance(self, selection, table):
        m = re.fullmatch(r"Correlation \((\d+ \w+) time steps\) R2", table["headings"][3])
        grid = self.correlation_grid(step_of(m.group(1)))
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            first, second = self.column_of(cells[0]), self.column_of(cells[1])
            for c, heading in enumerate(table["headings"][2:], start=2):
                where = self.where(selection, table, row, heading)
                if first is None or second is None:
                    self.cannot_judge(table["kind"], heading, where, cells[c])
                    continue
                self.ident = first[0]
                if heading == "Distance (km)":
                    # The files name no location: no distance is known.
                    self.compare(where, cells[c], None)
                else:
                    self.judge_pair(table["kind"], heading, where, cells[c], first, second, selection, grid,
                                    heading.endswith("R2"))

    def correlation_by_direction(self, selection, table):
        keys = [tuple(k.split("~", 1)) for k in table["columns"]]
        if len(keys) != 3:
            return self.generic(selection, table)
        # The by-direction display is read at the step the window opens at.
        first = next(iter(self.wb.datasets.values()))
        grid = self.correlation_grid(first.minutes)
        span = self.span_of(list(self.wb.datasets), grid)
        (x, sx, px), (y, sy, py), (d, sd, pd_) = (self.valid_on_grid(i, c, selection, grid, span) for i, c in keys)
        numbered = [r for r, row in enumerate(table["rows"]) if row.strip().isdigit()]
        n = len(numbered)
        self.ident = keys[0][0]
        self.compare(self.where(selection, table, "every row", "rows"), str(len(table["rows"])), n + 2)
        # Each row's steps, surely and perhaps (by the rounding of a mean
        # a condition reads).
        surely = (sx & sy, sx & sy & sd)
        perhaps = (px & py, px & py & pd_)
        sectors = [sm.sector_of(np.where(kept[1], d, 0.0), n) for kept in (surely, perhaps)]
        groups = {}
        for r, row in enumerate(table["rows"]):
            label = table["cells"][r][0].strip()
            if r in numbered:
                sector = int(row) - 1
                groups[r] = [kept[1] & (of == sector) for kept, of in zip((surely, perhaps), sectors)] + [True]
            elif label in ("All sectors", "All data"):
                at = 1 if label == "All sectors" else 0
                groups[r] = [surely[at], perhaps[at], at == 1]
        totals = (int(surely[1].sum()), int(perhaps[1].sum()))
        for r, (steps, may, has_share) in groups.items():
            row = table["rows"][r].strip() or table["cells"][r][0]
            cells = dict(zip(table["headings"], table["cells"][r]))
            least, most = int(steps.sum()), int(may.sum())
            self.compare_count(self.where(selection, table, row, "Timesteps"), cells["Timesteps"], least, most)
            if least != most or totals[0] != totals[1]:
                continue
            share = sm.share(least, totals[0]) if has_share else None
            r2 = r_squared(x[steps], y[steps]) if least >= LEAST_SECTOR_PAIRS else None
            for heading, model in (("Frequency (%)", share), ("R2", r2)):
                self.compare(self.where(selection, table, row, heading), cells[heading], model)

    # --- the Q-Q plot ---

    def window_Q_Q_Plot(self, selection, table):
        """The pairs of the two columns' valid steps (their quantiles are not
        counts)."""
        if len(table["columns"]) != 2 or "Points" not in [r.strip() for r in table["rows"]]:
            return self.generic(selection, table)
        keys = [tuple(k.split("~", 1)) for k in table["columns"]]
        r = [row.strip() for row in table["rows"]].index("Points")
        if selection.get("grid"):
            g = self.wb.datasets[selection["grid"]]
        else:
            g = self.wb.datasets[next(i for i in self.wb.datasets if i in {k[0] for k in keys})]
        least, most, _ = self.pairs_on_grid(keys[0], keys[1], selection, (g.minutes, g.start()))
        self.ident = keys[0][0]
        for c, heading in enumerate(table["headings"]):
            self.compare_count(self.where(selection, table, "Points", heading), table["cells"][r][c], least, most)
