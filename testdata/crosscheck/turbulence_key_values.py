#!/usr/bin/env python3
"""Key TI values of one bin for turbulence_bin_test.cpp: mean + z SD (sample
SD) for the normal set, exp(mean + z SD) of the logarithms for the
log-normal set, and the sorted value at index floor(n p / 100) for the
empirical set, z = 0, 0.524, 1, 1.28 for the 50th, 70th, 84th, 90th."""
import numpy as np

values = np.array([0.08, 0.12, 0.10, 0.15, 0.09, 0.11, 0.13], dtype=np.float64)
z = np.array([0.0, 0.524, 1.0, 1.28])
mean, sd = values.mean(), values.std(ddof=1)
logs = np.log(values)
print("mean", repr(mean), "sd", repr(sd))
print("normal", [repr(v) for v in mean + z * sd])
print("lognormal", [repr(v) for v in np.exp(logs.mean() + z * logs.std(ddof=1))])
s = np.sort(values)
print("empirical", [repr(s[min(int(len(s) * p / 100.0), len(s) - 1)]) for p in (50, 70, 84, 90)])
