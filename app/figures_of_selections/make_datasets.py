#!/usr/bin/python3
"""Writes the datasets the figures of selections are judged on, the same
for one seed on every machine: a ten-minute mast of the whole of 2019 with
gaps (rows left out and blank readings), so that a year's annual mean
counts, an hourly reference of five months with a value every hour, an
hourly lidar of March and an hourly reanalysis of three whole years (2017
to 2019, at 100 m) with blank runs; the 50 m speed and the 2 m temperature
under one name in several of them; a second 50 m speed on the mast
(Spd50mB), the 80 m speed's standard deviation (WS80mSD), a vertical
speed at 80 m (VWS80m) and a barometer at 78 m (BP78m); on the lidar a
second vane (Dir40m) and the 80 m speed's standard deviation (WS80mSD)
with blanks of its own. Beside them
flags.csv: the steps of each flagged column, as inclusive runs of step
indices of its own grid. Usage: make_datasets.py <folder> [seed]"""

import csv
import os
import random
import sys
from datetime import datetime, timedelta


def stamps(start, count, minutes):
    return [start + timedelta(minutes=minutes * i) for i in range(count)]


def speed_series(rnd, count, mean, persistence):
    value = mean
    out = []
    for _ in range(count):
        value = max(0.3, persistence * value + (1 - persistence) * mean + rnd.gauss(0.0, 0.9))
        out.append(round(value, 2))
    return out


def direction_series(rnd, count):
    value = rnd.uniform(0, 360)
    out = []
    for _ in range(count):
        value = (value + rnd.gauss(0.0, 12.0)) % 360.0
        out.append(round(value, 1))
    return out


def runs(rnd, count, how_many, longest):
    """Inclusive runs of step indices, apart from each other."""
    taken = set()
    out = []
    while len(out) < how_many:
        first = rnd.randrange(0, count - longest)
        last = first + rnd.randrange(0, longest)
        if any(i in taken for i in range(first - 1, last + 2)):
            continue
        taken.update(range(first, last + 1))
        out.append((first, last))
    return sorted(out)


def write(path, labels, times, columns, left_out=()):
    skip = set(left_out)
    with open(path, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["Timestamp"] + labels)
        for i, t in enumerate(times):
            if i in skip:
                continue
            row = [t.strftime("%d/%m/%y %H:%M")]
            for c in columns:
                row.append("" if c[i] is None else c[i])
            w.writerow(row)


def main():
    folder = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 31
    rnd = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    flags = []

    # The mast: the whole of 2019, every ten minutes, so that a year is
    # covered well enough for its annual mean to count.
    n = 365 * 144
    times = stamps(datetime(2019, 1, 1), n, 10)
    s80 = speed_series(rnd, n, 7.5, 0.97)
    s50 = [round(v * rnd.uniform(0.88, 0.95), 2) for v in s80]
    d78 = direction_series(rnd, n)
    t2 = [round(2.0 + 4.0 * rnd.random() - 3.0 * (i % 144 < 36), 2) for i in range(n)]
    # Whole rows left out (never the first or the last), blank readings.
    left_out = set()
    for first, last in runs(rnd, n - 2, 6, 60):
        left_out.update(range(first + 1, last + 2))
    for column in (s80, s50, d78):
        for first, last in runs(rnd, n, 8, 30):
            for i in range(first, last + 1):
                column[i] = None
    # A second anemometer at 50 m, shaded from the south, drawn apart so
    # that the columns above stay those of the seed.
    extra = random.Random(seed + 1)
    s50b = [None if v is None or d is None else
            round(v * (0.9 if 150 <= d < 210 else 1.0) * extra.uniform(0.97, 1.03), 2) for v, d in zip(s50, d78)]
    for first, last in runs(extra, n, 8, 30):
        for i in range(first, last + 1):
            s50b[i] = None
    # The 80 m speed's standard deviation, drawn apart too.
    spread = random.Random(seed + 2)
    sd80 = [None if v is None else round(v * spread.uniform(0.05, 0.2), 3) for v in s80]
    # A vertical speed at 80 m, up and down, drawn apart too, blank in runs
    # of its own.
    rising = random.Random(seed + 3)
    w80 = [round(rising.gauss(0.1, 0.3), 2) for _ in range(n)]
    for first, last in runs(rising, n, 8, 30):
        for i in range(first, last + 1):
            w80[i] = None
    # A barometer at 78 m, in mbar (the unit a pressure column without one
    # takes), the weather drifting about the standard atmosphere's 1003.9
    # there, drawn apart too, blank in runs of its own.
    weather = random.Random(seed + 25)
    value = 1003.9
    p78 = []
    for _ in range(n):
        value = 0.999 * value + 0.001 * 1003.9 + weather.gauss(0.0, 0.3)
        p78.append(round(value, 1))
    for first, last in runs(weather, n, 5, 30):
        for i in range(first, last + 1):
            p78[i] = None
    write(os.path.join(folder, "mast.csv"),
          ["Spd80m", "Spd50m", "Dir78m", "T2m", "Spd50mB", "WS80mSD", "VWS80m", "BP78m"], times,
          [s80, s50, d78, t2, s50b, sd80, w80, p78], left_out)
    for first, last in runs(rnd, n, 5, 40):
        flags.append(("mast", "Spd80m", "Suspect", first, last))

    # The hourly reference: 1 December 2018 to 30 April 2019, every hour.
    n = (31 + 31 + 28 + 31 + 30) * 24
    times = stamps(datetime(2018, 12, 1), n, 60)
    r50 = speed_series(rnd, n, 7.0, 0.9)
    r_dir = direction_series(rnd, n)
    r_t2 = [round(1.0 + 5.0 * rnd.random(), 2) for _ in range(n)]
    write(os.path.join(folder, "ref_hourly.csv"), ["Spd50m", "Dir50m", "T2m"], times, [r50, r_dir, r_t2])

    # The lidar: March 2019, every hour, a few hours blank.
    n = 31 * 24
    times = stamps(datetime(2019, 3, 1), n, 60)
    l80 = speed_series(rnd, n, 8.0, 0.9)
    l50 = [round(v * rnd.uniform(0.88, 0.95), 2) for v in l80]
    l40 = [round(v * rnd.uniform(0.82, 0.9), 2) for v in l80]
    l_dir = direction_series(rnd, n)
    for column in (l80, l40):
        for first, last in runs(rnd, n, 4, 5):
            for i in range(first, last + 1):
                column[i] = None
    # The 80 m speed's standard deviation, drawn apart so that the columns
    # above stay those of the seed, blank in runs of its own.
    lidar_spread = random.Random(seed + 12)
    l_sd80 = [None if v is None else round(v * lidar_spread.uniform(0.04, 0.18), 3) for v in l80]
    for first, last in runs(lidar_spread, n, 3, 6):
        for i in range(first, last + 1):
            l_sd80[i] = None
    # A second vane at 40 m, drawn apart so the columns above stay those of
    # the seed: the 80 m direction turned back by a veer of a few degrees,
    # now and then by up to 90 either way, with blanks of its own.
    vane = random.Random(seed + 11)
    l_dir40 = [round((d - (vane.uniform(-90.0, 90.0) if vane.random() < 0.1 else vane.gauss(8.0, 10.0))) % 360.0, 1)
               for d in l_dir]
    for first, last in runs(vane, n, 3, 6):
        for i in range(first, last + 1):
            l_dir40[i] = None
    write(os.path.join(folder, "lidar.csv"), ["Spd80m", "Spd50m", "Spd40m", "Dir80m", "WS80mSD", "Dir40m"], times,
          [l80, l50, l40, l_dir, l_sd80, l_dir40])
    for first, last in runs(rnd, n, 9, 20):
        flags.append(("lidar", "Spd50m", "Icing", first, last))

    # An hourly reanalysis of three whole years (2017 to 2019) at 100 m,
    # so that figures by year and of several years' periods are reached;
    # each column drawn from a stream of its own, so that the columns
    # above stay those of the seed. A few blank runs in each, one of the
    # speed's long enough that a year may fall short of its coverage.
    n = 3 * 365 * 24
    times = stamps(datetime(2017, 1, 1), n, 60)
    a100 = speed_series(random.Random(seed + 13), n, 8.5, 0.95)
    a_dir = direction_series(random.Random(seed + 14), n)
    warm = random.Random(seed + 15)
    a_t2 = [round(9.0 + 8.0 * warm.random() - 4.0 * (i % 24 < 6), 2) for i in range(n)]
    blank = random.Random(seed + 16)
    for column in (a100, a_dir, a_t2):
        for first, last in runs(blank, n, 5, 12):
            for i in range(first, last + 1):
                column[i] = None
    long_gap = random.Random(seed + 17)
    first = long_gap.randrange(0, n - 60 * 24)
    for i in range(first, first + long_gap.randrange(20 * 24, 50 * 24)):
        a100[i] = None
    write(os.path.join(folder, "reanalysis.csv"), ["Spd100m", "Dir100m", "T2m"], times, [a100, a_dir, a_t2])

    with open(os.path.join(folder, "flags.csv"), "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["dataset", "column", "flag", "first", "last"])
        w.writerows(flags)


if __name__ == "__main__":
    main()
