#!/usr/bin/python3
# The Harris 1999 order-statistic approximation for n = 20 recomputed with
# SciPy quadrature and brentq: the largest m whose series check brackets a
# root at every order (gumbel_fits_test.cpp), the means of its series, the
# variances of its approximation (recomputed with SciPy's polygammas) against
# the exact ones by quadrature, and the fit of the 20-maxima sample.
# Run: /usr/bin/python3 gumbel_harris1999.py
import math
from scipy import integrate, optimize, special, stats

n = 20
g, p6 = 0.577215664901533, 1.6449340668482266
mu = [math.log(n) + g, n * math.log(n - 1) - (n - 1) * math.log(n) + g]
v = [p6, p6 - n * (n - 1) * math.log(1 - 1 / n) ** 2]
A, B, C = n * (n - 1) * math.log(n - 2), 2 * n * (n - 2) * math.log(n - 1), (n - 1) * (n - 2) * math.log(n)
mu.append((A - B + C) / 2 + g)
v.append((math.log(n - 2) / 2 + g) * A - (math.log(n - 1) / 2 + g) * B + (math.log(n) / 2 + g) * C
         + 1.9781119906559455 - mu[2] ** 2)


def D(k, s):
    z = special.gammaln(n + 1) - special.gammaln(k + 1) - special.gammaln(n - k + 1)

    def h(w, x):
        if x <= 0 or w <= 0:
            return 0.0
        return math.exp(z + k * math.log(-math.expm1(-w)) - (n - k) * w) * (-math.log(x)) / x
    q = lambda f: integrate.quad(f, 0, 1, epsabs=1e-14, epsrel=1e-10, limit=400)[0]
    return q(lambda x: h(s / x, x)) - q(lambda x: h(s * x, x))


s0 = math.exp(-(mu[1] ** 2 + v[1] - v[2] - mu[2] ** 2) / (2 * (mu[1] - mu[2])))
for k in range(3, n):
    s1 = (2 * k / n + 1) / n + s0
    d0, d1 = D(k, s0), D(k, s1)
    print("order", k, "D(s0)", d0, "D(s1)", d1)
    if d0 * d1 >= 0:
        print("no bracket at order", k, "-> the largest m that succeeds is", k)
        break
    s0 = optimize.brentq(lambda s: D(k, s), s0, s1, xtol=1e-14)


def psi(x): return math.log(x) - 1 / (2 * x) - 1 / (12 * x ** 2) + 1 / (120 * x ** 4) - 1 / (252 * x ** 6)
def psi1(x): return 1 / x + 1 / (2 * x ** 2) + 1 / (6 * x ** 3) - 1 / (30 * x ** 5) + 1 / (42 * x ** 7)
def psi2(x): return -1 / x ** 2 - 1 / x ** 3 - 1 / (2 * x ** 4) + 1 / (6 * x ** 6)
def psi3(x): return 2 / x ** 3 + 3 / x ** 4 + 2 / x ** 5 - 1 / x ** 7


def variance(n, k):
    """Variance of order k of n: -ln(-ln V), V ~ Beta(n - k, k + 1), as ln(1 - V) - h(ln V) with
    h(L) = L / 2 + ln(2 sinh(L / 2) / L) expanded to second order about the mean of L (exact polygammas)."""
    pg = special.polygamma
    a, t = n - k, n + 1
    c = special.digamma(a) - special.digamma(t)
    v, k3, k4 = pg(1, a) - pg(1, t), pg(2, a) - pg(2, t), pg(3, a) - pg(3, t)
    h1 = 0.5 + 0.5 / math.tanh(c / 2) - 1 / c
    h2 = -0.25 / math.sinh(c / 2) ** 2 + 1 / c ** 2
    cov = h1 * -pg(1, t) + 0.5 * h2 * -pg(2, t)
    return pg(1, k + 1) - pg(1, t) - 2 * cov + h1 * h1 * v + h1 * h2 * k3 + 0.25 * h2 * h2 * (k4 + 2 * v * v)


def exact(n, k):
    """Mean and variance of order k of n by quadrature of its density (in logarithms, so that large n work)."""
    j = n - k
    lc = special.gammaln(n + 1) - special.gammaln(j) - special.gammaln(n - j + 1)

    def logpdf(y):
        e = math.exp(-y)
        return lc - (j - 1) * e + (n - j) * math.log(-math.expm1(-e)) - y - e
    ys = [-15 + 0.0025 * i for i in range(30001)]
    lp = [logpdf(y) for y in ys]
    top = max(lp)
    keep = [y for y, l in zip(ys, lp) if l > top - 70]
    mode = ys[lp.index(top)]
    q = lambda f: integrate.quad(f, keep[0] - 0.01, keep[-1] + 0.01, epsabs=0, epsrel=1e-13, limit=1000,
                                 points=[mode])[0]
    z = q(lambda y: math.exp(logpdf(y)))
    m = q(lambda y: y * math.exp(logpdf(y))) / z
    return m, q(lambda y: (y - m) ** 2 * math.exp(logpdf(y))) / z


F = n + 0.5
for k in range(3, 12):
    R = n - k + 0.5
    d1, d2, d3, d4 = psi(R) - psi(F), psi1(R) - psi1(F), psi2(R) - psi2(F), psi3(R) - psi3(F)
    X = math.exp(special.gammaln(R) + special.gammaln(n + 1) - special.gammaln(F) - special.gammaln(n - k + 1)
                 - math.log(k))
    d = X * (1 + (d2 + d1 ** 2) / 24 + (d1 ** 4 + 6 * d1 ** 2 * d2 + 4 * d1 * d3 + 3 * d2 ** 2 + d4) / 1920)
    mu.append(mu[-1] - d)
    v.append(variance(n, k))
print("asymptotic means", ", ".join(repr(x) for x in mu))
print("asymptotic variances", ", ".join(repr(x) for x in v))
print("exact variances", ", ".join(repr(exact(n, k)[1]) for k in range(12)))

# Larger samples, at orders up to the last the fit keeps (62 of 120, 252 of 500 at one or two maxima a year).
for N, orders in ((120, (3, 10, 30, 61)), (500, (3, 50, 150, 251))):
    for k in orders:
        print("n", N, "order", k, "exact variance", repr(exact(N, k)[1]), "approximation", repr(variance(N, k)))

# The Harris 1999 line of the sample of gumbel_fits.py (20 maxima over 10 years): its 12 largest against the
# means above less ln 2, weighted by 1 / variance (numpy.polyfit weights by the square roots); R2 unweighted.
import numpy as np
MAXIMA = np.round(stats.gumbel_r.rvs(loc=25, scale=3, size=20, random_state=11), 1).astype(np.float32)
x = np.sort(MAXIMA).astype(np.float64)[-12:]
y = np.array(mu[::-1]) - math.log(2.0)
w = 1 / np.array(v[::-1])
w /= w.sum()
slope, intercept = np.polyfit(x, y, 1, w=np.sqrt(w))
fitted = slope * x + intercept
r2 = 1 - ((y - fitted) ** 2).sum() / ((y - y.mean()) ** 2).sum()
print("harris 1999 scale mode R2:", repr(1 / slope), repr(-intercept / slope), repr(r2))
