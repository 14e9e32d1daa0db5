#!/usr/bin/env python3
"""Writes triton_export.txt: a Triton sodar's text export laid out as the
device's software writes it: the "Triton Wind Speed Data" title, header
lines of the site and its coordinates, a tab-separated label line naming
each quantity at its height, a row of units under it, and 288 ten-minute
steps of 60 channels (20 speeds, 10 directions, 10 vertical speeds, 20
qualities)."""
from datetime import datetime, timedelta

SPEEDS = list(range(30, 230, 10))
DIRECTIONS = SPEEDS[::2]
VERTICALS = SPEEDS[::2]

labels = ["Date/Time"]
units = [""]
labels += ["Speed %dm" % h for h in SPEEDS]
units += ["m/s"] * len(SPEEDS)
labels += ["Direction %dm" % h for h in DIRECTIONS]
units += ["deg"] * len(DIRECTIONS)
labels += ["Vertical Speed %dm" % h for h in VERTICALS]
units += ["m/s"] * len(VERTICALS)
labels += ["Quality %dm" % h for h in SPEEDS]
units += ["%"] * len(SPEEDS)

lines = [
    "Triton Wind Speed Data",
    "Site: Demo ridge",
    "Unit: T-1042",
    "latitude: 43.25",
    "longitude: -89.5",
    "\t".join(labels),
    "\t".join(units),
]
start = datetime(2020, 1, 1, 0, 10)
for step in range(288):
    stamp = (start + timedelta(minutes=10 * step)).strftime("%Y-%m-%d %H:%M")
    values = [stamp]
    values += ["%.2f" % (4.0 + h / 100.0 + (step % 12) * 0.1) for h in SPEEDS]
    values += ["%d" % (180 + (step % 30)) for h in DIRECTIONS]
    values += ["%.2f" % (-0.2 + (step % 5) * 0.1) for h in VERTICALS]
    values += ["%d" % (100 - (step % 7)) for h in SPEEDS]
    lines.append("\t".join(values))
with open("triton_export.txt", "w", newline="") as out:
    out.write("\r\n".join(lines) + "\r\n")
