#!/usr/bin/python3
# Reference values of the site-suitability distribution tests
# (frequency_by_bin_bss_test.cpp): the scale of a Weibull k = 2.1 with mean
# 7.2, the Rayleigh scale of mean 10, and both densities in percent per
# m/s by scipy.stats.weibull_min.
# Run: /usr/bin/python3 frequency_by_bin_bss.py
import math
from scipy import stats

k, mean = 2.1, 7.2
scaled = stats.weibull_min(k, scale=mean / math.gamma(1 + 1 / k))
rayleigh = stats.weibull_min(2.0, scale=10 / math.gamma(1.5))
print("scaled A", scaled.kwds["scale"], "mean", scaled.mean())
print("scaled density at 0.0625 and 12.4375", 100 * scaled.pdf(0.0625), 100 * scaled.pdf(12.4375))
print("rayleigh A", rayleigh.kwds["scale"], "mean", rayleigh.mean())
print("rayleigh density at 0.0625", 100 * rayleigh.pdf(0.0625))
