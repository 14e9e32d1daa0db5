"""The wind shear window's two-way breakdowns of one dataset chosen alone
(a fit of each pair of divisions: year and month, direction sector and
month, direction sector and hour of the day, bin of a data column and
direction sector), worked out from the files with the model of
selection_model.py (the program's code is not read here).

- The table shows one fit (the exponent or the roughness, as its title
  says) of the mean profile of each cell's steps: the steps of the profile
  (shear_alone_figures) that lie in the cell's row division and its column
  division. A summary row or column ("All", "All Months", "All Hours",
  "All Sectors", "All Data") narrows nothing; "All Bins" keeps the values
  of the bin column from the first edge (in) up to the last (out).
- The years are the calendar years the range the selection's period takes
  of the dataset's record touches, a row each, then "All".
- The sectors are those of the dataset's primary direction (shear
  breakdowns), as many as the sectors list names.
- The bins are of the chosen column (valid and taken in by the flags) over
  its least and greatest value on the profile's steps, automatic between 6
  and 30 bins (bin_edges; the figures are read with the window's bin
  settings as they open, unset); each shown end is judged against the
  edges laid out. A step
  is in the bin whose edges bracket its value.
"""

import re

import numpy as np
import pandas as pd

import bin_edges as be
import selection_model as sm
import shear_alone_figures as sa

TWO_WAY = ("year and month", "direction sector and month", "direction sector and hour of day",
           "data column and direction sector")
# The fewest and the most automatic bins of the profiles by bin and sector.
BIN_AND_SECTOR_BINS = (6, 30)
SUMMARIES = ("All", "All Months", "All Hours", "All Sectors", "All Data")
HOUR = re.compile(r"(\d\d):00 - \d\d:00")


class ShearTwoWayFigures:
    """The judge's two-way breakdown tables of the wind shear window of one
    dataset."""

    def two_way_of_labels(self, labels, d):
        """Each label's (surely, maybe) steps of a month, an hour or a
        summary; None of a label of none."""
        everything = (np.ones(d.n, dtype=bool),) * 2
        out = []
        for label in labels:
            hour = HOUR.fullmatch(label)
            if label in sa.MONTH_NAMES:
                keep = d.index.month == sa.MONTH_NAMES.index(label) + 1
                out.append((keep, keep))
            elif hour:
                keep = d.index.hour == int(hour.group(1))
                out.append((keep, keep))
            elif label in SUMMARIES:
                out.append(everything)
            else:
                out.append(None)
        return out

    def two_way_sectors(self, selection, table, labels, d, counted, valid):
        """Each sector label's (surely, maybe) steps, then the summary's."""
        alone = dict(selection, concurrency=False)
        sectors = self.shear_divisions("direction sector", alone, dict(table, rows=labels), self.ident,
                                       dict(counted, concurrency=False), d, valid)
        named = [label for label in labels if label not in SUMMARIES]
        return sectors[:len(named)] + self.two_way_of_labels(labels[len(named):], d)

    def two_way_years(self, selection, table, d):
        """Each year row's steps, its rows judged against the years the
        selected range touches."""
        start, end = sm.selected_range(selection, d.start(), d.end())
        last = end - pd.Timedelta(microseconds=1) if end > start else None
        years = list(range(start.year, last.year + 1)) if last is not None else []
        shown = [row.strip() for row in table["rows"]]
        expected = [str(y) for y in years] + ["All"]
        if shown != expected:
            where = self.where(selection, table, "rows", "Year")
            self.differences.append(self.difference(where, ", ".join(shown), ", ".join(expected)))
        self.count_judged()
        out = []
        for row in shown:
            keep = d.index.year == int(row) if row.isdigit() else np.ones(d.n, dtype=bool)
            out.append((keep, keep) if row.isdigit() or row == "All" else None)
        return out

    def two_way_bins(self, selection, table, d, counted):
        """Each bin row's (surely, maybe) steps, then "All Bins" and "All
        Data"; the shown ends judged against the edges laid out."""
        column = [c.split("~", 1)[1] for c in table["columns"] if c.split("~", 1)[0] == self.ident][-1]
        taken = self.taken_in(self.ident, column, counted)
        values = d.values[column]
        self.division_values = values
        ends = []
        for row in table["rows"]:
            parts = row.strip().split(" - ")
            pair = (self.number_of(parts[0]), self.number_of(parts[1].split(" ")[0].rstrip("%"))) \
                if len(parts) == 2 else (None, None)
            ends.append(pair if pair[0] and pair[1] else (None, None))
        # Automatic edges over the column's values on the steps the
        # profile's filter selects: the window sets no width or start.
        edges = be.edges_of_values(values[self.wb.valid(self.ident, column, counted)], *BIN_AND_SECTOR_BINS)
        rows = self.shown_bins(ends, edges, self.bin_row(selection, dict(table, cells=[[r] for r in table["rows"]])))
        averaged = self.averaged(self.ident, counted)
        bounds = be.bin_bounds(values, edges, averaged)
        out = []
        for r, row in enumerate(table["rows"]):
            label = row.strip()
            if r in rows:
                surely, maybe = be.in_bin(bounds, rows[r])
                out.append((taken & surely, taken & maybe))
            elif label == "All Bins" and len(edges) >= 2:
                out.append(tuple(taken & m for m in sm.bin_members(values, float(edges[0]), float(edges[-1]),
                                                                   False, averaged)))
            elif label == "All Data":
                out.append((np.ones(d.n, dtype=bool),) * 2)
            else:
                out.append(None)
        return out

    def alone_two_way(self, entry, selection, table, d, counted, valid):
        """The fit each cell shows of its row's and its column's steps."""
        shown = "Surface Roughness (m)" if table["headings"][0].startswith("Surface Roughness") else \
            "Power Law Exponent"
        title = f"{shown} by Direction Sector " if entry == "data column and direction sector" else f"{shown} "
        labels = [h[len(title):] if h.startswith(title) else h for h in table["headings"]]
        rows = [row.strip() for row in table["rows"]]
        self.division_values = None
        if entry == "year and month":
            by_row, by_column = self.two_way_years(selection, table, d), self.two_way_of_labels(labels, d)
        elif entry == "data column and direction sector":
            by_row = self.two_way_bins(selection, table, d, counted)
            by_column = self.two_way_sectors(selection, table, labels, d, counted, valid)
        else:
            by_row = self.two_way_sectors(selection, table, rows, d, counted, valid)
            by_column = self.two_way_of_labels(labels, d)
        # A row whose readings lie on its edges is judged whole as the first
        # choice of them its cells agree with (judge_one_of).
        self.edge_takers = {}
        counted_anywhere = np.logical_or.reduce(list(valid.values()))
        for r, row in enumerate(table["rows"]):
            def judge_cells(row_steps, of_unsure=False, r=r, row=row):
                for c, heading in enumerate(table["headings"]):
                    where = self.where(selection, table, row, heading)
                    if row_steps is None or by_column[c] is None:
                        self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                        continue
                    within = (row_steps[0] & by_column[c][0], row_steps[1] & by_column[c][1])
                    counts = [(int((v & within[0]).sum()), int((v & within[1]).sum())) for v in valid.values()]
                    if of_unsure and any(least != most for least, most in counts):
                        self.cannot_judge(table["kind"], heading + be.OF_UNSURE_STEPS, where, table["cells"][r][c])
                        continue
                    self.shear_division_fits(entry, lambda what: where, table["cells"][r], {shown: c}, valid,
                                             within, counts, d)
            if by_row[r] is None:
                judge_cells(None)
                continue
            surely, maybe = by_row[r]
            self.judge_one_of(lambda steps: judge_cells((steps, steps)), lambda: judge_cells(by_row[r], True),
                              (surely, maybe & (surely | counted_anywhere)), self.division_values,
                              row.strip() not in ("All Bins", "All Data"))
        self.judge_edge_takers(lambda value: self.where(selection, table, "", f"the bins holding the readings "
                                                                              f"of {value:g}"))
