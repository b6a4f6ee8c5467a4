#!/usr/bin/env python3
"""Writes the scenery of sheep levels 11 to 20 into
content/sheep/sprites/uplands.json: the snow on the ledges and the ground of
the snow man's levels (11 and 12), the chicken's nest of level 16 and the
lion's den of level 20. (Level 13's rock is paddock.py's boulder.) World sprites
are drawn in hundredths of a world unit, as in pasture.py, whose helpers
this script uses.

Run from the repository root:  python3 scripts/art/uplands.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
from pasture import S, r  # noqa: E402  (importing it rewrites pasture.json, unchanged)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "sprites",
                   "uplands.json")

rng = random.Random(11)
sp = {}

# --- snow for the snow man's levels: a cap that lies on a ledge or a column's
# top, icicles hanging from its front edge, and drifts banked on the ground ----
def snow_cap(w, h, icicles):
    pts = []
    n = max(6, int(w / 14))
    for i in range(n + 1):
        x = -w / 2 + w * i / n
        pts.append((x, h / 2 - rng.uniform(0, h * 0.35) - (h * 0.15 if i in (0, n) else 0)))
    pts += [(w / 2, -h / 2 + 4), (-w / 2, -h / 2 + 4)]
    shapes = [S("poly", points=[c for p in pts for c in p], gradient=["#ffffff", "#dfeaf4"], outline="#b8cadb",
                width=1.5)]
    shapes.append(S("rect", pos=[0, h / 2 - h * 0.3], size=[w * 0.8, 2], color="#ffffffc0"))
    for i in range(icicles):
        x = -w / 2 + 8 + (w - 16) * (i + rng.uniform(0.2, 0.8)) / icicles
        ln = rng.uniform(h * 0.5, h * 1.1)
        shapes.append(S("poly", points=[x - 3, -h / 2 + 5, x + 3, -h / 2 + 5, x + rng.uniform(-1, 1), -h / 2 - ln],
                        gradient=["#ffffff", "#bfe3ff"], outline="#9cc7e8", width=0.8))
    return shapes


sp["SnowCap"] = {"size": [200, 30], "shapes": snow_cap(200, 30, 6)}
drift = [S("ellipse", pos=[0, -4], size=[200, 36], gradient=["#ffffff", "#d7e6f2"], outline="#b8cadb", width=1.2),
         S("ellipse", pos=[-40, 2], size=[90, 26], color="#ffffff"),
         S("ellipse", pos=[50, 0], size=[70, 20], color="#f6fbff")]
for i in range(10):
    drift.append(S("circle", pos=[rng.uniform(-80, 80), rng.uniform(-8, 8)], radius=1.4, color="#cfe3f5"))
sp["SnowDrift"] = {"size": [200, 44], "shapes": drift}

# --- the chicken's nest of level 16: a ring of straw ------------------------------------
NW, NH = 90, 34
nest = [S("ellipse", pos=[0, -2], size=[NW, NH - 6], gradient=["#d9b45a", "#9c7a2e"], outline="#6b5220", width=2),
        S("ellipse", pos=[0, 4], size=[NW - 24, NH - 20], color="#6b5220")]
for i in range(34):
    a = rng.uniform(0, math.pi)
    x = math.cos(a) * NW * 0.45
    y = -math.sin(a) * 8 + rng.uniform(-4, 6)
    nest.append(S("line", points=[x - rng.uniform(4, 9), y + rng.uniform(-3, 3), x + rng.uniform(4, 9),
                                  y + rng.uniform(-3, 3)], width=2, color=rng.choice(["#e8c468", "#d4a843", "#f3da8a"])))
sp["Nest"] = {"size": [NW, NH], "shapes": nest}

# --- the lion's den of levels 18 and 20: a dark cave mouth in rough rock ----------------
DW, DH = 160, 120
den = [S("poly", points=[-DW / 2, -DH / 2, -DW / 2 + 10, 10, -40, DH / 2 - 6, 10, DH / 2, 50, DH / 2 - 14,
                         DW / 2 - 6, 8, DW / 2, -DH / 2], gradient=["#8a8174", "#5c554b"], outline="#3a352e",
          width=2.5),
       S("poly", points=[-DW / 2 + 22, -DH / 2, -DW / 2 + 30, 0, -20, DH / 2 - 30, 24, DH / 2 - 34, DW / 2 - 26, -4,
                         DW / 2 - 20, -DH / 2], gradient=["#2b2520", "#14110e"])]
for cx, cy in [(-55, 30), (40, 38), (60, -20), (-62, -30)]:
    den.append(S("ellipse", pos=[cx, cy], size=[18, 10], rot=rng.uniform(-30, 30), color="#6f675b"))
sp["Den"] = {"size": [DW, DH], "shapes": den}

with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sp)}, f, indent=1)
    f.write("\n")
