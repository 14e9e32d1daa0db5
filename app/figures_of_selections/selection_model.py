"""The steps a selection keeps and the figures of them, worked out with
pandas from the files alone (the program's code is not read here).

The rules, as the workbook's filters and statistics define them:
- A dataset's grid runs from its first stamp to its last at its step; a
  row the file leaves out is a step of missing values.
- Every figure of a column under a selection is of the selection's grid
  (the grid its filter names; a dataset's own grid where it names none):
  the column's dataset is read on that grid, resampled where it is not its
  own: that grid's steps from the last at or before the dataset's first
  stamp to the first at or after its end, each column's value the mean of
  the readings the step overlaps, each weighted by the overlap (a standard
  deviation's the root of the mean of their squares), none where the
  readings with a value cover less than the least coverage of the step's
  length (50 % up to 3 hours, 75 % up to a day, 80 % up to 30.4375 days,
  90 % beyond, each times 0.9999), the readings without a flag left out
  averaged alone where they cover more than it; a step inside one reading
  its value. A direction is resampled through its speed's components (the
  nearest speed in height), weighted by the speed, where both are valid; a
  step inside one reading takes that reading's components and the
  direction they make worked out in single precision (cosf, sinf, atanf)
  one operation at a time, so a reading on a condition's limit stays on it
  or moves off it as the program's does; a
  calculated column is worked out again of its resampled inputs.
  A calculated column carries its inputs' flags, each flag wherever one of
  them carries it (on its own grid or resampled), on a step with a value.
  Resampled flags: a carried flag where the readings that carry it cover
  more than the least coverage (and one of them holds a value without a
  flag left out), a flag left out where the valid readings without one
  cover no more than it, wherever one of them carries it; only on a step
  with a value.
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
import ctypes
import ctypes.util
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


def steps_over(d, step, origin):
    """The steps of a grid (their length, one of its stamps) over d's
    record: from the last at or before its first stamp to the first at or
    after its end."""
    first = (d.start() - origin) // step
    last = -((origin - d.end()) // step)
    return pd.date_range(origin + first * step, periods=last - first, freq=step)


def on_own_grid(d, minutes, times):
    """Whether the steps `times` of `minutes` are d's own grid's steps."""
    step = pd.Timedelta(minutes=minutes)
    return step == d.step and (len(times) == 0 or (times[0] - d.start()) % step == pd.Timedelta(0))


def own_positions(d, times):
    """(position, inside d's record) of each of the steps `times` of d's
    own grid."""
    pos = np.asarray((times - d.start()) // d.step, dtype="int64")
    inside = (pos >= 0) & (pos < d.n)
    return np.clip(pos, 0, d.n - 1), inside


def within_one_reading(d, minutes, times):
    """Whether each of the steps `times` of `minutes` lies inside one of
    d's readings."""
    step = pd.Timedelta(minutes=minutes)
    return d.step % step == pd.Timedelta(0) and (len(times) == 0 or (times[0] - d.start()) % step == pd.Timedelta(0))


def excluded_readings(d, column):
    """The readings of the column that carry a flag left out."""
    excluding = np.zeros(d.n, dtype=bool)
    for flag, arr in d.flags.get(column, {}).items():
        if flag in EXCLUDING_FLAGS:
            excluding |= arr
    return excluding


F32 = np.float32
# Pi as the components are worked out with: 4 atan(1), then single.
PI_F = F32(4.0 * math.atan(1.0))
_LIBM = ctypes.CDLL(ctypes.util.find_library("m"))


def _libm_float(name):
    """The C library's single-precision function, over an array (each
    distinct value once)."""
    f = getattr(_LIBM, name)
    f.restype, f.argtypes = ctypes.c_float, [ctypes.c_float]

    def apply(x):
        x = np.asarray(x, dtype=F32)
        distinct, back = np.unique(x, return_inverse=True)
        return np.array([f(float(v)) for v in distinct], dtype=F32)[back].reshape(x.shape)
    return apply


COSF, SINF, ATANF = (_libm_float(n) for n in ("cosf", "sinf", "atanf"))


def normalized_direction(x):
    """A single-precision direction brought into [0, 360) (the whole turns
    taken off exactly, as from a sum of two directions)."""
    x = np.asarray(x, dtype=F32)
    x = np.where(x >= F32(360), x - F32(360), x)
    return np.where(x < F32(0), x + F32(360), x)


def direction_of_one_reading(direction, speed):
    """The direction one reading's components make again, in single
    precision one operation at a time: h = the direction + 180 in radians,
    north cos(h) x speed, east sin(h) x speed; atan(east / north) in
    degrees (0 where north is 0), + 180 where north < 0, else + 360 where
    east < 0, then + 180 brought into [0, 360)."""
    with np.errstate(invalid="ignore", divide="ignore"):
        h = normalized_direction(np.asarray(direction, dtype=F32) + F32(180))
        r = (h * PI_F) / F32(180)
        s = np.asarray(speed, dtype=F32)
        n, e = COSF(r) * s, SINF(r) * s
        a = np.where(n == 0, F32(0), (ATANF(np.where(n == 0, F32(1), e / n)) * F32(180)) / PI_F)
        a = np.where(n < 0, a + F32(180), np.where(e < 0, a + F32(360), a))
        return normalized_direction(a + F32(180))


class Overlaps:
    """The readings of d that each of the steps `times` of `minutes`
    overlaps: `at` their positions (a row a step), `inside` whether one
    lies in d's record and overlaps the step at all, `length` how long it
    overlaps it (nanoseconds) of the step's `width`."""

    def __init__(self, d, minutes, times):
        self.width = pd.Timedelta(minutes=minutes).value
        step = d.step.value
        start = np.asarray((times - d.start()) // pd.Timedelta(1, "ns"), dtype="int64")
        # A step overlaps at most one reading more than it holds whole.
        at = (start // step)[:, None] + np.arange(-(-self.width // step) + 1)[None, :]
        length = np.minimum((at + 1) * step, (start + self.width)[:, None]) - np.maximum(at * step, start[:, None])
        self.inside = (at >= 0) & (at < d.n) & (length > 0)
        self.at = np.clip(at, 0, d.n - 1)
        self.length = np.where(self.inside, length, 0)
        # A reading's weight in a mean: its overlap over the shorter of the
        # two steps (a whole reading, or a whole step, weighs 1).
        self.weight = self.length / min(self.width, step)

    def share(self, readings):
        """The share of each step that the readings marked cover."""
        return np.where(readings, self.length, 0).sum(axis=1) / self.width

    def total(self, readings, values):
        """The weighted sum of each step's values of the readings marked."""
        return np.where(readings, self.weight * values, 0.0).sum(axis=1)


# The prefix of the files' barometers: the importer takes "BP" for a
# pressure ("P" alone names no kind).
BAROMETER = "BP"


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


def inherited_flags(inputs, values):
    """The flags a calculated column takes of its inputs (input -> flag ->
    bool array, on the column's steps): each flag wherever one of its
    inputs carries it, only on a step with a value."""
    out = {}
    for flags in inputs.values():
        for flag, arr in flags.items():
            out[flag] = out.get(flag, np.zeros(len(values), dtype=bool)) | arr
    holds = ~np.isnan(values)
    return {flag: arr & holds for flag, arr in out.items() if (arr & holds).any()}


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
        for d in self.datasets.values():
            for ti in d.calculated:
                inherited = inherited_flags({c: d.flags.get(c, {}) for c in d.calculated[ti]}, d.values[ti])
                if inherited:
                    d.flags[ti] = inherited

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
        if on_own_grid(d, minutes, times):
            pos, inside = own_positions(d, times)
            return np.where(inside, d.values[column][pos], np.nan)
        if column in getattr(d, "calculated", {}):
            # A calculated column is worked out again of its inputs there.
            speed, deviation = d.calculated[column]
            return turbulence_intensity(self.resampled(d, speed, minutes, times),
                                        self.resampled(d, deviation, minutes, times))
        # The mean of the readings each step overlaps, each weighted by the
        # overlap (a standard deviation's the root of the mean of their
        # squares, a direction's that of the means of its speed's
        # components); none where the readings with a value cover less than
        # the least coverage of the step's length; valid readings without a
        # flag left out are used alone where they cover more than it.
        o = Overlaps(d, minutes, times)
        least = least_coverage(minutes)
        values = d.values[column][o.at]
        valid = o.inside & ~np.isnan(values)
        excluding = o.inside & excluded_readings(d, column)[o.at]
        clean = valid & ~excluding
        use = valid & ~(excluding & (o.share(clean) > least)[:, None])
        held = 1.0 - o.share(valid) <= 1.0 - least
        out = np.full(len(times), np.nan)
        if column.startswith("Dir"):
            north, east = self.speed_components(d, column)
            use &= ~np.isnan(north[o.at])
            held &= o.share(use) > 0
            n, e = o.total(use, north[o.at]), o.total(use, east[o.at])
            out[held] = (np.degrees(np.arctan2(e[held], n[held])) + 180.0) % 360.0
            # A step inside one reading: that reading's direction made again
            # of its own components, as the program rounds it.
            one = held & (use.sum(axis=1) == 1) & (np.where(use, o.length, 0).max(axis=1) == o.width)
            if one.any():
                which = o.at[one][use[one]]
                speed_column = self.direction_speed(d, column)
                speed = d.values[speed_column][which] if speed_column else np.ones(len(which))
                out[one] = direction_of_one_reading(d.values[column][which], speed)
            return out
        held &= o.share(use) > 0
        weight = o.total(use, 1.0)
        if speed_of_deviation(column) is not None:
            held &= o.share(use) >= least
            out[held] = np.sqrt(o.total(use, values ** 2)[held] / weight[held])
        else:
            out[held] = o.total(use, values)[held] / weight[held]
        return out

    def direction_speed(self, d, column):
        """The speed a direction's components are made of: the nearest in
        height (the higher of two as near)."""
        speeds = [c for c in d.values if c.startswith("Spd") and c not in d.calculated]
        if not speeds:
            return None
        return min(speeds, key=lambda c: (abs(height(c) - height(column)), -height(c)))

    def speed_components(self, d, column):
        """(north, east) of each reading of a direction with its speed (1
        where the dataset has none); none where either is missing."""
        speed_column = self.direction_speed(d, column)
        speed = d.values[speed_column] if speed_column else np.ones(d.n)
        h = np.radians((d.values[column].astype("float32") + 180.0) % 360.0)
        return np.cos(h) * speed, np.sin(h) * speed

    def resampled_flags(self, d, column, minutes, times, values):
        """The flags of the column resampled onto the steps `times` of
        `minutes` (values: the resampled values), flag -> bool array: a
        carried flag where the readings that carry it cover more than the
        least coverage (and one of them holds a value without a flag left
        out), a flag left out where the valid readings without one cover no
        more than it, wherever one of them carries it; only on a step with a
        value."""
        if column in getattr(d, "calculated", {}):
            inputs = {c: self.resampled_flags(d, c, minutes, times, self.resampled(d, c, minutes, times))
                      for c in d.calculated[column]}
            return inherited_flags(inputs, values)
        flags = d.flags.get(column, {})
        if not flags:
            return {}
        o = Overlaps(d, minutes, times)
        least = least_coverage(minutes)
        at = {flag: o.inside & arr[o.at] for flag, arr in flags.items()}
        excluding = np.zeros(o.at.shape, dtype=bool)
        carried = np.zeros(o.at.shape, dtype=bool)
        for flag, arr in at.items():
            if flag in EXCLUDING_FLAGS:
                excluding |= arr
            else:
                carried |= arr
        valid = o.inside & ~np.isnan(d.values[column][o.at])
        w_excluded = o.share(valid & excluding)
        w_carried = o.share(valid & ~excluding & carried)
        w_clean = o.share(valid & ~excluding & ~carried)
        holds = ~np.isnan(values)
        out = {}
        for flag, arr in at.items():
            if flag in EXCLUDING_FLAGS:
                set_ = (w_carried + w_clean <= least) & (w_excluded > 1e-4) & arr.any(axis=1)
            else:
                set_ = (w_carried > 0) & (o.share(arr) > least)
            out[flag] = set_ & holds
        return out

    def read_on_steps(self, d, column, minutes, times):
        """The column of d at the steps `times` of `minutes`, with its
        flags there (flag -> bool array): those of its own readings on its
        own grid, else resampled."""
        values = self.resampled(d, column, minutes, times)
        if not on_own_grid(d, minutes, times):
            return values, self.resampled_flags(d, column, minutes, times, values)
        pos, inside = own_positions(d, times)
        return values, {flag: inside & arr[pos] for flag, arr in d.flags.get(column, {}).items()}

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
        return self.read_on_steps(self.datasets[ident], column, minutes, times)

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
        dataset `grid`."""
        g = self.datasets[grid]
        return steps_over(self.datasets[ident], g.step, g.start())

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


# The number of direction sectors of new analyses and settings: the user's
# preference, which the figures program leaves at its default.
DEFAULT_SECTORS = 16


def sectors_chosen(choice):
    """The number of direction sectors a window's table is of: the last
    number its choice's list entries name (its sectors combo's), else the
    default."""
    numbers = re.findall(r"list entry '(\d+)'", choice or "")
    return int(numbers[-1]) if numbers else DEFAULT_SECTORS


# How far a direction averaged on a coarser grid, the direction of the
# means of its speed's components worked out in single precision, may lie
# from the model's (degrees).
AVERAGED_DIRECTION_ROUNDING = 1e-3


def sectors_either_side(directions, n, averaged):
    """The sectors of each direction among n (sector_of) on either side of
    its rounding: the same for a reading, for a direction averaged on a
    coarser grid those of the direction less and more its rounding, which
    differ by a sector boundary that it may lie on either side of."""
    if not averaged:
        sector = sector_of(directions, n)
        return sector, sector
    d = np.asarray(directions, dtype="float64")
    return tuple(np.where(d >= 0, sector_of(np.mod(d + side * AVERAGED_DIRECTION_ROUNDING, 360.0), n), -1)
                 for side in (-1, 1))


def clipped_to_period(selection, start, end):
    """The part from start to end that the selection's period takes."""
    period = selection.get("period")
    if period:
        start, end = max(start, pd.Timestamp(period["from"])), min(end, pd.Timestamp(period["to"]))
    return start, end


def selected_range(selection, start, end):
    """The date range a selection selects over a record from start to end
    (its end out): the part of the record its period takes, or, where the
    period takes no step of it, the period itself."""
    taken = clipped_to_period(selection, start, end)
    if taken[0] < taken[1] or not selection.get("period"):
        return taken
    return pd.Timestamp(selection["period"]["from"]), pd.Timestamp(selection["period"]["to"])


def touched_by_period(d, period):
    """The steps of d a period touches: those it starts or ends in too."""
    keep = np.ones(d.n, dtype=bool)
    if period:
        keep &= touched(d.index, d.step, pd.Timestamp(period["from"]), pd.Timestamp(period["to"]))
    return keep


def touched(starts, step, start, end):
    """Which of the steps (their starts, their length) the period from
    start to end touches: those it starts or ends in too."""
    return (starts < end) & (starts + step > start)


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
    if year is not None and d.index.is_monotonic_increasing:
        # The steps of a calendar year (month) of a record in time order
        # follow each other: found by their ends, not by each step's date.
        start = datetime(year, month or 1, 1)
        end = datetime(year + 1, 1, 1) if month is None else datetime(year + (month == 12), month % 12 + 1, 1)
        keep = np.zeros(d.n, dtype=bool)
        keep[d.index.searchsorted(pd.Timestamp(start)):d.index.searchsorted(pd.Timestamp(end))] = True
        return keep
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


def bin_members(values, lower, upper, closed, averaged=False, near=(0.0, 0.0)):
    """The values surely in a bin from lower (in) to upper (out, in for a
    closed bin) and those that may be, the values and the ends in single
    precision: a value averaged from several steps is a mean worked out in
    single precision, which within its rounding of an end may lie on either
    side of it; a value worked out from others (a veer) within near of an
    end too."""
    values = values.astype("float32")
    surely = in_bin(values, lower, upper, closed)
    either = np.zeros(len(values), dtype=bool)
    for end, allowed in ((lower, near[0]), (upper, near[1])):
        band = max(float(allowed), 1e-5 * abs(end) if averaged else 0.0)
        if band > 0.0:
            either |= np.abs(values - np.float32(end)) <= np.float32(band)
    return surely & ~either, surely | either


def bin_count(values, lower, upper, closed, averaged):
    """The least and the most of the values a bin holds (bin_members)."""
    surely, maybe = bin_members(values, lower, upper, closed, averaged)
    return int(surely.sum()), int(maybe.sum())


def near_a_limit(values, limit):
    """Which values, means worked out in single precision, lie within
    their rounding of the limit (in single precision too): such a mean may
    lie on either side of it."""
    limit = np.float32(limit)
    with np.errstate(invalid="ignore"):
        return np.abs(np.asarray(values).astype("float32") - limit) <= 1e-5 * abs(limit)


def statistics(values):
    """Count, mean, minimum and maximum of the values (float32 readings)."""
    if len(values) == 0:
        return {"count": 0, "mean": None, "min": None, "max": None}
    return {"count": int(len(values)), "mean": float(np.mean(values)), "min": float(np.min(values)),
            "max": float(np.max(values))}


def sample_deviation(values):
    """The sample standard deviation of the values, in double precision; 0
    of one value."""
    return float(np.std(np.asarray(values, dtype="float64"), ddof=1)) if len(values) > 1 else 0.0


def median_of_sorted(ordered):
    """The median of sorted values: the one at n x 50 / 100, truncated."""
    return float(ordered[len(ordered) * 50 // 100])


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
