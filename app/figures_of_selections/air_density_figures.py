"""The figures of a dataset's calculated air density and wind power density
columns, worked out from the files (the program's code is not read here).

- The air density ("Air Density") is that of power_curve_validity_figures.py:
  at every step of the grid, of the temperature where the frame's default
  filter takes it, else of the standard atmosphere's, and a humidity of
  50 %; it carries its inputs' flags. Its pressure is the primary
  barometer's (the file's first "BP" column, in mbar, the unit of a
  pressure column the file gives none) where the default filter takes it,
  in kPa, brought from the barometer's height to the density's by the
  standard atmosphere (plus p(z) - p(barometer's height), z the density's
  altitude); else, and without a barometer, the standard atmosphere's at z.
- Each speed's wind power density ("<speed> WPD") is, step by step, the
  density times a half of the cube of the speed (in single precision), none
  where either holds none; it carries the flags of both.
- On another grid each is worked out again of its inputs read there.
- Their figures are those of any column: the possible steps, the valid
  ones (the flag criterion taking in the column and every column the
  conditions read, a value held), the recovery, the coverage, the mean,
  least and greatest of the valid values, and the steps of each flag on the
  column's own grid. A speed sensor summary's mean power density is the
  mean of its speed's power density column, its energy content that mean
  times 8760 h / 1000.
- A wind rose's power density by sector: the steps at which the direction
  and the power density are both valid (under concurrency across datasets
  those of the rose's chain at which both hold values), each in its
  direction's sector; a sector's mean power density and its share of the
  energy (its power densities' sum over that of every sector); of all, the
  mean of the steps whose direction lies in [0, 360). A direction averaged
  near a sector's end may lie on either side: the least and the most of
  each figure are worked out."""

import json

import numpy as np
import pandas as pd

import power_curve_validity_figures as pcv
import selection_model as sm

DENSITY = "Air Density"
POWER_DENSITY = " WPD"
# A pressure in mbar, in kPa.
KPA_PER_MBAR = 0.1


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

    def density_barometer(self, ident):
        """The dataset's primary barometer, None without one."""
        return next((c for c in self.wb.datasets[ident].values if sm.of_kind(sm.BAROMETER, c)), None)

    def density_pressure(self, ident, selection, z):
        """(pressures in kPa, the barometer's flags) of the air density at
        altitude z on the selection's grid: the barometer's brought to z
        where the default filter takes it, else the standard atmosphere's."""
        f = self.wb.frame(ident, selection)
        f32 = np.float32
        standard = pcv.isa_pressure(z)
        kpa = np.full(f.n, standard, dtype=np.float32)
        barometer = self.density_barometer(ident)
        if barometer is None:
            return kpa, {}
        taken = self.wb.valid(ident, barometer, {"grid": selection.get("grid")}, np.ones(f.n, dtype=bool))
        shift = f32(standard - pcv.isa_pressure(pcv.PCV_ELEVATION + sm.height(barometer)))
        measured = (f.values[barometer].astype("float32") * f32(KPA_PER_MBAR) + shift).astype(np.float32)
        return np.where(taken, measured, kpa), f.flags.get(barometer, {})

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

    # --- the power density by direction sector of a wind rose ---

    def rose_power_steps(self, selection, ident, direction, speed, together=None):
        """(directions, power densities, whether the directions are turned
        back from components) of the steps at which the rose's direction
        and its speed's power density are both valid (under concurrency
        across datasets: the steps of the chain `together` at which both
        hold values); None for a speed without a power density column."""
        column = speed + POWER_DENSITY
        if self.density_kind(ident, column) is None:
            return None
        if together:
            counted = self.wb.counted_together(selection, {i for i, _ in together})
            f = self.wb.frame(ident, counted)
            power = self.calculated_values(ident, column, counted)[0]
            taken = np.isin(f.index.asi8, self.rose_chain(selection, together)) & \
                ~np.isnan(f.values[direction]) & ~np.isnan(power)
        else:
            f = self.wb.frame(ident, selection)
            power = self.calculated_values(ident, column, selection)[0]
            taken = self.wb.valid(ident, direction, selection) & \
                self.calculated_valid(ident, column, selection, self.wb.possible(ident, selection))
        return f.values[direction][taken], power[taken], f.minutes != self.wb.datasets[ident].minutes

    def rose_power_by_sector(self, selection, ident, direction, speed, n, together=None):
        """Of n sectors and then of all: the least and the most mean power
        density, and the least and the most share of the energy (a sector's
        sum of power densities over all sectors'); a direction averaged
        near a sector's end may lie on either side. None for a speed
        without a power density column."""
        cache = self.__dict__.setdefault("_rose_powers", {})
        key = (json.dumps(selection, sort_keys=True), ident, direction, speed, n, together)
        if key not in cache:
            cache[key] = self.rose_power_figures(selection, ident, direction, speed, n, together)
        return cache[key]

    def rose_power_figures(self, selection, ident, direction, speed, n, together):
        """rose_power_by_sector's figures, worked out."""
        read = self.rose_power_steps(selection, ident, direction, speed, together)
        if read is None:
            return None
        directions, power, turned = read
        low, high = sm.sectors_either_side(np.nan_to_num(directions, nan=-1.0), n, turned)
        surely = (low == high) & (low >= 0)
        either = low != high
        sure = np.bincount(low[surely], weights=power[surely], minlength=n)[:n]
        count = np.bincount(low[surely], minlength=n)[:n]
        maybe = np.zeros(n)
        with np.errstate(invalid="ignore", divide="ignore"):
            lowest = sure / count
        highest = lowest.copy()
        for side in (low, high):
            may = either & (side >= 0)
            maybe += np.bincount(side[may], weights=power[may], minlength=n)[:n]
            np.fmin.at(lowest, side[may], power[may])
            np.fmax.at(highest, side[may], power[may])
        # A step of a sector on one side alone may count in no sector.
        always = power[surely].sum() + power[either & (low >= 0) & (high >= 0)].sum()
        sometimes = power[either & ((low < 0) | (high < 0))].sum()
        with np.errstate(invalid="ignore", divide="ignore"):
            shares = list(zip(sure * 100.0 / (always + sometimes), (sure + maybe) * 100.0 / always))
        whole = ((low >= 0) | (high >= 0)) & (directions < 360)
        mean = float(power[whole].mean()) if whole.any() else np.nan
        return {"means": list(zip(np.append(lowest, mean), np.append(highest, mean))),
                "shares": shares + [(100.0, 100.0)], "total": always + sometimes}

    def rose_power_column(self, selection, table, c, figure, named, sectors, n, together):
        """A speed-and-energy table's column of the mean power density or of
        the share of the energy, by sector (of n, shown on the rows
        `sectors`) and in all; beside a sector of no data point nothing."""
        _, ident, speed, direction = named
        heading = table["headings"][c]
        power = self.rose_power_by_sector(selection, ident, direction, speed, n, together) \
            if speed and direction and n else None
        points = self.rose_speeds_by_sector(selection, ident, direction, speed, n, together) if power else None
        self.ident = ident
        for r, row in enumerate(table["rows"]):
            where = self.where(selection, table, table["cells"][r][0] or row, heading)
            text = table["cells"][r][c]
            k = sectors.index(r) if r in sectors else \
                n if row.strip() == "" and table["cells"][r][0] == "Total" else None
            if power is None or k is None:
                self.cannot_judge(table["kind"], heading, where, text)
                continue
            least, most = int(points["least"][k]), int(points["most"][k])
            if least == most == 0 or (least == 0 and text.strip() == ""):
                self.compare(where, text, None)
            elif figure == "Mean WPD (W/m2)":
                self.compare_in_range(where, text, *power["means"][k])
            elif power["total"] > 0:
                self.compare_in_range(where, text, *power["shares"][k])
            else:
                # Of no energy at all every share stays 0.
                self.compare(where, text, 100.0 if k == n else 0.0)
