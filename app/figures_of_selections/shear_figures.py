"""The figures of the wind shear window's profile across datasets, worked
out from the files with the model of selection_model.py (the program's
code is not read here).

- Each dataset whose speeds stand at two or more heights has a profile of
  all its speed columns. A step counts where the selection passes and the
  speed nearest the target height (the height of the first such dataset's
  primary speed, its highest) reaches 4 m/s, read on the selection's grid;
  without concurrency each column keeps its own valid steps: their number
  and mean.
- Under "Aggregate profile - mean" the fits are of the columns' means at
  their heights above the displacement height d (the columns at one height
  one observation of the mean of their means; 32-bit arithmetic aside):
  the power law's exponent the least-squares slope of ln(v) on ln(z - d),
  the log law's roughness length e^(-intercept / slope) of the least-squares
  line of v on ln(z - d) (of a slope above 0; it is at least 1e-20).
"""

import numpy as np

import comparison_figures as cf
import selection_model as sm

LEAST_SPEED = 4.0
MEAN_PROFILE = "Aggregate profile - mean"


def mean_profile_fits(heights, means, displacement):
    """(power-law exponent, roughness length) of a mean profile; none where
    the line cannot be made."""
    z = np.asarray(heights, dtype="float64") - displacement
    v = np.asarray(means, dtype="float64")
    power = cf.least_squares(np.log(z[(z > 0) & (v > 0)]), np.log(v[(z > 0) & (v > 0)]))
    log = cf.least_squares(np.log(z[z > 0]), v[z > 0])
    roughness = max(float(np.exp(-log[1] / log[0])), 1e-20) if log and log[0] > 0 else None
    return (power[0] if power else None), roughness


class ShearFigures:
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

    def shear_profiles(self, selection, idents):
        """Each dataset's speed columns' heights, valid steps and means."""
        first = idents[0]
        target = sm.height(self.primary_speed(first))
        out = {}
        for ident in idents:
            speeds = [c for c in self.wb.datasets[ident].values if sm.of_kind("Spd", c)]
            nearest = min(speeds, key=lambda c: abs(sm.height(c) - target))
            counted = cf.with_condition(selection, ident, nearest, LEAST_SPEED, np.inf)
            d = self.wb.frame(ident, counted)
            out[ident] = {}
            for column in speeds:
                stats = sm.statistics(d.values[column][self.wb.valid(ident, column, counted)])
                out[ident][column] = {"height": sm.height(column), "count": stats["count"], "mean": stats["mean"]}
        return out

    def window_Wind_Shear(self, selection, table):
        """The profile table (each column's height, steps and mean) and the
        summary of each dataset's fits, under the method it names (of any
        but the mean profile the fits are not modelled; the profile table
        repeats them)."""
        if selection.get("concurrency"):
            # Under concurrency across datasets the steps the columns hold
            # together are another rule's, drawn apart.
            return
        if "Time Steps" in table["headings"]:
            rows = [row.strip().partition(" ") for row in table["rows"]]
            named = [(self.names.get(name), label) for name, _, label in rows]
        else:
            named = [(self.names.get(h), None) for h in table["headings"]]
        idents = [i for i in dict.fromkeys(i for i, _ in named) if i]
        if not idents:
            return self.generic(selection, table)
        profiles = self.shear_profiles(selection, idents)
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
            self.compare(where("Wind Speed (m/s) Mean"), cells[h["Wind Speed (m/s) Mean"]], measured["mean"])

    def shear_summary_table(self, selection, table, profiles):
        rows = {row.strip(): r for r, row in enumerate(table["rows"])}
        for c, heading in enumerate(table["headings"]):
            ident = self.names.get(heading)
            if ident not in profiles:
                continue
            self.ident = ident
            text = lambda row: table["cells"][rows[row]][c]  # noqa: E731
            displacement = self.number_of(text("Displacement height (m)"))
            fits = self.shear_fits(profiles[ident], displacement[0] if displacement else 0.0,
                                   text("Shear aggregation method").strip())
            if fits:
                where = lambda row: self.where(selection, table, row, heading)  # noqa: E731
                self.compare(where("Power law exponent"), text("Power law exponent"), fits["exponent"])
                if "Surface roughness (m)" in rows:
                    self.compare_relative(where("Surface roughness (m)"), text("Surface roughness (m)"),
                                          fits["roughness"], 1e-4)
