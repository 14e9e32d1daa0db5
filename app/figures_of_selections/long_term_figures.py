"""The figures of the long-term patterns window's tables (its annual and
monthly means, monthly profile, reference periods and trends) and of the
report's annual means table, worked out from the files with the model of
selection_model.py (the program's code is not read here).

- The analysis range runs from the first of the month of the datasets'
  earliest start (the selection's period's start where later) to the first
  of the month after the month of their latest end (the period's end where
  earlier). Of B calendar months, its longest periods are of L = 1 year
  below 24 months, else B // 12 years; periods of N years start at each
  month of it (B - 12 N + 1 of them, one where B is below 12), longest
  first, each of N calendar years from the first of its month.
- Every dataset is counted on the grid of the first of the table's
  datasets in the workbook, its frame resampled there (an hourly dataset
  beside a ten-minute mast counts each hour's six steps). The period has
  one count of possible points: its steps on that grid that the
  selection's period touches and its conditions pass, read on that grid
  whatever grid the selection names (the filter is set onto it), past the
  record too; a
  dataset's valid points are those of them at which its primary speed and
  direction are both valid; its recovery is of the possible points (blank
  of none), the period's that of the datasets' mean count. A period shows
  where every dataset holds a valid point.
- The trends test intervals of at least 15 calendar years of the range the
  selection's period takes of the workbook: of fewer there are none.
- The annual and monthly means tables (and the monthly profile) hold one
  unit a column: its records are the calendar years (months) that the
  column's range on the grid it is read on, clipped to the selection's
  period, touches; a year's (month's) valid points, its mean (a direction's
  the vector mean of the steps where it and the speed it is made of, the
  nearest in height, are both valid, weighted by that speed), its coverage
  (valid x 100 / the steps the calendar year (month) holds on that grid)
  and the mean normalized by the unit's mean over the whole selection (0 of
  a mean not above 0). The annual table's rows run from the units' first
  year over the calendar years of the range the selection's period takes
  of the datasets, its coverage blank of a year without a record or a
  possible step; the monthly table's rows are the calendar months of the
  selection's period itself (of the datasets' record without one), all of
  a unit's cells blank in a month without a record. The
  inter-annual variability is blank where fewer than two years reach the
  least annual coverage (90 %).
- A month's 12-month rolling mean (of a speed, a temperature or a vertical
  speed) is of the unit's records from 11 before it to it: none before the
  sixth record or where fewer than 6 of them reach a coverage of 10 %, else
  the mean of their means weighted by their coverage; normalized by the
  unit's mean. The monthly profile's twelve means are each of the steps of
  that calendar month over every year, beside the mean of all.
- Under concurrency across datasets a reference period's possible points
  keep to the workbook's record, and each dataset's valid points are of
  the one chain of every dataset's primary speed and direction on the
  first dataset's grid.
- Under concurrency across datasets every unit counts only the steps at
  which the primary speed and the primary direction of every dataset listed
  (of the profile, of every dataset of its columns) are all valid: one chain
  on the grid they are counted on together, each column read there.
"""

import re

import numpy as np
import pandas as pd

import selection_model as sm

MONTHS = sm.MONTHS

LEAST_TREND_YEARS = 15
LEAST_ANNUAL_COVERAGE = 90.0
LEAST_ROLLING_COVERAGE = 10.0
LEAST_ROLLING_MONTHS = 6
FIGURE_OF_UNIT = re.compile(r"(\S+)~(.+?) (Data Points|DCR \(%\)|DRR \(%\)|12-Mo\. Rolling Mean Absolute.*|"
                            r"12-Mo\. Rolling Mean Normalized|Mean Normalized|Mean.*)$")


def months_between(start, end):
    return 12 * (end.year - start.year) + end.month - start.month


def analysis_range(wb, selection, idents):
    start, end = sm.clipped_to_period(selection, min(wb.datasets[i].start() for i in idents),
                                      max(wb.datasets[i].end() for i in idents))
    first = pd.Timestamp(start.year, start.month, 1)
    last = pd.Timestamp(end.year, end.month, 1) + pd.DateOffset(months=1)
    return first, last


def touched(start, end, by_month):
    """(year, month) of each calendar month, or year of each calendar year,
    that the range from start to end touches (none of an empty range)."""
    if start >= end:
        return []
    last = end - pd.Timedelta(microseconds=1)
    if not by_month:
        return list(range(start.year, last.year + 1))
    return [((start.month - 1 + i) // 12 + start.year, (start.month - 1 + i) % 12 + 1)
            for i in range(months_between(start, last) + 1)]


def vector_mean(directions, speeds):
    """The direction of the sum of the steps' wind vectors (degrees)."""
    if len(directions) == 0:
        return None
    h = np.radians(directions)
    return float(np.degrees(np.arctan2((speeds * np.sin(h)).sum(), (speeds * np.cos(h)).sum())) % 360.0)


def coverage(count, steps):
    """A record's coverage in single precision, as its least is tested."""
    return float(np.float32(count) * np.float32(100) / np.float32(steps)) if steps else 0.0


def reference_periods(wb, selection, idents):
    """(start, years) of each candidate period, in the table's order."""
    first, last = analysis_range(wb, selection, idents)
    months = months_between(first, last - pd.Timedelta(microseconds=1)) + 1
    longest = 1 if months < 24 else months // 12
    return [(first + pd.DateOffset(months=i), years) for years in range(longest, 0, -1)
            for i in range(months - 12 * years + 1 if months >= 12 else 1)]


def possible_in_period(wb, selection, grid, start, years):
    """The period's steps on the grid of the dataset `grid` the selection,
    read there, could pass."""
    g = wb.datasets[grid]
    end = start + pd.DateOffset(years=years)
    steps = sm.Frame(grid, pd.date_range(start, end - g.step, freq=g.step), g.step, {}, {})
    return steps.index, sm.touched_by_period(steps, selection.get("period")) & \
        wb.passes_conditions_carried_onto(dict(selection, grid=grid), steps)


def valid_on_grid(wb, selection, ident, speed, direction, grid):
    """Where on the grid of the dataset `grid` the dataset's speed and
    direction are both valid under the selection, whatever its possible
    steps."""
    f, on_grid = wb.frame(ident, {"grid": grid}), dict(selection, grid=grid)
    everywhere = np.ones(f.n, dtype=bool)
    return wb.valid(ident, speed, on_grid, everywhere) & wb.valid(ident, direction, on_grid, everywhere)


def dataset_in_period(wb, selection, ident, speed, direction, grid, possible, chain=None, valid=None):
    """The dataset's valid points among the possible ones (index, mask) on
    the grid of the dataset `grid`, and its speed's mean over them; of a
    chain (step starts, ns) only those on it. `valid` is valid_on_grid's,
    where worked out already."""
    f = wb.frame(ident, {"grid": grid})
    index, mask = possible
    on_frame = pd.Series(mask, index=index).reindex(f.index, fill_value=False).to_numpy()
    if chain is not None:
        on_frame &= np.isin(f.index.asi8, chain)
    if valid is None:
        valid = valid_on_grid(wb, selection, ident, speed, direction, grid)
    valid = valid & on_frame
    stats = sm.statistics(f.values[speed][valid])
    return {"valid": stats["count"], "mean": stats["mean"], "recovery": sm.share(stats["count"], int(mask.sum()))}


class LongTermFigures:
    """The judge's tables of the long-term patterns window and the
    report's annual means."""

    def compare_text(self, where, text, expected):
        if text.strip() != expected:
            self.differences.append(self.difference(where, text, expected))
        self.count_judged()

    def long_term_reference_periods(self, selection, table):
        """Each shown period's dates, length, possible points and recovery,
        and each dataset's valid points, recovery and mean speed in it (the
        errors against the long-term means are of means of monthly means,
        which are no counts)."""
        idents = [i for i in table["datasets"] if self.primary_speed(i) and self.direction(i)]
        grid = next(i for i in self.wb.datasets if i in table["datasets"])
        chain = record = None
        if selection.get("concurrency"):
            # The one chain of every dataset's primary speed and direction
            # on the first dataset's grid; asking for values, the possible
            # points keep to the workbook's record.
            keys = [(i, c) for i in self.wb.datasets for c in (self.primary_speed(i), self.direction(i)) if c]
            chain = self.wb.concurrent_steps(keys, dict(selection, grid=grid)).asi8
            datasets = self.wb.datasets.values()
            record = (min(d.start() for d in datasets), max(d.end() for d in datasets))
        figures = []
        valid = {i: valid_on_grid(self.wb, selection, i, self.primary_speed(i), self.direction(i), grid) for i in idents}
        for start, years in reference_periods(self.wb, selection, idents):
            possible = possible_in_period(self.wb, selection, grid, start, years)
            if record:
                possible = possible[0], possible[1] & (possible[0] >= record[0]) & (possible[0] < record[1])
            count = int(possible[1].sum())
            of = {i: dataset_in_period(self.wb, selection, i, self.primary_speed(i), self.direction(i), grid, possible,
                                       chain, valid[i])
                  for i in idents}
            if all(f["valid"] >= 1 for f in of.values()):
                mean = np.float32(sum(f["valid"] for f in of.values())) / np.float32(len(of))
                figures.append({"start": start, "years": years, "datasets": of, "possible": count,
                                "recovery": float(mean * np.float32(100) / np.float32(count)) if count else None})
        self.ident = None
        self.compare(self.where(selection, table, "", "periods shown"), str(len(table["rows"])), len(figures))
        headings = table["headings"]
        for r, row in enumerate(table["rows"][:len(figures)]):
            period, cells = figures[r], table["cells"][r]
            for c, heading in enumerate(headings):
                where = self.where(selection, table, row, heading)
                of_dataset = re.fullmatch(r"(.+) (Valid Data Points|Recovery Rate \(%\)|Mean Spd \(m/s\))", heading)
                ident = self.names.get(of_dataset.group(1)) if of_dataset else None
                if heading == "Reference Period Start Date":
                    self.compare_text(where, cells[c], period["start"].strftime("%Y-%m-%d"))
                elif heading == "Reference Period End Date":
                    end = period["start"] + pd.DateOffset(years=period["years"]) - pd.Timedelta(days=1)
                    self.compare_text(where, cells[c], end.strftime("%Y-%m-%d"))
                elif heading == "Reference Period Possible Data Points":
                    self.compare(where, cells[c], period["possible"])
                elif heading == "Reference Period Length (yrs)":
                    self.compare(where, cells[c], period["years"])
                elif heading == "Reference Period Recovery Rate (%)":
                    self.compare(where, cells[c], period["recovery"])
                elif ident in period["datasets"]:
                    self.ident = ident
                    key = {"Valid Data Points": "valid", "Recovery Rate (%)": "recovery",
                           "Mean Spd (m/s)": "mean"}[of_dataset.group(2)]
                    self.compare(where, cells[c], period["datasets"][ident][key])

    def long_term_trends(self, selection, table):
        """The intervals the trends test: none of fewer than the least
        years in the range."""
        first, last = analysis_range(self.wb, selection, table["datasets"])
        years = (last - pd.Timedelta(microseconds=1)).year - first.year + 1
        starts = sum(years - length + 1 for length in range(LEAST_TREND_YEARS, years + 1))
        self.ident = None
        self.compare(self.where(selection, table, "", "intervals"), str(len(table["rows"])), starts)

    # --- the annual and monthly means tables and the monthly profile ---

    def means_units(self, selection, table, listed):
        """Each unit of a means table by heading or row (dataset, column,
        the figure it shows), and how every unit is read: {ident: (the
        selection it is read under, its possible steps)}."""
        units = {}
        for text in table["headings"] + table["rows"]:
            m = FIGURE_OF_UNIT.match(text) or re.fullmatch(r"(\S+)~(.+)()", text)
            ident = self.names.get(m.group(1)) if m else None
            column = self.by_label(ident, m.group(2)) if ident else None
            if column:
                units[text] = (ident, column, m.group(3))
        idents = sorted({i for i, _, _ in units.values()}, key=list(self.wb.datasets).index)
        read = {}
        if selection.get("concurrency"):
            chained = [i for i in self.wb.datasets if i in (listed if listed is not None else idents)]
            keys = [(i, c) for i in chained for c in (self.primary_speed(i), self.direction(i)) if c]
            together = self.wb.counted_together(selection, {i for i, _ in keys})
            chain = self.wb.concurrent_steps(keys, selection).asi8
            for i in idents:
                f = self.wb.frame(i, together)
                read[i] = (together, self.wb.possible(i, together) & np.isin(f.index.asi8, chain))
        else:
            for i in idents:
                read[i] = (selection, self.wb.possible(i, selection))
        return units, read

    def unit_records(self, ident, column, read, by_month):
        """The unit's records: {year or (year, month): its figures}, in
        order, and its figures over the whole selection."""
        sel, possible = read
        f = self.wb.frame(ident, sel)
        start, end = sm.clipped_to_period(sel, f.start(), f.end())
        direction = column.startswith("Dir")
        speed = self.wb.direction_speed(self.wb.datasets[ident], column) if direction else None

        # Which of the possible steps are valid, worked out once: a
        # record's are those of them in it.
        valid_of = self.wb.valid(ident, column, sel, possible)
        speed_valid_of = self.wb.valid(ident, speed, sel, possible) if direction else None

        def figures(keep):
            valid = valid_of & keep
            out = {"valid": int(valid.sum()), "possible": int(keep.sum())}
            if direction:
                both = valid & speed_valid_of
                out["mean"] = vector_mean(f.values[column][both], f.values[speed][both])
            else:
                out["mean"] = sm.statistics(f.values[column][valid])["mean"]
            return out
        records = {}
        for period in touched(start, end, by_month):
            year, month = period if by_month else (period, None)
            records[period] = figures(possible & sm.in_period(f, year, month))
            records[period]["coverage"] = coverage(records[period]["valid"], sm.calendar_steps(f, year, month))
        return records, figures(possible)

    def means_range(self, selection, idents):
        return sm.clipped_to_period(selection, min(self.wb.datasets[i].start() for i in idents),
                                    max(self.wb.datasets[i].end() for i in idents))

    def monthly_means_range(self, selection, idents):
        """The range of a monthly means table: the selection's period
        itself (past the datasets' record too), else the datasets' record."""
        if selection.get("period"):
            return pd.Timestamp(selection["period"]["from"]), pd.Timestamp(selection["period"]["to"])
        return self.means_range(selection, idents)

    def long_term_annual(self, selection, table, listed):
        """The annual means table of columns of a kind: each year's valid
        points, coverage, mean and normalized mean, the whole selection's,
        and the inter-annual variability (blank of fewer than two years at
        the least coverage)."""
        units, read = self.means_units(selection, table, listed)
        of = {h: self.unit_records(i, c, read[i], False) for h, (i, c, _) in units.items()}
        start, end = self.means_range(selection, listed or [i for i, _, _ in units.values()])
        first = min((min(records) for records, _ in of.values() if records), default=None)
        years = [first + r for r in range(len(touched(start, end, False)))] if first is not None else []
        self.ident = None
        self.compare_text(self.where(selection, table, "", "years"), " ".join(
            r for r in table["rows"] if r not in ("All", "IAV")), " ".join(str(y) for y in years))
        for _, row, heading, where, text, figure, (records, whole) in self.unit_cells(selection, table, units, of):
            if row == "IAV":
                qualifying = sum(1 for y in records.values()
                                 if y["valid"] and y["coverage"] >= LEAST_ANNUAL_COVERAGE)
                if figure.startswith("Mean Absolute") and qualifying >= 2:
                    self.cannot_judge(table["kind"], heading + " IAV", where, text)
                else:
                    self.compare(where, text, None)
                continue
            year = records.get(int(row)) if row != "All" else whole
            valid = year["valid"] if year else 0
            if figure == "Data Points":
                self.compare(where, text, valid)
            elif figure.startswith("DCR"):
                self.compare(where, text, year["coverage"] if row != "All" and year and year["possible"] else None)
            elif figure == "Mean Normalized":
                self.compare(where, text, None if not valid else self.normalized(year["mean"], whole["mean"]))
            else:
                self.compare(where, text, year["mean"] if valid else None)

    def unit_cells(self, selection, table, units, of):
        """Each cell of a unit's heading: (row index, row, heading, where,
        text, the figure it shows, the unit's records and whole figures)."""
        for r, row in enumerate(table["rows"]):
            for c, heading in enumerate(table["headings"]):
                where, text = self.where(selection, table, row, heading), table["cells"][r][c]
                if heading not in units:
                    self.cannot_judge(table["kind"], heading + " IAV", where, text)
                    continue
                self.ident = units[heading][0]
                yield r, row, heading, where, text, units[heading][2], of[heading]

    @staticmethod
    def normalized(mean, whole):
        return mean / whole if mean > 0 and whole > 0 else 0.0

    def long_term_monthly(self, selection, table):
        """The monthly means table: each month's valid points, coverage,
        mean and normalized mean, its 12-month rolling mean and that
        normalized, and the whole selection's."""
        units, read = self.means_units(selection, table, table["datasets"])
        of = {h: self.unit_records(i, c, read[i], True) for h, (i, c, _) in units.items()}
        start, end = self.monthly_means_range(selection, table["datasets"])
        months = touched(start, end, True)
        self.ident = None
        self.compare_text(self.where(selection, table, "", "months"), " ".join(table["rows"]),
                          " ".join(f"{y} {MONTHS[m - 1]}" for y, m in months) + " All")
        rolling = {h: self.rolling_means(of[h][0], units[h][1]) for h in units}
        for r, row, heading, where, text, figure, (records, whole) in self.unit_cells(selection, table, units, of):
            month = months[r] if r < len(months) else None
            record = whole if row == "All" else records.get(month)
            valid = record["valid"] if record else 0
            roll = rolling[heading].get(month)
            if record is None:
                expected = None
            elif figure == "Data Points":
                expected = valid
            elif figure.startswith("DCR"):
                expected = None if row == "All" else record["coverage"]
            elif figure == "Mean Normalized":
                expected = None if not valid else self.normalized(record["mean"], whole["mean"])
            elif figure.startswith("12-Mo. Rolling Mean Absolute"):
                expected = roll
            elif figure == "12-Mo. Rolling Mean Normalized":
                expected = None if roll is None else roll / whole["mean"]
            else:
                expected = record["mean"] if valid else None
            self.compare(where, text, expected)

    @staticmethod
    def rolling_means(records, column):
        """{(year, month): the 12-month rolling mean} of the months that have one."""
        if column.startswith("Dir"):
            # A direction has none.
            return {}
        periods = list(records.items())
        out = {}
        for i in range(LEAST_ROLLING_MONTHS - 1, len(periods)):
            window = [p for _, p in periods[max(0, i - 11):i + 1]]
            if sum(p["coverage"] >= LEAST_ROLLING_COVERAGE for p in window) >= LEAST_ROLLING_MONTHS:
                weights = sum(p["coverage"] for p in window)
                out[periods[i][0]] = sum(p["mean"] * p["coverage"] for p in window if p["valid"]) / weights
        return out

    def long_term_profile(self, selection, table):
        """The monthly profile: a column's mean of each calendar month over
        every year, and of all."""
        units, read = self.means_units(selection, table, None)
        for r, row in enumerate(table["rows"]):
            ident, column, _ = units.get(row, (None, None, None))
            whole = self.unit_records(ident, column, read[ident], False)[1] if ident else None
            for c, heading in enumerate(table["headings"]):
                where, text = self.where(selection, table, row, heading), table["cells"][r][c]
                month = re.fullmatch(r"Mean.* (\w{3})", heading)
                if ident is None or not month or month.group(1) not in MONTHS + ["All"]:
                    self.cannot_judge(table["kind"], heading + " IAV", where, text)
                    continue
                self.ident = ident
                sel, possible = read[ident]
                if month.group(1) == "All":
                    figures = whole
                else:
                    f = self.wb.frame(ident, sel)
                    figures = self.unit_records(ident, column, (sel, possible & (f.index.month == MONTHS.index(
                        month.group(1)) + 1)), False)[1]
                self.compare(where, text, figures["mean"] if figures["valid"] else None)
