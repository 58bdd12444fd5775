# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an exported CSV file the way a spreadsheet import would, with Python's
own csv module, and prints each data row as tab-separated fields with the
numbers turned back into floats (empty cells stay empty), so that the C++ test
can compare them with the data set.

    csv_read_back.py FILE SEPARATOR DECIMAL_MARK
"""
import csv
import sys

path, separator, decimal_mark = sys.argv[1:4]
with open(path, "rb") as raw:
    if not raw.read(3) == b"\xef\xbb\xbf":
        sys.exit("no UTF-8 byte-order mark")
with open(path, newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f, delimiter=separator, strict=True))
header, records = rows[0], rows[1:]
print("\t".join(header))
for row in records:
    if len(row) != len(header):
        sys.exit(f"row of {len(row)} cells under a header of {len(header)}: {row}")
    values = [repr(float(cell.replace(decimal_mark, "."))) if cell else "" for cell in row[1:4]]
    print("\t".join([row[0], *values, row[4]]))
