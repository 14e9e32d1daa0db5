"""The power-curve validity window's four tables of its Outputs page: each
variable's data points in the hub-height speed's bins, within and out of its
valid range, and their least, mean and greatest, per bin, over all bins and
over all data, of the settings the window starts from for the dataset with
the ranges the figures program types (the table names them).

The hub-height speed's valid steps under the selection are split into bins
of the default width (3 m/s, edges 0 to 27, a step in the bin whose lower
edge it reaches, the last closed), a row each in the tables per bin (its
ends and their number judged); the bin's steps count as its total. A
variable's data points of a bin are the bin's steps at which its column holds
a value the frame's default filter takes; out of range those below the range's
minimum or above its maximum (a value on a limit is in range). Over all data a
variable's points are its column's valid steps under the selection, whatever
the speed, the total the selection's possible steps. The "Overall" row counts
the steps within every variable's range and those out of one's, over all
bins.

The air density is the frame's calculated column, worked out at every step
of the selection's grid of its inputs read there, with the defaults its
definition takes: at the height of the primary temperature sensor (ground
level without one) above a site at elevation 0 (a location the files do not
give is empty); the temperature where it is valid under the frame's default
filter, else the standard atmosphere's at that altitude; the pressure as
air_density_figures.py works it out (the barometer's, brought to that
altitude, else the standard atmosphere's there) and a relative humidity of
50 %. A step that no measured column of the frame holds (a
logger's gap) has no density (docs/departures.md, "Air density of a step no
record holds"). It carries its input's flags."""

import re

import numpy as np

import selection_model as sm

# The calculated air density's default relative humidity (%) and the site's
# elevation (m) of an empty location.
PCV_DEFAULT_RH = 50.0
PCV_ELEVATION = 0.0

# The default bin width; the variables' valid ranges are those the table's
# settings hold (as typed on the Inputs page), by the variable's name.
PCV_BIN_WIDTH = 3.0
PCV_VARIABLES = ("Temperature", "Air Density", "Turbulence", "Shear", "Veer", "Inflow Angle")
PCV_GRIDS = {4754: "data points", 4756: "data points per bin", 4518: "statistics", 4520: "statistics per bin"}


def pcv_edges(width=PCV_BIN_WIDTH):
    """The speed bins' edges: 0 to the first multiple of the width at or
    beyond 25 m/s."""
    width = 1.0 if width < 0.1 else width
    a = int(np.floor(25.0 / width + 0.5))
    count = a + 1 if a * width >= 25.0 else a + 2
    return [k * width for k in range(count)]


def isa_temperature(z):
    """The standard atmosphere's temperature (K) at altitude z (m)."""
    f = np.float32
    return f(288.15) - f(0.0065) * f(z)


def isa_pressure(z):
    """The standard atmosphere's pressure (kPa) at altitude z (m)."""
    f = np.float32
    return f(101.325) * (f(1.0) - f(0.0065) * f(z) / f(288.15)) ** f(5.2586436)


def moist_air_density(kelvin, kpa, rh):
    """The density (kg/m³) of moist air of temperatures (K), pressures (kPa)
    and relative humidities (%), in single precision: the temperature held
    to 213.15 to 333.15 K in the ideal gas law, the vapour term of the
    temperature as given."""
    f = np.float32
    kelvin = np.asarray(kelvin, dtype=np.float32)
    held = np.clip(kelvin, f(213.15), f(333.15))
    phi = np.clip(np.float32(rh) / f(100.0), f(0.0), f(1.0))
    vapour = (2.05e-5 * np.exp(0.0631846 * kelvin.astype(np.float64))).astype(np.float32)
    return ((f(kpa) / f(0.287058) - vapour / f(1000.0) * phi * f(1.316746)) / held).astype(np.float32)


class PowerCurveValidityFigures:
    def window_Power_Curve_Validity(self, selection, table):
        kind = PCV_GRIDS.get(table["grid"])
        if kind is None or len(table["columns"]) != 1 or len(table["datasets"]) != 1:
            return self.generic(selection, table)
        ident, hub = table["columns"][0].split("~", 1)
        self.ident = ident
        groups = self.pcv_groups(ident, hub, selection)
        if kind == "data points":
            return self.pcv_data_points(selection, table, groups)
        if kind in ("data points per bin", "statistics per bin"):
            self.pcv_bin_rows(selection, table)
        if kind == "data points per bin":
            return self.pcv_data_points_per_bin(selection, table, groups)
        return self.pcv_statistics(selection, table, groups, kind == "statistics per bin")

    def pcv_bin_rows(self, selection, table):
        """The rows of bins: as many as the model's, each showing the ends of
        the model's bin of its place."""
        edges = pcv_edges()
        rows = [(row, m) for row, m in ((row, re.fullmatch(r"(-?[\d,.]+) - (-?[\d,.]+) m/s", row.strip()))
                                        for row in table["rows"]) if m]
        self.compare(self.where(selection, table, rows[0][0] if rows else "", "the number of bins"), str(len(rows)),
                     len(edges) - 1)
        for k, (row, m) in enumerate(rows[:len(edges) - 1]):
            for end, text, edge in (("lower end", m.group(1), edges[k]), ("upper end", m.group(2), edges[k + 1])):
                self.compare(self.where(selection, table, row, end), text, edge)

    def pcv_groups(self, ident, hub, selection):
        """(frame, {group: steps}): the bins' steps ("a - b m/s"), "All speed
        bins" and "All data"."""
        d = self.wb.frame(ident, selection)
        possible = self.wb.possible(ident, selection)
        speed_valid = self.wb.valid(ident, hub, selection, possible)
        speeds = d.values[hub].astype("float32")
        edges = pcv_edges()
        groups = {}
        binned = np.zeros(d.n, dtype=bool)
        with np.errstate(invalid="ignore"):
            for k in range(len(edges) - 1):
                upper = speeds <= np.float32(edges[k + 1]) if k == len(edges) - 2 else speeds < np.float32(edges[k + 1])
                steps = speed_valid & (speeds >= np.float32(edges[k])) & upper
                groups[(edges[k], edges[k + 1])] = steps
                binned |= steps
        groups["All speed bins"] = binned
        groups["All data"] = possible
        return d, groups

    def pcv_group_of(self, row, groups):
        m = re.fullmatch(r"(-?[\d,.]+) - (-?[\d,.]+) m/s", row.strip())
        if m:
            ends = tuple(float(x.replace(",", "")) for x in m.groups())
            return next((steps for edges, steps in groups.items() if edges == ends), None)
        return groups.get(row.strip())

    def pcv_variable(self, ident, column):
        """The variable a data column stands for, by its kind (a temperature
        mean, an air density, a turbulence intensity); None for another."""
        if column is None:
            return None
        if sm.of_kind("T", column):
            return "Temperature"
        if column == "Air Density":
            return "Air Density"
        if column in self.wb.datasets[ident].calculated:
            return "Turbulence"
        return None

    def pcv_density(self, ident, selection):
        """(values, flags) of the dataset's calculated air density on the
        selection's grid."""
        key = (ident, selection.get("grid"))
        cache = self.__dict__.setdefault("_pcv_densities", {})
        if key not in cache:
            f = self.wb.frame(ident, selection)
            temperature = next((c for c in f.values if sm.of_kind("T", c)), None)
            z = PCV_ELEVATION + self.density_height(ident)
            kelvin = np.full(f.n, isa_temperature(z), dtype=np.float32)
            flags = {}
            if temperature:
                taken = self.wb.valid(ident, temperature, {"grid": selection.get("grid")}, np.ones(f.n, dtype=bool))
                measured = (f.values[temperature].astype("float32") + np.float32(273.15)).astype(np.float32)
                kelvin = np.where(taken, measured, kelvin)
                flags = f.flags.get(temperature, {})
            kpa, pressure_flags = self.density_pressure(ident, selection, z)
            values = moist_air_density(kelvin, kpa, PCV_DEFAULT_RH).astype("float64")
            # A step no measured column holds (a logger's gap) has no density.
            measured = [c for c in f.values if c not in self.wb.datasets[ident].calculated]
            if measured:
                values[np.all([np.isnan(f.values[c].astype("float64")) for c in measured], axis=0)] = np.nan
            cache[key] = (values, sm.inherited_flags({temperature: flags, "pressure": pressure_flags}, values))
        return cache[key]

    def density_height(self, ident):
        """The height above ground (m) the air density is worked out at: the
        primary temperature sensor's, else the barometer's, else ground
        level."""
        temperature = next((c for c in self.wb.datasets[ident].values if sm.of_kind("T", c)), None)
        sensor = temperature or self.density_barometer(ident)
        return sm.height(sensor) if sensor else 0.0

    def pcv_values(self, ident, column, selection):
        """The values of a variable's column on the selection's grid: the
        file's, or the air density worked out; None for a column of neither."""
        if self.pcv_variable(ident, column) == "Air Density":
            return self.pcv_density(ident, selection)[0]
        d = self.wb.frame(ident, selection)
        return d.values[column] if column in d.values else None

    def pcv_valid(self, ident, column, selection, steps):
        """The steps at which the flag criterion takes in the variable's
        column and every column the conditions read, and it holds a value."""
        if self.pcv_variable(ident, column) != "Air Density":
            return self.wb.valid(ident, column, selection, steps)
        return self.calculated_valid(ident, column, selection, steps)

    def pcv_limits(self, table, ident, column):
        """The valid range (least, greatest) of the variable the column
        stands for, as the table's settings hold it; None for a column of no
        variable the model reads."""
        limits = table.get("ranges", {}).get(self.pcv_variable(ident, column))
        return tuple(limits) if limits else None

    def pcv_points(self, ident, column, limits, selection, steps, over_all):
        """(data points, out of range) masks of a variable over the group's
        steps: at a bin's steps the column's values the frame's default
        filter takes; over all data the column's valid steps under the
        selection, those out of range among the ones the default filter
        takes too."""
        by_default = dict(selection)
        by_default.pop("flags", None)
        taken = self.pcv_valid(ident, column, by_default, steps)
        valid = self.pcv_valid(ident, column, selection, steps) if over_all else taken
        low, high = limits
        values = self.pcv_values(ident, column, selection).astype("float32")
        with np.errstate(invalid="ignore"):
            out = valid & taken & ((values < np.float32(low)) | (values > np.float32(high)))
        return valid, out

    def pcv_columns_of_headings(self, ident, table, pattern):
        """Each heading's (column, what `pattern`'s groups read) where it
        names a variable's column label (and its unit) before them; (None,
        None) for another heading."""
        out = []
        for heading in table["headings"]:
            m = re.fullmatch(r"(.+?)(?: \([^)]*\))? " + pattern, heading)
            out.append((self.by_label(ident, m.group(1)), m.groups()[1:]) if m else (None, None))
        return out

    def pcv_data_points(self, selection, table, groups):
        """Each variable's data points over all data; the "Overall" row's
        steps within every variable's range over all bins and out of one's,
        between bounds where a variable is a calculated column the model
        does not work out."""
        ident = table["datasets"][0]
        d, steps = groups
        within_all = steps["All speed bins"].copy()
        out_all = np.zeros(d.n, dtype=bool)
        unmodelled = False
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            column = self.by_label(ident, cells[0]) if row.strip() in PCV_VARIABLES else None
            limits = self.pcv_limits(table, ident, column)
            figures, bounds = {}, {}
            if row.strip() in PCV_VARIABLES and (self.pcv_values(ident, column, selection) is None or limits is None):
                unmodelled = True
            elif column is not None:
                valid, out = self.pcv_points(ident, column, limits, selection, steps["All data"], True)
                figures = {"possible": int(valid.sum()), "within": int((valid & ~out).sum()), "out": int(out.sum())}
                figures["within share"] = sm.share(figures["within"], figures["possible"])
                figures["out share"] = sm.share(figures["out"], figures["possible"])
                binned_valid, binned_out = self.pcv_points(ident, column, limits, selection,
                                                           steps["All speed bins"], False)
                within_all &= binned_valid & ~binned_out
                out_all |= binned_out
            elif row.strip() == "Overall":
                within, out = int(within_all.sum()), int(out_all.sum())
                if unmodelled:
                    # A calculated variable may take steps out of the
                    # within-range total and add them to the out-of-range
                    # one, never more than the bins hold.
                    binned = int(steps["All speed bins"].sum())
                    bounds = {"within": (0, within), "out": (out, binned), "possible": (out, binned)}
                else:
                    figures = {"possible": within + out, "within": within, "out": out,
                               "within share": sm.share(within, within + out), "out share": sm.share(out, within + out)}
            for c, heading in enumerate(table["headings"]):
                key = {"Possible Data Points": "possible", "Within Range Data Points": "within",
                       "Within Range Proportion (%)": "within share", "Out of Range Data Points": "out",
                       "Out of Range Proportion (%)": "out share"}.get(heading)
                if key is None:
                    continue
                where = self.where(selection, table, row, heading)
                if key in figures:
                    self.compare(where, cells[c], figures[key])
                elif key in bounds:
                    self.compare_count(where, cells[c], *bounds[key])
                else:
                    self.cannot_judge(table["kind"], heading + " " + row + " " + cells[0], where, cells[c])

    def pcv_data_points_per_bin(self, selection, table, groups):
        ident = table["datasets"][0]
        d, steps = groups
        named = self.pcv_columns_of_headings(ident, table, r"(Data Points Possible|Data Points Within Range|"
                                                           r"Data Points Out of Range|Out of Range Proportion \(%\))")
        named = [(column, figure and figure[0]) for column, figure in named]
        for r, row in enumerate(table["rows"]):
            group = self.pcv_group_of(row, steps)
            over_all = row.strip() == "All data"
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                text = table["cells"][r][c]
                if group is None:
                    self.cannot_judge(table["kind"], heading, where, text)
                    continue
                if heading == "Total Data Points":
                    self.compare(where, text, int(group.sum()))
                    continue
                column, figure = named[c]
                limits = self.pcv_limits(table, ident, column)
                if figure is None or self.pcv_values(ident, column, selection) is None or limits is None:
                    self.cannot_judge(table["kind"], heading, where, text)
                    continue
                valid, out = self.pcv_points(ident, column, limits, selection, group, over_all)
                possible, outside = int(valid.sum()), int(out.sum())
                model = {"Data Points Possible": possible, "Data Points Within Range": possible - outside,
                         "Data Points Out of Range": outside,
                         "Out of Range Proportion (%)": sm.share(outside, possible)}[figure]
                self.compare(where, text, model)

    def pcv_statistics(self, selection, table, groups, per_bin):
        """The least, mean and greatest of each variable's values over all
        its data points, those within and those out of range."""
        ident = table["datasets"][0]
        d, steps = groups
        if per_bin:
            named = self.pcv_columns_of_headings(ident, table, r"(All Data|Within Range|Out of Range) (Min|Mean|Max)")
        for r, row in enumerate(table["rows"]):
            if per_bin:
                group = self.pcv_group_of(row, steps)
                over_all = row.strip() == "All data"
                columns = named
            else:
                group, over_all = steps["All data"], True
                column = self.by_label(ident, table["cells"][r][0])
                columns = [(column, re.fullmatch(r"(All Data|Within Range|Out Of Range) (Min|Mean|Max)", h))
                           for h in table["headings"]]
                columns = [(k, m and (m.group(1).replace("Of", "of"), m.group(2))) for k, m in columns]
            for c, heading in enumerate(table["headings"]):
                column, figure = columns[c]
                if figure is None:
                    continue
                where = self.where(selection, table, row, heading)
                text = table["cells"][r][c]
                limits = self.pcv_limits(table, ident, column)
                if group is None or self.pcv_values(ident, column, selection) is None or limits is None:
                    self.cannot_judge(table["kind"], heading + " " + row, where, text)
                    continue
                valid, out = self.pcv_points(ident, column, limits, selection, group, over_all)
                chosen = {"All Data": valid, "Within Range": valid & ~out, "Out of Range": out}[figure[0]]
                stats = sm.statistics(self.pcv_values(ident, column, selection)[chosen])
                self.compare(where, text, stats[figure[1].lower()])
