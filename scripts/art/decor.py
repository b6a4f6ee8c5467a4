#!/usr/bin/env python3
"""Writes the backdrop sprites (sky, hills, clouds, windmills) into
content/common/sprites/decor.json. Units are canvas layout units.

Run from the repository root:  python3 scripts/art/decor.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "common", "sprites", "decor.json")


def r(v):
    if isinstance(v, float):
        x = round(v, 2)
        return int(x) if x == int(x) else x
    if isinstance(v, list):
        return [r(x) for x in v]
    if isinstance(v, dict):
        return {k: r(x) for k, x in v.items()}
    return v


def flat(points):
    return [c for p in points for c in p]


def hill(x0, x1, base, peaks, steps=48):
    """A rolling hill line from x0 to x1 over `base`: a sum of bumps."""
    pts = [(x0, base)]
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = base
        for (px, h, w) in peaks:
            y += h * math.exp(-((x - px) / w) ** 2)
        pts.append((x, y))
    pts.append((x1, base))
    return pts


sprites = {}

sprites["BackdropSky"] = {"size": [1080, 1920], "shapes": [
    {"type": "rect", "size": [1080, 1920], "gradient": ["#4fb0ec", "#d4f1fc"]},
    {"type": "circle", "pos": [-330, 700], "radius": 210, "color": "#fff8d81c"},
    {"type": "circle", "pos": [-330, 700], "radius": 150, "color": "#fff8d830"},
    {"type": "circle", "pos": [-330, 700], "radius": 95, "gradient": ["#fff7c2", "#ffe27a"]},
]}

far = hill(-560, 560, -960, [(-420, 560, 230), (-60, 470, 260), (330, 620, 240), (560, 420, 160)])
near = hill(-560, 560, -960, [(-300, 420, 300), (250, 360, 280), (-600, 300, 150)])
sprites["BackdropHills"] = {"size": [1080, 1920], "shapes": [
    # Pale, hazy hills: the puzzle in front carries the strong colours.
    {"type": "poly", "points": flat(far), "gradient": ["#cfe9dc", "#b4dac6"]},
    {"type": "poly", "points": flat(near), "gradient": ["#bfe0b0", "#a3cf93"]},
    # Hedgerows and a few trees along the near hill, so it reads as country.
    *[{"type": "circle", "pos": [x, y], "radius": rad, "gradient": ["#9ccb8a", "#8abb78"]}
      for x, y, rad in [(-470, -500, 34), (-430, -515, 26), (90, -560, 30), (130, -570, 22), (420, -585, 28)]],
]}

puffs = [(-85, -10, 48), (-35, 22, 62), (35, 30, 56), (90, -4, 44), (0, -20, 50), (-120, -28, 30), (125, -26, 30)]
sprites["Cloud"] = {"size": [300, 150], "shapes": [
    *[{"type": "circle", "pos": [x + 4, y - 8], "radius": rad, "color": "#9ccbe855"} for x, y, rad in puffs],
    *[{"type": "circle", "pos": [x, y], "radius": rad, "gradient": ["#ffffff", "#e6f3fb"]} for x, y, rad in puffs],
    {"type": "roundrect", "pos": [0, -38], "size": [270, 34], "radius": 17, "color": "#e6f3fb"},
]}

sprites["WindMillTower"] = {"size": [140, 320], "shapes": [
    {"type": "poly", "points": [-45, -160, 45, -160, 30, 110, -30, 110], "gradient": ["#fff3e0", "#d7b996"],
     "outline": "#8d6e63", "width": 4},
    {"type": "poly", "points": [-42, 100, 42, 100, 0, 160], "gradient": ["#c0504d", "#8e2f2c"],
     "outline": "#5d1f1d", "width": 4},
    {"type": "roundrect", "pos": [0, -128], "size": [34, 64], "radius": 16, "color": "#6d4c41"},
    {"type": "circle", "pos": [0, 30], "radius": 13, "color": "#90caf9", "outline": "#6d4c41", "width": 4},
    {"type": "line", "points": [-39, -60, 39, -60], "width": 3, "color": "#bfa27f"},
]}

blades = []
for k in range(4):
    a = math.radians(90 * k)
    c, s = math.cos(a), math.sin(a)
    rot = lambda x, y: (x * c - y * s, x * s + y * c)
    sail = [rot(14, 16), rot(150, 16), rot(150, 54), rot(14, 50)]
    blades.append({"type": "poly", "points": flat(sail), "gradient": ["#fafafa", "#e0d6c8"],
                   "outline": "#8d6e63", "width": 3})
    for t in (50, 90, 130):
        blades.append({"type": "line", "points": flat([rot(t, 16), rot(t, 53)]), "width": 2, "color": "#a1887f"})
    blades.insert(0, {"type": "line", "points": flat([rot(0, 0), rot(150, 8)]), "width": 8, "color": "#6d4c41"})
sprites["WindMillSails"] = {"size": [320, 320], "shapes": blades + [
    {"type": "circle", "radius": 18, "gradient": ["#8d6e63", "#5d4037"], "outline": "#3e2723", "width": 3}]}

with open(OUT, "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sprites)}, f, indent=1)
    f.write("\n")
