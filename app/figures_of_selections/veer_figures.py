"""A dataset's veer, worked out from the files with the model of
selection_model.py (the program's code is not read here).

- The veer column of a dataset with vanes at two heights or more: at each
  step with two vanes or more holding a value, the slope of the straight
  line of their directions on their heights (in metres), each direction
  turned to within half a turn of the first vane's that holds one (in the
  dataset's order), in degrees per 100 m. The limit compares the veer
  column "Wind Veer Rate", signed: a veer turning back any amount passes.
- A dataset with vanes at one height has no veer column: its veer limit is
  not applied (the dataset's other conditions still are).
- A step whose veer is within TOLERANCE of the limit may lie either side of
  it (the program works in single precision).

The wind shear window's veer profile of one dataset chosen alone ("mean
direction shear") against height and broken down:
- Each vane's steps are those of the selection's grid at which the
  selection passes and both the vane and the dataset's primary speed (the
  weighting speed the window starts with) are valid. Without concurrency
  each vane counts its own; with concurrency (across datasets becomes
  within the dataset once one dataset is chosen) every vane counts the
  steps at which all the vanes and that speed are valid together.
- A vane's direction is the vector mean of its directions over its steps,
  each a vector of the speed's length (blank of no step).
- The fit is the least-squares line of direction on height through the
  vanes with steps, each direction turned to within half a turn of the
  first one's: its slope times 100 (degrees per 100 m) and its direction
  at height 0 (the first vane's direction plus the line's intercept);
  blank with fewer than two heights.
- A breakdown's division narrows every vane's steps: a month or an hour
  of the day (of the step's start); a direction sector of the chosen
  direction sensor (sector_of, as many as the sectors combo names, else
  the default 16; the sensor valid and taken in by the flags); a bin of
  the chosen column (its lower end in, its upper end out, the last bin's
  too; the column valid and taken in by the flags), 20 to
  50 bins over its valid values under the selection, of the bin settings
  the table shows (bin_edges.py), each shown end judged. Its
  time steps are the vanes' count where they count alike, else "varies";
  its veer the fit's slope (blank of no fit). The month and hour table
  holds the veer of each month's hour and of every month's ("All").
- Single precision moves a direction by up to DIRECTION_SLACK degrees.
- A division whose readings lie on its edges is judged whole as the first
  choice of those readings (the readings of one value together) its cells
  agree with; exactly one of the two divisions beside an edge takes them.

Its "direction shear frequency": the absolute veer of each step of the
dataset's own frame (its veer column, of the vanes the filter's flag
criterion takes in; no other part of the selection), counted in 40 to 80
bins over them, of the bin settings the table shows (bin_edges.py, each
shown end judged), and each bin's share of all those steps. A veer within
TOLERANCE of an end may lie in either bin.
"""

import numpy as np

import bin_edges as be
import selection_model as sm

MAX_VEER = 100.0  # degrees per 100 m, the shear settings' default limit
TOLERANCE = 1e-3


def vanes(d):
    """The dataset's mean direction columns, in its order."""
    return [c for c in d.values if sm.of_kind("Dir", c)]


def has_veer(d):
    """Whether the dataset has a veer: vanes at two heights or more."""
    return len({sm.height(c) for c in vanes(d)}) >= 2


def veer_rates(d, taken=None):
    """The veer of each step of the frame, NaN where it has none; of the
    vanes where `taken` (vane -> steps) takes them in, where given."""
    columns = vanes(d)
    directions = np.array([d.values[c] for c in columns], dtype=float)
    held = ~np.isnan(directions)
    if taken is not None:
        held &= np.array([taken[c] for c in columns])
    first = np.full(d.n, np.nan)
    for row, has in zip(directions[::-1], held[::-1]):
        first = np.where(has, row, first)
    turned = np.mod(directions - first + 180.0, 360.0) - 180.0
    x = np.array([float(sm.height(c)) for c in columns])[:, None] * np.ones((1, d.n))
    w = held.astype(float)
    y = np.where(held, turned, 0.0)
    n, sx, sy = w.sum(0), (w * x).sum(0), (w * y).sum(0)
    sxx, sxy = (w * x * x).sum(0), (w * x * y).sum(0)
    spread = n * sxx - sx * sx
    with np.errstate(invalid="ignore", divide="ignore"):
        slope = (n * sxy - sx * sy) / spread
    return np.where((n >= 2) & (spread > 1e-9), slope * 100.0, np.nan)


def veer_limited(d):
    """The steps the dataset's veer limit surely and maybe keeps; None of a
    dataset without a veer column (its limit is not applied)."""
    if not has_veer(d):
        return None
    with np.errstate(invalid="ignore"):
        veer = veer_rates(d)
        return veer <= MAX_VEER - TOLERANCE, veer <= MAX_VEER + TOLERANCE


VEER_DISPLAY = "list entry 'mean direction shear'"
VEER_FREQUENCY = "list entry 'direction shear frequency'"
DIRECTION_SLACK = 0.005
VEER_HEADING = "Wind Veer Magnitude (°/100m)"
DIRECTIONS_HEADING = "Vector Mean Wind Direction (°) "
HOURS = [f"{h:02d}:00 - {h + 1:02d}:00" for h in range(24)]


def vector_mean(directions, speeds):
    """The direction of the summed wind vectors, in [0, 360)."""
    radians = np.radians(directions)
    mean = float(np.mod(np.degrees(np.arctan2((speeds * np.sin(radians)).sum(), (speeds * np.cos(radians)).sum())),
                        360.0))
    # A mean a hair west of north turns to 360 itself.
    return 0.0 if mean >= 360.0 else mean


def veer_fit(profile):
    """(slope per 100 m, intercept) of the line of direction on height
    through the vanes of a profile ((column, height, steps, direction))
    with steps, each direction turned to within half a turn of the first;
    None of fewer than two heights."""
    points = [(height, direction) for _, height, steps, direction in profile if steps]
    x = np.array([h for h, _ in points], dtype="float64")
    if len(x) < 2 or np.ptp(x) == 0:
        return None
    first = points[0][1]
    y = np.mod(np.array([a for _, a in points], dtype="float64") - first + 180.0, 360.0) - 180.0
    slope, intercept = np.polyfit(x, y, 1)
    return slope * 100.0, first + intercept


def fit_slack(profile):
    """How far single precision may move the slope and the intercept: a
    direction's slack moves the slope by up to twice it over the heights'
    least spread, the intercept by that at the highest vane besides its
    own."""
    heights = [height for _, height, steps, _ in profile if steps]
    spread = min((abs(a - b) for a in heights for b in heights if a != b), default=1.0)
    return 2 * DIRECTION_SLACK / spread * 100.0, DIRECTION_SLACK * (1 + 2 * max(heights, default=0.0) / spread)


def is_veer_display(choice):
    """Whether a Wind Shear table is of a veer display of one dataset."""
    return VEER_DISPLAY in choice or VEER_FREQUENCY in choice


class VeerFigures:
    """The judge's tables of the wind shear window's veer displays of one
    dataset chosen alone."""

    def window_veer_frequency(self, selection, table):
        """The steps of each bin of the absolute veer and their share."""
        headings = table["headings"]
        if len(table["datasets"]) != 1 or headings[2:4] != ["Occurrences", "Frequency (%)"]:
            return self.generic(selection, table)
        ident = self.names.get(table["datasets"][0])
        self.ident = ident
        d = self.wb.datasets[ident]
        selected, excluded = self.wb.flag_criterion(selection)
        taken = {c: sm.taken_by_flags(d.flags.get(c, {}), d.n, selected, excluded) for c in vanes(d)}
        veer = np.abs(veer_rates(d, taken))
        self.frequency_by_bin(selection, table, veer[~np.isnan(veer)], TOLERANCE)

    def frequency_by_bin(self, selection, table, values, band):
        """The steps of each bin of the values (each worked out within band
        of the model's), their share, all bins' and the distribution's
        mean."""
        headings = table["headings"]
        ends = [(self.number_of(cells[0]), self.number_of(cells[1])) for cells in table["cells"]]
        edges = self.edges_of_settings(values, *be.FREQUENCY_BY_BIN, ends)
        shown = self.shown_bins(ends, edges, self.bin_row(selection, table))
        bounds = be.bin_bounds(values, edges, band=band)
        counts = {r: tuple(int(m.sum()) for m in be.in_bin(bounds, b)) for r, b in shown.items()}
        # The distribution's mean: the bins' midpoints weighted by their
        # steps, of the least and of the most counts.
        means = [sum(c[k] * (float(edges[shown[r]]) + float(edges[shown[r] + 1])) / 2 for r, c in counts.items()) /
                 max(sum(c[k] for c in counts.values()), 1) for k in (0, 1)]
        whole = (sum(c[0] for c in counts.values()), sum(c[1] for c in counts.values()))
        for r, cells in enumerate(table["cells"]):
            row = table["rows"][r].strip() or cells[0]
            where = lambda heading: self.where(selection, table, row, heading)  # noqa: E731
            if r in counts:
                least, most = counts[r]
            elif cells[0].strip() == "All bins":
                least, most = whole
            elif cells[0].startswith("Mean of distribution"):
                if whole[1] == 0:
                    self.compare(where(headings[2]), cells[2], float("nan"))  # of no step, none
                else:
                    self.compare_between(where(headings[2]), cells[2], min(means), max(means))
                continue
            else:
                self.cannot_judge(table["kind"], headings[2], where(headings[2]), cells[2])
                continue
            self.compare_count(where(headings[2]), cells[2], least, most)
            # Where every step may lie beside its bin, a share may be of all.
            self.compare_between(where(headings[3]), cells[3], sm.share(least, whole[1]),
                                 sm.share(most, whole[0]) if whole[0] else 100.0)

    def vane_steps(self, selection, ident):
        """The dataset's frame, its primary speed and each vane's counted
        steps, in the dataset's order."""
        d = self.wb.frame(ident, selection)
        speed = self.primary_speed(ident)
        weighted = self.wb.valid(ident, speed, selection) if speed else np.ones(d.n, dtype=bool)
        columns = vanes(self.wb.datasets[ident])
        counted = {c: self.wb.valid(ident, c, selection) & weighted for c in columns}
        if selection.get("concurrency"):
            together = np.logical_and.reduce([counted[c] for c in columns])
            counted = {c: together for c in columns}
        return d, speed, counted

    @staticmethod
    def veer_profile(d, speed, counted, within):
        """Each vane within the division: (column, height, steps,
        vector-mean direction or None)."""
        out = []
        for c, steps in counted.items():
            keep = steps & within
            speeds = d.values[speed][keep] if speed else np.ones(int(keep.sum()))
            out.append((c, float(sm.height(c)), int(keep.sum()),
                        vector_mean(d.values[c][keep], speeds) if keep.any() else None))
        return out

    def taken_in(self, ident, column, selection):
        """The steps at which a column a division's criterion reads holds a
        value and the flag criterion takes it in, on the selection's grid."""
        d = self.wb.frame(ident, selection)
        selected, excluded = self.wb.flag_criterion(selection)
        return sm.taken_by_flags(d.flags.get(column, {}), d.n, selected, excluded) & ~np.isnan(d.values[column])

    def window_veer_profile(self, selection, table):
        """The directions table, the results table and the breakdowns'."""
        if len(table["datasets"]) != 1:
            return self.generic(selection, table)
        ident = self.names.get(table["datasets"][0])
        self.ident = ident
        d, speed, counted = self.vane_steps(selection, ident)
        every = np.ones(d.n, dtype=bool)
        if table["headings"][:3] == ["Wind Direction Sensor", "Height (m)", "Time Steps"]:
            return self.veer_directions(selection, table, self.veer_profile(d, speed, counted, every))
        if table["headings"] == ["Quantity", "Value"]:
            return self.veer_results(selection, table, self.veer_profile(d, speed, counted, every))
        if table["headings"] and all(h.startswith("Wind Veer Rate (°/100m) ") for h in table["headings"]):
            return self.veer_by_month_and_hour(selection, table, d, speed, counted)
        divisions = self.veer_divisions(selection, table, ident, d)
        if divisions is None:
            return self.generic(selection, table)
        # A row whose readings lie on its edges is judged whole as the first
        # choice of them its cells agree with (judge_one_of).
        self.edge_takers = {}
        counted_anywhere = np.logical_or.reduce(list(counted.values()))
        for r, (surely, maybe) in enumerate(divisions):
            def judge_row(steps, r=r):
                profile = self.veer_profile(d, speed, counted, steps)
                self.veer_division_row(selection, table, r, profile, profile)

            def judge_bounds(r=r, surely=surely, maybe=maybe):
                self.veer_division_row(selection, table, r, self.veer_profile(d, speed, counted, surely),
                                       self.veer_profile(d, speed, counted, maybe))
            self.judge_one_of(judge_row, judge_bounds, (surely, maybe & (surely | counted_anywhere)),
                              self.division_values, True)
        self.judge_edge_takers(lambda value: self.where(selection, table, "", f"the divisions holding the readings "
                                                                              f"of {value:g}"))

    def veer_directions(self, selection, table, profile):
        by_column = {c: (height, steps, direction) for c, height, steps, direction in profile}
        for cells in table["cells"]:
            where = lambda heading: self.where(selection, table, cells[0], heading)  # noqa: E731
            column = self.by_label(self.ident, cells[0])
            if column not in by_column:
                self.cannot_judge(table["kind"], cells[0], where("Time Steps"), cells[2])
                continue
            height, steps, direction = by_column[column]
            self.compare(where("Height (m)"), cells[1], height)
            self.compare(where("Time Steps"), cells[2], steps)
            self.compare_direction(where(table["headings"][3]), cells[3], direction)

    def compare_direction(self, where, text, direction):
        if direction is None:
            return self.compare(where, text, float("nan"))
        # Within its slack of north a direction may be shown either side.
        shown = self.number_of(text)
        if shown is not None and abs(shown[0] - direction) > 180.0:
            direction += 360.0 if shown[0] > direction else -360.0
        return self.compare_between(where, text, direction - DIRECTION_SLACK, direction + DIRECTION_SLACK)

    def compare_veer(self, where, text, profile, k=0):
        """The fit's slope (k 0) or intercept (k 1), blank of no fit."""
        fit = veer_fit(profile)
        if fit is None:
            return self.compare(where, text, float("nan"))
        slack = fit_slack(profile)[k]
        return self.compare_between(where, text, fit[k] - slack, fit[k] + slack)

    def veer_results(self, selection, table, profile):
        for cells in table["cells"]:
            name = cells[0].strip()
            k = 0 if name.startswith("Slope") else 1 if name.startswith("Intercept") else None
            if k is not None:
                self.compare_veer(self.where(selection, table, name, "Value"), cells[1], profile, k)

    def veer_divisions(self, selection, table, ident, d):
        """The steps each row's division surely and maybe narrows to (of
        a bin's or a sector's ends, within single precision); None of a
        table of no known breakdown."""
        rows = [row.strip() for row in table["rows"]]
        self.division_values = None
        if rows == sm.MONTHS:
            return [(d.index.month == m,) * 2 for m in range(1, 13)]
        if rows == HOURS:
            return [(d.index.hour == h,) * 2 for h in range(24)]
        chosen = [c.split("~", 1)[1] for c in table["columns"] if c.split("~", 1)[0] == ident]
        if len(chosen) != 1:
            return None
        column = chosen[0]
        taken = self.taken_in(ident, column, selection)
        averaged = self.averaged(ident, selection)
        self.division_values = d.values[column]
        if table["headings"][0] == "Time Steps":
            # A row a sector of the sensor's, as many as the sectors combo names.
            n = sm.sectors_chosen(table.get("choice"))
            self.compare(self.where(selection, table, "", "the number of sectors"), str(len(rows)), n)
            low, high = sm.sectors_either_side(np.nan_to_num(d.values[column], nan=-1.0), n, averaged)
            none = (np.zeros(d.n, dtype=bool),) * 2
            return [(taken & (low == j) & (high == j), taken & ((low == j) | (high == j))) if j < n else none
                    for j in range(len(rows))]
        if table["headings"][2:3] != ["Time Steps in Bin"]:
            return None
        ends = [(self.number_of(cells[0]), self.number_of(cells[1])) for cells in table["cells"]]
        if not all(lower and upper for lower, upper in ends):
            return None
        # The bins of the column's valid values under the selection, of the
        # settings the table shows; a row past them narrows to no step.
        edges = self.edges_of_settings(self.wb.read_on_selection_grid(ident, column, selection)[1],
                                       *be.STATISTICS_BY_BIN, ends)
        shown = self.shown_bins(ends, edges, lambda r, what: self.where(selection, table, table["rows"][r], what))
        least, greatest = be.roundings_of(edges)
        spread = [float(high - low) for low, high in zip(least, greatest)]
        none = (np.zeros(d.n, dtype=bool),) * 2
        return [tuple(taken & members for members in sm.bin_members(
            d.values[column], edges[b], edges[b + 1], False, averaged, near=(spread[b], spread[b + 1])))
            if b is not None else none for b in (shown.get(r) for r in range(len(ends)))]

    def veer_division_row(self, selection, table, r, surely, maybe):
        """A division's time steps, each vane's direction and the veer; a
        division whose steps single precision leaves unsure (more groups of
        readings on its edges than judge_one_of tries) only its time steps,
        between their least and most, its directions and veer said to be of
        unsure steps."""
        cells, headings = table["cells"][r], table["headings"]
        where = lambda heading: self.where(selection, table, table["rows"][r], heading)  # noqa: E731
        sure = all(a[2] == b[2] for a, b in zip(surely, maybe))
        steps = next(c for c, h in enumerate(headings) if h.startswith("Time Steps"))
        counts = {p[2] for p in surely}
        if sure:
            if len(counts) > 1:
                if cells[steps].strip() != "varies":
                    self.differences.append(self.difference(where(headings[steps]), cells[steps], "varies"))
                self.count_judged()
            else:
                self.compare(where(headings[steps]), cells[steps], counts.pop() if counts else 0)
        elif self.number_of(cells[steps]):
            self.compare_count(where(headings[steps]), cells[steps], min(p[2] for p in surely),
                               max(p[2] for p in maybe))
        if not sure:
            for c, heading in enumerate(headings):
                if c != steps and (heading.startswith(DIRECTIONS_HEADING) or heading == VEER_HEADING):
                    self.cannot_judge(table["kind"], heading + be.OF_UNSURE_STEPS, where(heading), cells[c])
            return
        by_label = {self.by_label(self.ident, h[len(DIRECTIONS_HEADING):]): c for c, h in enumerate(headings)
                    if h.startswith(DIRECTIONS_HEADING)}
        for column, _, _, direction in surely:
            if column in by_label:
                self.compare_direction(where(headings[by_label[column]]), cells[by_label[column]], direction)
        if VEER_HEADING in headings:
            self.compare_veer(where(VEER_HEADING), cells[headings.index(VEER_HEADING)], surely)

    def veer_by_month_and_hour(self, selection, table, d, speed, counted):
        """The veer of each month's hour and of every month's."""
        for r, row in enumerate(table["rows"]):
            if row.strip() not in HOURS:
                continue
            hour = d.index.hour == HOURS.index(row.strip())
            for c, heading in enumerate(table["headings"]):
                month = heading[len("Wind Veer Rate (°/100m) "):]
                within = hour & (d.index.month == sm.MONTHS.index(month) + 1) if month in sm.MONTHS else \
                    hour if month == "All" else None
                if within is None:
                    self.cannot_judge(table["kind"], heading, self.where(selection, table, row, heading),
                                      table["cells"][r][c])
                    continue
                self.compare_veer(self.where(selection, table, row, heading), table["cells"][r][c],
                                  self.veer_profile(d, speed, counted, within))
