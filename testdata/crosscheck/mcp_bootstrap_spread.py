# Reference spread of the least-squares slope for the bootstrap test of
# engine/editing/mcp_algorithms/mcp_algorithm_methods_test.cpp: the 60
# pairs of mcp_methods.R resampled with replacement 200,000 times (NumPy's
# own generator, independent of the engine's), the slope of each resample,
# and the 2.5 %, 50 % and 97.5 % quantiles and the standard deviation of
# the slopes. Run with a Python that has NumPy: /usr/bin/python3
# mcp_bootstrap_spread.py
import numpy as np

i = np.arange(60)
x = (2.0 + ((7 * i) % 29) / 2.5).astype(np.float32).astype(np.float64)
y = (np.float32(0.8) * x.astype(np.float32) + np.float32(0.9)
     + (((11 * i) % 13) - 6).astype(np.float32) / np.float32(5.0)).astype(np.float64)

rng = np.random.default_rng(20261220)
slopes = []
for _ in range(20):
    idx = rng.integers(0, 60, size=(10000, 60))
    xs, ys = x[idx], y[idx]
    xm, ym = xs.mean(axis=1, keepdims=True), ys.mean(axis=1, keepdims=True)
    slopes.append(((xs - xm) * (ys - ym)).sum(axis=1) / ((xs - xm) ** 2).sum(axis=1))
slopes = np.concatenate(slopes)
full = np.polyfit(x, y, 1)[0]
print("slope of all pairs", repr(full))
q = np.quantile(slopes, [0.025, 0.5, 0.975])
print("quantiles 2.5 50 97.5", repr(q[0]), repr(q[1]), repr(q[2]))
print("standard deviation", repr(slopes.std(ddof=1)))
