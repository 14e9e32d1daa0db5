#!/usr/bin/env python3
"""The curves of the normal turbulence model for normal_turbulence_model_test.cpp:
mean TI = a + b / V by least squares of TI on 1 / V, and the per-bin SD of
TI (bins of 2 m/s, edges 4 to 12) = c + d / centre, as numpy.polyfit."""
import numpy as np

v = np.array([4.5, 5.0, 5.5, 6.2, 6.8, 7.5, 8.1, 8.9, 9.5, 10.2, 11.0, 11.5], dtype=np.float32)
ti = np.array([0.14, 0.13, 0.125, 0.11, 0.118, 0.10, 0.097, 0.095, 0.09, 0.088, 0.084, 0.086], dtype=np.float32)
b, a = np.polyfit(1.0 / v.astype(float), ti.astype(float), 1)
print("mean intercept", repr(a), "slope", repr(b))
edges = [4, 6, 8, 10, 12]
centres, sds, means = [], [], []
for lo, hi in zip(edges[:-1], edges[1:]):
    sel = ti[(v >= lo) & (v < hi)].astype(float)
    centres.append((lo + hi) / 2.0)
    sds.append(np.std(sel, ddof=1))
    means.append(np.mean(sel))
d, c = np.polyfit(1.0 / np.array(centres), np.array(sds), 1)
print("sd intercept", repr(c), "slope", repr(d))
print("bin means", [repr(m) for m in means])
print("mean TI at 6 m/s", repr(np.interp(6.0, centres, means)))
