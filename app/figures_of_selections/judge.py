#!/usr/bin/python3
"""Draws seeded selections over generated datasets, has the program write
the figures of its report tables and windows under each, and compares them
figure by figure with the pandas model of selection_model.py. Fails with
the seed, the selection and each figure that differs, each figure of a
count, a recovery, a coverage or a statistic it cannot judge, and each
known finding that no longer occurs.

Usage: judge.py --program <figures program> --folder <work folder>
                [--seed N] [--draws N] [--windows 0|1]
The seed (default 2401, or AEOLYTE_FIGURES_SEED) draws the selections; the
datasets are always those of make_datasets.py's own seed."""

import argparse
import json
import os
import random
import re
import subprocess
import sys

import numpy as np

# The source tree gets no compiled copies of the modules.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bin_edges as be  # noqa: E402
import make_datasets  # noqa: E402
import selection_model as sm  # noqa: E402
from air_density_figures import AirDensityFigures  # noqa: E402
from bin_edges import BinEdgesFigures  # noqa: E402
from comparison_displays_figures import ComparisonDisplays  # noqa: E402
from comparison_figures import ComparisonFigures  # noqa: E402
from concurrency_bounds import ConcurrencyBounds  # noqa: E402
from correlation_figures import CorrelationFigures  # noqa: E402
from data_coverage_figures import DataCoverageFigures  # noqa: E402
from diurnal_figures import DiurnalFigures  # noqa: E402
from extreme_winds_figures import ExtremeWindsFigures  # noqa: E402
from histogram_figures import HistogramFigures  # noqa: E402
from long_term_figures import LongTermFigures  # noqa: E402
from power_curve_validity_figures import PowerCurveValidityFigures  # noqa: E402
from in_situ_figures import InSituFigures  # noqa: E402
from inflow_angle_figures import InflowAngleFigures  # noqa: E402
from sensor_summary_figures import SensorSummaryFigures  # noqa: E402
from shear_figures import ShearFigures  # noqa: E402
from site_suitability_figures import SiteSuitabilityFigures  # noqa: E402
from tables_figures import TablesFigures  # noqa: E402
from tower_distortion_figures import TowerDistortionFigures  # noqa: E402
from turbine_spacing_figures import TurbineSpacingFigures  # noqa: E402
from turbulence_breakdown_figures import TurbulenceBreakdownFigures  # noqa: E402
from turbulence_figures import TurbulenceFigures  # noqa: E402
from wind_rose_figures import WindRoseFigures  # noqa: E402

FILES = [("mast", "mast.csv"), ("ref_hourly", "ref_hourly.csv"), ("lidar", "lidar.csv"),
         ("reanalysis", "reanalysis.csv")]
MONTHS = sm.MONTHS

# The differences the program still makes, each a test of a difference and
# the rule it breaks (KNOWN_FINDINGS below). A finding listed there that no
# longer occurs fails the entry.
KNOWN_FINDINGS = []

# Figures of a count or a statistic the model does not work out, by table
# kind and heading, each with its reason; every other such figure it cannot
# place fails the entry.
NOT_MODELLED = [
    (r"Data Coverage", r"Data Segments", "the model counts steps, not the runs they make"),
    (r"Diurnal Profile|Histogram", r"(?i)weibull", "a distribution's fits are not counts"),
    (r"Probability of Exceedence", r"(?i)distribution|percentile|actual|normal", "the exceedance levels are read "
     "off the annual means and their normal fit, not counts"),
    (r"Turbulence", r"(?i)category|height", "the IEC category is a class, the height the sensor's"),
    (r"Basic Site Suitability", r"(?i)vref|weibull", "the extreme speeds and the Weibull k are fits"),
    (r"Extreme Winds|EXTREME_WIND_RESULTS", r"(?i)^(vref|ve50)", "a 50-year speed is a Gumbel fit's (of periodic "
     "maxima or storm peaks under the preconditioning chosen or the exponent typed; the storms' Simple fit's is "
     "judged) or an EWTS II ratio of a Weibull fit's k"),
    (r"Extreme Winds", r"^Extreme Wind Speed|^Plotting Positions Adjusted|^CDF \(%\) Fitted|^Extreme Value \(.*\^",
     "a return period's speed, the adjusted plotting positions and the fitted CDF are the Gumbel fit's (of the "
     "Harris methods, by numerical moments of order statistics; the Simple method's are judged); a power of "
     "the peaks is the preconditioning's chosen or typed exponent"),
    (r"Extreme Winds", r"^POE \(%\) Fitted|^Bin Endpoints|^Actual PDF|^Fitted PDF", "the fitted POE is the Gumbel "
     "fit's, and the density table's bins and densities are the fit's own histogram"),
    (r"Tables list entry 'Workbook Statistical Summary'", r"^Direction Mean", "a direction's mean is a vector "
     "mean"),
    ("WIND_SHEAR_AND_SPEED_BY_HOUR", r"(?i)best-fit|exponent|roughness", "the shear is a fit over heights"),
    (r"Wind Shear (list entry '[^']*' choice '[^']*' )?list entry '(Aggregate profile - MoMM|Time series - (mean|median))'",
     r"^(Power law exponent|Surface roughness \(m\)|Displacement height \(m\))$", "the fits of a profile of means "
     "of monthly means and the mean or median of each step's fit are fits over heights; the displacement height is "
     "the frame's setting"),
    (r"(Wind Shear (list entry '[^']*' )*list entry 'direction sector - Valmerosa\*'|RSD Comparison list entry "
     r"'Shear by sector - Valmerosa')", r"^(All Selected Sensors |Two-Height Shear Parameters )?(Power Law Exponent|"
     r"Surface Roughness \(m\))", "the Valmerosa sectors' exponent and roughness are means of each step's fit over "
     "heights"),
    (r"Correlation", r" of unsure pairs$", "an r2 is of the pairs' values, no count: where a condition on a mean of "
     "several readings may keep or drop more steps by its rounding than every choice of them can be tried for, or "
     "two directions lie within rounding of 180 degrees apart, which pairs (or which unwrapping) it is of is not "
     "sure"),
    ("REVISE_SHEAR_MODEL_MODELED_SHEAR", r".*", "the modelled shear counts the steps its fit takes"),
    (r"Wind Shear", r" of unsure steps$", "a mean or fit of a bin whose readings lie on its edges in more groups than "
     "are tried, each of which the edges' rounding may put on either side: which steps it is of is not sure"),
    (r".*", r"(?i)mean of monthly means|momm|median|std|weibull|monthly average",
     "means of monthly means, medians, deviations and fits are not counts"),
    (r".*", r" IAV$", "the inter-annual variability is of the annual means' deviation over the mean of monthly "
     "means"),
    (r".*", r"(?i)shear exponent", "shear is a fit over heights"),
    (r".*", r"(?i)(time|direction) of peak", "the time and direction of the peak are no counts"),
    (r".*", r"(?i)\bdir\b.*\bmean\b|\bmean\b.*\bdir\b", "a direction's mean is a vector mean"),
]

# The least figures each report table kind and each registered window with
# a filter must have judged in a run, or the entry fails naming it: a table
# blanked or no longer read fails.
FLOOR = 10

# Kinds and windows that hold no figure the model counts on these files, or
# whose counts it does not make yet, each with its reason. Every other one
# the program registers is held to the floor.
WITHOUT_A_FLOOR = [
    (r"report table (DATASET_SUMMARY|WRA_DATASET_SUMMARY)$", "the site's properties and the period of record, "
     "no counts of steps"),
    (r"report table REVISE_SHEAR_MODEL_MODELED_SHEAR$", "fits (shear)"),
    (r"report table (MONTHLY_SELECTION_TABLE|LTA_MONTHLY_MEAN|LTA_VALIDATION_SPREADSHEET)$", "needs a long-term "
     "adjustment, which the workbook does not hold"),
    (r"window Representative Year$", "its tables are of the search the user starts, which the figures are not "
     "read after"),
]

FIGURE_WORDS = re.compile(r"(?i)possible|valid|data points|time ?steps|occurr|recovery|\bDRR\b|\bDCR\b|coverage|"
                          r"flagged|availability|\bmean\b|\bmin\b|\bmax\b|minimum|maximum|peak|average|^#$|count")


def not_modelled(kind, heading):
    return any(re.match(k, kind) and re.search(h, heading) for k, h, _ in NOT_MODELLED)


def parse_number(text):
    t = text.strip().replace(",", "").rstrip("%").strip()
    if re.fullmatch(r"[-+]?\d+(\.\d+)?", t):
        return float(t), (len(t.split(".")[1]) if "." in t else 0)
    return None


def subject_of(table):
    """What a table's figures are judged under: its report table kind or
    its window."""
    return ("report table " if table["source"] == "report" else "window ") + table["kind"]


class Judge(AirDensityFigures, ComparisonFigures, ConcurrencyBounds, CorrelationFigures, DataCoverageFigures,
            DiurnalFigures, ExtremeWindsFigures, HistogramFigures, InflowAngleFigures, InSituFigures, LongTermFigures,
            PowerCurveValidityFigures, SensorSummaryFigures, ShearFigures,
            SiteSuitabilityFigures, TablesFigures, TowerDistortionFigures, TurbineSpacingFigures, TurbulenceFigures,
            TurbulenceBreakdownFigures, WindRoseFigures, ComparisonDisplays, BinEdgesFigures):
    def __init__(self, workbook, datasets_json):
        self.wb = workbook
        self.labels = {}   # (dataset id, label) -> column id
        self.columns = {}  # dataset id -> [column ids], files' and calculated
        self.names = {}    # name or id -> dataset id
        for d in datasets_json:
            self.names[d["id"]] = d["id"]
            self.names[d["name"]] = d["id"]
            self.columns[d["id"]] = [c["id"] for c in d["columns"]]
            for c in d["columns"]:
                self.labels[(d["id"], c["label"])] = c["id"]
        self.differences = []
        self.unjudged = []
        self.selection = self.kind = self.ident = None
        self.subject = None  # the report table kind or the window a figure is of
        self.judged = 0
        self.explained = 0  # figures given up for a reason NOT_MODELLED gives
        self.judged_of = {}  # subject -> figures judged
        self.required = []  # the subjects the registries hold

    # --- comparing one figure ---

    def count_judged(self):
        self.judged += 1
        self.judged_of[self.subject] = self.judged_of.get(self.subject, 0) + 1

    def compare(self, where, text, model):
        number = parse_number(text)
        if sm.is_nan(model):
            if text.strip() not in ("", "-", "n/a", "N/A", "unknown"):
                self.differences.append(self.difference(where, text, "blank (nothing to count)"))
            self.count_judged()
            return
        if number is None:
            self.differences.append(self.difference(where, text, f"{model:.6g}"))
            self.count_judged()
            return
        value, decimals = number
        # A figure shown whole is a count or rounded to one: exact to its
        # last digit. One of decimals may differ by its rounding and by the
        # single precision of the readings it is worked out from.
        tolerance = 0.5 * 10 ** -decimals + (1e-5 * abs(model) if decimals else 0.0) + 1e-9
        if abs(value - model) > tolerance:
            shown = f"{model:.{max(decimals, 0)}f}" if decimals else f"{model:.0f}" if model == int(model) else f"{model:.4f}"
            self.differences.append(self.difference(where, text, shown))
        self.count_judged()

    def averaged(self, ident, selection):
        """Whether the column is read as means of its steps on a coarser grid."""
        return self.wb.reads_on_another_grid(ident, selection) and \
            self.wb.condition_grid(selection) > self.wb.datasets[ident].minutes

    def compare_count(self, where, text, least, most):
        """A count the model knows to lie between two bounds."""
        if least == most:
            return self.compare(where, text, least)
        number = parse_number(text)
        if number is None or not least <= number[0] <= most:
            self.differences.append(self.difference(where, text, f"{least} to {most}"))
        self.count_judged()

    def compare_between(self, where, text, low, high):
        """A figure the model knows to lie between two values (as shown,
        within the rounding of its last digit)."""
        number = parse_number(text)
        if number is None:
            return self.compare(where, text, low)
        value, decimals = number
        tolerance = 0.5 * 10 ** -decimals + 1e-9
        if not low - tolerance <= value <= high + tolerance:
            self.differences.append(self.difference(where, text, f"{low:.6g} to {high:.6g}"))
        self.count_judged()

    def difference(self, where, engine, model):
        return {"where": where, "engine": engine, "model": model, "selection": self.selection, "kind": self.kind,
                "dataset": self.ident}

    def cannot_judge(self, kind, heading, where, text):
        if text.strip() == "":
            return
        if not_modelled(kind, heading):
            self.explained += 1
            return
        self.unjudged.append((where, text))

    # --- one column's figures over a period ---

    def column_figures(self, ident, column, selection, year=None, month=None, possible=None):
        self.ident = ident
        d = self.wb.frame(ident, selection)
        period = sm.in_period(d, year, month)
        keep = (self.wb.possible(ident, selection) if possible is None else possible) & period
        calculated = column not in d.values
        out = {"possible": int(keep.sum())}
        if calculated:
            return self.calculated_figures(ident, column, selection, keep, year, month, out)
        valid = self.wb.valid(ident, column, selection, keep)
        stats = sm.statistics(d.values[column][valid])
        out.update(valid=stats["count"], missing=out["possible"] - stats["count"],
                   drr=sm.share(stats["count"], out["possible"]), mean=stats["mean"], min=stats["min"], max=stats["max"])
        if column.startswith("Dir"):
            del out["mean"]
        if year is not None:
            # Beside a count of no possible step a share is of nothing.
            out["dcr"] = sm.share(stats["count"], sm.calendar_steps(d, year, month)) if out["possible"] else None
        return out

    def judge_cell(self, kind, where, heading, text, figures, key):
        if not_modelled(kind, heading):
            return
        if key is None:
            if FIGURE_WORDS.search(heading):
                self.cannot_judge(kind, heading, where, text)
            return
        if key not in figures:
            self.cannot_judge(kind, heading, where, text)
            return
        self.compare(where, text, figures[key])

    # --- the tables ---

    def table(self, selection, table):
        kind = table["kind"]
        if table["source"] == "report":
            handler = getattr(self, "report_" + kind, None)
        elif hasattr(self, "window_" + re.sub(r"\W", "_", kind)):
            handler = getattr(self, "window_" + re.sub(r"\W", "_", kind))
        elif kind == "RSD Comparison" and table["choice"] == "list entry 'Comparison test'":
            handler = self.rsd_comparison_test
        elif kind == "RSD Comparison" and table["choice"] == "list entry 'Shear by height comparison'":
            handler = self.rsd_shear_by_height
        elif kind == "RSD Comparison" and table["choice"] == "":
            handler = self.window_columns
        elif kind == "RSD Comparison" and self.rsd_display(table["choice"]):
            handler = self.rsd_display(table["choice"])
        elif kind == "Tables" and self.tables_table(table["choice"]):
            handler = self.tables_table(table["choice"])
        elif table["headings"] and all("~" in h for h in table["headings"]):
            handler = self.window_columns
        elif "Quantity of Data Data Points" in table["headings"]:
            handler = self.report_WORKBOOK_SUMMARY
        else:
            handler = None
        self.selection, self.kind, self.ident = selection, kind, None
        self.subject = subject_of(table)
        if table["source"] == "window" and table["choice"]:
            # A window's table is named by its kind and the choice that shows it.
            table = dict(table, kind=f"{kind} {table['choice']}")
        told = self.told()
        (handler or self.generic)(selection, table)
        self.concurrency_bounds(selection, table)
        if self.told() == told:
            self.passed_over(selection, table)

    def told(self):
        return self.judged, self.explained, len(self.unjudged), len(self.differences)

    def passed_over(self, selection, table):
        """A table of figures none of which was judged, found wrong or given
        up for a reason: its handler passed over it, which fails."""
        if any(re.match(pattern, self.subject) for pattern, _ in WITHOUT_A_FLOOR):
            return
        numbers = sum(parse_number(text) is not None for cells in table["cells"] for text in cells)
        if numbers:
            self.unjudged.append((self.where(selection, table, "(every row)", "(every column)"),
                                  f"{numbers} figures, none of them judged"))

    def where(self, selection, table, row, heading):
        source = table["dataset"] if table["source"] == "report" else \
            f"window {table['window']} grid {table['grid']}" + (f" {table['choice']}" if table["choice"] else "")
        return f"{selection['name']}: {table['source']} {table['kind']} of {source}, row '{row}', '{heading}'"

    def generic(self, selection, table):
        for r, row in enumerate(table["rows"]):
            for c, heading in enumerate(table["headings"]):
                text = table["cells"][r][c]
                both = heading + " " + row
                if FIGURE_WORDS.search(both) and parse_number(text) is not None:
                    self.cannot_judge(table["kind"], both, self.where(selection, table, row, heading), text)

    def shared_possible(self, idents, ident, selection, pairing=None):
        """A dataset's possible steps in a table of several datasets under
        concurrency across datasets: those in the part of the record every
        one of them spans, on the grid they are counted on together; of a
        comparison, on the grid of the dataset it pairs them on."""
        if pairing:
            d = self.wb.frame(ident, {"grid": pairing})
            possible = self.wb.possible_on_own_grid(ident, selection, pairing)
        else:
            selection = self.wb.counted_together(selection, idents)
            d = self.wb.frame(ident, selection)
            possible = self.wb.possible(ident, selection)
        start, end = self.wb.shared_span(idents)
        return possible & (d.index >= start) & (d.index + d.step <= end)

    def window_columns(self, selection, table):
        """A table of one column a heading ("dataset~label") and one figure a
        row: the sensor summaries (sensor_summary_figures)."""
        named = []
        for heading in table["headings"]:
            name, label = heading.split("~", 1)
            ident = self.names.get(name)
            named.append((ident, self.by_label(ident, label) if ident else None))
        idents = sorted({i for i, _ in named if i})
        if len(idents) > 1 and selection.get("concurrency"):
            return self.concurrent_sensor_summary(selection, table, named)
        for c, heading in enumerate(table["headings"]):
            ident, column = named[c]
            figures = self.column_figures(ident, column, selection) if column else {}
            power = self.power_density_rows(ident, column, selection)
            sensor = self.sensor_figures(ident, column, selection)
            for r, row in enumerate(table["rows"]):
                where = self.where(selection, table, row, heading)
                if self.judge_sensor_row(where, row, table["cells"][r][c], sensor):
                    continue
                if row.strip() in power:
                    self.compare(where, table["cells"][r][c], power[row.strip()])
                    continue
                self.judge_cell(table["kind"], where, row + " " + heading, table["cells"][r][c], figures,
                                self.key_of(row))

    def figures_of_headings(self, table):
        """Each heading "dataset~label Figure" as (dataset, column, figure)."""
        out = []
        for heading in table["headings"]:
            m = re.match(r"(\S+)~(.+?) (Mean \([^)]*\)|Time Steps|Occurrences|Frequency \(%\))$", heading)
            ident = self.names.get(m.group(1)) if m else None
            out.append((ident, self.by_label(ident, m.group(2)) if ident else None, m.group(3) if m else None))
        return out

    def window_Histogram(self, selection, table):
        """Each dataset's valid values counted in bins by period, by the bins
        of two columns, or by the bins of each column."""
        if table["headings"] and all(h.startswith("Occurrences ") for h in table["headings"]):
            return self.histogram_by_period(selection, table)
        if table["headings"] and all(re.search(r"\((Occurrences|Frequency \(%\))\) ", h) for h in table["headings"]):
            return self.histogram_of_two_columns(selection, table)
        if table["headings"] and re.fullmatch(r"Bin Endpoints( \(.*\))? Lower", table["headings"][0]):
            return self.histogram_of_bins(selection, table)
        return self.generic(selection, table)

    def histogram_by_period(self, selection, table):
        """The chosen column's valid values in bins ("a to b", a row each) by
        month or hour of the day (a column each, "All" the whole)."""
        if len(table["columns"]) != 1:
            return self.generic(selection, table)
        ident, column = table["columns"][0].split("~", 1)
        times, read = self.wb.read_on_selection_grid(ident, column, selection)
        averaged = self.averaged(ident, selection)
        bins = [re.fullmatch(r"(-?[\d.]+) to (-?[\d.]+)", row.strip()) for row in table["rows"]]
        ends = [(parse_number(b.group(1)), parse_number(b.group(2))) if b else (None, None) for b in bins]
        # Every period is counted in the bins of all of them.
        edges = self.edges_of_settings(read, *be.FREQUENCY_BY_BIN, ends)
        bounds = be.bin_bounds(read, edges, averaged)
        self.ident = ident
        shown = self.shown_bins(ends, edges,
                                lambda r, what: self.where(selection, table, table["rows"][r], what))
        for c, heading in enumerate(table["headings"]):
            period = heading[len("Occurrences "):]
            keep = np.ones(len(times), dtype=bool)
            if period in MONTHS:
                keep &= times.month == MONTHS.index(period) + 1
            elif re.fullmatch(r"\d\d:00 - \d\d:00", period):
                keep &= times.hour == int(period[:2])
            elif period != "All":
                keep = None
            for r, row in enumerate(table["rows"]):
                where = self.where(selection, table, row, heading)
                if keep is not None and row.strip() == "All":
                    self.compare(where, table["cells"][r][c], int(keep.sum()))
                    continue
                if keep is None or r not in shown:
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                surely, maybe = be.in_bin(bounds, shown[r])
                self.compare_count(where, table["cells"][r][c], int((keep & surely).sum()), int((keep & maybe).sum()))

    # The least coverage of a year whose annual mean the probability of
    # exceedence takes, by the preference's default.
    LEAST_ANNUAL_COVERAGE = 90.0
    # The fewest and the most bins of the histogram of annual means.
    ANNUAL_MEANS_BINS = (10, 20)

    def window_Probability_of_Exceedence(self, selection, table):
        """The chosen column's valid steps, coverage and mean by year."""
        if len(table["columns"]) == 1 and len(table["headings"]) == 4 and \
                re.fullmatch(r"Bin Endpoints.* Lower", table["headings"][0]):
            return self.annual_means_by_bin(selection, table)
        if table["headings"] != ["Time Steps", "Data Coverage (%)", "Mean (m/s)"] or len(table["columns"]) != 1:
            return self.generic(selection, table)
        ident, column = table["columns"][0].split("~", 1)
        for r, row in enumerate(table["rows"]):
            year = int(row) if re.fullmatch(r"\d{4}", row.strip()) else None
            figures = self.column_figures(ident, column, selection, year) if year else {}
            for c, heading in enumerate(table["headings"]):
                key = {"Time Steps": "valid", "Data Coverage (%)": "dcr", "Mean (m/s)": "mean"}[heading]
                self.judge_cell(table["kind"], self.where(selection, table, row, heading), heading,
                                table["cells"][r][c], figures, key)

    def annual_means_by_bin(self, selection, table):
        """The annual means of the years of at least the least coverage, in
        10 to 20 automatic bins over them (bin_edges.py; none of no such
        year), each shown end judged: their number over all bins and the
        number and share of each bin."""
        ident, column = table["columns"][0].split("~", 1)
        self.ident = ident
        d = self.wb.frame(ident, selection)
        means = []
        for year in sorted(set(d.index.year)):
            figures = self.column_figures(ident, column, selection, year)
            if figures.get("dcr") is not None and figures["dcr"] >= self.LEAST_ANNUAL_COVERAGE:
                means.append(figures["mean"])
        means = np.array(means, dtype="float32")
        ends = [(parse_number(cells[0]), parse_number(cells[1])) for cells in table["cells"]]
        # No year of enough coverage makes no bins (docs/departures.md).
        edges = be.edges_of_values(means, *self.ANNUAL_MEANS_BINS) if len(means) else np.zeros(0, "float32")
        # A mean worked out in single precision may lie on either side of
        # an edge within its rounding.
        bounds = be.bin_bounds(means, edges, averaged=True)
        shown = self.shown_bins(ends, edges, self.bin_row(selection, table))
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            for c in (2, 3):
                where = self.where(selection, table, cells[0] or row, table["headings"][c])
                if cells[0].strip() == "All bins":
                    self.compare(where, cells[c], len(means) if c == 2 else sm.share(len(means), len(means)))
                    continue
                if r not in shown:
                    continue  # the mean of the distribution is no count
                counts = tuple(int(m.sum()) for m in be.in_bin(bounds, shown[r]))
                if c == 2:
                    self.compare_count(where, cells[c], *counts)
                elif counts[0] == counts[1]:
                    self.compare(where, cells[c], sm.share(counts[0], len(means)))

    def direction(self, ident):
        return next((c for c in self.wb.datasets[ident].values if c.startswith("Dir")), None)

    def primary_columns(self, ident):
        """The dataset's primary column of each kind it has (speed,
        direction, temperature, pressure, humidity, vertical speed): of
        several, the one nearest the target height of 100 m."""
        d = self.wb.datasets[ident]
        out = []
        for kind in ("Spd", "Dir", "T", sm.BAROMETER, "RH", "VWS"):
            of_kind = [c for c in d.values if sm.of_kind(kind, c)]
            if of_kind:
                out.append(min(of_kind, key=lambda c: abs(sm.height(c) - 100)))
        return out

    @staticmethod
    def key_of(heading):
        h = heading.lower()
        for pattern, key in ((r"possible", "possible"), (r"invalid|missing", "missing"), (r"valid", "valid"), (r"\bdrr\b|recovery", "drr"),
                             (r"\bdcr\b|coverage", "dcr"), (r"\bmean\b(?!.*normalized)", "mean"),
                             (r"\bmin\b|minimum", "min"), (r"\bmax\b|maximum|peak", "max")):
            if re.search(pattern, h):
                return key
        return None

    @staticmethod
    def number_of(text):
        return parse_number(text)

    def by_label(self, ident, label):
        return self.labels.get((ident, label.strip()))

    def report_DATA_COLUMN_SUMMARY(self, selection, table):
        ident = table["dataset"]
        for r, row in enumerate(table["rows"]):
            column = self.by_label(ident, table["cells"][r][0])
            figures = self.column_figures(ident, column, selection) if column else {}
            for c, heading in enumerate(table["headings"]):
                if heading.startswith("Data Column Properties"):
                    continue
                self.judge_cell(table["kind"], self.where(selection, table, table["cells"][r][0], heading),
                                heading + " " + table["cells"][r][0], table["cells"][r][c], figures,
                                self.key_of(heading))

    def period_of(self, cells, headings):
        """(year, month, is the whole) of a row of a table by period."""
        year = month = None
        first = cells[0].strip()
        if first.lower() in ("all data", "all"):
            return None, None, True
        if re.fullmatch(r"\d{4}", first):
            year = int(first)
        if len(headings) > 1 and headings[1] == "Month" and cells[1].strip() in MONTHS:
            month = MONTHS.index(cells[1].strip()) + 1
        return year, month, year is not None

    def report_STATISTICS_BY_MONTH(self, selection, table):
        ident = table["dataset"]
        column = table["column"]
        d = self.wb.frame(ident, selection)
        # The whole's coverage is of the calendar steps of the table's periods.
        calendar = 0
        for r, row in enumerate(table["rows"]):
            year, month, known = self.period_of(table["cells"][r], table["headings"])
            if year is not None:
                calendar += sm.calendar_steps(d, year, month)
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            if cells[0].strip().lower() == "mean of monthly means":
                continue
            year, month, known = self.period_of(cells, table["headings"])
            figures = self.column_figures(ident, column, selection, year, month) if known else {}
            if known and year is None and "valid" in figures:
                figures["dcr"] = sm.share(figures["valid"], calendar) if figures["possible"] else None
            for c, heading in enumerate(table["headings"]):
                if heading in ("Year", "Month"):
                    continue
                self.judge_cell(table["kind"], self.where(selection, table, " ".join(cells[:2]), heading),
                                heading + " " + column, cells[c], figures, self.key_of(heading))

    report_STATISTICS_BY_YEAR = report_STATISTICS_BY_MONTH

    def flag_count(self, ident, column, flag, selection, year=None, month=None):
        self.ident = ident
        d = self.wb.datasets[ident]
        if column not in d.values:
            return self.calculated_flag_count(ident, column, flag, selection, year, month)
        return int((self.wb.flagged(ident, column, flag, selection) & sm.in_period(d, year, month)).sum())

    @staticmethod
    def flag_of(heading):
        m = re.fullmatch(r"Time Steps Flagged As ?(.*)", heading)
        if not m:
            return None
        return m.group(1).strip() or sm.UNFLAGGED

    def report_FLAG_STATISTICS(self, selection, table):
        ident = table["dataset"]
        for r, row in enumerate(table["rows"]):
            label = table["cells"][r][0]
            column = self.by_label(ident, label)
            for c, heading in enumerate(table["headings"][1:], start=1):
                flag = self.flag_of(heading)
                where = self.where(selection, table, label, heading)
                if flag is None or column is None:
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                model = self.flag_count(ident, column, flag, selection)
                if model is None:
                    self.cannot_judge(table["kind"], label, where, table["cells"][r][c])
                    continue
                self.compare(where, table["cells"][r][c], model)

    def report_FLAG_STATISTICS_BY_MONTH(self, selection, table):
        ident = table["dataset"]
        column = table["column"]
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            year, month, known = self.period_of(cells, table["headings"])
            for c, heading in enumerate(table["headings"]):
                if heading in ("Year", "Month"):
                    continue
                flag = self.flag_of(heading)
                where = self.where(selection, table, " ".join(cells[:2]), heading)
                if flag is None or not known:
                    self.cannot_judge(table["kind"], heading, where, cells[c])
                    continue
                self.compare(where, cells[c], self.flag_count(ident, column, flag, selection, year, month))

    report_FLAG_STATISTICS_BY_YEAR = report_FLAG_STATISTICS_BY_MONTH

    def report_WIND_SPEED_SENSOR_SUMMARY(self, selection, table):
        ident = table["dataset"]
        for c, heading in enumerate(table["headings"]):
            column = self.by_label(ident, heading)
            figures = self.column_figures(ident, column, selection) if column else {}
            power = self.power_density_rows(ident, column, selection)
            sensor = self.sensor_figures(ident, column, selection)
            for r, row in enumerate(table["rows"]):
                if self.judge_sensor_row(self.where(selection, table, row, heading), row, table["cells"][r][c], sensor):
                    continue
                if row.strip() in power:
                    self.compare(self.where(selection, table, row, heading), table["cells"][r][c], power[row.strip()])
                    continue
                self.judge_cell(table["kind"], self.where(selection, table, row, heading), row + " " + heading,
                                table["cells"][r][c], figures, self.key_of(row))

    def report_MET_TOWER_SENSOR_SUMMARY(self, selection, table):
        ident = table["dataset"]
        for r, row in enumerate(table["rows"]):
            label = table["cells"][r][0]
            column = self.by_label(ident, label)
            figures = self.column_figures(ident, column, selection) if column else {}
            for c, heading in enumerate(table["headings"]):
                if heading in ("Stream Name", "Height (m)", "Monthly Average Units"):
                    continue
                self.judge_cell(table["kind"], self.where(selection, table, label, heading), heading + " " + label,
                                table["cells"][r][c], figures, "drr" if "Recovery" in heading else None)

    def primary_speed(self, ident):
        return next((c for c in self.primary_columns(ident) if sm.of_kind("Spd", c)), None)

    def report_MET_TOWER_SUMMARY_STATISTICS(self, selection, table):
        for r, row in enumerate(table["rows"]):
            ident = self.names.get(row.strip())
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                column = None
                if ident and "Average Wind Speed" in heading:
                    column = self.primary_speed(ident)
                elif ident and "Temperature" in heading:
                    column = next((k for k in self.wb.datasets[ident].values if k.startswith("T")), None)
                elif ident and "Air Density" in heading:
                    column = "Air Density"
                if column is None:
                    if FIGURE_WORDS.search(heading):
                        self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                self.compare(where, table["cells"][r][c], self.column_figures(ident, column, selection)["mean"])

    def report_ENVIRONMENTAL_SUMMARY(self, selection, table):
        ident = table["dataset"]
        for r, row in enumerate(table["rows"]):
            prefix = {"Temperature": "T", "Pressure": sm.BAROMETER, "RH": "RH"}.get(row.split(" (")[0])
            column = next((k for k in self.wb.datasets[ident].values if prefix and re.fullmatch(prefix + r"\d+m", k)),
                          None)
            if row.split(" (")[0] == "Air Density":
                prefix, column = "", "Air Density"
            figures = self.column_figures(ident, column, selection) if column else {}
            for c, heading in enumerate(table["headings"]):
                where, text = self.where(selection, table, row, heading), table["cells"][r][c]
                if prefix is None:
                    self.cannot_judge(table["kind"], heading + " " + row, where, text)
                elif column is None:
                    # Of a dataset with no such column there is nothing to show.
                    self.compare(where, text, None)
                elif not heading.startswith("Height"):
                    self.judge_cell(table["kind"], where, heading + " " + row, text, figures, self.key_of(heading))

    def report_EXTREME_WIND_OBSERVATIONS(self, selection, table):
        self.extreme_wind_observations(selection, table, table["dataset"], table["column"], self.judge_cell)

    def window_Extreme_Winds(self, selection, table):
        """The window's observations, the same figures as the report's, and
        its tables of periodic maxima and results."""
        if table["headings"] != ["Observed Value"]:
            return self.extreme_winds_method_table(selection, table)
        if len(table["columns"]) != 1:
            return self.generic(selection, table)
        ident, column = table["columns"][0].split("~", 1)

        def judge(kind, where, heading, text, figures, key):
            if key in figures:
                self.compare(where, text, figures[key])
        self.extreme_wind_observations(selection, table, ident, column, judge)

    def extreme_wind_observations(self, selection, table, ident, column, judge):
        """The mean and the peak of the column's valid values as read on
        the selection's grid."""
        self.ident = ident
        figures = {}
        if column in self.wb.datasets[ident].values:
            stats = sm.statistics(self.wb.read_on_selection_grid(ident, column, selection)[1])
            figures = {"mean": stats["mean"], "max": stats["max"]}
        for r, row in enumerate(table["rows"]):
            key = {"Mean wind speed (m/s)": "mean", "Peak wind speed (m/s)": "max"}.get(row.strip())
            judge(table["kind"], self.where(selection, table, row, "Observed Value"), row, table["cells"][r][0],
                  figures, key)

    def report_WORKBOOK_SUMMARY(self, selection, table):
        total = 0
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            c = table["headings"].index("Quantity of Data Data Points")
            where = self.where(selection, table, cells[0] or row, "Quantity of Data Data Points")
            ident = self.names.get(cells[0].strip())
            if ident:
                values = self.wb.datasets[ident].n * len(self.columns[ident])
                total += values
                self.compare(where, cells[c], values)
            elif "Totals" in " ".join(cells):
                self.compare(where, cells[c], total)

    def window_Long_Term_Patterns(self, selection, table):
        """The annual and monthly means tables, the monthly profile, the
        reference periods and the trends."""
        if table["choice"] == "list entry 'Reference periods'":
            return self.long_term_reference_periods(selection, table)
        if table["choice"] == "list entry 'Long term trends'":
            return self.long_term_trends(selection, table)
        # An annual table of no year holds "All" alone: a monthly one a month.
        if any(re.fullmatch(r"\d{4} \w{3}", r) for r in table["rows"]) and \
                all(re.fullmatch(r"\d{4} \w{3}|All", r) for r in table["rows"]):
            return self.long_term_monthly(selection, table)
        if table["headings"] and all(re.fullmatch(r"Mean.* \w{3}", h) for h in table["headings"]):
            return self.long_term_profile(selection, table)
        if table["rows"] and all(re.fullmatch(r"\d{4}|All|IAV", r) for r in table["rows"]):
            return self.long_term_annual(selection, table, table["datasets"])
        return self.generic(selection, table)

    def report_LTP_ANNUAL_MEAN_WIND_SPEED(self, selection, table):
        # The report's table is of the workbook's datasets.
        self.long_term_annual(selection, table, list(self.wb.datasets))


# --- drawing the selections ---

def read_on_grid(wb, dataset, column, grid):
    d = wb.datasets[grid]
    return wb.resampled(wb.datasets[dataset], column, d.minutes, d.index)


def condition(wb, rnd, dataset, column, grid, low=None, high=None, on_readings=False):
    """A value condition on the column read on the grid's dataset's steps.
    On its own grid a drawn condition may put either limit, or both, exactly
    on a reading (in single precision, as the program reads both), so that
    a fault at either end of the range shows; a limit on a mean of several
    steps could tip either way by the rounding of the mean, and is drawn
    where no value lies near."""
    values = read_on_grid(wb, dataset, column, grid)
    values = values[~np.isnan(values)]
    drawn = low is None
    if drawn:
        q = sorted(rnd.uniform(0.1, 0.9) for _ in range(2))
        low, high = (float(np.quantile(values, q[0])), float(np.quantile(values, q[1])))
    readings = np.unique(values.astype("float32"))
    if on_readings and wb.datasets[dataset].minutes == wb.datasets[grid].minutes and len(readings) > 2:
        ends = on_readings if on_readings in ("from", "to", "both") else rnd.choice(["from", "to", "both"])
        # A direction of a dataset coarser than the finest is read again on
        # the finer grid (the reference periods count on the first dataset's),
        # each step a vector mean of its speed's components worked out in
        # single precision, which may tip a limit on a reading either way.
        if column.startswith("Dir") and wb.datasets[dataset].minutes > min(d.minutes for d in wb.datasets.values()):
            ends = None
        if ends in ("from", "both"):
            low = float(readings[np.searchsorted(readings, np.float32(low))])
        if ends in ("to", "both"):
            high = float(readings[min(np.searchsorted(readings, np.float32(high)), len(readings) - 1)])
        if ends and low < high:
            return {"dataset": dataset, "column": column, "from": low, "to": high}
    # Limits no reading lies near, so that single precision cannot tip one;
    # five decimals, more digits than a filter panel shows, so that a window
    # that reads a limit back rounded is caught.
    for _ in range(100):
        if np.min(np.abs(values - low)) > 0.002 and np.min(np.abs(values - high)) > 0.002:
            break
        low, high = low + 0.00137, high + 0.00171
    return {"dataset": dataset, "column": column, "from": round(low, 5), "to": round(high, 5)}


# The share of drawn selections copied under a condition on a vertical speed,
# and under one on a pressure.
VERTICAL_CONDITIONS = 0.25
PRESSURE_CONDITIONS = 0.25


def draw_selections(wb, seed, draws):
    rnd = random.Random(seed)
    grids = ["mast", "ref_hourly"]
    # The cases that once failed: a condition on another dataset's speed read
    # on the hourly grid; flag counts under a condition on a column the flag
    # does not touch, on either grid; the lidar beside the long mast under
    # concurrency; a flag selection under another dataset's condition; a
    # condition on the hourly grid under concurrency across datasets.
    out = [
        {"name": "whole record"},
        {"name": "the reference's 50 m speed 5-9 m/s on the hourly grid",
         "conditions": [condition(wb, rnd, "ref_hourly", "Spd50m", "ref_hourly", 5.0, 9.0)], "grid": "ref_hourly"},
        {"name": "the reference's 50 m speed 5-9 m/s on the mast's grid",
         "conditions": [condition(wb, rnd, "ref_hourly", "Spd50m", "mast", 5.0, 9.0)], "grid": "mast"},
        {"name": "the lidar's 40 m speed 5-9 m/s on its own grid",
         "conditions": [condition(wb, rnd, "lidar", "Spd40m", "ref_hourly", 5.0, 9.0)], "grid": "ref_hourly"},
        {"name": "the mast's 80 m speed 5-9 m/s on its grid",
         "conditions": [condition(wb, rnd, "mast", "Spd80m", "mast", 5.0, 9.0)], "grid": "mast"},
        {"name": "the mast's 80 m speed from a reading to a reading on its grid",
         "conditions": [condition(wb, rnd, "mast", "Spd80m", "mast", 5.0, 9.0, on_readings="both")], "grid": "mast"},
        {"name": "concurrency across datasets", "concurrency": True},
        {"name": "icing alone", "flags": {"selected": ["Icing"]}},
        {"name": "icing under the reference's temperature 2-4 C on the hourly grid",
         "conditions": [condition(wb, rnd, "ref_hourly", "T2m", "ref_hourly", 2.0, 4.0)], "grid": "ref_hourly",
         "flags": {"selected": ["Icing"]}},
        {"name": "a flag no column carries under the mast's temperature 4-4.6 C on its grid",
         "conditions": [condition(wb, rnd, "mast", "T2m", "mast", 4.0, 4.6)], "grid": "mast",
         "flags": {"selected": ["No such flag"]}},
        {"name": "concurrency across datasets under the reference's 50 m speed 5-9 m/s on the hourly grid",
         "conditions": [condition(wb, rnd, "ref_hourly", "Spd50m", "ref_hourly", 5.0, 9.0)], "grid": "ref_hourly",
         "concurrency": True},
    ]
    # A condition on a vertical speed is drawn from a stream of its own into
    # a copy of a drawn selection, at a rate, so that a seed draws the
    # selections it drew before the mast held one; so is one on a pressure.
    columns = [(i, c) for i, d in wb.datasets.items() for c in d.values
               if c not in d.calculated and not sm.of_kind("VWS", c) and not sm.of_kind(sm.BAROMETER, c)
               and i != "reanalysis"]
    vertical_columns = [(i, c) for i, d in wb.datasets.items() for c in d.values
                        if c not in d.calculated and sm.of_kind("VWS", c)]
    vertical = random.Random(f"{seed} vertical speed")
    barometers = [(i, c) for i, d in wb.datasets.items() for c in d.values if sm.of_kind(sm.BAROMETER, c)]
    pressure = random.Random(f"{seed} pressure")
    flag_choices = [None, None, {"selected": ["Icing"]}, {"selected": [sm.UNFLAGGED]},
                    {"selected": ["Suspect", sm.UNFLAGGED]}, {"selected": ["Icing", "Suspect"]},
                    {"selected": ["No such flag"]}]
    for k in range(draws):
        s = {"name": f"draw {k}"}
        conditions = []
        grid = rnd.choice(grids)
        for _ in range(rnd.choice([0, 1, 1, 2])):
            dataset, column = rnd.choice(columns)
            # A direction read on a coarser grid is the vector mean of its
            # speed's components, which the model does not work out.
            while column.startswith("Dir") and wb.datasets[dataset].minutes < wb.datasets[grid].minutes:
                dataset, column = rnd.choice(columns)
            conditions.append(condition(wb, rnd, dataset, column, grid, on_readings=rnd.random() < 0.6))
        if conditions:
            s["conditions"] = conditions
            s["grid"] = grid
        flags = rnd.choice(flag_choices)
        if flags:
            s["flags"] = flags
        if rnd.random() < 0.4:
            day = rnd.randrange(0, 120)
            start = np.datetime64("2018-12-15") + np.timedelta64(day, "D")
            s["period"] = {"from": str(start) + "T00:00:00",
                           "to": str(start + np.timedelta64(rnd.randrange(3, 60), "D")) + "T00:00:00"}
        if rnd.random() < 0.3:
            s["concurrency"] = True
        out.append(s)
        if vertical_columns and vertical.random() < VERTICAL_CONDITIONS:
            dataset, column = vertical.choice(vertical_columns)
            out.append(dict(s, name=s["name"] + " under a vertical speed", grid=grid, conditions=conditions + [
                condition(wb, vertical, dataset, column, grid, on_readings=vertical.random() < 0.6)]))
        if barometers and pressure.random() < PRESSURE_CONDITIONS:
            dataset, column = pressure.choice(barometers)
            out.append(dict(s, name=s["name"] + " under a pressure", grid=grid, conditions=conditions + [
                condition(wb, pressure, dataset, column, grid, on_readings=pressure.random() < 0.6)]))
    # The reanalysis's own grid and a period of several years, drawn from a
    # stream of their own so that a seed draws the selections it drew before
    # the workbook held the reanalysis.
    years = random.Random(f"{seed} several years")
    start = np.datetime64("2017-01-01") + np.timedelta64(years.randrange(0, 300), "D")
    out += [
        {"name": "the reanalysis's 100 m speed on its own grid", "grid": "reanalysis",
         "conditions": [condition(wb, years, "reanalysis", "Spd100m", "reanalysis", on_readings=True)]},
        {"name": "a period of several years", "flags": years.choice(flag_choices[2:]),
         "period": {"from": str(start) + "T00:00:00",
                    "to": str(start + np.timedelta64(years.randrange(500, 800), "D")) + "T00:00:00"}},
    ]
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--seed", type=int, default=int(os.environ.get("AEOLYTE_FIGURES_SEED", "2401")))
    parser.add_argument("--draws", type=int, default=int(os.environ.get("AEOLYTE_FIGURES_DRAWS", "8")))
    parser.add_argument("--windows", default=os.environ.get("AEOLYTE_FIGURES_WINDOWS", "1"))
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    sys.argv = ["make_datasets.py", args.folder]
    make_datasets.main()
    wb = sm.Workbook(args.folder, FILES)
    selections = draw_selections(wb, args.seed, args.draws)
    with open(os.path.join(args.folder, "selections.json"), "w") as f:
        json.dump(selections, f, indent=1)
    out = os.path.join(args.folder, "figures.json")
    env = dict(os.environ, AEOLYTE_FIGURES_DATA=args.folder, AEOLYTE_FIGURES_OUT=out, QT_QPA_PLATFORM="offscreen",
               AEOLYTE_FIGURES_WINDOWS=args.windows)
    run = subprocess.run([args.program], env=env, capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stdout[-4000:], run.stderr[-4000:])
        print(f"seed {args.seed}: the program failed ({run.returncode})")
        return 1
    with open(out) as f:
        figures = json.load(f)
    judge = Judge(wb, figures["datasets"])
    registries = figures["registries"]
    judge.required = [subject_of({"source": "report", "kind": k}) for k in registries["reportKinds"]] + \
        [subject_of({"source": "window", "kind": w["title"]}) for w in registries["windows"] if w["filtered"] and w["tables"]]
    by_name = {s["name"]: s for s in selections}
    for each in figures["selections"]:
        for table in each["tables"]:
            judge.table(by_name[each["name"]], table)
    if os.environ.get("AEOLYTE_FIGURES_DIFFERENCES"):
        with open(os.environ["AEOLYTE_FIGURES_DIFFERENCES"], "w") as f:
            json.dump(judge.differences, f, indent=0)
    return report(args.seed, selections, judge)


def report(seed, selections, judge):
    failed = False
    seen = set()
    for each in judge.differences:
        known = next((k for k, finding in enumerate(KNOWN_FINDINGS) if finding[0](each, judge)), None)
        if known is not None:
            seen.add(known)
            continue
        failed = True
        print(f"seed {seed}: {each['where']}: the program {each['engine']!r}, the model {each['model']}")
    for where, text in judge.unjudged:
        failed = True
        print(f"seed {seed}: {where}: {text!r} cannot be judged")
    for subject in judge.required:
        reason = next((r for pattern, r in WITHOUT_A_FLOOR if re.match(pattern, subject)), None)
        told = judge.judged_of.get(subject, 0)
        if reason is None and told < FLOOR:
            failed = True
            print(f"seed {seed}: {subject}: {told} figures judged, fewer than {FLOOR}: a table of it is blank, "
                  f"not written or not read")
        elif reason is not None and told >= FLOOR:
            failed = True
            print(f"seed {seed}: {subject}: {told} figures judged, said to hold none ('{reason}'): take it off the "
                  f"list")
    for k, (_, reason) in enumerate(KNOWN_FINDINGS):
        if k not in seen:
            failed = True
            print(f"seed {seed}: the known finding '{reason}' no longer occurs: take it off the list")
    for subject in sorted(judge.judged_of.keys() | set(judge.required)):
        print(f"seed {seed}: {subject}: {judge.judged_of.get(subject, 0)} figures judged")
    print(f"seed {seed}: {len(selections)} selections, {judge.judged} figures judged, "
          f"{len(judge.differences)} differ ({len(seen)} known findings), {len(judge.unjudged)} cannot be judged")
    if failed:
        print("selections:")
        for s in selections:
            print("  " + json.dumps(s))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
