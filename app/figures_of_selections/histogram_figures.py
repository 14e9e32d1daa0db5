"""The figures of the Histogram window's tables of bins of one or several
columns (a speed's, a direction's, a temperature's, any kind's), worked out
from the files with the model of selection_model.py (the program's code is
not read here).

- The columns' valid values under the selection, read on its grid, in 40
  to 80 automatic bins (bin_edges.py) over the least and the greatest
  value of every column of the table, each read under the selection alone
  (concurrency across datasets asks nothing of the range), a column of no
  valid value giving 0 and 0, as statistics of no values do; each shown
  end is judged against the model's edge.
- A bin's frequency is its occurrences over those of all bins, in percent;
  "All bins" holds them all (100 %); the mean of the distribution is that
  of the bins' centres, each weighted by its occurrences. A distribution
  with no occurrence shows no frequency and no mean.
- A value read on another grid is a mean worked out in single precision,
  which within its rounding of an inner edge may lie on either side of it; a
  direction read on another grid (a coarser one or a finer one) is the
  direction of the means of its speed's components, worked out in single
  precision, which within its rounding of an inner edge may lie on either
  side of it, and within its rounding of north on either side of the circle: in
  the first bin or the last, where the bins run from 0 to 360 degrees.
- Under concurrency across datasets the distributions are of the steps at
  which every column of the table is valid together, one chain on the grid
  the datasets are counted on together, each column read there.
- Of two columns: the steps at which both are valid, read on the
  selection's grid, else on that of the first of their datasets in the
  workbook's order, counted by the bin of the first (a row each) and the bin
  of the second (a column each), 20 to 50 automatic bins over each one's
  values of the pairs, each shown end judged. "All" is the pairs in
  some bin of the other column; a frequency is a count over the pairs in a
  bin of each, in percent.
"""

import re


import numpy as np

import bin_edges as be
import selection_model as sm


def bins_of_values(values, edges, band, wrap):
    """Each value's bin among the edges (the model's, ascending) and the
    lowest and the highest bin it may lie in, and a bin of the other end of
    the circle it may lie in too (-1 for none): within band (the value's
    own rounding) of an inner edge on either side of it; of a wrapped axis
    (0 to 360 degrees), within band of 0 or 360 in the other end bin too. A
    value outside every bin has none (-1 for all four)."""
    v = np.asarray(values, dtype="float64").astype("float32")
    at, low, high = be.bin_bounds(v, edges, band=band)
    k = len(edges) - 1
    other = np.full(len(v), -1)
    if wrap and k > 1:
        other = np.where(v <= np.float32(band), k - 1, other)
        other = np.where(v >= np.float32(360.0 - band), 0, other)
    return at, low, high, np.where(at >= 0, other, -1)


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
        in_rows = self.two_column_axis(rows, x, frames[0], pair[0],
                                       lambda r, what: self.where(selection, table, table["rows"][r], what))
        in_columns = self.two_column_axis(columns, y, frames[1], pair[1],
                                          lambda c, what: self.where(selection, table, what, table["headings"][c]))
        every_row, every_column = in_rows[-1], in_columns[-1]
        totals = [int((every_row[k] & every_column[k]).sum()) for k in (0, 1)]
        for r, row in enumerate(table["rows"]):
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                text = table["cells"][r][c]
                if in_rows[r] is None or in_columns[c] is None:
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

    def two_column_axis(self, bins, values, frame, column, where_of):
        """Of each bin of one axis (its ends as shown, () for "All", None for
        none) the values surely in it and those that may be, and last those
        of all its bins together: 20 to 50 automatic bins over the axis's
        values, each shown end judged (where_of (bin's place, what) names
        it); a value read on a coarser grid is a mean worked out in single
        precision, a direction read on another grid the direction of the
        means of its speed's components, each within its rounding of an
        inner edge on either side of it."""
        ident, name = column
        band = 0.0
        if name.startswith("Dir") and frame is not self.wb.datasets[ident]:
            band = sm.DIRECTION_ROUNDING
        ends = [b or (None, None) for b in bins]
        edges = self.edges_of_settings(values, *be.STATISTICS_BY_BIN, ends)
        bounds = be.bin_bounds(values, edges, frame.minutes > self.wb.datasets[ident].minutes, band)
        shown = self.shown_bins(ends, edges, where_of)
        every = (bounds[0] >= 0, bounds[0] >= 0)
        out = []
        for r, b in enumerate(bins):
            if b == ():
                out.append(every)
            else:
                out.append(be.in_bin(bounds, shown[r]) if r in shown else None)
        return out + [every]

    def histogram_of_bins(self, selection, table, values_of=None, range_of=None):
        """Each column's occurrences and frequency by bin, all of them and
        the mean of the distribution; values_of (dataset, column), where
        given, gives the values binned as binned_values does, and range_of
        (dataset, column) the values its bins are laid out over."""
        named = self.figures_of_headings(table)
        columns = []
        for ident, column, _ in named:
            if column and (ident, column) not in columns:
                columns.append((ident, column))
        chain = self.wb.concurrent_steps(columns, selection).asi8 if selection.get("concurrency") and columns else None
        rows = [(self.number_of(cells[0]), self.number_of(cells[1])) for cells in table["cells"]]
        # The bins of every column are laid out over the range of all of
        # them, each read under the selection on its own: a column of no
        # valid value has the least and greatest value 0 of no values.
        alone = {k: v for k, v in selection.items() if k != "concurrency"}
        ranges = [range_of(i, k) if range_of else self.wb.read_on_selection_grid(i, k, alone)[1] for i, k in columns]
        ranges = [r if len(r) else np.zeros(1) for r in ranges]
        every = np.concatenate(ranges) if ranges else []
        edges = self.edges_of_settings(every, *be.FREQUENCY_BY_BIN, rows) if table["kind"] == "Histogram" else \
            be.edges_of_values(every, *be.FREQUENCY_BY_BIN)
        shown = self.shown_bins(rows, edges, self.bin_row(selection, table))
        bins = sorted(shown, key=shown.get)
        edges = [float(e) for e in edges]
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
                read[(ident, column)] = bins_of_values(values, edges, band, wrap)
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

