#!/usr/bin/python3
# Reference values of the lag-search test (cross_correlation_versus_lag_test.cpp):
# two series on one ten-minute grid, the second dataset starting six steps
# later and holding the first one's weather three steps early, values missing
# at some steps of each. For every lag of the search (from 0 outwards, first
# the positive lags, until the R2 has fallen 12 times in a row) the R2 of
# numpy.corrcoef over the pairs (first at t, second at t - lag) and their
# count; then the R2 at lag 0 of two vanes that wrap around north, the second
# brought within 180 degrees of the first.
# Run: /usr/bin/python3 cross_correlation_versus_lag.py
import numpy as np

N = 2000


def weather(t):
    return np.float32(10 + 3 * np.sin(2 * np.pi * t / 288) + 1.5 * np.sin(2 * np.pi * t / 61.3))


first = {t: weather(t) for t in range(N) if t % 97 != 5}
# The second's step j lies at the first's step j + 6.
second = {j + 6: weather(j + 6 + 3) for j in range(N) if j % 89 != 7}


def r_squared(lag):
    steps = [t for t in first if (t - lag) in second]
    a = np.array([first[t] for t in steps], dtype=np.float64)
    b = np.array([second[t - lag] for t in steps], dtype=np.float64)
    r = np.float32(np.corrcoef(b, a)[0, 1])
    return r * r, len(steps)


results = {0: r_squared(0)}
previous = results[0][0]
for sign in (1, -1):
    decreases = 0
    i = 1
    while decreases < 12 and i <= 720:
        results[sign * i] = r_squared(sign * i)
        current = results[sign * i][0]
        decreases = decreases + 1 if previous > current else 0
        previous = current
        i += 1
for lag in sorted(results):
    print(f"{{{lag}, {results[lag][0]:.7g}f, {results[lag][1]}}},")

# Two vanes wrapping around north; the second 2 degrees of noise away.
t = np.arange(288)
vane_a = np.mod(350 + 40 * np.sin(2 * np.pi * t / 144), 360).astype(np.float32)
vane_b = np.mod(vane_a + 2 * np.sin(0.7 * t), 360).astype(np.float32)
a = vane_a.astype(np.float64)
b = vane_b.astype(np.float64)
a = np.where(b - a > 180, a + 360, np.where(a - b > 180, a - 360, a))
r = np.float32(np.corrcoef(b, a)[0, 1])
print(f"vanes: {r * r:.7g}f")
r_plain = np.float32(np.corrcoef(vane_b, vane_a)[0, 1])
print(f"vanes without unwrapping: {r_plain * r_plain:.7g}f")
