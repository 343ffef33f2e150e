#!/usr/bin/env python3
"""Draws the side menu's 32x32 icons and writes them as XPM arrays into
sidemenuicons.inc beside this script. Run it again after changing a drawing."""
import math, os

PALETTE = {
    '.': 'None', 'k': '#202830', 'w': '#FFFFFF', 'g': '#C8CED6', 'd': '#6A7480',
    'b': '#2F6DB5', 'l': '#9CC3EE', 'r': '#C8302C', 'p': '#F2A7A5', 'y': '#F2C230',
    'o': '#E07B1A', 'n': '#2E9A48', 'm': '#A6E0B2', 'v': '#7A4FB0', 't': '#8A5A2B',
}

class Canvas:
    def __init__(self):
        self.px = [['.'] * 32 for _ in range(32)]
    def set(self, x, y, c):
        if 0 <= x < 32 and 0 <= y < 32:
            self.px[y][x] = c
    def rect(self, x0, y0, x1, y1, fill, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                self.set(x, y, edge if (edge and border) else fill)
    def line(self, x0, y0, x1, y1, c, w=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n); y = round(y0 + (y1 - y0) * i / n)
            for dx in range(w):
                for dy in range(w):
                    self.set(x + dx, y + dy, c)
    def disc(self, cx, cy, r, fill, edge=None):
        for y in range(32):
            for x in range(32):
                d = math.hypot(x - cx, y - cy)
                if d <= r:
                    self.set(x, y, edge if (edge and d > r - 1.2) else fill)
    def poly(self, pts, fill):
        for y in range(32):
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(math.ceil(a), math.floor(b) + 1):
                    self.set(x, y, fill)

def page(c, x0=6, y0=2, x1=25, y1=29):
    c.rect(x0, y0, x1, y1, 'w', 'k')
def lines(c, x0, x1, ys, col='d'):
    for y in ys:
        c.line(x0, y, x1, y, col)

def i1(c):  # assessment: a bill with a coin
    page(c, 4, 2, 22, 29); lines(c, 7, 19, [7, 11, 15, 19])
    c.disc(22, 22, 7, 'y', 'o'); c.line(22, 18, 22, 26, 'o'); c.line(20, 19, 24, 19, 'o')
def i2(c):  # charge entry: a slip with a plus
    page(c); lines(c, 9, 22, [7, 11, 15])
    c.rect(14, 18, 17, 28, 'n'); c.rect(10, 21, 21, 24, 'n')
def i3(c):  # in-patient request: a bed
    c.rect(3, 10, 5, 27, 't'); c.rect(26, 16, 28, 27, 't'); c.rect(5, 19, 26, 22, 'b')
    c.rect(7, 15, 12, 18, 'w', 'k'); c.rect(13, 16, 26, 18, 'l')
def i4(c):  # send request: an envelope and an arrow
    c.rect(2, 8, 23, 24, 'w', 'k'); c.line(2, 8, 12, 17, 'k'); c.line(23, 8, 13, 17, 'k')
    c.poly([(20, 19), (27, 19), (27, 15), (31, 22), (27, 29), (27, 25), (20, 25)], 'n')
def i5(c):  # pharmacy request: a capsule
    c.disc(10, 21, 7, 'r'); c.disc(21, 10, 7, 'w', 'k'); c.poly([(5, 16), (16, 5), (26, 15), (15, 26)], 'r')
    c.poly([(10, 11), (16, 5), (26, 15), (20, 21)], 'w'); c.line(10, 11, 20, 21, 'k')
def i6(c):  # central supply: a box
    c.poly([(4, 10), (16, 4), (28, 10), (16, 16)], 'y'); c.poly([(4, 10), (16, 16), (16, 29), (4, 23)], 'o')
    c.poly([(16, 16), (28, 10), (28, 23), (16, 29)], 't'); c.line(4, 10, 16, 16, 'k'); c.line(16, 16, 28, 10, 'k')
def clipboard(c):
    c.rect(5, 5, 26, 30, 't', 'k'); c.rect(8, 8, 23, 28, 'w'); c.rect(11, 3, 20, 7, 'g', 'k')
def i40(c):  # result entry: a clipboard with a tick
    clipboard(c); lines(c, 10, 21, [12, 15]); c.line(11, 21, 14, 25, 'n', 2); c.line(14, 25, 21, 17, 'n', 2)
def i41(c):  # result editing: a clipboard with a pencil
    clipboard(c); lines(c, 10, 21, [12, 15, 18])
    c.line(13, 27, 27, 13, 'y', 3); c.line(12, 28, 13, 27, 'k', 2); c.line(26, 12, 28, 14, 'r', 2)
def i42(c):  # result inquiry: a clipboard with a magnifying glass
    clipboard(c); lines(c, 10, 21, [12, 15])
    c.disc(17, 21, 5.5, 'l', 'b'); c.line(21, 25, 27, 31, 'k', 3)
def i10(c):  # request cancellation: a slip with a cross
    page(c); lines(c, 9, 22, [7, 11]); c.line(10, 16, 21, 27, 'r', 3); c.line(21, 16, 10, 27, 'r', 3)
def i11(c):  # reprint: a printer
    c.rect(8, 3, 23, 12, 'w', 'k'); c.rect(3, 12, 28, 23, 'g', 'k'); c.rect(8, 19, 23, 29, 'w', 'k')
    lines(c, 11, 20, [23, 26]); c.set(25, 15, 'n'); c.set(24, 15, 'n')
def i12(c):  # assessment status: a list with state lights
    page(c, 4, 2, 27, 29)
    for y, col in ((8, 'n'), (15, 'y'), (22, 'r')):
        c.disc(9, y, 2.6, col); c.line(14, y, 24, y, 'd')
def i13(c):  # pharmacy request status: a capsule and a tick
    c.disc(8, 12, 5, 'r'); c.disc(16, 12, 5, 'w', 'k'); c.rect(8, 7, 16, 17, 'r'); c.rect(12, 7, 16, 17, 'w'); c.line(8, 7, 16, 7, 'k'); c.line(8, 17, 16, 17, 'k')
    c.line(12, 24, 17, 29, 'n', 3); c.line(17, 29, 28, 17, 'n', 3)
def i14(c):  # patient's ledger: a book
    c.rect(6, 3, 26, 29, 'b', 'k'); c.rect(6, 3, 9, 29, 'k'); c.rect(12, 8, 23, 13, 'w')
def i20(c):  # transaction report: a ruled sheet
    page(c); c.rect(9, 6, 22, 9, 'l')
    for y in (12, 16, 20, 24): c.line(9, y, 22, y, 'd')
    c.line(15, 10, 15, 26, 'd')
def i21(c):  # monthly report: a calendar
    c.rect(3, 6, 28, 28, 'w', 'k'); c.rect(3, 6, 28, 11, 'r', 'k'); c.rect(8, 3, 9, 8, 'k'); c.rect(22, 3, 23, 8, 'k')
    for y in (14, 18, 22, 26):
        for x in (7, 12, 17, 22):
            c.rect(x, y, x + 2, y + 1, 'd')
def i22(c):  # statistical report: bars
    c.line(3, 28, 29, 28, 'k'); c.line(3, 3, 3, 28, 'k')
    c.rect(6, 18, 10, 27, 'b'); c.rect(13, 10, 17, 27, 'n'); c.rect(20, 14, 24, 27, 'o')
def i23(c):  # daily income: a stack of coins
    for y in (24, 19, 14, 9):
        c.disc(16, y, 9, 'y', 'o')
    c.line(12, 8, 20, 8, 'o')
def i24(c):  # list of exams: a bulleted list
    page(c, 4, 2, 27, 29)
    for y in (8, 13, 18, 23):
        c.rect(8, y - 1, 10, y + 1, 'b'); c.line(13, y, 24, y, 'd')
def i30(c):  # quit: a door and an arrow out
    c.rect(5, 3, 19, 29, 't', 'k'); c.disc(16, 17, 1.2, 'y')
    c.poly([(17, 14), (24, 14), (24, 10), (31, 16), (24, 22), (24, 18), (17, 18)], 'r')
def i31(c):  # user rights: a person and a key
    c.disc(12, 9, 5, 'l', 'b'); c.poly([(3, 28), (5, 18), (12, 15), (19, 18), (21, 28)], 'b')
    c.disc(24, 18, 4, 'y', 'o'); c.line(24, 21, 24, 29, 'o', 2); c.line(25, 25, 27, 25, 'o'); c.line(25, 28, 27, 28, 'o')
def i90(c):  # nurse requests: a bell
    c.poly([(8, 22), (10, 12), (16, 7), (22, 12), (24, 22)], 'y'); c.rect(5, 22, 27, 24, 'o'); c.disc(16, 27, 2.5, 'o'); c.disc(16, 6, 1.5, 'o')
def i91(c):  # prepaid requests: a note and a tick
    c.rect(2, 8, 25, 22, 'm', 'n'); c.disc(13, 15, 4, 'n'); c.line(17, 25, 21, 29, 'b', 2); c.line(21, 29, 30, 19, 'b', 2)

ICONS = {1: i1, 2: i2, 3: i3, 4: i4, 5: i5, 6: i6, 10: i10, 11: i11, 12: i12, 13: i13, 14: i14,
         20: i20, 21: i21, 22: i22, 23: i23, 24: i24, 30: i30, 31: i31, 40: i40, 41: i41, 42: i42, 90: i90, 91: i91}

out = ["// Generated by make_icons.py: the side menu's pictures as XPM images.\n"]
for num, draw in ICONS.items():
    c = Canvas(); draw(c)
    used = sorted({ch for row in c.px for ch in row})
    out.append("static const char* const kIcon%d[] = {\n" % num)
    out.append('    "32 32 %d 1",\n' % len(used))
    for ch in used:
        out.append('    "%s c %s",\n' % (ch, PALETTE[ch]))
    for row in c.px:
        out.append('    "%s",\n' % ''.join(row))
    out.append("};\n")
out.append("\nstruct IconEntry {\n  int number;\n  const char* const* xpm;\n};\n")
out.append("static const IconEntry kIcons[] = {\n")
for num in ICONS:
    out.append("    {%d, kIcon%d},\n" % (num, num))
out.append("};\n")
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'sidemenuicons.inc'), 'w') as f:
    f.write(''.join(out))
