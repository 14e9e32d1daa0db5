#!/usr/bin/python3
# Reference laws of the wind-shear breakdown tests (wind_shear_breakdowns_test.cpp):
# for each division law v(z) = A (z - d)^alpha at 40, 60 and 80 m, the power
# law fitted by numpy.polyfit of ln v on ln(z - d) and the log law fitted by
# numpy.polyfit of v on ln(z - d) (roughness length exp(-intercept / slope),
# coefficient the slope).
# Run: /usr/bin/python3 wind_shear_breakdowns.py
import numpy as np

HEIGHTS = np.array([40.0, 60.0, 80.0])
LAWS = [(0.10, 3.0), (0.14, 3.5), (0.18, 4.0), (0.22, 4.5), (0.26, 5.0), (0.30, 5.5)]

for d in (0.0, 10.0):
    for alpha, a in LAWS:
        x = np.log(HEIGHTS - d)
        v = (a * np.power(HEIGHTS - d, alpha)).astype(np.float32).astype(np.float64)
        slope, intercept = np.polyfit(x, np.log(v), 1)
        b, c = np.polyfit(x, v, 1)
        z0 = np.exp(-c / b)
        print(f"{{{alpha:.2f}f, {a:.1f}f, {d:.1f}f, {slope:.7g}f, {np.exp(intercept):.7g}f, {z0:.7g}f, {b:.7g}f}},")
