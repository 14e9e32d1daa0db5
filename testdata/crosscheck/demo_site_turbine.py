#!/usr/bin/python3
# The reference figure of DemoSite.TheShippedTurbineGivesTheStatedEnergy
# (engine/io/workbookfiles/demo_site_test.cpp): the mean power of the NREL
# 5 MW reference turbine on the demo mast's 80 m speeds, computed apart from
# the program: each step's air density from its temperature and pressure
# (ideal gas, dry air), its speed scaled by the cube root of the density's
# ratio to 1.225 kg/m3, the published curve read linearly between its points,
# nothing outside 3-25 m/s. Prints about 1,828 kW.
# Run: scripts/demo_site build/demo_site; /usr/bin/python3 demo_site_turbine.py build/demo_site
import bisect
import os
import sys

HERE = os.path.dirname(__file__)
speeds, powers = [], []
with open(os.path.join(HERE, "..", "reference_turbines", "NREL_Reference_5MW_126.csv")) as f:
    next(f)
    for line in f:
        fields = line.split(",")
        speeds.append(float(fields[0]))
        powers.append(float(fields[1]))


def power(speed, density):
    v = speed * (density / 1.225) ** (1.0 / 3.0)
    if v < speeds[0] or v > speeds[-1]:
        return 0.0
    j = min(bisect.bisect_right(speeds, v) - 1, len(speeds) - 2)
    return powers[j] + (powers[j + 1] - powers[j]) * (v - speeds[j]) / (speeds[j + 1] - speeds[j])


total = 0.0
count = 0
with open(os.path.join(sys.argv[1], "demo_mast.dat")) as f:
    for _ in range(4):
        next(f)
    for line in f:
        fields = line.strip().split(",")
        speed, temperature, pressure = float(fields[2]), float(fields[6]), float(fields[8])
        total += power(speed, pressure * 100.0 / (287.05 * (temperature + 273.15)))
        count += 1
print("mean power %.1f kW over %d steps" % (total / count, count))
