"""The figures of the Tables window's tables, worked out from the files
with the model of selection_model.py (the program's code is not read here).

- Monthly Speed and DCR, Monthly Project Status and its legend read each
  dataset with its own flag rule and nothing of the selection (but, of the
  first, concurrency across datasets: the steps of the one chain of every
  dataset's primary speed a dataset's own steps overlap, a dataset coarser
  than the chain read on the chain's grid): a dataset's
  sensors of a kind (speed, direction, vertical speed, temperature,
  humidity, pressure) are the file's mean columns of it in the file's
  order, the legend naming the first, second... of each kind in its slots.
- Monthly Flag Application counts every step of the month the window
  shows, of no selection: a row for each such sensor (the kinds in that
  order) of each dataset one of whose columns carries a flag the
  calculations leave out; a cell the share of the month's steps on the
  dataset's grid at which the sensor carries the flag, blank at no more
  than 1e-8 %.
- Statistics by Bin describes one column's valid values under the
  selection in the bins of a column (here the same one): 20 to 50
  automatic bins over the bin column's values (bin_edges.py), each shown
  end judged; per bin (a mean worked out on a coarser grid within its
  rounding of an inner edge may lie in either bin, and of such a bin the
  count alone is judged) the count, mean,
  median (the sorted value at trunc(n x 50 / 100)), minimum, maximum,
  sample standard deviation (0 of fewer than two values) and its standard
  error (over the root of the count), none but the count of no value; of
  all bins and of all data, every valid value. Each key's steps are its own
  under the filter: concurrency across datasets asks nothing of them.
- Workbook Statistical Summary: a column a dataset; of its primary speed,
  direction and temperature (the file's first mean of each kind, the speed
  the highest) and of its air density (air_density_figures.py, at the
  temperature sensor's height) the height, the valid steps, the recovery
  and the mean (a direction's is a vector mean, not modelled) under the
  selection, and the
  distinct heights of each kind's mean columns ascending. Under concurrency
  across datasets each quantity's figures are of one chain: the steps, on
  the grid the datasets with such a column are counted on together, at
  which all of them are valid (a direction together with the speed it is
  read through), all of them possible and valid, the mean of the column's
  values read there.
"""

import re

import numpy as np

import bin_edges as be
import selection_model as sm


def bin_statistics(values):
    """The statistics by bin of the values (single precision readings)."""
    n = len(values)
    if n == 0:
        return {"count": 0}
    ordered = np.sort(np.asarray(values, dtype="float32"))
    sd = sm.sample_deviation(ordered)
    return {"count": n, "mean": float(np.mean(ordered.astype("float64"))),
            "median": sm.median_of_sorted(ordered), "min": float(ordered[0]),
            "max": float(ordered[-1]), "sd": sd, "se": sd / np.sqrt(n)}


class TablesFigures:
    """The judge's tables of the Tables window, by the name of the list
    entry that shows each."""

    TABLES = {"Monthly Speed and DCR": "monthly_speed_and_dcr", "Monthly Project Status": "monthly_project_status",
              "Monthly Project Status Legend": "monthly_project_status_legend",
              "Monthly Flag Application": "monthly_flag_application", "Statistics by Bin": "statistics_by_bin",
              "Workbook Statistical Summary": "workbook_statistical_summary"}

    # The sensor kinds of the monthly tables, by the names of their
    # headings, in the tables' order, and the prefix of the files' columns
    # of each kind.
    STATUS_KINDS = {"Wind Speed": "Spd", "Wind Direction": "Dir", "Vert WS": "VWS", "Temperature": "T",
                    "Humidity": "RH", "Pressure": sm.BAROMETER}

    def tables_table(self, choice):
        """The handler of the Tables window's table the choice shows."""
        m = re.fullmatch(r"list entry '(.+?)'(?: list entry '.+')?", choice or "")
        name = self.TABLES.get(m.group(1)) if m else None
        return getattr(self, name) if name else None

    def label_of(self, ident, column):
        return next((label for (i, label), c in self.labels.items() if i == ident and c == column), None)

    def sensors(self, ident, prefix):
        """The dataset's sensors of a kind, in the file's order."""
        return [k for k in self.wb.datasets[ident].values if sm.of_kind(prefix, k)]

    def monthly_speed_and_dcr(self, selection, table):
        """Each dataset's primary speed by month, over the twelve months
        ("Year Ending") and over its record ("Entire POR"): the mean (the
        first row of a dataset) and the coverage (the second). The table
        reads its dataset with the dataset's own flag rule and nothing else
        of the selection but concurrency across datasets: then only the
        steps of the chain every dataset's primary speed makes under it,
        each period's within the chain's span. The
        coverage is of the calendar's steps of a month and of the twelve
        months, of all the record's steps of the record, and blank where
        the record (within the chain's span) has no step in the period."""
        on_chain = self.speeds_chain(selection) if selection.get("concurrency") else {}
        periods = [re.search(r"(\d{4}) (\w{3})$", h) for h in table["headings"]]
        months = [(int(m.group(1)), sm.MONTHS.index(m.group(2)) + 1) for m in periods
                  if m and "Year Ending" not in m.string]
        seen = {}
        for r, row in enumerate(table["rows"]):
            name, _, label = row.strip().partition(" ")
            ident = self.names.get(name)
            column = self.by_label(ident, label) if ident else None
            key = "mean" if seen.setdefault(row, r) == r else "dcr"
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row + (" mean" if key == "mean" else " DCR"), heading)
                if column is None or not (periods[c] or heading.endswith("Entire POR")):
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                self.ident = ident
                d = on_chain[ident][2] if ident in on_chain else self.wb.datasets[ident]
                if heading.endswith("Entire POR"):
                    keep, possible = np.ones(d.n, dtype=bool), d.n
                elif "Year Ending" in heading:
                    keep = np.zeros(d.n, dtype=bool)
                    for year, month in months:
                        keep |= sm.in_period(d, year, month)
                    possible = sum(sm.calendar_steps(d, year, month) for year, month in months)
                else:
                    year, month = int(periods[c].group(1)), sm.MONTHS.index(periods[c].group(2)) + 1
                    keep = sm.in_period(d, year, month)
                    possible = sm.calendar_steps(d, year, month)
                holds = True
                if ident in on_chain:
                    # A period is counted over the span of the chain.
                    holds, span, _ = on_chain[ident]
                    keep = keep & span
                if d is self.wb.datasets[ident]:
                    valid = self.wb.valid(ident, column, {}, keep & holds)
                else:
                    # Read on the chain's grid: the chain took its flags in.
                    valid = keep & holds & ~np.isnan(d.values[column])
                stats = sm.statistics(d.values[column][valid])
                figure = stats["mean"] if key == "mean" else \
                    sm.share(stats["count"], possible) if keep.any() else None
                self.compare(where, table["cells"][r][c], figure)

    def speeds_chain(self, selection):
        """Of each dataset, the steps the one chain of every dataset's
        primary speed under the selection holds (on the grid they are
        counted on together), those within the chain's span, and the frame
        they are steps of: a dataset as fine as the chain or finer counts
        its own steps, one holding the chain where it overlaps a step of it
        (the dataset's steps within a chain's step are those the chain's
        mean of them holds); a coarser one is read on the chain's grid, its
        values held over the chain's steps."""
        keys = [(i, self.primary_speed(i)) for i in self.wb.datasets if self.primary_speed(i)]
        chain = self.wb.concurrent_steps(keys, selection).asi8
        together = self.wb.counted_together(selection, {i for i, _ in keys})
        length = self.wb.frame(keys[0][0], together).step.value
        out = {}
        for ident, _ in keys:
            d = self.wb.datasets[ident]
            if d.step.value > length:
                d = self.wb.frame(ident, together)
            starts = d.index.asi8
            holds = np.searchsorted(chain, starts + d.step.value) > \
                np.searchsorted(chain, starts - length, side="right")
            span = (starts + d.step.value > chain[0]) & (starts < chain[-1] + length) if len(chain) else \
                np.zeros(d.n, dtype=bool)
            out[ident] = (holds, span, d)
        return out

    def monthly_project_status(self, selection, table):
        """Each dataset's recovery of each of its sensors of a kind in the
        month (the kind's first, second... sensor in the file's order), and
        of all of them together in the month and in the twelve months ending
        with it; of the selection nothing is read, each dataset its own flag
        rule."""
        for r, row in enumerate(table["rows"]):
            ident = self.names.get(row.strip())
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                sensor = re.fullmatch(r"(\d{4}) (\w{3}) Data Recovery Rate \(%\) (.+) [A-Z]+(\d+)", heading)
                overall = re.fullmatch(r"Overall DRR \(%\) (?:(\d{4}) (\w{3}) to )?(\d{4}) (\w{3})", heading)
                if ident is None or not (sensor or overall):
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                self.ident = ident
                d = self.wb.datasets[ident]
                if sensor:
                    months = [(int(sensor.group(1)), sm.MONTHS.index(sensor.group(2)) + 1)]
                    prefix = self.STATUS_KINDS[sensor.group(3)]
                    of_kind = self.sensors(ident, prefix)
                    k = int(sensor.group(4)) - 1
                    columns = of_kind[k:k + 1]
                else:
                    last = (int(overall.group(3)), sm.MONTHS.index(overall.group(4)) + 1)
                    first = (int(overall.group(1)), sm.MONTHS.index(overall.group(2)) + 1) if overall.group(1) else last
                    months = [m for m in ((y, mo) for y in range(first[0], last[0] + 1) for mo in range(1, 13))
                              if first <= m <= last]
                    columns = [k for k in d.values
                               if any(sm.of_kind(p, k) for p in self.STATUS_KINDS.values())]
                keep = np.zeros(d.n, dtype=bool)
                for year, month in months:
                    keep |= sm.in_period(d, year, month)
                possible = int(keep.sum()) * len(columns)
                valid = sum(int(self.wb.valid(ident, k, {}, keep).sum()) for k in columns)
                self.compare(where, table["cells"][r][c], sm.share(valid, possible))

    def monthly_project_status_legend(self, selection, table):
        """The label of the column in each slot (the kind's first, second...
        sensor), blank where the dataset has none."""
        for r, row in enumerate(table["rows"]):
            ident = self.names.get(row.strip())
            for c, heading in enumerate(table["headings"]):
                slot = re.fullmatch(r"Data Columns (.+) [A-Z]+(\d+)", heading)
                if ident is None or not slot or slot.group(1) not in self.STATUS_KINDS:
                    self.judge_cell(table["kind"], self.where(selection, table, row, heading), heading,
                                    table["cells"][r][c], {}, None)
                    continue
                self.ident = ident
                of_kind = self.sensors(ident, self.STATUS_KINDS[slot.group(1)])
                k = int(slot.group(2)) - 1
                self.compare_text(self.where(selection, table, row, heading), table["cells"][r][c],
                                  self.label_of(ident, of_kind[k]) if k < len(of_kind) else "")

    def monthly_flag_application(self, selection, table):
        """The rows the month's table holds, then the share of each row's
        flagged steps of the month."""
        flags = [re.fullmatch(r"Application Ratio \(%\) per Flag for (\d{4}) (\w{3}) (.+)", h)
                 for h in table["headings"]]
        excluding = sorted({f for i in self.wb.datasets for per in self.wb.datasets[i].flags.values() for f in per
                            if f in sm.EXCLUDING_FLAGS})
        rows = []
        for ident, d in self.wb.datasets.items():
            if any(f in sm.EXCLUDING_FLAGS for per in d.flags.values() for f in per):
                name = next((n for n, i in self.names.items() if i == ident and n != ident), ident)
                rows += [f"{name} {self.label_of(ident, k)}" for p in self.STATUS_KINDS.values()
                         for k in self.sensors(ident, p)]
        self.ident = None
        self.compare_text(self.where(selection, table, "every row", "rows"),
                          "; ".join(r.strip() for r in table["rows"]), "; ".join(rows))
        self.compare_text(self.where(selection, table, "every flag", "headings"),
                          "; ".join(m.group(3) if m else h for m, h in zip(flags, table["headings"])),
                          "; ".join(excluding))
        for r, row in enumerate(table["rows"]):
            name, _, label = row.strip().partition(" ")
            ident = self.names.get(name)
            column = self.by_label(ident, label) if ident else None
            for c, heading in enumerate(table["headings"]):
                where = self.where(selection, table, row, heading)
                if column is None or not flags[c]:
                    self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                    continue
                self.ident = ident
                d = self.wb.datasets[ident]
                year, month = int(flags[c].group(1)), sm.MONTHS.index(flags[c].group(2)) + 1
                carried = d.flags.get(column, {}).get(flags[c].group(3), np.zeros(d.n, dtype=bool))
                flagged = int((carried & sm.in_period(d, year, month)).sum())
                ratio = float(np.float32(flagged * 100.0) / np.float32(sm.calendar_steps(d, year, month)))
                self.compare(where, table["cells"][r][c], ratio if ratio > 1e-8 else None)

    STATISTICS_BY_BIN = {"Occurrences": "count", "Mean": "mean", "Median": "median", "Min": "min", "Max": "max",
                         "Std. Dev.": "sd", "Std. Err.": "se"}

    def statistics_by_bin(self, selection, table):
        """The column's valid values in each bin and in all."""
        headings = [re.sub(r" \S+$", "", h) if h != "Occurrences" else h for h in table["headings"][2:]]
        keys = [self.STATISTICS_BY_BIN.get(h) for h in headings]
        if len(set(table["columns"])) != 1 or len(table["columns"]) != 2 or None in keys or \
                table["headings"][:2] != ["Bin Endpoints (m/s) Lower", "Bin Endpoints (m/s) Upper"]:
            return self.generic(selection, table)
        ident, column = table["columns"][0].split("~", 1)
        self.ident = ident
        alone = {k: v for k, v in selection.items() if k != "concurrency"}
        values = self.wb.read_on_selection_grid(ident, column, alone)[1]
        averaged = self.averaged(ident, alone)
        ends = [(self.number_of(cells[0]), self.number_of(cells[1])) for cells in table["cells"]]
        edges = be.edges_of_values(values, *be.STATISTICS_BY_BIN)
        bounds = be.bin_bounds(values, edges, averaged)
        bins = self.shown_bins(ends, edges, self.bin_row(selection, table))
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            counts = None
            if r in bins:
                surely, maybe = be.in_bin(bounds, bins[r])
                counts = int(surely.sum()), int(maybe.sum())
                figures = bin_statistics(values[bounds[0] == bins[r]])
            elif cells[0].strip() in ("All bins", "All data"):
                figures = bin_statistics(values)
            else:
                figures = None
            for c, key in enumerate(keys, start=2):
                where = self.where(selection, table, cells[0] or row, table["headings"][c])
                if figures is None:
                    self.cannot_judge(table["kind"], table["headings"][c], where, cells[c])
                elif key == "count" and counts:
                    self.compare_count(where, cells[c], *counts)
                elif counts is None or counts[0] == counts[1]:
                    # Of a bin an averaged value may tip in or out of, the
                    # count alone.
                    self.compare(where, cells[c], figures.get(key))

    # The rows of the quantities of the workbook statistical summary: the
    # kind of the columns, and the statistic of each row.
    SUMMARY = {"Speed": "Spd", "Direction": "Dir", "Temperature": "T", "Air density": None}
    SUMMARY_ROWS = {"Height (m)": "height", "Time steps": "valid", "DRR (%)": "drr", "Mean (m/s)": "mean",
                    "Mean (°C)": "mean", "Mean (kg/m³)": "mean"}
    HEIGHTS = {"Speed": "Spd", "Direction": "Dir", "Temperature": "T", "Pressure": sm.BAROMETER, "RH": "RH"}

    def summary_column(self, ident, quantity):
        """The dataset's primary column of a quantity of the summary."""
        if quantity == "Speed":
            return self.primary_speed(ident)
        if quantity == "Air density":
            return "Air Density"
        return next(iter(self.sensors(ident, self.SUMMARY[quantity])), None)

    def summary_figures(self, selection, idents, quantity):
        """Each dataset's figures of a quantity: {dataset: {statistic: figure}}."""
        columns = {i: self.summary_column(i, quantity) for i in idents}
        out = {i: {"height": float(self.density_height(i) if quantity == "Air density" else sm.height(k))}
               for i, k in columns.items() if k}
        if not selection.get("concurrency"):
            for i in out:
                out[i].update(self.column_figures(i, columns[i], selection))
            return out
        keys = [(i, k) for i, k in columns.items() if k]
        if quantity == "Direction":
            keys += [(i, self.wb.direction_speed(self.wb.datasets[i], k)) for i, k in columns.items() if k]
        together = self.wb.counted_together(selection, {i for i, _ in keys})
        if quantity == "Air density":
            chain = self.calculated_concurrent_steps(keys, together)
        else:
            chain = self.wb.concurrent_steps(keys, together)
        for i in out:
            f = self.wb.frame(i, together)
            values = f.values[columns[i]] if quantity != "Air density" else \
                self.calculated_values(i, columns[i], together)[0]
            at = values[f.index.get_indexer(chain)]
            out[i].update(possible=len(chain), valid=len(chain), drr=sm.share(len(chain), len(chain)),
                          mean=sm.statistics(at.astype("float32"))["mean"])
        return out

    def workbook_statistical_summary(self, selection, table):
        """Each dataset's column of the summary's counts and statistics."""
        idents = [self.names.get(h.strip()) for h in table["headings"]]
        figures = {q: self.summary_figures(selection, [i for i in idents if i], q) for q in self.SUMMARY}
        for r, row in enumerate(table["rows"]):
            heights = re.fullmatch(r"Meas\. heights \(m\) (.+)", row.strip())
            quantity = next((q for q in self.SUMMARY if row.strip().startswith(q + " ")), row.strip().partition(" ")[0])
            statistic = row.strip()[len(quantity) + 1:]
            for c, ident in enumerate(idents):
                where = self.where(selection, table, row, table["headings"][c])
                text = table["cells"][r][c]
                if ident and heights and heights.group(1) in self.HEIGHTS:
                    self.ident = ident
                    shown = sorted({sm.height(k) for k in self.sensors(ident, self.HEIGHTS[heights.group(1)])})
                    self.compare_text(where, text, ", ".join(f"{h:.4g}" for h in shown))
                elif ident and row.strip() == "Time step (min)":
                    # The step as a length of its unit.
                    self.ident = ident
                    step = re.fullmatch(r"([\d.]+)(min|hr|day)", text.strip())
                    minutes = float(step.group(1)) * {"min": 1, "hr": 60, "day": 1440}[step.group(2)] if step else None
                    self.compare_text(where, f"{minutes:g}" if minutes else text, f"{self.wb.datasets[ident].minutes}")
                elif ident and quantity in self.SUMMARY and statistic in self.SUMMARY_ROWS:
                    self.ident = ident
                    self.compare(where, text, figures[quantity].get(ident, {}).get(self.SUMMARY_ROWS[statistic]))
                else:
                    self.judge_cell(table["kind"], where, row, text, {}, None)
