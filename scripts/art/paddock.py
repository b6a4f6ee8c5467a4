#!/usr/bin/env python3
"""Writes the scenery of the sheep pack's later levels (the timber frames of
the paddock, the sheep's clover pads, the boulders, knives, pond and gutter
of levels 21 to 30) into content/sheep/sprites/paddock.json. Sprites are
drawn in hundredths of a world unit and stretched to the size their object
asks for, so beams carry their grain along their length and posts up their
height; round things sit on square sprites.

Run from the repository root:  python3 scripts/art/paddock.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pasture import S, blade, daisy, r  # noqa: E402  (the pasture's drawing helpers)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "sprites",
                   "paddock.json")

rng = random.Random(21)
sp = {}

WOOD_TOP, WOOD_BOTTOM, WOOD_EDGE, WOOD_GRAIN = "#c98f55", "#8e5a32", "#4a2c17", "#5e391d"


def grain(w, h, along_x, n, color):
    """Faint grain lines along the board, with a knot or two."""
    out = []
    for i in range(n):
        if along_x:
            y = -h / 2 + (i + 0.5) * h / n + rng.uniform(-1, 1)
            out.append(S("line", points=[-w / 2, y, w / 2, y + rng.uniform(-1.5, 1.5)], width=0.9, color=color + "55"))
        else:
            x = -w / 2 + (i + 0.5) * w / n + rng.uniform(-1, 1)
            out.append(S("line", points=[x, -h / 2, x + rng.uniform(-1.5, 1.5), h / 2], width=0.9, color=color + "55"))
    return out


# --- the paddock's timber: beams for ledges, posts for walls -----------------------
BW, BH = 100, 20
beam = [S("rect", size=[BW, BH], gradient=[WOOD_TOP, WOOD_BOTTOM]),
        S("rect", pos=[0, BH / 2 - 3], size=[BW, 4], color="#ffffff30"),
        S("rect", pos=[0, -BH / 2 + 2.5], size=[BW, 4], color="#00000030")]
beam += grain(BW, BH, True, 4, WOOD_GRAIN)
beam.append(S("rect", size=[BW, BH], color="#00000000", outline=WOOD_EDGE, width=1.6))
sp["Beam"] = {"size": [BW, BH], "shapes": beam}

PW, PH = 20, 100
post = [S("rect", size=[PW, PH], gradient=["#b27a46", "#7a4a28"]),
        S("rect", pos=[-PW / 2 + 3, 0], size=[4, PH], color="#ffffff2a"),
        S("rect", pos=[PW / 2 - 2.5, 0], size=[4, PH], color="#00000030")]
post += grain(PW, PH, False, 3, WOOD_GRAIN)
post.append(S("rect", size=[PW, PH], color="#00000000", outline=WOOD_EDGE, width=1.6))
sp["Post"] = {"size": [PW, PH], "shapes": post}

# A post's iron cap band, laid over the top of a post where a beam meets it.
sp["Band"] = {"size": [40, 16], "shapes": [
    S("roundrect", size=[40, 16], radius=3, gradient=["#9aa3ab", "#565e66"], outline="#2f353b", width=1.4),
    S("circle", pos=[-12, 0], radius=2.4, color="#2f353b"), S("circle", pos=[12, 0], radius=2.4, color="#2f353b"),
    S("rect", pos=[0, 4.5], size=[36, 2], color="#ffffff55")]}

# --- a sheep's goal ground: a pad of clover on a strip of soil -----------------------
CW, CH = 100, 30
clover = [S("roundrect", pos=[0, -4], size=[CW, CH - 6], radius=6, gradient=["#9a7450", "#6a4a32"],
            outline="#4a3222", width=1.6),
          S("roundrect", pos=[0, 7], size=[CW, 14], radius=6, gradient=["#8fdc63", "#4ea334"],
            outline="#2f6e1c", width=1.6),
          S("rect", pos=[0, 12], size=[CW - 8, 2.5], color="#d2f7a7aa")]
x = -CW / 2 + 4
while x < CW / 2 - 3:
    clover.append(blade(x, 13, rng.uniform(3, 6), rng.uniform(-1.5, 1.5), 1.2,
                        rng.choice(["#5fae3b", "#73c24a", "#4f9a32"])))
    x += rng.uniform(3, 5)
for cx in (-34, -8, 22, 40):
    for a in (90, 210, 330):
        clover.append(S("circle", pos=[cx + math.cos(math.radians(a)) * 2, 9 + math.sin(math.radians(a)) * 2],
                        radius=1.9, color="#3f8f2a"))
for fx in (-22, 8, 32):
    clover += daisy(fx, 12, 0.45, petal=rng.choice(["#ffffff", "#ffd1dc", "#fff3c4"]))
sp["Clover"] = {"size": [CW, CH], "shapes": clover}

# --- a boulder: round, grey, cracked, with moss on top --------------------------------
BR = 30
boulder = [S("circle", pos=[2, -2], radius=BR, color="#00000035"),
           S("circle", radius=BR, gradient=["#a9acae", "#5e6366"], outline="#34383b", width=2),
           S("ellipse", pos=[-10, 12], size=[22, 12], rot=-20, color="#ffffff35"),
           S("ellipse", pos=[4, 24], size=[30, 10], color="#6aa84f"),
           S("ellipse", pos=[-6, 26], size=[14, 6], color="#8cc970"),
           S("line", points=[6, -4, 14, -14, 12, -22], width=1.5, color="#34383b"),
           S("line", points=[-16, -8, -8, -16], width=1.3, color="#34383baa"),
           S("ellipse", pos=[14, 4], size=[6, 4], color="#34383b55"),
           S("ellipse", pos=[-18, 2], size=[5, 3], color="#34383b55")]
sp["Boulder"] = {"size": [2 * BR, 2 * BR], "shapes": boulder}

# --- a knife: a broad steel blade, tip to +x, on a riveted wooden handle -------------
KW, KH = 120, 30
knife = [S("poly", points=[-14, -9, 46, -9, 60, -3, 58, 6, 30, 13, -14, 13], gradient=["#f4f7f9", "#98a3ad"],
           outline="#3f474f", width=1.6),
         S("poly", points=[-12, 9, 40, 9, 56, 4, 58, 6, 30, 12, -12, 12], color="#ffffffb0"),
         S("line", points=[-12, -6, 48, -6], width=1.1, color="#5f6a7455"),
         S("rect", pos=[-18, 2], size=[8, 26], color="#b9c2ca", outline="#3f474f", width=1.4),
         S("roundrect", pos=[-40, 1], size=[40, 14], radius=6, gradient=["#8a5630", "#5a3219"],
           outline="#3b2312", width=1.5),
         S("circle", pos=[-48, 1], radius=2.4, color="#d9dee3"), S("circle", pos=[-34, 1], radius=2.4,
                                                                     color="#d9dee3")]
sp["Knife"] = {"size": [KW, KH], "shapes": knife}

# --- a pond the boulder can be lost in (level 30) ------------------------------------
QW, QH = 100, 40
pond = [S("roundrect", size=[QW, QH], radius=10, gradient=["#5ab7f0", "#1f6fb2"], outline="#15507f", width=2),
        S("rect", pos=[0, QH / 2 - 5], size=[QW - 10, 3], color="#ffffffa0")]
for px, py, w in [(-28, 6, 18), (10, -2, 24), (30, 8, 14), (-10, -10, 16)]:
    pond.append(S("ellipse", pos=[px, py], size=[w, 3], color="#ffffff55"))
sp["Pond"] = {"size": [QW, QH], "shapes": pond}

# --- the tin gutter that carries water away (level 27) -------------------------------
GW, GH = 100, 24
sp["Gutter"] = {"size": [GW, GH], "shapes": [
    S("poly", points=[-GW / 2, GH / 2, GW / 2, GH / 2, GW / 2 - 6, -GH / 2, -GW / 2 + 6, -GH / 2],
      gradient=["#c3cbd2", "#6f7a84"], outline="#3f474f", width=1.6),
    S("rect", pos=[0, GH / 2 - 3], size=[GW, 4], color="#e8edf0", outline="#3f474f", width=1),
    *[S("line", points=[x, GH / 2 - 6, x - 3, -GH / 2 + 2], width=0.8, color="#3f474f55") for x in (-30, -5, 20, 42)]]}

with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sp)}, f, indent=1)
    f.write("\n")
