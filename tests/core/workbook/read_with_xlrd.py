"""Prints a workbook as an independent reader (xlrd) sees it, one line per
fact: sheet names, cells (numbers without a needless .0), the number format
of each column and its width. Exit code 3 when xlrd is missing."""
import sys

try:
    import xlrd
except ImportError:
    sys.exit(3)

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
for sheet in book.sheets():
    print("sheet\t" + sheet.name + "\t%d\t%d" % (sheet.nrows, sheet.ncols))
    for r in range(sheet.nrows):
        cells = []
        for cell in sheet.row(r):
            if cell.ctype == xlrd.XL_CELL_NUMBER:
                v = cell.value
                cells.append("#" + (str(int(v)) if v == int(v) else repr(v)))
            elif cell.ctype == xlrd.XL_CELL_TEXT:
                cells.append("'" + cell.value)
            else:
                cells.append("")
        print("row\t%d\t" % (r + 1) + "\t".join(cells))
    for c, info in sorted(sheet.colinfo_map.items()):
        fmt = book.format_map[book.xf_list[info.xf_index].format_key].format_str
        print("column\t%d\t%s\t%d" % (c + 1, fmt, info.width))
