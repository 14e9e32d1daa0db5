#!/usr/bin/python3
"""Writes the spreadsheet fixtures of the import tests, once, beside this
script: book.xls (Excel 97-2003, by xlwt) and book.xlsx (by openpyxl),
each with a first worksheet "Data" of six 10-minute rows and a second
worksheet "Notes"; and three hostile workbooks written by hand: a
worksheet whose central directory declares 4 GB, one that inflates past
the size it declares, and one whose dimension declares every cell of a
sheet. Needs Debian's python3-xlwt and python3-openpyxl; the
tests only read the files."""
import datetime
import os
import struct
import zipfile

import openpyxl
import xlwt

HERE = os.path.dirname(os.path.abspath(__file__))
START = datetime.datetime(2021, 3, 1, 0, 10)
ROWS = [(START + datetime.timedelta(minutes=10 * n), 5.25 + n, 180 + 10 * n) for n in range(6)]
LABELS = ("Date/Time", "WS80m", "WD80m")


def write_xls():
    book = xlwt.Workbook()
    data = book.add_sheet("Data")
    stamp = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
    for column, label in enumerate(LABELS):
        data.write(0, column, label)
    for row, (when, speed, direction) in enumerate(ROWS, start=1):
        data.write(row, 0, when, stamp)
        data.write(row, 1, speed)
        data.write(row, 2, direction)
    notes = book.add_sheet("Notes")
    notes.write(0, 0, "Site notes")
    notes.write(1, 0, "tab\there")
    book.save(os.path.join(HERE, "book.xls"))


def write_xlsx():
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    data.append(LABELS)
    for when, speed, direction in ROWS:
        data.append((when, speed, direction))
    for row in data.iter_rows(min_row=2, max_col=1):
        row[0].number_format = "yyyy-mm-dd hh:mm:ss"
    notes = book.create_sheet("Notes")
    notes.append(("Site notes",))
    notes.append(("tab\there",))
    book.save(os.path.join(HERE, "book.xlsx"))


WORKBOOK = (b'<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            b'<sheets><sheet name="Big" sheetId="1" r:id="rId1"/></sheets></workbook>')
RELATIONS = (b'<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')


def write_minimal(name, sheet):
    path = os.path.join(HERE, name)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        book.writestr("xl/workbook.xml", WORKBOOK)
        book.writestr("xl/_rels/workbook.xml.rels", RELATIONS)
        book.writestr("xl/worksheets/sheet1.xml", sheet)
    return path


def patch_declared_size(path, entry, size):
    """Sets the uncompressed size that the central directory gives the entry."""
    data = bytearray(open(path, "rb").read())
    at = data.find(b"PK\x01\x02")
    while at >= 0:
        name_length = struct.unpack_from("<H", data, at + 28)[0]
        if data[at + 46:at + 46 + name_length] == entry.encode():
            struct.pack_into("<I", data, at + 24, size)
        at = data.find(b"PK\x01\x02", at + 4)
    open(path, "wb").write(bytes(data))


def write_hostile():
    rows = b"".join(b'<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (n, n, n) for n in range(1, 2001))
    sheet = b"<worksheet><sheetData>" + rows + b"</sheetData></worksheet>"
    patch_declared_size(write_minimal("declared_too_large.xlsx", sheet), "xl/worksheets/sheet1.xml", 0xFFFFFFF0)
    patch_declared_size(write_minimal("inflates_past_declared.xlsx", sheet), "xl/worksheets/sheet1.xml", 100)
    write_minimal("too_many_cells.xlsx",
                  b'<worksheet><dimension ref="A1:XFD1048576"/><sheetData>' + rows + b"</sheetData></worksheet>")


write_xls()
write_xlsx()
write_hostile()
