# Reference values for the straight-line and trend-test tables of
# engine/analysis/statistics/regression_*_test.cpp and
# engine/foundation/numbers/numerical_methods_test.cpp. Run with a Python that has
# NumPy and SciPy: /usr/bin/python3 regression_trend_tests.py
import numpy as np
from scipy import special, stats

f32 = lambda v: np.asarray(v, dtype=np.float32).astype(np.float64)

years = f32(np.arange(2001, 2013))
rising = f32([5.1, 5.3, 4.9, 5.6, 5.4, 5.8, 5.5, 6.0, 5.7, 6.1, 5.9, 6.3])
falling = f32([7.9, 8.3, 7.2, 7.6, 6.8, 7.1, 6.1, 6.6, 5.9])
flat = f32([4.0, 4.6, 3.7, 4.2, 4.4, 3.9, 4.1])

print("# linregress: slope intercept r2 slope_se intercept_se pvalue_percent")
for name, x, y in [("rising", years, rising), ("falling", years[:9], falling), ("flat", years[:7], flat)]:
    r = stats.linregress(x, y)
    print(name, repr(r.slope), repr(r.intercept), repr(r.rvalue**2), repr(r.stderr), repr(r.intercept_stderr),
          repr(100 * (1 - r.pvalue)))

print("# the slope's significance as the trend table shows it: 100 erf(|slope / se| / sqrt 2)")
ten = f32([6.1, 5.8, 6.3, 6.0, 6.1, 6.5, 6.2, 6.1, 6.6, 6.3])
for name, x, y in [("rising", years, rising), ("falling", years[:9], falling), ("flat", years[:7], flat),
                   ("ten annual means", years[:10], ten)]:
    r = stats.linregress(x, y)
    print(name, repr(100 * special.erf(abs(r.slope / r.stderr) / np.sqrt(2))))

print("# major axis: slope intercept (closed form of the first principal axis)")
for name, x, y in [("rising", years, rising), ("falling", years[:9], falling)]:
    c = np.cov(x, y)
    w, v = np.linalg.eigh(c)
    slope = v[1, -1] / v[0, -1]
    print(name, repr(slope), repr(y.mean() - slope * x.mean()))

print("# Mann-Kendall: n S variance")
def mk(y):
    n = len(y)
    s = sum(np.sign(y[j] - y[i]) for i in range(n) for j in range(i + 1, n))
    _, t = np.unique(y, return_counts=True)
    var = (n * (n - 1) * (2 * n + 5) - np.sum(t * (t - 1) * (2 * t + 5))) / 18
    return n, int(s), var
ties = f32([3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9])
for name, y in [("ties", ties), ("rising", rising)]:
    n, s, var = mk(y)
    z = (s - np.sign(s)) / np.sqrt(var)
    print(name, n, s, repr(var), "significance", repr(100 * special.erf(abs(z) / np.sqrt(2))))
short = {"five": f32([1.2, 0.8, 1.9, 2.4, 2.1]), "seven": f32([1.2, 0.8, 1.9, 2.4, 2.1, 3.0, 2.8]),
         "ten": f32([2.0, 1.1, 3.5, 0.4, 2.2, 5.0, 4.1, 1.7, 6.3, 5.9])}
for name, y in short.items():
    n, s, var = mk(y)
    print("short", name, n, s, "below 11 points Z stays 0")
n, s, var = mk(f32(np.arange(1, 12)))
z = (s - np.sign(s)) / np.sqrt(var)
print("eleven rising", n, s, repr(var), repr(z), repr(100 * special.erf(abs(z) / np.sqrt(2))))

print("# pooled t test: t p_percent")
a = f32([5.1, 5.3, 4.9, 5.6, 5.4, 5.8])
b = f32([5.5, 6.0, 5.7, 6.1, 5.9, 6.3, 6.4])
r = stats.ttest_ind(a, b, equal_var=True)
print(repr(r.statistic), repr(100 * r.pvalue))

print("# betainc a b x")
for a_, b_, x_ in [(0.5, 0.5, 0.3), (4.5, 0.5, 0.8), (8.0, 1.5, 0.6), (2.5, 1.5, 0.95), (50.0, 0.5, 0.97), (178.0, 1.5, 0.99)]:
    print(a_, b_, x_, repr(special.betainc(a_, b_, np.float32(x_).astype(float))))
print("# F cdf (3, d) at f")
for f_, d_ in [(0.5, 5), (2.0, 10), (4.0, 16), (7.5, 356)]:
    print(f_, d_, repr(100 * stats.f.cdf(f_, 3, d_)))

print("# break tests on a step at the eleventh point")
bx = f32(2001.5 + np.arange(20))
by = f32([5.0, 5.2, 4.9, 5.1, 5.3, 4.8, 5.0, 5.2, 5.1, 4.9, 5.8, 6.0, 5.7, 5.9, 6.1, 5.8, 6.0, 5.9, 6.2, 5.8])
n = len(bx)
line = stats.linregress(bx, by)
sse0 = np.sum((by - (line.slope * bx + line.intercept)) ** 2)
print("sse0", repr(sse0))

def fit(x, y):
    r = stats.linregress(x, y)
    return r.intercept, r.slope, np.sum((y - (r.slope * x + r.intercept)) ** 2)

solow = []
ep = []
for i in range(4, n - 4):
    a1, b1, e1 = fit(bx[: i + 1], by[: i + 1])
    a2, b2, e2 = fit(bx[i + 1 :], by[i + 1 :])
    meet = (a1 - a2) / (b2 - b1)
    if bx[i] < meet < bx[i + 1]:
        solow.append((meet, e1 + e2))
    else:
        c = bx[i]
        m = i + 1
        design = np.zeros((n, 3))
        design[:, 0] = 1
        design[:m, 1] = bx[:m] - c
        design[m:, 2] = bx[m:] - c
        coef, *_ = np.linalg.lstsq(design, by, rcond=None)
        solow.append((c, np.sum((by - design @ coef) ** 2)))
    t = stats.ttest_ind(by[: i + 1], by[i + 1 :], equal_var=True)
    ep.append((bx[i], e1 + e2, by[: i + 1].mean(), by[i + 1 :].mean(), 100 - 100 * t.pvalue))

def ftest(sseb):
    d = n - 4
    return 100 * stats.f.cdf(((sse0 - sseb) / 3) / (sseb / d), 3, d)

best = min(range(len(solow)), key=lambda k: solow[k][1])
print("solow candidates", len(solow), "best", best, "break", repr(solow[best][0]), "sse", repr(solow[best][1]),
      "significance", repr(ftest(solow[best][1])))
best = min(range(len(ep)), key=lambda k: ep[k][1])
print("ep candidates", len(ep), "best", best, "break", repr(ep[best][0]), "sse", repr(ep[best][1]), "means",
      repr(ep[best][2]), repr(ep[best][3]), "step", repr(ep[best][4]), "significance", repr(ftest(ep[best][1])))

print("# 200,000 pairs about x = 1,024: where single-precision sums go wrong")
i = np.arange(200000)
x = f32(1000.0 + (i % 97) * 0.5)
y = f32(0.8 * x + 3.0 + np.where(i % 2 == 0, 0.25, -0.25))
r = stats.linregress(x, y)
print("lls", repr(r.slope), repr(r.intercept), repr(r.rvalue**2))
sxx, sxy, syy = np.sum((x - x.mean()) ** 2), np.sum((x - x.mean()) * (y - y.mean())), np.sum((y - y.mean()) ** 2)
slope = (np.sqrt(4 * sxy**2 + (syy - sxx) ** 2) + (syy - sxx)) / (2 * sxy)
print("major axis", repr(slope), repr(y.mean() - slope * x.mean()))

print("# the slope's significance over 100,000 points (last: the normal significance)")
i = np.arange(100000)
x = f32(i)
y = f32(5.0 + 1.5e-7 * i + np.sin(i * 0.7))
r = stats.linregress(x, y)
print(repr(r.slope), repr(r.stderr), repr(100 * (1 - r.pvalue)), repr(100 * special.erf(abs(r.slope / r.stderr) / np.sqrt(2))))
