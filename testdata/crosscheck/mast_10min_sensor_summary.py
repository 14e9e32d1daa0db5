#!/usr/bin/python3
# Reference values of the end-to-end sensor-summary test on the imported
# mast file testdata/generic/mast_10min_demo.csv (imported_mast_summaries_test.cpp):
# per north anemometer the count, the mean, the energy pattern factor
# sum(v^3) / (n mean^3), the cube root of the mean cubed speed and the percent
# of speeds at or below the calm threshold of 3 m/s. The values are taken
# in single precision as the logger file is read; the sums in double.
# Run: /usr/bin/python3 mast_10min_sensor_summary.py
import csv
import os
import struct

PATH = os.path.join(os.path.dirname(__file__), "..", "generic", "mast_10min_demo.csv")


def single(x):
    return struct.unpack("f", struct.pack("f", x))[0]


with open(PATH, encoding="utf-8-sig") as f:
    rows = list(csv.DictReader(f))
for column in ("Spd80mN", "Spd60mN", "Spd40mN"):
    v = [single(float(r[column])) for r in rows if r[column] != ""]
    n = len(v)
    mean = sum(v) / n
    cubes = sum(x ** 3 for x in v)
    calms = sum(1 for x in v if x <= 3.0)
    print("%s: count %d mean %.7f pattern factor %.7f cube root %.6f calms %.7f%%" %
          (column, n, mean, cubes / (n * mean ** 3), (cubes / n) ** (1.0 / 3.0), calms * 100.0 / n))
