# The goodness of fit of a Weibull distribution to ten years of ten-minute
# speeds (525,600 quantiles of k 2, A 8, to 2 decimals), computed by its
# definition in plain double precision: the grid, the empirical and fitted
# cumulative percentages and 1 - SSres / SStot of the per-bin increments.
import bisect
import math

N = 525600
K, A = 2.0, 8.0
values = sorted(round(A * (-math.log(1.0 - (i + 0.5) / N)) ** (1.0 / K), 2) for i in range(N))


def goodness(k, a, lo, hi, bins):
    width = (hi - lo) / bins
    grid = [lo + j * width for j in range(bins + 1)]
    fitted = [100.0 * (1.0 - math.exp(-((x / a) ** k))) if x > 0 else 0.0 for x in grid]
    empirical = [100.0 * bisect.bisect_right(values, x) / N for x in grid]
    e = [empirical[j + 1] - empirical[j] for j in range(bins)]
    f = [fitted[j + 1] - fitted[j] for j in range(bins)]
    mean = sum(e) / bins
    residual = sum((ei - fi) ** 2 for ei, fi in zip(e, f))
    total = sum((ei - mean) ** 2 for ei in e)
    return 1.0 - residual / total


print(min(values), max(values))
for k, a in ((2.0, 8.0), (2.0, 7.0), (1.6, 8.0)):
    print(k, a, repr(goodness(k, a, 0.0, 30.0, 60)))
