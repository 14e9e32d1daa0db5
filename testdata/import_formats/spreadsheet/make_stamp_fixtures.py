#!/usr/bin/python3
"""Writes stamps.xls (by xlwt) and stamps.xlsx (its parts written by hand)
beside this script: one worksheet "Data" whose columns hold the stamps in
the ways a workbook can hold them, three 10-minute rows from 2020-01-31
10:00. Needs Debian's python3-xlwt; the tests only read the files.

Columns: a date and time formatted "yyyy-mm-dd hh:mm"; a date formatted
"dd.mm.yyyy"; a time formatted "hh:mm:ss" of the full stamp; yyyymmdd,
day-of-year and hhmm numbers under their labels; a speed; a count that
looks like a date serial but is "General" under no date label; and a
"General" date serial under "Date and Time". And serials.xls and
serials.xlsx: the stamps only as "General" serials under "Date and Time",
which no reader of text takes for stamps; long.xls and long.xlsx the same
with 150 rows."""
import datetime
import os
import zipfile

import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
START = datetime.datetime(2020, 1, 31, 10, 0)
EPOCH = datetime.datetime(1899, 12, 30)
LABELS = ("Date Time", "Date", "Time", "YYYYMMDD", "DayOfYear", "HHMM", "Speed", "Count", "Date and Time")
FORMATS = ("yyyy-mm-dd hh:mm", "dd.mm.yyyy", "hh:mm:ss")


def serial(when):
    return (when - EPOCH) / datetime.timedelta(days=1)


def stamp_rows():
    for n in range(3):
        when = START + datetime.timedelta(minutes=10 * n)
        yield (serial(when), float(int(serial(when))), serial(when), int(when.strftime("%Y%m%d")),
               when.timetuple().tm_yday, int(when.strftime("%H%M")), 5.25 + n, 43861 + n, serial(when))


def serial_rows(count=3):
    for n in range(count):
        yield (serial(START + datetime.timedelta(minutes=10 * n)), 5.25 + n, 43861 + n)


def write_xls(name, labels, rows, formats):
    book = xlwt.Workbook()
    data = book.add_sheet("Data")
    styles = [xlwt.easyxf(num_format_str=code) for code in formats]
    for column, label in enumerate(labels):
        data.write(0, column, label)
    for row, values in enumerate(rows, start=1):
        for column, value in enumerate(values):
            if column < len(styles):
                data.write(row, column, value, styles[column])
            else:
                data.write(row, column, value)
    book.save(os.path.join(HERE, name))


def write_xlsx(name, labels, rows, formats):
    """The first len(formats) columns carry those formats, the rest none."""
    strings = "".join("<si><t>%s</t></si>" % label for label in labels)
    codes = "".join('<numFmt numFmtId="%d" formatCode="%s"/>' % (164 + n, code) for n, code in enumerate(formats))
    styles = ('<styleSheet><numFmts count="%d">%s</numFmts><cellXfs count="%d"><xf numFmtId="0"/>%s</cellXfs>'
              '</styleSheet>' % (len(formats), codes, len(formats) + 1,
                                 "".join('<xf numFmtId="%d"/>' % (164 + n) for n in range(len(formats)))))
    letters = "ABCDEFGHI"
    sheet_rows = ['<row r="1">%s</row>' % "".join('<c r="%s1" t="s"><v>%d</v></c>' % (letters[n], n)
                                                   for n in range(len(labels)))]
    for row, values in enumerate(rows, start=2):
        cells = "".join('<c r="%s%d"%s><v>%r</v></c>' % (letters[n], row, ' s="%d"' % (n + 1) if n < len(formats) else "",
                                                       value)
                        for n, value in enumerate(values))
        sheet_rows.append('<row r="%d">%s</row>' % (row, cells))
    sheet = "<worksheet><sheetData>%s</sheetData></worksheet>" % "".join(sheet_rows)
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("xl/workbook.xml",
                      '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                      '<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>')
        book.writestr("xl/_rels/workbook.xml.rels",
                      '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
        book.writestr("xl/sharedStrings.xml", "<sst>%s</sst>" % strings)
        book.writestr("xl/styles.xml", styles)
        book.writestr("xl/worksheets/sheet1.xml", sheet)


SERIAL_LABELS = ("Date and Time", "Speed", "Count")
write_xls("stamps.xls", LABELS, stamp_rows(), FORMATS)
write_xlsx("stamps.xlsx", LABELS, stamp_rows(), FORMATS)
write_xls("serials.xls", SERIAL_LABELS, serial_rows(), ())
write_xlsx("serials.xlsx", SERIAL_LABELS, serial_rows(), ())
write_xls("long.xls", SERIAL_LABELS, serial_rows(150), ())
write_xlsx("long.xlsx", SERIAL_LABELS, serial_rows(150), ())
