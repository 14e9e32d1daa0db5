"""The figures of the wind shear window's profiles by hour of the day, month
of the year, month of the dataset and direction sector across datasets (a
block of steps, exponent and roughness per dataset), worked out from the
files with the model of selection_model.py (the program's code is not read
here).

- Each division's profile holds every speed column of the dataset; a step
  counts for a column where it counts for the column's whole profile (the
  selection passes, the column holds a value and the speed nearest the
  target height reaches the least speed) and lies in the division: its hour
  of the day, its month of the year, its calendar month, or its sector of
  the dataset's direction (as many as the sectors combo names, else the
  default 16, a row each), which passes the selection too, holds a value
  from 0 up to 360 and makes the "All Sectors" row ("All Data" is the whole
  profile). Without concurrency each column keeps its own steps.
- A division's time steps are the count its columns share, "varies" where
  they differ; of no steps there is no fit, so its exponent and roughness
  are blank (other fits are not modelled: they are fits over heights).
- The months of the dataset are the calendar months the datasets' selected
  ranges touch together (each the part of its record the selection's
  period takes); a dataset's cells of a month outside its own range are
  blank.
- The "Valmerosa" sectors are counted under the time-series copy of the
  settings, which drops the least speed at the target height and enforces
  the extra conditions: every speed of the dataset reaches 3 m/s, and the
  dataset's veer is at most the maximum veer (veer_figures.py; a dataset
  without a veer column, a vane at one height, has no veer limit). Its
  columns count together: the steps at which the selection passes and
  every speed column holds a value that reaches 3 m/s. Under concurrency
  across datasets every dataset's speed columns count together, and every
  dataset's veer limit holds on the steps they share.
"""

import re

import numpy as np
import pandas as pd

import comparison_figures as cf
import selection_model as sm
from veer_figures import veer_limited

BREAKDOWNS = ("hour of day", "month of year", "month of dataset", "direction sector",
              "direction sector - Valmerosa*")
VALMEROSA = "direction sector - Valmerosa*"
EVERY_SENSOR_LEAST_SPEED = 3.0
BLOCK = re.compile(r"(.+) (Time Steps|Power Law Exponent|Surface Roughness \(m\))")
VARIES = "varies"


def months_touched(start, end):
    """The (year, month) of each calendar month from start up to end (out)."""
    last = end - pd.Timedelta(microseconds=1)
    out = []
    year, month = start.year, start.month
    while (year, month) <= (last.year, last.month):
        out.append((year, month))
        year, month = (year + 1, 1) if month == 12 else (year, month + 1)
    return out


def every_sensor_reaching(selection, ident, columns):
    """The selection with every one of the dataset's columns reaching the
    least speed of every sensor."""
    for column in columns:
        selection = cf.with_condition(selection, ident, column, EVERY_SENSOR_LEAST_SPEED, np.inf)
    return selection


def month_label(year, month):
    return f"{year} {sm.MONTHS[month - 1]}"


class ShearBreakdownFigures:
    """The judge's breakdown tables of the wind shear window."""

    def shear_range(self, selection, d, steps):
        """The date range the profile's filter selects over the dataset's
        frame: the part of it the selection's period takes. Under
        concurrency across datasets the filter is the chain the datasets
        count together, with no period of its own: from its first to its
        last step, and the whole frame of a chain of no step, which
        narrows nothing."""
        if not selection.get("concurrency"):
            return sm.selected_range(selection, d.start(), d.end())
        chain = next(iter(steps.values()), np.zeros(d.n, dtype=bool))
        if not chain.any():
            return d.start(), d.end()
        return d.index[chain][0], d.index[chain][-1] + d.step

    def shear_divisions(self, entry, selection, table, ident, counted, d, steps):
        """Each row's (surely, maybe) steps of the division it stands for;
        None for a row whose dataset has no such division."""
        rows = [r.strip() for r in table["rows"]]
        everything = (np.ones(d.n, dtype=bool),) * 2
        out = []
        if entry == "hour of day":
            for row in rows:
                m = re.fullmatch(r"(\d\d):00 - \d\d:00", row)
                keep = d.index.hour == int(m.group(1)) if m else np.ones(d.n, dtype=bool)
                out.append((keep, keep))
        elif entry == "month of year":
            for row in rows:
                keep = d.index.month == sm.MONTHS.index(row) + 1 if row in sm.MONTHS else np.ones(d.n, dtype=bool)
                out.append((keep, keep))
        elif entry == "month of dataset":
            own = set(months_touched(*self.shear_range(selection, d, steps)))
            for row in rows:
                m = re.fullmatch(r"(\d{4}) (\w+)", row)
                if not m:
                    out.append(everything)
                    continue
                year, month = int(m.group(1)), sm.MONTHS.index(m.group(2)) + 1
                keep = (d.index.year == year) & (d.index.month == month)
                out.append((keep, keep) if (year, month) in own else None)
        else:
            direction = self.direction(ident)
            n = sm.sectors_chosen(table.get("choice"))
            self.compare(self.where(selection, table, "All Sectors", "the number of sectors"),
                         str(len([row for row in rows if row not in ("All Sectors", "All Data")])), n)
            if direction is None:
                nothing = (np.zeros(d.n, dtype=bool),) * 2
                return [nothing] * (n + 1) + [everything]
            values = d.values[direction]
            with np.errstate(invalid="ignore"):
                usable = self.wb.valid(ident, direction, counted) & (values >= 0) & (values < 360)
            if selection.get("concurrency"):
                usable &= next(iter(steps.values()))
            out = sm.sector_steps(values, usable, n, self.averaged(ident, counted)) + [(usable, usable), everything]
        return out

    def shear_month_rows(self, selection, table, read):
        """A difference where the rows of months of the dataset are not the
        calendar months the datasets' ranges touch together."""
        taken = [self.shear_range(selection, d, steps) for d, _, steps in read.values()]
        months = months_touched(min(t[0] for t in taken), max(t[1] for t in taken))
        expected = [month_label(y, m) for y, m in months] + ["All"]
        shown = [r.strip() for r in table["rows"]]
        if shown != expected:
            where = self.where(selection, table, "rows", "Month")
            self.differences.append(self.difference(where, ", ".join(shown), ", ".join(expected)))
        self.count_judged()

    def compare_time_steps(self, where, text, counts):
        """A division's time steps: the count its columns share, "varies"
        where they differ; counts are each column's (least, most)."""
        shown = text.strip()
        if all(least == most for least, most in counts):
            exact = [least for least, _ in counts]
            if len(set(exact)) > 1:
                if shown != VARIES:
                    self.differences.append(self.difference(where, text, VARIES))
                self.count_judged()
                return
            return self.compare(where, text, exact[0] if exact else 0)
        # Counts of which one may lie either side of a bound may differ or
        # agree: "varies" or a count each of them may be.
        number = self.number_of(text)
        if shown != VARIES and (number is None or not all(least <= number[0] <= most for least, most in counts)):
            bounds = f"{max(c[0] for c in counts)} to {min(c[1] for c in counts)}"
            self.differences.append(self.difference(where, text, bounds))
        self.count_judged()

    def shear_breakdown_table(self, entry, selection, table):
        blocks, names = {}, {}
        for c, heading in enumerate(table["headings"]):
            m = BLOCK.fullmatch(heading)
            ident = self.names.get(m.group(1)) if m else None
            if ident:
                blocks.setdefault(ident, {})[m.group(2)] = c
                names[ident] = m.group(1)
        idents = list(blocks)
        if not idents:
            return self.generic(selection, table)
        self.kind_of_table = table["kind"]
        read = self.valmerosa_steps(selection, idents) if entry == VALMEROSA else self.shear_steps(selection, idents)
        if entry == "month of dataset":
            self.shear_month_rows(selection, table, read)
        for ident, columns in blocks.items():
            self.ident = ident
            d, counted, valid = read[ident]
            divisions = self.shear_divisions(entry, selection, table, ident, counted, d, valid)
            limited = veer_limited(d) if entry == VALMEROSA else None
            if limited is not None:
                divisions = [None if v is None else (v[0] & limited[0], v[1] & limited[1]) for v in divisions]
            for r, row in enumerate(table["rows"]):
                cells = table["cells"][r]
                where = lambda what: self.where(selection, table, row, f"{names[ident]} {what}")  # noqa: E731
                division = divisions[r] if r < len(divisions) else None
                if division is None:
                    for what, c in columns.items():
                        self.compare(where(what), cells[c], None)
                    continue
                counts = [(int((v & division[0]).sum()), int((v & division[1]).sum())) for v in valid.values()]
                if "Time Steps" in columns:
                    self.compare_time_steps(where("Time Steps"), cells[columns["Time Steps"]], counts)
                self.shear_division_fits(entry, where, cells, columns, valid, division, counts, d)

    def shear_division_fits(self, entry, where, cells, columns, valid, division, counts, d):
        """A division's exponent and roughness: blank of fewer than two
        heights that may hold a step; of the mean profile where its steps
        are known; otherwise a fit the model does not make."""
        from shear_figures import mean_profile_fits
        heights = [sm.height(c) for c in valid]
        fitted = {h for h, (_, most) in zip(heights, counts) if most > 0}
        fits = {}
        if len(fitted) < 2:
            fits = {"Power Law Exponent": None, "Surface Roughness (m)": None}
        elif entry != VALMEROSA and all(least == most for least, most in counts):
            by_height = {}
            for (column, v), (count, _) in zip(valid.items(), counts):
                if count:
                    by_height.setdefault(sm.height(column), []).append(float(np.mean(d.values[column][v & division[0]])))
            exponent, roughness = mean_profile_fits(list(by_height), [float(np.mean(m)) for m in by_height.values()], 0.0)
            fits = {"Power Law Exponent": exponent, "Surface Roughness (m)": roughness}
        for what, c in columns.items():
            if what == "Time Steps":
                continue
            if what not in fits:
                self.cannot_judge(self.kind_of_table, what, where(what), cells[c])
            elif what == "Power Law Exponent" or fits[what] is None:
                self.compare(where(what), cells[c], fits[what])
            else:
                self.compare_relative(where(what), cells[c], fits[what], 1e-4)

    def valmerosa_steps(self, selection, idents):
        """As shear_steps, under the Valmerosa settings: each column of a
        dataset counts the steps at which every one of its speeds holds a
        value reaching the least speed of every sensor; under concurrency
        across datasets those of every dataset with speeds at two heights
        or more together, where each one's veer limit holds."""
        several = [i for i, d in self.wb.datasets.items()
                   if len({sm.height(c) for c in d.values if sm.of_kind("Spd", c)}) >= 2]
        concurrent = selection.get("concurrency")
        speeds = {i: [c for c in self.wb.datasets[i].values if sm.of_kind("Spd", c)]
                  for i in (several if concurrent else idents)}
        out = {}
        if concurrent:
            counted = selection
            for ident, columns in speeds.items():
                counted = every_sensor_reaching(counted, ident, columns)
            counted = self.wb.counted_together(counted, several)
            chain = self.wb.concurrent_steps([(i, c) for i, columns in speeds.items() for c in columns], counted)
            for ident in several:
                d = self.wb.frame(ident, counted)
                limited = veer_limited(d)
                if limited is not None:
                    chain = chain[chain.isin(d.index[limited[0]])]
            for ident in (i for i in idents if i in several):
                d = self.wb.frame(ident, counted)
                out[ident] = (d, counted, {c: d.index.isin(chain) for c in speeds[ident]})
            return out
        for ident, columns in speeds.items():
            counted = every_sensor_reaching(selection, ident, columns)
            d = self.wb.frame(ident, counted)
            together = np.logical_and.reduce([self.wb.valid(ident, c, counted) for c in columns])
            out[ident] = (d, counted, {c: together for c in columns})
        return out
