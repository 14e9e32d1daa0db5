"""The figures of the Data Coverage window's tables of every dataset (the
valid data of the primary columns of a type, and the periods of record),
worked out from the files with the model of selection_model.py (the
program's code is not read here).

- A row is a dataset with a primary column of the type the column type
  list's entry names ("Wind Speed", "Direction", "Temperature", "Vertical
  Speed", "Air Pressure"), or, under no entry ("<all>"), with a primary column of any type:
  the columns its row counts are that one, or every primary column it has.
  A dataset without one shows no figures (a blank row).
- Its possible points are the steps of the selection's grid the selection
  keeps; its valid points those of them at which every one of its columns
  is valid under the selection; its invalid points the rest; its recovery
  the valid points' share of the possible ones (none of no possible point).
- Under concurrency across datasets the columns of every dataset with one
  make one chain of the steps they hold together, on the grid of the first
  of those datasets, and each of those datasets counts all of it.
- The periods of record are no selection's: of each active dataset its
  columns times its steps, and its steps' length in years of 365.24 days;
  the totals row sums them.
"""

import re

import numpy as np

import selection_model as sm

# The entries of the column type list by the kind of column (the prefix of
# the file's names) their primary column is.
COVERAGE_KINDS = {"Wind Speed": "Spd", "Direction": "Dir", "Temperature": "T", "Vertical Speed": "VWS",
                  "Air Pressure": sm.BAROMETER}


def coverage_entry(table):
    """The list entry a table is shown under, None of none."""
    m = re.fullmatch(r"list entry '(.*?)'(?: choice '.*')?", table.get("choice") or "")
    return m.group(1) if m else None


class DataCoverageFigures:
    """The judge's tables of the coverage of every dataset."""

    def coverage_columns(self, ident, table):
        """The dataset's primary columns whose steps its row counts: of the
        type the table's entry names, or all of them under none."""
        columns = self.primary_columns(ident)
        entry = coverage_entry(table)
        if entry is None:
            return columns
        kind = COVERAGE_KINDS.get(entry)
        return [c for c in columns if kind and sm.of_kind(kind, c)]

    def coverage_selection(self, selection, table):
        """The selection as a table of the coverage of every dataset counts
        its rows: under concurrency across datasets on the grid of the first
        dataset with columns it counts."""
        idents = self.coverage_idents(table)
        return self.wb.counted_together(selection, idents) if idents else selection

    def coverage_idents(self, table):
        """The datasets of a table of the coverage of every dataset that
        have a column it counts."""
        idents = (self.names.get(row.strip()) for row in table["rows"])
        return [i for i in idents if i and self.coverage_columns(i, table)]

    def window_Data_Coverage(self, selection, table):
        """The recovery of each dataset's primary columns (of the entry's
        type, or of every type) together, a row a dataset; and the periods
        of record."""
        if "Quantity of Data Data Points" in table["headings"]:
            return self.periods_of_record(selection, table)
        entry = coverage_entry(table)
        if "Data Points Possible" not in table["headings"] or (entry is not None and entry not in COVERAGE_KINDS):
            return self.generic(selection, table)
        together = self.coverage_selection(selection, table)
        shared = None
        if selection.get("concurrency"):
            shared = len(self.wb.concurrent_steps(
                [(i, k) for i in self.coverage_idents(table) for k in self.coverage_columns(i, table)], together))
        for r, row in enumerate(table["rows"]):
            ident = self.names.get(row.strip())
            figures = {}
            if ident:
                self.ident = ident
                columns = self.coverage_columns(ident, table)
                # A dataset without a column of the type has no data.
                figures = dict.fromkeys(("possible", "valid", "missing", "drr"))
                if columns:
                    possible = self.wb.possible(ident, together)
                    valid = shared
                    if valid is None:
                        held = possible.copy()
                        for column in columns:
                            held &= self.wb.valid(ident, column, selection, possible)
                        valid = int(held.sum())
                    figures = {"possible": int(possible.sum()), "valid": valid, "missing": int(possible.sum()) - valid,
                               "drr": sm.share(valid, int(possible.sum()))}
            for c, heading in enumerate(table["headings"]):
                if heading == "Time Step":
                    continue
                self.judge_cell(table["kind"], self.where(selection, table, row, heading), heading,
                                table["cells"][r][c], figures, self.key_of(heading))

    def periods_of_record(self, selection, table):
        """Each active dataset's columns times its steps and its length in
        years, and their totals."""
        self.report_WORKBOOK_SUMMARY(selection, table)
        c = table["headings"].index("Quantity of Data Years")
        total = np.float32(0)
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            where = self.where(selection, table, cells[0] or row, "Quantity of Data Years")
            ident = self.names.get(cells[0].strip())
            if ident:
                d = self.wb.datasets[ident]
                years = np.float32((d.end() - d.start()).total_seconds() / 60 / 60 / 24 / 365.24)
                total = np.float32(total + years)
                self.compare(where, cells[c], float(years))
            elif "Totals:" in cells:
                self.compare(where, cells[c], float(total))
