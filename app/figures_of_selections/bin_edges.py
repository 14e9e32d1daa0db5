"""The edges of automatic bins and the bin of each reading, worked out as the
program does in single precision, step by step in the order of its rules
(the program's code is not read here).

- A nice range of the readings' least and greatest value: equal ends
  (within a relative 1e-4) are first widened to 0..1 about 0, else to half
  and one and a half times the value; then each end is rounded outwards to
  a whole multiple of the major step of the range's tick spacing (an end
  already a multiple stays), twice, the second time with the step of the
  rounded range.
- Tick spacing without a tick count: d the range's width, f the power of
  ten of its order of magnitude, h = 10 d / f; a range from [0, 1] to
  [359, 360] gets major 30 and minor 10; ends both multiples of 4 with
  q = h / 4 exactly 3, 4, 6 or 8 get major q f / 10 and minor f / 10; else
  with g = h / 5 the (major, minor) pairs (2, 1), (5, 1), (4, 1), (5, 1),
  (10, 5), (20, 5) for g < 3, g = 3, g < 4, g < 7.5, g < 15 and the rest,
  times f / 10.
- The number of bins between the fewest and the most: the range over the
  minor step, rounded (4 for 0), doubled up to the fewest or reduced down
  to the most (halved when even, else divided by 3 or by 5 when it divides,
  else halved); failing that, the same of the major step, doubled or
  halved; failing that, the fewest.
- Bin settings: a width set (giving at most 500.1 bins) stands for the
  automatic one; a start set stands for the nice range's, the end then the
  first at or above the greatest value a whole number of major steps above
  the start (equal ends widened as for the nice range, a start above the
  greatest value ending at 1.1 times it, at 1 about 0), rounded twice; an
  end not above the start is the start + 1.
- Edge i = start + x w, x = i (i - 0.5 with the first bin half wide), w =
  (end - start) / n of automatic bins, until the first edge above the end
  or equal to it within a relative 1e-4. The start, the width and the
  edges are single precision, the steps that work an edge out need not
  be: each may be rounded to single precision as it goes, or the edge
  once at the end (of a width of automatic bins worked out in single
  precision or not). Where these differ, a reading from the least of them
  up to the greatest may lie in either bin; the edge laid out is that of
  single precision throughout.
- A reading is in the bin whose lower edge is the greatest at or below it
  (a reading on an inner edge in the bin above it, the last bin closed); a
  reading beyond an outer edge, but within a relative 1e-4 of it, is in
  the end bin; one further out is in none.
"""

import math

import numpy as np

F = np.float32
# The relative tolerance of an edge.
EDGE_TOLERANCE = F(1e-4)
# The fewest and the most automatic bins of a frequency distribution by
# bin and of the statistics by bin and by two bins.
FREQUENCY_BY_BIN = (40, 80)
STATISTICS_BY_BIN = (20, 50)
# The most groups of readings on a bin's edges whose choices are tried (a
# row of them judged whole as the first its cells agree with), and what a
# figure of a row of more is said to be of.
MOST_EDGE_GROUPS = 3
OF_UNSURE_STEPS = " of unsure steps"
# How far (relative) a mean of readings worked out in single precision may
# lie from the model's.
MEAN_ROUNDING = 1e-5
# Of each layout of edges_between (by its edges' bytes), the least and
# the greatest each edge may be by where the steps that work it out round.
_ROUNDINGS = {}


def almost_equal(a, b, tolerance):
    """Whether a and b agree within a relative tolerance (of a; about 0 an
    absolute one)."""
    a, b, tolerance = F(a), F(b), F(tolerance)
    if a == 0:
        return bool(abs(b) <= tolerance)
    if b == 0:
        return bool(abs(a) <= tolerance)
    return bool(abs((a - b) / a) <= tolerance)


def round_whole(value):
    """A value rounded half away from zero to a whole number (as double)."""
    v = float(value)
    return float(math.trunc(v + 0.5 if v >= 0 else v - 0.5))


def is_multiple_of(value, step):
    value, step = F(value), F(step)
    return almost_equal(value, F(round_whole(value / step) * float(step)), 1e-6)


def order_of_magnitude(value):
    v = abs(float(value))
    if v == 0:
        return 0
    if v < 1e-15:
        return -15
    return math.floor(math.log10(v))


# (g below, major, minor) of tick spacing; g exactly 3 is its own case.
STEPS = ((3.0, 2, 1), (4.0, 4, 1), (7.5, 5, 1), (15.0, 10, 5))


def tick_spacing(low, high):
    """(major, minor) step of an axis from low to high, no tick count asked."""
    low, high = F(low), F(high)
    if low == 0 and high == 0:
        high = F(1)
    elif low == high:
        high = low + F(1)
    d = high - low
    f = F(10.0 ** order_of_magnitude(d))
    if 0 <= low <= 1 and 359 <= high <= 360:
        return F(30), F(10)
    h = F(10) * d / f
    q = h / F(4)
    if is_multiple_of(low, 4) and is_multiple_of(high, 4) and q in (3, 4, 6, 8):
        return q * f / F(10), f / F(10)
    g = h / F(5)
    tenth = f / F(10)
    if g == 3:
        major, minor = 5, 1
    else:
        major, minor = next(((a, b) for below, a, b in STEPS if g < below), (20, 5))
    return F(major) * tenth, F(minor) * tenth


def widened(low, high):
    """Ends that agree within a relative 1e-4 widened: to 1 above about 0,
    else to half and one and a half times the low end."""
    if almost_equal(low, high, 1e-4):
        if abs(low) <= 1e-4:
            return low, F(1)
        if low > 0:
            return F(0.5) * low, F(1.5) * low
        return F(1.5) * low, F(0.5) * high
    return low, high


def nice_range(low, high):
    """The range low..high rounded outwards to whole major steps."""
    low, high = widened(F(low), F(high))
    for _ in range(2):
        step = tick_spacing(low, high)[0]
        if not is_multiple_of(low, step):
            low = F(math.trunc(float(low / step)) - (1 if low < 0 else 0)) * step
        if not is_multiple_of(high, step):
            high = F(math.trunc(float(high / step)) + 1) * step
    return low, high


def brought_within(n, fewest, most, reduce):
    """n doubled up to fewest, else reduced down to most; None where it
    then lies outside them."""
    if n < fewest:
        while n < fewest:
            n *= 2
    else:
        while n > most:
            n = reduce(n)
    return n if fewest <= n <= most else None


def bin_count(low, high, fewest, most):
    """The number of automatic bins of low..high between fewest and most:
    of the minor steps, else of the major ones, else fewest."""
    if most < fewest:
        most = fewest + 10
    major, minor = tick_spacing(low, high)
    n = brought_within(int(round_whole((high - low) / minor)) or 4, fewest, most,
                       lambda n: n // 2 if n % 2 == 0 else n // 3 if n % 3 == 0 else n // 5 if n % 5 == 0 else n // 2)
    if n is None:
        n = brought_within(int(round_whole((high - low) / major)) or 4, fewest, most, lambda n: n // 2)
    return fewest if n is None else n


def nice_end(start, greatest):
    """The end of an axis from a fixed start at or above the greatest value,
    a whole number of major steps above the start."""
    start, end = F(start), F(greatest)
    if almost_equal(start, end, 1e-4):
        start, end = widened(start, end)
    elif start > end:
        end = F(1) if abs(start) <= 1e-4 else F(1.1) * start
    for _ in range(2):
        step = tick_spacing(start, end)[0]
        if not is_multiple_of(end - start, step):
            end = F(math.trunc(float((end - start) / step)) + 1) * step + start
    return end


def edges_between(least, greatest, fewest, most, width=None, start=None, half=False):
    """The edges (float32, ascending) of bins over the readings' least and
    greatest value: of the given width where it gives at most 500.1 bins,
    else automatic ones between fewest and most; from the given start, else
    from the start of the nice range; the first bin half wide where asked."""
    if start is None:
        start, end = nice_range(least, greatest)
    else:
        start = F(0) if math.isnan(start) else F(start)
        end = nice_end(start, greatest)
    if start >= end:
        end = start + F(1)
    if width is None or not width > 0 or (end - start) / F(width) > 500.1:
        n = bin_count(start, end, fewest, most)
        width = (end - start) / F(n)
        unrounded = (float(end) - float(start)) / n
    else:
        unrounded = None
    width = F(width)
    edges = [start]
    while True:
        edges.append(start + (F(len(edges)) - (F(0.5) if half else F(0))) * width)
        if edges[-1] > end or almost_equal(edges[-1], end, EDGE_TOLERANCE):
            break
    edges = np.array(edges, dtype="float32")
    x = np.arange(len(edges)) - (np.where(np.arange(len(edges)) > 0, 0.5, 0.0) if half else 0.0)
    ways = [edges, (float(start) + x * float(width)).astype("float32")]
    if unrounded is not None:
        ways.append((float(start) + x * unrounded).astype("float32"))
    # The same edges of other settings may round otherwise: each keeps both.
    ways += list(_ROUNDINGS.get(edges.tobytes(), ()))
    _ROUNDINGS[edges.tobytes()] = (np.minimum.reduce(ways), np.maximum.reduce(ways))
    return edges


def widen_roundings(edges, others):
    """Each edge of a layout may be any other layout's of as many edges."""
    ways = list(roundings_of(edges)) + [r for o in others for r in roundings_of(o)]
    _ROUNDINGS[np.asarray(edges, dtype="float32").tobytes()] = (np.minimum.reduce(ways), np.maximum.reduce(ways))


def roundings_of(edges):
    """The least and the greatest each edge of a layout may be (the edges
    themselves where edges_between laid out none of them)."""
    e = np.asarray(edges, dtype="float32")
    return _ROUNDINGS.get(e.tobytes(), (e, e))


def least_and_greatest(values):
    """The values' least and greatest (0 and 0 for none)."""
    v = np.asarray(values, dtype="float32")
    v = v[~np.isnan(v)]
    return (v.min(), v.max()) if len(v) else (0.0, 0.0)


def edges_of_values(values, fewest, most, **settings):
    """edges_between (of the settings given) over the values' least and
    greatest (0 and 0 for none)."""
    return edges_between(*least_and_greatest(values), fewest, most, **settings)


def shows(ends, edges):
    """Whether the shown bins' ends (number_of's (value, decimals) pairs,
    in order) are the edges, each rounded as shown."""
    return len(ends) == len(edges) - 1 and all(
        abs(shown[0] - float(edge)) <= 0.5 * 10.0 ** -shown[1] + 1e-5 * abs(float(edge)) + 1e-9
        for (lower, upper), a, b in zip(ends, edges, edges[1:]) for shown, edge in ((lower, a), (upper, b)))


def near_edge(values, edge):
    """Which values agree with an edge within its relative tolerance (of the
    value; absolute where either is 0)."""
    v, e = np.asarray(values, dtype="float32"), F(edge)
    with np.errstate(divide="ignore", invalid="ignore"):
        relative = np.abs((v - e) / v) <= EDGE_TOLERANCE
    if e == 0:
        return np.abs(v) <= EDGE_TOLERANCE
    return np.where(v == 0, abs(e) <= EDGE_TOLERANCE, relative)


def bin_of(values, edges):
    """Each value's bin among the edges (ascending), -1 for none."""
    v, e = np.asarray(values, dtype="float32"), np.asarray(edges, dtype="float32")
    if len(e) < 2:
        return np.full(len(v), -1)
    inside = ((v >= e[0]) | near_edge(v, e[0])) & ((v <= e[-1]) | near_edge(v, e[-1]))
    at = np.clip(np.searchsorted(e, v, side="right") - 1, 0, len(e) - 2)
    return np.where(inside, at, -1)


def bin_bounds(values, edges, averaged=False, band=0.0):
    """Each value's bin (bin_of) and the lowest and the highest bin it may
    lie in: a value from the least an inner edge may be (roundings_of) up
    to the greatest may lie on either side of it; so may a value worked out
    by the program in single precision within band (absolute) of it, or, of
    a mean of several readings (averaged), within its rounding of the
    edge."""
    v = np.asarray(values, dtype="float32")
    e = np.asarray(edges, dtype="float32")
    at = bin_of(v, e)
    low, high = at.copy(), at.copy()
    bands = np.maximum(np.float32(band), F(MEAN_ROUNDING) * np.abs(e) if averaged else np.zeros(e.shape, "float32"))
    least, greatest = roundings_of(e)
    for j in range(1, len(e) - 1):
        if bands[j] > 0 or least[j] < greatest[j]:
            either = (at >= 0) & ((np.abs(v - e[j]) <= bands[j]) | ((v >= least[j]) & (v < greatest[j])))
            low = np.where(either, np.minimum(low, j - 1), low)
            high = np.where(either, np.maximum(high, j), high)
    return at, low, high


def in_bin(bounds, b):
    """Of bin_bounds' (bin, lowest, highest), the values surely in bin b and
    those that may be."""
    at, low, high = bounds
    return (at == b) & (low == high), (low <= b) & (high >= b)


class BinEdgesFigures:
    """The judge's bins of a table, those the model lays out."""

    @staticmethod
    def edges_of_settings(values, fewest, most, ends):
        """The edges of a window whose bin settings the user may have set:
        the width and the start its fields show (the width the mean step
        between the shown ends past the first, to some number of
        significant digits, the start the first end), each set or not, and
        the first bin half wide or not; of those the automatic ones, else
        the first the table shows (ends: its rows' number_of pairs, None
        for a row of no bin), else the automatic ones. Settings that show
        the same ends may lay out edges a rounding apart: each edge may be
        any of theirs (roundings_of)."""
        least, greatest = least_and_greatest(values)
        shown = [(lower, upper) for lower, upper in ends if lower and upper]
        automatic = edges_between(least, greatest, fewest, most)
        if not shown:
            return automatic
        points = [shown[0][0][0]] + [upper[0] for _, upper in shown]
        # A width set is the text of 6 significant digits its field shows;
        # the ends are shown rounded, so their mean step over the full bins
        # is near it, not it: that step to each number of digits, and the
        # widths a unit of the last of them either side where they lie
        # within the ends' rounding (one full bin of 0.025 shown as 0.312 to
        # 0.338 steps by 0.026).
        full = len(points) - 2
        step = (points[-1] - points[1]) / full if full > 0 else points[1] - points[0]
        band = 10.0 ** -max(d for _, (_, d) in shown) / max(full, 1)
        widths = []
        for digits in range(1, 7) if step > 0 else ():
            unit = 10.0 ** (math.floor(math.log10(step)) - digits + 1)
            for k in (0, -1, 1):
                width = float(f"{(round(step / unit) + k) * unit:.{digits}g}")
                if width > 0 and (k == 0 or abs(width - step) <= band * (1 + 1e-9)):
                    widths.append(width)
        widths = list(dict.fromkeys(widths))
        showing = [edges for edges in [automatic] + [
            edges_between(least, greatest, fewest, most, width=w, start=s, half=h)
            for w in [None] + widths for s in (None, points[0]) for h in (False, True)] if shows(shown, edges)]
        if not showing:
            return automatic
        widen_roundings(showing[0], showing[1:])
        return showing[0]

    def bin_row(self, selection, table):
        """Where of a row of bins (by its first cell), for shown_bins."""
        return lambda r, what: self.where(selection, table, table["cells"][r][0] or table["rows"][r], what)

    def shown_bins(self, ends, edges, where_of):
        """The model's bin of each row that shows a bin ({row: bin}), the
        rows' ends (number_of's, None for a row of no bin) judged against
        the model's edges, and their number against the model's."""
        rows = [r for r, (lower, upper) in enumerate(ends) if lower and upper]
        self.compare(where_of(rows[0] if rows else 0, "number of bins"), str(len(rows)), max(len(edges) - 1, 0))
        out = {}
        for b, r in enumerate(rows[:len(edges) - 1]):
            for end, shown in zip(("lower end", "upper end"), ends[r]):
                self.compare(where_of(r, end), f"{shown[0]:.{shown[1]}f}", float(edges[b + (end == "upper end")]))
            out[r] = b
        return out
