#!/usr/bin/python3
"""Hourly and daily values of the bundled mast files, computed from the CSV
text alone (development time only; the figures are frozen into
engine/io/workbookfiles/imported_resampled_frames_test.cpp).

Both files hold ten-minute rows from 2016-01-09 15:30 (day first) with gaps.
Rules: a target step keeps a value when its valid ten-minute values cover at
least 50 % x 0.9999 of an hour, 75 % x 0.9999 of a day; means weighted by
overlap (here whole steps), a maximum the largest value, the standard
deviation the root of the mean of squares, the direction the direction of
the mean wind vector (speed Spd80mN), the other columns their mean, except
PrcpTot where the file names its unit: the TOA5 units row gives "mm", which
makes it a rainfall, summed; the generic file gives no unit, and it is a
plain value of unknown unit.
"""
import csv
import datetime as dt
import math
import sys

FILES = {"generic/mast_10min_demo.csv": ("%d/%m/%y %H:%M", 1, False),
         "campbell/toa5_mast_demo.csv": ("%d/%m/%Y %H:%M:%S+00:00", 4, True)}
COLUMNS = ("Spd80mN", "Spd80mNStd", "Spd80mNMax", "Dir78mS", "T2m", "PrcpTot")


def read(path, stamp_format, skip):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    labels = rows[1] if skip > 1 else rows[0]
    table = {}
    for row in rows[skip:]:
        if not row or not row[0]:
            continue
        t = dt.datetime.strptime(row[0], stamp_format)
        table[t] = {name: float(row[labels.index(name)]) for name in COLUMNS}
    return table


def resample(table, start, step_minutes, count, coverage, rainfall):
    out = {name: [] for name in COLUMNS}
    for k in range(count):
        a = start + dt.timedelta(minutes=k * step_minutes)
        steps = [table[t] for t in (a + dt.timedelta(minutes=10 * j) for j in range(step_minutes // 10)) if t in table]
        if len(steps) / (step_minutes // 10) < coverage:
            for name in COLUMNS:
                out[name].append(None)
            continue
        mean = lambda name: sum(s[name] for s in steps) / len(steps)
        out["Spd80mN"].append(mean("Spd80mN"))
        out["Spd80mNStd"].append(math.sqrt(sum(s["Spd80mNStd"] ** 2 for s in steps) / len(steps)))
        out["Spd80mNMax"].append(max(s["Spd80mNMax"] for s in steps))
        n = sum(math.cos(math.radians(s["Dir78mS"] + 180)) * s["Spd80mN"] for s in steps) / len(steps)
        e = sum(math.sin(math.radians(s["Dir78mS"] + 180)) * s["Spd80mN"] for s in steps) / len(steps)
        out["Dir78mS"].append((math.degrees(math.atan2(e, n)) + 180) % 360)
        out["T2m"].append(mean("T2m"))
        out["PrcpTot"].append(sum(s["PrcpTot"] for s in steps) if rainfall else mean("PrcpTot"))
    return out


root = sys.argv[1] if len(sys.argv) > 1 else "testdata"
for name, (stamp_format, skip, rainfall) in FILES.items():
    table = read(root + "/" + name, stamp_format, skip)
    hourly = resample(table, dt.datetime(2016, 1, 9, 15), 60, 33, 0.5 * 0.9999, rainfall)
    daily = resample(table, dt.datetime(2016, 1, 9), 1440, 2, 0.75 * 0.9999, rainfall)
    print(name, "rows", len(table))
    for column in COLUMNS:
        values = [v for v in hourly[column] if v is not None]
        print("  {\"%s\", %d, %.6ff, %s, %s}," % (column, len(values), sum(values),
              "%.7gf" % hourly[column][20] if hourly[column][20] is not None else "M",
              "%.7gf" % daily[column][1] if daily[column][1] is not None else "M"))
    print("  first valid hour", next(i for i, v in enumerate(hourly["Spd80mN"]) if v is not None),
          "day 0", daily["Spd80mN"][0])

# The diurnal profile of Spd80mN in generic/mast_10min_shifted.csv (the demo
# file with every stamp five minutes later), on the file's grid resampled to
# ten-minute steps from whole hours: each step takes half of the two shifted
# steps it overlaps (or the one that is there, half a step being enough),
# then each hour of the day averages its steps.
table = read(root + "/generic/mast_10min_shifted.csv", "%d/%m/%y %H:%M", 1)
start = dt.datetime(2016, 1, 9, 15, 30)
hours = {h: [] for h in range(24)}
for k in range(196):
    a = start + dt.timedelta(minutes=10 * k)
    parts = [table[t]["Spd80mN"] for t in (a - dt.timedelta(minutes=5), a + dt.timedelta(minutes=5)) if t in table]
    if parts:
        hours[a.hour].append(sum(parts) / len(parts))
print("shifted diurnal: hour, count, mean")
for h in range(24):
    print("  {%d, %d, %.6ff}," % (h, len(hours[h]), sum(hours[h]) / len(hours[h]) if hours[h] else 0.0))
