#!/usr/bin/python3
"""Expected values of the resampling tests, computed independently of the
program with NumPy (development time only; the figures are frozen into
engine/editing/changers/workhorse_downsample_frame_test.cpp).

The fixture: two days of ten-minute steps from 2020-01-01 00:00 UTC, with
values given by integer formulas so that the test builds the same floats:
  speed  s_i = ((37 i) mod 101) / 10, missing at steps 2-5 and 9-11
  SD     d_i = ((13 i) mod 29) / 10, missing where the speed is
  max    s_i + 1 + (i mod 3) / 10,    min  s_i - (i mod 4) / 10
  dir    ((53 i) mod 360) degrees, its speed the speed column
  rain   (i mod 7) / 10 mm per step (an amount)
  ghi    (11 i) mod 700 W/m^2 (a rate), missing at steps 14 and 17
  ghie   ((11 i) mod 700) / 6 Wh/m^2 (an amount)
A target step keeps a value when its valid data cover at least the minimum
coverage (50 % x 0.9999 for hours, 75 % x 0.9999 for days) of it.
"""
import numpy as np

N = 288
i = np.arange(N)
speed = ((37 * i) % 101) / 10.0
missing = np.zeros(N, bool)
missing[2:6] = True
missing[9:12] = True
sd = ((13 * i) % 29) / 10.0
smax = speed + 1 + (i % 3) / 10.0
smin = speed - (i % 4) / 10.0
direction = ((53 * i) % 360).astype(float)
rain = (i % 7) / 10.0
ghi = ((11 * i) % 700).astype(float)
ghie = ghi / 6.0
f32 = lambda a: a.astype(np.float32).astype(float)
speed, sd, smax, smin, rain, ghi, ghie = map(f32, (speed, sd, smax, smin, rain, ghi, ghie))


def blocks(weights_of_bin, coverage):
    """weights_of_bin: per target step, the (source index, weight, share) of
    each overlapping source step."""
    out = {name: [] for name in ("mean", "sd_mean", "sd_rms", "sd_pooled", "max", "min", "dir", "rain", "ghi", "ghie")}
    h = np.radians((direction + 180) % 360)
    for contributions in weights_of_bin:
        # Rain and the amount of irradiance have no gaps: every contribution
        # counts, and only the part of the target step outside the data can
        # leave them missing. The rate averages its valid values.
        if sum(w for _, w, _ in contributions) >= coverage:
            out["rain"].append(sum(rain[j] * s for j, _, s in contributions))
            out["ghie"].append(sum(ghie[j] * s for j, _, s in contributions))
        else:
            out["rain"].append(None)
            out["ghie"].append(None)
        rated = [(j, w) for j, w, _ in contributions if j not in (14, 17)]
        W = sum(w for _, w in rated)
        out["ghi"].append(sum(ghi[j] * w for j, w in rated) / W if W >= coverage else None)
        valid = [(j, w) for j, w, _ in contributions if not missing[j]]
        W = sum(w for _, w in valid)
        if not valid or W < coverage:
            for name in ("mean", "sd_mean", "sd_rms", "sd_pooled", "max", "min", "dir"):
                out[name].append(None)
            continue
        out["mean"].append(sum(speed[j] * w for j, w in valid) / W)
        out["sd_mean"].append(sum(sd[j] * w for j, w in valid) / W)
        out["sd_rms"].append(np.sqrt(sum(w * sd[j] ** 2 for j, w in valid) / W))
        second = sum(w * (sd[j] ** 2 + speed[j] ** 2) for j, w in valid) / W
        first = sum(w * speed[j] for j, w in valid) / W
        out["sd_pooled"].append(np.sqrt(second - first ** 2))
        out["max"].append(max(smax[j] for j, _ in valid))
        out["min"].append(min(smin[j] for j, _ in valid))
        n = sum(w * np.cos(h[j]) * speed[j] for j, w in valid) / W
        e = sum(w * np.sin(h[j]) * speed[j] for j, w in valid) / W
        out["dir"].append((np.degrees(np.arctan2(e, n)) + 180) % 360)
    return out


def grid_bins(start_minutes, step_minutes, count, source_step=10):
    bins = []
    for k in range(count):
        a = start_minutes + k * step_minutes
        b = a + step_minutes
        contributions = []
        for j in range(N):
            s0, s1 = j * source_step, (j + 1) * source_step
            overlap = min(b, s1) - max(a, s0)
            if overlap > 0:
                contributions.append((j, overlap / step_minutes, overlap / source_step))
        bins.append(contributions)
    return bins


def show(title, result, rows, names):
    print(title)
    for r in rows:
        cells = []
        for name in names:
            v = result[name][r]
            cells.append("M" if v is None else "%.6gf" % v)
        print("  {%d, %s}," % (r, ", ".join(cells)))


names = ("mean", "sd_mean", "sd_rms", "sd_pooled", "max", "min", "dir", "rain", "ghi", "ghie")
hourly = blocks(grid_bins(0, 60, 48), 0.5 * 0.9999)
show("hourly", hourly, (0, 1, 2, 7, 23, 47), names)
daily = blocks(grid_bins(0, 1440, 2), 0.75 * 0.9999)
show("daily", daily, (0, 1), names)
shifted = blocks(grid_bins(-55, 60, 49), 0.5 * 0.9999)
show("hourly from 00:05", shifted, (0, 1, 2, 48), ("mean", "rain", "ghi"))

# Two-step: hourly means first (50 %), then days from the hours (75 % of
# the hours with a value).
hours = hourly["mean"]
days = []
for d in range(2):
    values = [v for v in hours[24 * d:24 * d + 24] if v is not None]
    days.append(sum(values) / len(values) if len(values) / 24 >= 0.75 * 0.9999 else None)
print("two-step daily mean", ["%.6gf" % v if v is not None else "M" for v in days])
