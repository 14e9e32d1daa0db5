"""The figures of a dataset's calculated air density and wind power density
columns, worked out from the files (the program's code is not read here).

- The air density ("Air Density") is that of power_curve_validity_figures.py:
  at every step of the grid, of the temperature where the frame's default
  filter takes it, else of the standard atmosphere's, with the standard
  atmosphere's pressure and a humidity of 50 %; it carries its input's
  flags.
- Each speed's wind power density ("<speed> WPD") is, step by step, the
  density times a half of the cube of the speed (in single precision), none
  where either holds none; it carries the flags of both.
- On another grid each is worked out again of its inputs read there.
- Their figures are those of any column: the possible steps, the valid
  ones (the flag criterion taking in the column and every column the
  conditions read, a value held), the recovery, the coverage, the mean,
  least and greatest of the valid values, and the steps of each flag on the
  column's own grid."""

import numpy as np
import pandas as pd

import selection_model as sm

DENSITY = "Air Density"
POWER_DENSITY = " WPD"


class AirDensityFigures:
    def density_kind(self, ident, column):
        """"density", "power density" or None for a column the model does
        not work out this way."""
        d = self.wb.datasets[ident]
        if column == DENSITY:
            return "density"
        if column and column.endswith(POWER_DENSITY) and column[: -len(POWER_DENSITY)] in d.values:
            return "power density"
        return None

    def calculated_values(self, ident, column, selection):
        """(values, flags) of an air density or power density column on the
        selection's grid (flag -> bool array); None for another column."""
        kind = self.density_kind(ident, column)
        if kind == "density":
            return self.pcv_density(ident, selection)
        if kind is None:
            return None
        key = (ident, column, selection.get("grid"))
        cache = self.__dict__.setdefault("_power_densities", {})
        if key not in cache:
            f = self.wb.frame(ident, selection)
            speed = column[: -len(POWER_DENSITY)]
            rho, rho_flags = self.pcv_density(ident, selection)
            u = f.values[speed].astype("float32")
            with np.errstate(invalid="ignore"):
                power = (rho.astype("float32") * np.float32(0.5) * u * u * u).astype("float64")
            inputs = {speed: f.flags.get(speed, {}), DENSITY: rho_flags}
            cache[key] = (power, sm.inherited_flags(inputs, power))
        return cache[key]

    def calculated_valid(self, ident, column, selection, possible):
        """The possible steps at which the flag criterion takes in the
        calculated column and every column the conditions read, and it
        holds a value."""
        f = self.wb.frame(ident, selection)
        values, flags = self.calculated_values(ident, column, selection)
        selected, excluded = self.wb.flag_criterion(selection)
        keep = possible & sm.taken_by_flags(flags, f.n, selected, excluded) & ~np.isnan(values)
        for c in selection.get("conditions", []):
            _, read = self.wb.read_with_flags(c["dataset"], c["column"], f.minutes, f.index)
            keep &= sm.taken_by_flags(read, f.n, selected, excluded)
        return keep

    def calculated_figures(self, ident, column, selection, keep, year, month, out):
        """`out` (the possible steps) with the valid steps' figures of an air
        density or power density column; `out` alone for another."""
        if self.density_kind(ident, column) is None:
            return out
        values = self.calculated_values(ident, column, selection)[0]
        stats = sm.statistics(values[self.calculated_valid(ident, column, selection, keep)])
        out.update(valid=stats["count"], missing=out["possible"] - stats["count"],
                   drr=sm.share(stats["count"], out["possible"]), mean=stats["mean"], min=stats["min"],
                   max=stats["max"])
        if year is not None:
            d = self.wb.frame(ident, selection)
            out["dcr"] = sm.share(stats["count"], sm.calendar_steps(d, year, month)) if out["possible"] else None
        return out

    def calculated_flag_count(self, ident, column, flag, selection, year=None, month=None):
        """The steps of the column's own grid the selection keeps at which it
        carries the flag and holds a value; None for a column the model does
        not work out."""
        if self.density_kind(ident, column) is None:
            return None
        d = self.wb.datasets[ident]
        values, flags = self.calculated_values(ident, column, {})
        keep = self.wb.possible_on_own_grid(ident, selection) & sm.in_period(d, year, month)
        return int((keep & sm.taken_by_flags(flags, d.n, {flag}, set()) & ~np.isnan(values)).sum())

    def power_density_rows(self, ident, speed, selection):
        """A speed sensor summary's rows of its power density column, by row:
        the mean of the column's valid values and the mean energy content
        (the mean x 8760 h / 1000) over a year; none for a speed without
        one."""
        column = (speed or "") + POWER_DENSITY
        if not speed or self.density_kind(ident, column) is None:
            return {}
        mean = self.column_figures(ident, column, selection)["mean"]
        return {"Mean power density (W/m²)": mean,
                "Mean energy content (kWh/m²/yr)": None if mean is None else mean * 8760.0 / 1000.0}

    def calculated_concurrent_steps(self, columns, selection):
        """The step starts at which every one of the calculated columns
        ((dataset, column) pairs) is valid together, on the grid their
        datasets are counted on together."""
        together = self.wb.counted_together(selection, {i for i, _ in columns})
        common = None
        for ident, column in columns:
            possible = self.wb.possible(ident, together)
            times = self.wb.frame(ident, together).index[self.calculated_valid(ident, column, together, possible)].asi8
            common = times if common is None else np.intersect1d(common, times, assume_unique=True)
        return pd.DatetimeIndex(common if common is not None else [])
