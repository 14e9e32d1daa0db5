"""The figures of the long-term patterns window's reference periods and
trends, worked out from the files with the model of selection_model.py (the
program's code is not read here).

- The analysis range runs from the first of the month of the datasets'
  earliest start (the selection's period's start where later) to the first
  of the month after the month of their latest end (the period's end where
  earlier). Of B calendar months, its longest periods are of L = 1 year
  below 24 months, else B // 12 years; periods of N years start at each
  month of it (B - 12 N + 1 of them, one where B is below 12), longest
  first, each of N calendar years from the first of its month.
- Every dataset is counted on the grid of the first of the table's
  datasets in the workbook, its frame resampled there (an hourly dataset
  beside a ten-minute mast counts each hour's six steps). The period has
  one count of possible points: its steps on that grid that the
  selection's period touches and its conditions pass, read on that grid
  whatever grid the selection names (the filter is set onto it), past the
  record too; a
  dataset's valid points are those of them at which its primary speed and
  direction are both valid; its recovery is of the possible points (blank
  of none), the period's that of the datasets' mean count. A period shows
  where every dataset holds a valid point.
- The trends test intervals of at least 15 calendar years of the range the
  selection's period takes of the workbook: of fewer there are none.
"""

import re

import numpy as np
import pandas as pd

import selection_model as sm

LEAST_TREND_YEARS = 15


def months_between(start, end):
    return 12 * (end.year - start.year) + end.month - start.month


def analysis_range(wb, selection, idents):
    start, end = sm.clipped_to_period(selection, min(wb.datasets[i].start() for i in idents),
                                      max(wb.datasets[i].end() for i in idents))
    first = pd.Timestamp(start.year, start.month, 1)
    last = pd.Timestamp(end.year, end.month, 1) + pd.DateOffset(months=1)
    return first, last


def reference_periods(wb, selection, idents):
    """(start, years) of each candidate period, in the table's order."""
    first, last = analysis_range(wb, selection, idents)
    months = months_between(first, last - pd.Timedelta(microseconds=1)) + 1
    longest = 1 if months < 24 else months // 12
    return [(first + pd.DateOffset(months=i), years) for years in range(longest, 0, -1)
            for i in range(months - 12 * years + 1 if months >= 12 else 1)]


def possible_in_period(wb, selection, grid, start, years):
    """The period's steps on the grid of the dataset `grid` the selection,
    read there, could pass."""
    g = wb.datasets[grid]
    end = start + pd.DateOffset(years=years)
    steps = sm.Frame(grid, pd.date_range(start, end - g.step, freq=g.step), g.step, {}, {})
    return steps.index, sm.touched_by_period(steps, selection.get("period")) & \
        wb.passes_conditions_carried_onto(dict(selection, grid=grid), steps)


def dataset_in_period(wb, selection, ident, speed, direction, grid, possible):
    """The dataset's valid points among the possible ones (index, mask) on
    the grid of the dataset `grid`, and its speed's mean over them."""
    f = wb.frame(ident, {"grid": grid})
    index, mask = possible
    on_frame = pd.Series(mask, index=index).reindex(f.index, fill_value=False).to_numpy()
    on_grid = dict(selection, grid=grid)
    valid = wb.valid(ident, speed, on_grid, on_frame) & wb.valid(ident, direction, on_grid, on_frame)
    stats = sm.statistics(f.values[speed][valid])
    return {"valid": stats["count"], "mean": stats["mean"], "recovery": sm.share(stats["count"], int(mask.sum()))}


class LongTermFigures:
    """The judge's tables of the long-term patterns window's reference
    periods and trends."""

    def compare_text(self, where, text, expected):
        if text.strip() != expected:
            self.differences.append(self.difference(where, text, expected))
        self.count_judged()

    def long_term_reference_periods(self, selection, table):
        """Each shown period's dates, length, possible points and recovery,
        and each dataset's valid points, recovery and mean speed in it (the
        errors against the long-term means are of means of monthly means,
        which are no counts)."""
        if selection.get("concurrency"):
            # Under concurrency across datasets the steps every dataset
            # holds with the others are another rule's, drawn apart.
            return
        idents = [i for i in table["datasets"] if self.primary_speed(i) and self.direction(i)]
        grid = next(i for i in self.wb.datasets if i in table["datasets"])
        figures = []
        for start, years in reference_periods(self.wb, selection, idents):
            possible = possible_in_period(self.wb, selection, grid, start, years)
            count = int(possible[1].sum())
            of = {i: dataset_in_period(self.wb, selection, i, self.primary_speed(i), self.direction(i), grid, possible)
                  for i in idents}
            if all(f["valid"] >= 1 for f in of.values()):
                mean = np.float32(sum(f["valid"] for f in of.values())) / np.float32(len(of))
                figures.append({"start": start, "years": years, "datasets": of, "possible": count,
                                "recovery": float(mean * np.float32(100) / np.float32(count)) if count else None})
        self.ident = None
        self.compare(self.where(selection, table, "", "periods shown"), str(len(table["rows"])), len(figures))
        headings = table["headings"]
        for r, row in enumerate(table["rows"][:len(figures)]):
            period, cells = figures[r], table["cells"][r]
            for c, heading in enumerate(headings):
                where = self.where(selection, table, row, heading)
                of_dataset = re.fullmatch(r"(.+) (Valid Data Points|Recovery Rate \(%\)|Mean Spd \(m/s\))", heading)
                ident = self.names.get(of_dataset.group(1)) if of_dataset else None
                if heading == "Reference Period Start Date":
                    self.compare_text(where, cells[c], period["start"].strftime("%Y-%m-%d"))
                elif heading == "Reference Period End Date":
                    end = period["start"] + pd.DateOffset(years=period["years"]) - pd.Timedelta(days=1)
                    self.compare_text(where, cells[c], end.strftime("%Y-%m-%d"))
                elif heading == "Reference Period Possible Data Points":
                    self.compare(where, cells[c], period["possible"])
                elif heading == "Reference Period Length (yrs)":
                    self.compare(where, cells[c], period["years"])
                elif heading == "Reference Period Recovery Rate (%)":
                    self.compare(where, cells[c], period["recovery"])
                elif ident in period["datasets"]:
                    self.ident = ident
                    key = {"Valid Data Points": "valid", "Recovery Rate (%)": "recovery",
                           "Mean Spd (m/s)": "mean"}[of_dataset.group(2)]
                    self.compare(where, cells[c], period["datasets"][ident][key])

    def long_term_trends(self, selection, table):
        """The intervals the trends test: none of fewer than the least
        years in the range."""
        first, last = analysis_range(self.wb, selection, table["datasets"])
        years = (last - pd.Timedelta(microseconds=1)).year - first.year + 1
        starts = sum(years - length + 1 for length in range(LEAST_TREND_YEARS, years + 1))
        self.ident = None
        self.compare(self.where(selection, table, "", "intervals"), str(len(table["rows"])), starts)
