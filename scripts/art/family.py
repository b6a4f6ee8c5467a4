#!/usr/bin/env python3
"""Writes the sprites of the home screen's family choice into
content/common/sprites/family.json: the badge each family's portrait stands
in, lit for the family being played and plain for the other, the veil that
washes out the other one, and the tick on the chosen one. UI sprites, in
canvas units.

Run from the repository root:  python3 scripts/art/family.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "common", "sprites",
                   "family.json")

# A low tab, so that the pair fits between Play and the family standing on
# the ground below it: the portrait's little meadow on the left, the name on
# the right.
W, H = 440, 190      # the badge
STAGE_W, STAGE_H = 190, 156
STAGE_X = -W / 2 + 17 + STAGE_W / 2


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


def badge(lit):
    edge = "#c8860f" if lit else "#7d8ea3"
    face = ["#fff4cf", "#ffd25e"] if lit else ["#eef2f7", "#c3cedb"]
    sky = ["#8fd3f7", "#dff4fd"] if lit else ["#b7cad8", "#e2e9ef"]
    grass = ["#7cc94c", "#4f9a32"] if lit else ["#a9bd9b", "#8aa07c"]
    shapes = []
    if lit:
        # A warm glow around the chosen one, so it reads from across a room.
        for grow, alpha in ((30, "30"), (20, "50"), (10, "80")):
            shapes.append(S("roundrect", size=[W + grow, H + grow], radius=40 + grow / 2, color="#ffd84a" + alpha))
    shapes += [
        S("roundrect", pos=[0, -8], size=[W, H], radius=40, color="#00000038"),
        S("roundrect", size=[W, H], radius=40, gradient=face, outline=edge, width=9 if lit else 6),
        S("roundrect", pos=[STAGE_X, 0], size=[STAGE_W, STAGE_H], radius=26, gradient=sky),
        S("roundrect", pos=[STAGE_X, -STAGE_H / 2 + 26], size=[STAGE_W, 52], radius=22, gradient=grass),
        S("rect", pos=[STAGE_X, -STAGE_H / 2 + 44], size=[STAGE_W, 18], gradient=grass),
        S("roundrect", pos=[STAGE_X, 0], size=[STAGE_W, STAGE_H], radius=26, outline=edge, width=4,
          color="#00000000"),
        S("roundrect", pos=[STAGE_X + STAGE_W / 2 + (W / 2 - STAGE_X - STAGE_W / 2) / 2, H / 2 - 26],
          size=[W / 2 - STAGE_X - STAGE_W / 2 - 40, 10], radius=5, color="#ffffff55"),
    ]
    return {"size": [W, H], "shapes": shapes}


sp = {
    "FamilyBadgeLit": badge(True),
    "FamilyBadge": badge(False),
    # Over the badge of the family not being played: still seen, plainly not chosen.
    "FamilyVeil": {"size": [W, H], "shapes": [S("roundrect", size=[W, H], radius=40, color="#e9eef4a0")]},
    "FamilyTick": {"size": [100, 100], "shapes": [
        S("circle", pos=[0, -5], radius=48, color="#00000040"),
        S("circle", radius=48, gradient=["#5fd35a", "#2f9a33"], outline="#1d6b22", width=6),
        S("poly", points=[-27, 2, -15, 14, -4, 3, 20, 27, 31, 15, -4, -21], color="#ffffff"),
    ]},
}

with open(OUT, "w") as f:
    json.dump(r({"kind": "sprites", "sprites": sp}), f, indent=1)
    f.write("\n")
