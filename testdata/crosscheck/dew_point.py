#!/usr/bin/env python3
"""Dew points of the Magnus form for dew_point_test.cpp: the humidity
fraction clamped to [0, 1] and to at least 1e-6 inside the logarithm."""
import math


def dew_point(t, rh):
    f = min(max(rh / 100.0, 0.0), 1.0)
    g = math.log(max(1e-6, f)) + 17.67 * t / (t + 243.5)
    return 243.5 * g / (17.67 - g)


for t, rh in [(-2, 50), (-2, 100), (10, 80), (-3, 0), (-3, 150), (25, 30), (20, 50), (-10, 80)]:
    print(t, rh, repr(dew_point(t, rh)))
