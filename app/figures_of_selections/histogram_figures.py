"""The figures of the Histogram window's tables of bins of one or several
columns (a speed's, a direction's, a temperature's, any kind's), worked out
from the files with the model of selection_model.py (the program's code is
not read here).

- The columns' valid values under the selection, read on its grid, each in
  the bin from its lower end (in) to its upper end (out, in for the last
  bin); a value within the outer ends' tolerance (a relative 1e-4) in the
  end bin. The bins are those the table shows.
- A bin's frequency is its occurrences over those of all bins, in percent;
  "All bins" holds them all (100 %); the mean of the distribution is that
  of the bins' centres, each weighted by its occurrences. A distribution
  with no occurrence shows no frequency and no mean.
- A value read on another grid is a mean worked out in single precision,
  which within its rounding of an end may lie on either side of it; a
  direction read on another grid (a coarser one or a finer one) is the
  direction of the means of its speed's components, worked out in single
  precision, which within its rounding of an end may lie on either side of
  it, and within its rounding of north on either side of the circle: in
  the first bin or the last, where the bins run from 0 to 360 degrees.
- Under concurrency across datasets the distributions are of the steps at
  which every column of the table is valid together, one chain on the grid
  the datasets are counted on together, each column read there.
- Of two columns: the steps at which both are valid, read on the
  selection's grid, else on that of the first of their datasets in the
  workbook's order, counted by the bin of the first (a row each) and the bin
  of the second (a column each); a value within a relative 1e-4 beyond an
  outer end in the end bin, one further out in none. "All" is the pairs in
  some bin of the other column; a frequency is a count over the pairs in a
  bin of each, in percent.
"""

import re


import numpy as np

import selection_model as sm

# How far a value within the tolerance of an outer end still counts in the
# end bin (relative; absolute about 0).
OUTER_TOLERANCE = 1e-4


def bins_of_values(values, edges, near, band, wrap):
    """Each value's bin among the edges (ascending) and the lowest and the
    highest bin it may lie in, and a bin of the other end of the circle it
    may lie in too (-1 for none): within near (the shown end's allowance,
    one an end) or band (the value's own rounding) of an interior end on
    either side of it; of a wrapped axis (0 to 360 degrees), within band of
    0 or 360 in the other end bin too. A value outside every bin has none
    (-1 for all three)."""
    v = np.asarray(values, dtype="float64").astype("float32")
    e = np.asarray(edges, dtype="float64").astype("float32")
    k = len(e) - 1
    tolerance = [np.float32(OUTER_TOLERANCE * (abs(x) if x != 0 else 1.0)) for x in (e[0], e[-1])]
    inside = (v >= e[0] - tolerance[0]) & (v <= e[-1] + tolerance[1])
    at = np.clip(np.searchsorted(e, v, side="right") - 1, 0, k - 1)
    low, high = at.copy(), at.copy()
    for j in range(1, k):
        width = np.float32(max(float(near[j]), band))
        if width > 0:
            either = np.abs(v - e[j]) <= width
            low = np.where(either, np.minimum(low, j - 1), low)
            high = np.where(either, np.maximum(high, j), high)
    other = np.full(len(v), -1)
    if wrap and k > 1:
        other = np.where(v <= np.float32(band), k - 1, other)
        other = np.where(v >= np.float32(360.0 - band), 0, other)
    none = np.full(len(v), -1)
    return tuple(np.where(inside, x, none) for x in (at, low, high)) + (np.where(inside, other, none),)


class HistogramFigures:
    """The judge's tables of a distribution by bin, a column each, and of
    the joint distribution of two columns."""

    def histogram_of_two_columns(self, selection, table):
        """The pairs of the chosen columns counted by the bins of both, as
        counts or as shares of the pairs in a bin of each (none of no
        pair)."""
        if len(table["columns"]) != 2:
            return self.generic(selection, table)
        pair = [tuple(k.split("~", 1)) for k in table["columns"]]

        def ends(m, first):
            """A bin's ends as number_of reads them, () for "All", None for
            no bin."""
            if not m:
                return None
            return (self.number_of(m.group(first)), self.number_of(m.group(first + 1))) \
                if m.group(first) is not None else ()
        rows = [ends(re.fullmatch(r"(?:(-?[\d.]+) to (-?[\d.]+)|All)", row.strip()), 1) for row in table["rows"]]
        matches = [re.search(r"\((Occurrences|Frequency \(%\))\) (?:(-?[\d.]+) to (-?[\d.]+)|All)$", h)
                   for h in table["headings"]]
        columns = [ends(m, 2) for m in matches]
        together = selection if selection.get("grid") else \
            dict(selection, grid=next(i for i in self.wb.datasets if i in {i for i, _ in pair}))
        self.ident = pair[0][0]
        frames = [self.wb.frame(i, together) for i, _ in pair]
        chain = self.wb.concurrent_steps(pair, together).asi8
        x, y = [f.values[k][np.isin(f.index.asi8, chain)].astype("float32") for f, (_, k) in zip(frames, pair)]
        in_rows = self.two_column_axis(rows, x, frames[0], pair[0])
        in_columns = self.two_column_axis(columns, y, frames[1], pair[1])
        every_row, every_column = in_rows[-1], in_columns[-1]
        totals = [int((every_row[k] & every_column[k]).sum()) for k in (0, 1)]
        for r, row in enumerate(table["rows"]):
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                text = table["cells"][r][c]
                if rows[r] is None or columns[c] is None:
                    self.cannot_judge(table["kind"], heading + " " + row, where, text)
                    continue
                (row_surely, row_maybe), (column_surely, column_maybe) = in_rows[r], in_columns[c]
                least, most = int((row_surely & column_surely).sum()), int((row_maybe & column_maybe).sum())
                if matches[c].group(1) == "Occurrences":
                    self.compare_count(where, text, least, most)
                elif least == most and totals[0] == totals[1]:
                    self.compare(where, text, sm.share(least, totals[0]))
                elif totals[1] == 0:
                    self.compare(where, text, None)
                else:
                    self.compare_between(where, text, least * 100.0 / totals[1],
                                         most * 100.0 / totals[0] if totals[0] else 100.0)

    def two_column_axis(self, bins, values, frame, column):
        """Of each bin of one axis (its ends as shown, () for "All", None for
        none) the values surely in it and those that may be, and last those
        of all its bins together; a value read on a coarser grid is a mean
        worked out in single precision, a direction read on another grid the
        direction of the means of its speed's components, each within its
        rounding of an end on either side of it."""
        shown = [b for b in bins if b]
        near = self.allowances_of([end for b in shown for end in b])
        ident, name = column
        band = 0.0
        if name.startswith("Dir") and frame is not self.wb.datasets[ident]:
            band = sm.DIRECTION_ROUNDING
        averaged = frame.minutes > self.wb.datasets[ident].minutes
        if not shown:
            nothing = np.zeros(len(values), dtype=bool)
            return [(nothing, nothing) for _ in bins] + [(nothing, nothing)]
        first, last = shown[0][0], shown[-1][1]

        def members(lower, upper, closed):
            """A bin's values; an outer end takes the values within its
            tolerance beyond it."""
            low, high = lower[0], upper[0]
            if lower is first:
                low -= OUTER_TOLERANCE * (abs(low) if low != 0 else 1.0)
            if upper is last:
                high += OUTER_TOLERANCE * (abs(high) if high != 0 else 1.0)
            return sm.bin_members(values, low, high, closed, averaged,
                                  near=(max(near[lower], band), max(near[upper], band)))
        every = members(first, last, True)
        out = []
        for b in bins:
            if b is None:
                out.append(None)
            elif b == ():
                out.append(every)
            else:
                out.append(members(b[0], b[1], b[1] is last))
        return out + [every]

    def histogram_of_bins(self, selection, table, values_of=None):
        """Each column's occurrences and frequency by bin, all of them and
        the mean of the distribution; values_of (dataset, column), where
        given, gives the values binned as binned_values does."""
        named = self.figures_of_headings(table)
        columns = []
        for ident, column, _ in named:
            if column and (ident, column) not in columns:
                columns.append((ident, column))
        chain = self.wb.concurrent_steps(columns, selection).asi8 if selection.get("concurrency") and columns else None
        rows = [(self.number_of(cells[0]), self.number_of(cells[1])) for cells in table["cells"]]
        bins = [r for r, (lower, upper) in enumerate(rows) if lower and upper]
        edges = [rows[r][0] for r in bins] + ([rows[bins[-1]][1]] if bins else [])
        allowed = self.allowances_of(edges)
        near = [allowed[e] for e in edges]
        edges = [v for v, _ in edges]
        centres = np.array([(a + b) / 2 for a, b in zip(edges, edges[1:])])
        read = {}
        for c, heading in enumerate(table["headings"]):
            ident, column, figure = named[c]
            if figure not in ("Occurrences", "Frequency (%)"):
                continue
            if column is None or not bins:
                for r, cells in enumerate(table["cells"]):
                    self.cannot_judge(table["kind"], heading + " " + cells[0],
                                      self.where(selection, table, cells[0] or table["rows"][r], heading), cells[c])
                continue
            if (ident, column) not in read:
                values, band, wrap = (values_of or (lambda i, k: self.binned_values(i, k, selection, columns, chain)))(
                    ident, column)
                wrap = wrap and edges[0] == 0 and edges[-1] == 360
                read[(ident, column)] = bins_of_values(values, edges, near, band, wrap)
            self.ident = ident
            self.distribution_cells(selection, table, c, figure, read[(ident, column)], bins, centres)

    def binned_values(self, ident, column, selection, columns, chain):
        """The values of the column a distribution bins, how far each may lie
        from the model's by the rounding of its resampling, and whether it
        is a direction read through its speed's components; under
        concurrency across datasets those of the steps of the chain the
        table's columns hold together."""
        if chain is None:
            read_under = selection
            values = self.wb.read_on_selection_grid(ident, column, selection)[1]
        else:
            read_under = self.wb.counted_together(selection, {i for i, _ in columns})
            f = self.wb.frame(ident, read_under)
            values = f.values[column][np.isin(f.index.asi8, chain)]
        own = self.wb.datasets[ident].minutes
        minutes = self.wb.frame(ident, read_under).minutes
        if column.startswith("Dir"):
            resampled = self.wb.frame(ident, read_under) is not self.wb.datasets[ident]
            return values, (sm.DIRECTION_ROUNDING if resampled else 0.0), resampled
        if minutes > own:
            # A mean of several readings worked out in single precision: its
            # rounding goes with the size of the readings, not of the end.
            ends = np.abs(values[~np.isnan(values)])
            return values, 1e-5 * (float(ends.max()) if len(ends) else 0.0), False
        return values, 0.0, False

    def distribution_cells(self, selection, table, c, figure, read, bins, centres):
        """One column's cells of the table: by bin, all bins and the mean
        of the distribution."""
        at, low, high, other = read
        n = len(centres)
        total = int((at >= 0).sum())
        sure = (low == high) & (other < 0)
        heading = table["headings"][c]
        for r, cells in enumerate(table["cells"]):
            where = self.where(selection, table, cells[0] or table["rows"][r], heading)
            text = cells[c]
            first = cells[0].strip()
            if r in bins:
                b = bins.index(r)
                least = int((sure & (at == b)).sum())
                most = int((((low <= b) & (high >= b)) | (other == b)).sum())
                if figure == "Occurrences":
                    self.compare_count(where, text, least, most)
                elif total == 0:
                    self.compare(where, text, None)
                else:
                    self.compare_between(where, text, least * 100.0 / total, most * 100.0 / total)
            elif first == "All bins":
                self.compare(where, text, total if figure == "Occurrences" else (100.0 if total else None))
            elif first.startswith("Mean of distribution") and figure == "Occurrences":
                if total == 0:
                    self.compare(where, text, None)
                    continue
                taken = at >= 0
                candidates = [centres[np.clip(x[taken], 0, n - 1)] for x in (low, high)]
                candidates.append(np.where(other[taken] >= 0, centres[np.clip(other[taken], 0, n - 1)],
                                           candidates[0]))
                lowest = float(np.minimum.reduce(candidates).sum()) / total
                highest = float(np.maximum.reduce(candidates).sum()) / total
                # Worked out of the frequencies in single precision.
                slack = 1e-5 * max(abs(lowest), abs(highest))
                self.compare_between(where, text, lowest - slack, highest + slack)
            elif text.strip():
                self.cannot_judge(table["kind"], heading + " " + first, where, text)

