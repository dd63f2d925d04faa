#!/usr/bin/env python3
"""Render the SVG pictures of a folder to PNG (1x, 2x and at 100 px on screen) and lay
them out on one contact sheet, so a set can be looked at side by side.

    tools/artpreview/preview.py [svg folder] [output folder]

Defaults: assets/Sprites/Home and /tmp/artpreview. Needs rsvg-convert (librsvg2-bin).
"""
import os
import re
import subprocess
import sys

src = sys.argv[1] if len(sys.argv) > 1 else "assets/Sprites/Home"
out = sys.argv[2] if len(sys.argv) > 2 else "/tmp/artpreview"
os.makedirs(out, exist_ok=True)


def size_of(path):
    head = open(path, encoding="utf-8").read(400)
    w = re.search(r'\bwidth="([\d.]+)"', head)
    h = re.search(r'\bheight="([\d.]+)"', head)
    return float(w.group(1)), float(h.group(1))


def render(svg, png, width):
    subprocess.run(["rsvg-convert", "-w", str(int(width)), svg, "-o", png], check=True)


names = sorted(f[:-4] for f in os.listdir(src) if f.endswith(".svg"))
cells = []
for name in names:
    svg = os.path.join(src, name + ".svg")
    w, h = size_of(svg)
    render(svg, os.path.join(out, name + ".png"), w)
    render(svg, os.path.join(out, name + "@2x.png"), w * 2)
    # as seen on screen: buttons at 100 px, marks and labels in proportion, titles at 540 wide
    small = 540 if w >= 700 else w * 100 / 160
    render(svg, os.path.join(out, name + "@screen.png"), small)
    cells.append((name, w, h))

# contact sheet: small pictures in a grid, titles in a row below
cols, cell = 6, 200
small_cells = [c for c in cells if c[1] < 700]
big_cells = [c for c in cells if c[1] >= 700]
rows = (len(small_cells) + cols - 1) // cols
tw, th = 300, 534
width = max(cols * cell, len(big_cells) * (tw + 20)) + 20
height = rows * (cell + 30) + (th + 50 if big_cells else 0) + 20
parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
         f'<rect width="{width}" height="{height}" fill="#e9eef5"/>']
for i, (name, w, h) in enumerate(small_cells):
    x, y = 10 + (i % cols) * cell, 10 + (i // cols) * (cell + 30)
    s = 160 / max(w, h) if w > 100 else 1.0
    dw, dh = w * s, h * s
    parts.append(f'<image href="{name}.png" x="{x + (cell - dw) / 2}" y="{y + (cell - dh) / 2}" width="{dw}" height="{dh}"/>')
    parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 18}" font-family="Noto Sans CJK JP" font-size="15" '
                 f'text-anchor="middle" fill="#2e2a3d">{name}</text>')
y0 = 10 + rows * (cell + 30)
for i, (name, w, h) in enumerate(big_cells):
    x = 10 + i * (tw + 20)
    parts.append(f'<image href="{name}.png" x="{x}" y="{y0}" width="{tw}" height="{th}"/>')
    parts.append(f'<text x="{x + tw / 2}" y="{y0 + th + 22}" font-family="Noto Sans CJK JP" font-size="15" '
                 f'text-anchor="middle" fill="#2e2a3d">{name}</text>')
parts.append("</svg>")
sheet = os.path.join(out, "contact.svg")
open(sheet, "w", encoding="utf-8").write("\n".join(parts))
subprocess.run(["rsvg-convert", sheet, "-o", os.path.join(out, "contact.png")], check=True)
print(os.path.join(out, "contact.png"))
