#!/usr/bin/python3
# Reference values of the frequency-by-bin tests (frequency_by_bin_test.cpp):
# counts per bin by numpy.histogram of a seeded Weibull sample whose values
# lie at least 0.01 away from every bin edge (the edges themselves are
# tested by hand). Run: /usr/bin/python3 frequency_by_bin.py
import numpy as np
from scipy import stats

EDGES = np.arange(0.0, 16.5, 0.5)
raw = np.round(stats.weibull_min.rvs(2.1, scale=7.0, size=120, random_state=45), 2)
distance = np.abs(raw / 0.5 - np.round(raw / 0.5)) * 0.5
sample = raw[(distance >= 0.01) & (raw < EDGES[-1])][:80]
counts, _ = np.histogram(sample, bins=EDGES)
print("values (%d):" % len(sample))
print(", ".join("%.2ff" % v for v in sample))
print("counts:")
print(", ".join(str(c) for c in counts))
print("mean from bins:", (counts / counts.sum() * (EDGES[:-1] + EDGES[1:]) / 2).sum())
