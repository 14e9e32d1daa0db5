"""The wind shear window's speed shear displays of one dataset chosen alone
in its dataset list ("mean speed shear" against height and broken down),
worked out from the files with the model of selection_model.py (the
program's code is not read here).

- The profile holds every mean speed column of the dataset, in its order.
  The least speed (4 m/s) is tested at the dataset's speed nearest the
  target height, the height of its primary speed. A column's steps are
  those of the selection's grid at which the selection passes, the column
  is valid and that speed reaches the least speed. Without concurrency each
  column keeps its own; with concurrency (across datasets becomes within
  the dataset once one dataset is chosen) every column counts the steps at
  which all of them count together.
- The measurement table: each column's height, steps and mean; the results
  and the height pairs: the fits of the mean profile (shear_figures) the
  window starts with, of all heights and of each pair of heights (the
  first and the last first where there are three or more, then each two
  neighbours; no pair where the first column holds no step).
- A breakdown's division narrows every column's steps as the breakdowns
  across datasets do (shear_breakdown_figures): an hour of the day, a month
  of the year, a calendar month of the range the selection's period takes
  of the dataset's record, a sector of the dataset's primary direction
  (valid, from 0 up to 360: "All Sectors"; "All Data" the whole profile);
  or a bin of the chosen column, valid and taken in by the flags, from its
  lower end (in) to its upper end (out, the last bin's too), "All Bins"
  from the first end to the last; the bins laid out from the column's valid
  values under the selection and the least speed (20 to 50 bins, of the
  settings the table shows), as the veer's, each shown end judged. A division's time steps are the count
  its columns share ("varies" where they differ), each column's mean that
  of its steps (blank of none), its fits those of the mean profile.
- The month and hour table shows one fit (the exponent or the roughness,
  as the window's law says) of each month's hour, of each hour ("All"), of
  each month ("All Hours") and of the whole profile.
- "height and month" shows the table by month of the year; "mean shear and
  speed by hour" the table by hour of the day; "mean speed SD shear" the
  same tables of the speed deviation columns (the least speed tested at the
  same speed), its fits of their means.
- The Valmerosa sectors are counted under the Valmerosa settings (shear
  breakdowns: no least speed at the target height, every speed reaching
  3 m/s, together, and the veer limit): each sector's valid time steps and
  each speed's mean.
- The frequency of the speed shear is of the time series of each step's
  exponent (step_exponents), in automatic bins (bin_edges).
"""

import numpy as np

import bin_edges as be
import comparison_figures as cf
import selection_model as sm
from shear_breakdown_figures import VALMEROSA
from shear_two_way_figures import TWO_WAY
from veer_figures import veer_limited

ALONE_DISPLAY = "list entry 'mean speed shear'"
SD_DISPLAY = "list entry 'mean speed SD shear'"
BY_HOUR_DISPLAY = "list entry 'mean shear and speed by hour'"
FREQUENCY_DISPLAY = "list entry 'speed shear frequency'"
ALONE_DISPLAYS = (ALONE_DISPLAY, SD_DISPLAY, BY_HOUR_DISPLAY, FREQUENCY_DISPLAY)
# How far an exponent of one step's speeds worked out in single precision
# may lie from the model's.
EXPONENT_ROUNDING = 1e-5
# Versus entries that show the table of another: by month of year by
# height, the shear and speed by hour by hour of day.
SHOWN_AS = {"height and month": "month of year"}
LEAST_SPEED = 4.0
# The one-dataset tables' breakdowns, by the versus entry that shows them.
ALONE_BREAKDOWNS = ("hour of day", "month of year", "month of dataset", "direction sector", "data column")
FITS = {"Best-Fit Power Law Exp": "Power Law Exponent", "Best-Fit Power Law Exp.": "Power Law Exponent",
        "Best-Fit Surface Roughness (m)": "Surface Roughness (m)"}
# The months as the one-dataset tables name them.
MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
               "November", "December"]


def is_alone_display(table):
    """Whether a Wind Shear table is of a speed shear display of one
    dataset chosen alone."""
    return len(table["datasets"]) == 1 and any(display in table["choice"] for display in ALONE_DISPLAYS)


class ShearAloneFigures:
    """The judge's tables of the wind shear window's speed shear displays
    of one dataset chosen alone."""

    def alone_steps(self, selection, ident, deviations=False):
        """The dataset's frame on the selection's grid, the selection its
        steps are counted under and each profiled column's (speed, or of
        deviations speed deviation) counted steps."""
        speeds = [c for c in self.wb.datasets[ident].values if sm.of_kind("Spd", c)]
        profiled = [c for c in self.wb.datasets[ident].values if sm.speed_of_deviation(c)] if deviations else speeds
        target = sm.height(self.primary_speed(ident))
        nearest = min(speeds, key=lambda c: abs(sm.height(c) - target))
        counted = cf.with_condition(selection, ident, nearest, LEAST_SPEED, np.inf)
        d = self.wb.frame(ident, counted)
        valid = {c: self.wb.valid(ident, c, counted) for c in profiled}
        if selection.get("concurrency"):
            together = np.logical_and.reduce(list(valid.values()))
            valid = {c: together for c in profiled}
        return d, counted, valid

    def window_shear_alone(self, selection, table):
        ident = self.names.get(table["datasets"][0])
        self.ident = ident
        self.kind_of_table = table["kind"]
        if FREQUENCY_DISPLAY in table["choice"]:
            return self.alone_shear_frequency(selection, table)
        d, counted, valid = self.alone_steps(selection, ident, SD_DISPLAY in table["choice"])
        headings = table["headings"]
        entry = next((e for e in ALONE_BREAKDOWNS + tuple(SHOWN_AS) if f"list entry '{e}'" in table["choice"]),
                     "hour of day" if BY_HOUR_DISPLAY in table["choice"] else None)
        entry = SHOWN_AS.get(entry, entry)
        two_way = next((e for e in TWO_WAY if f"list entry '{e}'" in table["choice"]), None)
        if f"list entry '{VALMEROSA}'" in table["choice"]:
            return self.alone_valmerosa(selection, table)
        if two_way:
            return self.alone_two_way(two_way, selection, table, d, counted, valid)
        if "Height (m) Nominal" in headings:
            return self.alone_measurements(selection, table, d, valid)
        if headings[:1] == ["Value"]:
            return self.shear_results_column(selection, table, 0, "Value", self.alone_profile(d, valid))
        if headings == ["Shear Parameters Power Law Exponent", "Shear Parameters Surface Roughness (m)"]:
            return self.alone_height_pairs(selection, table, d, valid)
        if "list entry 'month and hour of day'" in table["choice"]:
            return self.alone_by_month_and_hour(selection, table, d, valid)
        if entry is None:
            return self.generic(selection, table)
        return self.alone_breakdown(entry, selection, table, d, counted, valid)

    def alone_profile(self, d, valid):
        """Each column's height, steps and mean."""
        out = {}
        for column, steps in valid.items():
            stats = sm.statistics(d.values[column][steps])
            out[column] = {"height": sm.height(column), "count": stats["count"], "mean": stats["mean"]}
        return out

    def alone_measurements(self, selection, table, d, valid):
        """Each column's height, steps and simple mean; beside the first,
        the fits of the method the window starts with, the mean profile."""
        from shear_figures import MEAN_PROFILE
        profile = self.alone_profile(d, valid)
        h = {heading: c for c, heading in enumerate(table["headings"])}
        mean = next(heading for heading in h if heading.endswith("Simple Mean"))
        fits = self.shear_fits(profile, 0.0, MEAN_PROFILE)
        for cells in table["cells"]:
            column = self.by_label(self.ident, cells[h["Data Column"]])
            where = lambda heading: self.where(selection, table, cells[h["Data Column"]], heading)  # noqa: E731
            if column not in profile:
                self.cannot_judge(table["kind"], "Time Steps", where("Time Steps"), cells[h["Time Steps"]])
                continue
            measured = profile[column]
            self.compare(where("Height (m) Nominal"), cells[h["Height (m) Nominal"]], measured["height"])
            self.compare(where("Time Steps"), cells[h["Time Steps"]], measured["count"])
            self.compare(where(mean), cells[h[mean]], measured["mean"])
            for heading, fit in (("Power Law Exponent", "exponent"), ("Surface Roughness (m)", "roughness")):
                if heading not in h:
                    continue
                # The fits stand merged beside every row.
                if not fits:
                    self.cannot_judge(table["kind"], heading, where(heading), cells[h[heading]])
                elif fit == "exponent" or fits[fit] is None:
                    self.compare(where(heading), cells[h[heading]], fits[fit])
                else:
                    self.compare_relative(where(heading), cells[h[heading]], fits[fit], 1e-4)

    def alone_height_pairs(self, selection, table, d, valid):
        """The rows of the pairs of heights and the fits of all heights and
        of each pair (of the mean profile, without displacement)."""
        from shear_figures import mean_profile_fits
        profile = self.alone_profile(d, valid)
        by_height = {}
        for m in profile.values():
            if m["count"]:
                by_height.setdefault(m["height"], []).append(m["mean"])
        levels = list(dict.fromkeys(m["height"] for m in profile.values()))
        pairs = ([(levels[0], levels[-1])] if len(levels) >= 3 else []) + list(zip(levels, levels[1:]))
        # Of a first column of no step there are no pairs.
        if not next(iter(profile.values()))["count"]:
            pairs = []
        expected = ["All Heights"] + [f"{a:g}m & {b:g}m" for a, b in pairs]
        shown = [row.strip() for row in table["rows"]]
        if shown != expected:
            where = self.where(selection, table, "rows", "Heights Included")
            self.differences.append(self.difference(where, ", ".join(shown), ", ".join(expected)))
        self.count_judged()
        for r, row in enumerate(table["rows"][:len(expected)]):
            chosen = levels if r == 0 else pairs[r - 1]
            where = lambda heading: self.where(selection, table, row, heading)  # noqa: E731
            cells = table["cells"][r]
            held = [h for h in chosen if h in by_height]
            exponent, roughness = mean_profile_fits(held, [float(np.mean(by_height[h])) for h in held], 0.0) \
                if len(held) >= 2 else (None, None)
            self.compare(where(table["headings"][0]), cells[0], exponent)
            if roughness is None:
                self.compare(where(table["headings"][1]), cells[1], None)
            else:
                self.compare_relative(where(table["headings"][1]), cells[1], roughness, 1e-4)

    def alone_divisions(self, entry, selection, table, d, counted, valid):
        """Each row's (surely, maybe) steps; None of a row of no division.
        The bin column's values, of a breakdown by bin, in division_values
        (else None)."""
        self.division_values = None
        if entry == "month of year":
            rows = [row.strip() for row in table["rows"]]
            return [(d.index.month == MONTH_NAMES.index(row) + 1,) * 2 if row in MONTH_NAMES else
                    (np.ones(d.n, dtype=bool),) * 2 if row == "All" else None for row in rows]
        if entry != "data column":
            # One dataset's filter is the selection's own, its period too.
            alone = dict(selection, concurrency=False)
            return self.shear_divisions(entry, alone, table, self.ident, dict(counted, concurrency=False), d, valid)
        chosen = [c.split("~", 1)[1] for c in table["columns"] if c.split("~", 1)[0] == self.ident]
        if len(chosen) != 1:
            return None
        column = chosen[0]
        taken = self.taken_in(self.ident, column, counted)
        averaged = self.averaged(self.ident, counted)
        self.division_values = d.values[column]
        ends = [(self.number_of(cells[0]), self.number_of(cells[1])) for cells in table["cells"]]
        # The bins of the column's valid values under the selection and the
        # least speed, of the settings the table shows, laid out as the
        # veer's are; "All Bins" from the first edge (in) to the last (out).
        edges = self.edges_of_settings(self.wb.read_on_selection_grid(self.ident, column, counted)[1],
                                       *be.STATISTICS_BY_BIN, ends)
        shown = self.shown_bins(ends, edges, lambda r, what: self.where(selection, table, table["rows"][r], what))
        least, greatest = be.roundings_of(edges)
        spread = [float(high - low) for low, high in zip(least, greatest)]

        def between(a, b):
            return tuple(taken & members for members in sm.bin_members(
                d.values[column], edges[a], edges[b], False, averaged, near=(spread[a], spread[b])))
        out = []
        for r, cells in enumerate(table["cells"]):
            label = cells[0].strip()
            if r in shown:
                out.append(between(shown[r], shown[r] + 1))
            elif label == "All Bins" and len(edges) > 1:
                out.append(between(0, len(edges) - 1))
            elif label == "All Data":
                out.append((np.ones(d.n, dtype=bool),) * 2)
            elif ends[r][0] and ends[r][1]:
                # A row past the model's bins narrows to no step.
                out.append((np.zeros(d.n, dtype=bool),) * 2)
            else:
                out.append(None)
        return out

    def alone_breakdown(self, entry, selection, table, d, counted, valid):
        headings = table["headings"]
        fits = {FITS[h]: c for c, h in enumerate(headings) if h in FITS}
        steps = next((c for c, h in enumerate(headings) if h.startswith("Time Steps")), None)
        speeds, labels = {}, {col: self.label_of(self.ident, col) or col for col in valid}
        for c, heading in enumerate(headings):
            column = next((col for col in valid if f" {heading}".endswith(" " + labels[col])), None)
            if column and c not in fits.values() and c != steps:
                speeds[column] = c
        if steps is None or not speeds:
            return self.generic(selection, table)
        if entry == "month of dataset":
            alone = dict(selection, concurrency=False)
            self.shear_month_rows(alone, table, {self.ident: (d, counted, valid)})
        divisions = self.alone_divisions(entry, selection, table, d, counted, valid)
        if divisions is None:
            return self.generic(selection, table)
        columns = dict(fits, **{"Time Steps": steps})
        # Which rows took the readings of each value on an edge: one bin of
        # the two beside it must (checked below).
        self.edge_takers = {}
        counted_anywhere = np.logical_or.reduce(list(valid.values()))
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            where = lambda heading: self.where(selection, table, row, heading)  # noqa: E731
            division = divisions[r] if r < len(divisions) else None
            if division is None:
                for c, heading in enumerate(headings):
                    self.cannot_judge(table["kind"], heading, where(heading), cells[c])
                continue
            def judge_row(steps_of_row):
                counts = [(int((v & steps_of_row).sum()),) * 2 for v in valid.values()]
                self.compare_time_steps(where(headings[steps]), cells[steps], counts)
                for column, c in speeds.items():
                    self.compare(where(headings[c]), cells[c],
                                 sm.statistics(d.values[column][valid[column] & steps_of_row])["mean"])
                self.shear_division_fits(entry, lambda what: where(headings[columns[what]]), cells,
                                         columns, valid, (steps_of_row, steps_of_row), counts, d)
            def judge_bounds():
                counts = [(int((v & division[0]).sum()), int((v & division[1]).sum())) for v in valid.values()]
                self.compare_time_steps(where(headings[steps]), cells[steps], counts)
                for c in list(speeds.values()) + list(fits.values()):
                    self.cannot_judge(table["kind"], headings[c] + be.OF_UNSURE_STEPS, where(headings[c]), cells[c])
            self.judge_one_of(judge_row, judge_bounds, (division[0], division[1] & (division[0] | counted_anywhere)),
                              self.division_values, table["cells"][r][0].strip() not in ("All Bins", "All Data"))
        self.judge_edge_takers(lambda value: self.where(selection, table, "", f"the bins holding the readings of "
                                                                              f"{value:g}"))

    def judge_edge_takers(self, where_of):
        """Of the two bins beside an edge, exactly one took the readings of
        each value on it."""
        for value, took in self.edge_takers.items():
            if len(took) == 2 and sum(took) != 1:
                self.differences.append(self.difference(where_of(value), f"{sum(took)} of the two beside their edge",
                                                        "1"))
            self.count_judged()

    def judge_one_of(self, judge_row, judge_bounds, division, values, a_bin):
        """A row whose steps single precision leaves unsure (readings on a
        bin's edge that the Part's rounding of the edge may put on either
        side): the readings of one value at an edge go together, so the row
        is of its sure steps and any of those groups; it is judged whole
        (steps, means, fits) as the first choice all its cells agree with,
        else as of its sure steps alone. Of the two bins beside an edge
        exactly one takes a group (edge_takers)."""
        surely, maybe = division
        unsure = maybe & ~surely
        groups = [] if values is None or not unsure.any() else \
            [unsure & (values.astype("float32") == v) for v in np.unique(values[unsure].astype("float32"))]
        if not unsure.any() or len(groups) > be.MOST_EDGE_GROUPS or sum(g.sum() for g in groups) != unsure.sum():
            # More groups than are tried: the steps between their least and
            # most, no mean or fit.
            return judge_bounds() if unsure.any() else judge_row(surely)
        for k in range(2 ** len(groups)):
            steps = surely.copy()
            for g, group in enumerate(groups):
                if k >> g & 1:
                    steps |= group
            mark = (len(self.differences), len(self.unjudged), self.judged, dict(self.judged_of))
            judge_row(steps)
            if len(self.differences) == mark[0] and len(self.unjudged) == mark[1]:
                for g, group in enumerate(groups):
                    if a_bin:
                        self.edge_takers.setdefault(float(values[group][0]), []).append(bool(k >> g & 1))
                return
            del self.differences[mark[0]:], self.unjudged[mark[1]:]
            self.judged, self.judged_of = mark[2], mark[3]
        judge_row(surely)

    def alone_by_month_and_hour(self, selection, table, d, valid):
        """The fit the table shows of each month's hour, each hour, each
        month and the whole profile."""
        shown = "Surface Roughness (m)" if table["headings"][0].startswith("Surface Roughness") else \
            "Power Law Exponent"
        for r, row in enumerate(table["rows"]):
            hour = row.strip()
            hours = (d.index.hour == int(hour[:2])) if hour[:2].isdigit() else \
                np.ones(d.n, dtype=bool) if hour == "All Hours" else None
            for c, heading in enumerate(table["headings"]):
                month = heading.rsplit(" ", 1)[-1]
                months = (d.index.month == MONTH_NAMES.index(month) + 1) if month in MONTH_NAMES else \
                    np.ones(d.n, dtype=bool) if month == "All" else None
                where = self.where(selection, table, row, heading)
                if hours is None or months is None:
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                within = hours & months
                counts = [(int((v & within).sum()),) * 2 for v in valid.values()]
                self.shear_division_fits("month and hour of day", lambda what: where, table["cells"][r],
                                         {shown: c}, valid, (within, within), counts, d)

    def alone_valmerosa(self, selection, table):
        """Each sector's (and all sectors', all data's) valid time steps and
        each speed's mean, under the Valmerosa settings (shear breakdowns);
        the exponents are means of each step's fit."""
        alone = dict(selection, concurrency=False)
        d, counted, valid = self.valmerosa_steps(alone, [self.ident])[self.ident]
        divisions = self.shear_divisions("direction sector", alone, table, self.ident, counted, d, valid)
        limited = veer_limited(d)
        if limited is not None:
            divisions = [(v[0] & limited[0], v[1] & limited[1]) for v in divisions]
        headings = table["headings"]
        labels = {col: self.label_of(self.ident, col) or col for col in valid}
        speeds = {c: next((col for col in valid if heading.endswith(" " + labels[col])), None)
                  for c, heading in enumerate(headings) if "Mean Wind Speed" in heading}
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            where = lambda heading: self.where(selection, table, row, heading)  # noqa: E731
            division = divisions[r] if r < len(divisions) else None
            for c, heading in enumerate(headings):
                column = speeds.get(c)
                if division is None or (c in speeds and column is None):
                    self.cannot_judge(table["kind"], heading, where(heading), cells[c])
                elif heading == "Valid Time Steps":
                    counts = [(int((v & division[0]).sum()), int((v & division[1]).sum())) for v in valid.values()]
                    self.compare_time_steps(where(heading), cells[c], counts)
                elif column is not None:
                    surely, maybe = valid[column] & division[0], valid[column] & division[1]
                    if (surely == maybe).all():
                        self.compare(where(heading), cells[c], sm.statistics(d.values[column][surely])["mean"])
                    else:
                        self.cannot_judge(table["kind"], heading, where(heading), cells[c])
                else:
                    self.cannot_judge(table["kind"], heading, where(heading), cells[c])

    def alone_shear_frequency(self, selection, table):
        """The steps of each bin of each step's power-law exponent and their
        share: the exponent the least-squares slope of ln(v) on ln(z) of the
        dataset's speeds each step holds (on the dataset's own steps, taken
        in by the filter's flag criterion alone; under concurrency only
        where every speed is), of those above 0, at two heights or more;
        bins automatic between 40 and 80 unless the window's bin settings
        set them."""
        headings = table["headings"]
        if headings[2:4] != ["Occurrences", "Frequency (%)"]:
            return self.generic(selection, table)
        self.frequency_by_bin(selection, table, self.step_exponents(selection, self.ident), EXPONENT_ROUNDING)

    def step_exponents(self, selection, ident):
        """Each exponent of the dataset's time series of them (NaN left
        out), in time order."""
        d = self.wb.datasets[ident]
        selected, excluded = self.wb.flag_criterion(selection)
        speeds = [c for c in d.values if sm.of_kind("Spd", c)]
        v = np.array([d.values[c] for c in speeds], dtype=float)
        held = ~np.isnan(v) & np.array([sm.taken_by_flags(d.flags.get(c, {}), d.n, selected, excluded)
                                         for c in speeds])
        if selection.get("concurrency"):
            held &= held.all(0)
        with np.errstate(invalid="ignore"):
            held &= v > 0
        x = np.log(np.array([float(sm.height(c)) for c in speeds]))[:, None] * np.ones((1, d.n))
        y = np.where(held, np.log(np.where(held, v, 1.0)), 0.0)
        w = held.astype(float)
        n, sx, sy = w.sum(0), (w * x).sum(0), (w * y).sum(0)
        spread = n * (w * x * x).sum(0) - sx * sx
        with np.errstate(invalid="ignore", divide="ignore"):
            exponent = (n * (w * x * y).sum(0) - sx * sy) / spread
        return exponent[(n >= 2) & (spread > 1e-9)]
