"""The figures of the Wind Rose window's tables, worked out from the files
with the model of selection_model.py (the program's code is not read here).

- A direction's sector among n (as many as the sectors combo names, else
  the default 16, a row each): sector 0 centred on north, a direction on
  a boundary in the next sector clockwise, from 360 up to 360.001 in
  sector 0, any other direction outside [0, 360) in none (sm.sector_of).
- The frequency by sector ("occurrences", "frequency"), a column a
  direction: the steps at which the direction and its associated speed
  (the nearest in height) are both valid under the selection, on its grid;
  each counts in its direction's sector when its speed reaches the calm
  threshold (3 m/s, single precision), else as calm. "Total" is every
  counted step, each share is of that total (none of no step), "Calm" the
  calm steps' count and share. Under concurrency across datasets the steps
  are those of the chain every direction holds together (on the grid they
  are counted on together), and of them those at which the direction and
  its speed hold values (a filter of a chain takes no flag in or out).
- The speed-and-energy table of each dataset ("Data Points", "Frequency
  (%)", "Mean Speed (m/s)" by sector and in all): the steps at which its
  speed and its direction are both valid, by sector, their share of all
  counted and the mean speed of each sector and of all (the whole's of the
  steps whose direction lies in [0, 360): one of 360 counts in north's
  sector, not there); a sector of no data point shows nothing beside its
  count. Under concurrency across datasets every dataset's steps are the
  one chain of all their speeds and directions. The mean power density and
  the share of the energy by sector are those of air_density_figures.py.
- A direction read on another grid (a finer one too) is worked back from
  its speed's components in single precision, a speed read on a coarser
  grid is a mean: within its rounding of a sector's end or of the calm
  threshold such a step may lie on either side, and the model gives the
  least and the most it makes (a mean speed between the least and the
  most of the sure steps' mean and such a step's speed).

Each dataset's steps are binned once per selection and number of sectors.
"""

import json
import re

import numpy as np

import selection_model as sm
from comparison_figures import CALM_THRESHOLD

SPEED_AND_ENERGY = re.compile(r"(\S+) '(.+?)' and '(.+?)' .* (Data Points|Frequency \(%\)|Mean Speed \(m/s\)|"
                              r"Mean WPD \(W/m2\)|Proportion of Total Energy \(%\))$")
BY_SECTOR = re.compile(r"(Occurrences|Frequency \(%\)) (\S+?)~(.+)$")


def bounds(low, high, n):
    """Each of n sectors' least and most steps of those whose sector is
    low on one side of its rounding and high on the other (-1: none)."""
    same = (low == high) & (low >= 0)
    either = (low != high)
    least = np.bincount(low[same], minlength=n)
    most = least + np.bincount(low[either & (low >= 0)], minlength=n) + \
        np.bincount(high[either & (high >= 0)], minlength=n)
    return least[:n], most[:n]


def frequency_by_sector(directions, speeds, turned, averaged, n):
    """Of the steps' directions and speeds in n sectors (turned: directions
    worked back from components, averaged: speeds that are means of
    several steps): the least and the most steps of each sector at or
    above the calm threshold, those of the calm, and the steps counted (a
    direction in a sector)."""
    low, high = sm.sectors_either_side(np.nan_to_num(directions, nan=-1.0), n, turned)
    with np.errstate(invalid="ignore"):
        calm = speeds.astype("float32") < np.float32(CALM_THRESHOLD)
    near = sm.near_a_limit(speeds, CALM_THRESHOLD) if averaged else np.zeros(len(speeds), dtype=bool)
    counted = (low >= 0) | (high >= 0)
    windy_least, _ = bounds(np.where(~calm & ~near, low, -1), np.where(~calm & ~near, high, -1), n)
    _, windy_most = bounds(np.where(~calm | near, low, -1), np.where(~calm | near, high, -1), n)
    return {"least": windy_least, "most": windy_most, "total": int(counted.sum()),
            "calm": (int((counted & calm & ~near).sum()), int((counted & (calm | near)).sum()))}


class WindRoseFigures:
    """The judge's tables of the Wind Rose window."""

    def window_Wind_Rose(self, selection, table):
        headings = table["headings"]
        if headings[:1] == ["Sector"] and len(headings) > 1 and all(BY_SECTOR.match(h) for h in headings[1:]):
            return self.rose_frequency_by_sector(selection, table)
        if headings[:1] != ["Sector Endpoints"]:
            return self.generic(selection, table)
        return self.rose_speed_and_energy(selection, table)

    def rose_sector_rows(self, selection, table):
        """The rows of a rose's sectors, as many as its sectors combo names
        (else the default; their number judged), and that number."""
        n = sm.sectors_chosen(table.get("choice"))
        rows = [r for r, row in enumerate(table["rows"]) if re.fullmatch(r"\d+", row.strip())]
        self.compare(self.where(selection, table, "", "the number of sectors"), str(len(rows)), n)
        return rows[:n], n

    # --- the steps of a rose ---

    def rose_steps(self, selection, ident, direction, speed, together=None, paired=False):
        """(directions, speeds, whether the directions are turned back
        from components and whether the speeds are means) of the steps a
        rose of the dataset's direction and speed counts under the
        selection; together: the (dataset, column) pairs whose common
        chain it counts under concurrency across datasets, None for the
        selection's own steps; paired: that chain is the one a comparison
        pairs its datasets on, the selection's steps carried onto its grid."""
        cache = self.__dict__.setdefault("_rose_steps", {})
        key = (json.dumps(selection, sort_keys=True), ident, direction, speed, together, paired)
        if key not in cache:
            if together:
                if paired:
                    counted, chain = self.paired_steps(selection, list(together))
                    chain = chain.asi8
                else:
                    counted = self.wb.counted_together(selection, {i for i, _ in together})
                    chain = self.rose_chain(selection, together)
                f = self.wb.frame(ident, counted)
                taken = np.isin(f.index.asi8, chain) & ~np.isnan(f.values[direction]) & ~np.isnan(f.values[speed])
            else:
                f = self.wb.frame(ident, selection)
                taken = self.wb.valid(ident, direction, selection) & self.wb.valid(ident, speed, selection)
            # A direction read on another grid, finer too, is worked back
            # from its speed's components in single precision; a speed only
            # on a coarser one is a mean.
            minutes = self.wb.datasets[ident].minutes
            cache[key] = (f.values[direction][taken], f.values[speed][taken], f.minutes != minutes,
                          f.minutes > minutes)
        return cache[key]

    def rose_chain(self, selection, together):
        """The step starts (ns) at which every column of `together` is
        valid under the selection, on the grid they are counted on
        together."""
        cache = self.__dict__.setdefault("_rose_chains", {})
        key = (json.dumps(selection, sort_keys=True), together)
        if key not in cache:
            cache[key] = self.wb.concurrent_steps(list(together), selection).asi8
        return cache[key]

    def rose_by_sector(self, selection, ident, direction, speed, n, together=None, paired=False):
        """The frequency by sector of n sectors: the least and the most
        steps of each sector at or above the calm threshold, of the calm,
        and the steps counted."""
        cache = self.__dict__.setdefault("_rose_by_sector", {})
        key = (json.dumps(selection, sort_keys=True), ident, direction, speed, n, together, paired)
        if key not in cache:
            cache[key] = frequency_by_sector(*self.rose_steps(selection, ident, direction, speed, together, paired), n)
        return cache[key]

    def compare_in_range(self, where, text, low, high):
        """A share or a mean the model knows to lie from low to high, worked
        out in single precision as the program's is."""
        if low == high:
            return self.compare(where, text, low)
        self.compare_between(where, text, low - 1e-5 * abs(low), high + 1e-5 * abs(high))

    # --- the tables ---

    def rose_frequency_by_sector(self, selection, table, paired=False):
        """The occurrences or the frequency of each direction by sector,
        its calm and its total; paired: under concurrency across datasets
        on the chain a comparison pairs its datasets on."""
        named = []
        for heading in table["headings"][1:]:
            m = BY_SECTOR.match(heading)
            ident = self.names.get(m.group(2))
            direction = self.by_label(ident, m.group(3)) if ident else None
            speed = self.wb.direction_speed(self.wb.datasets[ident], direction) if direction else None
            named.append((m.group(1), ident, direction, speed))
        together = None
        if selection.get("concurrency"):
            together = tuple(sorted({(i, d) for _, i, d, s in named if s}))
        sectors, n = self.rose_sector_rows(selection, table)
        for c, (figure, ident, direction, speed) in enumerate(named, start=1):
            heading = table["headings"][c]
            rose = self.rose_by_sector(selection, ident, direction, speed, n, together, paired) if speed and n else None
            self.ident = ident
            for r, row in enumerate(table["rows"]):
                where = self.where(selection, table, table["cells"][r][0] or row, heading)
                text = table["cells"][r][c]
                label = table["cells"][r][0].strip()
                if rose is None or (r not in sectors and label not in ("Calm", "Total")):
                    self.cannot_judge(table["kind"], heading, where, text)
                    continue
                if r in sectors:
                    least, most = int(rose["least"][sectors.index(r)]), int(rose["most"][sectors.index(r)])
                elif label == "Calm":
                    least, most = rose["calm"]
                else:
                    least = most = rose["total"]
                if figure == "Occurrences":
                    self.compare_count(where, text, least, most)
                elif rose["total"] == 0:
                    self.compare(where, text, None)  # a share of no counted step is none
                else:
                    self.compare_in_range(where, text, least * 100.0 / rose["total"], most * 100.0 / rose["total"])

    def rose_speed_and_energy(self, selection, table):
        """Each dataset's steps at which its speed and its direction are
        both valid, by sector, their share of all and the mean speed of
        each sector and of all."""
        sectors, n = self.rose_sector_rows(selection, table)
        named = []
        for heading in table["headings"][1:]:
            m = SPEED_AND_ENERGY.match(heading)
            ident = self.names.get(m.group(1)) if m else None
            speed = self.by_label(ident, m.group(2)) if ident else None
            direction = self.by_label(ident, m.group(3)) if ident else None
            named.append((m.group(4) if m else None, ident, speed, direction))
        together = None
        if selection.get("concurrency"):
            # One chain of every dataset's speed and direction.
            together = tuple(sorted({(i, k) for _, i, s, d in named if s and d for k in (s, d)}))
        for c, (figure, ident, speed, direction) in enumerate(named, start=1):
            heading = table["headings"][c]
            if figure in ("Mean WPD (W/m2)", "Proportion of Total Energy (%)"):
                self.rose_power_column(selection, table, c, figure, named[c - 1], sectors, n, together)
                continue
            figures = self.rose_speeds_by_sector(selection, ident, direction, speed, n, together) \
                if speed and direction and n else None
            self.ident = ident
            for r, row in enumerate(table["rows"]):
                where = self.where(selection, table, table["cells"][r][0] or row, heading)
                text = table["cells"][r][c]
                if r in sectors:
                    k = sectors.index(r)
                elif row.strip() == "" and table["cells"][r][0] == "Total":
                    k = n
                else:
                    k = None
                if figures is None or k is None:
                    self.cannot_judge(table["kind"], heading, where, text)
                    continue
                least, most = int(figures["least"][k]), int(figures["most"][k])
                if figure == "Data Points":
                    self.compare_count(where, text, least, most)
                elif least == most == 0 or (least == 0 and text.strip() == ""):
                    # A sector of no data point shows nothing beside its count.
                    self.compare(where, text, None)
                else:
                    self.compare_in_range(where, text, *(figures["means"][k] if figure == "Mean Speed (m/s)" else
                                                         (sm.share(x, figures["counted"]) for x in (least, most))))

    def rose_speeds_by_sector(self, selection, ident, direction, speed, n, together=None):
        """Of n sectors and then of all: the least and the most data
        points, the least and the most their mean speed may be (the
        whole's of the directions in [0, 360)), and the points counted. A
        direction averaged near a sector's end may lie on either side: the
        mean of the sector's steps and any of those lies between the least
        and the most of their mean and such a step's speed."""
        cache = self.__dict__.setdefault("_rose_speeds", {})
        key = (json.dumps(selection, sort_keys=True), ident, direction, speed, n, together)
        if key not in cache:
            directions, speeds, turned, _ = self.rose_steps(selection, ident, direction, speed, together)
            low, high = sm.sectors_either_side(np.nan_to_num(directions, nan=-1.0), n, turned)
            counted = (low >= 0) | (high >= 0)
            least, most = bounds(low, high, n)
            surely = (low == high) & (low >= 0)
            sums = np.bincount(low[surely], weights=speeds[surely], minlength=n)[:n]
            with np.errstate(invalid="ignore", divide="ignore"):
                means = sums / least
            lowest, highest = means.copy(), means.copy()
            for side in (low, high):
                maybe = (low != high) & (side >= 0)
                np.fmin.at(lowest, side[maybe], speeds[maybe])
                np.fmax.at(highest, side[maybe], speeds[maybe])
            whole = counted & (directions < 360)
            mean = float(speeds[whole].mean()) if whole.any() else np.nan
            cache[key] = {"least": np.append(least, int(counted.sum())), "most": np.append(most, int(counted.sum())),
                          "means": list(zip(np.append(lowest, mean), np.append(highest, mean))),
                          "counted": int(counted.sum())}
        return cache[key]
