#!/usr/bin/python3
# Reference lines of the veer and temperature profile tests
# (wind_veer_profile_test.cpp, temperature_profile_test.cpp).
# Veer: directions unwrapped to lie within half a turn of the first, the line
# of them on height fitted by numpy.polyfit; the rate is the slope x 100, the
# intercept the first direction plus the fitted intercept, R2 that of
# scipy.stats.linregress. Temperature: scipy.stats.linregress of the means on
# the heights; gradient = slope x 100.
# Run: /usr/bin/python3 veer_and_temperature_profiles.py
import numpy as np
from scipy import stats

VEER = [
    ([40.0, 80.0], [350.0, 10.0]),
    ([40.0, 60.0, 80.0, 100.0], [355.0, 2.0, 12.0, 15.0]),
    ([10.0, 50.0, 90.0], [120.0, 128.0, 131.0]),
    ([40.0, 80.0, 120.0], [10.0, 355.0, 348.0]),
]
TEMPERATURE = [
    ([10.0, 110.0], [15.0, 14.35]),
    ([2.0, 40.0, 80.0], [12.3, 11.9, 11.6]),
    ([10.0, 50.0, 100.0], [-3.2, -2.9, -2.5]),
    ([2.0, 80.0], [50.0, 48.6]),
]

def f32(values):
    return np.array(values, dtype=np.float32).astype(np.float64)

for heights, directions in VEER:
    x = f32(heights)
    d = f32(directions)
    y = np.mod(d - d[0] + 180.0, 360.0) - 180.0
    slope, intercept = np.polyfit(x, y, 1)
    r = stats.linregress(x, y).rvalue
    print(f"veer {heights} {directions}: rate {slope * 100:.7g}, intercept {d[0] + intercept:.7g}, R2 {r * r:.7g}")

for heights, temperatures in TEMPERATURE:
    fit = stats.linregress(f32(heights), f32(temperatures))
    print(f"temperature {heights} {temperatures}: gradient {fit.slope * 100:.7g}, intercept {fit.intercept:.7g}")
