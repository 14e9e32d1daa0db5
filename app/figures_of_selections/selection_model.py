"""The steps a selection keeps and the figures of them, worked out with
pandas from the files alone (the program's code is not read here).

The rules, as the workbook's filters and statistics define them:
- A dataset's grid runs from its first stamp to its last at its step; a
  row the file leaves out is a step of missing values.
- Every figure of a column under a selection is of the selection's grid
  (the grid its filter names; a dataset's own grid where it names none):
  the column's dataset is read on that grid, resampled where it is not its
  own: that grid's steps from the last at or before the dataset's first
  stamp to the first at or after its end, each column's value the weighted
  mean of the steps it overlaps, none where more than half of the step is
  missing, the steps of a flag left out alone averaged where the others
  cover more than the minimum (the 3-hour coverage of 50 % times 0.9999); a
  finer step its coarser step's value. A direction is resampled through
  its speed's components (the nearest speed in height), weighted by the
  speed, where both are valid. Resampled flags: a carried flag where the
  steps that carry it cover more than the minimum (and one of them holds a
  value without a flag left out), a flag left out, where the valid steps
  without one cover no more than the minimum, wherever one of its steps
  carries it.
- The possible steps of a column under a selection are the steps of that
  grid that the selection's period touches (a step it starts or ends in
  too) and at which its value conditions pass, their columns read on that
  grid; nothing of the column itself (its value, its flags) takes a step
  out of them. A condition passes where from <= value < to (single
  precision); a missing value fails.
- The valid steps of a column are its possible steps at which the filter's
  flag criterion takes it in and takes in every column the conditions
  read (a step of a selected flag, or of no flag when unflagged data are
  selected, and of no flag left out; a flagged reading selects no step)
  and its value is not missing; its statistics (count, mean, minimum,
  maximum) are of those values. Recovery = valid x 100 / possible, none of
  no possible step; coverage = valid x 100 / the steps the calendar period
  holds on the grid.
- The flag tables count a column's own steps, and a comparison under
  concurrency across datasets the steps of the grid it pairs them on: those that carry the flag,
  hold a value and pass the selection with its flag criterion taking in
  that flag alone in that column ("<Unflagged data>": no flag); a
  condition read on another grid passes a finer step where the coarser
  step holding its centre passes, a coarser step where more than half of
  it passes.
- Under concurrency across datasets a figure of one dataset's column is of
  its own record. Several datasets counted together (a table of several
  datasets' columns, the coverage of every dataset) are counted on one
  grid: the one the selection names, else that of the first of them in
  the workbook's order, each dataset read there; a dataset's possible steps
  in a table of several datasets' columns are those of that grid that lie
  in the part of the record every one of them spans, in the coverage of
  every dataset those of that grid in its own record; the steps their
  columns hold together (one chain for all of them) those of that grid at
  which every one of the columns is valid.
"""

import csv
import math
import os
import re
from datetime import datetime

import numpy as np
import pandas as pd

UNFLAGGED = "<Unflagged data>"
# The months as the tables name them.
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
# Flags the calculations leave out (the others are carried).
EXCLUDING_FLAGS = {"Icing"}


def least_coverage(minutes):
    """The share of a resampled step of this length its valid readings
    must cover, by the coverage preferences' defaults (times 0.9999)."""
    for longest, percent in ((180, 50), (1440, 75), (7 * 1440, 80), (30.4375 * 1440, 80)):
        if minutes <= longest:
            return percent / 100 * 0.9999
    return 90 / 100 * 0.9999


# The minimum coverage of a resampled step of up to three hours.
MIN_COVERAGE = least_coverage(180)


class Steps:
    """A run of steps on a grid: `index` the step starts, `step` their length."""

    @property
    def minutes(self):
        return int(self.step / pd.Timedelta(minutes=1))

    def start(self):
        return self.index[0]

    def end(self):
        return self.index[-1] + self.step


class Dataset(Steps):
    def __init__(self, ident, path):
        self.id = ident
        raw = pd.read_csv(path, dtype=str, keep_default_na=False)
        stamps = pd.to_datetime(raw["Timestamp"], format="%d/%m/%y %H:%M")
        steps = stamps.diff().dropna()
        self.step = steps.min()
        self.index = pd.date_range(stamps.iloc[0], stamps.iloc[-1], freq=self.step)
        self.values = {}
        for column in raw.columns[1:]:
            series = pd.to_numeric(raw[column].replace("", np.nan), errors="coerce").astype("float32")
            series.index = stamps
            self.values[column] = series.reindex(self.index).to_numpy(dtype="float64")
        # The turbulence intensity the system works out of each speed with a
        # standard deviation; the file's columns are the rest.
        self.calculated = {}  # column -> (mean speed, its standard deviation)
        for column in list(self.values):
            speed = speed_of_deviation(column)
            if speed in self.values:
                ti = turbulence_column(speed)
                self.values[ti] = turbulence_intensity(self.values[speed], self.values[column])
                self.calculated[ti] = (speed, column)
        self.flags = {}  # column -> flag -> bool array
        self.n = len(self.index)


class Frame(Steps):
    """A dataset read on another grid: its steps, values and flags there."""

    def __init__(self, ident, index, step, values, flags):
        self.id = ident
        self.index = index
        self.step = step
        self.values = values
        self.flags = flags
        self.n = len(index)


def of_kind(prefix, column):
    """Whether the file's column is a mean of the kind its name begins
    with (Spd, Dir, T...): the prefix, a height in metres where the file
    gives one, and a letter where a second sensor stands at the height
    (Spd, Spd50m, Spd50mB)."""
    return re.fullmatch(re.escape(prefix) + r"(\d+m[A-Z]?)?", column) is not None


def speed_of_deviation(column):
    """The mean speed whose standard deviation the file's column holds
    (WS80mSD: Spd80m), None for any other column."""
    m = re.fullmatch(r"WS(\d+m[A-Z]?)SD", column)
    return "Spd" + m.group(1) if m else None


def turbulence_column(speed):
    return speed + " TI"


def turbulence_intensity(speed, deviation):
    """The standard deviation over the mean speed step by step, 0 where the
    mean is not above 0.01 m/s, none where either is missing."""
    u = speed.astype("float32")
    s = deviation.astype("float32")
    with np.errstate(divide="ignore", invalid="ignore"):
        ti = np.where(u > np.float32(0.01), s / u, np.float32(0.0)).astype("float64")
    ti[np.isnan(u) | np.isnan(s)] = np.nan
    return ti


def height(column):
    digits = "".join(ch for ch in column if ch.isdigit())
    return int(digits) if digits else 0


class Workbook:
    def __init__(self, folder, files):
        self.datasets = {}
        self._possible = {}
        self._frames = {}
        for ident, name in files:
            self.datasets[ident] = Dataset(ident, os.path.join(folder, name))
        with open(os.path.join(folder, "flags.csv")) as f:
            for row in csv.DictReader(f):
                d = self.datasets[row["dataset"]]
                arr = d.flags.setdefault(row["column"], {}).setdefault(row["flag"], np.zeros(d.n, dtype=bool))
                arr[int(row["first"]):int(row["last"]) + 1] = True

    def all_flags(self):
        out = set()
        for d in self.datasets.values():
            for per in d.flags.values():
                out.update(per)
        return out

    def default_flag_criterion(self):
        selected = {f for f in self.all_flags() if f not in EXCLUDING_FLAGS} | {UNFLAGGED}
        return selected, set(self.all_flags()) & EXCLUDING_FLAGS

    # --- reading a column on another grid ---

    def resampled(self, d, column, minutes, times):
        """Column of d at the steps (starting at `times`) of `minutes`."""
        if column in getattr(d, "calculated", {}) and d.minutes != minutes:
            # A calculated column is worked out again of its inputs there.
            speed, deviation = d.calculated[column]
            return turbulence_intensity(self.resampled(d, speed, minutes, times),
                                        self.resampled(d, deviation, minutes, times))
        if column.startswith("Dir") and d.minutes != minutes:
            return self.resampled_direction(d, column, minutes, times)
        values = d.values[column]
        if d.minutes == minutes:
            pos = ((times - d.start()) / d.step).astype("int64") if len(times) else np.array([], dtype="int64")
            out = np.full(len(times), np.nan)
            inside = (times >= d.start()) & (times < d.end())
            out[inside] = values[pos[inside]]
            return out
        if d.minutes > minutes:
            # A finer step takes the coarser step's value holding it.
            pos = np.floor((times - d.start()) / d.step).astype("int64")
            out = np.full(len(times), np.nan)
            inside = (times >= d.start()) & (times + pd.Timedelta(minutes=minutes) <= d.end())
            out[inside] = values[pos[inside]]
            return out
        # Coarser: the weighted mean of the steps inside (a standard
        # deviation's the root of the mean of their squares), none where more
        # than half is missing; valid values without a flag left out are used
        # alone when they cover more than the minimum.
        ratio = minutes // d.minutes
        out = np.full(len(times), np.nan)
        excluding = np.zeros(d.n, dtype=bool)
        for flag, arr in d.flags.get(column, {}).items():
            if flag in EXCLUDING_FLAGS:
                excluding |= arr
        first = np.asarray((times - d.start()) / d.step).astype("int64")
        idx = first[:, None] + np.arange(ratio)[None, :]
        inside = (idx >= 0) & (idx < d.n)
        safe = np.clip(idx, 0, d.n - 1)
        vals = np.where(inside, values[safe], np.nan)
        exc = np.where(inside, excluding[safe], False)
        valid = ~np.isnan(vals)
        covered = valid.sum(axis=1) / ratio
        clean = valid & ~exc
        use = np.where((clean.sum(axis=1) / ratio > MIN_COVERAGE)[:, None], clean, valid)
        count = use.sum(axis=1)
        deviation = speed_of_deviation(column) is not None
        total = np.where(use, vals ** 2 if deviation else vals, 0.0).sum(axis=1)
        ok = (1.0 - covered <= 1.0 - MIN_COVERAGE) & (count > 0)
        out[ok] = np.sqrt(total[ok] / count[ok]) if deviation else total[ok] / count[ok]
        return out

    def direction_speed(self, d, column):
        """The speed a direction's components are made of: the nearest in
        height (the higher of two as near)."""
        speeds = [c for c in d.values if c.startswith("Spd") and c not in d.calculated]
        if not speeds:
            return None
        return min(speeds, key=lambda c: (abs(height(c) - height(column)), -height(c)))

    def resampled_direction(self, d, column, minutes, times):
        """A direction on another grid: the weighted means of its speed's
        north and east components (where both the speed and the direction
        hold a value), the steps' coverage and flags those of the
        direction."""
        speed_column = self.direction_speed(d, column)
        direction = d.values[column]
        speed = d.values[speed_column] if speed_column else np.ones(d.n)
        h = np.radians((direction.astype("float32") + 180.0) % 360.0)
        north = np.cos(h) * speed
        east = np.sin(h) * speed
        if d.minutes > minutes:
            pos = np.floor(np.asarray((times - d.start()) / d.step)).astype("int64")
            inside = np.asarray((times >= d.start()) & (times + pd.Timedelta(minutes=minutes) <= d.end()))[:, None]
            idx, weight = np.clip(pos, 0, d.n - 1)[:, None], np.ones((len(times), 1))
        else:
            ratio = minutes // d.minutes
            first = np.asarray((times - d.start()) / d.step).astype("int64")
            idx = first[:, None] + np.arange(ratio)[None, :]
            inside = (idx >= 0) & (idx < d.n)
            idx = np.clip(idx, 0, d.n - 1)
            weight = np.full(idx.shape, 1.0 / ratio)
        excluding = np.zeros(d.n, dtype=bool)
        for flag, arr in d.flags.get(column, {}).items():
            if flag in EXCLUDING_FLAGS:
                excluding |= arr
        valid = inside & ~np.isnan(direction[idx])
        clean = valid & ~excluding[idx]
        covered = (weight * valid).sum(axis=1)
        use = np.where(((weight * clean).sum(axis=1) > MIN_COVERAGE)[:, None], clean, valid)
        use &= ~np.isnan(north[idx])
        total = (weight * use).sum(axis=1)
        out = np.full(len(times), np.nan)
        ok = (1.0 - covered <= 1.0 - MIN_COVERAGE) & (total > 0)
        n = (weight * np.where(use, north[idx], 0.0)).sum(axis=1)
        e = (weight * np.where(use, east[idx], 0.0)).sum(axis=1)
        out[ok] = (np.degrees(np.arctan2(e[ok], n[ok])) + 180.0) % 360.0
        if d.minutes > minutes:
            # A finer step repeats the coarser step's direction holding it.
            out[ok] = direction[idx[ok, 0]]
        return out

    def frame(self, ident, selection):
        """The dataset read on the selection's grid."""
        d = self.datasets[ident]
        grid = selection.get("grid")
        if not grid or self.datasets[grid].minutes == d.minutes:
            return d
        if (ident, grid) not in self._frames:
            minutes = self.datasets[grid].minutes
            times = self.steps_on_grid(ident, grid)
            values = {c: self.resampled(d, c, minutes, times) for c in d.values}
            flags = {c: self.resampled_flags(d, c, minutes, times, values[c]) for c in d.flags}
            self._frames[(ident, grid)] = Frame(ident, times, pd.Timedelta(minutes=minutes), values, flags)
        return self._frames[(ident, grid)]

    def read_with_flags(self, ident, column, minutes, times):
        """The column of a dataset at the steps `times` of `minutes`, with
        its flags there (flag -> bool array)."""
        d = self.datasets[ident]
        values = self.resampled(d, column, minutes, times)
        if d.minutes != minutes:
            return values, self.resampled_flags(d, column, minutes, times, values)
        pos = np.asarray((times - d.start()) / d.step).astype("int64")
        inside = (pos >= 0) & (pos < d.n)
        safe = np.clip(pos, 0, d.n - 1)
        return values, {flag: inside & arr[safe] for flag, arr in d.flags.get(column, {}).items()}

    # --- the steps a selection keeps ---

    def condition_grid(self, selection):
        grid = selection.get("grid")
        return self.datasets[grid].minutes if grid else None

    def passes_conditions_on(self, selection, minutes, times):
        keep = np.ones(len(times), dtype=bool)
        for c in selection.get("conditions", []):
            values = self.resampled(self.datasets[c["dataset"]], c["column"], minutes, times)
            keep &= passes_between(values, c["from"], c["to"])
        return keep

    def possible(self, ident, selection):
        """The steps of the selection's grid the selection keeps."""
        key = (ident, repr(sorted(selection.items())))
        if key not in self._possible:
            f = self.frame(ident, selection)
            keep = touched_by_period(f, selection.get("period"))
            if selection.get("conditions"):
                keep &= self.passes_conditions_on(selection, f.minutes, f.index)
            self._possible[key] = keep
        return self._possible[key]

    def counted_together(self, selection, idents):
        """The selection as the datasets `idents` are counted together under
        it: under concurrency across datasets where it names no grid, on the
        grid of the first of them in the workbook's order."""
        if not selection.get("concurrency") or selection.get("grid"):
            return selection
        return dict(selection, grid=next(i for i in self.datasets if i in idents))

    def concurrent_steps(self, columns, selection):
        """The step starts, on the grid the datasets of `columns` ((dataset,
        column) pairs) are counted on together, at which every one of those
        columns is valid under the selection: the one chain they make
        together under concurrency across datasets."""
        together = self.counted_together(selection, {i for i, _ in columns})
        common = None
        for ident, column in columns:
            times = self.frame(ident, together).index[self.valid(ident, column, together)].asi8
            common = times if common is None else np.intersect1d(common, times, assume_unique=True)
        return pd.DatetimeIndex(common if common is not None else [])

    def possible_on_own_grid(self, ident, selection, onto=None):
        """The steps of the dataset's own grid (or of its frame on the grid
        of the dataset `onto`) the selection keeps, a condition read on
        another grid carried onto it: as the flag tables count them, and a
        comparison on the grid it pairs its datasets on."""
        d = self.frame(ident, {"grid": onto}) if onto else self.datasets[ident]
        return touched_by_period(d, selection.get("period")) & self.passes_conditions_carried_onto(selection, d)

    def passes_conditions_carried_onto(self, selection, d):
        """The steps of d (a run of steps on any grid) at which the
        selection's conditions pass, read on the grid the selection names
        (d's own where it names none) and carried onto d's steps."""
        keep = np.ones(d.n, dtype=bool)
        if selection.get("conditions"):
            minutes = self.condition_grid(selection) or d.minutes
            if minutes == d.minutes:
                keep &= self.passes_conditions_on(selection, minutes, d.index)
            elif minutes > d.minutes:
                # The coarse steps over the dataset's span; a fine step passes
                # where the coarse step holding its centre does.
                step = pd.Timedelta(minutes=minutes)
                coarse = pd.date_range(d.start().floor(step), d.end() - pd.Timedelta(microseconds=1), freq=step)
                passes = self.passes_conditions_on(selection, minutes, coarse)
                centre = d.index + d.step / 2
                pos = np.floor((centre - coarse[0]) / step).astype("int64")
                keep &= passes[pos]
            else:
                fine = pd.date_range(d.start(), d.end() - pd.Timedelta(minutes=minutes), freq=f"{minutes}min")
                passes = self.passes_conditions_on(selection, minutes, fine)
                ratio = d.minutes // minutes
                share = np.zeros(d.n)
                pos = ((fine - d.start()) / d.step).astype("int64")
                np.add.at(share, pos, passes.astype(float))
                keep &= share / ratio > MIN_COVERAGE
        return keep

    def flag_criterion(self, selection):
        flags = selection.get("flags")
        if flags is None:
            return self.default_flag_criterion()
        return set(flags.get("selected", [])), set(flags.get("excluded", []))

    def valid(self, ident, column, selection, possible=None):
        """The possible steps at which the flag criterion takes in the
        column and every column the conditions read, and the column holds
        a value, on the selection's grid."""
        f = self.frame(ident, selection)
        keep = self.possible(ident, selection) if possible is None else possible
        selected, excluded = self.flag_criterion(selection)
        keep = keep & taken_by_flags(f.flags.get(column, {}), f.n, selected, excluded) & ~np.isnan(f.values[column])
        for c in selection.get("conditions", []):
            _, flags = self.read_with_flags(c["dataset"], c["column"], f.minutes, f.index)
            keep &= taken_by_flags(flags, f.n, selected, excluded)
        return keep

    def flagged(self, ident, column, flag, selection):
        d = self.datasets[ident]
        keep = self.possible_on_own_grid(ident, selection)
        taken = taken_by_flags(d.flags.get(column, {}), d.n, {flag}, set())
        return keep & taken & ~np.isnan(d.values[column])

    # --- a column read on the grid of the selection's conditions ---

    def reads_on_another_grid(self, ident, selection):
        grid = self.condition_grid(selection) if selection.get("conditions") else None
        return grid is not None and grid != self.datasets[ident].minutes

    def steps_on_grid(self, ident, grid):
        """The steps of the dataset's frame resampled onto the grid of the
        dataset `grid`: from the last of them at or before its first stamp
        to the first at or after its end."""
        d, g = self.datasets[ident], self.datasets[grid]
        first = (d.start() - g.start()) // g.step
        last = -((g.start() - d.end()) // g.step)
        return pd.date_range(g.start() + first * g.step, periods=last - first, freq=g.step)

    def resampled_flags(self, d, column, minutes, times, values):
        """The flags of the column resampled onto the steps `times` of
        `minutes` (values: the resampled values), flag -> bool array."""
        flags = d.flags.get(column, {})
        if not flags:
            return {}
        if d.minutes >= minutes:
            # A finer step has one contribution: the coarser step holding it.
            first = np.floor(np.asarray((times - d.start()) / d.step)).astype("int64")
            idx, weight = first[:, None], 1.0
        else:
            ratio = minutes // d.minutes
            first = np.asarray((times - d.start()) / d.step).astype("int64")
            idx, weight = first[:, None] + np.arange(ratio)[None, :], 1.0 / ratio
        inside = (idx >= 0) & (idx < d.n)
        safe = np.clip(idx, 0, d.n - 1)
        at = {flag: inside & arr[safe] for flag, arr in flags.items()}
        excluding = np.zeros(idx.shape, dtype=bool)
        carried = np.zeros(idx.shape, dtype=bool)
        for flag, arr in at.items():
            if flag in EXCLUDING_FLAGS:
                excluding |= arr
            else:
                carried |= arr
        valid = inside & ~np.isnan(d.values[column][safe])
        w_excluded = (weight * (valid & excluding)).sum(axis=1)
        w_carried = (weight * (valid & ~excluding & carried)).sum(axis=1)
        w_clean = (weight * (valid & ~excluding & ~carried)).sum(axis=1)
        holds = ~np.isnan(values)
        out = {}
        for flag, arr in at.items():
            if flag in EXCLUDING_FLAGS:
                set_ = (w_carried + w_clean <= MIN_COVERAGE) & (w_excluded > 1e-4) & arr.any(axis=1)
            else:
                set_ = (w_carried > 0) & ((weight * arr).sum(axis=1) > MIN_COVERAGE)
            out[flag] = set_ & holds
        return out

    def read_on_selection_grid(self, ident, column, selection):
        """(step starts, values) of the column's valid steps on the
        selection's grid."""
        f = self.frame(ident, selection)
        valid = self.valid(ident, column, selection)
        return f.index[valid], f.values[column][valid]

    def shared_span(self, idents):
        start = max(self.datasets[i].start() for i in idents)
        end = min(self.datasets[i].end() for i in idents)
        return start, end


def passes_between(values, low, high):
    """A condition between two limits: the lower in, the upper out, in
    single precision; a missing value fails."""
    values = np.asarray(values, dtype="float64").astype("float32")
    with np.errstate(invalid="ignore"):
        return (values >= np.float32(low)) & (values < np.float32(high))


def sector_of(directions, n):
    """The sector of each direction among n (single precision): sector 0
    centred on north; from 360 up to 360.001 counts as 0; any other value
    outside [0, 360) has none (-1)."""
    d = np.asarray(directions, dtype="float32")
    w = np.float32(360.0 / n)
    d = np.where((d >= 360) & (d < np.float32(360.001)), np.float32(0), d)
    inside = (d >= 0) & (d < 360)
    x = d + w / np.float32(2)
    x = np.where(x >= 360, x - np.float32(360), x).astype("float32")
    return np.where(inside, np.floor(x / w).astype("int64"), -1)


def clipped_to_period(selection, start, end):
    """The part from start to end that the selection's period takes."""
    period = selection.get("period")
    if period:
        start, end = max(start, pd.Timestamp(period["from"])), min(end, pd.Timestamp(period["to"]))
    return start, end


def touched_by_period(d, period):
    """The steps of d a period touches: those it starts or ends in too."""
    keep = np.ones(d.n, dtype=bool)
    if period:
        keep &= (d.index < pd.Timestamp(period["to"])) & (d.index + d.step > pd.Timestamp(period["from"]))
    return keep


def taken_by_flags(flags, n, selected, excluded):
    """The steps a flag criterion takes in, of flags (flag -> bool array)."""
    taken = np.zeros(n, dtype=bool)
    flagged = np.zeros(n, dtype=bool)
    for arr in flags.values():
        flagged |= arr
    for flag in selected:
        taken |= (~flagged) if flag == UNFLAGGED else flags.get(flag, np.zeros(n, dtype=bool))
    for flag in excluded:
        taken &= ~flags.get(flag, np.zeros(n, dtype=bool))
    return taken


def in_period(d, year=None, month=None):
    keep = np.ones(d.n, dtype=bool)
    if year is not None:
        keep &= d.index.year == year
    if month is not None:
        keep &= d.index.month == month
    return keep


def calendar_steps(d, year, month=None):
    if month is None:
        start, end = datetime(year, 1, 1), datetime(year + 1, 1, 1)
    else:
        start = datetime(year, month, 1)
        end = datetime(year + (month == 12), month % 12 + 1, 1)
    return int((pd.Timestamp(end) - pd.Timestamp(start)) / d.step)


def in_bin(values, lower, upper, closed):
    """Which values a bin from lower (in) to upper (out, in for a closed
    bin) holds, the values and the ends in single precision."""
    values = np.asarray(values).astype("float32")
    lower, upper = np.float32(lower), np.float32(upper)
    return (values >= lower) & ((values <= upper) if closed else (values < upper))


def bin_count(values, lower, upper, closed, averaged):
    """The least and the most of the values a bin from lower (in) to upper
    (out, in for a closed bin) holds, the values and the ends in single
    precision. A value averaged from several steps is a mean worked out in
    single precision: one within its rounding of an end may lie on either
    side of it."""
    surely = in_bin(values, lower, upper, closed)
    if not averaged:
        return int(surely.sum()), int(surely.sum())
    values = values.astype("float32")
    lower, upper = np.float32(lower), np.float32(upper)
    near = (np.abs(values - lower) <= 1e-5 * abs(lower)) | (np.abs(values - upper) <= 1e-5 * abs(upper))
    return int((surely & ~near).sum()), int((surely | near).sum())


def statistics(values):
    """Count, mean, minimum and maximum of the values (float32 readings)."""
    if len(values) == 0:
        return {"count": 0, "mean": None, "min": None, "max": None}
    return {"count": int(len(values)), "mean": float(np.mean(values)), "min": float(np.min(values)),
            "max": float(np.max(values))}


def share(part, whole):
    return None if whole == 0 else part * 100.0 / whole


def is_nan(value):
    return value is None or (isinstance(value, float) and math.isnan(value))


# What single precision may move a mean direction by (degrees).
DIRECTION_ROUNDING = 1e-3


def sector_steps(directions, taken, n, averaged):
    """Each of n sectors' (surely, maybe) steps of those taken: whose
    direction lies in it (sector_of); maybe too, of directions that are
    means of several steps, one within its rounding of the sector's end."""
    directions = np.asarray(directions, dtype="float64")
    sectors = np.where(taken, sector_of(np.nan_to_num(directions, nan=-1.0), n), -1)
    if not averaged:
        return [(sectors == i,) * 2 for i in range(n)]
    w = 360.0 / n
    near = taken & (np.abs(((directions + w / 2) % w + w / 2) % w - w / 2) <= DIRECTION_ROUNDING)
    return [((sectors == i) & ~near,
             (sectors == i) | (near & (np.abs((directions - i * w + 180.0) % 360.0 - 180.0) <= w / 2 + DIRECTION_ROUNDING)))
            for i in range(n)]
