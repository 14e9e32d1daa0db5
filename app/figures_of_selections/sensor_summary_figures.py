"""The figures of a speed sensor summary (Tables, RSD Comparison, the
report), worked out from the files with the model of selection_model.py
(the program's code is not read here).

Of each column, beside the figures every table of columns holds: the
sensor's height, the calm threshold (3 m/s, the preference's default) and
the cube root of the mean cubed speed, the energy pattern factor and the
frequency of calms (comparison_figures.speed_figures) of its valid values
on the selection's grid.

Of several datasets' columns under concurrency across datasets the
summary reads every column over one chain: the steps at which every keyed
speed is valid together, on the one grid the selection counts them on
(Tables: the grid the selection names, else that of the first of the
datasets in the workbook's order; RSD Comparison: the grid of the dataset
it pairs them on, the first of its two, the device resampled onto it).
The chain's filter takes nothing else of the selection. Of each column:
- its possible points: the steps of that grid the selection keeps within
  the period every dataset spans; its valid points: the chain's steps
  among them; the missing ones the rest, the recovery the valid of the
  possible;
- its mean, least and most speed: of the column's values read on that
  grid at those steps, in single precision (a coarser grid's value the
  mean of the column's readings within its step);
- the cube root of the mean cubed speed, the energy pattern factor and the
  frequency of calms (comparison_figures.speed_figures) of the same values;
- the mean of its power density column at those steps and the mean energy
  content (that mean x 8760 h / 1000).
The mean of monthly means, the median and the Weibull fit of the same
values are not counts (NOT_MODELLED).
"""

import numpy as np

import selection_model as sm
from air_density_figures import POWER_DENSITY
from comparison_figures import CALM_THRESHOLD, SUM_ROUNDING, speed_figures

# The rows of a column's own figures beside those of every table of
# columns, by the figure of each.
SENSOR_ROWS = {"Measurement height (m)": "height", "Calm threshold (m/s)": "threshold",
               "CRMC wind speed (m/s)": "crmc", "Energy pattern factor": "epf", "Frequency of calms (%)": "calms"}

# The rows of the summary of several datasets under concurrency the model
# works out, by the figure of each.
ROWS = {"Possible data points": "possible", "Valid data points": "valid", "Missing/invalid data points": "missing",
        "Data recovery rate (%)": "drr", "Mean wind speed (m/s)": "mean", "Min wind speed (m/s)": "min",
        "Max wind speed (m/s)": "max", "Mean power density (W/m²)": "power",
        "Mean energy content (kWh/m²/yr)": "energy", **SENSOR_ROWS}


class SensorSummaryFigures:
    """The judge's speed sensor summaries' own figures, and those of several
    datasets under concurrency across datasets."""

    def concurrent_sensor_summary(self, selection, table, named):
        """Each column's figures (named: (dataset, column) of each heading,
        None where the heading names none) over the chain of every named
        speed; of none where a heading names no column the model knows,
        which leaves the chain not known."""
        known = all(k for _, k in named)
        idents = sorted({i for i, _ in named}) if known else []
        on_grid = chain = pairing = None
        if known and table["kind"].startswith("RSD Comparison"):
            on_grid, chain = self.paired_steps(selection, named)
            pairing = on_grid["grid"]
        elif known:
            on_grid = self.wb.counted_together(selection, idents)
            chain = self.wb.concurrent_steps(named, on_grid)
        for c, (ident, column) in enumerate(named):
            heading = table["headings"][c]
            self.ident = ident
            figures = self.sensor_on_chain(selection, idents, ident, column, on_grid, chain, pairing) \
                if known else {}
            for r, row in enumerate(table["rows"]):
                where = self.where(selection, table, row, heading)
                text = table["cells"][r][c]
                key = ROWS.get(row.strip())
                if key not in figures:
                    # Not modelled (a fit, a median, a mean of monthly
                    # means) or of no column the model knows: a reason or
                    # a failure, never passed over.
                    self.cannot_judge(table["kind"], row + " " + heading, where, text)
                else:
                    self.judge_speed_figure(where, text, figures, key)

    def sensor_figures(self, ident, column, selection):
        """A column's own figures (SENSOR_ROWS) under a selection that reads
        it alone; none of no column."""
        if not column:
            return {}
        self.ident = ident
        values = self.wb.read_on_selection_grid(ident, column, selection)[1]
        return dict(speed_figures(values, self.averaged(ident, selection)), height=float(sm.height(column)),
                    threshold=CALM_THRESHOLD)

    def judge_sensor_row(self, where, row, text, figures):
        """Whether the row is one of a column's own figures, which it then
        judges."""
        key = SENSOR_ROWS.get(row.strip())
        if key not in figures:
            return False
        self.judge_speed_figure(where, text, figures, key)
        return True

    def judge_speed_figure(self, where, text, figures, key):
        """One figure of a sensor summary: the frequency of calms within the
        least and the most share (a share worked out in single precision, a
        half of its last digit shown rounded either way), the cube root of
        the mean cubed speed and the energy pattern factor within a sum of
        cubes' rounding."""
        if key == "calms" and figures[key] is not None:
            least, most = figures[key]
            self.compare_within(where, text, (least + most) / 2, (most - least) / 2 + SUM_ROUNDING * most)
        elif key in ("crmc", "epf") and figures[key] is not None:
            self.compare_within(where, text, figures[key], SUM_ROUNDING * figures[key])
        else:
            self.compare(where, text, figures[key])

    def sensor_on_chain(self, selection, idents, ident, column, on_grid, chain, pairing):
        """One column's figures over the chain (step starts on the grid of
        on_grid)."""
        frame = self.wb.frame(ident, on_grid)
        possible = self.shared_possible(idents, ident, selection, pairing)
        taken = possible & np.isin(frame.index.asi8, chain.asi8)
        values = frame.values[column][taken].astype("float32")
        stats = sm.statistics(values)
        out = {"possible": int(possible.sum()), "valid": stats["count"], "mean": stats["mean"],
               "min": stats["min"], "max": stats["max"]}
        out.update(missing=out["possible"] - out["valid"], drr=sm.share(out["valid"], out["possible"]))
        out.update(speed_figures(values, frame.minutes > self.wb.datasets[ident].minutes),
                   height=float(sm.height(column)), threshold=CALM_THRESHOLD)
        density = column + POWER_DENSITY
        if self.density_kind(ident, density) is not None:
            power = self.calculated_values(ident, density, on_grid)[0][taken]
            power = power[~np.isnan(power)].astype("float32")
            mean = sm.statistics(power)["mean"]
            out.update(power=mean, energy=None if mean is None else mean * 8760.0 / 1000.0)
        return out
