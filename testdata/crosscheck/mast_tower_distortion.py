#!/usr/bin/python3
# Reference values of the end-to-end test of the tower-distortion unit on the
# imported mast file testdata/generic/mast_10min_demo.csv
# (imported_mast_tower_distortion_test.cpp), computed from the file with
# NumPy in single precision: for each pair of booms at one height (north over
# south) with the vane nearest its height, over the steps with both speeds,
# the vane and a south speed other than 0, the ratio by 72 direction sectors
# (nearest-rank percentiles, no interpolation): the number of triples, of
# sectors with data, the four summary figures, and for the sector with the
# most ratios its index, count, 10th, 50th and 90th percentile and the median
# of its differences.
# Run: /usr/bin/python3 mast_tower_distortion.py
import csv
import os

import numpy as np

PATH = os.path.join(os.path.dirname(__file__), "..", "generic", "mast_10min_demo.csv")
PAIRS = [("Spd80mN", "Spd80mS", "Dir78mS"), ("Spd60mN", "Spd60mS", "Dir58mS"), ("Spd40mN", "Spd40mS", "Dir38mS")]
SECTORS = 72

with open(PATH, encoding="utf-8-sig") as f:
    records = list(csv.DictReader(f))


def value(record, name):
    text = record[name].strip()
    return np.float32(text) if text else None


def nearest_rank(values, p):
    values = np.sort(values)
    n = len(values)
    index = int(np.float32(n) * np.float32(p) / np.float32(100.0))
    return values[min(index, n - 1)]


def sector_of(d):
    w = np.float32(360.0) / np.float32(SECTORS)
    if d < 0 or d >= np.float32(360.001):
        return -1
    if d >= 360:
        return 0
    e = np.float32(d + w / np.float32(2.0))
    if e >= 360:
        e = np.float32(e - np.float32(360.0))
    return min(int(e / w), SECTORS - 1)


for a_name, b_name, d_name in PAIRS:
    ratios = [[] for _ in range(SECTORS)]
    differences = [[] for _ in range(SECTORS)]
    n = 0
    for record in records:
        a, b, d = value(record, a_name), value(record, b_name), value(record, d_name)
        if a is None or b is None or d is None or b == 0:
            continue
        n += 1
        k = sector_of(d)
        if k >= 0:
            ratios[k].append(np.float32(a / b))
            differences[k].append(np.float32(a - b))
    counts = np.array([len(r) for r in ratios], dtype=np.float32)
    medians = [nearest_rank(np.array(r, dtype=np.float32), 50) if r else None for r in ratios]
    deviations = np.array([abs(m - 1) if m is not None else 1 for m in medians], dtype=np.float32)
    sds = np.array([np.std(np.array(r, dtype=np.float64), ddof=1) if len(r) > 1 else 0 for r in ratios])
    means = np.array([np.mean(np.array(r, dtype=np.float64)) for r in ratios if r])
    tdf = float(np.sum(deviations * counts) / np.sum(counts))
    scatter = float(np.sum(sds * counts) / np.sum(counts))
    stdev = float(np.std(means, ddof=1)) if len(means) > 1 else 0.0
    best = int(np.argmax(counts))
    r = np.array(ratios[best], dtype=np.float32)
    print(f"{{\"{a_name}\", \"{b_name}\", \"{d_name}\", {n}, {int(np.sum(counts > 0))}, {tdf:.6g}f, {scatter:.6g}f, "
          f"{stdev:.6g}f, {stdev / 2:.6g}f, {best}, {len(r)}, {nearest_rank(r, 10):.7g}f, {nearest_rank(r, 50):.7g}f, "
          f"{nearest_rank(r, 90):.7g}f, {nearest_rank(np.array(differences[best], dtype=np.float32), 50):.7g}f}},")
