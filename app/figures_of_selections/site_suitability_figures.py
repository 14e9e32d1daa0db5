"""The figures of the basic site suitability window, worked out from the
files with the model of selection_model.py (the program's code is not read
here).

- Its table of turbulence by speed bin has a group of columns for each
  speed of the dataset: the steps at which the speed and its turbulence
  intensity are both valid under the selection (no least speed), read on
  the selection's grid, by the bin the speed lies in. Each speed's bins
  are its own: 1 m/s wide with the first half as wide, from 0 over the
  nice range of 0 to its largest speed (bin_edges.py, in single precision;
  a bin from its lower edge, in, to its upper, out, the last closed, an
  outer edge within its tolerance). A speed without an intensity, or
  without a step, has no bin. The table has as many bin rows as the speed
  of the most bins; a row shows the midpoint and the ends (1 decimal) of
  the bin of the first speed that has it, and in a group of a speed of
  fewer bins nothing. Of a bin: the number of steps, its share of the
  group's steps (2 decimals), and of the bin's intensities the mean, the
  sample standard deviation, the P70 (the mean and 0.524 standard
  deviations), the representative intensity (and 1.28), the peak and the
  standard error of the mean (the deviation over the root of the number),
  blank of a bin of no step. The total row: the group's steps in its
  bins, 100 %, no statistic, nothing in the leading columns.
- Its observed extreme winds are the extreme winds window's: the mean and
  the peak of the hub-height speed's valid values.
- Its table of turbulence by sector has a group of columns for each speed:
  the steps at which its intensity and the dataset's primary direction are
  valid and the speed reaches 3 m/s, under the selection, by the sector of
  the direction (sector 0 centred on north, as many as the sectors combo
  names, else the default 16; a row each, its midpoint i x 360 / N); of a
  sector the number of steps and the statistics of
  its intensities as by bin; the total row the group's steps. A speed
  without an intensity has no sector and counts no step.
- Its required upwind spacing by sector and its effective turbulence by
  speed are the turbine spacing analysis's of its own defaults.
- Its frequency distribution counts the hub-height speed's valid values
  under the selection, read on the selection's grid, in 40 to 80
  automatic bins over them (bin_edges.py), each shown end judged: each
  bin's number and share of
  all of them (3 decimals), the whole and 100 % in the row of all bins,
  and beside it the mean of the distribution: the bins' midpoints weighted
  by their numbers (3 significant digits).
- Under concurrency across datasets the window's units are of its one
  dataset and take no chain in common: the figures are those of the
  column's own record, counted on the grid the dataset is counted on.
"""

import numpy as np

import bin_edges as be
import selection_model as sm
import turbulence_figures as tf

# The least speed of the turbulence by sector (m/s).
LEAST_SPEED = 3.0
# The bins of the turbulence by speed bin: the window's bin settings (a
# width of 1 m/s, the first bin half as wide) from 0 to the largest speed,
# between the unit's bounds of the number of automatic bins.
SPEED_BINS = {"width": 1.0, "half": True}
SPEED_BIN_COUNTS = (0, 100)
# The leading columns of the turbulence by speed bin.
SPEED_BIN_ENDS = {"Bin Midpoint (m/s)": "midpoint", "Bin Endpoints Lower (m/s)": "lower",
                  "Bin Endpoints Upper (m/s)": "upper"}
# A bin's figures by the heading's ending: its share of the group, then
# the statistics of its intensities.
BIN_FIGURES = (("Data Points In Bin", "count"), ("Bin Frequency (%)", "frequency"), ("Mean TI", "mean"),
               ("Standard Deviation of TI", "sd"), ("P70 of TI", "p70"), ("Representative TI", "representative"),
               ("Peak TI", "peak"), ("Standard Error of Mean TI", "standard error"))

# A sector's figures by the heading's ending.
SECTOR_FIGURES = (("Data Points in Sector", "count"),) + tuple(
    (words, key) for words, key in BIN_FIGURES if key not in ("count", "frequency"))


class SiteSuitabilityFigures:
    """The judge's tables of the basic site suitability window."""

    def window_Basic_Site_Suitability(self, selection, table):
        headings = table["headings"]
        if headings == ["Observed Value"]:
            # The hub-height speed's observations, as the extreme winds
            # window shows them.
            speed = next((c for c in table["columns"] if sm.of_kind("Spd", c.split("~", 1)[1])), None)
            return self.window_Extreme_Winds(selection, dict(table, columns=[speed] if speed else []))
        if headings == ["Vref (50 yr) (m/s)"]:
            # The extreme winds window's 50-year speeds of the hub-height speed.
            return self.extreme_winds_method_table(selection, table)
        ident = table["datasets"][0] if table["datasets"] else None
        if ident is not None and headings[:2] == ["Sector Midpoint (°)", "Sector Range"]:
            return self.intensity_by_sector(selection, table, ident)
        if ident is not None and "Total Occurrences in Sector" in headings:
            return self.spacing_by_sector(selection, table, ident)
        if ident is not None and headings[:1] == ["Speed Bin Midpoint (m/s)"]:
            return self.effective_by_speed(selection, table, ident)
        if ident is not None and headings == ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper", "Occurrences",
                                              "Frequency (%)"]:
            return self.frequency_distribution(selection, table, ident)
        if "Bin Endpoints Lower (m/s)" not in headings:
            return self.generic(selection, table)
        self.intensity_by_speed_bin(selection, table, table["datasets"][0])

    def intensity_by_speed_bin(self, selection, table, ident):
        self.ident = ident
        selection = self.wb.counted_together(selection, [ident])
        averaged = self.averaged(ident, selection)
        headings, rows = table["headings"], table["rows"]
        bin_rows = [r for r, row in enumerate(rows) if row != "Total"]
        # Each group's bins by its label, in the order of the groups (None
        # of a group whose speed or bins are not known).
        groups, columns = {}, []
        for c, heading in enumerate(headings):
            ending = next(((words, key) for words, key in BIN_FIGURES if heading.endswith(" " + words)), None)
            if ending is None:
                continue
            label = heading[:-len(ending[0]) - 1]
            if label not in groups:
                speed = self.by_label(ident, label)
                groups[label] = self.speed_bins(ident, speed, selection, averaged) if speed else None
            columns.append((c, ending[1], label))
        known = list(groups.values())
        if None not in known:
            self.compare(self.where(selection, table, "Total", "the number of bins"), str(len(bin_rows)),
                         max((len(g["edges"]) - 1 for g in known), default=0))
        for c, heading in enumerate(headings):
            if heading in SPEED_BIN_ENDS:
                self.speed_bin_ends(selection, table, c, SPEED_BIN_ENDS[heading], bin_rows, known)
        for c, key, label in columns:
            self.bin_figures(selection, table, c, key, groups[label], bin_rows)

    def speed_bins(self, ident, speed, selection, averaged):
        """Of a speed: its speeds and intensities at the steps both are
        valid, its bins' edges (none of a speed without an intensity or
        without a step) and each speed's bins (bin_bounds); None where its
        largest speed, a mean, may lie on either side of the end of a nice
        range, so that its bins are not known."""
        ti = sm.turbulence_column(speed)
        speeds, intensities = np.zeros(0, "float32"), np.zeros(0)
        if ti in self.wb.datasets[ident].calculated:
            d = self.wb.frame(ident, selection)
            both = self.wb.valid(ident, speed, selection) & self.wb.valid(ident, ti, selection)
            speeds, intensities = d.values[speed][both].astype("float32"), d.values[ti][both]
        if not len(speeds):
            edges = np.zeros(0, "float32")
        else:
            top = float(np.max(speeds))
            tops = [top] + ([top * (1 - be.MEAN_ROUNDING), top * (1 + be.MEAN_ROUNDING)] if averaged else [])
            layouts = [be.edges_between(0.0, t, *SPEED_BIN_COUNTS, **SPEED_BINS) for t in tops]
            if any(e.tobytes() != layouts[0].tobytes() for e in layouts):
                return None
            edges = layouts[0]
        return {"speeds": speeds, "intensities": intensities, "edges": edges,
                "bounds": be.bin_bounds(speeds, edges, averaged) if len(edges) > 1 else None}

    def speed_bin_ends(self, selection, table, c, key, bin_rows, groups):
        """A bin row's midpoint or end: of the bin of the first group that
        has it; nothing on the total row."""
        for r, row in enumerate(table["rows"]):
            where = self.where(selection, table, row, table["headings"][c])
            if row == "Total":
                self.compare(where, table["cells"][r][c], None)
                continue
            b = bin_rows.index(r)
            having = next((g for g in groups if g is None or len(g["edges"]) > b + 1), None)
            if having is None:
                continue  # a group before it is not known, or none has it
            lower, upper = be.F(having["edges"][b]), be.F(having["edges"][b + 1])
            self.compare(where, table["cells"][r][c],
                         float({"lower": lower, "upper": upper, "midpoint": (lower + upper) * be.F(0.5)}[key]))

    def bin_figures(self, selection, table, c, key, group, bin_rows):
        headings = table["headings"]
        counts = None
        if group is not None:
            bounds = group["bounds"]
            counts = [] if bounds is None else [be.in_bin(bounds, b) for b in range(len(group["edges"]) - 1)]
        total = None if counts is None else 0 if group["bounds"] is None else int((group["bounds"][0] >= 0).sum())
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            where = self.where(selection, table, row, headings[c])
            if row == "Total":
                if key == "frequency" or total is not None:
                    self.compare(where, cells[c], {"count": total, "frequency": 100.0}.get(key))
                continue
            if counts is None:
                continue  # the group's bins are not known
            b = bin_rows.index(r)
            if b >= len(counts):
                # A group of fewer bins shows nothing on the rows of the others.
                self.compare(where, cells[c], None)
                continue
            surely, maybe = counts[b]
            least, most = int(surely.sum()), int(maybe.sum())
            if key == "count":
                self.compare_count(where, cells[c], least, most)
            elif key == "frequency":
                self.compare_share(where, cells[c], least * 100.0 / total if total else 0.0,
                                   most * 100.0 / total if total else 0.0)
            elif least == most:
                # Where a mean on a coarser grid may lie on either side of an
                # edge, the bin's values are not known one by one.
                self.compare(where, cells[c], tf.intensity_figures(group["intensities"][surely]).get(key))

    def compare_share(self, where, text, least, most):
        """A share of 2 decimals the model knows to lie between two bounds."""
        if least == most:
            return self.compare(where, text, least)
        number = self.number_of(text)
        if number is None or not least - 0.005 <= number[0] <= most + 0.005:
            self.differences.append(self.difference(where, text, f"{least:.2f} to {most:.2f}"))
        self.count_judged()

    def frequency_distribution(self, selection, table, ident):
        speed = next((c.split("~", 1)[1] for c in table["columns"] if sm.of_kind("Spd", c.split("~", 1)[1])), None)
        if speed is None:
            return self.generic(selection, table)
        self.ident = ident
        selection = self.wb.counted_together(selection, [ident])
        values = self.wb.read_on_selection_grid(ident, speed, selection)[1]
        averaged = self.averaged(ident, selection)
        total = len(values)
        ends = [(self.number_of(cells[0]), self.number_of(cells[1])) for cells in table["cells"]]
        edges = be.edges_of_values(values, *be.FREQUENCY_BY_BIN)
        bounds = be.bin_bounds(values, edges, averaged)
        bins = self.shown_bins(ends, edges, self.bin_row(selection, table))
        counts = {r: tuple(int(m.sum()) for m in be.in_bin(bounds, b)) for r, b in bins.items()}
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            where = lambda heading: self.where(selection, table, cells[0] or row, heading)  # noqa: E731
            if r in counts:
                least, most = counts[r]
                self.compare_count(where("Occurrences"), cells[2], least, most)
                if total:
                    self.compare_share(where("Frequency (%)"), cells[3], least * 100.0 / total, most * 100.0 / total)
                else:
                    self.compare(where("Frequency (%)"), cells[3], None)
            elif cells[0] == "All bins":
                self.compare(where("Occurrences"), cells[2], total)
                self.compare(where("Frequency (%)"), cells[3], 100.0 if total else None)
            elif cells[0].startswith("Mean of distribution") and all(least == most for least, most in counts.values()):
                # The bins' midpoints weighted by their numbers, where each
                # number is known.
                midpoints = [(float(edges[bins[r]]) + float(edges[bins[r] + 1])) / 2 for r in counts]
                numbers = [least for least, _ in counts.values()]
                self.compare(where("Mean of distribution"), cells[2],
                             float(np.dot(midpoints, numbers) / sum(numbers)) if sum(numbers) else None)

    def intensity_by_sector(self, selection, table, ident):
        self.ident = ident
        selection = self.wb.counted_together(selection, [ident])
        headings, rows = table["headings"], table["rows"]
        n = sm.sectors_chosen(table.get("choice"))
        self.compare(self.where(selection, table, "Total", "the number of sectors"),
                     str(len([row for row in rows if row != "Total"])), n)
        for r, row in enumerate(rows[:n]):
            # Sector i's midpoint, i x 360 / N in single precision.
            if row != "Total" and "Sector Midpoint (°)" in headings:
                c = headings.index("Sector Midpoint (°)")
                self.compare(self.where(selection, table, row, headings[c]), table["cells"][r][c],
                             float(np.float32(r) * np.float32(360.0 / n)))
        d = self.wb.frame(ident, selection)
        direction = self.primary_direction(ident)
        averaged = self.averaged(ident, selection)
        for c, heading in enumerate(headings):
            ending = next(((words, key) for words, key in SECTOR_FIGURES if heading.endswith(" " + words)), None)
            speed = self.by_label(ident, heading[:-len(ending[0]) - 1]) if ending else None
            if speed is None:
                continue
            ti = sm.turbulence_column(speed)
            if ti not in self.wb.datasets[ident].calculated or direction is None:
                for r, row in enumerate(rows):
                    self.compare(self.where(selection, table, row, heading), table["cells"][r][c],
                                 0 if ending[1] == "count" and row == "Total" else None)
                continue
            speeds = d.values[speed].astype("float32")
            directions = d.values[direction].astype("float64")
            taken = self.wb.valid(ident, ti, selection) & self.wb.valid(ident, direction, selection) & \
                self.wb.valid(ident, speed, selection)
            surely = taken & (speeds >= np.float32(LEAST_SPEED))
            maybe = surely.copy()
            if averaged:
                # A mean within its rounding of the least speed or of a
                # sector's end may lie on either side of it.
                near_speed = taken & (np.abs(speeds - np.float32(LEAST_SPEED)) <= 1e-5 * LEAST_SPEED)
                surely, maybe = surely & ~near_speed, surely | near_speed
            bins = sm.sector_steps(directions, maybe, n, averaged)
            for r, row in enumerate(rows):
                where = self.where(selection, table, row, heading)
                if row == "Total":
                    if ending[1] == "count":
                        self.compare_count(where, table["cells"][r][c], int(surely.sum()), int(maybe.sum()))
                    continue
                if r >= n:
                    continue  # a row past the sectors (told by their number)
                inside = surely & bins[r][0]
                least, most = int(inside.sum()), int((maybe & bins[r][1]).sum())
                if ending[1] == "count":
                    self.compare_count(where, table["cells"][r][c], least, most)
                elif least == most:
                    self.compare(where, table["cells"][r][c], tf.intensity_figures(d.values[ti][inside]).get(ending[1]))

    def primary_direction(self, ident):
        return next((c for c in self.primary_columns(ident) if sm.of_kind("Dir", c)), None)
