#!/usr/bin/env python3
"""Writes the sheep pack's scenery (the meadow, the barn that frames a sheep
puzzle, its hay loft, sockets, trough and grass, the tutorial's thought
bubble) into
content/sheep/sprites/pasture.json. World sprites are drawn in hundredths of
a world unit, UI sprites in canvas units, as in base.py.

Run from the repository root:  python3 scripts/art/pasture.py
"""
import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "sprites",
                   "pasture.json")

rng = random.Random(7)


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


def blade(x, y, h, lean, w, color):
    return S("poly", points=[x - w, y, x + lean, y + h, x + w, y], color=color)


def daisy(x, y, s=1.0, petal="#ffffff", heart="#ffc107"):
    out = []
    for i in range(6):
        a = math.radians(i * 60)
        out.append(S("ellipse", pos=[x + math.cos(a) * 3.2 * s, y + math.sin(a) * 3.2 * s], size=[4.6 * s, 2.8 * s],
                     rot=i * 60, color=petal))
    out.append(S("circle", pos=[x, y], radius=1.8 * s, color=heart))
    return out


sp = {}

# --- the meadow the sheep runs over --------------------------------------------------
W, H = 1000, 120
meadow = [S("rect", size=[W, H], gradient=["#9a7450", "#5a3e2b"]),
          S("rect", pos=[0, -40], size=[W, 40], color="#3e2a1e40")]
for i in range(36):
    x = rng.uniform(-W / 2 + 6, W / 2 - 6)
    y = rng.uniform(-54, 10)
    s = rng.uniform(2, 5)
    meadow.append(S("ellipse", pos=[x, y], size=[2.2 * s, 1.3 * s], color=rng.choice(["#b3977566", "#7a5a4066"])))
meadow += [S("rect", pos=[0, 44], size=[W, 32], gradient=["#86d35a", "#4f9a32"]),
           S("rect", pos=[0, 58], size=[W, 4], color="#b8ee8a")]
x = -W / 2
while x < W / 2:
    h = rng.uniform(6, 13)
    meadow.append(blade(x, 56, h, rng.uniform(-3, 3), rng.uniform(1.6, 2.6), rng.choice(["#5fae3b", "#4f9a32", "#73c24a"])))
    x += rng.uniform(5, 9)
for i in range(14):
    fx = rng.uniform(-W / 2 + 10, W / 2 - 10)
    meadow += daisy(fx, rng.uniform(38, 52), rng.uniform(0.7, 1.0),
                    petal=rng.choice(["#ffffff", "#fff3c4", "#ffd1dc"]))
sp["Meadow"] = {"size": [W, H], "shapes": meadow}

# --- the barn whose open door frames the puzzle -------------------------------------
RED, TRIM, TRIM_EDGE = "#c7433a", "#f6efe2", "#b9ab92"


def planks(cx, cy, w, h, board=26, top=RED, bottom="#a8342c", gap="#6e1d19"):
    """Vertical red boards filling a w x h box centred on (cx, cy)."""
    out = [S("rect", pos=[cx, cy], size=[w, h], gradient=[top, bottom])]
    x = cx - w / 2
    i = 0
    while x < cx + w / 2 - 1:
        bw = min(board, cx + w / 2 - x)
        out.append(S("rect", pos=[x + bw / 2, cy], size=[bw - 1.5, h],
                     color=["#ffffff0c", "#0000000e", "#ffffff05", "#00000016"][i % 4]))
        if i:
            out.append(S("rect", pos=[x, cy], size=[1.4, h], color=gap + "88"))
        if rng.random() < 0.5:
            out.append(S("ellipse", pos=[x + bw / 2 + rng.uniform(-4, 4), cy + rng.uniform(-h / 2 + 30, h / 2 - 30)],
                         size=[4, 8], color="#6e1d1944"))
        x += bw
        i += 1
    return out


def trim(x, y, w, h):
    return [S("rect", pos=[x, y], size=[w, h], color=TRIM, outline=TRIM_EDGE, width=1.5),
            S("rect", pos=[x - w / 2 + 2.5, y], size=[2, h - 2], color="#ffffff90")]


def brace(x0, y0, x1, y1, w=9):
    return [S("line", points=[x0, y0, x1, y1], width=w + 3, color=TRIM_EDGE),
            S("line", points=[x0, y0, x1, y1], width=w, color=TRIM)]


# The front wall left of the door, with the door slid open over it.
FW, FH = 230, 520
front = planks(0, 0, FW, FH)
front += trim(-FW / 2 + 6, 0, 12, FH) + trim(FW / 2 - 6, 0, 12, FH)
dx0, dx1, dy0, dy1 = -92, 100, -FH / 2 + 2, 150
dcx, dcy, dw, dh = (dx0 + dx1) / 2, (dy0 + dy1) / 2, dx1 - dx0, dy1 - dy0
front.append(S("rect", pos=[dcx + 4, dcy - 3], size=[dw, dh], color="#00000038"))
front += planks(dcx, dcy, dw, dh, board=24, top="#d6514a", bottom="#b23a31")
front += trim(dcx, dy1 - 6, dw, 12) + trim(dcx, dy0 + 6, dw, 12) + trim(dx0 + 6, dcy, 12, dh) + trim(dx1 - 6, dcy, 12, dh)
front += trim(dcx, dcy, dw - 12, 10)
front += brace(dx0 + 12, dy0 + 12, dx1 - 12, dcy - 5) + brace(dx0 + 12, dcy - 5, dx1 - 12, dy0 + 12)
front += brace(dx0 + 12, dcy + 5, dx1 - 12, dy1 - 12) + brace(dx0 + 12, dy1 - 12, dx1 - 12, dcy + 5)
# The rail the door hangs from, and its two rollers.
front += [S("rect", pos=[0, dy1 + 16], size=[FW - 6, 9], color="#4a4f55", outline="#2b2f33", width=1.2),
          S("circle", pos=[dx0 + 30, dy1 + 12], radius=7, color="#6b7178", outline="#2b2f33", width=1.2),
          S("circle", pos=[dx1 - 30, dy1 + 12], radius=7, color="#6b7178", outline="#2b2f33", width=1.2)]
# A small window up under the eaves.
front += [S("rect", pos=[-8, 222], size=[70, 46], color=TRIM, outline=TRIM_EDGE, width=1.5),
          S("rect", pos=[-8, 222], size=[58, 34], gradient=["#7cc7f2", "#d6f1fb"]),
          S("rect", pos=[-8, 222], size=[4, 34], color=TRIM), S("rect", pos=[-8, 222], size=[58, 4], color=TRIM)]
sp["BarnFront"] = {"size": [FW, FH], "shapes": front}

# The wall right of the door, with a window; it runs on past the screen.
JW, JH = 240, 520
jamb = planks(0, 0, JW, JH) + trim(-JW / 2 + 6, 0, 12, JH)
jamb += [S("rect", pos=[-50, -20], size=[84, 108], color="#00000030"),
         S("rect", pos=[-52, -16], size=[80, 104], color=TRIM, outline=TRIM_EDGE, width=1.5),
         S("rect", pos=[-52, -16], size=[66, 90], gradient=["#7cc7f2", "#d6f1fb"]),
         S("ellipse", pos=[-40, -30], size=[40, 14], color="#ffffffd0"),
         S("rect", pos=[-52, -16], size=[5, 90], color=TRIM), S("rect", pos=[-52, -16], size=[66, 5], color=TRIM),
         S("rect", pos=[-52, -70], size=[92, 10], color=TRIM, outline=TRIM_EDGE, width=1.5)]
sp["BarnJamb"] = {"size": [JW, JH], "shapes": jamb}

# Over the door: a white header board under a red band.
LW, LH = 700, 40
sp["BarnLintel"] = {"size": [LW, LH], "shapes": planks(0, 4, LW, LH - 8, board=60) + trim(0, -LH / 2 + 7, LW, 14)}

# The eaves: rows of shingles over a dark underside.
EW, EH = 740, 60
eave = [S("poly", points=[-EW / 2, -EH / 2 + 8, EW / 2, -EH / 2 + 8, EW / 2 - 30, EH / 2, -EW / 2 + 30, EH / 2],
          color="#5a2a24")]
for row, y in enumerate((-EH / 2 + 16, -EH / 2 + 32, -EH / 2 + 46)):
    inset = 6 + row * 10
    eave.append(S("rect", pos=[0, y + 2], size=[EW - 2 * inset, 16], gradient=["#7b4a3a", "#5e3329"]))
    x = -EW / 2 + inset + (10 if row % 2 else 0)
    while x < EW / 2 - inset:
        eave.append(S("rect", pos=[x, y + 2], size=[1.4, 14], color="#3b1d1688"))
        x += 20
eave.append(S("rect", pos=[0, -EH / 2 + 6], size=[EW, 5], color="#2e1511"))
sp["BarnEave"] = {"size": [EW, EH], "shapes": eave}

# Inside the barn: dim boards, a hay-strewn floor, a lantern.
IW, IH = 600, 520
inside = [S("rect", size=[IW, IH], gradient=["#87603f", "#5c3f2c"])]
x = -IW / 2
while x < IW / 2:
    inside.append(S("rect", pos=[x + 11, 0], size=[20, IH], color=rng.choice(["#ffffff08", "#00000010", "#00000000"])))
    inside.append(S("rect", pos=[x, 0], size=[1.4, IH], color="#2e1d1388"))
    x += 22
for by in (-60, 90):
    inside.append(S("rect", pos=[0, by], size=[IW, 12], color="#4a3122", outline="#2e1d13", width=1))
for i in range(40):
    hx = rng.uniform(-IW / 2 + 4, IW / 2 - 4)
    inside.append(S("line", points=[hx, -IH / 2 + rng.uniform(2, 10), hx + rng.uniform(-9, 9), -IH / 2 + rng.uniform(10, 22)],
                    width=1.4, color=rng.choice(["#e8c468", "#d4a843", "#f3da8a"])))
inside += [S("rect", pos=[0, IH / 2 - 50], size=[IW, 100], gradient=["#00000050", "#00000000"]),
           S("line", points=[150, 60, 150, 36], width=1.5, color="#2b2f33"),
           S("roundrect", pos=[150, 24], size=[16, 22], radius=4, color="#ffd76a", outline="#2b2f33", width=2),
           S("circle", pos=[150, 24], radius=26, color="#ffd76a22")]
sp["BarnInside"] = {"size": [IW, IH], "shapes": inside}

# The hay loft over the sheep's stall: a boarded front on a beam, hay
# spilling over its edge and through a hatch.
HW, HH = 260, 175
loft = [S("rect", size=[HW, HH], gradient=["#9a6a42", "#7a5033"])]
x = -HW / 2
while x < HW / 2:
    loft.append(S("rect", pos=[x, 0], size=[1.4, HH], color="#3f261488"))
    x += 24
loft += [S("rect", pos=[0, -HH / 2 + 10], size=[HW, 20], gradient=["#8a5a34", "#5f3b20"], outline="#3b2312", width=2),
         S("rect", pos=[HW / 2 - 12, 0], size=[24, HH], gradient=["#8a5a34", "#6a4224"], outline="#3b2312", width=2),
         S("rect", pos=[-40, 20], size=[90, 80], color="#3b2312"),
         S("rect", pos=[-40, 20], size=[80, 70], color="#2a1a0e")]
for i in range(30):
    hx = rng.uniform(-80, 0)
    loft.append(S("line", points=[hx, -12, hx + rng.uniform(-8, 8), rng.uniform(0, 30)], width=2,
                      color=rng.choice(["#e8c468", "#d4a843", "#f3da8a"])))
for i in range(40):
    hx = rng.uniform(-HW / 2 + 4, HW / 2 - 30)
    loft.append(S("line", points=[hx, -HH / 2 + 1, hx + rng.uniform(-6, 6), -HH / 2 - rng.uniform(4, 14)], width=1.6,
                      color=rng.choice(["#e8c468", "#d4a843", "#f3da8a"])))
for i in range(28):
    hx = rng.uniform(-HW / 2 + 4, HW / 2 - 30)
    loft.append(S("line", points=[hx, HH / 2 - 1, hx + rng.uniform(-6, 6), HH / 2 + rng.uniform(4, 12)], width=1.8,
                      color=rng.choice(["#e8c468", "#d4a843", "#f3da8a"])))
sp["HayLoft"] = {"size": [HW, HH], "shapes": loft}

# Where a pin goes into the wall: a dark hole in a bolted steel collar.
sp["PinSocket"] = {"size": [40, 40], "shapes": [
    S("circle", pos=[1, -2], radius=19, color="#00000040"),
    S("circle", radius=18, gradient=["#e3e8ec", "#7d8893"], outline="#3f474f", width=1.5),
    S("circle", radius=11.5, color="#2a2f34"),
    S("ellipse", pos=[0, 3.5], size=[14, 5], color="#14171a"),
    *[S("circle", pos=[math.cos(math.radians(a)) * 14.5, math.sin(math.radians(a)) * 14.5], radius=1.8,
        color="#4b555e") for a in (45, 135, 225, 315)],
    S("ellipse", pos=[-7, 10], size=[9, 4], rot=25, color="#ffffffb0")]}

# The trough the grass falls into: its inside behind the grass, its front in front.
TW, TH = 190, 85
sp["TroughBack"] = {"size": [TW, TH], "shapes": [
    S("poly", points=[-TW / 2 + 6, TH / 2 - 8, TW / 2 - 6, TH / 2 - 8, TW / 2 - 16, -TH / 2 + 28, -TW / 2 + 16,
                      -TH / 2 + 28], gradient=["#5e3a1f", "#3f2614"])]}
front = [S("poly", points=[-TW / 2, TH / 2 - 30, TW / 2, TH / 2 - 30, TW / 2 - 12, -TH / 2 + 14, -TW / 2 + 12,
                           -TH / 2 + 14], gradient=["#b87b45", "#8a5630"], outline="#4a2c17", width=2),
         S("rect", pos=[0, TH / 2 - 30], size=[TW + 6, 8], color="#9c6637", outline="#4a2c17", width=1.6),
         S("rect", pos=[0, TH / 2 - 27], size=[TW, 2], color="#ffffff33")]
for py in (-6, -20):
    front.append(S("rect", pos=[0, py], size=[TW - 28, 1.2], color="#4a2c1788"))
for lx in (-TW / 2 + 26, TW / 2 - 26):
    front += [S("rect", pos=[lx, -TH / 2 + 8], size=[12, 16], color="#6a4224", outline="#3b2312", width=1.4),
              S("circle", pos=[lx, 4], radius=2, color="#3b2312"), S("circle", pos=[lx, -16], radius=2, color="#3b2312")]
sp["TroughFront"] = {"size": [TW, TH], "shapes": front}

# A bundle of fresh grass tied with twine: what the sheep is waiting for.
GW, GH = 110, 80
grass = [S("roundrect", pos=[0, -8], size=[GW - 6, GH - 26], radius=18, gradient=["#5fb83a", "#2f7a1f"],
           outline="#1f5714", width=2.5)]
for i in range(26):
    gx = -GW / 2 + 8 + i * (GW - 16) / 25
    h = rng.uniform(18, 30)
    grass.append(blade(gx, 10, h, rng.uniform(-7, 7), rng.uniform(3, 4.5),
                       rng.choice(["#6cc644", "#4fa832", "#8ad65c", "#3f9428"])))
for i in range(12):
    gx = rng.uniform(-GW / 2 + 12, GW / 2 - 12)
    grass.append(S("line", points=[gx, -28, gx + rng.uniform(-4, 4), 4], width=1.2, color="#9be37088"))
grass += [S("rect", pos=[-18, -8], size=[8, GH - 28], color="#d9b45a", outline="#8a6a22", width=1.2),
          S("rect", pos=[18, -8], size=[8, GH - 28], color="#d9b45a", outline="#8a6a22", width=1.2),
          S("ellipse", pos=[-26, 2], size=[22, 8], color="#ffffff30")]
grass += daisy(28, 18, 1.1) + daisy(-34, 14, 0.9, petal="#ffe082")
sp["GrassBundle"] = {"size": [GW, GH], "shapes": grass}

# --- the tutorial's thought bubble (UI): it rises from the small one the
# thinking sheep draws over its head --------------------------------------------
bubble = []
for cx, cy, rr in [(-150, 20, 70), (-60, 50, 80), (50, 55, 78), (150, 25, 68), (90, -35, 62), (-20, -40, 66),
                   (-120, -35, 58)]:
    bubble.append(S("circle", pos=[cx, cy - 6], radius=rr + 4, color="#00000030"))
for cx, cy, rr in [(-150, 20, 70), (-60, 50, 80), (50, 55, 78), (150, 25, 68), (90, -35, 62), (-20, -40, 66),
                   (-120, -35, 58)]:
    bubble.append(S("circle", pos=[cx, cy], radius=rr + 4, color="#7a6a58"))
for cx, cy, rr in [(-150, 20, 70), (-60, 50, 80), (50, 55, 78), (150, 25, 68), (90, -35, 62), (-20, -40, 66),
                   (-120, -35, 58)]:
    bubble.append(S("circle", pos=[cx, cy], radius=rr, color="#fffdf7"))
bubble.append(S("ellipse", pos=[-70, 80], size=[120, 34], rot=8, color="#ffffff"))
sp["ThoughtBubble"] = {"size": [440, 320], "shapes": bubble}

with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sp)}, f, indent=1)
    f.write("\n")
