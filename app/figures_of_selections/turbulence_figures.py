"""The figures of the turbulence window's table by height, worked out from
the files with the model of selection_model.py (the program's code is not
read here).

- A row is a speed with a turbulence intensity ("<dataset> <label>"): the
  intensity's valid steps under the selection at which the speed reaches
  3 m/s, read on the selection's grid, and of them those at which the
  speed lies from 14.5 to 15.5 m/s (the 15 m/s bin).
- Of each: the number of steps, the intensity's mean, its sample standard
  deviation, the representative intensity (the mean and 1.28 standard
  deviations) and the peak.
- Under concurrency across datasets the units of every dataset with an
  intensity see only the steps their primary speeds hold together, on the
  grid those datasets are counted on together; an intensity is valid only
  where its speed is, so of one such dataset the figures are those of its
  own record (of several, not modelled).
"""

import numpy as np

import comparison_figures as cf
import selection_model as sm

LEAST_SPEED = 3.0
BIN_OF_15 = (14.5, 15.5)
# The normal distribution's 90th and 70th percentiles, in standard
# deviations.
REPRESENTATIVE = 1.28
P70 = 0.524


def intensity_figures(values):
    """Count, mean, sample standard deviation, P70, representative, peak
    and standard error of the mean of turbulence intensities; none but the
    count of no value."""
    n = len(values)
    if n == 0:
        return {"count": 0}
    mean = float(np.mean(values))
    sd = sm.sample_deviation(values)
    return {"count": n, "mean": mean, "sd": sd, "p70": mean + P70 * sd, "representative": mean + REPRESENTATIVE * sd,
            "peak": float(np.max(values)), "standard error": sd / np.sqrt(n)}


class TurbulenceFigures:
    """The judge's tables of turbulence intensities."""

    def sensors_with_intensities(self, selection, table):
        """A row stands for each speed of the table's datasets with an
        intensity above 3 m/s under the selection, and for no other."""
        for ident in table["datasets"]:
            for ti, (speed, _) in self.wb.datasets[ident].calculated.items():
                label = next((k for (i, k), c in self.labels.items() if i == ident and c == speed), None)
                shown = any(self.names.get(name) == ident and rest.strip() == label
                            for name, _, rest in (row.strip().partition(" ") for row in table["rows"]))
                counted = self.intensity_of(ident, speed, selection, LEAST_SPEED, np.inf)["count"]
                self.ident = ident
                self.compare(self.where(selection, table, f"{ident} {label}", "the row of the sensor"),
                             str(int(shown)), int(counted > 0))

    FIGURES = (("Data Points", "count"), ("Mean TI", "mean"), ("Standard Deviation of TI", "sd"),
               ("Representative TI", "representative"), ("Peak TI", "peak"))

    def intensity_of(self, ident, speed, selection, low, high):
        counted = cf.with_condition(selection, ident, speed, low, high)
        ti = sm.turbulence_column(speed)
        d = self.wb.frame(ident, counted)
        return intensity_figures(d.values[ti][self.wb.valid(ident, ti, counted)])

    def window_Turbulence(self, selection, table):
        if "Measur- ement Height (m)" not in table["headings"]:
            return self.turbulence_breakdown(selection, table)
        with_intensity = [i for i, d in self.wb.datasets.items() if d.calculated]
        if selection.get("concurrency") and len(with_intensity) > 1:
            # The steps several datasets' primary speeds hold together are
            # not modelled.
            return
        selection = self.wb.counted_together(selection, with_intensity)
        self.sensors_with_intensities(selection, table)
        for r, row in enumerate(table["rows"]):
            name, _, label = row.strip().partition(" ")
            ident = self.names.get(name)
            speed = self.by_label(ident, label) if ident else None
            self.ident = ident
            figures = {}
            if speed and sm.turbulence_column(speed) in self.wb.datasets[ident].calculated:
                above = self.intensity_of(ident, speed, selection, LEAST_SPEED, np.inf)
                at_15 = self.intensity_of(ident, speed, cf.with_condition(selection, ident, speed, LEAST_SPEED,
                                                                          np.inf), *BIN_OF_15)
                figures = {"above": above, "15": at_15}
            for c, heading in enumerate(table["headings"]):
                part = "15" if heading.startswith("15 m/s") else "above" if heading.startswith("Speed Bins") else None
                key = next((k for words, k in self.FIGURES if heading.endswith(words)), None)
                where = self.where(selection, table, row, heading)
                if part is None or key is None:
                    continue
                if part not in figures:
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                self.compare(where, table["cells"][r][c], figures[part].get(key))
