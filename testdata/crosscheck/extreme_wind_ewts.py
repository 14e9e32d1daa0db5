#!/usr/bin/python3
# Reference values of the EWTS II ratio tests (extreme_wind_ewts_test.cpp):
# the Exact, Gumbel and Davenport ratios Vref / Vave in double precision,
# with Gamma(1 + 1/k) from scipy.special.gamma.
# Run: /usr/bin/python3 extreme_wind_ewts.py
import math
from scipy import special

N, P = 23037.0, 0.98
L = math.log(N)


def exact(k):
    return (-math.log(1 - math.exp(math.log(P) / N))) ** (1 / k) / special.gamma(1 + 1 / k)


def gumbel(k):
    g = special.gamma(1 + 1 / k)
    return (k * L - math.log(-math.log(P))) * L ** (1 / k - 1) / (g * k)


def davenport(k):
    g = special.gamma(1 + 1 / k)
    c1 = 1 - (k - 1) / (k * g * L)
    x = k * L * c1 * (1 + math.log(k * g * L ** ((k - 1) / k)) / (k * L - (k - 1))) - math.log(-math.log(P))
    return L ** (1 / k - 1) / (k * c1 * g) * x


for k in (1.5, 2.0, 2.5, 3.0):
    print(f"{{{k}f, {exact(k):.7f}, {gumbel(k):.7f}, {davenport(k):.7f}}},")
