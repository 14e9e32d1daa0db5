#!/usr/bin/python3
# Reference values of the Weibull fit tests (weibull_fits_test.cpp):
# SciPy's maximum-likelihood fit, numpy.polyfit of the linearised points,
# the two moment equations solved by brentq with scipy.special.gamma, the
# density of weibull_min, and the calm refinement recomputed step by step
# in NumPy. Run: /usr/bin/python3 weibull_fits.py
import numpy as np
from scipy import optimize, special, stats

QUANTILES = np.array([  # Weibull k 2.3, A 8 at (i + 0.5) / 50, scrambled
    1.083, 5.547, 8.569, 1.753, 5.719, 8.778, 2.199, 5.889, 8.995, 2.557, 6.058, 9.221, 2.866,
    6.228, 9.458, 3.142, 6.397, 9.708, 3.395, 6.566, 9.974, 3.631, 6.736, 10.259, 3.853, 6.907,
    10.568, 4.065, 7.080, 10.908, 4.268, 7.254, 11.287, 4.464, 7.431, 11.723, 4.654, 7.611, 12.240,
    4.839, 7.793, 12.890, 5.021, 7.980, 13.804, 5.199, 8.171, 15.540, 5.374, 8.367], dtype=np.float32)
DRAWS = np.round(stats.weibull_min.rvs(1.7, scale=6.5, size=40, random_state=7), 2).astype(np.float32)


def least_squares(x):
    s = np.sort(x)
    n = len(s)
    p = np.clip((np.arange(n) + 0.5) / n, 1e-6, 0.999999)
    keep = s > 0
    X = np.log(s[keep].astype(np.float64))
    Y = np.log(-np.log(1 - p[keep]))
    slope, intercept = np.polyfit(X, Y, 1)
    r2 = np.corrcoef(X, Y)[0, 1] ** 2
    return slope, np.exp(-intercept / slope), r2


def moments(x):
    x = x.astype(np.float64)
    m1 = x.mean()
    return m1, (x ** 3).mean(), np.count_nonzero(x > m1) / len(x)


def zidp(x):
    m1, m3, f = moments(x)
    res = lambda k: (m1 / (m3 / special.gamma(1 + 3 / k)) ** (1 / 3)) ** k + np.log(f)
    k = optimize.brentq(res, 0.2, 4.0, xtol=1e-12)
    return k, (m3 / special.gamma(1 + 3 / k)) ** (1 / 3)


def layoutra(x):
    m1, m3, _ = moments(x)
    res = lambda k: (m3 / special.gamma(1 + 3 / k)) ** (1 / 3) - m1 / special.gamma(1 + 1 / k)
    k = optimize.brentq(res, 0.2, 4.0, xtol=1e-12)
    return k, (m3 / special.gamma(1 + 3 / k)) ** (1 / 3)


class Ran0:
    def __init__(self):
        self.state = -4723

    def next(self):
        s = self.state ^ 123459876
        k = int(s / 127773)
        s = 16807 * (s - k * 127773) - 2836 * k
        if s < 0:
            s += 2147483647
        self.state = s ^ 123459876
        return float(np.float32(s * (1.0 / 2147483647)))


def plain_estimate(values, count):
    logs = np.log(values[values > 0].astype(np.float64))
    k = 2.0
    for _ in range(100):
        xk = np.exp(k * logs)
        nk = min(1.0 / ((xk * logs).sum() / xk.sum() - logs.mean()), 10.0)
        if abs(nk - k) / k < 0.001:
            break
        k = nk
    return k, (np.exp(k * logs).sum() / count) ** (1 / k)


def refined(sample, threshold):
    kept = sample[sample >= threshold]
    replaced = np.count_nonzero(sample < threshold)
    k, a = plain_estimate(kept, len(kept))
    gen = Ran0()
    for _ in range(20):
        below = 1 - np.exp(-(float(np.float32(threshold) / np.float32(a))) ** k)
        draws = [np.float32(a) * np.float32(np.exp(np.log(-np.log(1 - gen.next() * below)) / k))
                 for _ in range(replaced)]
        nk, na = plain_estimate(np.concatenate([kept, np.array(draws, dtype=np.float32)]), len(sample))
        previous = k
        k, a = float(np.float32(nk)), float(np.float32(na))
        if abs(k - previous) / previous < 0.001:
            break
    return k, a


print("draws:", ", ".join(f"{v:.2f}f" for v in DRAWS))
for name, x in (("quantiles", QUANTILES), ("draws", DRAWS)):
    k, _, a = stats.weibull_min.fit(x.astype(np.float64), floc=0)
    print(name, "ML", repr(k), repr(a))
    print(name, "LS", *map(repr, least_squares(x)))
    print(name, "ZIdP", *map(repr, zidp(x)))
    print(name, "LY", *map(repr, layoutra(x)))
calms = np.array([0.0 if i % 4 == 0 else QUANTILES[i % 50] for i in range(400)], dtype=np.float32)
print("calms ML refined", *map(repr, refined(calms, 1.083)))
for x in (0.5, 3.0, 8.0, 14.0):
    print("pdf k 2.3 A 8 at", x, repr(100 * stats.weibull_min.pdf(x, 2.3, scale=8.0)))


def goodness(x, k, a, lo, hi, bins):
    grid = lo + np.arange(bins + 1) * (hi - lo) / bins
    fitted = np.where((grid > 0) & (a > 0), 100 * (1 - np.exp(-(grid / max(a, 1e-30)) ** k)), 0.0)
    empirical = np.array([np.count_nonzero(x <= g) * 100 / len(x) for g in grid])
    e, f = np.diff(empirical), np.diff(fitted)
    return 1 - ((e - f) ** 2).sum() / ((e - e.mean()) ** 2).sum()


# The nice range of 1.083 ... 15.54 is 0 ... 16, cut into 64 bins.
for k, a in ((2.3, 8.0), (2.3, 5.0), (2.0, 0.0)):
    print("goodness k", k, "A", a, repr(goodness(QUANTILES, k, a, 0.0, 16.0, 64)))


# Two days of hourly speeds whose likelihood roots lie past the iteration's
# cap of 10 (weibull_fits_test.cpp and mcp_algorithm_weibull_fit_test.cpp):
# SciPy's shapes and scales, the Weibull relation that carries the
# reference's distribution into the target's, and R2 of the target against
# it by NumPy.
hour = np.arange(48)
steep = 12.6 * (-np.log(1 - (hour + 0.5) / 48)) ** (1 / 11.5)
steep_reference = np.round(steep[(hour * 29) % 48], 2).astype(np.float32)
steep_target = np.round(0.3 + 1.02 * steep_reference + 0.15 * np.sin(2 * np.pi * hour * 5 / 48), 2).astype(np.float32)
print("steep reference:", ", ".join(f"{v:.2f}f" for v in steep_reference))
print("steep target:", ", ".join(f"{v:.2f}f" for v in steep_target))
kr, _, ar = stats.weibull_min.fit(steep_reference.astype(np.float64), floc=0)
kt, _, at = stats.weibull_min.fit(steep_target.astype(np.float64), floc=0)
exponent = kr / kt
scale = at / ar ** exponent
predicted = scale * steep_reference.astype(np.float64) ** exponent
t = steep_target.astype(np.float64)
print("steep ML reference", repr(kr), repr(ar), "target", repr(kt), repr(at))
print("steep relation exponent", repr(exponent), "scale", repr(scale),
      "R2", repr(1 - ((t - predicted) ** 2).sum() / ((t - t.mean()) ** 2).sum()),
      "at 12", repr(scale * 12.0 ** exponent))
