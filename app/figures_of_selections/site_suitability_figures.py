"""The figures of the basic site suitability window, worked out from the
files with the model of selection_model.py (the program's code is not read
here).

- Its table of turbulence by speed bin has a group of columns for each
  speed of the dataset: the steps at which the speed and its turbulence
  intensity are both valid under the selection (no least speed), read on
  the selection's grid, by the bin the speed lies in (from its lower end,
  in, to its upper, out). Of a bin: the number of steps, its share of the
  group's steps (2 decimals), and of the bin's intensities the mean, the
  sample standard deviation, the P70 (the mean and 0.524 standard
  deviations), the representative intensity (and 1.28), the peak and the
  standard error of the mean (the deviation over the root of the number),
  blank of a bin of no step. The total row: the group's steps, 100 %, no
  statistic. A speed without an intensity counts no step.
- Its observed extreme winds are the extreme winds window's: the mean and
  the peak of the hub-height speed's valid values.
- Under concurrency across datasets the window's units are of its one
  dataset and take no chain in common: the figures are those of the
  column's own record, counted on the grid the dataset is counted on.
"""

import selection_model as sm
import turbulence_figures as tf

# A bin's figures by the heading's ending: its share of the group, then
# the statistics of its intensities.
BIN_FIGURES = (("Data Points In Bin", "count"), ("Bin Frequency (%)", "frequency"), ("Mean TI", "mean"),
               ("Standard Deviation of TI", "sd"), ("P70 of TI", "p70"), ("Representative TI", "representative"),
               ("Peak TI", "peak"), ("Standard Error of Mean TI", "standard error"))


class SiteSuitabilityFigures:
    """The judge's tables of the basic site suitability window."""

    def window_Basic_Site_Suitability(self, selection, table):
        headings = table["headings"]
        if headings == ["Observed Value"]:
            # The hub-height speed's observations, as the extreme winds
            # window shows them.
            speed = next((c for c in table["columns"] if sm.of_kind("Spd", c.split("~", 1)[1])), None)
            return self.window_Extreme_Winds(selection, dict(table, columns=[speed] if speed else []))
        if "Bin Endpoints Lower (m/s)" not in headings:
            return self.generic(selection, table)
        ident = table["datasets"][0]
        self.ident = ident
        selection = self.wb.counted_together(selection, [ident])
        groups = {}
        for c, heading in enumerate(headings):
            ending = next(((words, key) for words, key in BIN_FIGURES if heading.endswith(" " + words)), None)
            if ending is None:
                continue
            label = heading[:-len(ending[0]) - 1]
            speed = self.by_label(ident, label)
            if speed is None:
                continue
            if label not in groups:
                groups[label] = self.intensities_by_speed(ident, speed, selection)
            self.bin_figures(selection, table, c, ending[1], groups[label])

    def intensities_by_speed(self, ident, speed, selection):
        """(speeds, intensities) at the steps both are valid; none of a
        speed without an intensity."""
        ti = sm.turbulence_column(speed)
        if ti not in self.wb.datasets[ident].calculated:
            return None
        d = self.wb.frame(ident, selection)
        both = self.wb.valid(ident, speed, selection) & self.wb.valid(ident, ti, selection)
        return d.values[speed][both], d.values[ti][both]

    def bin_figures(self, selection, table, c, key, group):
        headings = table["headings"]
        lower, upper = headings.index("Bin Endpoints Lower (m/s)"), headings.index("Bin Endpoints Upper (m/s)")
        averaged = self.averaged(self.ident, selection)
        total = 0 if group is None else len(group[0])
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            where = self.where(selection, table, row, headings[c])
            if row == "Total":
                self.compare(where, cells[c], {"count": total, "frequency": 100.0}.get(key))
                continue
            if group is None:
                # Which bins a unit of no value holds is not told.
                continue
            speeds, intensities = group
            least, most = sm.bin_count(speeds, float(cells[lower]), float(cells[upper]), False, averaged)
            if key == "count":
                self.compare_count(where, cells[c], least, most)
            elif key == "frequency":
                self.compare_share(where, cells[c], least * 100.0 / total if total else 0.0,
                                   most * 100.0 / total if total else 0.0)
            elif least == most:
                # Where a mean on a coarser grid may lie on either side of an
                # end, the bin's values are not known one by one.
                inside = sm.in_bin(speeds, float(cells[lower]), float(cells[upper]), False)
                self.compare(where, cells[c], tf.intensity_figures(intensities[inside]).get(key))

    def compare_share(self, where, text, least, most):
        """A share of 2 decimals the model knows to lie between two bounds."""
        if least == most:
            return self.compare(where, text, least)
        number = self.number_of(text)
        if number is None or not least - 0.005 <= number[0] <= most + 0.005:
            self.differences.append(self.difference(where, text, f"{least:.2f} to {most:.2f}"))
        self.count_judged()

