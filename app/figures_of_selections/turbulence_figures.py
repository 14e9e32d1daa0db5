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
  intensity see only the steps of one chain: those of the grid the
  datasets with an intensity are counted on together (the selection's, else
  the first such dataset's) at which every speed with an intensity of those
  datasets is valid under the selection and reaches 3 m/s. Each intensity
  is then read there (of a dataset of another grid, worked out of its
  inputs resampled there) at the steps of the chain at which it holds a
  value; of one such dataset the figures are those of its own record.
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

    def sensors_with_intensities(self, selection, table, within=None):
        """A row stands for each speed of the table's datasets with an
        intensity above 3 m/s under the selection (of the steps `within`
        alone where given), and for no other."""
        for ident in table["datasets"]:
            for ti, (speed, _) in self.wb.datasets[ident].calculated.items():
                label = next((k for (i, k), c in self.labels.items() if i == ident and c == speed), None)
                shown = any(self.names.get(name) == ident and rest.strip() == label
                            for name, _, rest in (row.strip().partition(" ") for row in table["rows"]))
                counted = self.intensity_of(ident, speed, selection, LEAST_SPEED, np.inf, within)["count"]
                self.ident = ident
                self.compare(self.where(selection, table, f"{ident} {label}", "the row of the sensor"),
                             str(int(shown)), int(counted > 0))

    FIGURES = (("Data Points", "count"), ("Mean TI", "mean"), ("Standard Deviation of TI", "sd"),
               ("Representative TI", "representative"), ("Peak TI", "peak"))

    def intensity_of(self, ident, speed, selection, low, high, within=None):
        """The figures of the speed's intensities under the selection at
        which the speed lies from low to high, of the steps (their starts)
        `within` alone where given."""
        counted = cf.with_condition(selection, ident, speed, low, high)
        ti = sm.turbulence_column(speed)
        d = self.wb.frame(ident, counted)
        keep = self.wb.valid(ident, ti, counted)
        if within is not None:
            keep &= np.isin(d.index.asi8, within)
        return intensity_figures(d.values[ti][keep])

    def intensity_chain(self, selection, speeds, least=None, directions=()):
        """Under concurrency across datasets the starts of the steps at which
        the speeds ((dataset, column) pairs) and the directions are valid
        together under the selection (as counted together), each speed at
        least `least` where given: the chain every turbulence unit then
        sees; None without concurrency."""
        if not selection.get("concurrency"):
            return None
        counted = selection
        for ident, speed in speeds if least is not None else ():
            counted = cf.with_condition(counted, ident, speed, least, np.inf)
        return self.wb.concurrent_steps(list(speeds) + list(directions), counted).asi8

    def speeds_with_intensities(self, idents):
        return [(i, s) for i in idents for s in self.wb.datasets[i].values
                if sm.turbulence_column(s) in self.wb.datasets[i].calculated]

    def window_Turbulence(self, selection, table):
        if "Measur- ement Height (m)" not in table["headings"]:
            return self.turbulence_breakdown(selection, table)
        with_intensity = [i for i, d in self.wb.datasets.items() if d.calculated]
        selection = self.wb.counted_together(selection, with_intensity)
        within = self.intensity_chain(selection, self.speeds_with_intensities(with_intensity), LEAST_SPEED)
        self.sensors_with_intensities(selection, table, within)
        for r, row in enumerate(table["rows"]):
            name, _, label = row.strip().partition(" ")
            ident = self.names.get(name)
            speed = self.by_label(ident, label) if ident else None
            self.ident = ident
            figures = {}
            if speed and sm.turbulence_column(speed) in self.wb.datasets[ident].calculated:
                above = self.intensity_of(ident, speed, selection, LEAST_SPEED, np.inf, within)
                at_15 = self.intensity_of(ident, speed, cf.with_condition(selection, ident, speed, LEAST_SPEED,
                                                                          np.inf), *BIN_OF_15, within)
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
