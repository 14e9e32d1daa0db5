#!/usr/bin/python3
# Reference values of the end-to-end test of the frequency, sector, period
# and hourly units on the imported mast file testdata/generic/mast_10min_demo.csv
# (imported_mast_analyses_test.cpp), computed from the file with NumPy: the
# histogram of Spd80mN on 1 m/s bins, the 16-sector rose of Dir78mS split at
# the dataset's calm threshold of 3 m/s by its associated speed Spd80mN
# (steps with both values only), and the count and mean of Spd80mN for each
# calendar day, for January 2016 and for hour 16 of the day.
# Run: /usr/bin/python3 mast_10min_demo.py
import csv
import datetime
import os

import numpy as np

PATH = os.path.join(os.path.dirname(__file__), "..", "generic", "mast_10min_demo.csv")
rows = {}
with open(PATH, encoding="utf-8-sig") as f:
    for record in csv.DictReader(f):
        stamp = datetime.datetime.strptime(record["Timestamp"], "%d/%m/%y %H:%M")
        rows[stamp] = (float(record["Spd80mN"]), float(record["Dir78mS"]))
stamps = sorted(rows)
speed = np.array([rows[s][0] for s in stamps], dtype=np.float32)
direction = np.array([rows[s][1] for s in stamps], dtype=np.float32)
print("steps in the file %d, from %s to %s" % (len(stamps), stamps[0], stamps[-1]))

counts, _ = np.histogram(speed, bins=np.arange(0.0, 21.0, 1.0))
print("histogram:", ", ".join(str(c) for c in counts))

width = np.float32(360.0 / 16)
s = direction + width / 2
s = np.where(s >= 360, s - 360, s)
sector = np.trunc(s / width).astype(int)
calm = speed < 3.0
print("sectors:", ", ".join(str(np.count_nonzero((sector == k) & ~calm)) for k in range(16)))
print("calms:", ", ".join(str(np.count_nonzero((sector == k) & calm)) for k in range(16)))

for day in sorted({s.date() for s in stamps}):
    values = np.array([rows[s][0] for s in stamps if s.date() == day], dtype=np.float64)
    print("day %s: count %d mean %.7f" % (day, len(values), values.mean()))
print("January 2016: count %d mean %.7f coverage %.7f" % (len(speed), speed.astype(np.float64).mean(),
                                                         len(speed) * 100.0 / (31 * 144)))
hour = np.array([rows[s][0] for s in stamps if s.hour == 16], dtype=np.float64)
print("hour 16: count %d mean %.7f" % (len(hour), hour.mean()))
