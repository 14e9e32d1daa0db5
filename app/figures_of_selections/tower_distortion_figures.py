"""The figures of the tower distortion window's tables, worked out from the
files with the model of selection_model.py (the program's code is not read
here).

- A pair is two mean speed columns of the dataset at one height (a second
  sensor at a height carries a letter after its height: Spd50m, Spd50mB),
  the first in the files' order first; its direction column the dataset's
  direction column nearest the first's height.
- A pair's steps are those the selection keeps at which both speeds and
  the direction are valid; its ratios (of the first to the second, of the
  steps at which the second is not 0) and differences (first minus
  second) are worked out in single precision.
- With 72 sectors of 5 degrees, sector k holds the directions from
  5 k - 2.5 (in) to 5 k + 2.5 (out), sector 0 those about north; a sector's
  median is its sorted values' value at floor(n / 2); its mean, least and
  greatest value and sample standard deviation are shown blank of a sector
  of no value.
- A pair's list entry shows, over the whole period, the statistics of its
  ratios by sector, their total, the two factors, the sample standard
  deviation of the means of the sectors with a ratio (0 of one such sector)
  and half of it, the uncertainty of the tower's effects.
- On a coarser grid a pair's speeds and direction are those of its frame
  there (the direction a mean of its speed's components); a sector a step
  may tip into or out of, its direction a mean within its rounding of the
  sector's end, has its count between two bounds and no other figure
  judged, nor the figures of all sectors. Concurrency across datasets asks
  nothing more of the pair's steps: its three columns are of one dataset.
- Split by calendar year or by calendar month (a pair's list entry with a
  display per year or per month), the periods are those the selection's
  date range touches in the pair's dataset, in order, each labelled by its
  year ("2019") or its year and month ("2019 Mar"): each period's
  occurrences and median ratio by sector, its total and its tower
  distortion factor are those of the pair's steps in that period.
- The tower distortion factor is the mean of the sectors' |median - 1|,
  the scatter factor the mean of their sample standard deviations (0 of
  one value), each weighed by the sector's count (blank of no step). The
  ratio's total occurrences are the steps its ratios are of, the
  difference's every step.
"""

import re

import numpy as np

import selection_model as sm

SECTORS = 72

# A figure of a sector that a step whose direction is a mean of several may
# tip into or out of, or a figure of all sectors with such a sector: not
# judged.
UNSURE = object()


def sector_of(directions):
    """The sector of each direction; one out of range counts as north."""
    return np.maximum(sm.sector_of(directions, SECTORS), 0)


def by_sector(values, sectors):
    """Per sector: the count, the mean, the least and the greatest value,
    the median and the sample standard deviation (none but the count of a
    sector of no value)."""
    out = []
    for k in range(SECTORS):
        v = np.sort(values[sectors == k])
        n = len(v)
        median = sm.median_of_sorted(v) if n else None
        sd = sm.sample_deviation(v)
        stats = sm.statistics(v)
        out.append({"count": n, "median": median, "sd": sd if n else None, "mean": stats["mean"],
                    "min": stats["min"], "max": stats["max"]})
    return out


def deviation_of_means(bins):
    """The sample standard deviation of the means of the sectors with a
    value: 0 of one such sector, none (shown blank) of no step."""
    means = [b["mean"] for b in bins if b["count"]]
    return sm.sample_deviation(np.asarray(means, dtype="float32")) if means else None


def doubted(bins, steps):
    """The bins with each sector whose steps (sm.sector_steps' surely and
    maybe of each) differ made a count between two bounds and nothing
    else."""
    out = list(bins)
    for k, (surely, maybe) in enumerate(steps):
        least, most = int(surely.sum()), int(maybe.sum())
        if least != most:
            out[k] = dict({key: UNSURE for key in bins[k]}, count=(least, most))
    return out


def weighted(bins, value):
    """The mean of the sectors' values weighed by their counts; none (shown
    blank) of no value at all."""
    weights = sum(b["count"] for b in bins)
    return sum(value(b) * b["count"] for b in bins if b["count"]) / weights if weights else None


class TowerDistortionFigures:
    """The judge's tables of the tower distortion window."""

    def distortion_pairs(self, ident):
        """(first, second, direction) of each pair of the dataset."""
        values = self.wb.datasets[ident].values
        speeds = [c for c in values if sm.of_kind("Spd", c)]
        directions = [c for c in values if sm.of_kind("Dir", c)]
        pairs = []
        for i, first in enumerate(speeds):
            for second in speeds[i + 1:]:
                if sm.height(second) == sm.height(first) and directions:
                    nearest = min(directions, key=lambda d: abs(sm.height(d) - sm.height(first)))
                    pairs.append((first, second, nearest))
        return pairs

    def pair_figures(self, ident, pair, selection, year=None, month=None):
        first, second, direction = pair
        d = self.wb.frame(ident, selection)
        keep = self.wb.possible(ident, selection) & sm.in_period(d, year, month)
        for column in pair:
            keep &= self.wb.valid(ident, column, selection, keep)
        a = d.values[first][keep].astype("float32")
        b = d.values[second][keep].astype("float32")
        directions = d.values[direction][keep]
        sectors = sector_of(directions)
        nonzero = b != 0
        with np.errstate(divide="ignore", invalid="ignore"):
            ratios = (a / b)[nonzero]
        ratio, difference = by_sector(ratios, sectors[nonzero]), by_sector(a - b, sectors)
        out = {"ratio total": int(nonzero.sum()), "difference total": int(keep.sum())}
        if self.averaged(ident, selection):
            steps = sm.sector_steps(directions, np.ones(len(directions), dtype=bool), SECTORS, True)
            ratio = doubted(ratio, [(surely[nonzero], maybe[nonzero]) for surely, maybe in steps])
            difference = doubted(difference, steps)
        out.update(ratio=ratio, difference=difference)
        summary = ("distortion", "scatter", "deviation of means", "uncertainty")
        if any(isinstance(b["count"], tuple) for b in ratio):
            return dict(out, **dict.fromkeys(summary, UNSURE))
        deviation = deviation_of_means(ratio)
        return dict(out, **dict(zip(summary, (weighted(ratio, lambda b: abs(b["median"] - 1.0)),
                                              weighted(ratio, lambda b: b["sd"]), deviation,
                                              None if deviation is None else 0.5 * deviation))))

    def judge_figure(self, where, text, model):
        """A figure of the model, a count between two bounds, or one it
        leaves unjudged (UNSURE)."""
        if model is UNSURE:
            return
        if isinstance(model, tuple):
            return self.compare_count(where, text, *model)
        self.compare(where, text, model)

    def window_Tower_Distortion(self, selection, table):
        """The pairs' totals and factors, and each pair's occurrences and
        median by sector with their total (and the ratio's factor)."""
        ident = next((self.names.get(k.split("~", 1)[0]) for k in table["columns"]), None)
        if ident is None:
            return
        self.ident = ident
        label = {c: self.wb_label(ident, c) for c in self.wb.datasets[ident].values}
        pairs = {}
        for pair in self.distortion_pairs(ident):
            a, b = label[pair[0]], label[pair[1]]
            pairs[f"{a} to {b}"] = (pair, "ratio")
            pairs[f"'{a}' and '{b}'"] = (pair, "difference")
            pairs[f"{a} | {b}"] = (pair, "ratio")
        figures = {}

        def of(pair):
            if pair not in figures:
                figures[pair] = self.pair_figures(ident, pair, selection)
            return figures[pair]
        if table["headings"] == ["Total Occurr- ences", "Tower Distortion Factor", "Scatter Factor"]:
            for r, row in enumerate(table["rows"]):
                found = pairs.get(row.strip())
                for c, heading in enumerate(table["headings"]):
                    where = self.where(selection, table, row, heading)
                    if found is None or found[1] != "ratio":
                        self.cannot_judge(table["kind"], heading, where, table["cells"][r][c])
                        continue
                    f = of(found[0])
                    self.judge_figure(where, table["cells"][r][c],
                                      [f["ratio total"], f["distortion"], f["scatter"]][c])
            return
        split = re.fullmatch(r"list entry '(.+)' choice '' list entry 'Median vs\. sector per (year|month)'",
                             table["choice"])
        if split:
            return self.pair_by_period(selection, table, pairs.get(split.group(1)), split.group(2))
        entry = re.fullmatch(r"list entry '(.+)' choice ''", table["choice"])
        if entry:
            return self.pair_statistics(selection, table, pairs.get(entry.group(1)), of)
        if not table["headings"] or table["headings"][0] != "Sector Midpoint (°)":
            return self.generic(selection, table)
        for c, heading in enumerate(table["headings"][1:], start=1):
            m = re.fullmatch(r"(.+) (Occurrences|Median Ratio|Median Difference \(.+\))", heading)
            found = pairs.get(m.group(1)) if m else None
            for r, row in enumerate(table["rows"]):
                cells = table["cells"][r]
                where = self.where(selection, table, cells[0] or row, heading)
                if found is None:
                    self.cannot_judge(table["kind"], heading, where, cells[c])
                    continue
                f, metric = of(found[0]), found[1]
                counts = m.group(2) == "Occurrences"
                if re.fullmatch(r"\d+", row.strip()):
                    k = int(row) - 1
                    if parse_sector(cells[0]) != 5 * k:
                        self.cannot_judge(table["kind"], heading, where, cells[c])
                        continue
                    b = f[metric][k]
                    self.judge_figure(where, cells[c], b["count"] if counts else b["median"])
                elif cells[0].strip() == "Total" and counts:
                    self.compare(where, cells[c], f[metric + " total"])
                elif cells[0].strip() == "Tower Distortion Factor" and not counts and metric == "ratio":
                    self.judge_figure(where, cells[c], f["distortion"])
                elif cells[c].strip() and parse_sector(cells[c]) is not None:
                    self.cannot_judge(table["kind"], heading, where, cells[c])

    # The statistics of a pair's ratios by sector, by heading, and the
    # summary rows' figures: (row, heading) -> the pair's figure.
    PAIR_STATISTICS = {"Occurrences": "count", "Ratio of wind speeds Mean": "mean", "Ratio of wind speeds Median": "median",
                  "Ratio of wind speeds Min.": "min", "Ratio of wind speeds Max.": "max",
                  "Ratio of wind speeds Std. Dev.": "sd"}
    PAIR_SUMMARY = {("Total", "Occurrences"): "ratio total",
               ("Tower Distortion Factor", "Ratio of wind speeds Median"): "distortion",
               ("Scatter Factor", "Ratio of wind speeds Std. Dev."): "scatter",
               ("Stdev of Mean Ratios", "Ratio of wind speeds Mean"): "deviation of means",
               ("Tower Effects Uncertainty", "Ratio of wind speeds Mean"): "uncertainty"}

    def pair_statistics(self, selection, table, found, of):
        """The pair the list entry names, over the whole period: its ratios'
        count, mean, median, least, greatest and deviation by sector, their
        total, the factors, the deviation of the sectors' means and half of
        it, the uncertainty of the tower's effects."""
        f = of(found[0]) if found else None
        for r, row in enumerate(table["rows"]):
            cells = table["cells"][r]
            label = cells[0].strip()
            for c, heading in enumerate(table["headings"][1:], start=1):
                where = self.where(selection, table, label or row, heading)
                text = cells[c]
                if text.strip() == label and not re.fullmatch(r"\d+", row.strip()):
                    continue  # a summary row's label spread over its cells
                if f is None:
                    self.cannot_judge(table["kind"], heading, where, text)
                elif re.fullmatch(r"\d+", row.strip()) and heading in self.PAIR_STATISTICS:
                    k = int(row) - 1
                    if not 0 <= k < SECTORS or parse_sector(label) != 5 * k:
                        self.cannot_judge(table["kind"], heading, where, text)
                        continue
                    self.judge_figure(where, text, f["ratio"][k][self.PAIR_STATISTICS[heading]])
                elif (label, heading) in self.PAIR_SUMMARY:
                    self.judge_figure(where, text, f[self.PAIR_SUMMARY[(label, heading)]])
                elif label in {name for name, _ in self.PAIR_SUMMARY}:
                    self.compare(where, text, None)  # no other figure in a summary row
                else:
                    self.cannot_judge(table["kind"], heading, where, text)

    def pair_by_period(self, selection, table, found, split):
        """The pair the list entry names by year or by month: the periods
        (a column of occurrences and one of medians each), and of each its
        occurrences and median by sector, its total and its tower distortion
        factor."""
        ident = self.ident
        d = self.wb.frame(ident, selection)
        touched = d.index[sm.touched_by_period(d, selection.get("period"))]
        periods = sorted({(t.year, t.month if split == "month" else None) for t in touched})
        labels = {(f"{y} {sm.MONTHS[m - 1]}" if m else str(y)): (y, m) for y, m in periods}
        shown = [re.fullmatch(r"(.+) (Occurrences|Median)", h) for h in table["headings"][1:]]
        named = [m.group(1) for m in shown[::2] if m]
        self.compare(self.where(selection, table, "(every row)", "the periods"), str(int(named == list(labels))), 1)
        figures = {}
        for c, m in enumerate(shown, start=1):
            heading = table["headings"][c]
            period = labels.get(m.group(1)) if m and found else None
            if period is not None and period not in figures:
                figures[period] = self.pair_figures(ident, found[0], selection, *period)
            f = figures.get(period)
            counts = bool(m) and m.group(2) == "Occurrences"
            for r, row in enumerate(table["rows"]):
                cells = table["cells"][r]
                label, text = cells[0].strip(), cells[c]
                where = self.where(selection, table, label or row, heading)
                if label and text.strip() == label and not re.fullmatch(r"\d+", row.strip()):
                    continue  # a summary row's label spread over its cells
                if f is None:
                    self.cannot_judge(table["kind"], heading, where, text)
                elif re.fullmatch(r"\d+", row.strip()):
                    k = int(row) - 1
                    if not 0 <= k < SECTORS or parse_sector(label) != 5 * k:
                        self.cannot_judge(table["kind"], heading, where, text)
                        continue
                    self.judge_figure(where, text, f["ratio"][k]["count" if counts else "median"])
                elif label == "Total":
                    self.judge_figure(where, text, f["ratio total"] if counts else None)
                elif label == "Tower Distortion Factor":
                    self.judge_figure(where, text, None if counts else f["distortion"])
                else:
                    self.cannot_judge(table["kind"], heading, where, text)

    def wb_label(self, ident, column):
        return next((label for (i, label), c in self.labels.items() if i == ident and c == column), column)


def parse_sector(text):
    return float(text) if re.fullmatch(r"\d+(\.\d+)?", text.strip()) else None
