#!/usr/bin/env python3
"""Writes small files laid out as each format's software writes it, for the
formats whose public sample files may not be shipped: a Fulcrum3D flight
deck export, a WindPortal export, a ZephIR 300 export with the GPS cell in
every row, a turbine-mounted ZephIR export whose first line gives the hub
height, a Meteo-40 export with its sensor blocks after the data and an NRG
SDR text export with a block of lines per logger channel; a single column of
numbers, a WindCollector 2 export, a Zenith ".wnd" file alone, ASC tower and
enXco tables, typical-meteorological-year 2 and 3 files, an EnergyPlus
weather file and a turbine SCADA export."""
from datetime import datetime, timedelta

START = datetime(2021, 5, 1, 0, 10)


def stamps(count, minutes=10, form="%Y-%m-%d %H:%M"):
    return [(START + timedelta(minutes=minutes * step)).strftime(form) for step in range(count)]


def write(path, lines):
    with open(path, "w", newline="") as out:
        out.write("\n".join(lines) + "\n")


# Fulcrum3D: a title, "key:,,value" lines, a comma-separated table.
rows = ["FULCRUM3D FLIGHTDECK export", "Location:,,Hill top", "Elevation:,,250",
        "Timestamp,WS_40,WS_60,WS_80,WS_SD_80,WD_40,WD_60,WD_80,SNR_80"]
for step, stamp in enumerate(stamps(144)):
    speed = 5.0 + (step % 6) * 0.1
    rows.append("%s,%.1f,%.1f,%.1f,0.5,%d,%d,%d,12" % (stamp, speed, speed + 0.4, speed + 0.8,
                                                     180 + step % 9, 181 + step % 9, 182 + step % 9))
write("fulcrum3d/flightdeck.csv", rows)

# WindPortal: its name in the title, a header, then a Timestamp line.
rows = ["WindPortal data export", "Site: Demo ridge", "Timestamp,WS80m,WD78m,T2m"]
for step, stamp in enumerate(stamps(144)):
    rows.append("%s,%.1f,%d,%.1f" % (stamp, 6.0 + (step % 5) * 0.2, 200 + step % 7, 8.0 + (step % 3) * 0.5))
write("windportal/windportal_export.csv", rows)

# ZephIR 300: a title, the serial, then a table whose GPS cell holds the
# position in every row.
heights = [91, 70, 55, 40, 30, 20]
labels = ["Reference", "Time and Date", "GPS"]
for h in heights:
    labels += ["Horizontal wind speed (m/s) at %dm" % h, "Wind direction (deg) at %dm" % h]
rows = ["ZephIR 300 export", "Serial: 123", ",".join(labels)]
for step, stamp in enumerate(stamps(144, form="%d/%m/%Y %H:%M")):
    values = [str(step + 1), stamp, "51.5 N 1.25 W"]
    for h in heights:
        values += ["%.1f" % (5.0 + h / 50.0 + (step % 4) * 0.1), str(180 + step % 11)]
    rows.append(",".join(values))
write("zephir/zephir300_export.csv", rows)

# Meteo-40: the table first, then the logger's sensor blocks, each line
# filled with semicolons.
def filled(text):
    return text + ";" * 16

rows = ['Date/time;"A1;wind_speed;Avg";"A1;wind_speed;Max";"A1;wind_speed;Min";"A1;wind_speed;StdDev";'
        '"D1;wind_direction;Avg";']
for step, stamp in enumerate(stamps(144, form="%Y-%m-%d %H:%M:%S")):
    speed = 5.0 + (step % 6) * 0.1
    rows.append("%s;%.1f;%.1f;%.1f;0.8;%d;" % (stamp, speed, speed + 2.0, speed - 2.0, 180 + step % 9))
rows += [filled(line) for line in [
    "[System]", "type=Meteo-40M", "[Date/time]", "statistics=Avg", "[A1;wind_speed]",
    "statistics=Avg;Max;Min;StdDev", "unit=m/s", "sensor_label=Anemometer", "sensor_height=80",
    "[D1;wind_direction]", "statistics=Avg", "unit=compass", "sensor_height=78"]]
write("meteo40/meteo40_export.csv", rows)

# NRG SDR text: the site, the time offset, one nine-line block a channel,
# then the label line and the data.
def block(channel, kind, description, height, units, scale):
    return ["Channel #\t%d" % channel, "Type\t%d" % kind, "Description\t" + description, "Details\t",
            "Serial Number\tSN%d" % channel, "Height\t" + height, "Scale Factor\t" + scale, "Offset\t0.35",
            "Units\t" + units]

rows = ["SDR Data Export", "Site #\t0123", "Time offset (hrs)\t-05:00"]
rows += block(1, 1, "NRG #40 Anem, m/s", "60 m", "m/s", "0.765")
rows += block(2, 1, "NRG #40 Anem, m/s", "40 m", "m/s", "0.765")
rows += block(3, 3, "NRG #200P Wind Vane", "58 m", "deg", "0.351")
rows += block(4, 4, "NRG 110S Temp", "2 m", "C", "0.136")
rows.append("Date & Time Stamp\tCH1Avg\tCH1SD\tCH2Avg\tCH2SD\tCH3Avg\tCH4Avg")
for step, stamp in enumerate(stamps(144, form="%Y-%m-%d %H:%M:%S")):
    speed = 5.0 + (step % 6) * 0.2
    rows.append("%s\t%.1f\t0.5\t%.1f\t0.4\t%d\t%.1f" % (stamp, speed, speed - 0.4, 180 + step % 9, 8.0 + (step % 4) * 0.5))
write("nrg_sdr/sdr_export.txt", rows)

# Turbine-mounted ZephIR: the hub height on the first line, hub-height and
# rotor-segment quantities in the labels.
labels = ["Reference", "Time and Date", "Met Wind Speed (m/s)", "Met Wind Direction (deg)",
          "Horizontal Wind Speed (m/s) at Hub Height at 10 min",
          "Horizontal Wind Speed Std. Dev. (m/s) at Hub Height at 10 min",
          "Horizontal Wind Speed (m/s) at Rotor Segment Height 52.0m at 10 min",
          "Horizontal Wind Speed (m/s) at Rotor Segment Height 122.0m at 10 min"]
rows = ["Turbine hub height: 87.5", "ZephIR DM export", ",".join(labels)]
for step, stamp in enumerate(stamps(144, form="%d/%m/%Y %H:%M")):
    speed = 7.0 + (step % 5) * 0.2
    rows.append("%d,%s,%.1f,%d,%.1f,0.6,%.1f,%.1f" % (step + 1, stamp, speed, 200 + step % 9, speed, speed - 0.5,
                                                    speed + 0.5))
write("zephir/zephir_dm_export.csv", rows)

# Single column of numbers: a title line, then one speed a line.
rows = ["Speed30m"] + ["%.2f" % (5.0 + (step % 7) * 0.15) for step in range(144)]
write("single_column/speeds.txt", rows)

# WindCollector 2: "#" lines, an empty line, then the heights, the names
# and the units over the data.
rows = ["# WindCollector 2", "# end of interval", "# height 60 m mast", "",
        "height;60;40;58;60", "name;speed;speed;dir;W", "time;m/s;m/s;deg;m/s"]
for step, stamp in enumerate(stamps(144)):
    speed = 6.0 + (step % 5) * 0.2
    rows.append("%s;%.1f;%.1f;%d;%.2f" % (stamp, speed, speed - 0.5, 190 + step % 9, 0.05 * (step % 3)))
write("windcollector/windcollector_export.txt", rows)

# A Zenith ".wnd" file without its report: the logger's title line, the
# site, then the date, time and channel labels over the data.
rows = ["KinTech Zenith data EOL", "Site: Test Hill",
        "Date\tTime\tWS(1)\tWS(1)-STDev\tWS(1)-Max\tWS(2)\tWD(1)"]
for step, stamp in enumerate(stamps(144, form="%Y-%m-%d\t%H:%M")):
    speed = 6.0 + (step % 4) * 0.3
    rows.append("%s\t%.1f\t0.6\t%.1f\t%.1f\t%d" % (stamp, speed, speed + 2.0, speed - 0.4, 200 + step % 7))
write("kintech/zenith_logger.wnd", rows)

# ASC tower and enXco files, which the user names: a tab-separated table
# with the value each writes for a reading it has not (9999, -999).
for path, missing in (("sentinel/asc_tower.txt", "9999"), ("sentinel/enxco.txt", "-999")):
    rows = ["Date/Time\tWS 50m\tWS 30m\tWD 48m"]
    for step, stamp in enumerate(stamps(144)):
        speed = "%.1f" % (6.0 + (step % 5) * 0.2) if step % 50 != 7 else missing
        rows.append("%s\t%s\t%.1f\t%d" % (stamp, speed, 5.5 + (step % 5) * 0.2, 180 + step % 9))
    write(path, rows)

# Typical meteorological year 3 (NREL's published layout): the station
# line (USAF number, name, state, time zone, latitude, longitude,
# elevation in metres), the 68 field names, then hourly rows stamped
# 01:00 to 24:00 local standard time; two days of them.
fields = ["Date (MM/DD/YYYY)", "Time (HH:MM)", "ETR (W/m^2)", "ETRN (W/m^2)"]
for name in ("GHI", "DNI", "DHI"):
    fields += ["%s (W/m^2)" % name, name + " source", name + " uncert (%)"]
for name in ("GH illum", "DN illum", "DH illum"):
    fields += [name + " (lx)", name + " source", name + " uncert (%)"]
fields += ["Zenith lum (cd/m^2)", "Zenith lum source", "Zenith lum uncert (%)"]
for name, unit in (("TotCld", "tenths"), ("OpqCld", "tenths"), ("Dry-bulb", "C"), ("Dew-point", "C"),
                   ("RHum", "%"), ("Pressure", "mbar"), ("Wdir", "degrees"), ("Wspd", "m/s"), ("Hvis", "m"),
                   ("CeilHgt", "m"), ("Pwat", "cm"), ("AOD", "unitless"), ("Alb", "unitless")):
    fields += ["%s (%s)" % (name, unit), name + " source", name + " uncert (code)"]
fields += ["Lprecip depth (mm)", "Lprecip quantity (hr)", "Lprecip source", "Lprecip uncert (code)"]
rows = ['725650,"DENVER INTL AP",CO,-7.0,39.833,-104.650,1650', ",".join(fields)]
for step in range(48):
    day, hour = 1 + step // 24, 1 + step % 24
    values = ["01/%02d/1991" % day, "%02d:00" % hour, "0", "0"] + ["0", "2", "0"] * 7
    values += ["5", "E", "9", "2", "E", "9", "%.1f" % (-3.0 + (step % 6) * 0.5), "A", "7", "-9.0", "A", "7",
               "60", "A", "7", "840", "A", "7", str(200 + step % 9), "A", "7",
               "%.1f" % (3.0 + (step % 5) * 0.4), "A", "7", "16000", "B", "7", "77777", "A", "7",
               "0.6", "E", "8", "0.06", "F", "8", "0.16", "F", "8", "0", "1", "D", "9"]
    rows.append(",".join(values))
write("tmy/tmy3_station.csv", rows)

# EnergyPlus weather file (the layout EnergyPlus documents): the LOCATION
# line (city, state, country, source, WMO number, latitude, longitude, time
# zone, elevation in metres), seven more header lines, then rows of 35
# fields without names, stamped by hour 1 to 24 with minute 60; two days,
# the wind speed of the tenth hour missing (999).
rows = ["LOCATION,DENVER INTL AP,CO,USA,TMY3,725650,39.83,-104.65,-7.0,1650.0", "DESIGN CONDITIONS,0",
        "TYPICAL/EXTREME PERIODS,0", "GROUND TEMPERATURES,0", "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0",
        "COMMENTS 1,Made for the import tests after the published layout", "COMMENTS 2,",
        "DATA PERIODS,1,1,Data,Tuesday, 1/ 1,12/31"]
for step in range(48):
    day, hour = 1 + step // 24, 1 + step % 24
    speed = "999" if step == 9 else "%.1f" % (3.0 + (step % 5) * 0.4)
    values = ["1991", "1", str(day), str(hour), "60", "?9?9?9?9E0?9?9?9?9?9?9?9?9?9?9?9?9?9?9*9*9?9?9?9",
              "%.1f" % (-3.0 + (step % 6) * 0.5), "-9.0", "60", "84000", "0", "0", "240", "0", "0", "0",
              "0", "0", "0", "0", str(200 + step % 9), speed, "5", "2", "16.0", "77777", "9", "999999999",
              "6", "0.060", "0", "88", "0.160", "0", "1"]
    rows.append(",".join(values))
write("tmy/denver.epw", rows)

# Typical meteorological year 2 (NREL's published layout, columns counted
# from 1): the station line (WBAN number at 2, city at 8, state at 31, time
# zone at 34, latitude's hemisphere, degrees and minutes at 38, 40 and 43,
# longitude's at 46, 48 and 52, elevation in metres at 56), then rows of
# fixed-width fields without a delimiter: two-digit year, month, day and
# hour (1 to 24) from column 2, then each reading right-aligned in its
# columns with its source letter and uncertainty digit after it (the two
# extraterrestrial values and present weather without them); temperatures, wind speed and visibility in tenths.
# Two days.
def placed(width, fields):
    line = [" "] * width
    for column, text in fields:
        line[column - 1:column - 1 + len(text)] = text
    return "".join(line).rstrip()


station = placed(59, [(2, "23062"), (8, "DENVER"), (31, "CO"), (34, " -7"), (38, "N"), (40, "39"), (43, "45"),
                      (46, "W"), (48, "104"), (52, "52"), (56, "1610")])
readings = [(10, 4), (14, 4), (18, 4), (24, 4), (30, 4), (36, 4), (42, 4), (48, 4), (54, 4), (60, 2), (64, 2),
            (68, 4), (74, 4), (80, 3), (85, 4), (91, 3), (96, 3), (101, 4), (107, 5), (124, 3), (129, 3), (134, 3),
            (139, 2)]
rows = [station]
for step in range(48):
    day, hour = 1 + step // 24, 1 + step % 24
    values = [0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 2, -30 + (step % 6) * 5, -90, 60, 840, 200 + step % 9,
              30 + (step % 5) * 4, 1600, 77777, 6, 60, 0, 88]
    fields = [(2, "91"), (4, "01"), (6, "%02d" % day), (8, "%02d" % hour), (114, "9999999999")]
    for n, ((column, width), value) in enumerate(zip(readings, values)):
        fields.append((column, str(value).rjust(width)))
        # The two extraterrestrial values are computed: no codes.
        if n >= 2:
            fields.append((column + width, "A7"))
    rows.append(placed(142, fields))
write("tmy/23062.tm2", rows)

# A turbine SCADA export: one row a turbine and ten-minute stamp.
rows = ["Timestamp,Turbine,WindSpeed,Power,NacelleDirection"]
for step, stamp in enumerate(stamps(144)):
    for turbine in ("WTG01", "WTG02", "WTG03"):
        speed = 6.0 + (step % 5) * 0.3 + int(turbine[-1]) * 0.1
        rows.append("%s,%s,%.1f,%.0f,%d" % (stamp, turbine, speed, 90.0 * speed, 200 + step % 9))
write("scada/turbines.csv", rows)
