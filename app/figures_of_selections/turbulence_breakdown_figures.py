"""The figures of the turbulence window's tables by speed bin, direction
sector, month and hour of the day, worked out from the files with the model
of selection_model.py (the program's code is not read here).

- The window is of every dataset: a group of columns ("<dataset>~<label>
  <figure>") stands for the primary speed of each dataset with a turbulence
  intensity, and for no other.
- A group's steps are those of the selection's grid at which the speed and
  its intensity are valid under the selection; the tables by sector, month
  and hour take only those at which the speed reaches 3 m/s (the table by
  speed bin every one), the table by sector only those at which the
  dataset's primary direction is valid too.
- By speed bin: the bins are laid out from 0 to the largest of the group's
  speeds: the nice axis range of the two, then edges 1 m/s apart with the
  first bin half wide (0, 0.5, 1.5, ...) up to the first edge at or above
  the range's end; a speed counts in the bin from its lower edge (in) to its
  upper (out, in for the last bin). A group of no step has no bin. Each row
  shows its bin's midpoint and ends (1 decimal).
- By sector: the sector of the direction, sector 0 centred on north, as
  many as the sectors combo names, else the default 16 (a row each, showing
  its midpoint, i x 360 / N). By month and by hour: the calendar month and the hour of the
  day of the step.
- Of a bin: the number of steps, (by speed bin) its share of the group's
  steps (2 decimals), and of its intensities the mean, the sample standard
  deviation, (by speed bin) the P70, the representative intensity, the peak
  and the standard error of the mean, blank of a bin of no step. The total
  row: the group's steps (by speed bin and 100.00 %), no statistic, and
  nothing in the leading columns.
- Under concurrency across datasets the units see only the steps of the
  grid the datasets with an intensity are counted on together at which the
  primary speeds of those datasets are valid together under the selection,
  and (but by speed bin) reach 3 m/s, and (by sector) their primary
  directions are valid too: of one such dataset those of its own record.
"""

import math

import numpy as np

import selection_model as sm
import turbulence_figures as tf

# The least speed of the tables by sector, month and hour (m/s).
LEAST_SPEED = 3.0
# The window's speed bins: 1 m/s wide, the first half as wide, from 0.
BIN_WIDTH = 1.0

# The tables by the window's list entry: what a bin row is of, and the
# heading's ending of a bin's number of steps.
BREAKDOWNS = {"wind speed": ("speed", "Data Points In Bin"), "wind direction": ("sector", "Data Points in Sector"),
              "month": ("month", "Data Points In Month"), "hour of day": ("hour", "Data Points In Hour")}
# A bin's other figures by the heading's ending.
STATISTICS = (("Bin Frequency (%)", "frequency"), ("Mean TI", "mean"), ("Standard Deviation of TI", "sd"),
              ("P70 of TI", "p70"), ("Representative TI", "representative"), ("Peak TI", "peak"),
              ("Standard Error of Mean TI", "standard error"))
# The leading columns: a speed bin's midpoint and ends, a sector's midpoint
# and label.
LEADING = {"Bin Midpoint (m/s)": "midpoint", "Bin Endpoints Lower (m/s)": "lower",
           "Bin Endpoints Upper (m/s)": "upper", "Sector Midpoint (°)": "midpoint", "Sector Range": "label"}


def almost_equal(a, b, tolerance):
    """Relative equality; of 0, the other within the tolerance of 0."""
    if a == 0:
        return abs(b) <= tolerance
    if b == 0:
        return abs(a) <= tolerance
    return abs((a - b) / a) <= tolerance


def is_multiple_of(value, step):
    ratio = value / step
    whole = math.floor(abs(ratio) + 0.5) * (1 if ratio >= 0 else -1)
    return almost_equal(value, whole * step, 1e-6)


def order_of_magnitude(value):
    if value == 0:
        return 0
    return -15 if abs(value) < 1e-15 else math.floor(math.log10(abs(value)))


def major_step(low, high):
    """The major step of an axis from low to high without a tick count."""
    if low == 0 and high == 0:
        high = 1.0
    elif low == high:
        high = low + 1.0
    d = high - low
    f = 10.0 ** order_of_magnitude(d)
    if 0 <= low <= 1 and 359 <= high <= 360:
        return 30.0
    h = 10 * d / f
    q = h / 4
    if is_multiple_of(low, 4) and is_multiple_of(high, 4) and q in (3, 4, 6, 8):
        return q * f / 10
    g = h / 5
    major = 2 if g < 3 else 5 if g == 3 else 4 if g < 4 else 5 if g < 7.5 else 10 if g < 15 else 20
    return major * f / 10


def nice_range(low, high):
    """The nice axis range of low to high: equal ends widened, then both
    ends rounded outwards to whole major steps, twice."""
    if almost_equal(low, high, 1e-4):
        if abs(low) <= 1e-4:
            high = 1.0
        elif low > 0:
            low, high = 0.5 * low, 1.5 * low
        else:
            low, high = 1.5 * low, 0.5 * high
    for _ in range(2):
        s = major_step(low, high)
        if not is_multiple_of(low, s):
            low = (math.trunc(low / s) - (1 if low < 0 else 0)) * s
        if not is_multiple_of(high, s):
            high = (math.trunc(high / s) + 1) * s
    return low, high


def speed_bin_edges(top):
    """The edges of the window's speed bins over 0 to the largest speed (in
    single precision, as the program lays them)."""
    start, end = nice_range(0.0, top)
    if start >= end:
        end = start + 1.0
    edges = [np.float32(start)]
    i = 1
    while True:
        edges.append(np.float32(np.float32(start) + np.float32(i - 0.5) * np.float32(BIN_WIDTH)))
        if edges[-1] > end or almost_equal(float(edges[-1]), end, 1e-4):
            return [float(e) for e in edges]
        i += 1


def breakdown_of(table):
    entry = next((k for k in BREAKDOWNS if f"list entry '{k}'" in (table.get("choice") or "")), None)
    return BREAKDOWNS.get(entry, (None, None))


class TurbulenceBreakdownFigures:
    """The judge's tables of turbulence intensities by bin."""

    def breakdown_groups(self, table, count_words):
        """Each group column's (group, ident, speed, figure key) by its
        heading; None of a leading column, (None, ...) of one not read."""
        out = []
        # The longest ending first: "Standard Error of Mean TI" ends as
        # "Mean TI" does.
        endings = sorted(((count_words, "count"),) + STATISTICS, key=lambda e: -len(e[0]))
        for heading in table["headings"]:
            if heading in LEADING:
                out.append(None)
                continue
            ending = next(((words, key) for words, key in endings if heading.endswith(" " + words)), None)
            group = heading[:-len(ending[0]) - 1] if ending else ""
            name, _, label = group.rpartition("~")
            ident = self.names.get(name)
            speed = self.by_label(ident, label) if ident else None
            out.append((group, ident, speed, ending[1] if ending else None))
        return out

    def breakdown_steps(self, by, ident, speed, selection, sectors, within=None):
        """(surely, maybe) steps of each bin of a group (None where the bins
        are not known), the steps of the group (surely, maybe), and the
        bins' speed edges (by speed bin); of the steps (their starts)
        `within` alone where given."""
        d = self.wb.frame(ident, selection)
        ti = sm.turbulence_column(speed)
        taken = self.wb.valid(ident, ti, selection) & self.wb.valid(ident, speed, selection)
        if within is not None:
            taken &= np.isin(d.index.asi8, within)
        speeds = d.values[speed].astype("float32")
        averaged = self.averaged(ident, selection)
        surely, maybe = taken, taken
        if by != "speed":
            surely = taken & (speeds >= np.float32(LEAST_SPEED))
            maybe = surely
            if averaged:
                # A mean within its rounding of the least speed may lie on
                # either side of it.
                near = taken & sm.near_a_limit(speeds, LEAST_SPEED)
                surely, maybe = surely & ~near, surely | near
        edges = None
        if by == "speed":
            if not maybe.any():
                return [], (surely, maybe), []
            top = float(np.max(speeds[maybe]))
            edges = speed_bin_edges(top)
            if averaged and speed_bin_edges(top * (1 - 1e-5)) != speed_bin_edges(top * (1 + 1e-5)):
                # The largest speed, a mean, may lie on either side of the
                # end of an axis range: the bins are not known.
                return None, (surely, maybe), None
            bins = [sm.bin_members(speeds, lower, upper, k == len(edges) - 2, averaged)
                    for k, (lower, upper) in enumerate(zip(edges, edges[1:]))]
        elif by == "sector":
            direction = self.primary_direction(ident)
            if direction is None:
                return [(np.zeros(d.n, dtype=bool),) * 2] * sectors, (surely, maybe), None
            has = self.wb.valid(ident, direction, selection)
            surely, maybe = surely & has, maybe & has
            bins = sm.sector_steps(d.values[direction], maybe, sectors, averaged)
        elif by == "month":
            bins = [(d.index.month == m,) * 2 for m in range(1, 13)]
        else:
            bins = [(d.index.hour == h,) * 2 for h in range(24)]
        return [(surely & s, maybe & m) for s, m in bins], (surely, maybe), edges

    def turbulence_breakdown(self, selection, table):
        by, count_words = breakdown_of(table)
        if by is None:
            return self.generic(selection, table)
        with_intensity = [i for i, d in self.wb.datasets.items() if d.calculated]
        selection = self.wb.counted_together(selection, with_intensity)
        primaries = [(i, self.primary_speed(i)) for i in with_intensity]
        within = self.intensity_chain(selection, primaries, None if by == "speed" else LEAST_SPEED,
                                      [(i, self.primary_direction(i)) for i in with_intensity
                                       if by == "sector" and self.primary_direction(i)])
        headings, rows, cells = table["headings"], table["rows"], table["cells"]
        bin_rows = [r for r, row in enumerate(rows) if row != "Total"]
        sectors = sm.sectors_chosen(table.get("choice"))
        groups = self.breakdown_groups(table, count_words)
        shown = {(g[1], g[2]) for g in groups if g}
        for ident in with_intensity:
            self.ident = ident
            primary = self.primary_speed(ident)
            self.compare(self.where(selection, table, "Total", f"{ident}~{primary}"), "1" if (ident, primary) in shown
                         else "0", 1)
        for ident, speed in shown - {(i, self.primary_speed(i)) for i in with_intensity}:
            self.compare(self.where(selection, table, "Total", f"{ident}~{speed}"), "1", 0)
        steps = {}
        for ident, speed in shown:
            if ident and speed and sm.turbulence_column(speed) in self.wb.datasets[ident].calculated:
                steps[(ident, speed)] = self.breakdown_steps(by, ident, speed, selection, sectors, within)
        if by == "speed":
            known = [bins for bins, _, _ in steps.values()]
            if None not in known:
                self.compare(self.where(selection, table, "Total", "the number of bins"), str(len(bin_rows)),
                             max((len(bins) for bins in known), default=0))
        else:
            self.compare(self.where(selection, table, "Total", "the number of bins"), str(len(bin_rows)),
                         {"month": 12, "hour": 24}.get(by, sectors))
        for c, heading in enumerate(headings):
            group = groups[c]
            for r, row in enumerate(rows):
                where = self.where(selection, table, row, heading)
                text = cells[r][c]
                if group is None:
                    self.breakdown_leading(by, where, text, LEADING[heading], r, sectors, row, steps)
                    continue
                _, ident, speed, key = group
                self.ident = ident
                if key is None:
                    self.cannot_judge(table["kind"], heading, where, text)
                    continue
                if (ident, speed) not in steps:
                    # A speed without an intensity counts no step.
                    self.compare(where, text, 0 if row == "Total" and key == "count" else
                                 100.0 if row == "Total" and key == "frequency" else None)
                    continue
                self.breakdown_cell(by, where, text, key, r, row, steps[(ident, speed)], ident, speed, selection)

    def breakdown_cell(self, by, where, text, key, r, row, group, ident, speed, selection):
        bins, (surely, maybe), _ = group
        if row == "Total":
            if key == "count":
                # The steps in some bin (a direction in no sector counts in
                # none).
                if bins is not None:
                    surely = np.logical_or.reduce([s for s, _ in bins], initial=False) & surely
                    maybe = np.logical_or.reduce([m for _, m in bins], initial=False) & maybe
                self.compare_count(where, text, int(surely.sum()), int(maybe.sum()))
            else:
                self.compare(where, text, 100.0 if key == "frequency" else None)
            return
        if bins is None:
            return  # the bins are not known (breakdown_steps)
        k = self.bin_of_row(by, r, row)
        if k >= len(bins):
            self.compare(where, text, None)
            return
        least, most = int(bins[k][0].sum()), int(bins[k][1].sum())
        if key == "count":
            return self.compare_count(where, text, least, most)
        if key == "frequency":
            total = int(surely.sum())
            return self.compare_share(where, text, least * 100.0 / total if total else 0.0,
                                      most * 100.0 / total if total else 0.0)
        if least == most:
            # Where a mean on a coarser grid may lie on either side of an
            # edge, the bin's intensities are not known one by one.
            ti = sm.turbulence_column(speed)
            values = self.wb.frame(ident, selection).values[ti][bins[k][0]]
            self.compare(where, text, tf.intensity_figures(values).get(key))

    @staticmethod
    def bin_of_row(by, r, row):
        if by == "month":
            return sm.MONTHS.index(row.strip())
        if by == "hour":
            return int(row.strip()[:2])
        return r

    def breakdown_leading(self, by, where, text, key, r, n, row, steps):
        """A bin row's midpoint and ends; nothing on the total row."""
        if row == "Total":
            return self.compare(where, text, None)
        if key == "label":
            return  # the sector's label is a text of the user's options
        if by == "sector":
            return self.compare(where, text, float(np.float32(r) * np.float32(360.0 / n)))
        edges = next((e for bins, _, e in steps.values() if e and len(e) > r + 1), None)
        if edges is None:
            return
        lower, upper = edges[r], edges[r + 1]
        self.compare(where, text, {"lower": lower, "upper": upper,
                                   "midpoint": float(np.float32((np.float32(lower) + np.float32(upper)) * 0.5))}[key])
