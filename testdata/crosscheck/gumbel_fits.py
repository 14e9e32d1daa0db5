#!/usr/bin/python3
# Reference values of the Gumbel tests (gumbel_fits_test.cpp,
# vizadiva_gumbel_fit_test.cpp): the order-statistic moments by SciPy
# quadrature of the order-statistic densities, the Simple and Harris 1996
# lines by numpy.polyfit (weighted by the square roots of the weights),
# and return levels by scipy.stats.gumbel_r.
# Run: /usr/bin/python3 gumbel_fits.py
import math
import numpy as np
from scipy import integrate, special, stats

MAXIMA = np.round(stats.gumbel_r.rvs(loc=25, scale=3, size=20, random_state=11), 1).astype(np.float32)
YEARS = 10.0


def moments(n):
    """Means and variances of the order statistics of n reduced Gumbel variates, largest first."""
    means, variances = [], []
    for j in range(n, 0, -1):  # j-th smallest
        c = math.exp(special.gammaln(n + 1) - special.gammaln(j) - special.gammaln(n - j + 1))
        pdf = lambda y: c * stats.gumbel_r.cdf(y) ** (j - 1) * stats.gumbel_r.sf(y) ** (n - j) * stats.gumbel_r.pdf(y)
        m1 = integrate.quad(lambda y: y * pdf(y), -12, 45, epsabs=1e-13, epsrel=1e-12, limit=400, points=[-2, 0, 2, 4, 6])[0]
        m2 = integrate.quad(lambda y: y * y * pdf(y), -12, 45, epsabs=1e-13, epsrel=1e-12, limit=400, points=[-2, 0, 2, 4, 6])[0]
        means.append(m1)
        variances.append(m2 - m1 * m1)
    return np.array(means), np.array(variances)


print("maxima:", ", ".join(f"{v:.1f}f" for v in MAXIMA))
n = len(MAXIMA)
mu, var = moments(n)
print("n 20 means:", ", ".join(repr(v) for v in mu))
print("n 20 variances:", ", ".join(repr(v) for v in var))
g = 0.577215664901533
print("closed forms mu0..2:", math.log(n) + g, n * math.log(n - 1) - (n - 1) * math.log(n) + g)

x = np.sort(MAXIMA).astype(np.float64)
a = n / YEARS
y = -np.log(-np.log(np.arange(1, n + 1) / (n + 1))) - math.log(a)
slope, intercept = np.polyfit(x, y, 1)
r2 = np.corrcoef(x, y)[0, 1] ** 2
print("simple scale mode R2:", repr(1 / slope), repr(-intercept / slope), repr(r2))

w = (1 / var[::-1]) / (1 / var).sum()
yh = mu[::-1] - math.log(a)
slope, intercept = np.polyfit(x, yh, 1, w=np.sqrt(w))
fitted = slope * x + intercept
r2 = 1 - ((yh - fitted) ** 2).sum() / ((yh - yh.mean()) ** 2).sum()
print("harris 1996 scale mode R2:", repr(1 / slope), repr(-intercept / slope), repr(r2))

for scale, mode in ((3.0, 25.0),):
    for T in (2.0, 10.0, 50.0, 100.0):
        q = stats.gumbel_r.ppf(1 - 1 / T, loc=mode, scale=scale)
        print("return level", T, repr(q), "sqrt", repr(math.sqrt(q)))

# Two maxima over one year: plotting positions 1/3 and 2/3, two events a year.
for v in ((20.0, 30.0),):
    yy = -np.log(-np.log(np.array([1 / 3, 2 / 3]))) - math.log(2)
    s, i = np.polyfit(np.array(v), yy, 1)
    print("two maxima scale mode:", repr(1 / s), repr(-i / s))

# At the Harris 1996 limit of 120 maxima: a few orders, largest first.
mu120, var120 = moments(120)
for k in (3, 30, 60, 119):
    print("n 120 order", k, repr(mu120[k]), repr(var120[k]))
