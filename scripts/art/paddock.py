#!/usr/bin/env python3
"""Writes the scenery of sheep levels 2 to 10 (the wooden posts and beams
their chambers are built of, the straw the sheep are safe on, the knife, the
jail, the boulder, the drain and the water trough) into
content/sheep/sprites/paddock.json. World sprites are drawn in hundredths of
a world unit and stretched to the size their object asks for, as in base.py.

Run from the repository root:  python3 scripts/art/paddock.py
"""
import json
import math
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pasture import S, blade, daisy, r  # noqa: E402  (pasture.py rewrites its own file, unchanged)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "sprites",
                   "paddock.json")

rng = random.Random(11)
sp = {}

WOOD, WOOD_DARK, WOOD_EDGE, WOOD_LIGHT = "#b07a46", "#8a5a31", "#4f3118", "#d9a46a"
HAY = ["#e8c468", "#d4a843", "#f3da8a", "#c99a3a"]


def grain(w, h, vertical, n, color="#5a381c40"):
    """Wavy grain lines along a board."""
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        pts = []
        for k in range(9):
            u = k / 8
            wob = math.sin(u * 7 + i * 1.7) * (1.2 if vertical else 1.0)
            if vertical:
                pts += [-w / 2 + t * w + wob, -h / 2 + u * h]
            else:
                pts += [-w / 2 + u * w, -h / 2 + t * h + wob]
        out.append(S("line", points=pts, width=1.1, color=color))
    return out


def knot(x, y, s):
    return [S("ellipse", pos=[x, y], size=[7 * s, 4 * s], color="#5a381c99"),
            S("ellipse", pos=[x, y], size=[3.5 * s, 2 * s], color="#3b2312")]


# --- an upright post: a tank's side, a column between chambers -------------------------
PW, PH = 40, 400
post = [S("rect", size=[PW, PH], gradient=[WOOD_LIGHT, WOOD_DARK], outline=WOOD_EDGE, width=2.5),
        S("rect", pos=[-PW / 2 + 6, 0], size=[5, PH - 6], color="#ffffff30"),
        S("rect", pos=[PW / 2 - 6, 0], size=[5, PH - 6], color="#00000022")]
post += grain(PW - 10, PH - 8, True, 4)
for y in (-150, -40, 90):
    post += knot(rng.uniform(-6, 6), y + rng.uniform(-20, 20), 1)
for y in (-PH / 2 + 24, PH / 2 - 24):
    post += [S("circle", pos=[0, y], radius=4.2, color="#6b7178", outline="#2b2f33", width=1.2),
             S("circle", pos=[-1, y + 1], radius=1.4, color="#ffffff88")]
sp["Post"] = {"size": [PW, PH], "shapes": post}

# --- a beam: a shelf, a tank's floor, the top of a block --------------------------------
BW, BH = 400, 34
beam = [S("rect", size=[BW, BH], gradient=[WOOD_LIGHT, WOOD_DARK], outline=WOOD_EDGE, width=2.5),
        S("rect", pos=[0, BH / 2 - 5], size=[BW - 6, 4], color="#ffffff38")]
beam += grain(BW - 8, BH - 10, False, 3)
for x in (-130, 20, 150):
    beam += knot(x + rng.uniform(-25, 25), rng.uniform(-4, 4), 1)
for x in (-BW / 2 + 16, BW / 2 - 16):
    beam += [S("circle", pos=[x, 0], radius=4, color="#6b7178", outline="#2b2f33", width=1.2)]
sp["Beam"] = {"size": [BW, BH], "shapes": beam}

# --- a block of boards: the raised ground a sheep stands on -----------------------------
KW, KH = 200, 200
block = [S("rect", size=[KW, KH], gradient=["#9c6b3d", "#6e4627"], outline=WOOD_EDGE, width=3)]
y = -KH / 2
while y < KH / 2 - 1:
    block.append(S("rect", pos=[0, y + 12.5], size=[KW - 6, 23], color=rng.choice(["#ffffff0c", "#00000012", "#00000000"])))
    if y > -KH / 2:
        block.append(S("rect", pos=[0, y], size=[KW - 4, 1.6], color="#3b231288"))
    y += 25
for x in (-KW / 2 + 14, KW / 2 - 14):
    block.append(S("rect", pos=[x, 0], size=[12, KH - 6], color="#5e3b20", outline="#3b2312", width=1.2))
block += [S("rect", pos=[0, KH / 2 - 6], size=[KW - 4, 10], gradient=["#86d35a", "#4f9a32"]),
          S("rect", pos=[0, KH / 2 - 1.5], size=[KW - 4, 2], color="#b8ee8a")]
x = -KW / 2 + 3
while x < KW / 2 - 3:
    block.append(blade(x, KH / 2 - 2, rng.uniform(3, 8), rng.uniform(-2, 2), 1.6, rng.choice(["#5fae3b", "#4f9a32", "#73c24a"])))
    x += rng.uniform(5, 8)
sp["Block"] = {"size": [KW, KH], "shapes": block}

# --- straw: the safe ground a sheep comes home to ---------------------------------------
HW, HH = 240, 40
straw = [S("roundrect", pos=[0, -4], size=[HW, HH - 10], radius=10, gradient=["#f0cf6e", "#b98b2e"],
           outline="#8a6320", width=2)]
for i in range(70):
    hx = rng.uniform(-HW / 2 + 6, HW / 2 - 6)
    hy = rng.uniform(-HH / 2 + 8, HH / 2 - 8)
    a = math.radians(rng.uniform(-35, 35))
    ln = rng.uniform(8, 18)
    straw.append(S("line", points=[hx, hy, hx + math.cos(a) * ln, hy + math.sin(a) * ln], width=1.6,
                   color=rng.choice(HAY)))
for i in range(24):
    hx = rng.uniform(-HW / 2 + 4, HW / 2 - 4)
    straw.append(S("line", points=[hx, HH / 2 - 12, hx + rng.uniform(-6, 6), HH / 2 - 2 + rng.uniform(-2, 2)],
                   width=1.4, color=rng.choice(HAY)))
sp["Straw"] = {"size": [HW, HH], "shapes": straw}

# --- the knife, stuck blade up in a chopping stump --------------------------------------
NW, NH = 60, 160
knife = [S("poly", points=[-13, -38, 13, -38, 13, 40, 2, 78, -13, 72], gradient=["#f4f7fa", "#9aa6b1"],
           outline="#3f474f", width=2),
         S("line", points=[-9, -34, -9, 66], width=2.2, color="#ffffffb0"),
         S("poly", points=[13, 40, 2, 78, 5, 44], color="#d23c3c"),
         S("rect", pos=[0, -42], size=[34, 9], color="#5a5f66", outline="#2b2f33", width=1.5),
         S("roundrect", pos=[0, -58], size=[18, 30], radius=5, gradient=["#3a2a22", "#1e1512"], outline="#120c0a",
           width=1.5),
         S("circle", pos=[0, -52], radius=2.2, color="#c9ced4"), S("circle", pos=[0, -63], radius=2.2, color="#c9ced4"),
         S("poly", points=[-28, -80, 28, -80, 24, -62, -24, -62], gradient=["#a0703f", "#6e4627"], outline=WOOD_EDGE,
           width=2),
         S("ellipse", pos=[0, -62], size=[50, 8], color="#c99b63", outline=WOOD_EDGE, width=1.5),
         S("ellipse", pos=[0, -62], size=[30, 4], color="#8a5a3166")]
sp["Knife"] = {"size": [NW, NH], "shapes": knife}

# --- the jail: a barred cage front the sheep is locked behind ---------------------------
JW, JH = 200, 200
jail = [S("rect", pos=[0, 0], size=[JW - 10, JH - 10], color="#1d222733")]
for i in range(7):
    bx = -JW / 2 + 18 + i * (JW - 36) / 6
    jail += [S("rect", pos=[bx, 0], size=[7, JH - 20], gradient=["#8d969f", "#4a5158"], outline="#262b30", width=1),
             S("rect", pos=[bx - 1.5, 0], size=[1.6, JH - 24], color="#ffffff70")]
for y in (-JH / 2 + 8, 0, JH / 2 - 8):
    jail += [S("rect", pos=[0, y], size=[JW, 14], gradient=["#7b838c", "#3f454b"], outline="#262b30", width=1.4)]
    for bx in range(-JW // 2 + 18, JW // 2 - 10, 29):
        jail.append(S("circle", pos=[bx, y], radius=2.2, color="#2b2f33"))
jail += [S("roundrect", pos=[JW / 2 - 22, 10], size=[22, 30], radius=4, color="#c9a13c", outline="#5e4a14", width=1.5),
         S("circle", pos=[JW / 2 - 22, 14], radius=3.5, color="#2b2f33"),
         S("rect", pos=[JW / 2 - 22, 6], size=[2.5, 8], color="#2b2f33")]
sp["Jail"] = {"size": [JW, JH], "shapes": jail}

# --- a boulder: what falls on the dog, what knocks the knife ----------------------------
OW = 100
boulder = [S("circle", pos=[3, -4], radius=47, color="#00000030"),
           S("circle", radius=46, gradient=["#b9bec4", "#6b7178"], outline="#30353a", width=3),
           S("ellipse", pos=[-14, 18], size=[34, 18], rot=20, color="#ffffff40"),
           S("line", points=[-20, -10, -6, -18, 4, -12], width=2.4, color="#3f454b"),
           S("line", points=[14, 20, 24, 8], width=2, color="#3f454b"),
           S("circle", pos=[18, -22], radius=6, color="#8d949b"),
           S("circle", pos=[-26, 4], radius=4, color="#8d949b")]
sp["Boulder"] = {"size": [OW, OW], "shapes": boulder}

# --- the drain the spilt water runs away into -------------------------------------------
DW, DH = 160, 40
drain = [S("roundrect", size=[DW, DH], radius=8, gradient=["#6b7178", "#3f454b"], outline="#262b30", width=2),
         S("roundrect", size=[DW - 16, DH - 14], radius=5, color="#14171a")]
for i in range(9):
    gx = -DW / 2 + 16 + i * (DW - 32) / 8
    drain.append(S("rect", pos=[gx, 0], size=[5, DH - 14], color="#8d969f"))
drain.append(S("rect", pos=[0, DH / 2 - 5], size=[DW - 12, 2.5], color="#ffffff40"))
sp["Drain"] = {"size": [DW, DH], "shapes": drain}

# --- the water trough of the thirsty sheep: a metal tub on legs --------------------------
TW, TH = 160, 80
tub_back = [S("poly", points=[-TW / 2 + 8, TH / 2 - 6, TW / 2 - 8, TH / 2 - 6, TW / 2 - 20, -TH / 2 + 22,
                              -TW / 2 + 20, -TH / 2 + 22], gradient=["#5d6a73", "#3a434a"])]
sp["TubBack"] = {"size": [TW, TH], "shapes": tub_back}
tub = [S("poly", points=[-TW / 2, TH / 2 - 26, TW / 2, TH / 2 - 26, TW / 2 - 14, -TH / 2 + 14, -TW / 2 + 14,
                         -TH / 2 + 14], gradient=["#a9c3d1", "#63808f"], outline="#2f4451", width=2),
       S("rect", pos=[0, TH / 2 - 26], size=[TW + 6, 7], color="#8fa9b7", outline="#2f4451", width=1.6),
       S("rect", pos=[0, TH / 2 - 23], size=[TW, 2], color="#ffffff66")]
for py in (-4, -18):
    tub.append(S("rect", pos=[0, py], size=[TW - 30, 2], color="#2f445155"))
for lx in (-TW / 2 + 24, TW / 2 - 24):
    tub.append(S("rect", pos=[lx, -TH / 2 + 7], size=[10, 14], color="#4a5158", outline="#262b30", width=1.2))
tub += [S("circle", pos=[-TW / 2 + 20, 6], radius=2.2, color="#2f4451"),
        S("circle", pos=[TW / 2 - 20, 6], radius=2.2, color="#2f4451")]
sp["TubFront"] = {"size": [TW, TH], "shapes": tub}

# --- the scorched floor of a lava pool ---------------------------------------------
AW, AH = 150, 120
ash = [S("rect", size=[AW, AH], gradient=["#6b5a4c", "#3a2e26"]),
       S("rect", pos=[0, AH / 2 - 8], size=[AW, 16], gradient=["#4a3b31", "#2e241e"]),
       S("rect", pos=[0, AH / 2 - 1.5], size=[AW, 3], color="#8a6d5a")]
for i in range(26):
    ax, ay = rng.uniform(-AW / 2 + 5, AW / 2 - 5), rng.uniform(-AH / 2 + 6, AH / 2 - 20)
    ash.append(S("ellipse", pos=[ax, ay], size=[rng.uniform(4, 10), rng.uniform(2, 5)],
                 color=rng.choice(["#2a211b66", "#8f7b6b55", "#c2452a33"])))
for i in range(5):
    cx = rng.uniform(-AW / 2 + 15, AW / 2 - 15)
    ash.append(S("line", points=[cx, AH / 2 - 2, cx + rng.uniform(-8, 8), AH / 2 - 14, cx + rng.uniform(-6, 6),
                                 AH / 2 - 26], width=1.4, color="#1e1712"))
sp["Ash"] = {"size": [AW, AH], "shapes": ash}

# --- the dark shaft under a drain --------------------------------------------------
sp["Pit"] = {"size": [100, 100], "shapes": [S("rect", size=[100, 100], gradient=["#3a2a1e", "#120c08"]),
                                            S("rect", pos=[-46, 0], size=[8, 100], color="#00000040"),
                                            S("rect", pos=[46, 0], size=[8, 100], color="#00000040")]}

# --- the mouth of the chute water or lava leaves a tank by ------------------------------
sp["ChuteShade"] = {"size": [100, 100], "shapes": [S("rect", size=[100, 100], gradient=["#00000028", "#00000008"])]}

with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sp)}, f, indent=1)
    f.write("\n")
