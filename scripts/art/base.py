#!/usr/bin/env python3
"""Writes the game's base sprites (scenery, pins, effects, the level UI) into
content/common/sprites/base.json. World sprites are drawn in hundredths of a
world unit, UI sprites in canvas units; both are stretched to the size their
object asks for, so shapes that must stay round sit on square sprites.

Run from the repository root:  python3 scripts/art/base.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "common", "sprites", "base.json")


def r(v):
    if isinstance(v, float):
        x = round(v, 2)
        return int(x) if x == int(x) else x
    if isinstance(v, list):
        return [r(x) for x in v]
    if isinstance(v, dict):
        return {k: r(x) for k, x in v.items()}
    return v


def S(kind, **kw):
    s = {"type": kind}
    s.update(kw)
    return s


def flat(pts):
    return [c for p in pts for c in p]


def star_points(n, r_out, r_in, rot=90, cx=0, cy=0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        rr = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return pts


def glossy_button(w, h, top, bottom, edge, radius):
    return [S("roundrect", pos=[0, -8], size=[w, h], radius=radius, color="#00000040"),
            S("roundrect", pos=[0, -5], size=[w, h], radius=radius, color=edge),
            S("roundrect", size=[w - 8, h - 10], radius=radius - 4, gradient=[top, bottom], outline=edge, width=5),
            S("roundrect", pos=[0, h * 0.2], size=[w - 36, h * 0.3], radius=h * 0.13, color="#ffffff45")]


sp = {}

sp["Sky"] = {"size": [563, 1000], "shapes": [S("rect", size=[563, 1000], gradient=["#4fb0ec", "#d4f1fc"])]}

# Ground: a grass lip with tufts over layered soil with pebbles.
ground = [S("rect", size=[100, 100], gradient=["#8d6e4a", "#4e3629"]),
          S("rect", pos=[0, -30], size=[100, 40], color="#3e2a1e55"),
          S("rect", pos=[0, 5], size=[100, 5], color="#a1876455")]
for x, y, rx, ry in [(-38, 12, 5, 3), (-12, -12, 4, 2.5), (15, 20, 6, 3), (36, -6, 4, 2.5), (-28, -34, 5, 3),
                     (6, -40, 4, 2.5), (40, -30, 6, 3), (-45, -14, 3, 2)]:
    ground.append(S("ellipse", pos=[x, y], size=[2 * rx, 2 * ry], color="#b0967466"))
ground += [S("rect", pos=[0, 41], size=[100, 18], gradient=["#7cc94c", "#4f9a32"]),
           S("rect", pos=[0, 49], size=[100, 3], color="#a5e07a")]
for i in range(13):
    x = -48 + i * 8
    ground.append(S("poly", points=[x - 3, 33, x, 27, x + 3, 33], color="#4f9a32"))
sp["Ground"] = {"size": [100, 100], "shapes": ground}

# Walls: stone columns, lit from the left, with mortar courses. Walls are
# tall and thin, so the courses are faint: stretched across a wide ledge they
# become a soft grain instead of heavy stripes.
wall = [S("rect", size=[100, 100], gradient=["#a4adb6", "#6d7780"]),
        S("rect", pos=[-38, 0], size=[24, 100], color="#ffffff22"),
        S("rect", pos=[40, 0], size=[20, 100], color="#00000026")]
for i in range(1, 16):
    y = -50 + i * 100 / 16
    off = 0 if i % 2 else 25
    wall.append(S("rect", pos=[0, y], size=[100, 0.6], color="#4f575f66"))
    wall.append(S("rect", pos=[off - 12, y + 100 / 32], size=[1.2, 100 / 16], color="#4f575f44"))
wall.append(S("rect", size=[100, 100], color="#00000000", outline="#3f464d", width=2))
sp["Wall"] = {"size": [100, 100], "shapes": wall}

# Ledges: the same stone laid the other way, for wide, low slabs.
ledge = [S("rect", size=[100, 100], gradient=["#b0b8c0", "#69737c"]),
         S("rect", pos=[0, 38], size=[100, 24], color="#ffffff26"),
         S("rect", pos=[0, -40], size=[100, 20], color="#00000026")]
for i in range(1, 12):
    x = -50 + i * 100 / 12
    ledge.append(S("rect", pos=[x, 25 if i % 2 else -25], size=[0.6, 50], color="#4f575f55"))
ledge.append(S("rect", size=[100, 0.8], color="#4f575f66"))
ledge.append(S("rect", size=[100, 100], color="#00000000", outline="#3f464d", width=2))
sp["Ledge"] = {"size": [100, 100], "shapes": ledge}

# Platforms (a character's goal ground): a slab of turf on stone.
sp["Base"] = {"size": [100, 100], "shapes": [
    S("roundrect", pos=[0, -4], size=[100, 92], radius=10, gradient=["#a08466", "#6d5340"],
      outline="#4e3b2d", width=2.5),
    *[S("ellipse", pos=[x, y], size=[10, 6], color="#c8ad8a55") for x, y in [(-30, -20), (5, -30), (32, -14), (-8, -8)]],
    S("roundrect", pos=[0, 30], size=[100, 40], radius=12, gradient=["#86d65e", "#4c9c2f"],
      outline="#2f6e1c", width=2.5),
    S("rect", pos=[0, 44], size=[92, 5], color="#c5f29a88")]}

# Pins: a polished steel bar with a ring handle.
sp["PinBar"] = {"size": [100, 16], "shapes": [
    S("rect", size=[100, 16], gradient=["#eef2f5", "#7b8791"], outline="#4b555e", width=1.2),
    S("rect", pos=[0, 3.2], size=[100, 3], color="#ffffffb0"),
    S("rect", pos=[0, -5], size=[100, 2.5], color="#00000030")]}
sp["PinHandle"] = {"size": [40, 40], "shapes": [
    S("circle", pos=[1, -1.5], radius=19, color="#00000030"),
    S("ring", radius=14.5, width=10, gradient=["#ffffff", "#7d8893"]),
    S("ring", radius=19.5, width=1.4, color="#4b555e"),
    S("ring", radius=9.5, width=1.4, color="#4b555e"),
    S("ellipse", pos=[-6, 10], size=[10, 5], rot=25, color="#ffffffd0")]}

# The hole a pin sits in, cut into the stone face: seen from the front, a dark
# slot deeper at its inner end, with the lit lip of the stone below it. Its
# x runs into the wall.
sp["WallSocket"] = {"size": [100, 100], "shapes": [
    S("roundrect", size=[100, 100], radius=45, color="#3b4147", outline="#262b30", width=8),
    S("roundrect", pos=[10, 2], size=[72, 74], radius=34, color="#121417"),
    S("rect", pos=[0, -44], size=[64, 7], color="#ffffff38")]}

# The hurt mark over a character: a red comic burst with a white cross.
sp["HitMark"] = {"size": [60, 60], "shapes": [
    S("poly", points=flat(star_points(9, 30, 19, rot=10)), color="#ffeb3b"),
    S("poly", points=flat(star_points(9, 25, 15, rot=30)), gradient=["#ff5252", "#c62828"], outline="#7f0000",
      width=1.5),
    S("line", points=[-8, -8, 8, 8], width=5.5, color="#ffffff"),
    S("line", points=[-8, 8, 8, -8], width=5.5, color="#ffffff")]}

sp["Glow"] = {"size": [100, 100], "shapes": [S("circle", radius=50, color="#fff6b030"),
                                                S("circle", radius=30, color="#fff6b050")]}
# Light rays behind a cleared level; the object turns them slowly.
rays = []
for i in range(12):
    a0 = math.radians(i * 30 - 6)
    a1 = math.radians(i * 30 + 6)
    rays.append(S("poly", points=[0, 0, math.cos(a0) * 50, math.sin(a0) * 50, math.cos(a1) * 50, math.sin(a1) * 50],
                  color="#fff8c826"))
sp["Rays"] = {"size": [100, 100], "shapes": rays + [S("circle", radius=16, color="#fff8c830")]}
sp["Star"] = {"size": [40, 40], "shapes": [
    S("poly", points=flat(star_points(5, 20, 8.5)), gradient=["#fff176", "#ffb300"], outline="#c77800", width=1.5)]}

# --- the level UI ---------------------------------------------------------------
sp["Panel"] = {"size": [900, 1100], "shapes": [
    S("roundrect", pos=[0, -14], size=[900, 1100], radius=64, color="#00000040"),
    S("roundrect", size=[900, 1100], radius=64, color="#ffb74d", outline="#b26a00", width=8),
    S("roundrect", size=[860, 1060], radius=50, gradient=["#fffdf6", "#ffeccb"]),
    S("roundrect", pos=[0, 470], size=[820, 90], radius=40, color="#ffffff90")]}
sp["Dim"] = {"size": [1080, 1920], "shapes": [S("rect", size=[1080, 1920], gradient=["#0d1b2ab0", "#0d1b2ad8"])]}
sp["ButtonGreen"] = {"size": [420, 140], "shapes": glossy_button(420, 140, "#8ee86f", "#3c9f2c", "#1f6415", 44)}
sp["ButtonOrange"] = {"size": [420, 140], "shapes": glossy_button(420, 140, "#ffc04d", "#f07f00", "#9c4a00", 44)}
sp["ButtonRound"] = {"size": [130, 130], "shapes": [
    S("circle", pos=[0, -6], radius=62, color="#00000040"),
    S("circle", radius=62, color="#0d47a1"),
    S("circle", radius=57, gradient=["#64b5f6", "#1e72c8"]),
    S("ellipse", pos=[0, 24], size=[78, 34], color="#ffffff45")]}
sp["IconHome"] = {"size": [100, 100], "shapes": [
    S("poly", points=[-34, 2, 0, 34, 34, 2], color="#ffffff"),
    S("rect", pos=[0, -16], size=[48, 40], color="#ffffff"),
    S("roundrect", pos=[0, -24], size=[16, 24], radius=4, color="#1e72c8")]}
arc = [(math.cos(math.radians(a)) * 26, math.sin(math.radians(a)) * 26) for a in range(60, 390, 15)]
sp["IconRetry"] = {"size": [100, 100], "shapes": [
    S("line", points=flat(arc[:-2]), width=11, color="#ffffff"),
    S("poly", points=[arc[0][0] - 4, arc[0][1] + 16, arc[0][0] - 4, arc[0][1] - 14, arc[0][0] + 22, arc[0][1] + 2],
      color="#ffffff")]}


def skip(on):
    top, bottom, edge = ("#ffd54f", "#f57c00", "#8d4300") if on else ("#cfd8dc", "#90a4ae", "#546e7a")
    ink = "#ffffff" if on else "#eceff1"
    return {"size": [180, 110], "shapes": glossy_button(180, 110, top, bottom, edge, 32) + [
        S("poly", points=[-42, -22, -42, 22, -6, 0], color=ink, outline="#00000030", width=2),
        S("poly", points=[-4, -22, -4, 22, 32, 0], color=ink, outline="#00000030", width=2),
        S("rect", pos=[38, 0], size=[7, 44], color=ink)] + ([] if on else [
        S("line", points=[-60, -36, 60, 36], width=8, color="#d32f2fcc")])}


sp["skipon"] = skip(True)
sp["skipoff"] = skip(False)

sp["Coin"] = {"size": [80, 80], "shapes": [
    S("circle", pos=[0, -3], radius=39, color="#b7791f"),
    S("circle", radius=39, gradient=["#ffe57f", "#f6a800"], outline="#9a6400", width=3),
    S("circle", radius=28, gradient=["#ffb300", "#ffd54f"], outline="#c78500", width=2.5),
    S("poly", points=flat(star_points(5, 16, 7)), gradient=["#fff8e1", "#ffe082"]),
    S("ellipse", pos=[-14, 20], size=[20, 10], rot=30, color="#ffffffa0")]}
sp["Hand"] = {"size": [120, 150], "shapes": [
    S("roundrect", pos=[4, -30], size=[86, 86], radius=32, color="#00000030"),
    S("roundrect", pos=[0, -26], size=[86, 86], radius=32, gradient=["#ffe0c7", "#f4b58c"], outline="#8d5a3b",
      width=4),
    S("roundrect", pos=[-18, 40], size=[30, 84], radius=15, gradient=["#ffe0c7", "#f7c39f"], outline="#8d5a3b",
      width=4),
    S("ellipse", pos=[-18, 70], size=[16, 12], color="#ffffffaa"),
    S("roundrect", pos=[0, -76], size=[70, 22], radius=8, color="#42a5f5", outline="#1565c0", width=3)]}


def face(mouth, brows=None, extra=()):
    shapes = [S("circle", pos=[0, -5], radius=98, color="#00000030"),
              S("circle", radius=98, gradient=["#ffe57f", "#ffb300"], outline="#c77800", width=6),
              S("ellipse", pos=[-35, 55], size=[70, 34], rot=20, color="#ffffff60")]
    shapes += mouth
    if brows:
        shapes += brows
    shapes += list(extra)
    return {"size": [200, 200], "shapes": shapes}


eyes_open = [S("ellipse", pos=[-36, 18], size=[28, 38], color="#4e342e"),
             S("ellipse", pos=[36, 18], size=[28, 38], color="#4e342e"),
             S("circle", pos=[-31, 26], radius=6, color="#ffffff"), S("circle", pos=[41, 26], radius=6, color="#ffffff")]
grin = [S("poly", points=[-52, -18, 52, -18, 38, -52, 0, -64, -38, -52], color="#6d1b1b"),
        S("ellipse", pos=[0, -50], size=[50, 18], color="#ff8a80")]
sp["Emoji"] = face(grin + eyes_open)
frown = [S("line", points=[-40, -58, -18, -42, 18, -42, 40, -58], width=10, color="#4e342e")]
sad_brows = [S("line", points=[-56, 44, -22, 56], width=8, color="#4e342e"),
             S("line", points=[56, 44, 22, 56], width=8, color="#4e342e")]
tear = [S("poly", points=[-40, 2, -50, -20, -40, -30, -30, -20], gradient=["#b3e5fc", "#29b6f6"], outline="#0277bd",
          width=2)]
sp["SadFace"] = face(frown + eyes_open, sad_brows, tear)
# More faces for the failed popup, which picks one of five.
sp["SadFace1"] = face([S("ellipse", pos=[0, -46], size=[44, 30], color="#4e342e")] + eyes_open, sad_brows)
sp["SadFace2"] = face(frown + [S("line", points=[-50, 14, -22, 18], width=9, color="#4e342e"),
                               S("line", points=[50, 14, 22, 18], width=9, color="#4e342e")], sad_brows,
                      tear + [dict(tear[0], points=[40, 2, 30, -20, 40, -30, 50, -20])])
sp["SadFace3"] = face([S("line", points=[-42, -46, -21, -38, 0, -46, 21, -38, 42, -46], width=9, color="#4e342e")]
                      + eyes_open, [S("line", points=[-56, 52, -20, 46], width=8, color="#4e342e"),
                                    S("line", points=[56, 52, 20, 46], width=8, color="#4e342e")])
sp["SadFace4"] = face(frown + [S("line", points=[-48, 8, -24, 28], width=8, color="#4e342e"),
                               S("line", points=[-48, 28, -24, 8], width=8, color="#4e342e"),
                               S("line", points=[24, 8, 48, 28], width=8, color="#4e342e"),
                               S("line", points=[24, 28, 48, 8], width=8, color="#4e342e")])
sp["Pill"] = {"size": [400, 100], "shapes": [
    S("roundrect", pos=[0, -5], size=[400, 100], radius=48, color="#00000030"),
    S("roundrect", size=[400, 100], radius=48, gradient=["#1e3a5fcc", "#0d1b2acc"], outline="#ffffff60", width=4)]}


def ribbon(top, bottom, edge, tail):
    return {"size": [800, 130], "shapes": [
        S("poly", points=[-330, -30, -400, -50, -370, 5, -400, 45, -300, 45], color=tail),
        S("poly", points=[330, -30, 400, -50, 370, 5, 400, 45, 300, 45], color=tail),
        S("roundrect", pos=[0, -6], size=[700, 120], radius=26, color="#00000030"),
        S("roundrect", size=[700, 120], radius=26, gradient=[top, bottom], outline=edge, width=6),
        S("roundrect", pos=[0, 34], size=[650, 22], radius=9.5, color="#ffffff40")]}


sp["RibbonRed"] = ribbon("#ef5350", "#c62828", "#7f1010", "#8e1b1b")
sp["RibbonGold"] = ribbon("#ffca28", "#f57f17", "#8d4c00", "#b26a00")
sp["Trophy"] = {"size": [260, 260], "shapes": [
    S("ring", pos=[-78, 50], radius=38, width=16, gradient=["#ffe57f", "#f9a825"]),
    S("ring", pos=[78, 50], radius=38, width=16, gradient=["#ffe57f", "#f9a825"]),
    S("poly", points=[-90, 110, 90, 110, 70, 10, 30, -30, -30, -30, -70, 10], gradient=["#fff176", "#f9a825"],
      outline="#a66b00", width=5),
    S("rect", pos=[0, -55], size=[30, 50], gradient=["#fbc02d", "#e09400"], outline="#a66b00", width=4),
    S("roundrect", pos=[0, -95], size=[120, 36], radius=8, gradient=["#8d6e63", "#4e342e"], outline="#3e2723",
      width=4),
    S("poly", points=flat(star_points(5, 30, 13, cx=0, cy=50)), color="#fffde7"),
    S("ellipse", pos=[-45, 70], size=[20, 60], rot=-10, color="#ffffff70")]}
sp["StarBig"] = {"size": [100, 100], "shapes": [
    S("poly", points=flat(star_points(5, 48, 21, cx=2, cy=-4)), color="#00000030"),
    S("poly", points=flat(star_points(5, 48, 21)), gradient=["#fff176", "#ffa000"], outline="#b26a00", width=4),
    S("poly", points=flat(star_points(5, 24, 10, cx=-6, cy=8)), color="#ffffff50")]}
sp["Badge"] = {"size": [160, 100], "shapes": glossy_button(160, 100, "#ff80bf", "#d81b74", "#880e4f", 32)}

# The payout and retry: what plays a video says so with a yellow "AD" badge
# and a play mark; the multiplier it pays sits on the button in a pill.
sp["AdBadge"] = {"size": [110, 62], "shapes": [
    S("roundrect", pos=[0, -4], size=[110, 62], radius=18, color="#00000040"),
    S("roundrect", size=[110, 62], radius=18, gradient=["#fff176", "#fbc02d"], outline="#6d4c00", width=4)]}
sp["VideoIcon"] = {"size": [90, 70], "shapes": [
    S("roundrect", pos=[0, -3], size=[90, 70], radius=16, color="#00000030"),
    S("roundrect", size=[90, 70], radius=16, color="#ffffff"),
    S("poly", points=[-12, -18, -12, 18, 20, 0], color="#f07f00")]}
sp["MultiPill"] = {"size": [150, 96], "shapes": [
    S("roundrect", pos=[0, -4], size=[150, 96], radius=46, color="#00000030"),
    S("roundrect", size=[150, 96], radius=46, gradient=["#ff7043", "#d84315"], outline="#ffffff", width=5)]}
sp["RewardPlate"] = {"size": [560, 150], "shapes": [
    S("roundrect", size=[560, 150], radius=40, gradient=["#f3d9a4", "#f8e6c2"], outline="#e0b774", width=4),
    S("roundrect", pos=[0, -50], size=[500, 20], radius=10, color="#ffffff50")]}
sp["BalancePill"] = {"size": [330, 104], "shapes": [
    S("roundrect", pos=[0, -5], size=[330, 104], radius=50, color="#00000040"),
    S("roundrect", size=[330, 104], radius=50, gradient=["#24466e", "#10233a"], outline="#ffd54f", width=5),
    S("roundrect", pos=[20, 26], size=[250, 18], radius=9, color="#ffffff26")]}
with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sp)}, f, indent=1)
    f.write("\n")
