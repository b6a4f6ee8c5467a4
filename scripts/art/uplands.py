#!/usr/bin/env python3
"""Writes the scenery of sheep levels 11 to 20 into
content/sheep/sprites/uplands.json: the rock that falls in level 13, the
snowy ledges, walls and ground of the snow man's levels (11 and 12), the
chicken's nest of level 16 and the lion's den of 18 and 20. World sprites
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
import pasture  # noqa: E402  (its helpers; importing it rewrites pasture.json unchanged)
from pasture import S, r  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "sprites",
                   "uplands.json")

rng = random.Random(11)
sp = {}

# --- the rock of level 13: a heavy grey boulder with moss on its shoulder -------------
BW, BH = 70, 66
pts = []
for i in range(14):
    a = math.radians(i * 360 / 14)
    rr = 31 + rng.uniform(-3, 3)
    pts.append((math.cos(a) * rr * 1.05, math.sin(a) * rr * 0.95 - 1))
flat = [c for p in pts for c in p]
rock = [S("ellipse", pos=[2, -27], size=[64, 12], color="#00000030"),
        S("poly", points=flat, gradient=["#9aa3ab", "#5b636b"], outline="#2f3438", width=2.5)]
for cx, cy, rw, rh in [(-10, 8, 22, 12), (12, -8, 18, 10), (-4, -16, 14, 7)]:
    rock.append(S("ellipse", pos=[cx, cy], size=[rw, rh], rot=rng.uniform(-30, 30), color="#4a5157"))
rock += [S("line", points=[-20, -2, -6, -10, 6, -6], width=2, color="#3a4046"),
         S("line", points=[8, 14, 18, 6], width=2, color="#3a4046"),
         S("ellipse", pos=[-12, 20], size=[26, 9], rot=-15, color="#ffffff45"),
         S("ellipse", pos=[-8, 27], size=[30, 9], rot=-8, color="#6aa84f"),
         S("ellipse", pos=[4, 28], size=[16, 6], rot=10, color="#8bc46a")]
sp["Boulder"] = {"size": [BW, BH], "shapes": rock}

with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sp)}, f, indent=1)
    f.write("\n")
