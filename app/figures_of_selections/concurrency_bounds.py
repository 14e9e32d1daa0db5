"""Bounds on the counts of a window's tables under concurrency across
datasets, whose steps the model does not work out there (the program's
code is not read here).

Whatever steps the datasets share, of each column (or dataset) a table
counts: its valid points lie from 0 to its possible ones, its missing ones
are the possible ones the valid leave, its recovery is valid x 100 /
possible (blank of no possible point); and concurrency only takes steps
away: a dataset's valid points in Data Coverage are at most those its
columns (those its row counts) hold together without it, on the grid the
datasets are counted on together.
"""

import re

import numpy as np

FIGURES = ("possible", "valid", "missing", "drr")


class ConcurrencyBounds:
    """The judge's bounds on a window's counts under concurrency."""

    def lines_of_figures(self, selection, table):
        """Each line (a column of a table of figures by row, or a row of one
        by column) of at least a possible and a valid figure: its name and
        {figure: (where, text)}."""
        # A count of segments (runs of steps) is no count of points.
        keys = [[None if re.search(r"(?i)segment", t) else self.key_of(t) for t in texts]
                for texts in (table["rows"], table["headings"])]
        by_row = sum(k in FIGURES for k in keys[0]) >= 2
        figures, names = (keys[0], table["headings"]) if by_row else (keys[1], table["rows"])
        if any(figures.count(figure) > 1 for figure in FIGURES):
            # Figures of several columns on one line (a period's possible
            # points beside each dataset's valid ones) pair no count.
            return []
        lines = []
        for n, name in enumerate(names):
            line = {}
            for k, figure in enumerate(figures):
                if figure in FIGURES:
                    r, c = (k, n) if by_row else (n, k)
                    line[figure] = (self.where(selection, table, table["rows"][r], table["headings"][c]),
                                    table["cells"][r][c])
            if "possible" in line and "valid" in line:
                lines.append((name, line))
        return lines

    def concurrency_bounds(self, selection, table):
        if not selection.get("concurrency") or table["source"] != "window":
            return
        for name, line in self.lines_of_figures(selection, table):
            numbers = {k: self.number_of(text) for k, (_, text) in line.items()}
            possible, valid = numbers["possible"], numbers["valid"]
            if possible is None or valid is None:
                continue
            self.ident = self.names.get(name.split("~", 1)[0].strip())
            self.compare_count(line["valid"][0], line["valid"][1], 0, int(possible[0]))
            if "missing" in line:
                self.compare(line["missing"][0], line["missing"][1], possible[0] - valid[0])
            if "drr" in line:
                self.compare(line["drr"][0], line["drr"][1], valid[0] * 100.0 / possible[0] if possible[0] else None)
            if table["kind"].startswith("Data Coverage") and self.ident:
                self.compare_count(line["valid"][0], line["valid"][1], 0,
                                   self.valid_without_concurrency(self.coverage_selection(selection, table),
                                                                  self.coverage_columns(self.ident, table)))

    def valid_without_concurrency(self, selection, columns):
        """The steps the dataset's columns hold together under the
        selection without concurrency, on the grid the selection counts the
        datasets on."""
        alone = {k: v for k, v in selection.items() if k != "concurrency"}
        keep = self.wb.possible(self.ident, alone).copy()
        for column in columns:
            keep &= self.wb.valid(self.ident, column, alone, keep)
        return int(np.count_nonzero(keep))

