"""The figures of the in situ comparison of two anemometers, worked out from
the files with the model of selection_model.py (the program's code is not
read here).

- The pairs of a period (training or verification, as the table's heading
  names them) are the steps of the selection's grid that the selection and
  the period touch, at which the direction lies in the sector from 345 (in)
  to 15 degrees (out, through north; up to 360.001 counts as north), the
  dataset's first temperature is at least 2 and the primary, control and
  direction columns are all valid; of them those whose control speed lies
  from 3.5 (in) to 12.5 m/s (out), each in the bin of 1 m/s that holds it
  (9 bins, each shown end and midpoint judged).
- The line is the least-squares fit of the training pairs' primary speeds
  on their control speeds; in a bin, d = the line's estimate at each
  verification pair's control speed minus its primary speed: the
  systematic deviation is the mean of d, the statistical one the deviation
  of d (divided by n) over the square root of n (0 below two pairs), the
  root sum square of both; all 0 of no verification pair, blank where no
  line is made (fewer than two training pairs, or no spread of them).
- The periods are the first and the last 8 weeks of the selection's part of
  the dataset's record (the selection's period where it takes no step of
  the record; of the span of the steps its three columns hold
  together where the periods are moved), the training one then shortened
  at its end, the verification one at its start, a day at a time (brought
  to whole days first) while every bin still holds 3 pairs of it.
- Under concurrency across datasets the pairs are the same: the chain of
  the three columns, all of one dataset, asks each of them for a value.
- A bin of fewer than 3 training or 3 verification pairs shows no deviation
  and "Fail due to insufficient data"; else "Fail" above 0.2, "Root sum
  square exceeds 0.1 m/s" above 0.1, else "Pass".
"""

import re

import numpy as np
import pandas as pd

import comparison_figures as cf
import selection_model as sm

SECTOR = (345.0, 15.0)
LEAST_TEMPERATURE = 2.0
LEAST_POINTS = 3
SPEEDS = (3.5, 12.5)
BINS = 9
# The control speed's bins: 1 m/s from the least speed to the greatest.
EDGES = np.float32(SPEEDS[0]) + np.arange(BINS + 1, dtype="float32")


def period_of(text):
    """(from, to) of a period as the table writes it: "YYYY-MM-DD HH:MM to
    YYYY-MM-DD HH:MM", the end's date left out where it is the start's day
    (24:00 the end of its day)."""
    def stamp(t, day=None):
        date, _, time = t.rpartition(" ")
        return pd.Timestamp(date or day) + pd.Timedelta(hours=int(time[:2]), minutes=int(time[3:]))
    first, _, last = text.partition(" to ")
    return stamp(first), stamp(last, first.partition(" ")[0])


def pairs_of_record(wb, selection, primary, control, direction):
    """The step starts, control and primary speeds of the pairs of the
    whole record (of any period of it: those its period touches)."""
    ident = primary[0]
    temperature = next(c for c in wb.datasets[ident].values if re.fullmatch(r"T\d+m", c))
    checked = cf.with_condition(selection, ident, temperature, LEAST_TEMPERATURE, np.inf)
    d = wb.frame(ident, checked)
    keep = wb.possible(ident, checked).copy()
    with np.errstate(invalid="ignore"):
        dirs = d.values[direction[1]].astype("float32")
        keep &= (dirs >= SECTOR[0]) & (dirs < np.float32(360.001)) | (dirs >= 0) & (dirs < SECTOR[1])
    for column in (primary[1], control[1], direction[1]):
        keep &= wb.valid(ident, column, checked, keep)
    x, y = d.values[control[1]][keep].astype("float32"), d.values[primary[1]][keep].astype("float32")
    inside = (x >= np.float32(SPEEDS[0])) & (x < np.float32(SPEEDS[1]))
    return d.index[keep][inside], d.step, x[inside], y[inside]


def in_period(pairs, period):
    """The control and primary speeds of the pairs the period touches."""
    times, step, x, y = pairs
    touched = sm.touched(times, step, period[0], period[1])
    return x[touched], y[touched]


def bin_counts(x):
    return np.bincount(np.floor(x - np.float32(SPEEDS[0])).astype("int64"), minlength=BINS)[:BINS]


def shortened(period, at_end):
    """The period a day shorter (brought to whole days first), at its end
    or at its start."""
    days = np.float32((period[1] - period[0]) / pd.Timedelta(days=1))
    nearest = int(days + np.float32(0.5))
    n = nearest - 1 if days == np.round(days) else nearest
    if n < 0:
        return period
    return (period[0], period[0] + pd.Timedelta(days=n)) if at_end else (period[1] - pd.Timedelta(days=n), period[1])


def adjusted_periods(wb, selection, primary, control, direction, move):
    """The training and verification periods the window tests: the first
    and the last 8 weeks of the selection's range on the dataset (of the
    span of its pairs' columns' valid steps where the periods are moved),
    each then shortened by a day, the training period at its end, the
    verification one at its start, while every bin still holds the least
    points."""
    ident = primary[0]
    d = wb.datasets[ident]
    if move:
        keep = wb.possible(ident, selection).copy()
        for column in (primary[1], control[1], direction[1]):
            keep &= wb.valid(ident, column, selection, keep)
        if not keep.any():
            return None
        frame = wb.frame(ident, selection)
        start, end = frame.index[keep][0], frame.index[keep][-1] + frame.step
    else:
        start, end = sm.selected_range(selection, d.start(), d.end())
    eight_weeks = pd.Timedelta(weeks=8)
    training = (start, min(end, start + eight_weeks))
    verification = (max(start, end - eight_weeks), end)
    pairs = pairs_of_record(wb, selection, primary, control, direction)
    return shortest_meeting(pairs, training, True), shortest_meeting(pairs, verification, False)


def shortest_meeting(pairs, period, at_end):
    """The last period, shortening a day at a time, whose pairs hold the
    least points in every bin; the period itself where it does not."""
    accepted = period
    for _ in range(10000):
        if (bin_counts(in_period(pairs, period)[0]) < LEAST_POINTS).any():
            break
        accepted, period = period, shortened(period, at_end)
    return accepted


def period_text(period):
    """A period as the table writes it: the end's time alone where it ends
    on the start's day or at the midnight less than a day after it, the end
    of a day as its 24:00."""
    start, end = period
    first = start.strftime("%Y-%m-%d %H:%M")
    if end.normalize() == start.normalize():
        return first + " to " + end.strftime("%H:%M")
    if end != end.normalize():
        return first + " to " + end.strftime("%Y-%m-%d %H:%M")
    if end - start < pd.Timedelta(days=1):
        return first + " to 24:00"
    return first + " to " + (end - pd.Timedelta(days=1)).strftime("%Y-%m-%d") + " 24:00"


def deviations(estimates, measured):
    d = (np.asarray(estimates, dtype="float32") - np.asarray(measured, dtype="float32")).astype("float64")
    if not len(d):
        return 0.0, 0.0, 0.0
    systematic = float(d.mean())
    statistical = float(np.sqrt(((d - d.mean()) ** 2).sum() / len(d)) / np.sqrt(len(d))) if len(d) >= 2 else 0.0
    return systematic, statistical, float(np.hypot(systematic, statistical))


def verdict(training, verification, rss):
    if training < LEAST_POINTS or verification < LEAST_POINTS:
        return "Fail due to insufficient data"
    return "Fail" if rss > 0.2 else "Root sum square exceeds 0.1 m/s" if rss > 0.1 else "Pass"


class InSituFigures:
    """The judge's results table of the in situ comparison."""

    def window_In_Situ_Comparison(self, selection, table):
        """The periods, each bin's training and verification pairs,
        deviations and verdict, the pairs over all bins and the suggested
        uncertainty (the overall verdict's warnings are not modelled)."""
        periods = re.match(r"Training Period (.+?), Verification Period (.+?) Bin Midpoint", table["headings"][0]) \
            if table["headings"] else None
        if not periods or len(table["columns"]) != 3:
            return self.generic(selection, table)
        primary, control, direction = [tuple(k.split("~", 1)) for k in table["columns"]]
        self.ident = primary[0]
        placed = adjusted_periods(self.wb, selection, primary, control, direction,
                                  table["choice"].startswith("choice 'Move verification"))
        where = self.where(selection, table, "", "periods")
        self.compare_text(where, periods.group(1), period_text(placed[0]) if placed else "")
        self.compare_text(where, periods.group(2), period_text(placed[1]) if placed else "")
        pairs = pairs_of_record(self.wb, selection, primary, control, direction)
        tx, ty = in_period(pairs, period_of(periods.group(1)))
        vx, vy = in_period(pairs, period_of(periods.group(2)))
        fit = cf.least_squares(tx, ty)
        estimates = (np.float32(fit[0]) * vx + np.float32(fit[1])) if fit else np.full(len(vx), np.nan)
        column = {re.sub(r"^Training Period .+? Verification Period .+? (?=[A-Z])", "", h): c
                  for c, h in enumerate(table["headings"])}
        totals, largest = [0, 0], 0.0
        bin_rows = [r for r, cells in enumerate(table["cells"])
                    if cells[0] not in ("Overall", "Uncertainty suggestion")]
        self.compare(self.where(selection, table, "", "the number of bins"), str(len(bin_rows)), BINS)
        for r, cells in enumerate(table["cells"]):
            where = lambda heading: self.where(selection, table, cells[0], heading)  # noqa: E731
            if cells[0] == "Overall":
                for k, heading in enumerate(("Data Points in Bin Training Period",
                                             "Data Points in Bin Verification Period")):
                    self.compare(where(heading), cells[column[heading]], totals[k])
                continue
            if cells[0] == "Uncertainty suggestion":
                self.compare(where("Root Sum Square (m/s)"), cells[column["Root Sum Square (m/s)"]], largest)
                continue
            b = bin_rows.index(r)
            if b >= BINS:
                continue  # a row past the bins (told by their number)
            lower, upper = EDGES[b], EDGES[b + 1]
            for heading, end in (("Bin Midpoint (m/s)", (lower + upper) * np.float32(0.5)),
                                 ("Bin Endpoints Lower (m/s)", lower), ("Bin Endpoints Upper (m/s)", upper)):
                self.compare(where(heading), cells[column[heading]], float(end))
            in_training = (tx >= lower) & (tx < upper)
            in_verification = (vx >= lower) & (vx < upper)
            counts = int(in_training.sum()), int(in_verification.sum())
            totals = [totals[0] + counts[0], totals[1] + counts[1]]
            figures = deviations(estimates[in_verification], vy[in_verification])
            largest = max(largest, figures[2])
            self.compare(where("Data Points in Bin Training Period"),
                         cells[column["Data Points in Bin Training Period"]], counts[0])
            self.compare(where("Data Points in Bin Verification Period"),
                         cells[column["Data Points in Bin Verification Period"]], counts[1])
            shown = counts[1] >= LEAST_POINTS
            for k, heading in enumerate(("Systematic Deviation (m/s)", "Statistical Deviation (m/s)",
                                         "Root Sum Square (m/s)")):
                self.compare(where(heading), cells[column[heading]], figures[k] if shown else None)
            self.compare_text(where("Test Result"), cells[column["Test Result"]],
                              verdict(counts[0], counts[1], figures[2]))
