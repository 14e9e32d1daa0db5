"""The figures of the extreme winds window's method tables and results,
and of the basic site suitability window's extreme-wind results, worked
out from the files with the model of selection_model.py (the program's
code is not read here).

- Periodic maxima cut the analysed range (from the first step the
  selection's time criterion takes to one step after its last, the whole
  record without a period) into periods of the chosen number of calendar
  months (12 unless a list entry names another), from the range's first
  month; the months left over at the end make no period. A period is
  valid when the column's valid steps in its months, under the selection
  but for its period (each period is taken as a range of its own), on the
  selection's grid, reach 80 % (one-month periods) or 90 % (longer) of the
  dataset's steps in those months. Its peak is the largest of those
  values. The record is the periods' months over 12 years, valid or not.
- The Gumbel fit takes the valid periods' peaks: of fewer than two it is
  not fitted, so that no periodic-maxima speed is listed, no return
  period's speed and no cell of the CDF table is written.
- The CDF table has a row for each peak the fit takes, the largest first
  (rank 1). Of rank r of N peaks: i = N + 1 - r, the single-period CDF
  i / (N + 1) and the annualized one that to the power of N / years (both
  in percent), the original plotting position -ln(-ln annualized), and,
  when the heading names no power of the speeds, the peak itself. The
  adjusted positions and the fitted CDF are the fit's.
- The periods table has a row for each period, headed by its first month
  ("Jan 2017") or its first and last ("Jan 2017 to Dec 2017"): the
  dataset's steps in its months, the valid ones, the coverage and the peak;
  a period of no possible step shows nothing, one of no valid step no peak.
- The POE table has the CDF table's rows: the peak, and one less the
  single-period and the annualized CDF; the fitted POE, like the density
  table's bins and densities, is the fit's.
- The return period table lists 5, 10 ... 100 years, fitted or not; the
  speed of each is the fit's.
- The storms (of the tab of independent storms, at its default threshold
  of 15 m/s and separation of 48 hours): the column's valid steps under
  the selection, on its grid, at or above the threshold, in runs of
  consecutive steps; a run joins the storm before it while the steps
  strictly between them last less than the separation. A storm's range
  runs from its first step's start to its last step's end, its peak is
  the largest of its values, at the centre of the first step holding it.
  Its table has a row for each storm, numbered from 1.
- The storms' fit takes every storm's peak over a record of the calendar
  days the analysed range touches, of 365.24 days a year; its CDF and POE
  tables read as those of the periodic maxima ("Single Storm"). Of fewer
  than two peaks no method fits; whether a method of its own fails on
  more (Harris 1996 beyond 120 peaks, Harris 1999 of too few above the
  level it fits) is the fit's, so that a table it leaves blank is not
  judged. Of the Simple method (the table read as it is chosen, of the
  speeds themselves) the fit is least squares in closed form: its
  adjusted positions (the reduced variates), its fitted CDF and its
  50-year speed in the results are judged too.
- The 50-year speeds of the results (periodic maxima, independent storms,
  EWTS II) are fits; of the periodic maxima's and the storms' rows only
  whether they may be listed is judged, in the window's table and in the
  report's (of yearly periods and the default storms of its dataset's
  speed).
- Under concurrency across datasets the unit is of its one dataset and
  takes no chain in common with the others.
"""

import math
import re

import numpy as np
import pandas as pd

import selection_model as sm

DEFAULT_MONTHS = 12
# The least data coverage (%) of a period: of one month, of longer ones.
ONE_MONTH_COVERAGE, LONGER_COVERAGE = 80.0, 90.0
RETURN_PERIODS = [5.0 * (r + 1) for r in range(20)]
# The results' rows of the periodic maxima and of the storms.
PERIODIC_MAXIMA, INDEPENDENT_STORMS = "Periodic Maxima", "Method of Independent Storms"
# The storms' default threshold (m/s) and separation (hours) below which
# storms merge.
STORM_THRESHOLD, STORM_SEPARATION_HOURS = 15.0, 48.0
# Days a year of the storms' record.
DAYS_A_YEAR = 365.24
# How the storms table writes a time: the short date and the time of day.
STORM_TIME_FORMAT = "%Y-%m-%d %H:%M"


def months_touched(start, end):
    """The calendar months the range from start to end (out) touches."""
    last = end - pd.Timedelta(microseconds=1)
    return 12 * (last.year - start.year) + last.month - start.month + 1


def month_start(year, month, later):
    """The first instant of the month `later` months after (year, month)."""
    n = month - 1 + later
    return pd.Timestamp(year + n // 12, n % 12 + 1, 1)


def cdf_of_rank(rank, peaks, years):
    """(single-period CDF, annualized CDF) of rank 1 (the largest) to N of
    N peaks over a record of `years`, as fractions; the fit keeps both in
    single precision, so that an annualized CDF of many events a year may
    underflow to 0 (and show no plotting position)."""
    n = len(peaks)
    single = float(np.float32(n + 1 - rank) / np.float32(n + 1))
    return single, float(np.float32(single ** float(np.float32(n) / np.float32(years))))


def simple_gumbel(peaks, years):
    """The Simple Gumbel fit of the peaks (exponent 1) over a record of
    `years`: (scale, mode, the reduced variate of each peak, ascending), by
    least squares of -ln(-ln(i / (n + 1))) - ln(n / years), kept in single
    precision, on the peaks; None where it cannot fit."""
    x = np.sort(np.asarray(peaks, dtype="float32")).astype("float64")
    n = len(x)
    if n < 2 or years <= 0 or np.ptp(x) == 0:
        return None
    rate = float(np.float32(n) / np.float32(years))
    p = np.arange(1, n + 1) / (n + 1)
    y = (-np.log(-np.log(p)) - math.log(rate)).astype("float32").astype("float64")
    slope, intercept = np.polyfit(x, y, 1)
    if slope == 0:
        return None
    return 1 / slope, -intercept / slope, y


def simple_speed(fit, years_of_return):
    """The speed of a return period of the Simple fit (one event a year)."""
    scale, mode, _ = fit
    return mode - scale * math.log(-math.log(1 - 1 / years_of_return)) if years_of_return > 1 else 0.0


def of_simple_fit(table):
    """Whether the table was read as the Simple fit method was chosen, its
    speeds not raised to a power."""
    return of_storms(table) and table["choice"].endswith("choice 'Simple'") and \
        not any("^" in h for h in table["headings"])


def storm_record_years(start, end):
    """The storms' record in years: the calendar days the range from start
    to end (out) touches over 365.24, in single precision."""
    last = end - pd.Timedelta(microseconds=1)
    days = (last.normalize() - start.normalize()).days + 1
    return float(np.float32(days) / np.float32(DAYS_A_YEAR))


def storms_in(steps, values, step_seconds, hours):
    """Each storm's (first step, last step, peak, index of its peak) of the
    steps (ascending indices of a grid) at or above the threshold and
    their values: a step joins the storm before it while the steps
    strictly between them last less than the separation."""
    if len(steps) == 0:
        return []
    separation = int(np.float32(hours) * np.float32(3600))
    gaps = np.diff(steps) - 1
    starts = np.flatnonzero(np.concatenate([[True], (gaps > 0) & (step_seconds * gaps >= separation)]))
    ends = np.concatenate([starts[1:], [len(steps)]])
    out = []
    for a, b in zip(starts, ends):
        at = a + int(np.argmax(values[a:b]))
        out.append((int(steps[a]), int(steps[b - 1]), float(values[at]), int(steps[at])))
    return out


def of_storms(table):
    """Whether the table is of the tab of independent storms."""
    return "tab 'Method of Independent Storms'" in table["choice"]


def periods_of(table):
    """The months of a period that the table's list entry chooses."""
    m = re.search(r"list entry '(\d+) months?'", table["kind"])
    return int(m.group(1)) if m else DEFAULT_MONTHS


class ExtremeWindsFigures:
    """The judge's extreme-wind tables but the observations."""

    def extreme_wind_speed(self, table):
        """(dataset, column) of the table's analysed speed, or None."""
        speed = next((c for c in table["columns"] if sm.of_kind("Spd", c.split("~", 1)[1])), None)
        if speed is None:
            return None
        ident, column = speed.split("~", 1)
        return (ident, column) if column in self.wb.datasets[ident].values else None

    def periodic_maxima(self, ident, column, selection, months):
        """(valid periods' peaks in period order, record length in years)."""
        periods, years = self.periods_of_maxima(ident, column, selection, months)
        return [p["peak"] for p in periods if p["fitted"]], years

    def periods_of_maxima(self, ident, column, selection, months):
        """(each period's first and last month, possible and valid steps,
        coverage, peak and validity, in period order; record length in
        years)."""
        d = self.wb.datasets[ident]
        start, end = sm.selected_range(selection, d.start(), d.end())
        count = months_touched(start, end) // months
        # Each period is a range of its own: the selection's period drops.
        unbounded = {k: v for k, v in selection.items() if k != "period"}
        f = self.wb.frame(ident, unbounded)
        valid = self.wb.valid(ident, column, unbounded)
        times, values = f.index[valid], f.values[column][valid]
        least = np.float32(ONE_MONTH_COVERAGE if months <= 1 else LONGER_COVERAGE)
        periods = []
        for i in range(count):
            first, after = month_start(start.year, start.month, i * months), \
                month_start(start.year, start.month, (i + 1) * months)
            possible = int(np.searchsorted(d.index, after) - np.searchsorted(d.index, first))
            lo, hi = np.searchsorted(times, first), np.searchsorted(times, after)
            coverage = np.float32(hi - lo) * np.float32(100) / np.float32(possible) if possible else np.float32(0)
            periods.append({"first": first, "last": month_start(first.year, first.month, months - 1),
                            "possible": possible, "valid": hi - lo, "coverage": float(coverage),
                            "peak": float(np.max(values[lo:hi].astype("float32"))) if hi > lo else math.nan,
                            "fitted": bool(coverage >= least and hi > lo)})
        return periods, count * months / 12.0

    def storms(self, ident, column, selection):
        """(each storm's first and last step, peak and step of its peak, on
        the frame's grid, in time order; record length in years)."""
        d = self.wb.datasets[ident]
        start, end = sm.selected_range(selection, d.start(), d.end())
        f = self.wb.frame(ident, selection)
        values = f.values[column].astype("float32")
        with np.errstate(invalid="ignore"):
            above = self.wb.valid(ident, column, selection) & (values >= np.float32(STORM_THRESHOLD))
        steps = np.flatnonzero(above)
        seconds = int(round(f.step / pd.Timedelta(seconds=1)))
        return storms_in(steps, values[steps], seconds, STORM_SEPARATION_HOURS), storm_record_years(start, end)

    def extreme_winds_method_table(self, selection, table):
        """The results, the periods or storms, the return periods, the CDF
        and the POE of the periodic maxima and of the storms."""
        headings = table["headings"]
        speed = self.extreme_wind_speed(table)
        if speed is None or not headings:
            return self.generic(selection, table)
        self.ident = speed[0]
        if headings[0].startswith("Possible Data Points"):
            return self.periods_table(selection, table, speed)
        if headings[0].startswith("Bin Endpoints"):
            return self.fit_histogram(selection, table)
        if headings[0].startswith("Storm Start"):
            return self.storms_table(selection, table, self.storms(speed[0], speed[1], selection)[0])
        results = re.match(r"Vref|Ve50", headings[0])
        if results or of_storms(table):
            storms, storm_years = self.storms(speed[0], speed[1], selection)
        if of_storms(table) and not results:
            peaks, years = [peak for _, _, peak, _ in storms], storm_years
        else:
            peaks, years = self.periodic_maxima(speed[0], speed[1], selection, periods_of(table))
        if results:
            storm_peaks = [peak for _, _, peak, _ in storms]
            simple = simple_gumbel(storm_peaks, storm_years) if of_simple_fit(table) else None
            return self.extreme_wind_results(selection, table, len(peaks), len(storms), simple)
        if headings[0].startswith("Return Period"):
            return self.return_periods(selection, table, len(peaks))
        if headings[0].startswith("Extreme Value") and any(h.startswith("POE") for h in headings):
            return self.periodic_maxima_poe(selection, table, peaks, years)
        if headings[0].startswith("Extreme Value"):
            return self.periodic_maxima_cdf(selection, table, peaks, years)
        return self.generic(selection, table)

    def storms_table(self, selection, table, storms):
        """A row for each storm, numbered from 1: its start, its end, the
        centre of the step of its peak, and its peak."""
        f = self.wb.frame(self.ident, selection)
        self.compare(self.where(selection, table, "(every row)", "Storm"), str(len(table["rows"])), len(storms))
        for r, cells in enumerate(table["cells"]):
            storm = storms[r] if r < len(storms) else None
            where = self.where(selection, table, str(r + 1), "Storm")
            if table["rows"][r].strip() != str(r + 1):
                self.differences.append(self.difference(where, table["rows"][r], str(r + 1)))
            else:
                self.count_judged()
            first, last, peak, at = storm if storm else (None, None, math.nan, None)
            times = {"Storm Start": f.index[first] if storm else None,
                     "Storm End": f.index[last] + f.step if storm else None,
                     "Storm Peak": f.index[at] + f.step / 2 if storm else None}
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, str(r + 1), heading)
                if heading in times:
                    self.compare_time(where, cells[c], times[heading])
                elif heading.startswith("Peak Value"):
                    self.compare(where, cells[c], peak)
                else:
                    self.cannot_judge(table["kind"], heading, where, cells[c])

    def compare_time(self, where, text, time):
        """A time as the tables write it (the short date and the time of
        day), or blank where there is none."""
        model = "" if time is None else time.strftime(STORM_TIME_FORMAT)
        if text.strip() != model:
            self.differences.append(self.difference(where, text, model or "blank"))
        else:
            self.count_judged()

    def report_EXTREME_WIND_RESULTS(self, selection, table):
        """The report's results of its dataset's speed, of yearly periods
        and of the storms of the default threshold and separation."""
        if table["column"] not in self.wb.datasets[table["dataset"]].values:
            return self.generic(selection, table)
        self.ident = table["dataset"]
        peaks, _ = self.periodic_maxima(table["dataset"], table["column"], selection, DEFAULT_MONTHS)
        storms, _ = self.storms(table["dataset"], table["column"], selection)
        self.extreme_wind_results(selection, table, len(peaks), len(storms))

    def extreme_wind_results(self, selection, table, fitted, storms=None, simple=None):
        """The 50-year speeds are fits; a periodic-maxima or storms row
        needs two peaks or more; the storms' speed of the Simple fit is
        worked out."""
        heading = table["headings"][0]
        for method, peaks in ((PERIODIC_MAXIMA, fitted), (INDEPENDENT_STORMS, storms)):
            if peaks is not None:
                listed = sum(row.strip() == method for row in table["rows"])
                self.compare_count(self.where(selection, table, method, "(rows)"), str(listed), 0,
                                   0 if peaks < 2 else 1)
        for r, row in enumerate(table["rows"]):
            where = self.where(selection, table, row, heading)
            if simple is not None and row.strip() == INDEPENDENT_STORMS:
                self.compare(where, table["cells"][r][0], simple_speed(simple, 50.0))
            else:
                self.cannot_judge(table["kind"], heading + " " + row, where, table["cells"][r][0])

    def return_periods(self, selection, table, fitted):
        for r, row in enumerate(table["rows"]):
            for c, heading in enumerate(table["headings"]):
                where, text = self.where(selection, table, str(r + 1), heading), table["cells"][r][c]
                if c == 0:
                    self.compare(where, text, RETURN_PERIODS[r] if r < len(RETURN_PERIODS) else math.nan)
                elif fitted < 2:
                    self.compare(where, text, math.nan)
                else:
                    self.cannot_judge(table["kind"], heading, where, text)

    def periodic_maxima_cdf(self, selection, table, peaks, years):
        headings, n, event = table["headings"], len(peaks), "Storm" if of_storms(table) else "Period"
        self.compare(self.where(selection, table, "(every row)", "Rank"), str(len(table["rows"])), n)
        written = any(text.strip() for cells in table["cells"] for text in cells)
        ranked = sorted(peaks, reverse=True)
        simple = simple_gumbel(peaks, years) if of_simple_fit(table) else None
        for r, cells in enumerate(table["cells"]):
            single, annual = cdf_of_rank(r + 1, peaks, years) if r < n and years > 0 else (math.nan, math.nan)
            model = {f"CDF (%) Single {event}": single * 100, "CDF (%) Annualized": annual * 100,
                     "Plotting Positions Original": -math.log(-math.log(annual)) if 0 < annual < 1 else math.nan,
                     "Extreme Value (m/s)": ranked[r] if r < n else math.nan}
            if simple is not None and r < n:
                # The Simple fit's points are its reduced variates; its CDF
                # the fitted Gumbel's at each peak.
                scale, mode, variates = simple
                model["Plotting Positions Adjusted"] = variates[n - 1 - r]
                model["CDF (%) Fitted"] = 100 * math.exp(-math.exp(-(ranked[r] - mode) / scale))
            for c, heading in enumerate(headings):
                where = self.where(selection, table, str(r + 1), heading)
                if n < 2:
                    # Of fewer than two peaks the fit is not fitted.
                    self.compare(where, cells[c], math.nan)
                elif not written:
                    # The fit failed for a reason of its own method.
                    continue
                elif heading in model:
                    self.compare(where, cells[c], model[heading])
                else:
                    self.cannot_judge(table["kind"], heading, where, cells[c])

    def periods_table(self, selection, table, speed):
        """A row for each period, headed by its first (and last) month: its
        possible and valid steps, coverage and peak; a period of no possible
        step shows nothing."""
        periods, _ = self.periods_of_maxima(speed[0], speed[1], selection, periods_of(table))
        self.compare(self.where(selection, table, "(every row)", "Time Period"), str(len(table["rows"])),
                     len(periods))
        for r, cells in enumerate(table["cells"]):
            p = periods[r] if r < len(periods) else None
            if p is not None:
                first, last = (f"{sm.MONTHS[m.month - 1]} {m.year}" for m in (p["first"], p["last"]))
                heading = first if first == last else f"{first} to {last}"
                if table["rows"][r].strip() != heading:
                    self.differences.append(self.difference(self.where(selection, table, str(r + 1), "Time Period"),
                                                            table["rows"][r], heading))
                else:
                    self.count_judged()
            shown = p is not None and p["possible"] > 0
            model = {"Possible Data Points": p["possible"] if shown else None,
                     "Valid Data Points": p["valid"] if shown else None,
                     "DCR (%)": p["coverage"] if shown else None,
                     "Peak Value": p["peak"] if shown and p["valid"] else None}
            for c, heading in enumerate(table["headings"]):
                key = next((k for k in model if heading.startswith(k)), None)
                where = self.where(selection, table, table["rows"][r], heading)
                if key is None:
                    self.cannot_judge(table["kind"], heading, where, cells[c])
                else:
                    self.compare(where, cells[c], model[key])

    def fit_histogram(self, selection, table):
        """The bins and densities of the fit's histogram."""
        for r, cells in enumerate(table["cells"]):
            for c, heading in enumerate(table["headings"]):
                self.cannot_judge(table["kind"], heading, self.where(selection, table, str(r + 1), heading), cells[c])

    def periodic_maxima_poe(self, selection, table, peaks, years):
        """A row for each peak, the largest first: the peak itself, one less
        the single-period and the annualized CDF of its rank (in percent);
        the fitted POE is the fit's."""
        headings, n, event = table["headings"], len(peaks), "Storm" if of_storms(table) else "Period"
        self.compare(self.where(selection, table, "(every row)", "(rows)"), str(len(table["rows"])), n)
        # A storms' fit may fail for a reason of its own method.
        failed = of_storms(table) and not any(text.strip() for cells in table["cells"] for text in cells)
        ranked = sorted(peaks, reverse=True)
        for r, cells in enumerate(table["cells"]):
            single, annual = cdf_of_rank(r + 1, peaks, years) if r < n and years > 0 else (math.nan, math.nan)
            model = {f"POE (%) Single {event}": (1 - single) * 100, "POE (%) Annualized": (1 - annual) * 100,
                     "Extreme Value": ranked[r] if r < n else math.nan}
            for c, heading in enumerate(headings):
                where = self.where(selection, table, str(r + 1), heading)
                key = next((k for k in model if heading.startswith(k)), None)
                if n < 2:
                    self.compare(where, cells[c], math.nan)
                elif failed:
                    continue
                elif key is not None:
                    self.compare(where, cells[c], model[key])
                else:
                    self.cannot_judge(table["kind"], heading, where, cells[c])
