"""The figures of the wind shear window's profile across datasets, worked
out from the files with the model of selection_model.py (the program's
code is not read here).

- Each dataset whose speeds stand at two or more heights has a profile of
  all its speed columns. A step counts where the selection passes and the
  speed nearest the target height (the height of the first such dataset's
  primary speed, its highest) reaches 4 m/s, read on the selection's grid;
  without concurrency each column keeps its own valid steps: their number
  and mean. Under concurrency across datasets every column of every such
  dataset counts the steps at which all of them count together, each
  dataset's nearest speed reaching 4 m/s, on the grid they are counted on
  together.
- The profile of speed deviations ("mean speed SD shear") is of the
  speed deviation columns, under the same rule; its fits are of their
  means at their heights (a dataset with deviations at one height has
  none), and its summary has no roughness.
- Under "Aggregate profile - mean" the fits are of the columns' means at
  their heights above the displacement height d (the columns at one height
  one observation of the mean of their means; 32-bit arithmetic aside):
  the power law's exponent the least-squares slope of ln(v) on ln(z - d),
  the log law's roughness length e^(-intercept / slope) of the least-squares
  line of v on ln(z - d) (of a slope above 0; it is at least 1e-20). Of
  the other methods (a profile of means of monthly means, the mean or
  median of each step's fit) the summary's fits are not modelled.
- The report's shear and speed by hour is one profile of one dataset under
  settings across every dataset with speeds at two heights or more: its
  speed columns, read on the selection's grid (the dataset's frame
  resampled there), count the steps at which the selection passes, every
  one of them is valid (the settings ask concurrency within datasets) and
  its speed nearest the target height reaches 4 m/s. Under concurrency
  across datasets only the steps of the workbook's concurrent chain count
  too: those at which every dataset's primary speed is valid, on the grid
  the datasets are counted on together, which the dataset is read on.
  An hour's row is of the steps that start in it; each speed's mean is of
  the row's steps (a mean of monthly means, the fits: not modelled).
"""

import re

import numpy as np

import comparison_figures as cf
import selection_model as sm
from shear_alone_figures import ShearAloneFigures, is_alone_display
from shear_breakdown_figures import BREAKDOWNS, ShearBreakdownFigures
from shear_two_way_figures import ShearTwoWayFigures
from veer_figures import VEER_DISPLAY, VeerFigures, is_veer_display

LEAST_SPEED = 4.0
MEAN_PROFILE = "Aggregate profile - mean"
SD_SHEAR = "mean speed SD shear"


def mean_profile_fits(heights, means, displacement):
    """(power-law exponent, roughness length) of a mean profile; none where
    the line cannot be made."""
    z = np.asarray(heights, dtype="float64") - displacement
    v = np.asarray(means, dtype="float64")
    power = cf.least_squares(np.log(z[(z > 0) & (v > 0)]), np.log(v[(z > 0) & (v > 0)]))
    log = cf.least_squares(np.log(z[z > 0]), v[z > 0])
    roughness = max(float(np.exp(-log[1] / log[0])), 1e-20) if log and log[0] > 0 else None
    return (power[0] if power else None), roughness


class ShearFigures(ShearBreakdownFigures, ShearAloneFigures, ShearTwoWayFigures, VeerFigures):
    """The judge's tables of the wind shear window."""

    def compare_relative(self, where, text, model, relative):
        """A figure of a fit that single precision moves by a share of
        itself."""
        number = self.number_of(text)
        if model is None or number is None:
            return self.compare(where, text, model)
        if abs(number[0] - model) > relative * abs(model) + 0.5 * 10 ** -number[1]:
            self.differences.append(self.difference(where, text, f"{model:.6g}"))
        self.count_judged()

    def with_several_heights(self):
        """The datasets whose speeds stand at two heights or more, in the
        workbook's order."""
        return [i for i, d in self.wb.datasets.items()
                if len({sm.height(c) for c in d.values if sm.of_kind("Spd", c)}) >= 2]

    def shear_steps(self, selection, idents, deviations=False):
        """Each dataset's frame, the selection its steps are read under and
        each profiled column's (speed, or of deviations speed deviation)
        counted steps: where the selection passes, the column holds a value
        and the dataset's speed nearest the target height reaches the least
        speed; under concurrency across datasets the steps at which every
        profiled column of every dataset counts together, for each of
        them. The profile is of every dataset with speeds at two heights or
        more (in the workbook's order), which a table may show some of."""
        several = self.with_several_heights()
        shown, idents = [i for i in idents if i in several], several
        target = sm.height(self.primary_speed(idents[0]))
        profiled, together = {}, selection
        for ident in idents:
            speeds = [c for c in self.wb.datasets[ident].values if sm.of_kind("Spd", c)]
            nearest = min(speeds, key=lambda c: abs(sm.height(c) - target))
            if selection.get("concurrency"):
                together = cf.with_condition(together, ident, nearest, LEAST_SPEED, np.inf)
            profiled[ident] = ([c for c in self.wb.datasets[ident].values if sm.speed_of_deviation(c)]
                               if deviations else speeds, nearest)
        out = {}
        if selection.get("concurrency"):
            together = self.wb.counted_together(together, idents)
            chain = self.wb.concurrent_steps([(i, c) for i in idents for c in profiled[i][0]], together)
            for ident in shown:
                d = self.wb.frame(ident, together)
                counted = d.index.isin(chain)
                out[ident] = (d, together, {c: counted for c in profiled[ident][0]})
            return out
        for ident in shown:
            columns, nearest = profiled[ident]
            counted = cf.with_condition(selection, ident, nearest, LEAST_SPEED, np.inf)
            d = self.wb.frame(ident, counted)
            out[ident] = (d, counted, {c: self.wb.valid(ident, c, counted) for c in columns})
        return out

    def shear_by_hour_steps(self, selection, ident):
        """The dataset's frame the report's shear by hour reads, its speed
        columns and the steps every one of them counts."""
        several = self.with_several_heights()
        # The least speed is tested at the first such dataset's primary
        # speed height, 50 m without one.
        first = self.primary_speed(several[0]) if several else None
        target = sm.height(first) if first else 50.0
        own = [c for c in self.wb.datasets[ident].values if sm.of_kind("Spd", c)]
        nearest = min(own, key=lambda c: abs(sm.height(c) - target))
        together = cf.with_condition(self.wb.counted_together(selection, set(self.wb.datasets)), ident, nearest,
                                     LEAST_SPEED, np.inf)
        d = self.wb.frame(ident, together)
        counted = self.wb.possible(ident, together).copy()
        for column in own:
            counted &= self.wb.valid(ident, column, together, counted)
        if selection.get("concurrency"):
            primaries = [(i, self.primary_speed(i)) for i in self.wb.datasets if self.primary_speed(i)]
            counted &= d.index.isin(self.wb.concurrent_steps(primaries, selection))
        return d, own, counted

    def report_WIND_SHEAR_AND_SPEED_BY_HOUR(self, selection, table):
        """Each hour's (and all hours') time steps of the dataset's profile
        and each speed's mean over them (the fits are no counts)."""
        ident = table["dataset"]
        self.ident = ident
        d, speeds, counted = self.shear_by_hour_steps(selection, ident)
        for r, row in enumerate(table["rows"]):
            m = re.fullmatch(r"(\d\d):00 - (\d\d):00", row.strip())
            if m:
                keep = counted & (d.index.hour == int(m.group(1)))
            elif row.strip() == "All":
                keep = counted
            else:
                continue
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                speed = re.fullmatch(r"Simple Mean Wind Speed \(m/s\) (.+)", heading)
                if heading == "Time Steps":
                    self.compare(where, table["cells"][r][c], int(keep.sum()))
                elif speed and self.by_label(ident, speed.group(1)) in speeds:
                    # A mean of monthly means (the frame's other aggregation)
                    # is no mean of the steps.
                    column = self.by_label(ident, speed.group(1))
                    self.compare(where, table["cells"][r][c], sm.statistics(d.values[column][keep])["mean"])

    def shear_profiles(self, selection, idents, deviations=False):
        """Each dataset's profiled columns' heights, counted steps and
        means."""
        out = {}
        for ident, (d, _, steps) in self.shear_steps(selection, idents, deviations).items():
            out[ident] = {}
            for column, counted in steps.items():
                stats = sm.statistics(d.values[column][counted])
                out[ident][column] = {"height": sm.height(column), "count": stats["count"], "mean": stats["mean"]}
        return out

    def window_Wind_Shear(self, selection, table):
        """The profile table (each column's height, steps and mean) and the
        summary of each dataset's fits, under the method it names (of any
        but the mean profile the fits are not modelled; the profile table
        repeats them)."""
        if is_veer_display(table["choice"]):
            return (self.window_veer_profile if VEER_DISPLAY in table["choice"] else self.window_veer_frequency)(
                selection, table)
        if is_alone_display(table):
            return self.window_shear_alone(selection, table)
        entry = re.match(r"list entry '(.*)' choice", table["choice"])
        entry = entry.group(1) if entry else None
        if entry in BREAKDOWNS:
            return self.shear_breakdown_table(entry, selection, table)
        if "Time Steps" in table["headings"]:
            rows = [row.strip().partition(" ") for row in table["rows"]]
            named = [(self.names.get(name), label) for name, _, label in rows]
        else:
            named = [(self.names.get(h), None) for h in table["headings"]]
        idents = [i for i in dict.fromkeys(i for i, _ in named) if i]
        if not idents:
            return self.generic(selection, table)
        # The profile of speed deviations is of the deviation columns.
        profiles = self.shear_profiles(selection, idents, entry == SD_SHEAR)
        if "Time Steps" in table["headings"]:
            return self.shear_profile_table(selection, table, named, profiles)
        return self.shear_summary_table(selection, table, profiles)

    def shear_fits(self, profile, displacement, method):
        if method != MEAN_PROFILE:
            return {}
        # Sensors at one height are one observation: their mean height and
        # the mean of their means.
        by_height = {}
        for m in profile.values():
            if m["count"]:
                by_height.setdefault(m["height"], []).append(m["mean"])
        exponent, roughness = mean_profile_fits(list(by_height), [float(np.mean(v)) for v in by_height.values()],
                                                displacement)
        return {"exponent": exponent, "roughness": roughness}

    def shear_profile_table(self, selection, table, named, profiles):
        h = {heading: c for c, heading in enumerate(table["headings"])}
        for r, (ident, label) in enumerate(named):
            cells = table["cells"][r]
            column = self.by_label(ident, label) if ident else None
            where = lambda heading: self.where(selection, table, table["rows"][r], heading)  # noqa: E731
            if column not in profiles.get(ident, {}):
                self.cannot_judge(table["kind"], table["rows"][r], where("Time Steps"), cells[h["Time Steps"]])
                continue
            self.ident = ident
            measured = profiles[ident][column]
            self.compare(where("Height (m) Nominal"), cells[h["Height (m) Nominal"]], measured["height"])
            self.compare(where("Time Steps"), cells[h["Time Steps"]], measured["count"])
            mean = next(heading for heading in h if heading.endswith("(m/s) Mean"))
            self.compare(where(mean), cells[h[mean]], measured["mean"])

    def shear_summary_table(self, selection, table, profiles):
        for c, heading in enumerate(table["headings"]):
            ident = self.names.get(heading)
            if ident not in profiles:
                continue
            self.ident = ident
            self.shear_results_column(selection, table, c, heading, profiles[ident])

    def shear_results_column(self, selection, table, c, heading, profile):
        """A results column's fits of the profile, under the method and
        over the displacement height the column shows."""
        rows = {row.strip(): r for r, row in enumerate(table["rows"])}
        text = lambda row: table["cells"][rows[row]][c]  # noqa: E731
        displacement = self.number_of(text("Displacement height (m)"))
        fits = self.shear_fits(profile, displacement[0] if displacement else 0.0,
                               text("Shear aggregation method").strip())
        where = lambda row: self.where(selection, table, row, heading)  # noqa: E731
        if not fits:
            # Of another method the fits are of monthly means or of each
            # step's profile, and the displacement height is the frame's.
            for row in rows:
                if self.number_of(text(row)):
                    self.cannot_judge(table["kind"], row, where(row), text(row))
            return
        self.compare(where("Power law exponent"), text("Power law exponent"), fits["exponent"])
        if "Surface roughness (m)" in rows:
            self.compare_relative(where("Surface roughness (m)"), text("Surface roughness (m)"),
                                  fits["roughness"], 1e-4)
