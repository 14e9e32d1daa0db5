# Reference values for the fitted MCP divisions of
# engine/analysis/mcp/mcp_algorithm_properties_test.cpp. Run with a Python
# that has NumPy and SciPy: /usr/bin/python3 mcp_properties.py
#
# The pairs of the test, every value exact in 32-bit floats: pair i has the
# reference x = 3 + (7 i mod 23) / 2, the target
# y = 0.75 x + 1.25 + ((13 i mod 17) - 8) / 8, the direction (37 i) mod 360
# degrees and the hour (5 i) mod 24 of a day in March. With 4 sectors and 2
# time-of-day divisions a pair's cell is (sector of the direction, hour
# below 12 or not).
import numpy as np
from scipy import stats

n = 240
i = np.arange(n)
x = 3.0 + (7 * i % 23) / 2.0
y = 0.75 * x + 1.25 + ((13 * i % 17) - 8) / 8.0
direction = (37 * i) % 360
hour = (5 * i) % 24
sector = ((direction + 45) % 360) // 90
tod = (hour >= 12).astype(int)


def r2(observed, predicted):
    total = np.sum((observed - observed.mean()) ** 2)
    return 1.0 - np.sum((observed - predicted) ** 2) / total if total > 0 else 0.0


print("# cell (sector, tod): count slope intercept r2 (scipy.stats.linregress)")
weighted = 0.0
for s in range(4):
    for t in range(2):
        m = (sector == s) & (tod == t)
        fit = stats.linregress(x[m], y[m])
        weighted += m.sum() * fit.rvalue ** 2
        print(s, t, m.sum(), repr(fit.slope), repr(fit.intercept), repr(fit.rvalue ** 2))
overall = stats.linregress(x, y)
print("overall", repr(overall.slope), repr(overall.intercept), repr(overall.rvalue ** 2))
print("weighted r2", repr(weighted / n))

print("# through the origin (numpy.linalg.lstsq): slope r2 about the mean of y")
slope = np.linalg.lstsq(x[:, None], y, rcond=None)[0][0]
print("origin", repr(slope), repr(r2(y, slope * x)))

print("# bulk ratio of cell (0, 0) and of all data: target mean, reference mean, r2 of y on ratio x")
for name, m in [("cell00", (sector == 0) & (tod == 0)), ("overall", np.ones(n, bool))]:
    ratio = y[m].mean() / x[m].mean()
    print(name, repr(y[m].mean()), repr(x[m].mean()), repr(r2(y[m], ratio * x[m])))
