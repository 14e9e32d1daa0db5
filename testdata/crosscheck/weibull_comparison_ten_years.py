#!/usr/bin/python3
# Reference values of the wind speed distribution window's test on a
# generated ten-year ten-minute record (wind_speed_distribution_test.cpp):
# the maximum-likelihood Weibull fit of the record, solved here by
# bisection of the likelihood equation, and the goodness of fit of that
# fit (the per-bin probabilities of the data against those of the fit over
# the nice grid, 1 - SSE / SST). The record is the test's: a linear
# congruential generator drawing Weibull speeds whose scale follows the
# hour of the day, written with two decimals. Plain Python, no packages.
# Run: /usr/bin/python3 weibull_comparison_ten_years.py
import math
import struct

STEPS = 3652 * 144  # 2010-01-01 to 2019-12-31, ten-minute steps


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def record():
    state = 20100101
    speeds = []
    for i in range(STEPS):
        state = (state * 1103515245 + 12345) % 2147483648
        u = (state + 0.5) / 2147483648.0
        hour = (i % 144) / 6.0
        scale = 7.0 + 1.5 * math.sin(2.0 * math.pi * (hour - 9.0) / 24.0)
        speed = scale * (-math.log(1.0 - u)) ** (1.0 / 2.1)
        speeds.append(f32(float("%.2f" % speed)))
    return speeds


def maximum_likelihood(x):
    logs = [math.log(v) for v in x if v > 0]
    mean_log = sum(logs) / len(logs)

    def equation(k):
        s0 = s1 = 0.0
        for lv in logs:
            p = math.exp(k * lv)
            s0 += p
            s1 += p * lv
        return s1 / s0 - 1.0 / k - mean_log

    lo, hi = 0.5, 10.0
    for _ in range(50):
        mid = 0.5 * (lo + hi)
        if equation(mid) > 0:
            hi = mid
        else:
            lo = mid
    k = 0.5 * (lo + hi)
    a = (sum(math.exp(k * lv) for lv in logs) / len(x)) ** (1.0 / k)
    return k, a


def goodness(x, k, a, lo, hi, bins):
    width = f32((hi - lo) / bins)
    grid = [f32(lo + j * width) for j in range(bins + 1)]
    fitted = [100.0 * (1.0 - math.exp(-((g / a) ** k))) if g > 0 else 0.0 for g in grid]
    ordered = sorted(x)
    empirical = []
    i = 0
    for g in grid:
        while i < len(ordered) and ordered[i] <= g:
            i += 1
        empirical.append(i * 100.0 / len(ordered))
    e = [empirical[j + 1] - empirical[j] for j in range(bins)]
    f = [fitted[j + 1] - fitted[j] for j in range(bins)]
    mean = sum(e) / bins
    return 1.0 - sum((p - q) ** 2 for p, q in zip(e, f)) / sum((p - mean) ** 2 for p in e)


speeds = record()
print("steps", len(speeds), "min", min(speeds), "max", max(speeds), "mean", sum(speeds) / len(speeds))
k, a = maximum_likelihood(speeds)
print("ML k", repr(k), "A", repr(a))
for lo, hi, bins in ((0.0, 35.0, 70), (0.0, 30.0, 60), (0.0, 40.0, 80)):
    print("goodness on", lo, "...", hi, "in", bins, "bins:", repr(goodness(speeds, k, a, lo, hi, bins)))
