"""The figures of the Diurnal Profile window's tables, worked out from the
files with the model of selection_model.py (the program's code is not read
here).

- A column's profile (a speed's, a temperature's, any kind's) by hour of
  the day, and by month and hour: its valid steps under the selection, read
  on its grid, whose start lies in the hour (and the month), their number
  and their mean; "Total" all of them. A direction's mean is a vector mean,
  not judged here.
- Under concurrency across datasets the profiles of several datasets'
  columns (a table's columns are of one kind), single or by month, are of
  the steps at which every one of them is valid together: one chain on the
  grid the datasets are counted on together, each column read there.
"""

import re

import numpy as np

import selection_model as sm

HOUR_ROW = re.compile(r"(?:(\w{3}) )?(\d\d):00 - (\d\d):00")


class DiurnalFigures:
    """The judge's tables of profiles by hour of the day."""

    def window_Diurnal_Profile(self, selection, table):
        """Each column's valid steps by hour of the day (and month) and
        their mean."""
        named = self.figures_of_headings(table)
        columns = []
        for ident, column, _ in named:
            if column and (ident, column) not in columns:
                columns.append((ident, column))
        together = selection.get("concurrency") and len({i for i, _ in columns}) > 1
        if together:
            read_under = self.wb.counted_together(selection, {i for i, _ in columns})
            chain = self.wb.concurrent_steps(columns, selection).asi8
        steps = {}
        for ident, column in columns:
            if together:
                f = self.wb.frame(ident, read_under)
                kept = np.isin(f.index.asi8, chain)
            else:
                f = self.wb.frame(ident, selection)
                kept = self.wb.valid(ident, column, selection)
            # Each step's hour and month, worked out once for every cell.
            steps[(ident, column)] = (f, kept, f.index.hour, f.index.month)
        for r, row in enumerate(table["rows"]):
            m = HOUR_ROW.fullmatch(row.strip())
            for c, heading in enumerate(table["headings"]):
                ident, column, figure = named[c]
                where = self.where(selection, table, row, heading)
                text = table["cells"][r][c]
                if column is None or (figure != "Time Steps" and column.startswith("Dir")) or not (
                        m or row.strip() == "Total"):
                    self.cannot_judge(table["kind"], heading, where, text)
                    continue
                f, kept, hours, months = steps[(ident, column)]
                if m:
                    kept = kept & (hours == int(m.group(2)))
                    if m.group(1):
                        kept = kept & (months == sm.MONTHS.index(m.group(1)) + 1)
                self.ident = ident
                stats = sm.statistics(f.values[column][kept])
                self.compare(where, text, stats["count"] if figure == "Time Steps" else stats["mean"])
