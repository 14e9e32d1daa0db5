# Reference error statistics of one performance-test scenario for
# engine/editing/mcp_algorithms/mcp_scenario_results_test.cpp, computed
# with NumPy from the fixture's own definitions: 240 hours from
# 2020-05-25T00:00Z (UTC) with, at hour i,
#   measured speed   s = 6 + 3 sin(0.37 i) + 0.05 (i mod 11) m/s, missing when i mod 17 = 5
#   predicted speed  p = 0.95 s' + 0.3 + 0.1 ((7 i mod 5) - 2), s' the formula even where s is missing
#   measured power   the curve at s' + 20 ((i mod 7) - 3) kW, missing when i mod 13 = 4
#   direction        (47 i mod 360) + 0.5 degrees
# The power curve is linear between (0, 0), (5, 100), (10, 600), (15, 1500)
# m/s, kW. Run with a Python that has NumPy:
# /usr/bin/python3 mcp_scenario_statistics.py
import numpy as np

f32 = np.float32
n = 240
i = np.arange(n)
s_all = (f32(6.0) + f32(3.0) * np.sin(f32(0.37) * i.astype(f32)) + f32(0.05) * (i % 11).astype(f32)).astype(f32)
speed_ok = i % 17 != 5
p = (f32(0.95) * s_all + f32(0.3) + f32(0.1) * ((7 * i % 5) - 2).astype(f32)).astype(f32)
curve_v = np.array([0, 5, 10, 15], dtype=np.float64)
curve_p = np.array([0, 100, 600, 1500], dtype=np.float64)


def power(v):
    return np.where((v >= 0) & (v <= 15), np.interp(v, curve_v, curve_p), 0.0)


power_meas = power(s_all.astype(np.float64)) + 20.0 * ((i % 7) - 3)
power_ok = i % 13 != 4
power_pred = power(p.astype(np.float64))
direction = (47 * i) % 360 + 0.5
month = np.where(i < 7 * 24, 5, 6)
hour = i % 24
sector = (((direction + 15.0) % 360.0) // 30.0).astype(int)

s = s_all.astype(np.float64)
speed_err = p - s
power_err = power_pred - power_meas


def stats(errors, measured):
    if len(errors) == 0:
        return None
    return (errors.mean(), np.abs(errors).mean(), np.sqrt((errors ** 2).mean()), measured.mean())


def show(name, mask_speed, mask_power):
    a = stats(speed_err[mask_speed], s[mask_speed])
    b = stats(power_err[mask_power], power_meas[mask_power])
    print(name, "speed", a, "power", b)


print("# (MBE, MAE, RMSE, measured mean)")
show("whole", speed_ok, power_ok)
for m in (5, 6):
    show("month %d" % m, speed_ok & (month == m), power_ok & (month == m))
for h in (0, 13, 23):
    show("hour %d" % h, speed_ok & (hour == h), power_ok & (hour == h))
for k in (0, 4, 9):
    show("sector %d" % k, speed_ok & (sector == k), power_ok & (sector == k))
