#!/usr/bin/env python3
"""Power law of mean TI over height for the turbulence-by-height test
(turbulence_by_height_test.cpp): least squares of ln TI on ln height,
as numpy.polyfit in log space."""
import numpy as np

heights = np.array([80.0, 60.0, 40.0])
means = np.array([0.92 / 6, 0.125, 0.245])  # the mean TI of each sensor
slope, intercept = np.polyfit(np.log(heights), np.log(means), 1)
print("exponent", repr(slope))
print("coefficient", repr(np.exp(intercept)))
print("TI at 50 m", repr(np.exp(intercept) * 50.0 ** slope))
