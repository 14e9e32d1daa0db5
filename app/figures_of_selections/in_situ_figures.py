"""The figures of the in situ comparison of two anemometers, worked out from
the files with the model of selection_model.py (the program's code is not
read here).

- The pairs of a period (training or verification, as the table's heading
  names them) are the steps of the selection's grid that the selection and
  the period touch, at which the direction lies in the sector from 345 (in)
  to 15 degrees (out, through north; up to 360.001 counts as north), the
  dataset's first temperature is at least 2 and the primary, control and
  direction columns are all valid; of them those whose control speed lies
  from 3.5 (in) to 12.5 m/s (out), each in the bin of 1 m/s that holds it.
- The line is the least-squares fit of the training pairs' primary speeds
  on their control speeds; in a bin, d = the line's estimate at each
  verification pair's control speed minus its primary speed: the
  systematic deviation is the mean of d, the statistical one the deviation
  of d (divided by n) over the square root of n (0 below two pairs), the
  root sum square of both; all 0 of no verification pair.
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


def period_of(text):
    """(from, to) of a period written "YYYY-MM-DD HH:MM to YYYY-MM-DD HH:MM"
    (24:00 the end of its day)."""
    def stamp(t):
        day, _, time = t.partition(" ")
        return pd.Timestamp(day) + pd.Timedelta(hours=int(time[:2]), minutes=int(time[3:]))
    first, _, last = text.partition(" to ")
    return stamp(first), stamp(last)


def pairs_of_period(wb, selection, primary, control, direction, period):
    """The control and primary speeds of the period's pairs."""
    ident = primary[0]
    temperature = next(c for c in wb.datasets[ident].values if re.fullmatch(r"T\d+m", c))
    checked = cf.with_condition(selection, ident, temperature, LEAST_TEMPERATURE, np.inf)
    d = wb.frame(ident, checked)
    keep = wb.possible(ident, checked) & sm.touched_by_period(d, {"from": str(period[0]), "to": str(period[1])})
    with np.errstate(invalid="ignore"):
        dirs = d.values[direction[1]].astype("float32")
        keep &= (dirs >= SECTOR[0]) & (dirs < np.float32(360.001)) | (dirs >= 0) & (dirs < SECTOR[1])
    for column in (primary[1], control[1], direction[1]):
        keep &= wb.valid(ident, column, checked, keep)
    x, y = d.values[control[1]][keep].astype("float32"), d.values[primary[1]][keep].astype("float32")
    inside = (x >= np.float32(SPEEDS[0])) & (x < np.float32(SPEEDS[1]))
    return x[inside], y[inside]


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
        """Each bin's training and verification pairs, deviations and
        verdict, the pairs over all bins and the suggested uncertainty (the
        placing of the periods and the overall verdict's warnings are not
        modelled)."""
        periods = re.match(r"Training Period (.+?), Verification Period (.+?) Bin Midpoint", table["headings"][0]) \
            if table["headings"] else None
        if not periods or len(table["columns"]) != 3:
            return self.generic(selection, table)
        if selection.get("concurrency"):
            # Under concurrency across datasets the steps the columns hold
            # with every dataset's are another rule's, drawn apart.
            return
        primary, control, direction = [tuple(k.split("~", 1)) for k in table["columns"]]
        self.ident = primary[0]
        tx, ty = pairs_of_period(self.wb, selection, primary, control, direction, period_of(periods.group(1)))
        vx, vy = pairs_of_period(self.wb, selection, primary, control, direction, period_of(periods.group(2)))
        fit = cf.least_squares(tx, ty)
        estimates = (np.float32(fit[0]) * vx + np.float32(fit[1])) if fit else np.full(len(vx), np.nan)
        column = {re.sub(r"^Training Period .+? Verification Period .+? (?=[A-Z])", "", h): c
                  for c, h in enumerate(table["headings"])}
        totals, largest = [0, 0], 0.0
        for r, cells in enumerate(table["cells"]):
            where = lambda heading: self.where(selection, table, cells[0], heading)  # noqa: E731
            ends = self.number_of(cells[column["Bin Endpoints Lower (m/s)"]]), \
                self.number_of(cells[column["Bin Endpoints Upper (m/s)"]])
            if cells[0] == "Overall":
                for k, heading in enumerate(("Data Points in Bin Training Period",
                                             "Data Points in Bin Verification Period")):
                    self.compare(where(heading), cells[column[heading]], totals[k])
                continue
            if cells[0] == "Uncertainty suggestion":
                self.compare(where("Root Sum Square (m/s)"), cells[column["Root Sum Square (m/s)"]], largest)
                continue
            if None in ends:
                self.cannot_judge(table["kind"], "bin", where("Bin Midpoint (m/s)"), cells[0])
                continue
            lower, upper = np.float32(ends[0][0]), np.float32(ends[1][0])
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
