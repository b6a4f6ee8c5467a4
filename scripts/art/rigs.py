#!/usr/bin/env python3
"""Writes the character rigs of the hero-pair cast into content/common/rigs/.

The rigs are easier to shape as code than as hand-edited JSON: proportions,
palettes and clip timings live here, and running this script regenerates
every rig file. Units are world units; every rig's feet stand on the bottom
of its character's collider, so the level layouts keep working.

Face features that appear only in some clips (closed happy eyes, the cross
eyes of a dead character, the anger mark) hang on bones whose setup scale is
HIDE; a clip shows them by scaling them by SHOW (HIDE * SHOW = 1). The
in-between values of a change grow from invisible to full size, never beyond.

Run from the repository root:  python3 scripts/art/rigs.py
"""
import json
import os

HIDE = 0.02
SHOW = 1 / HIDE
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "common", "rigs")


# --- small builders ----------------------------------------------------------------


def rnd(v):
    if isinstance(v, float):
        r = round(v, 4)
        return int(r) if r == int(r) else r
    if isinstance(v, (list, tuple)):
        return [rnd(x) for x in v]
    if isinstance(v, dict):
        return {k: rnd(x) for k, x in v.items()}
    return v


def shape(kind, **kw):
    s = {"type": kind}
    s.update(kw)
    return s


def circle(pos, r, color=None, **kw):
    return shape("circle", pos=pos, radius=r, **({"color": color} if color else {}), **kw)


def ellipse(pos, size, color=None, **kw):
    return shape("ellipse", pos=pos, size=size, **({"color": color} if color else {}), **kw)


def rrect(pos, size, r, color=None, **kw):
    return shape("roundrect", pos=pos, size=size, radius=r, **({"color": color} if color else {}), **kw)


def poly(points, color=None, **kw):
    flat = [c for p in points for c in p]
    return shape("poly", points=flat, **({"color": color} if color else {}), **kw)


def line(points, width, color, **kw):
    flat = [c for p in points for c in p]
    return shape("line", points=flat, width=width, color=color, **kw)


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.slots = []
        self.clips = {}

    def bone(self, name, parent=None, pos=(0, 0), rot=0, scale=None):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if pos != (0, 0):
            b["pos"] = list(pos)
        if rot:
            b["rot"] = rot
        if scale is not None:
            b["scale"] = list(scale)
        self.bones.append(b)

    def slot(self, bone, *shapes):
        self.slots.append({"bone": bone, "shapes": list(shapes)})

    def clip(self, name, duration, loop, bones):
        self.clips[name] = {"duration": duration, "loop": loop, "bones": bones}

    def write(self, filename):
        data = {
            "kind": "rig",
            "name": self.name,
            "bones": self.bones,
            "slots": self.slots,
            # Burnt: every colour multiplied down to a sooty brown-black, so
            # shading and outlines still read through the soot.
            "skins": {"black": {"tint": "#2b2420"}},
            "clips": self.clips,
        }
        with open(os.path.join(OUT, filename), "w") as f:
            json.dump(rnd(data), f, indent=1)
            f.write("\n")


def keys(*pairs):
    """keys((t, v...), ...) -> [[t, v...], ...]"""
    return [list(p) for p in pairs]


def cyc(duration, values):
    """Evenly spaced keys over one loop, closed on the first value."""
    n = len(values)
    out = []
    for i, v in enumerate(values + [values[0]]):
        t = duration * i / n
        out.append([t] + (list(v) if isinstance(v, (list, tuple)) else [v]))
    return out


def show_at(t, show=None):
    """A hidden feature that appears at clip time t (grown by `show`, SHOW unless given)."""
    show = SHOW if show is None else show
    if t <= 0:
        return {"scale": [[0, show, show]]}
    return {"scale": [[0, 1, 1], [t, 1, 1], [t + 0.06, show, show]]}


def hide_at(t, hide=None):
    hide = HIDE if hide is None else hide
    if t <= 0:
        return {"scale": [[0, hide, hide]]}
    return {"scale": [[0, 1, 1], [t, 1, 1], [t + 0.06, hide, hide]]}


def merge(*dicts):
    out = {}
    for d in dicts:
        for k, v in d.items():
            out.setdefault(k, {}).update(v)
    return out


# --- shared face parts (on a head bone, looking toward +x) -------------------------


def face_bones(rig, head, eye_y, eye_dx, eye_x0):
    rig.bone("eyes", head, (eye_x0, eye_y))
    rig.bone("eyesHappy", head, (eye_x0, eye_y), scale=(HIDE, HIDE))
    rig.bone("eyesDead", head, (eye_x0, eye_y), scale=(HIDE, HIDE))
    rig.bone("browL", head, (eye_x0 - eye_dx, eye_y + 0.075))
    rig.bone("browR", head, (eye_x0 + eye_dx, eye_y + 0.075))


def face_slots(rig, eye_dx, eye_r, pupil, brow_color, brow_w=0.024, fierce=False):
    white = "#ffffff"
    rig.slot("eyes",
             ellipse([-eye_dx, 0], [eye_r * 2, eye_r * 2.3], white, outline="#00000040", width=0.008),
             ellipse([eye_dx, 0], [eye_r * 2, eye_r * 2.3], white, outline="#00000040", width=0.008),
             circle([-eye_dx + eye_r * 0.35, -eye_r * 0.1], eye_r * 0.55, pupil),
             circle([eye_dx + eye_r * 0.35, -eye_r * 0.1], eye_r * 0.55, pupil),
             circle([-eye_dx + eye_r * 0.5, eye_r * 0.25], eye_r * 0.2, white),
             circle([eye_dx + eye_r * 0.5, eye_r * 0.25], eye_r * 0.2, white))
    arc = lambda cx: [(cx - eye_r, -eye_r * 0.2), (cx - eye_r * 0.5, eye_r * 0.45), (cx, eye_r * 0.6),
                      (cx + eye_r * 0.5, eye_r * 0.45), (cx + eye_r, -eye_r * 0.2)]
    rig.slot("eyesHappy", line(arc(-eye_dx), 0.022, "#2b1d14"), line(arc(eye_dx), 0.022, "#2b1d14"))
    x = eye_r * 0.8
    rig.slot("eyesDead",
             line([(-eye_dx - x, -x), (-eye_dx + x, x)], 0.024, "#2b1d14"),
             line([(-eye_dx - x, x), (-eye_dx + x, -x)], 0.024, "#2b1d14"),
             line([(eye_dx - x, -x), (eye_dx + x, x)], 0.024, "#2b1d14"),
             line([(eye_dx - x, x), (eye_dx + x, -x)], 0.024, "#2b1d14"))
    tilt = 0.025 if fierce else 0.0
    rig.slot("browL", line([(-eye_r * 1.1, tilt), (eye_r * 1.1, -tilt)], brow_w, brow_color))
    rig.slot("browR", line([(-eye_r * 1.1, -tilt), (eye_r * 1.1, tilt)], brow_w, brow_color))


def anger_mark(rig, parent, pos):
    """The cross-shaped vein of a cartoon temper; returns its shapes."""
    import math
    rig.bone("anger", parent, pos, scale=(HIDE, HIDE))
    red = "#e8242b"
    arcs = []
    for ang in (45, 135, 225, 315):
        a = math.radians(ang)
        c = (math.cos(a) * 0.055, math.sin(a) * 0.055)
        # Each quarter is a bracket bent toward the mark's centre.
        p1 = (c[0] + math.cos(a + 1.2) * 0.035, c[1] + math.sin(a + 1.2) * 0.035)
        p2 = (c[0] + math.cos(a - 1.2) * 0.035, c[1] + math.sin(a - 1.2) * 0.035)
        arcs.append(line([p1, (c[0] * 0.7, c[1] * 0.7), p2], 0.022, red))
    return arcs


# --- the two heroes and the villain ----------------------------------------------


def humanoid(name, p):
    """A cartoon figure in three-quarter view, facing +x, feet at the collider's bottom."""
    r = Rig(name)
    feet = -p["height"] / 2
    leg = p["leg"]
    r.bone("root", None, (0, feet))
    r.bone("hip", "root", (0, leg))
    r.bone("body", "hip", (0, 0.02))
    r.bone("head", "body", (p["headX"], p["neck"]))
    sh = p["shoulder"]
    r.bone("armL", "body", (-sh[0], sh[1]))
    r.bone("armR", "body", (sh[0], sh[1]))
    r.bone("legL", "hip", (-p["legDx"], 0))
    r.bone("legR", "hip", (p["legDx"], 0))
    if p.get("weapon"):
        # Gripped in the fist, pointing forward and up from a hanging arm.
        r.bone("weapon", "armR", (0, -p["arm"] + 0.02), rot=-60)
    face_bones(r, "head", p["eyeY"], p["eyeDx"], p["eyeX0"])
    r.bone("mouth", "head", (p["eyeX0"] + 0.01, p["mouthY"]))
    r.bone("mouthOpen", "head", (p["eyeX0"] + 0.01, p["mouthY"]), scale=(HIDE, HIDE))
    anger = anger_mark(r, "head", (p["headR"] * 0.75, p["headR"] * 0.85))

    skin, skin_dark = p["skin"]
    shirt_top, shirt_bottom = p["shirt"]
    pants = p["pants"]
    shoe = p["shoe"]
    ol = "#00000066"
    lw = 0.016
    arm, armw = p["arm"], p["armW"]

    def leg_shapes(shade):
        c = pants if not shade else p["pantsShade"]
        return [rrect([0, -leg / 2 + 0.03], [p["legW"], leg - 0.02], p["legW"] / 2, c, outline=ol, width=lw),
                ellipse([0.035, -leg + 0.035], [p["legW"] + 0.07, 0.075], shoe, outline="#00000080", width=lw)]

    def arm_shapes(shade):
        sleeve = shirt_bottom if shade else shirt_top
        return [rrect([0, -arm / 2 + 0.02], [armw, arm], armw / 2, skin_dark if shade else skin, outline=ol, width=lw),
                rrect([0, -0.06], [armw + 0.02, 0.14], armw / 2, sleeve, outline=ol, width=lw),
                circle([0, -arm + 0.02], armw * 0.62, skin_dark if shade else skin, outline=ol, width=lw)]

    # Back limbs first, a shade darker, so the figure has depth.
    r.slot("armL", *arm_shapes(True))
    r.slot("legL", *leg_shapes(True))
    r.slot("legR", *leg_shapes(False))
    bw, bh, by = p["bodyW"], p["bodyH"], p["bodyY"]
    body = [ellipse([0, by], [bw, bh], gradient=[shirt_top, shirt_bottom], outline=ol, width=lw)]
    body += p.get("bodyExtra", [])
    body.append(ellipse([-bw * 0.18, by + bh * 0.2], [bw * 0.35, bh * 0.3], "#ffffff22"))
    r.slot("body", *body)
    hr = p["headR"]
    head = [circle([0, 0], hr, gradient=[skin, skin_dark], outline=ol, width=lw),
            ellipse([-hr * 0.9, -0.01], [hr * 0.32, hr * 0.45], skin_dark, outline=ol, width=lw)]
    head += p["hair"]
    head += [ellipse([p["eyeX0"] + 0.085, p["eyeY"] - 0.06], [0.07, 0.06], skin_dark),
             ellipse([p["eyeX0"] - 0.07, p["mouthY"] + 0.03], [0.06, 0.035], "#ff7b7b55"),
             ellipse([p["eyeX0"] + 0.12, p["mouthY"] + 0.03], [0.05, 0.035], "#ff7b7b55")]
    head += p.get("headExtra", [])
    r.slot("head", *head)
    face_slots(r, p["eyeDx"], p["eyeR"], p.get("pupil", "#2b1d14"), p["brow"], fierce=p.get("fierce", False))
    mouth_line = p.get("mouthLine", [(-0.04, 0.01), (0, -0.008), (0.04, 0.01)])
    r.slot("mouth", line(mouth_line, 0.018, "#7a2e22"))
    r.slot("mouthOpen",
           poly([(-0.05, 0.012), (0.05, 0.012), (0.035, -0.03), (0, -0.045), (-0.035, -0.03)], "#7a2323"),
           ellipse([0, -0.028], [0.05, 0.022], "#ff8c8c"))
    r.slot("anger", *anger)
    if p.get("weapon"):
        r.slot("weapon", *p["weapon"])
    r.slot("armR", *arm_shapes(False))
    return r


def hero_clips(r, walk_name, stout, splay=4):
    bob = 0.022 if stout else 0.03
    # Idle: breathing, a glance around, the arms held a little out from the
    # body so the figure reads as a person even when drawn small.
    r.clip("Idle", 1.6, True, {
        "body": {"scale": cyc(1.6, [(1, 1), (1.025, 0.975)])},
        "head": {"rot": cyc(1.6, [0, 3]), "pos": cyc(1.6, [(0, 0), (0, -0.006)])},
        "armL": {"rot": cyc(1.6, [-splay, -splay - 3])},
        "armR": {"rot": cyc(1.6, [splay, splay + 3])},
    })
    # Walk: legs swing from the hip, arms swing against them, the body bobs
    # twice a stride and leans into the walk.
    w = 0.6
    r.clip(walk_name, w, True, {
        "legL": {"rot": cyc(w, [28, 0, -28, 0])},
        "legR": {"rot": cyc(w, [-28, 0, 28, 0])},
        "armL": {"rot": cyc(w, [-30, 0, 30, 0])},
        "armR": {"rot": cyc(w, [30, 0, -30, 0])},
        "hip": {"pos": cyc(w, [(0, -0.012), (0, bob), (0, -0.012), (0, bob)])},
        "body": {"rot": cyc(w, [-5, -3, -5, -3])},
        "head": {"rot": cyc(w, [-2, 1, -2, 1])},
    })
    # Happy: jumps for joy with both arms thrown up, squashing on landing.
    h = 0.6
    r.clip("Happy", h, True, merge({
        "root": {"pos": keys((0, 0, 0), (0.08, 0, 0), (0.3, 0, 0.3), (0.52, 0, 0), (0.6, 0, 0))},
        "hip": {"scale": keys((0, 1.08, 0.9), (0.1, 0.96, 1.05), (0.3, 1, 1), (0.52, 1.0, 1.0), (0.6, 1.08, 0.9))},
        "armL": {"rot": keys((0, -150), (0.15, -175), (0.3, -150), (0.45, -175), (0.6, -150))},
        "armR": {"rot": keys((0, 150), (0.15, 175), (0.3, 150), (0.45, 175), (0.6, 150))},
        "legL": {"rot": keys((0, 0), (0.3, -22), (0.52, 0), (0.6, 0))},
        "legR": {"rot": keys((0, 0), (0.3, 22), (0.52, 0), (0.6, 0))},
        "head": {"rot": keys((0, 0), (0.3, 6), (0.6, 0))},
        "browL": {"pos": [[0, 0, 0.012]]},
        "browR": {"pos": [[0, 0, 0.012]]},
    }, {"eyes": hide_at(0)}, {"eyesHappy": show_at(0)}, {"mouthOpen": show_at(0)}, {"mouth": hide_at(0)}))
    # Angry: fists raised and shaking, the body stamping and trembling, brows
    # down, a cross-shaped vein on the forehead.
    a = 0.4
    r.clip("Angry", a, True, merge({
        "armL": {"rot": cyc(a, [-140, -115])},
        "armR": {"rot": cyc(a, [140, 115])},
        "body": {"rot": cyc(a, [-4, 4])},
        "hip": {"pos": cyc(a, [(0, 0), (0, -0.02)])},
        "head": {"rot": cyc(a, [3, -3])},
        "legL": {"rot": cyc(a, [0, 10])},
        "browL": {"rot": [[0, -22]], "pos": [[0, 0, -0.012]]},
        "browR": {"rot": [[0, 22]], "pos": [[0, 0, -0.012]]},
        "anger": {"scale": cyc(a, [(SHOW, SHOW), (SHOW * 1.25, SHOW * 1.25)])},
    }, {"mouthOpen": show_at(0)}, {"mouth": hide_at(0)}))
    death_clip(r, 0.32 if stout else 0.22)


def death_clip(r, back):
    """Jolts as it is hit, then topples over backwards and lies flat."""
    d = 0.8
    r.clip("Death", d, False, merge({
        "root": {"rot": keys((0, 0), (0.12, -8), (0.5, 90), (0.6, 82), (0.7, 90), (0.8, 90)),
                 "pos": keys((0, 0, 0), (0.12, 0, 0.08), (0.5, 0, back), (0.6, 0, back + 0.04), (0.7, 0, back),
                             (0.8, 0, back))},
        "armL": {"rot": keys((0, 0), (0.12, -120), (0.5, -160), (0.7, -175), (0.8, -175))},
        "armR": {"rot": keys((0, 0), (0.12, 120), (0.5, 150), (0.7, 120), (0.8, 120))},
        "legL": {"rot": keys((0, 0), (0.12, 15), (0.5, 30), (0.7, 18), (0.8, 18))},
        "legR": {"rot": keys((0, 0), (0.12, -10), (0.5, 10), (0.7, 4), (0.8, 4))},
        "head": {"rot": keys((0, 0), (0.12, -10), (0.5, 8), (0.8, 8))},
        "browL": {"rot": [[0, 15]]},
        "browR": {"rot": [[0, -15]]},
    }, {"eyes": hide_at(0.1)}, {"eyesDead": show_at(0.1)}, {"mouthOpen": show_at(0)}, {"mouth": hide_at(0)}))


def make_rumo():
    p = dict(height=0.95, leg=0.24, legDx=0.1, legW=0.13, bodyW=0.62, bodyH=0.52, bodyY=0.22,
             neck=0.58, headX=0.02, headR=0.2, shoulder=(0.27, 0.36), arm=0.28, armW=0.1,
             eyeY=0.02, eyeDx=0.055, eyeR=0.038, eyeX0=0.05, mouthY=-0.1,
             skin=("#f6c9a0", "#dfa57a"), shirt=("#ef5350", "#c62828"), pants="#3d5a80", pantsShade="#2f4766",
             shoe="#4e342e", brow="#4e2f1a")
    p["hair"] = [
        poly([(-0.2, 0.02), (-0.19, 0.12), (-0.12, 0.19), (0.0, 0.215), (0.12, 0.19), (0.19, 0.12), (0.2, 0.06),
              (0.13, 0.1), (0.05, 0.09), (-0.04, 0.13), (-0.1, 0.08), (-0.16, 0.1)], "#5d3a1e",
             outline="#00000055", width=0.012)]
    p["bodyExtra"] = [
        rrect([0, 0.03], [0.6, 0.06], 0.02, "#5d4037"),
        rrect([0.04, 0.03], [0.08, 0.07], 0.015, "#ffca28", outline="#00000055", width=0.01),
        circle([0.1, 0.26], 0.015, "#ffffffaa"), circle([0.1, 0.18], 0.015, "#ffffffaa"),
    ]
    r = humanoid("Rumo", p)
    hero_clips(r, "Walk", True)
    r.write("rumo.json")


def make_lanko():
    p = dict(height=0.95, leg=0.3, legDx=0.075, legW=0.11, bodyW=0.42, bodyH=0.45, bodyY=0.2,
             neck=0.5, headX=0.02, headR=0.18, shoulder=(0.2, 0.33), arm=0.3, armW=0.09,
             eyeY=0.015, eyeDx=0.05, eyeR=0.034, eyeX0=0.045, mouthY=-0.09,
             skin=("#fcd9b8", "#e8b48c"), shirt=("#42a5f5", "#1565c0"), pants="#37474f", pantsShade="#263238",
             shoe="#6d4c41", brow="#b8860b")
    p["hair"] = [
        poly([(-0.175, 0.0), (-0.17, 0.11), (-0.1, 0.175), (0.02, 0.2), (0.1, 0.235), (0.09, 0.18), (0.16, 0.15),
              (0.18, 0.05), (0.1, 0.1), (0.02, 0.08), (-0.05, 0.11), (-0.12, 0.06)], "#ffca28",
             outline="#00000055", width=0.012)]
    p["bodyExtra"] = [
        poly([(-0.05, 0.42), (0.0, 0.36), (0.05, 0.42)], "#ffffff"),
        rrect([0, 0.0], [0.34, 0.05], 0.02, "#263238"),
    ]
    r = humanoid("Lanko", p)
    hero_clips(r, "walk", False, splay=16)
    r.write("lanko.json")


def make_villan():
    p = dict(height=0.95, leg=0.25, legDx=0.1, legW=0.13, bodyW=0.56, bodyH=0.5, bodyY=0.22,
             neck=0.57, headX=0.02, headR=0.19, shoulder=(0.25, 0.36), arm=0.28, armW=0.1,
             eyeY=0.02, eyeDx=0.055, eyeR=0.032, eyeX0=0.05, mouthY=-0.1,
             skin=("#d7a77f", "#b5835c"), shirt=("#4a3f5c", "#2b2338"), pants="#212121", pantsShade="#151515",
             shoe="#111111", brow="#1a1a1a", fierce=True, pupil="#b71c1c",
             mouthLine=[(-0.045, -0.01), (0, 0.008), (0.045, -0.01)])
    p["hair"] = [
        # A knitted cap pulled low, with a rolled brim.
        poly([(-0.2, 0.05), (-0.17, 0.15), (-0.08, 0.21), (0.04, 0.22), (0.14, 0.17), (0.2, 0.07)], "#263238",
             outline="#00000080", width=0.012),
        rrect([0, 0.07], [0.41, 0.06], 0.03, "#37474f", outline="#00000080", width=0.012),
    ]
    p["headExtra"] = [
        # The bandit's mask across the eyes and a stubbly jaw.
        rrect([0.05, 0.02], [0.3, 0.085], 0.04, "#111111"),
        poly([(-0.12, -0.06), (0.19, -0.06), (0.15, -0.15), (0.04, -0.19), (-0.08, -0.15)], "#5d4e4288"),
        line([(0.02, 0.06), (0.07, 0.08)], 0.01, "#111111"),
    ]
    stripes = [rrect([0, y], [0.54 - abs(y - 0.22) * 0.9, 0.04], 0.02, "#ffffff30") for y in (0.1, 0.2, 0.3, 0.4)]
    p["bodyExtra"] = stripes + [rrect([0, 0.03], [0.54, 0.06], 0.02, "#5d4037")]
    # A spiked club held in the front hand.
    p["weapon"] = [
        poly([(-0.025, 0.0), (0.025, 0.0), (0.045, 0.3), (-0.045, 0.3)], gradient=["#8d6e63", "#5d4037"],
             outline="#00000088", width=0.012),
        circle([0, 0.31], 0.07, gradient=["#8d6e63", "#4e342e"], outline="#00000088", width=0.012),
        poly([(-0.06, 0.34), (-0.11, 0.38), (-0.05, 0.29)], "#cfd8dc"),
        poly([(0.06, 0.34), (0.11, 0.38), (0.05, 0.29)], "#cfd8dc"),
        poly([(-0.02, 0.37), (0.0, 0.43), (0.02, 0.37)], "#cfd8dc"),
    ]
    r = humanoid("Villan", p)
    # The eyes in the mask are narrow slits.
    r.bones = [dict(b, scale=[1, 0.7]) if b["name"] == "eyes" else b for b in r.bones]
    angry_brows = {"browL": {"rot": [[0, -12]]}, "browR": {"rot": [[0, 12]]}}
    r.clip("Idle", 1.6, True, merge(angry_brows, {
        "body": {"scale": cyc(1.6, [(1, 1), (1.03, 0.97)])},
        "head": {"rot": cyc(1.6, [-2, 3])},
        "armR": {"rot": cyc(1.6, [35, 50])},  # the club tapped against the palm
        "armL": {"rot": cyc(1.6, [20, 30])},
        "hip": {"pos": cyc(1.6, [(0, 0), (0, -0.01)])},
    }))
    run = 0.42
    r.clip("Run", run, True, merge(angry_brows, {
        "legL": {"rot": cyc(run, [40, 0, -40, 0])},
        "legR": {"rot": cyc(run, [-40, 0, 40, 0])},
        "armL": {"rot": cyc(run, [-45, 0, 45, 0])},
        "armR": {"rot": cyc(run, [100, 85, 70, 85])},  # club raised while charging
        "hip": {"pos": cyc(run, [(0, -0.01), (0, 0.05), (0, -0.01), (0, 0.05)])},
        "body": {"rot": cyc(run, [-12, -9, -12, -9])},
        "head": {"rot": cyc(run, [6, 4, 6, 4])},
    }, {"mouthOpen": show_at(0)}, {"mouth": hide_at(0)}))
    at = 0.5
    r.clip("Attack", at, False, merge(angry_brows, {
        "armR": {"rot": keys((0, 40), (0.16, -160), (0.28, 70), (0.38, 60), (0.5, 40))},
        "armL": {"rot": keys((0, 20), (0.16, 40), (0.28, -40), (0.5, 20))},
        "body": {"rot": keys((0, 0), (0.16, 10), (0.28, -18), (0.38, -14), (0.5, 0))},
        "root": {"pos": keys((0, 0, 0), (0.16, -0.04, 0), (0.28, 0.12, 0), (0.5, 0, 0))},
        "legR": {"rot": keys((0, 0), (0.28, 25), (0.5, 0))},
        "legL": {"rot": keys((0, 0), (0.28, -20), (0.5, 0))},
    }, {"mouthOpen": show_at(0)}, {"mouth": hide_at(0)}))
    death_clip(r, 0.3)
    r.write("villan.json")


# --- the dog and the crocodile ---------------------------------------------------


def make_dog():
    r = Rig("Dog")
    feet = -0.275
    leg = 0.16
    r.bone("root", None, (0.05, feet))
    r.bone("body", "root", (0, leg + 0.09))
    r.bone("tail", "body", (-0.3, 0.07))
    r.bone("legBL", "body", (-0.2, -0.07))
    r.bone("legFL", "body", (0.17, -0.07))
    r.bone("legBR", "body", (-0.15, -0.08))
    r.bone("legFR", "body", (0.22, -0.08))
    r.bone("head", "body", (0.3, 0.12))
    r.bone("ear", "head", (-0.06, 0.1))
    r.bone("jaw", "head", (0.04, -0.07))
    face_bones(r, "head", 0.035, 0.0, 0.06)
    r.bones = [b for b in r.bones if b["name"] not in ("browL",)]
    fur, fur_dark, belly = "#8d6e63", "#6d4c41", "#bcaaa4"
    ol, lw = "#00000070", 0.014

    def leg_shapes(c):
        return [rrect([0, -leg / 2 + 0.02], [0.085, leg], 0.04, c, outline=ol, width=lw),
                ellipse([0.02, -leg + 0.02], [0.11, 0.06], c, outline=ol, width=lw)]

    r.slot("tail", poly([(0.02, 0.03), (-0.1, 0.1), (-0.16, 0.16), (-0.14, 0.12), (-0.06, 0.04), (0.02, -0.03)],
                        fur_dark, outline=ol, width=lw))
    r.slot("legBL", *leg_shapes(fur_dark))
    r.slot("legFL", *leg_shapes(fur_dark))
    r.slot("body",
           ellipse([0, 0.0], [0.66, 0.3], gradient=[fur, fur_dark], outline=ol, width=lw),
           ellipse([0.03, -0.07], [0.44, 0.12], belly),
           ellipse([-0.12, 0.05], [0.16, 0.1], "#5d4037aa"),
           ellipse([-0.05, 0.08], [0.3, 0.08], "#ffffff1c"))
    r.slot("legBR", *leg_shapes(fur))
    r.slot("legFR", *leg_shapes(fur))
    r.slot("jaw",
           poly([(-0.05, 0.02), (0.17, 0.0), (0.16, -0.04), (-0.04, -0.045)], "#5d4037", outline=ol, width=lw),
           poly([(0.03, 0.01), (0.05, 0.045), (0.07, 0.01)], "#ffffff"),
           poly([(0.1, 0.008), (0.12, 0.045), (0.14, 0.006)], "#ffffff"))
    spikes = [poly([(x - 0.02, 0.0), (x, 0.05), (x + 0.02, 0.0)], "#cfd8dc", outline="#00000080", width=0.008)
              for x in (-0.08, -0.03, 0.02)]
    r.slot("head",
           # Collar with studs, under the head.
           rrect([-0.05, -0.1], [0.16, 0.07], 0.03, "#c62828", outline="#00000080", width=0.01),
           *[dict(s, pos=[0, -0.12]) for s in spikes],
           ellipse([0.02, 0.0], [0.28, 0.25], gradient=[fur, fur_dark], outline=ol, width=lw),
           # The muzzle, with a snarl: bared top teeth.
           rrect([0.15, -0.03], [0.2, 0.12], 0.05, belly, outline=ol, width=lw),
           ellipse([0.25, 0.0], [0.065, 0.05], "#212121"),
           poly([(0.07, -0.07), (0.25, -0.07), (0.24, -0.09), (0.08, -0.09)], "#5d1a1a"),
           poly([(0.09, -0.07), (0.105, -0.105), (0.12, -0.07)], "#ffffff"),
           poly([(0.19, -0.07), (0.205, -0.105), (0.22, -0.07)], "#ffffff"),
           ellipse([-0.06, 0.06], [0.1, 0.07], "#5d4037aa"))
    r.slot("ear", poly([(-0.04, 0.0), (0.05, 0.0), (-0.02, 0.1), (-0.09, 0.06)], fur_dark, outline=ol, width=lw))
    # One visible eye in profile, a red glint, an angry brow.
    r.slot("eyes", ellipse([0, 0], [0.07, 0.06], "#ffffff", outline="#00000060", width=0.008),
           circle([0.012, -0.004], 0.021, "#b71c1c"), circle([0.012, -0.004], 0.009, "#111111"))
    r.slot("eyesHappy")
    r.slot("eyesDead", line([(-0.03, -0.03), (0.03, 0.03)], 0.02, "#2b1d14"),
           line([(-0.03, 0.03), (0.03, -0.03)], 0.02, "#2b1d14"))
    r.slot("browR", line([(-0.05, 0.03), (0.05, -0.015)], 0.026, "#3e2723"))
    r.bones = [dict(b, pos=[0.06, 0.08]) if b["name"] == "browR" else b for b in r.bones]

    r.clip("Idle", 1.2, True, {
        "body": {"scale": cyc(1.2, [(1, 1), (1.02, 0.97)])},
        "head": {"rot": cyc(1.2, [0, -4]), "pos": cyc(1.2, [(0, 0), (0, -0.01)])},
        "jaw": {"rot": cyc(1.2, [0, -8, 0, -4])},  # growling
        "tail": {"rot": cyc(1.2, [10, -10, 10, -10])},
        "ear": {"rot": cyc(1.2, [0, 6])},
    })
    w = 0.5
    r.clip("walk", w, True, {
        "legFL": {"rot": cyc(w, [28, 0, -28, 0])},
        "legBR": {"rot": cyc(w, [28, 0, -28, 0])},
        "legFR": {"rot": cyc(w, [-28, 0, 28, 0])},
        "legBL": {"rot": cyc(w, [-28, 0, 28, 0])},
        "body": {"pos": cyc(w, [(0, 0), (0, 0.025), (0, 0), (0, 0.025)]), "rot": cyc(w, [-2, 2])},
        "head": {"rot": cyc(w, [-4, 0, -4, 0])},
        "tail": {"rot": cyc(w, [15, -15])},
        "jaw": {"rot": [[0, -10]]},
    })
    a = 0.5
    r.clip("attack", a, False, {
        "body": {"pos": keys((0, 0, 0), (0.14, -0.08, -0.03), (0.26, 0.2, 0.06), (0.36, 0.18, 0.0), (0.5, 0, 0)),
                 "rot": keys((0, 0), (0.14, 8), (0.26, -10), (0.5, 0))},
        "head": {"rot": keys((0, 0), (0.14, 12), (0.26, -6), (0.36, 4), (0.5, 0))},
        "jaw": {"rot": keys((0, 0), (0.14, -10), (0.24, -45), (0.32, 0), (0.4, -20), (0.5, 0))},
        "legFL": {"rot": keys((0, 0), (0.14, -20), (0.26, 45), (0.5, 0))},
        "legFR": {"rot": keys((0, 0), (0.14, -20), (0.26, 40), (0.5, 0))},
        "legBL": {"rot": keys((0, 0), (0.14, 15), (0.26, -35), (0.5, 0))},
        "legBR": {"rot": keys((0, 0), (0.14, 15), (0.26, -35), (0.5, 0))},
        "tail": {"rot": keys((0, 0), (0.26, 30), (0.5, 0))},
        "ear": {"rot": keys((0, 0), (0.14, 20), (0.5, 0))},
    })
    d = 0.8
    r.clip("Death", d, False, merge({
        # A yelp and a leap, then it lands on its back with its legs in the air.
        "root": {"rot": keys((0, 0), (0.14, 10), (0.5, 180), (0.6, 172), (0.7, 180), (0.8, 180)),
                 "pos": keys((0, 0, 0), (0.14, 0, 0.15), (0.5, 0, 0.5), (0.6, 0, 0.53), (0.7, 0, 0.5),
                             (0.8, 0, 0.5))},
        "legFL": {"rot": keys((0, 0), (0.3, 30), (0.8, 20))},
        "legFR": {"rot": keys((0, 0), (0.3, -20), (0.8, -25))},
        "legBL": {"rot": keys((0, 0), (0.3, 25), (0.8, 15))},
        "legBR": {"rot": keys((0, 0), (0.3, -30), (0.8, -20))},
        "jaw": {"rot": keys((0, 0), (0.14, -40), (0.8, -25))},
        "head": {"rot": keys((0, 0), (0.5, -20), (0.8, -20))},
        "tail": {"rot": keys((0, 0), (0.8, -40))},
    }, {"eyes": hide_at(0.1)}, {"eyesDead": show_at(0.1)}))
    r.write("dog.json")


def make_crocodile():
    r = Rig("Crocodile")
    feet = -0.21
    leg = 0.11
    r.bone("root", None, (0, feet))
    r.bone("body", "root", (0, leg + 0.07))
    r.bone("tail", "body", (-0.42, 0.0))
    r.bone("tailTip", "tail", (-0.2, 0.0))
    r.bone("legBL", "body", (-0.3, -0.05))
    r.bone("legFL", "body", (0.22, -0.05))
    r.bone("legBR", "body", (-0.22, -0.06))
    r.bone("legFR", "body", (0.3, -0.06))
    r.bone("head", "body", (0.4, 0.02))
    r.bone("jaw", "head", (0.0, -0.03))
    r.bone("eyes", "head", (0.06, 0.1))
    r.bone("eyesDead", "head", (0.06, 0.1), scale=(HIDE, HIDE))
    # A dark swamp green with a near-black outline, so the crocodile stands
    # out from the bright grass it lies on.
    green, green_dark, belly = "#2e6e4e", "#174330", "#e6d37a"
    ol, lw = "#061a10d0", 0.02

    def leg_shapes(c):
        return [rrect([0, -leg / 2 + 0.02], [0.08, leg], 0.035, c, outline=ol, width=lw),
                ellipse([0.03, -leg + 0.015], [0.12, 0.045], c, outline=ol, width=lw)]

    scutes = [poly([(x - 0.035, 0.0), (x, 0.045), (x + 0.035, 0.0)], green_dark) for x in
              (-0.3, -0.2, -0.1, 0.0, 0.1, 0.2)]
    r.slot("tailTip", poly([(0.02, 0.05), (-0.2, 0.01), (0.02, -0.04)], green_dark, outline=ol, width=lw))
    r.slot("tail", poly([(0.05, 0.085), (-0.22, 0.05), (-0.22, -0.045), (0.05, -0.075)],
                        gradient=[green, green_dark], outline=ol, width=lw),
           *[poly([(x - 0.025, 0.06), (x, 0.095), (x + 0.025, 0.06)], green_dark) for x in (-0.15, -0.05)])
    r.slot("legBL", *leg_shapes(green_dark))
    r.slot("legFL", *leg_shapes(green_dark))
    r.slot("body", *[dict(s, pos=[0, 0.07]) for s in scutes],
           ellipse([0, 0], [0.9, 0.19], gradient=[green, green_dark], outline=ol, width=lw),
           ellipse([0.02, -0.05], [0.74, 0.07], belly),
           *[circle([x, 0.03], 0.022, "#33691e88") for x in (-0.25, -0.12, 0.02, 0.16)])
    r.slot("legBR", *leg_shapes(green))
    r.slot("legFR", *leg_shapes(green))
    teeth_low = [poly([(x - 0.016, 0.0), (x, 0.035), (x + 0.016, 0.0)], "#ffffff") for x in (0.12, 0.2, 0.28, 0.35)]
    r.slot("jaw",
           poly([(-0.02, 0.02), (0.4, 0.0), (0.39, -0.035), (0.0, -0.06)], belly, outline=ol, width=lw),
           *[dict(t, pos=[0, 0.0]) for t in teeth_low])
    teeth_up = [poly([(x - 0.016, 0.0), (x, -0.035), (x + 0.016, 0.0)], "#ffffff") for x in (0.16, 0.24, 0.32, 0.38)]
    r.slot("head",
           *[dict(t, pos=[0, -0.01]) for t in teeth_up],
           poly([(-0.05, 0.1), (0.1, 0.1), (0.42, 0.035), (0.44, -0.01), (-0.04, -0.02)],
                gradient=[green, green_dark], outline=ol, width=lw),
           circle([0.06, 0.1], 0.055, green, outline=ol, width=lw),
           ellipse([0.4, 0.04], [0.04, 0.025], "#1b1b1b"),
           line([(0.05, -0.005), (0.41, -0.005)], 0.012, "#1b3d0c"))
    r.slot("eyes", ellipse([0.005, 0.005], [0.06, 0.05], "#fff176", outline="#00000060", width=0.008),
           ellipse([0.012, 0.005], [0.014, 0.042], "#111111"),
           line([(-0.04, 0.04), (0.04, 0.015)], 0.018, "#1b3d0c"))
    r.slot("eyesDead", line([(-0.028, -0.028), (0.028, 0.028)], 0.018, "#1b1b1b"),
           line([(-0.028, 0.028), (0.028, -0.028)], 0.018, "#1b1b1b"))

    r.clip("Idle", 1.2, True, {
        "body": {"scale": cyc(1.2, [(1, 1), (1.01, 1.04)])},
        "tail": {"rot": cyc(1.2, [4, -4])},
        "tailTip": {"rot": cyc(1.2, [8, -8])},
        "head": {"rot": cyc(1.2, [0, 4])},
        "jaw": {"rot": cyc(1.2, [0, -6])},
    })
    w = 0.5
    r.clip("Walk", w, True, {
        "legFL": {"rot": cyc(w, [30, 0, -30, 0])},
        "legBR": {"rot": cyc(w, [30, 0, -30, 0])},
        "legFR": {"rot": cyc(w, [-30, 0, 30, 0])},
        "legBL": {"rot": cyc(w, [-30, 0, 30, 0])},
        "body": {"rot": cyc(w, [-2, 2]), "pos": cyc(w, [(0, 0), (0, 0.012), (0, 0), (0, 0.012)])},
        "tail": {"rot": cyc(w, [8, -8])},
        "tailTip": {"rot": cyc(w, [12, -12])},
        "head": {"rot": cyc(w, [2, -2])},
        "jaw": {"rot": [[0, -8]]},
    })
    a = 0.5
    r.clip("Attack", a, False, {
        "body": {"pos": keys((0, 0, 0), (0.14, -0.06, 0), (0.26, 0.16, 0.02), (0.36, 0.14, 0), (0.5, 0, 0))},
        "head": {"rot": keys((0, 0), (0.14, 25), (0.26, 20), (0.3, 0), (0.5, 0))},
        "jaw": {"rot": keys((0, 0), (0.14, -30), (0.26, -35), (0.3, 0), (0.5, 0))},
        "tail": {"rot": keys((0, 0), (0.14, 15), (0.3, -15), (0.5, 0))},
        "tailTip": {"rot": keys((0, 0), (0.14, 20), (0.3, -20), (0.5, 0))},
    })
    d = 0.8
    r.clip("Death", d, False, merge({
        # Thrashes, then rolls onto its back, belly up, jaws agape.
        "root": {"rot": keys((0, 0), (0.15, -6), (0.3, 6), (0.6, 180), (0.7, 176), (0.8, 180)),
                 "pos": keys((0, 0, 0), (0.15, 0, 0.05), (0.6, 0, 0.3), (0.7, 0, 0.32), (0.8, 0, 0.3))},
        "jaw": {"rot": keys((0, 0), (0.15, -30), (0.8, -25))},
        "tail": {"rot": keys((0, 0), (0.15, 20), (0.3, -20), (0.8, 5))},
        "legFL": {"rot": keys((0, 0), (0.6, 25), (0.8, 20))},
        "legFR": {"rot": keys((0, 0), (0.6, -25), (0.8, -20))},
        "legBL": {"rot": keys((0, 0), (0.6, 20), (0.8, 15))},
        "legBR": {"rot": keys((0, 0), (0.6, -20), (0.8, -15))},
    }, {"eyes": hide_at(0.1)}, {"eyesDead": show_at(0.1)}))
    r.write("crocodile.json")


# --- the snake ---------------------------------------------------------------------


def make_snake():
    r = Rig("Snake")
    ground = -0.15
    seg = 0.16
    r.bone("root", None, (0, ground + 0.085))
    names = ["s0", "s1", "s2", "s3", "s4", "s5"]
    parent = "root"
    for i, n in enumerate(names):
        r.bone(n, parent, (0 if i == 0 else seg, 0))
        parent = n
    r.bone("neck", "s5", (seg, 0.0))
    r.bone("head", "neck", (0.11, 0.17), rot=-20)
    r.bone("jaw", "head", (0.0, -0.03))
    r.bone("tongue", "head", (0.13, -0.02), scale=(HIDE, HIDE))
    r.bone("eyes", "head", (0.04, 0.05))
    r.bone("eyesDead", "head", (0.04, 0.05), scale=(HIDE, HIDE))
    # Warning colours, never the grass's green.
    green, dark, belly = "#e0a526", "#7b3f12", "#fff3c4"
    ol, lw = "#2a1204d0", 0.016
    widths = [0.09, 0.12, 0.14, 0.155, 0.165, 0.165]
    # Tail to head: each segment is a fat capsule overlapping the next, with a
    # diamond of the back pattern.
    for i, n in enumerate(names):
        w = widths[i]
        r.slot(n, rrect([seg / 2, 0], [seg + w * 0.9, w], w / 2, gradient=[green, dark], outline=ol, width=lw),
               rrect([seg / 2, -w * 0.25], [seg + w * 0.5, w * 0.35], w * 0.17, belly),
               poly([(seg / 2 - 0.03, w * 0.12), (seg / 2, w * 0.38), (seg / 2 + 0.03, w * 0.12),
                     (seg / 2, -w * 0.1)], "#fdd835"))
    r.slot("neck", rrect([0.055, 0.085], [0.16, 0.27], 0.08, gradient=[green, dark], outline=ol, width=lw, rot=60),
           rrect([0.08, 0.07], [0.06, 0.22], 0.03, belly, rot=60))
    r.slot("tongue", line([(0, 0), (0.07, 0), (0.1, 0.02)], 0.014, "#d32f2f"),
           line([(0.07, 0), (0.1, -0.02)], 0.014, "#d32f2f"))
    r.slot("jaw", poly([(-0.06, 0.0), (0.13, -0.005), (0.1, -0.04), (-0.05, -0.045)], belly, outline=ol, width=lw),
           poly([(0.06, -0.005), (0.07, 0.03), (0.08, -0.005)], "#ffffff"))
    r.slot("head",
           poly([(0.035, -0.02), (0.045, -0.075), (0.055, -0.02)], "#ffffff"),
           poly([(0.085, -0.02), (0.095, -0.07), (0.105, -0.02)], "#ffffff"),
           ellipse([0.04, 0.01], [0.32, 0.2], gradient=[green, dark], outline=ol, width=lw),
           poly([(-0.05, 0.06), (0.0, 0.09), (0.05, 0.06), (0.0, 0.03)], "#fdd835"),
           circle([0.13, 0.02], 0.008, "#1b1b1b"))
    r.slot("eyes", circle([0, 0], 0.036, "#ffeb3b", outline="#00000080", width=0.008),
           ellipse([0.006, 0], [0.012, 0.05], "#111111"),
           line([(-0.04, 0.045), (0.04, 0.02)], 0.016, dark))
    r.slot("eyesDead", line([(-0.025, -0.025), (0.025, 0.025)], 0.016, "#1b1b1b"),
           line([(-0.025, 0.025), (0.025, -0.025)], 0.016, "#1b1b1b"))

    i_d = 1.2
    wave = lambda amp, phase: cyc(i_d, [amp * ((k + phase) % 4 in (0,)) - amp * ((k + phase) % 4 == 2)
                                          for k in range(4)])
    idle = {n: {"rot": wave(10 - i, i)} for i, n in enumerate(names)}
    idle["neck"] = {"rot": cyc(i_d, [0, 6, 0, -6])}
    idle["head"] = {"rot": cyc(i_d, [0, -4, 0, 4])}
    idle["tongue"] = {"scale": keys((0, 1, 1), (0.5, 1, 1), (0.56, SHOW, SHOW), (0.7, SHOW * 0.6, SHOW),
                                    (0.8, SHOW, SHOW), (0.86, 1, 1), (i_d, 1, 1))}
    r.clip("idle", i_d, True, idle)
    f = 0.8
    r.clip("FIGHT", f, False, {
        # Rears back in an S, then strikes forward with its mouth wide.
        "s3": {"rot": keys((0, 0), (0.3, 18), (0.45, -6), (0.8, 0))},
        "s4": {"rot": keys((0, 0), (0.3, 28), (0.45, -10), (0.8, 0))},
        "s5": {"rot": keys((0, 0), (0.3, 25), (0.45, -15), (0.8, 0))},
        "neck": {"rot": keys((0, 0), (0.3, -40), (0.45, 10), (0.8, 0)),
                 "pos": keys((0, 0, 0), (0.3, -0.05, 0), (0.45, 0.18, 0.0), (0.6, 0.16, 0), (0.8, 0, 0))},
        "head": {"rot": keys((0, 0), (0.3, 20), (0.45, -15), (0.8, 0))},
        "jaw": {"rot": keys((0, 0), (0.3, -35), (0.45, -50), (0.55, 0), (0.8, 0))},
        "tongue": {"scale": keys((0, 1, 1), (0.2, SHOW, SHOW), (0.45, 1, 1))},
    })
    d = 0.8
    r.clip("Die", d, False, merge({
        # Writhes, then goes limp and flat with its head on the ground.
        "s1": {"rot": keys((0, 0), (0.15, 20), (0.3, -20), (0.6, 4), (0.8, 4))},
        "s2": {"rot": keys((0, 0), (0.15, -25), (0.3, 25), (0.6, -4), (0.8, -4))},
        "s3": {"rot": keys((0, 0), (0.15, 25), (0.3, -25), (0.6, 3), (0.8, 3))},
        "s4": {"rot": keys((0, 0), (0.15, -20), (0.3, 20), (0.6, 0), (0.8, 0))},
        "neck": {"rot": keys((0, 0), (0.15, 30), (0.6, -55), (0.7, -50), (0.8, -55))},
        "head": {"rot": keys((0, 0), (0.6, 80), (0.8, 80)), "pos": keys((0, 0, 0), (0.6, 0.02, -0.06), (0.8, 0.02, -0.06))},
        "jaw": {"rot": keys((0, 0), (0.15, -30), (0.8, -18))},
        "tongue": {"scale": keys((0, 1, 1), (0.3, 1, 1), (0.4, SHOW, SHOW), (0.8, SHOW, SHOW))},
    }, {"eyes": hide_at(0.1)}, {"eyesDead": show_at(0.1)}))
    r.write("snake.json")


def main():
    make_rumo()
    make_lanko()
    make_villan()
    make_dog()
    make_crocodile()
    make_snake()
    make_failed_anim()


# --- the failed-level animation (a rig in canvas units) --------------------------


def make_failed_anim():
    """A sad face that pops up, shakes its head and cries, over a red ribbon."""
    r = Rig("FailedAnim")
    r.bone("root")
    r.bone("ribbon", "root", (0, -150))
    r.bone("face", "root", (0, 40))
    r.bone("browL", "face", (-48, 52))
    r.bone("browR", "face", (48, 52))
    r.bone("tearL", "face", (-52, -8))
    r.bone("tearR", "face", (52, -8))
    r.slot("ribbon",
           poly([(-250, -40), (-300, -70), (-270, 0), (-300, 40), (-230, 40)], "#8e1b1b"),
           poly([(250, -40), (300, -70), (270, 0), (300, 40), (230, 40)], "#8e1b1b"),
           rrect([0, 0], [480, 90], 18, gradient=["#ef5350", "#c62828"], outline="#7f1010", width=6),
           rrect([0, 22], [440, 18], 9, "#ffffff30"))
    r.slot("face",
           circle([0, 0], 118, gradient=["#ffe082", "#ffb300"], outline="#c77800", width=8),
           ellipse([-40, 62], [70, 34], "#ffffff40"),
           ellipse([-44, 14], [34, 44], "#4e342e"), ellipse([44, 14], [34, 44], "#4e342e"),
           circle([-38, 24], 8, "#ffffff"), circle([50, 24], 8, "#ffffff"),
           line([(-44, -62), (-20, -48), (20, -48), (44, -62)], 12, "#4e342e"))
    r.slot("browL", line([(-24, -8), (24, 8)], 10, "#4e342e"))
    r.slot("browR", line([(-24, 8), (24, -8)], 10, "#4e342e"))
    drop = [poly([(0, 16), (-11, -4), (-8, -12), (0, -16), (8, -12), (11, -4)], gradient=["#b3e5fc", "#29b6f6"],
                 outline="#0277bd", width=3)]
    r.slot("tearL", *drop)
    r.slot("tearR", *drop)
    d = 1.0
    tear = lambda t0: {"pos": keys((0, 0, 0), (t0, 0, 0), (t0 + 0.45, 0, -110), (d, 0, -110)),
                       "scale": keys((0, 0.1, 0.1), (t0, 0.1, 0.1), (t0 + 0.1, 1, 1), (t0 + 0.4, 1, 1),
                                     (t0 + 0.45, 0.1, 0.1), (d, 0.1, 0.1))}
    r.clip("Show", d, False, {
        "root": {"scale": keys((0, 0.2, 0.2), (0.14, 1.15, 1.15), (0.24, 0.95, 0.95), (0.32, 1, 1), (d, 1, 1))},
        "face": {"rot": keys((0, 0), (0.3, 0), (0.42, 9), (0.54, -9), (0.66, 7), (0.78, -5), (0.9, 0), (d, 0))},
        "ribbon": {"scale": keys((0, 0.1, 1), (0.04, 0.1, 1), (0.16, 1.08, 1), (0.24, 1, 1), (d, 1, 1))},
        "tearL": tear(0.3),
        "tearR": tear(0.42),
    })
    with open(os.path.join(OUT, "failedanim.json"), "w") as f:
        json.dump(rnd({"kind": "rig", "name": r.name, "bones": r.bones, "slots": r.slots, "skins": {},
                       "clips": r.clips}), f, indent=1)
        f.write("\n")


# Importing this file (the sheep cast shares its builders) writes nothing.
if __name__ == "__main__":
    main()
