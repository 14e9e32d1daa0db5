"""The figures of the inflow angle window's table by speed bin, worked out
from the files with the model of selection_model.py (the program's code is
not read here).

- A column a sensor pair ("<height>m", the vertical speed's height): each
  vertical speed with the horizontal speed nearest to it in height.
- The bins are of 1 m/s from 0 (the lower end in, the upper out) up to
  the one that holds the highest valid value of the dataset's horizontal
  speeds under the selection: as many as its whole part and one.
- Of a bin and a pair: the steps at which both speeds are valid under the
  selection, read on the selection's grid, with the horizontal speed in
  the bin; their number, the means of the two speeds (sums in single
  precision, in time order) and the inflow angle, the angle of the mean
  vertical speed over the mean horizontal one, in degrees; blank (the
  number 0) of a bin of no step.
- By month, hour of the day or direction sector the bins are the steps of
  the month (January first), of the hour the step starts in (0 first), or
  whose direction lies in the sector (sector 0 centred on north, as many
  as the sectors combo names, else the default 16, a row each), the
  direction the mean direction nearest the pair
  in height, valid under the selection; a bin's figures as by speed.
- Under concurrency across datasets the unit is of its one dataset: the
  figures are those of its own record.
"""

import re

import numpy as np

import selection_model as sm

# The quantity of the table by the words of its title.
QUANTITIES = (("Mean Horiz. Wind Speed", "horizontal"), ("Mean Vert. Wind Speed", "vertical"),
              ("Mean Inflow Angle", "angle"), ("Number of Time Steps", "count"))
BIN_WIDTH = 1.0


def single_precision_mean(values):
    """The mean of float32 values added one after the other in float32."""
    return float(np.cumsum(values.astype("float32"), dtype="float32")[-1] / np.float32(len(values)))


def pair_figures(horizontal, vertical):
    """Count, the two means and the inflow angle of a bin's steps; none
    but the count of no step."""
    n = len(horizontal)
    if n == 0:
        return {"count": 0}
    h, v = single_precision_mean(horizontal), single_precision_mean(vertical)
    return {"count": n, "horizontal": h, "vertical": v, "angle": float(np.degrees(np.arctan2(v, h)))}


class InflowAngleFigures:
    """The judge's tables of the inflow angle window."""

    def sensor_pair(self, ident, label):
        """(horizontal, vertical) speed of the pair whose vertical speed
        stands at the label's height, None where the dataset has none."""
        m = re.fullmatch(r"([\d,.]+)m", label.strip())
        d = self.wb.datasets[ident]
        vertical = next((c for c in d.values if m and sm.of_kind("VWS", c) and
                         sm.height(c) == float(m.group(1).replace(",", ""))), None)
        speeds = [c for c in d.values if sm.of_kind("Spd", c)]
        if vertical is None or not speeds:
            return None
        return min(speeds, key=lambda c: abs(sm.height(c) - sm.height(vertical))), vertical

    def highest_bin(self, ident, selection):
        """The whole part of the highest valid horizontal speed and one."""
        d = self.wb.datasets[ident]
        highest = max((float(np.max(values)) for values in
                       (self.wb.read_on_selection_grid(ident, c, selection)[1]
                        for c in d.values if sm.of_kind("Spd", c)) if len(values)), default=None)
        return None if highest is None else int(np.floor(highest / BIN_WIDTH)) + 1

    def nearest_direction(self, ident, column):
        """The dataset's mean direction nearest the column in height."""
        directions = [c for c in self.wb.datasets[ident].values if sm.of_kind("Dir", c)]
        return min(directions, key=lambda c: abs(sm.height(c) - sm.height(column))) if directions else None

    def sector_bins(self, ident, selection, n, pair):
        """Each sector's (surely, maybe) steps of n: those whose direction
        nearest the pair's height (its vertical speed's) lies in it, valid
        under the selection; maybe too a mean direction within its rounding
        of the sector's end."""
        d = self.wb.frame(ident, selection)
        direction = self.nearest_direction(ident, pair[1])
        if direction is None:
            return [(np.zeros(d.n, dtype=bool),) * 2] * n
        return sm.sector_steps(d.values[direction], self.wb.valid(ident, direction, selection), n,
                               self.averaged(ident, selection))

    @staticmethod
    def bins_by(table):
        """What a table's rows are bins of: "sector", "month" or "hour" (of
        the day), None of another table."""
        rows = table["rows"]
        if table["headings"][:1] == ["Direction Range"]:
            return "sector"
        if rows == sm.MONTHS:
            return "month"
        if rows == [f"{h:02d}:00 - {h + 1:02d}:00" for h in range(24)]:
            return "hour"
        return None

    def bins_of(self, ident, selection, table, pair):
        """Each row's (surely, maybe) steps of the table's bins."""
        d, by = self.wb.frame(ident, selection), self.bins_by(table)
        if by == "sector":
            return self.sector_bins(ident, selection, sm.sectors_chosen(table.get("choice")), pair)
        if by == "month":
            return [(d.index.month == m + 1,) * 2 for m in range(12)]
        return [(d.index.hour == h,) * 2 for h in range(24)]

    def inflow_angle_by_sector_or_period(self, selection, table):
        """A table of one quantity by direction sector, month or hour of
        the day, a column of each pair; False of another table."""
        headings = table["headings"]
        ident = table["datasets"][0] if table["datasets"] else None
        first = 1 if headings[:1] == ["Direction Range"] else 0
        quantity = next((key for words, key in QUANTITIES if len(headings) > first and
                         headings[first].startswith(words)), None)
        if ident is None or self.bins_by(table) is None:
            return False
        counted = self.wb.counted_together(selection, [ident])
        self.ident = ident
        d = self.wb.frame(ident, counted)
        if self.bins_by(table) == "sector":
            self.compare(self.where(selection, table, "", "the number of sectors"), str(len(table["rows"])),
                         sm.sectors_chosen(table.get("choice")))
        for c, heading in enumerate(headings[first:], start=first):
            pair = self.sensor_pair(ident, heading.rsplit(" ", 1)[-1])
            if pair is None or quantity is None:
                self.cannot_judge(table["kind"], heading, self.where(selection, table, "", heading), heading)
                continue
            both = self.wb.valid(ident, pair[0], counted) & self.wb.valid(ident, pair[1], counted)
            for r, (surely, maybe) in enumerate(self.bins_of(ident, counted, table, pair)[:len(table["rows"])]):
                where = self.where(selection, table, table["rows"][r], heading)
                least, most = int((both & surely).sum()), int((both & maybe).sum())
                if quantity == "count":
                    self.compare_count(where, table["cells"][r][c], least, most)
                elif least == most:
                    inside = both & surely
                    self.compare(where, table["cells"][r][c],
                                 pair_figures(d.values[pair[0]][inside], d.values[pair[1]][inside]).get(quantity))
        return True

    def window_Inflow_Angle(self, selection, table):
        headings = table["headings"]
        if self.inflow_angle_by_sector_or_period(selection, table):
            return
        if headings[:2] != ["Bin Endpoints Lower", "Bin Endpoints Upper"]:
            return self.generic(selection, table)
        ident = table["datasets"][0]
        self.ident = ident
        selection = self.wb.counted_together(selection, [ident])
        bins = self.highest_bin(ident, selection)
        for r, row in enumerate(table["rows"]):
            for c in (0, 1):
                self.compare(self.where(selection, table, row, headings[c]), table["cells"][r][c], (r + c) * BIN_WIDTH)
        if table["rows"] or bins:
            last = table["rows"][-1] if table["rows"] else "(none)"
            shown = table["cells"][-1][1] if table["rows"] else ""
            self.compare(self.where(selection, table, last, "the upper end of the top bin"), shown,
                         None if bins is None else bins * BIN_WIDTH)
        quantity = next((key for words, key in QUANTITIES if len(headings) > 2 and headings[2].startswith(words)), None)
        d = self.wb.frame(ident, selection)
        averaged = self.averaged(ident, selection)
        for c, heading in enumerate(headings[2:], start=2):
            pair = self.sensor_pair(ident, heading.rsplit(" ", 1)[-1])
            if pair is None or quantity is None:
                self.cannot_judge(table["kind"], heading, self.where(selection, table, "", heading), heading)
                continue
            both = self.wb.valid(ident, pair[0], selection) & self.wb.valid(ident, pair[1], selection)
            horizontal, vertical = d.values[pair[0]][both], d.values[pair[1]][both]
            for r, row in enumerate(table["rows"]):
                lower = r * BIN_WIDTH
                where = self.where(selection, table, row, heading)
                least, most = sm.bin_count(horizontal, lower, lower + BIN_WIDTH, False, averaged)
                if quantity == "count":
                    self.compare_count(where, table["cells"][r][c], least, most)
                elif least == most:
                    # Where a mean on a coarser grid may lie on either side of an
                    # end, the bin's steps are not known one by one.
                    inside = sm.in_bin(horizontal, lower, lower + BIN_WIDTH, False)
                    self.compare(where, table["cells"][r][c], pair_figures(horizontal[inside], vertical[inside]).get(quantity))
