#!/usr/bin/python3
# The Harris 1999 order-statistic approximation for n = 20 recomputed with
# SciPy quadrature and brentq: the largest m whose series check brackets a
# root at every order (gumbel_fits_test.cpp), and the means and variances
# of its series. Run: /usr/bin/python3 gumbel_harris1999.py
import math
from scipy import integrate, optimize, special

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


F = n + 0.5
for k in range(3, 8):
    R = n - k + 0.5
    d1, d2, d3, d4 = psi(R) - psi(F), psi1(R) - psi1(F), psi2(R) - psi2(F), psi3(R) - psi3(F)
    X = math.exp(special.gammaln(R) + special.gammaln(n + 1) - special.gammaln(F) - special.gammaln(n - k + 1)
                 - math.log(k))
    d = X * (1 + (d2 + d1 ** 2) / 24 + (d1 ** 4 + 6 * d1 ** 2 * d2 + 4 * d1 * d3 + 3 * d2 ** 2 + d4) / 1920)
    mu.append(mu[-1] - d)
    v.append(mu[-2] ** 2 + v[-1] - mu[-1] ** 2)
print("asymptotic means", ", ".join(repr(x) for x in mu))
print("asymptotic variances", ", ".join(repr(x) for x in v))
