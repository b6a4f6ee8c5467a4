#!/usr/bin/env python3
"""Writes the scenery of sheep levels 21 to 30 that the barn of levels 2 to 10
(paddock.py) has no use for: the clover pads the sheep are safe on, the iron
bands where beams meet posts, the flying blade, the pond and the gutter, into
content/sheep/sprites/meadow.json. Their posts, beams and boulders are the
barn's own. Sprites are drawn in hundredths of a world unit and stretched to
the size their object asks for; round things sit on square sprites.

Run from the repository root:  python3 scripts/art/meadow.py
"""
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pasture import S, blade, daisy, r  # noqa: E402  (the pasture's drawing helpers)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "sprites",
                   "meadow.json")

rng = random.Random(21)
sp = {}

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

# --- a flying blade: broad steel, tip to +x, on a riveted wooden handle -------------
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
sp["FlyingKnife"] = {"size": [KW, KH], "shapes": knife}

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

# --- the last level's party: a string of pennants under the eave, a garland
# of flowers along a ledge and a paper lantern ---------------------------------------
FLAGS = ["#e84c3d", "#f5b82e", "#3fa7e0", "#7bc043", "#b566d9", "#ff8a3d"]
BW_, BH_ = 400, 40
bunting = []
cord = []
for k in range(21):
    u = k / 20
    cord += [-BW_ / 2 + u * BW_, BH_ / 2 - 4 - 7 * math.sin(u * math.pi)]
bunting.append(S("line", points=cord, width=1.6, color="#6b4a2b"))
n = 11
for i in range(n):
    u0, u1 = (i + 0.1) / n, (i + 0.9) / n
    um = (u0 + u1) / 2
    y0 = BH_ / 2 - 4 - 7 * math.sin(u0 * math.pi)
    y1 = BH_ / 2 - 4 - 7 * math.sin(u1 * math.pi)
    ym = BH_ / 2 - 4 - 7 * math.sin(um * math.pi)
    x0, x1, xm = -BW_ / 2 + u0 * BW_, -BW_ / 2 + u1 * BW_, -BW_ / 2 + um * BW_
    c = FLAGS[i % len(FLAGS)]
    bunting.append(S("poly", points=[x0, y0, x1, y1, xm, ym - 24], color=c, outline="#00000055", width=1))
    bunting.append(S("poly", points=[x0 + 3, y0 - 2, xm, ym - 6, xm - 2, ym - 16], color="#ffffff40"))
sp["Bunting"] = {"size": [BW_, BH_], "shapes": bunting}

GW_, GH_ = 200, 24
garland = []
vine = []
for k in range(33):
    u = k / 32
    vine += [-GW_ / 2 + u * GW_, -4 + 3 * math.sin(u * 18)]
garland.append(S("line", points=vine, width=2.2, color="#3f8f2a"))
for k in range(16):
    x = -GW_ / 2 + (k + 0.5) * GW_ / 16
    garland.append(S("ellipse", pos=[x, -1 + 3 * math.sin(k)], size=[7, 4], rot=30 * (k % 3 - 1), color="#5fae3b"))
for k in range(9):
    x = -GW_ / 2 + (k + 0.5) * GW_ / 9
    garland += daisy(x, 3 + 2 * math.sin(k * 2.1), 0.8, petal=rng.choice(["#ffffff", "#ffd1dc", "#fff3c4", "#ffb3c7"]))
sp["Garland"] = {"size": [GW_, GH_], "shapes": garland}

LW, LH = 40, 60
sp["Lantern"] = {"size": [LW, LH], "shapes": [
    S("line", points=[0, LH / 2, 0, LH / 2 - 10], width=1.4, color="#3b2312"),
    S("rect", pos=[0, LH / 2 - 12], size=[14, 5], color="#3b2312"),
    S("ellipse", pos=[0, -2], size=[34, 40], gradient=["#ffd76a", "#f08a24"], outline="#a8501a", width=1.6),
    *[S("line", points=[x, 16, x * 1.15, -2, x, -20], width=0.9, color="#a8501a88") for x in (-9, 0, 9)],
    S("ellipse", pos=[-6, 6], size=[8, 12], color="#ffffff55"),
    S("rect", pos=[0, -24], size=[14, 5], color="#3b2312"),
    S("line", points=[0, -26, 0, -LH / 2 + 2], width=1.6, color="#e84c3d")]}

with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sp)}, f, indent=1)
    f.write("\n")
