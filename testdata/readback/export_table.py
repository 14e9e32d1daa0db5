#!/usr/bin/env python3
"""Reads a delimited export table with Python's csv module, for the export
tests (run at test time): the table starts at its heading line, the first
line that begins with "Timestamp" (notes may come before it), or with the
text of the environment variable EXPORT_TABLE_HEADING when it is set.

    export_table.py FILE DELIMITER [ROW ...]     (DELIMITER "tab" for a tab)

prints, one item per line and its parts separated by tabs:
    heading <field> ...
    rows <number of data rows>
    column <index> <fields that hold a number> <their sum>
    row <index> <field> ...          for each data row asked for (from 0)
"""
import csv
import os
import sys

path, delimiter = sys.argv[1], "\t" if sys.argv[2] == "tab" else sys.argv[2]
wanted = [int(a) for a in sys.argv[3:]]
with open(path, newline="", encoding="utf-8") as f:
    lines = f.read().split("\n")
heading_start = os.environ.get("EXPORT_TABLE_HEADING", "Timestamp")
start = next(i for i, line in enumerate(lines) if line.startswith(heading_start))
table = list(csv.reader((line for line in lines[start:] if line), delimiter=delimiter))
heading, rows = table[0], table[1:]
print("\t".join(["heading"] + heading))
print("rows\t%d" % len(rows))
for c in range(len(heading)):
    numbers = []
    for row in rows:
        try:
            numbers.append(float(row[c]))
        except (ValueError, IndexError):
            pass
    print("column\t%d\t%d\t%.9g" % (c, len(numbers), sum(numbers)))
for r in wanted:
    print("\t".join(["row", str(r)] + rows[r]))
