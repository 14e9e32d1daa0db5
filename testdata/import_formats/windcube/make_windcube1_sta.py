#!/usr/bin/env python3
"""Writes windcube1_sta.txt: a first-generation Windcube ".sta" export laid
out as the lidar's software writes it (version 3.1.66, Latin-1): "key=value"
header lines, the GPS line with both coordinates and the elevation in one
field, degree, minute and second marks, then a tab-separated table of 144
ten-minute steps whose labels name each height's quantities."""
import math
from datetime import datetime, timedelta

HEIGHTS = [40, 60, 80, 100, 120, 140, 160, 180, 200, 220]
QUANTITIES = [
    ("Wind Speed (m/s)", lambda h, s: 5.0 + h / 100.0 + (s % 6) * 0.1),
    ("Wind Speed Dispersion (m/s)", lambda h, s: 0.5 + (s % 3) * 0.1),
    ("Wind Speed min (m/s)", lambda h, s: 3.0 + h / 100.0),
    ("Wind Speed max (m/s)", lambda h, s: 8.0 + h / 100.0),
    ("Wind Direction (\u00b0)", lambda h, s: 200.0 + (s % 10)),
    ("Z-wind (m/s)", lambda h, s: -0.1 + (s % 3) * 0.05),
    ("Z-wind Dispersion (m/s)", lambda h, s: 0.2),
    ("CNR (dB)", lambda h, s: -15.0 - h / 20.0),
    ("CNR min (dB)", lambda h, s: -25.0 - h / 20.0),
    ("Dopp Spect Broad (m/s)", lambda h, s: 1.2),
    ("Data Availability (%)", lambda h, s: 100.0 - (s % 5)),
]
GENERAL = [
    ("Int Temp (\u00b0C)", lambda s: 21.0 + (s % 4) * 0.5),
    ("Ext Temp (\u00b0C)", lambda s: 8.0 + (s % 6) * 0.5),
    ("Pressure (hPa)", lambda s: 1005.0),
    ("Rel Humidity (%)", lambda s: 80.0),
    ("Wiper count", lambda s: 0.0),
    ("Vbatt (V)", lambda s: 24.1),
]

header = [
    "HeaderSize=7",
    "Version=3.1.66",
    "ID System=WLS7-0042",
    "Location=Kassel Nord",
    "GPS Localisation=51\u00b020'52.66\"N 9\u00b010'49.03\"E 271.8m",
    "Comments=",
    "Averaging time (s)=600",
]
labels = ["Timestamp (end of interval)"] + [name for name, _ in GENERAL]
for h in HEIGHTS:
    labels += ["%dm %s" % (h, name) for name, _ in QUANTITIES]
lines = header + ["\t".join(labels)]
start = datetime(2016, 5, 1, 0, 10)
for step in range(144):
    stamp = (start + timedelta(minutes=10 * step)).strftime("%Y/%m/%d %H:%M:%S")
    values = [stamp] + ["%.2f" % f(step) for _, f in GENERAL]
    for h in HEIGHTS:
        values += ["%.2f" % f(h, step) for _, f in QUANTITIES]
    lines.append("\t".join(values))
with open("windcube1_sta.txt", "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode("latin-1"))
