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
"""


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
    """The judge's tables of a distribution by bin, a column each."""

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

