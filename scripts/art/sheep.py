#!/usr/bin/env python3
"""Writes the rigs of the sheep family's cast into content/common/rigs/.

The big sheep, the lamb and the animals that threaten them, drawn from vector
shapes on bones like the hero cast (scripts/art/rigs.py, whose builders this
script shares), plus the plant's bullet and the two death marks every
character carries (a hit burst and a rising soul).

The sheep levels clear every track before they set a clip, and the track a
clip is set on chooses its loop flag and its time scale. So every clip here
names its track ("track", or a list where a level plays the clip on two),
and its keys are timed for the speed its track plays at: the lamb dies on a
track that runs 3.5 times as fast, the dog's clips all run at 1.7. Clips
drawn for one-shot playback end in a held pose; loops close on themselves.

Every rig faces +x with its feet on the bottom of its prefab's collider, so a
rig's root bone sits at y = -height / 2 of that collider.

Run from the repository root:  python3 scripts/art/sheep.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rigs  # noqa: E402
from rigs import OUT, Rig, anger_mark, circle, cyc, ellipse, keys, line, merge, poly, rnd, rrect  # noqa: E402

# Features that appear only in some clips hang on bones scaled down to HIDE,
# and a clip scales them by SHOW. The hero cast's 0.02 leaves a faint speck
# where the feature waits; this cast hides some far from the face (a thought
# bubble, steam), so it hides them further.
HIDE = 0.001
SHOW = 1 / HIDE

OL = "#00000066"  # outline of every body part
LW = 0.015


class CastRig(Rig):
    """A rig whose clips say which track the sheep levels play them on."""

    def clip(self, name, duration, track, loop, bones):
        for b in bones:
            assert any(x["name"] == b for x in self.bones), (self.name, name, b)
        self.clips[name] = {"duration": duration, "track": track, "loop": loop, "bones": bones}

    def write(self, filename):
        data = {"kind": "rig", "name": self.name, "bones": self.bones, "slots": self.slots, "clips": self.clips}
        with open(os.path.join(OUT, filename), "w") as f:
            json.dump(rnd(data), f, indent=1)
            f.write("\n")


PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "prefabs")


def write_prefab(name, rig, idle, size, offset=(0, 0), burst_at=None, soul_at=None, children_first=(),
                 body=None, tag=None, marks=True, collider=None):
    """A character as the sheep levels find it: tagged, with a rigid body, a box
    collider fitted to its rig, its rig starting on its idle clip, and the two
    death marks the levels switch on (the hit burst first, the soul second),
    both off."""
    if collider is None:
        collider = {"type": "BoxCollider2D", "size": list(size), "offset": list(offset)}
    comps = [dict({"type": "RigidBody2D", "fixedRotation": True}, **(body or {})),
             dict(collider, friction=0.6, density=1.0),
             {"type": "SkeletonAnimation", "rig": rig, "animationName": idle, "loop": True}]
    children = list(children_first)
    if marks:
        bx, by = burst_at or (offset[0], size[1] / 2 + offset[1] - 0.2)
        sx, sy = soul_at or (offset[0], offset[1])
        children += [
            {"name": "HitBurst", "active": False, "pos": [bx, by, 2],
             "components": [{"type": "SkeletonAnimation", "rig": "HitBurst", "animationName": "pop", "loop": False}]},
            {"name": "Soul", "active": False, "pos": [sx, sy, 2.5],
             "components": [{"type": "SkeletonAnimation", "rig": "Soul", "animationName": "rise", "loop": False}]},
        ]
    obj = {"name": name, "tag": tag or name, "pos": [0, 0, 1], "components": comps}
    if children:
        obj["children"] = children
    os.makedirs(PREFABS, exist_ok=True)
    with open(os.path.join(PREFABS, name + ".json"), "w") as f:
        json.dump(rnd({"kind": "prefab", "name": name, "object": obj}), f, indent=1)
        f.write("\n")


# --- small helpers ------------------------------------------------------------------


def show_at(t):
    return rigs.show_at(t, SHOW)


def hide_at(t):
    return rigs.hide_at(t, HIDE)


def shifted(shapes, dx, dy):
    """Shapes moved away from their bone. A hidden feature still leaves a faint
    speck where its bone is, so features that appear away from the body
    (a thought, steam, spit) hang on a bone inside it and are drawn out
    there; shown, they grow out of the body."""
    out = []
    for sh in shapes:
        p = sh.get("pos", [0, 0])
        out.append(dict(sh, pos=[p[0] + dx, p[1] + dy]))
    return out


def blink(d, at):
    """Eyes shut for a moment at clip time `at` of a loop of length d."""
    return {"scale": keys((0, 1, 1), (at, 1, 1), (at + 0.05, 1, 0.1), (at + 0.11, 1, 1), (d, 1, 1))}


def show_between(t0, t1, d):
    """A hidden feature shown from t0 to t1 of a clip of length d."""
    return {"scale": keys((0, 1, 1), (t0, 1, 1), (t0 + 0.05, SHOW, SHOW), (t1, SHOW, SHOW), (t1 + 0.05, 1, 1),
                          (d, 1, 1))}


def shown(factor=1.0):
    return {"scale": [[0, SHOW * factor, SHOW * factor]]}


def hidden():
    return {"scale": [[0, HIDE, HIDE]]}


def held(*pairs):
    """keys that end on the last value and hold it."""
    return keys(*pairs)


def wool_puff(cx, cy, rx, ry, bump, n, top, bottom, outline=OL, start=0.0):
    """A cloud of wool: bumps round an ellipse, filled over their inner edges."""
    out = []
    for i in range(n):
        a = start + 2 * math.pi * i / n
        x, y = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        out.append(circle([x, y], bump * (1 + 0.12 * math.sin(3 * a)), gradient=[top, bottom], outline=outline,
                          width=LW))
    out.append(ellipse([cx, cy], [rx * 2 + bump * 0.9, ry * 2 + bump * 0.9], gradient=[top, bottom]))
    return out


def curls(cx, cy, rx, ry, n, color, seed=1):
    """Little arcs of curly wool scattered over a fleece."""
    out = []
    for i in range(n):
        a = (i * 2.39996 + seed) % (2 * math.pi)
        rr = math.sqrt((i + 0.5) / n) * 0.8
        x, y = cx + math.cos(a) * rx * rr, cy + math.sin(a) * ry * rr
        # A curl: three quarters of a small circle, open toward the bottom.
        rad = 0.02
        pts = [(x + math.cos(math.radians(t)) * rad, y + math.sin(math.radians(t)) * rad)
               for t in range(-60, 200, 26)]
        out.append(line(pts, 0.011, color))
    return out


def star(n, r_out, r_in, rot=0.0, cx=0.0, cy=0.0):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot) + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def profile_eye(r, head, pos, rad, iris, pupil_slit=False, brow_color="#2b1d14", brow_tilt=0.3, lid=None):
    """One eye in profile, with its closed, dead and brow variants."""
    r.bone("eyes", head, pos)
    r.bone("pupils", "eyes", (rad * 0.25, 0))
    r.bone("eyesHappy", head, pos, scale=(HIDE, HIDE))
    r.bone("eyesDead", head, pos, scale=(HIDE, HIDE))
    r.bone("brows", head, (pos[0], pos[1] + rad * 1.15))
    r.slot("eyes", ellipse([0, 0], [rad * 2, rad * 1.8], "#ffffff", outline="#00000080", width=0.009))
    shapes = [circle([0, 0], rad * 0.62, iris)]
    if pupil_slit:
        shapes.append(ellipse([0, 0], [rad * 0.28, rad * 1.1], "#111111"))
    else:
        shapes.append(circle([0, 0], rad * 0.34, "#111111"))
    shapes.append(circle([rad * 0.18, rad * 0.25], rad * 0.16, "#ffffff"))
    r.slot("pupils", *shapes)
    if lid:
        # A heavy upper lid makes the stare narrow and mean.
        r.slot("eyes", poly([(-rad * 1.1, rad * 0.2), (rad * 1.05, rad * 0.45), (rad * 1.1, rad * 1.0),
                             (-rad * 1.1, rad * 1.0)], lid))
    r.slot("eyesHappy", line([(-rad, -rad * 0.2), (-rad * 0.4, rad * 0.4), (rad * 0.4, rad * 0.4), (rad, -rad * 0.2)],
                             0.02, "#2b1d14"))
    x = rad * 0.8
    r.slot("eyesDead", line([(-x, -x), (x, x)], 0.022, "#2b1d14"), line([(-x, x), (x, -x)], 0.022, "#2b1d14"))
    t = rad * brow_tilt
    r.slot("brows", line([(-rad * 1.1, t * 1.6), (rad * 1.1, -t)], 0.024, brow_color))


# --- the sheep and the lamb -----------------------------------------------------------


def woolly(name, P):
    """A sheep in three-quarter view: a cloud of wool on four thin legs, a face
    turned toward the player, facing +x."""
    r = CastRig(name)
    r.bone("root", None, (0, P["feet"]))
    r.bone("body", "root", (0, P["bodyY"]))
    leg = P["leg"]
    ly = -P["bodyY"] + leg
    for n, x in (("legBL", P["legX"][0] + 0.05), ("legFL", P["legX"][1] + 0.05), ("legBR", P["legX"][0]),
                 ("legFR", P["legX"][1])):
        r.bone(n, "body", (x, ly))
    r.bone("tail", "body", (-P["woolR"][0] - 0.02, 0.06))
    r.bone("head", "body", P["headAt"])
    hr = P["headR"]
    r.bone("earB", "head", (-hr[0] * 0.75, hr[1] * 0.35), rot=195)
    r.bone("earF", "head", (hr[0] * 0.55, hr[1] * 0.55), rot=40)
    r.bone("tuft", "head", (-hr[0] * 0.1, hr[1] * 0.72))
    ex, ey, er = P["eyeX"], P["eyeY"], P["eyeR"]
    r.bone("eyes", "head", (ex, ey))
    r.bone("pupils", "eyes", (0, 0))
    r.bone("eyesHappy", "head", (ex, ey), scale=(HIDE, HIDE))
    r.bone("eyesDead", "head", (ex, ey), scale=(HIDE, HIDE))
    r.bone("browB", "head", (ex - P["eyeDx"], ey + er * 1.45))
    r.bone("browF", "head", (ex + P["eyeDx"], ey + er * 1.45))
    my = P["mouthY"]
    r.bone("blush", "head", (ex, my + 0.03), scale=(HIDE, HIDE))
    r.bone("rage", "head", (0, 0), scale=(HIDE, HIDE))
    r.bone("lids", "eyes", (0, 0), scale=(HIDE, HIDE))
    r.bone("mouth", "head", (ex + 0.01, my))
    r.bone("mouthOpen", "head", (ex + 0.01, my), scale=(HIDE, HIDE))
    r.bone("mouthGrit", "head", (ex + 0.01, my), scale=(HIDE, HIDE))
    r.bone("tongue", "head", (ex + 0.03, my - 0.02), scale=(HIDE, HIDE))
    inside = (0.0, hr[1] * 0.3)  # where features that grow out of the head wait
    anger = shifted(anger_mark(r, "head", inside), hr[0] * 0.55 - inside[0], hr[1] * 1.05 - inside[1])
    r.bones[-1]["scale"] = [HIDE, HIDE]
    steam_at = {"steamB": (-hr[0] * 1.1, hr[1] * 0.5), "steamF": (hr[0] * 1.15, hr[1] * 0.5)}
    for side in steam_at:
        r.bone(side, "head", inside, scale=(HIDE, HIDE))
    if P.get("thought"):
        r.bone("thought", "head", inside, scale=(HIDE, HIDE))
        r.bone("question", "thought", (P["thought"][0] - inside[0], P["thought"][1] - inside[1]))

    wt, wb = P["wool"]
    ft, fb = P["face"]
    hoof = P["hoof"]
    lt, lb = P["legC"]

    def leg_shapes(shade):
        c = lb if shade else lt
        w = P["legW"]
        return [rrect([0, -leg / 2 + 0.02], [w, leg - 0.02], w / 2, c, outline=OL, width=LW),
                rrect([0.01, -leg + 0.03], [w + 0.025, 0.06], 0.02, hoof, outline="#00000088", width=LW)]

    r.slot("legBL", *leg_shapes(True))
    r.slot("legFL", *leg_shapes(True))
    r.slot("tail", *wool_puff(-0.02, 0.0, 0.03, 0.02, 0.055, 4, wt, wb))
    rx, ry = P["woolR"]
    r.slot("legBR", *leg_shapes(False))
    r.slot("legFR", *leg_shapes(False))
    body = wool_puff(0, 0, rx, ry, P["bump"], P["bumps"], wt, wb, start=0.2)
    body += curls(0, 0, rx, ry, 9, P["curl"])
    body.append(ellipse([-rx * 0.3, ry * 0.45], [rx * 0.8, ry * 0.5], "#ffffff55"))
    body += P.get("bodyExtra", [])
    r.slot("body", *body)
    ear_shapes = [ellipse([0.075, 0], [0.16, 0.075], fb, outline=OL, width=LW),
                  ellipse([0.085, 0.0], [0.1, 0.035], P["earIn"])]
    r.slot("earB", *ear_shapes)
    r.slot("earF", *ear_shapes)
    head = [ellipse([0.0, 0.0], [hr[0] * 2, hr[1] * 2], gradient=[ft, fb], outline=OL, width=LW, rot=-18),
            ellipse([P["muzzle"][0], P["muzzle"][1]], P["muzzleSize"], P["muzzleC"], rot=-15),
            ellipse([P["muzzle"][0] + 0.05, P["muzzle"][1] + 0.03], [0.03, 0.02], P["nostril"], rot=-30),
            ellipse([P["muzzle"][0] - 0.0, P["muzzle"][1] + 0.035], [0.025, 0.018], P["nostril"], rot=-20),
            ellipse([-hr[0] * 0.35, hr[1] * 0.35], [hr[0] * 0.7, hr[1] * 0.45], "#ffffff22")]
    head += P.get("headExtra", [])
    r.slot("head", *head)
    r.slot("rage", ellipse([0.0, 0.0], [hr[0] * 2, hr[1] * 2], "#ff1f1f38", rot=-18))
    r.slot("tuft", *wool_puff(0, 0, hr[0] * 0.45, hr[1] * 0.12, P["bump"] * 0.62, 5, wt, wb, start=0.5))
    dx = P["eyeDx"]
    r.slot("eyes", ellipse([-dx, 0], [er * 1.8, er * 2.1], "#ffffff", outline="#00000080", width=0.009),
           ellipse([dx, 0], [er * 1.9, er * 2.2], "#ffffff", outline="#00000080", width=0.009),
           *P.get("lashes", []))
    pupil = P["pupil"]
    r.slot("pupils", circle([-dx + er * 0.3, -er * 0.1], er * 0.58, pupil),
           circle([dx + er * 0.3, -er * 0.1], er * 0.6, pupil),
           circle([-dx + er * 0.48, er * 0.22], er * 0.2, "#ffffff"),
           circle([dx + er * 0.5, er * 0.22], er * 0.21, "#ffffff"))
    arc = lambda cx: [(cx - er, -er * 0.1), (cx - er * 0.5, er * 0.5), (cx + er * 0.5, er * 0.5),
                      (cx + er, -er * 0.1)]
    dark = "#2b1d14"
    r.slot("eyesHappy", line(arc(-dx), 0.02, P["happyC"]), line(arc(dx), 0.02, P["happyC"]))
    x = er * 0.75
    r.slot("eyesDead", *[line(seg, 0.022, P["happyC"]) for cx in (-dx, dx)
                         for seg in ([(cx - x, -x), (cx + x, x)], [(cx - x, x), (cx + x, -x)])])
    brow = P["brow"]
    r.slot("browB", line([(-er, 0), (er, 0.005)], 0.022, brow))
    r.slot("browF", line([(-er, 0.005), (er, 0)], 0.022, brow))
    # Angry lids slant down toward the middle of the face.
    r.slot("lids", poly([(-dx - er * 1.1, er * 1.3), (-dx + er * 1.1, er * 1.3), (-dx + er * 1.1, -er * 0.05),
                         (-dx - er * 1.1, er * 0.75)], ft),
           poly([(dx - er * 1.1, er * 1.35), (dx + er * 1.1, er * 1.35), (dx + er * 1.1, er * 0.8),
                 (dx - er * 1.1, -er * 0.05)], ft),
           line([(-dx - er * 1.1, er * 0.75), (-dx + er * 1.1, -er * 0.05)], 0.02, P["brow"]),
           line([(dx - er * 1.1, -er * 0.05), (dx + er * 1.1, er * 0.8)], 0.02, P["brow"]))
    r.slot("blush", ellipse([-dx - 0.01, 0], [0.08, 0.04], "#ff3b3b99"), ellipse([dx + 0.03, 0], [0.07, 0.04],
                                                                                  "#ff3b3b99"))
    r.slot("mouth", line([(-0.035, 0.008), (0, -0.01), (0.035, 0.01)], 0.016, P["mouthC"]))
    r.slot("mouthOpen", poly([(-0.045, 0.012), (0.045, 0.015), (0.03, -0.025), (0, -0.04), (-0.03, -0.027)],
                             "#7a1f1f", outline="#00000070", width=0.008),
           ellipse([0.0, -0.026], [0.045, 0.02], "#ff8a8a"))
    r.slot("mouthGrit", rrect([0, -0.005], [0.085, 0.04], 0.012, "#ffffff", outline="#5d1010", width=0.01),
           line([(-0.04, -0.005), (0.04, -0.005)], 0.006, "#5d1010"),
           *[line([(x, 0.014), (x, -0.024)], 0.005, "#5d1010") for x in (-0.02, 0.0, 0.02)])
    r.slot("tongue", rrect([0.0, -0.03], [0.04, 0.07], 0.02, "#ff6f8a", outline="#b0304b", width=0.008),
           line([(0, -0.005), (0, -0.045)], 0.005, "#c2445e"))
    r.slot("anger", *anger)
    puff = [circle([0, 0], 0.03, "#ffffff", outline="#78909c", width=0.008),
            circle([0.025, 0.02], 0.025, "#ffffff", outline="#78909c", width=0.008),
            circle([-0.02, 0.025], 0.022, "#ffffff", outline="#78909c", width=0.008)]
    for side, (sx, sy) in steam_at.items():
        r.slot(side, *shifted(puff, sx - inside[0], sy - inside[1]))
    if P.get("thought"):
        cloud = wool_puff(0, 0, 0.11, 0.06, 0.06, 7, "#ffffff", "#eef3ff", outline="#00000055")
        tx, ty = P["thought"][0] - inside[0], P["thought"][1] - inside[1]
        r.slot("thought", *shifted([circle([-0.2, -0.16], 0.022, "#ffffff", outline="#00000055", width=0.01),
                                    circle([-0.14, -0.1], 0.032, "#ffffff", outline="#00000055", width=0.01),
                                    *cloud], tx, ty))
        q = [(-0.035, 0.035), (-0.028, 0.065), (0.0, 0.08), (0.03, 0.066), (0.036, 0.04), (0.018, 0.018),
             (0.0, 0.005), (0.0, -0.022)]
        r.slot("question", line(q, 0.028, "#3949ab"), circle([0, -0.052], 0.017, "#3949ab"))
    return r


SHEEP = dict(
    feet=-0.46, bodyY=0.52, leg=0.37, legX=(-0.25, 0.21), legW=0.075, woolR=(0.38, 0.22), bump=0.1, bumps=15,
    headAt=(0.37, 0.17), headR=(0.155, 0.18), eyeX=0.035, eyeY=0.045, eyeDx=0.048, eyeR=0.043,
    mouthY=-0.125, muzzle=(0.06, -0.075), muzzleSize=[0.2, 0.13], wool=("#ffffff", "#dde2ec"),
    face=("#54545f", "#363640"), legC=("#4a4a55", "#33333c"), hoof="#1e1e24", earIn="#f4a7b9",
    muzzleC="#6a6a76", nostril="#24242a", curl="#c7cdd8", pupil="#1a1a1a", happyC="#ffffff",
    brow="#e8e8f0", mouthC="#f0f0f5", thought=(0.3, 0.42),
)

LAMB = dict(
    feet=-0.415, bodyY=0.44, leg=0.3, legX=(-0.2, 0.17), legW=0.07, woolR=(0.3, 0.18), bump=0.085, bumps=13,
    headAt=(0.32, 0.16), headR=(0.15, 0.165), eyeX=0.03, eyeY=0.035, eyeDx=0.05, eyeR=0.046,
    mouthY=-0.11, muzzle=(0.06, -0.07), muzzleSize=[0.17, 0.11], wool=("#fffdf7", "#f1e6d2"),
    face=("#fbe3d2", "#efc6ad"), legC=("#f3d2bf", "#dcb49d"), hoof="#8d6e63", earIn="#ff9db5",
    muzzleC="#ffd6c9", nostril="#b9776a", curl="#e2d3ba", pupil="#3e2723", happyC="#5d4037",
    brow="#a1887f", mouthC="#8d4a40",
)
# A blue ribbon with a golden bell tells the lamb from the big sheep at a glance.
LAMB["bodyExtra"] = []
LAMB["headExtra"] = [
    rrect([-0.02, -0.15], [0.19, 0.045], 0.02, "#42a5f5", outline="#1565c0", width=0.01, rot=-12),
    circle([0.02, -0.2], 0.032, gradient=["#ffe082", "#ffb300"], outline="#a36a00", width=0.009),
    line([(0.0, -0.205), (0.04, -0.205)], 0.008, "#8a5a00"),
    circle([0.02, -0.222], 0.008, "#6d4400"),
]
LAMB["lashes"] = [line([(0.05 + 0.035, 0.04), (0.05 + 0.06, 0.065)], 0.01, "#3e2723"),
                  line([(0.05 + 0.04, 0.025), (0.05 + 0.07, 0.04)], 0.01, "#3e2723")]


def sheep_die(r, d, fall, lift, head_lift, tongue=True):
    """Struck: a jolt that rears it up, a flop onto its back with stiff legs in
    the air, a bounce, then stillness; cross eyes and a lolling tongue."""
    t1, t2, t3 = fall * 0.18, fall, fall * 1.25
    bones = {
        "root": {"rot": held((0, 0), (t1, -12), (t2, 182), (t3, 176), (t3 * 1.15, 180), (d, 180)),
                 "pos": held((0, 0, 0), (t1, -0.03, 0.1), (t2 * 0.6, 0, lift + 0.2), (t2, 0, lift),
                             (t3, 0, lift + 0.05), (t3 * 1.15, 0, lift), (d, 0, lift))},
        "body": {"scale": held((0, 1, 1), (t2, 1.06, 0.92), (t3, 1, 1), (d, 1, 1))},
        # The head flops over so the dead face lies upright on the ground.
        "head": {"rot": held((0, 0), (t1, 25), (t2, 150), (t3, 140), (d, 145)),
                 "pos": held((0, 0, 0), (t1, 0, 0), (t2, 0.02, -head_lift), (d, 0.02, -head_lift))},
        "legFL": {"rot": held((0, 0), (t1, 30), (t2, 18), (d, 18))},
        "legFR": {"rot": held((0, 0), (t1, 40), (t2, -12), (d, -12))},
        "legBL": {"rot": held((0, 0), (t1, -25), (t2, 15), (d, 15))},
        "legBR": {"rot": held((0, 0), (t1, -35), (t2, -20), (d, -20))},
        "tail": {"rot": held((0, 0), (t2, 40), (d, 40))},
        "earB": {"rot": held((0, 0), (t1, 40), (t2, -30), (d, -30))},
        "earF": {"rot": held((0, 0), (t1, 30), (t2, -40), (d, -40))},
    }
    extra = [{"eyes": hide_at(t1)}, {"eyesDead": show_at(t1)}, {"mouthOpen": show_at(0)}, {"mouth": hide_at(0)}]
    if tongue:
        extra.append({"tongue": show_at(t2)})
    return merge(bones, *extra)


def make_sheep():
    r = woolly("Sheep", SHEEP)
    d = 1.6
    r.clip("1-idle sheep", d, 0, True, {
        "body": {"scale": cyc(d, [(1, 1), (1.02, 1.035)])},
        "head": {"rot": cyc(d, [0, -3, 0, 3]), "pos": cyc(d, [(0, 0), (0, 0.008)])},
        "tail": {"rot": keys((0, 0), (0.2, 25), (0.4, -10), (0.6, 20), (0.8, 0), (d, 0))},
        "earB": {"rot": keys((0, 0), (0.9, 0), (1.0, -18), (1.15, 5), (1.3, 0), (d, 0))},
        "earF": {"rot": cyc(d, [0, 5])},
        "eyes": blink(d, 1.2),
        "mouth": {"scale": keys((0, 1, 1), (0.3, 1.1, 0.6), (0.5, 1, 1), (0.7, 1.1, 0.6), (0.9, 1, 1), (d, 1, 1))},
        "tuft": {"rot": cyc(d, [0, -4])},
    })
    d = 1.4
    r.clip("2-thinking sheep", d, 1, True, merge({
        # Head up, eyes rolled up, a hoof tapping the chin, a thought with a question in it.
        "head": {"rot": cyc(d, [14, 18]), "pos": cyc(d, [(0.0, 0.02), (0.0, 0.03)])},
        "pupils": {"pos": [[0, 0.012, 0.022]]},
        "legFR": {"rot": cyc(d, [18, 30, 18, 30])},
        "body": {"rot": [[0, 4]], "scale": cyc(d, [(1, 1), (1.015, 1.02)])},
        "browB": {"pos": [[0, 0, 0.012]], "rot": [[0, 12]]},
        "browF": {"pos": [[0, 0, 0.016]], "rot": [[0, -8]]},
        "mouth": {"scale": [[0, 0.6, 1]], "pos": [[0, 0.01, 0]]},
        "thought": {"scale": cyc(d, [(SHOW, SHOW), (SHOW * 1.06, SHOW * 1.06)]), "pos": cyc(d, [(0, 0), (0, 0.015)])},
        "question": {"rot": cyc(d, [-8, 8])},
        "tail": {"rot": cyc(d, [0, 10])},
    }))
    d = 0.5
    r.clip("3-angry sheep", d, 2, True, merge({
        # Head down to butt, a stamping hoof, steam from the ears, a temper mark.
        "head": {"rot": cyc(d, [-16, -12]), "pos": cyc(d, [(0.02, -0.03), (0.03, -0.035)])},
        "body": {"pos": cyc(d, [(-0.01, 0), (0.01, -0.01)]), "rot": cyc(d, [-4, -2])},
        "legFR": {"rot": keys((0, 0), (0.12, 35), (0.25, 0), (d, 0))},
        "legBR": {"rot": keys((0, 0), (0.25, 0), (0.37, -30), (d, 0))},
        "tail": {"rot": cyc(d, [20, -20])},
        "browB": {"rot": [[0, -28]], "pos": [[0, 0.004, -0.012]]},
        "browF": {"rot": [[0, 28]], "pos": [[0, -0.004, -0.012]]},
        "anger": {"scale": cyc(d, [(SHOW, SHOW), (SHOW * 1.3, SHOW * 1.3)])},
        "blush": shown(),
        "rage": {"scale": cyc(d, [(SHOW, SHOW), (SHOW * 1.02, SHOW * 1.02)])},
        "lids": shown(),
        "steamB": {"scale": cyc(d, [(SHOW * 0.6, SHOW * 0.6), (SHOW * 1.2, SHOW * 1.2)]),
                   "pos": cyc(d, [(0, 0), (-0.03, 0.04)])},
        "steamF": {"scale": cyc(d, [(SHOW * 1.2, SHOW * 1.2), (SHOW * 0.6, SHOW * 0.6)]),
                   "pos": cyc(d, [(0.03, 0.04), (0, 0)])},
        "earB": {"rot": [[0, 30]]},
        "earF": {"rot": [[0, -20]]},
    }, {"mouthGrit": shown()}, {"mouth": hidden()}))
    d = 0.5
    r.clip("4-running sheep", d, 3, True, merge({
        # A bounding gallop: front legs reach while the hind legs push.
        "legFL": {"rot": cyc(d, [45, -30])},
        "legFR": {"rot": cyc(d, [35, -40])},
        "legBL": {"rot": cyc(d, [-30, 40])},
        "legBR": {"rot": cyc(d, [-40, 30])},
        "body": {"pos": cyc(d, [(0, 0.07), (0, -0.01)]), "rot": cyc(d, [4, -4])},
        "head": {"rot": cyc(d, [-6, 2]), "pos": cyc(d, [(0.02, 0), (0.02, 0.01)])},
        "earB": {"rot": cyc(d, [-35, -25])},
        "earF": {"rot": cyc(d, [-20, -10])},
        "tail": {"rot": cyc(d, [30, 10])},
        "tuft": {"rot": cyc(d, [8, -4])},
    }, {"mouthOpen": shown()}, {"mouth": hidden()}))
    d = 0.7
    r.clip("5-jumping sheep", d, 4, True, merge({
        # Crouch, spring up with legs flung out, land with a squash.
        "root": {"pos": keys((0, 0, 0), (0.1, 0, 0), (0.35, 0, 0.38), (0.6, 0, 0), (d, 0, 0))},
        "body": {"scale": keys((0, 1.08, 0.9), (0.12, 0.95, 1.08), (0.35, 1, 1), (0.6, 1.05, 0.94), (d, 1.08, 0.9)),
                 "rot": keys((0, 0), (0.35, 8), (0.6, 0), (d, 0))},
        "legFL": {"rot": keys((0, 0), (0.12, -10), (0.35, 55), (0.6, 0), (d, 0))},
        "legFR": {"rot": keys((0, 0), (0.12, -10), (0.35, 45), (0.6, 0), (d, 0))},
        "legBL": {"rot": keys((0, 0), (0.12, 10), (0.35, -50), (0.6, 0), (d, 0))},
        "legBR": {"rot": keys((0, 0), (0.12, 10), (0.35, -40), (0.6, 0), (d, 0))},
        "head": {"rot": keys((0, 0), (0.35, 18), (0.6, 5), (d, 0))},
        "earB": {"rot": keys((0, 0), (0.35, -40), (0.6, 10), (d, 0))},
        "earF": {"rot": keys((0, 0), (0.35, 30), (0.6, -5), (d, 0))},
        "tail": {"rot": cyc(d, [-20, 30, -20, 30])},
        "browB": {"pos": [[0, 0, 0.012]]},
        "browF": {"pos": [[0, 0, 0.012]]},
    }, {"eyes": hidden()}, {"eyesHappy": shown()}, {"mouthOpen": shown(1.25)}, {"mouth": hidden()}))
    r.clip("11-die", 2.4, 10, False, sheep_die(r, 2.4, 0.55, 0.8, 0.17))
    r.write("sheep.json")
    write_prefab("Player", "Sheep", "1-idle sheep", (0.96, 0.92), (0.03, 0))


def make_lamb():
    r = woolly("Lamb", LAMB)
    # The lamb's tracks run fast (idle and run at 1.2, the happy jump at 1.5,
    # the death at 3.5): its keys are spread out to match.
    d = 1.8
    r.clip("1-idle", d, 0, True, {
        "body": {"scale": cyc(d, [(1, 1), (1.025, 1.04)])},
        "head": {"rot": keys((0, 0), (0.5, 8), (0.9, 8), (1.3, -2), (d, 0))},
        "tail": {"rot": cyc(d, [0, 30, 0, 30, 0, 30])},
        "earB": {"rot": keys((0, 0), (0.5, -15), (0.9, -15), (1.3, 5), (d, 0))},
        "earF": {"rot": keys((0, 0), (0.5, 10), (0.9, 10), (1.3, 0), (d, 0))},
        "eyes": blink(d, 1.45),
        "legFR": {"rot": keys((0, 0), (0.6, 0), (0.7, 20), (0.8, 0), (d, 0))},
    })
    d = 0.6
    r.clip("2-running", d, 1, True, merge({
        # Little hops, all four legs kicking.
        "legFL": {"rot": cyc(d, [40, -30])},
        "legFR": {"rot": cyc(d, [30, -40])},
        "legBL": {"rot": cyc(d, [-30, 35])},
        "legBR": {"rot": cyc(d, [-40, 25])},
        "body": {"pos": cyc(d, [(0, 0.08), (0, -0.005)]), "rot": cyc(d, [5, -4])},
        "head": {"rot": cyc(d, [-4, 4])},
        "earB": {"rot": cyc(d, [-40, -20])},
        "earF": {"rot": cyc(d, [-25, -5])},
        "tail": {"rot": cyc(d, [35, 5])},
    }, {"mouthOpen": shown()}, {"mouth": hidden()}))
    d = 0.9
    r.clip("3-jumping happy", d, 2, True, merge({
        # Springs straight up on stiff legs, again and again.
        "root": {"pos": keys((0, 0, 0), (0.12, 0, 0), (0.45, 0, 0.34), (0.78, 0, 0), (d, 0, 0))},
        "body": {"scale": keys((0, 1.1, 0.88), (0.14, 0.94, 1.08), (0.45, 1, 1), (0.78, 1.06, 0.93), (d, 1.1, 0.88)),
                 "rot": keys((0, 0), (0.45, -6), (0.78, 0), (d, 0))},
        "legFL": {"rot": keys((0, 0), (0.45, 25), (0.78, 0), (d, 0))},
        "legFR": {"rot": keys((0, 0), (0.45, 15), (0.78, 0), (d, 0))},
        "legBL": {"rot": keys((0, 0), (0.45, -25), (0.78, 0), (d, 0))},
        "legBR": {"rot": keys((0, 0), (0.45, -15), (0.78, 0), (d, 0))},
        "head": {"rot": keys((0, 0), (0.45, 15), (0.78, 0), (d, 0))},
        "earB": {"rot": keys((0, 0), (0.45, -45), (0.78, 10), (d, 0))},
        "earF": {"rot": keys((0, 0), (0.45, 35), (0.78, -5), (d, 0))},
        "tail": {"rot": cyc(d, [-25, 35, -25, 35])},
    }, {"eyes": hidden()}, {"eyesHappy": shown()}, {"mouthOpen": shown(1.2)}, {"mouth": hidden()}))
    r.clip("4-die", 6.0, 3, False, sheep_die(r, 6.0, 2.2, 0.66, 0.15))
    r.write("lamb.json")
    write_prefab("SmallSheep", "Lamb", "1-idle", (0.8, 0.83), (0.03, 0))


# --- four-legged hunters: fox, dog, lion, tiger ---------------------------------------


def hunter(name, P):
    """A four-legged animal in profile facing +x: body, two-part tail, four legs
    with paws (claws on the near front paw, shown when it strikes), a head with
    a jaw that opens, ears, one fierce eye, a tongue for the dying."""
    r = CastRig(name)
    r.bone("root", None, (0, P["feet"]))
    by = P["bodyY"]
    r.bone("body", "root", (0, by))
    tx, ty = P["tailAt"]
    r.bone("tail", "body", (tx, ty), rot=P.get("tailRot", 150))
    r.bone("tail2", "tail", (P["tailLen"], 0), rot=P.get("tail2Rot", -30))
    leg = P["leg"]
    bx, fx = P["legX"]
    ly = -by + leg
    r.bone("legBL", "body", (bx + 0.06, ly + 0.01))
    r.bone("legFL", "body", (fx + 0.05, ly + 0.01))
    r.bone("legBR", "body", (bx, ly))
    r.bone("legFR", "body", (fx, ly))
    r.bone("claws", "legFR", (0.04, -leg + 0.02), scale=(HIDE, HIDE))
    hx, hy = P["headAt"]
    r.bone("head", "body", (hx, hy))
    if P.get("mane"):
        r.bone("mane", "head", (-0.03, 0.0))
    r.bone("jaw", "head", P["jawAt"])
    r.bone("tongue", "jaw", (P["jawLen"] * 0.55, -0.01), scale=(HIDE, HIDE))
    er = P.get("earRot", (10, -5))
    r.bone("earB", "head", P["earAt"][0], rot=er[0])
    r.bone("earF", "head", P["earAt"][1], rot=er[1])
    c = P["colors"]
    fur, dark, paw = c["fur"], c["dark"], c["paw"]

    def leg_shapes(shade):
        col = dark if shade else fur
        w = P["legW"]
        # A fox's legs darken toward the paw.
        fill = {"gradient": [col, P["socks"]]} if P.get("socks") else {"color": col}
        out = [rrect([0, -leg / 2 + 0.02], [w, leg], w / 2, outline=OL, width=LW, **fill),
               ellipse([0.025, -leg + 0.03], [w + 0.05, 0.065], paw if not shade else c.get("pawB", paw),
                       outline=OL, width=LW)]
        if not shade:
            out += [line([(x, -leg + 0.01), (x + 0.004, -leg + 0.04)], 0.008, "#00000050") for x in (0.02, 0.045)]
        out += P.get("legExtra", lambda sh: [])(shade)
        return out

    r.slot("tail2", *P["tail2Shapes"])
    r.slot("tail", *P["tailShapes"])
    r.slot("legBL", *leg_shapes(True))
    r.slot("legFL", *leg_shapes(True))
    r.slot("body", *P["bodyShapes"])
    r.slot("legBR", *leg_shapes(False))
    r.slot("legFR", *leg_shapes(False))
    r.slot("claws", *[poly([(x - 0.012, 0.0), (x + 0.03, -0.012), (x, -0.05 + abs(x) * 0.2)], "#fafafa",
                           outline="#00000088", width=0.007) for x in (-0.02, 0.01, 0.04)])
    if P.get("mane"):
        r.slot("mane", *P["mane"])
    r.slot("earB", *P["earShapes"](True))
    r.slot("jaw", *P["jawShapes"])
    r.slot("tongue", rrect([0.0, -0.03], [0.05, 0.08], 0.025, "#ff6f8a", outline="#b0304b", width=0.008),
           line([(0, -0.005), (0, -0.05)], 0.005, "#c2445e"))
    r.slot("head", *P["headShapes"])
    r.slot("earF", *P["earShapes"](False))
    profile_eye(r, "head", P["eyeAt"], P["eyeR"], c["iris"], pupil_slit=P.get("slit", False),
                brow_color=c["brow"], brow_tilt=0.35, lid=P.get("lid"))
    return r


def idle_clip(d, blink_at, tail=12, breathe=0.03, head=3):
    return {
        "body": {"scale": cyc(d, [(1, 1), (1.01, 1 + breathe)])},
        "head": {"rot": cyc(d, [0, head, 0, -head * 0.5])},
        "tail": {"rot": cyc(d, [tail, -tail])},
        "tail2": {"rot": cyc(d, [-tail, tail])},
        "earB": {"rot": keys((0, 0), (d * 0.55, 0), (d * 0.6, -14), (d * 0.68, 4), (d * 0.75, 0), (d, 0))},
        "jaw": {"rot": cyc(d, [0, -4])},
        "eyes": blink(d, blink_at),
    }


def walk_clip(d, swing=26, bob=0.025, low=0.0):
    return {
        "legFL": {"rot": cyc(d, [swing, 0, -swing, 0])},
        "legBR": {"rot": cyc(d, [swing, 0, -swing, 0])},
        "legFR": {"rot": cyc(d, [-swing, 0, swing, 0])},
        "legBL": {"rot": cyc(d, [-swing, 0, swing, 0])},
        "body": {"pos": cyc(d, [(0, -low), (0, bob - low), (0, -low), (0, bob - low)]), "rot": cyc(d, [-2, 2])},
        "head": {"rot": cyc(d, [-3, 1, -3, 1])},
        "tail": {"rot": cyc(d, [10, -10])},
        "tail2": {"rot": cyc(d, [-10, 10])},
    }


def run_clip(d, reach=50, pitch=6, bob=0.06):
    """A gallop: the front legs reach together while the hind legs drive."""
    return {
        "legFL": {"rot": cyc(d, [reach, -reach * 0.6])},
        "legFR": {"rot": cyc(d, [reach * 0.8, -reach * 0.75])},
        "legBL": {"rot": cyc(d, [-reach * 0.7, reach * 0.7])},
        "legBR": {"rot": cyc(d, [-reach * 0.85, reach * 0.55])},
        "body": {"pos": cyc(d, [(0, bob), (0, -0.01)]), "rot": cyc(d, [pitch, -pitch])},
        "head": {"rot": cyc(d, [-pitch - 4, pitch - 4])},
        "earB": {"rot": [[0, 25]]},
        "earF": {"rot": [[0, 25]]},
        "tail": {"rot": cyc(d, [-20, -30])},
        "tail2": {"rot": cyc(d, [10, 20])},
        "jaw": {"rot": cyc(d, [-14, -22])},
    }


def lunge_clip(d, strike, reach=0.22, rise=0.06, jaw=-42, paws=65):
    """Crouch, then a lunge with jaws wide and the near paw's claws out, then
    back to the stance it started from."""
    c0, s0, s1 = strike * 0.55, strike, strike + (d - strike) * 0.35
    return {
        "body": {"pos": keys((0, 0, 0), (c0, -0.07, -0.05), (s0, reach, rise), (s1, reach * 0.8, 0.02), (d, 0, 0)),
                 "rot": keys((0, 0), (c0, -6), (s0, 8), (s1, 2), (d, 0))},
        "head": {"rot": keys((0, 0), (c0, -10), (s0, 10), (s1, 0), (d, 0))},
        "jaw": {"rot": keys((0, 0), (c0, -6), (s0 - 0.03, jaw), (s0 + 0.06, jaw * 0.9), (s1 + 0.04, -4), (d, 0))},
        "legFL": {"rot": keys((0, 0), (c0, -25), (s0, paws), (s1, 20), (d, 0))},
        "legFR": {"rot": keys((0, 0), (c0, -30), (s0, paws + 15), (s1, 25), (d, 0))},
        "legBL": {"rot": keys((0, 0), (c0, 20), (s0, -40), (s1, -10), (d, 0))},
        "legBR": {"rot": keys((0, 0), (c0, 25), (s0, -45), (s1, -12), (d, 0))},
        "tail": {"rot": keys((0, 0), (c0, 15), (s0, -25), (d, 0))},
        "tail2": {"rot": keys((0, 0), (s0, 25), (d, 0))},
        "earB": {"rot": keys((0, 0), (c0, 30), (s0, 30), (d, 0))},
        "earF": {"rot": keys((0, 0), (c0, 30), (s0, 30), (d, 0))},
        "brows": {"rot": [[0, -14]], "pos": [[0, 0, -0.008]]},
        "claws": {"scale": keys((0, 1, 1), (c0, 1, 1), (c0 + 0.05, SHOW, SHOW), (s1 + 0.05, SHOW, SHOW),
                                (s1 + 0.1, 1, 1), (d, 1, 1))},
        "pupils": {"scale": keys((0, 1, 1), (s0, 0.75, 0.75), (d, 1, 1))},
    }


def flop_clip(d, fall, lift, head_lift=0.08, legs=1.0):
    """Struck dead: a yelp that throws it up, over onto its back, a bounce,
    then legs stiff in the air; the head flops over so the dead face, cross
    eyes and lolling tongue, lies the right way up."""
    t1, t2, t3 = fall * 0.2, fall, fall * 1.25
    return merge({
        "root": {"rot": keys((0, 0), (t1, 12), (t2, 182), (t3, 176), (t3 * 1.12, 180), (d, 180)),
                 "pos": keys((0, 0, 0), (t1, 0, 0.12), (t2 * 0.6, 0, lift + 0.18), (t2, 0, lift), (t3, 0, lift + 0.04),
                             (t3 * 1.12, 0, lift), (d, 0, lift))},
        "head": {"rot": keys((0, 0), (t1, 20), (t2, 150), (t3, 140), (d, 145)),
                 "pos": keys((0, 0, 0), (t1, 0, 0), (t2, 0.02, -head_lift), (d, 0.02, -head_lift))},
        "jaw": {"rot": keys((0, 0), (t1, -35), (t2, -22), (d, -22))},
        "legFL": {"rot": keys((0, 0), (t1, 30 * legs), (t2, 20 * legs), (d, 20 * legs))},
        "legFR": {"rot": keys((0, 0), (t1, -20 * legs), (t2, -15 * legs), (d, -15 * legs))},
        "legBL": {"rot": keys((0, 0), (t1, 25 * legs), (t2, 18 * legs), (d, 18 * legs))},
        "legBR": {"rot": keys((0, 0), (t1, -30 * legs), (t2, -22 * legs), (d, -22 * legs))},
        "tail": {"rot": keys((0, 0), (t2, -30), (d, -30))},
        "tail2": {"rot": keys((0, 0), (t2, 20), (d, 20))},
        "earB": {"rot": keys((0, 0), (t1, 30), (t2, -20), (d, -20))},
        "earF": {"rot": keys((0, 0), (t1, 30), (t2, -25), (d, -25))},
    }, {"eyes": hide_at(t1)}, {"eyesDead": show_at(t1)}, {"tongue": show_at(t2 * 0.8)})


def make_fox():
    fur, dark, cream = "#f57c00", "#d84315", "#fff3e0"
    P = dict(feet=-0.36, bodyY=0.42, leg=0.27, legX=(-0.2, 0.18), legW=0.07, headAt=(0.3, 0.13),
             tailAt=(-0.28, 0.03), tailLen=0.2, tailRot=165, tail2Rot=-25, jawAt=(0.02, -0.06), jawLen=0.2,
             earAt=((-0.05, 0.09), (0.01, 0.1)), eyeAt=(0.06, 0.035), eyeR=0.034, slit=True, lid=fur,
             socks="#3e2723",
             colors=dict(fur=fur, dark=dark, paw="#3e2723", pawB="#2d1d18", iris="#ffca28", brow="#4e1b05"))
    P["bodyShapes"] = [
        ellipse([0, 0], [0.6, 0.27], gradient=[fur, dark], outline=OL, width=LW, rot=4),
        ellipse([0.12, -0.05], [0.3, 0.14], cream, rot=12),
        ellipse([0.22, -0.03], [0.14, 0.16], cream, rot=-20),
        ellipse([-0.08, 0.07], [0.34, 0.08], "#ffffff30"),
    ]
    # A big bushy brush, white at the tip: the fox's mark.
    P["tailShapes"] = [ellipse([0.11, 0.0], [0.28, 0.15], gradient=[fur, dark], outline=OL, width=LW)]
    P["tail2Shapes"] = [ellipse([0.08, 0.0], [0.22, 0.16], gradient=[fur, dark], outline=OL, width=LW),
                        poly([(0.09, 0.075), (0.15, 0.06), (0.19, 0.0), (0.15, -0.06), (0.09, -0.075),
                              (0.12, 0.0)], cream),
                        ellipse([0.15, 0.0], [0.1, 0.12], cream)]
    P["headShapes"] = [
        # Upper fangs under the lip: sly and sharp.
        poly([(0.1, -0.055), (0.112, -0.09), (0.124, -0.055)], "#ffffff", outline="#00000060", width=0.006),
        poly([(0.17, -0.055), (0.18, -0.083), (0.19, -0.055)], "#ffffff", outline="#00000060", width=0.006),
        poly([(-0.11, 0.04), (-0.06, 0.1), (0.04, 0.1), (0.1, 0.05), (0.24, -0.0), (0.26, -0.035), (0.2, -0.06),
              (0.04, -0.06), (-0.08, -0.07), (-0.13, -0.02)], gradient=[fur, dark], outline=OL, width=LW),
        poly([(-0.1, -0.03), (0.0, -0.0), (0.08, -0.02), (0.2, -0.04), (0.24, -0.05), (0.18, -0.06), (0.04, -0.06),
              (-0.08, -0.07)], cream),
        ellipse([0.25, -0.025], [0.05, 0.04], "#1b1b1b"),
        ellipse([0.245, -0.015], [0.015, 0.01], "#ffffff88"),
    ]
    P["jawShapes"] = [poly([(-0.06, 0.02), (0.2, -0.01), (0.19, -0.035), (0.0, -0.05), (-0.07, -0.02)], cream,
                           outline=OL, width=LW),
                      poly([(-0.04, 0.015), (0.18, -0.008), (0.1, 0.004)], "#8e1c1c"),
                      poly([(0.14, -0.006), (0.15, 0.02), (0.16, -0.008)], "#ffffff")]

    def ears(back):
        col = "#e65100" if back else fur
        return [poly([(-0.05, 0.0), (0.05, 0.0), (0.0, 0.15)], col, outline=OL, width=LW),
                poly([(-0.025, 0.01), (0.025, 0.01), (0.0, 0.1)], "#ffccbc" if not back else "#bf360c"),
                poly([(-0.015, 0.11), (0.015, 0.11), (0.0, 0.15)], "#3e2723")]
    P["earShapes"] = ears
    r = hunter("Fox", P)
    d = 1.6
    r.clip("ideal", d, 6, True, merge(idle_clip(d, 1.05, tail=14), {
        # Sly: the tail curls and the tongue licks the chops.
        "tongue": show_between(0.5, 0.75, d),
        "jaw": {"rot": keys((0, 0), (0.45, 0), (0.5, -10), (0.75, -10), (0.8, 0), (d, 0))},
        "brows": {"rot": [[0, -8]]},
    }))
    d = 0.6
    r.clip("angry Walk", d, 4, True, merge(walk_clip(d, swing=30, bob=0.02, low=0.04), {
        # Stalking low, head down, teeth bared.
        "head": {"rot": cyc(d, [-12, -8, -12, -8]), "pos": [[0, 0.02, -0.04]]},
        "jaw": {"rot": cyc(d, [-18, -12])},
        "earB": {"rot": [[0, 28]]},
        "earF": {"rot": [[0, 28]]},
        "brows": {"rot": [[0, -16]], "pos": [[0, 0, -0.008]]},
        "tail": {"rot": cyc(d, [-25, -15])},
    }))
    r.clip("attack", 0.8, 5, False, lunge_clip(0.8, 0.38, reach=0.25, rise=0.1, jaw=-52))
    r.clip("FOX DIE", 2.0, [1, 5], False, flop_clip(2.0, 0.6, 0.62, head_lift=0.1))
    r.write("fox.json")
    write_prefab("Fox", "Fox", "ideal", (0.72, 0.72), (0.04, 0))


def make_dog():
    fur, dark, light = "#78909c", "#455a64", "#cfd8dc"
    P = dict(feet=-0.4, bodyY=0.46, leg=0.3, legX=(-0.22, 0.2), legW=0.085, headAt=(0.32, 0.16),
             tailAt=(-0.3, 0.06), tailLen=0.14, tailRot=140, tail2Rot=-20, jawAt=(0.04, -0.075), jawLen=0.2,
             earAt=((-0.06, 0.1), (0.0, 0.11)), earRot=(25, 15), eyeAt=(0.07, 0.04), eyeR=0.036, lid="#607d8b",
             colors=dict(fur=fur, dark=dark, paw="#eceff1", pawB="#b0bec5", iris="#fdd835", brow="#263238"))
    # Shaggy: a ragged back line of tufts over a lean body.
    P["bodyShapes"] = [
        poly([(-0.3, 0.06), (-0.26, 0.14), (-0.2, 0.11), (-0.14, 0.17), (-0.08, 0.12), (-0.02, 0.17), (0.04, 0.12),
              (0.1, 0.17), (0.16, 0.12), (0.24, 0.15), (0.3, 0.06), (0.32, -0.04), (0.2, -0.12), (0.0, -0.1),
              (-0.18, -0.12), (-0.31, -0.05)], gradient=[fur, dark], outline=OL, width=LW),
        poly([(0.02, -0.1), (0.12, -0.06), (0.26, -0.08), (0.22, -0.12), (0.1, -0.13)], light),
        line([(-0.2, 0.05), (-0.12, 0.02)], 0.012, "#37474f90"),
        line([(-0.05, 0.06), (0.03, 0.03)], 0.012, "#37474f90"),
        # A scar across the flank.
        line([(-0.14, -0.02), (-0.06, -0.06)], 0.014, "#b0bec5"),
    ]
    P["tailShapes"] = [poly([(0.0, 0.04), (0.15, 0.05), (0.17, 0.0), (0.14, -0.04), (0.0, -0.035)], dark,
                            outline=OL, width=LW)]
    P["tail2Shapes"] = [poly([(-0.02, 0.04), (0.1, 0.06), (0.16, 0.03), (0.12, 0.0), (0.16, -0.02), (0.05, -0.04),
                              (-0.02, -0.035)], dark, outline=OL, width=LW)]
    studs = [poly([(x - 0.018, 0.0), (x, 0.04), (x + 0.018, 0.0)], "#eceff1", outline="#00000090", width=0.007)
             for x in (-0.08, -0.03, 0.02)]
    P["headShapes"] = [
        # A black spiked collar under the head.
        rrect([-0.04, -0.11], [0.17, 0.07], 0.03, "#212121", outline="#000000", width=0.01, rot=-10),
        *[dict(t, pos=[0, -0.13]) for t in studs],
        poly([(0.12, -0.07), (0.135, -0.115), (0.15, -0.07)], "#ffffff", outline="#00000060", width=0.006),
        poly([(0.2, -0.07), (0.212, -0.105), (0.224, -0.07)], "#ffffff", outline="#00000060", width=0.006),
        poly([(-0.12, 0.02), (-0.09, 0.1), (0.0, 0.13), (0.1, 0.09), (0.16, 0.05), (0.27, 0.03), (0.29, -0.03),
              (0.26, -0.075), (0.06, -0.08), (-0.08, -0.09), (-0.13, -0.04)], gradient=[fur, dark], outline=OL,
             width=LW),
        poly([(0.08, -0.0), (0.27, 0.0), (0.28, -0.05), (0.25, -0.075), (0.08, -0.07)], light),
        ellipse([0.28, 0.0], [0.065, 0.05], "#1b1b1b"),
        ellipse([0.275, 0.012], [0.02, 0.012], "#ffffff88"),
        line([(0.03, 0.1), (0.09, 0.07)], 0.014, "#37474f"),
    ]
    P["jawShapes"] = [poly([(-0.06, 0.02), (0.2, 0.0), (0.19, -0.035), (0.0, -0.055), (-0.07, -0.02)], light,
                           outline=OL, width=LW),
                      poly([(-0.04, 0.015), (0.18, 0.0), (0.1, 0.01)], "#8e1c1c"),
                      poly([(0.05, 0.005), (0.065, 0.04), (0.08, 0.004)], "#ffffff"),
                      poly([(0.14, 0.002), (0.155, 0.035), (0.17, 0.001)], "#ffffff")]

    def ears(back):
        return [poly([(-0.05, 0.0), (0.05, 0.0), (0.03, 0.12), (0.0, 0.15)], "#37474f" if back else "#546e7a",
                     outline=OL, width=LW)]
    P["earShapes"] = ears
    r = hunter("SheepDog", P)
    r.bone("drool", "jaw", (0.12, -0.01), scale=(HIDE, HIDE))
    r.slot("drool", *shifted([poly([(-0.012, 0.0), (0.012, 0.0), (0.01, -0.05), (0.0, -0.065), (-0.01, -0.05)],
                                   "#e1f5fecc", outline="#81d4fa", width=0.006)], 0.04, -0.02))
    # Every clip of this dog plays at 1.7 times its speed: keys are spread out.
    d = 2.4
    r.clip("ideal", d, 5, True, merge(idle_clip(d, 1.7, tail=20, head=5), {
        "head": {"rot": keys((0, 0), (0.4, -12), (0.6, -8), (0.8, -12), (1.1, 0), (d, 0))},  # sniffing
        "brows": {"rot": [[0, -10]]},
    }))
    d = 0.7
    r.clip("run", d, [4, 6], True, merge(run_clip(d, reach=55, pitch=7), {
        "brows": {"rot": [[0, -16]]},
        "drool": {"scale": cyc(d, [(SHOW, SHOW), (SHOW * 0.8, SHOW * 1.3)])},
    }))
    r.clip("Attack", 1.1, 0, False, merge(lunge_clip(1.1, 0.5, reach=0.24, rise=0.08, jaw=-48, paws=55), {
        # A second snap once it has hold.
        "jaw": {"rot": keys((0, 0), (0.28, -6), (0.47, -48), (0.56, -5), (0.66, -45), (0.76, -4), (1.1, 0))},
    }))
    d = 2.0
    r.clip("hungry", d, 4, True, {
        # Waits for food: nose up toward it, licking its chops, drooling,
        # pawing the ground, tail wagging hard.
        "head": {"rot": cyc(d, [12, 16, 12, 8])},
        "jaw": {"rot": keys((0, -6), (0.3, -16), (0.7, -16), (0.9, -6), (1.3, -12), (1.5, -6), (d, -6))},
        "tongue": show_between(0.3, 0.8, d),
        "drool": {"scale": keys((0, SHOW * 0.3, SHOW * 0.3), (1.2, SHOW, SHOW * 1.4), (1.8, SHOW, SHOW * 1.7),
                                (1.95, SHOW * 0.3, SHOW * 0.3), (d, SHOW * 0.3, SHOW * 0.3))},
        "legFR": {"rot": keys((0, 0), (0.9, 0), (1.05, 35), (1.2, -5), (1.35, 35), (1.5, 0), (d, 0))},
        "body": {"rot": [[0, 5]], "scale": cyc(d, [(1, 1), (1.02, 1.03)])},
        "tail": {"rot": cyc(d, [-20, 25, -20, 25, -20, 25, -20, 25])},
        "tail2": {"rot": cyc(d, [10, -10, 10, -10, 10, -10, 10, -10])},
        "earB": {"rot": [[0, -15]]},
        "earF": {"rot": [[0, -12]]},
        "pupils": {"scale": cyc(d, [(1.25, 1.25), (1.35, 1.35)]), "pos": [[0, 0.004, 0.008]]},
    })
    r.clip("Die", 2.4, 1, False, flop_clip(2.4, 0.9, 0.7, head_lift=0.1))
    r.write("sheepdog.json")
    write_prefab("Dog", "SheepDog", "ideal", (0.82, 0.8), (0.04, 0))


def big_cat(name, P, stripes=()):
    """A lion or a tiger: heavy body, big paws, round head with a short muzzle."""
    fur, dark, cream = P["colors"]["fur"], P["colors"]["dark"], P["colors"]["belly"]
    P.setdefault("jawAt", (0.03, -0.085))
    P["bodyShapes"] = [
        ellipse([0, 0], [0.7, 0.33], gradient=[fur, dark], outline=OL, width=LW, rot=3),
        ellipse([0.06, -0.09], [0.4, 0.12], cream),
        *stripes,
        ellipse([-0.1, 0.08], [0.38, 0.08], "#ffffff30"),
    ]
    P["tailShapes"] = [rrect([0.1, 0], [0.22, 0.05], 0.025, dark, outline=OL, width=LW)]
    P["headShapes"] = [
        poly([(0.1, -0.07), (0.113, -0.12), (0.126, -0.07)], "#ffffff", outline="#00000060", width=0.006),
        poly([(0.165, -0.07), (0.178, -0.115), (0.19, -0.07)], "#ffffff", outline="#00000060", width=0.006),
        ellipse([0.0, 0.0], [0.3, 0.27], gradient=[fur, dark], outline=OL, width=LW),
        ellipse([0.12, -0.045], [0.16, 0.11], cream, outline="#00000030", width=0.008),
        *P.get("headMarks", []),
        poly([(0.15, 0.0), (0.205, 0.005), (0.19, -0.03)], P["colors"]["nose"], outline="#00000080", width=0.008),
        *[line([(0.13, -0.045 + dy), (0.26, -0.03 + dy * 1.8)], 0.006, "#00000055") for dy in (-0.012, 0.008)],
    ]
    # The jaw carries the inside of the mouth: hidden behind the muzzle while
    # shut, a red roar with fangs when it drops.
    P["jawShapes"] = [poly([(-0.05, 0.06), (0.16, 0.05), (0.17, 0.0), (-0.05, 0.0)], "#8e1c1c"),
                      poly([(0.0, 0.03), (0.12, 0.025), (0.1, 0.0), (0.0, 0.0)], "#e57373"),
                      poly([(-0.06, 0.02), (0.17, 0.0), (0.16, -0.04), (0.0, -0.06), (-0.07, -0.02)], cream,
                           outline=OL, width=LW),
                      poly([(0.1, 0.003), (0.115, 0.045), (0.13, 0.002)], "#ffffff", outline="#00000060",
                           width=0.005),
                      poly([(0.035, 0.003), (0.05, 0.035), (0.065, 0.002)], "#ffffff", outline="#00000060",
                           width=0.005)]

    def ears(back):
        return [circle([0, 0.03], 0.05, dark if back else fur, outline=OL, width=LW),
                circle([0, 0.025], 0.025, "#00000040" if back else "#ffccbc")]
    P["earShapes"] = ears
    return hunter(name, P)


def make_lion():
    fur, dark = "#fbc02d", "#e69500"
    mane_c = ["#a0521a", "#6d3510"]
    P = dict(feet=-0.42, bodyY=0.48, leg=0.31, legX=(-0.24, 0.21), legW=0.1, headAt=(0.34, 0.17),
             tailAt=(-0.33, 0.05), tailLen=0.2, tailRot=200, tail2Rot=50, earAt=((-0.06, 0.12), (0.02, 0.13)),
             eyeAt=(0.07, 0.045), eyeR=0.034, jawLen=0.17, lid=fur, mane=True,
             colors=dict(fur=fur, dark=dark, belly="#fff3c4", paw=fur, pawB=dark, iris="#ff8f00", brow="#5d2f0c",
                         nose="#8d4a2a"))
    tuft = wool_puff(0.2, 0.0, 0.03, 0.02, 0.045, 5, mane_c[0], mane_c[1])
    P["tail2Shapes"] = [rrect([0.1, 0], [0.2, 0.045], 0.022, dark, outline=OL, width=LW)] + tuft
    # A thick shaggy mane: a ring of dark tufts with a lighter ring inside.
    outer = [circle([math.cos(math.radians(i * 30 + 10)) * 0.19, math.sin(math.radians(i * 30 + 10)) * 0.2],
                    0.085, gradient=mane_c, outline=OL, width=LW) for i in range(12)]
    inner = [circle([math.cos(math.radians(i * 36)) * 0.13, math.sin(math.radians(i * 36)) * 0.135], 0.07,
                    gradient=["#c0692a", "#8d4316"]) for i in range(10)]
    P["mane"] = outer + [circle([0, 0], 0.2, gradient=mane_c)] + inner
    r = big_cat("Lion", P)
    # The lion's tracks run at 1.2.
    d = 1.9
    r.clip("ideal", d, 5, True, merge(idle_clip(d, 1.3, tail=10, head=3), {
        "mane": {"scale": cyc(d, [(1, 1), (1.04, 1.04)])},
        "brows": {"rot": [[0, -10]]},
    }))
    d = 0.9
    r.clip("Walk", d, 2, True, merge(walk_clip(d, swing=24, bob=0.02), {
        "mane": {"rot": cyc(d, [-3, 3])},
        "brows": {"rot": [[0, -12]]},
        "jaw": {"rot": [[0, -8]]},
    }))
    d = 1.0
    r.clip("attack", d, 3, False, {
        # Rears up on its hind legs, roars and swipes a clawed paw down.
        "root": {"rot": keys((0, 0), (0.25, 22), (0.45, 12), (0.6, -4), (d, 0)),
                 "pos": keys((0, 0, 0), (0.25, -0.05, 0.0), (0.45, 0.1, 0.02), (0.6, 0.18, 0), (d, 0, 0))},
        "legFR": {"rot": keys((0, 0), (0.25, 120), (0.45, 140), (0.6, 30), (0.75, 10), (d, 0))},
        "legFL": {"rot": keys((0, 0), (0.25, 80), (0.45, 90), (0.6, 20), (d, 0))},
        "legBL": {"rot": keys((0, 0), (0.25, -20), (0.6, 0), (d, 0))},
        "legBR": {"rot": keys((0, 0), (0.25, -25), (0.6, 5), (d, 0))},
        "head": {"rot": keys((0, 0), (0.25, -10), (0.45, 6), (0.6, -14), (d, 0))},
        "jaw": {"rot": keys((0, 0), (0.2, -45), (0.6, -50), (0.8, -10), (d, 0))},
        "mane": {"scale": keys((0, 1, 1), (0.25, 1.12, 1.12), (0.6, 1.15, 1.15), (d, 1, 1))},
        "tail": {"rot": keys((0, 0), (0.3, -30), (0.6, 20), (d, 0))},
        "brows": {"rot": [[0, -18]], "pos": [[0, 0, -0.008]]},
        "claws": {"scale": keys((0, 1, 1), (0.15, 1, 1), (0.2, SHOW, SHOW), (0.8, SHOW, SHOW), (0.85, 1, 1),
                                (d, 1, 1))},
        "earB": {"rot": [[0, 20]]},
    })
    r.clip("die", 2.4, 4, False, flop_clip(2.4, 0.7, 0.78, head_lift=0.14))
    r.write("lion.json")
    write_prefab("Lion", "Lion", "ideal", (0.86, 0.84), (0.05, 0))


def make_tiger():
    fur, dark, cream = "#ff8f00", "#e65100", "#fffde7"
    ink = "#1b1b1b"
    stripes = [poly([(x - 0.02, 0.16), (x + 0.03, 0.16), (x + 0.0, 0.02), (x - 0.02, 0.06)], ink)
               for x in (-0.26, -0.15, -0.04, 0.07)]
    stripes += [poly([(x - 0.015, -0.16), (x + 0.025, -0.16), (x + 0.0, -0.06)], ink) for x in (-0.2, -0.09)]
    P = dict(feet=-0.4, bodyY=0.46, leg=0.3, legX=(-0.24, 0.21), legW=0.095, headAt=(0.33, 0.15),
             tailAt=(-0.33, 0.05), tailLen=0.22, tailRot=205, tail2Rot=60, earAt=((-0.07, 0.12), (0.02, 0.13)),
             eyeAt=(0.07, 0.04), eyeR=0.034, jawLen=0.17, lid=fur, slit=True,
             colors=dict(fur=fur, dark=dark, belly=cream, paw=fur, pawB=dark, iris="#c0ca33", brow=ink,
                         nose="#e57373"),
             legExtra=lambda shade: [line([(-0.045, -0.12), (0.045, -0.14)], 0.02, ink),
                                     line([(-0.045, -0.2), (0.045, -0.22)], 0.02, ink)])
    P["headMarks"] = [poly([(-0.02, 0.135), (0.01, 0.135), (0.0, 0.08)], ink),
                      poly([(-0.07, 0.12), (-0.045, 0.125), (-0.05, 0.07)], ink),
                      poly([(-0.15, 0.02), (-0.15, -0.01), (-0.09, 0.0)], ink),
                      poly([(-0.14, -0.05), (-0.13, -0.075), (-0.08, -0.05)], ink)]
    P["tail2Shapes"] = [rrect([0.1, 0], [0.2, 0.045], 0.022, dark, outline=OL, width=LW),
                        rrect([0.17, 0], [0.07, 0.05], 0.022, ink),
                        line([(0.06, -0.025), (0.06, 0.025)], 0.02, ink)]
    r = big_cat("Tiger", P, stripes)
    d = 1.6
    r.clip("Ideal", d, 1, True, merge(idle_clip(d, 1.0, tail=14, head=3), {
        # Crouched and watching, the tail tip twitching.
        "body": {"scale": cyc(d, [(1, 1), (1.01, 1.03)])},
        "legFL": {"rot": [[0, 18]]},
        "legFR": {"rot": [[0, 12]]},
        "legBL": {"rot": [[0, -8]]},
        "legBR": {"rot": [[0, -12]]},
        "head": {"rot": cyc(d, [-6, -3])},
        "tail2": {"rot": keys((0, 0), (0.3, 30), (0.5, -10), (0.7, 25), (1.0, 0), (d, 0))},
        "brows": {"rot": [[0, -14]]},
    }))
    d = 1.2
    r.clip("attack", d, 3, False, merge(lunge_clip(d, 0.55, reach=0.3, rise=0.18, jaw=-48, paws=80), {
        "root": {"pos": keys((0, 0, 0), (0.3, 0, 0), (0.55, 0.0, 0.1), (0.75, 0, 0), (d, 0, 0))},
    }))
    r.write("tiger.json")
    write_prefab("Tiger", "Tiger", "Ideal", (0.86, 0.8), (0.05, 0))


# --- the snow man -------------------------------------------------------------------


def make_snowman():
    r = CastRig("SnowMan")
    r.bone("root", None, (0, -0.55))
    r.bone("base", "root", (0, 0.22))
    r.bone("mid", "base", (0.01, 0.3))
    r.bone("armB", "mid", (-0.12, 0.04), rot=150)
    r.bone("armF", "mid", (0.13, 0.05), rot=20)
    r.bone("head", "mid", (0.02, 0.27))
    r.bone("hat", "head", (0.0, 0.12))
    r.bone("mouth", "head", (0.06, -0.045))
    r.bone("mouthOpen", "mouth", (0, 0), scale=(HIDE, HIDE))
    r.bone("nose", "head", (0.06, 0.0))
    r.bone("eyes", "head", (0.05, 0.045))
    r.bone("eyesDead", "head", (0.05, 0.045), scale=(HIDE, HIDE))
    r.bone("brows", "head", (0.05, 0.085))
    snow, shade = "#ffffff", "#c5d6ea"
    ol = "#5a7391aa"

    def ball(rad):
        return [circle([0, 0], rad, gradient=[snow, shade], outline=ol, width=LW),
                ellipse([-rad * 0.35, rad * 0.4], [rad * 0.7, rad * 0.4], "#ffffffaa"),
                *[circle([math.cos(a) * rad * 0.6, math.sin(a) * rad * 0.6 - rad * 0.2], rad * 0.04, "#a9bfd8")
                  for a in (0.5, 2.2, 3.9)]]

    stick = "#5d4037"

    def arm():
        return [line([(0, 0), (0.14, 0.0), (0.26, 0.03)], 0.024, stick),
                line([(0.2, 0.02), (0.26, 0.08)], 0.016, stick), line([(0.22, 0.025), (0.3, 0.0)], 0.016, stick)]

    r.slot("armB", *arm())
    r.slot("base", *ball(0.22))
    r.slot("mid", *ball(0.16), *[circle([0.1, y], 0.018, "#263238") for y in (0.06, -0.01, -0.08)])
    r.slot("head", *ball(0.125),
           # A red scarf, its end flying back.
           rrect([0.0, -0.115], [0.25, 0.06], 0.03, "#e53935", outline="#8e0000", width=0.01),
           poly([(-0.08, -0.12), (-0.16, -0.2), (-0.11, -0.23), (-0.04, -0.14)], "#e53935", outline="#8e0000",
                width=0.01),
           line([(-0.13, -0.205), (-0.1, -0.22)], 0.008, "#ffcdd2"))
    r.slot("hat", rrect([0, 0.0], [0.26, 0.04], 0.015, "#263238", outline="#000000", width=0.01),
           rrect([0, 0.08], [0.17, 0.16], 0.02, gradient=["#37474f", "#212121"], outline="#000000", width=0.01),
           rrect([0, 0.03], [0.17, 0.035], 0.005, "#7b1fa2"))
    r.slot("eyes", circle([-0.035, 0], 0.022, "#212121"), circle([0.035, 0], 0.024, "#212121"),
           circle([-0.028, 0.007], 0.007, "#ff5252"), circle([0.043, 0.007], 0.008, "#ff5252"))
    r.slot("eyesDead", *[line(seg, 0.016, "#212121") for cx in (-0.035, 0.035)
                         for seg in ([(cx - 0.02, -0.02), (cx + 0.02, 0.02)], [(cx - 0.02, 0.02), (cx + 0.02, -0.02)])])
    r.slot("brows", line([(-0.065, 0.018), (-0.01, -0.005)], 0.018, stick),
           line([(0.01, -0.005), (0.07, 0.02)], 0.018, stick))
    r.slot("nose", poly([(0.0, 0.02), (0.15, -0.012), (0.0, -0.02)], gradient=["#ff9800", "#e65100"],
                        outline="#a33d00", width=0.008),
           line([(0.04, 0.012), (0.045, -0.012)], 0.005, "#a33d00"))
    # A jagged coal grin.
    r.slot("mouth", *[circle([x, abs(x) * 0.4], 0.011, "#263238") for x in (-0.05, -0.025, 0.0, 0.025, 0.05)])
    r.slot("mouthOpen", poly([(-0.06, 0.01), (0.06, 0.01), (0.04, -0.04), (0.0, -0.05), (-0.04, -0.04)], "#37474f",
                             outline="#000000", width=0.008),
           *[poly([(x - 0.01, 0.01), (x, -0.012), (x + 0.01, 0.01)], "#e3f2fd") for x in (-0.035, -0.01, 0.015, 0.04)])
    r.slot("armF", *arm())

    d = 1.6
    r.clip("ideal", d, 5, True, {
        "mid": {"rot": cyc(d, [-2, 2])},
        "head": {"rot": cyc(d, [2, -3])},
        "armB": {"rot": cyc(d, [0, 10])},
        "armF": {"rot": keys((0, 0), (0.3, 15), (0.45, 0), (0.6, 15), (0.75, 0), (d, 0))},
        "hat": {"rot": cyc(d, [0, -4])},
        "eyes": blink(d, 1.2),
        "brows": {"rot": cyc(d, [0, -4])},
    })
    d = 0.8
    hop = {"root": {"pos": keys((0, 0, 0), (0.1, 0, 0), (0.3, 0, 0.09), (0.5, 0, 0), (d, 0, 0))},
           "base": {"scale": keys((0, 1.1, 0.88), (0.12, 0.94, 1.06), (0.3, 1, 1), (0.5, 1.1, 0.88),
                                  (d, 1.1, 0.88))}}
    r.clip("Angry Walk", d, 2, True, merge(hop, {
        # Hops forward with its arms waving over its head, roaring.
        "mid": {"rot": cyc(d, [-8, -4])},
        "head": {"rot": cyc(d, [-4, 4])},
        "armB": {"rot": cyc(d, [-60, -90])},
        "armF": {"rot": cyc(d, [70, 40])},
        "hat": {"rot": keys((0, 0), (0.3, 8), (0.5, -4), (d, 0)),
                "pos": keys((0, 0, 0), (0.3, 0, 0.03), (0.5, 0, 0), (d, 0, 0))},
        "brows": {"rot": [[0, -8]]},
    }, {"mouthOpen": shown()}, {"mouth": hidden()}))
    d = 0.9
    r.clip("Attack", d, 3, False, merge({
        # Both arms up, then a body-slam forward with a roar.
        "mid": {"rot": keys((0, 0), (0.3, 12), (0.45, -28), (0.6, -24), (d, 0))},
        "base": {"rot": keys((0, 0), (0.3, 4), (0.45, -8), (d, 0)),
                 "pos": keys((0, 0, 0), (0.3, -0.03, 0), (0.45, 0.08, 0), (d, 0, 0))},
        "head": {"rot": keys((0, 0), (0.3, 10), (0.45, -15), (d, 0))},
        "armB": {"rot": keys((0, 0), (0.3, -110), (0.45, -170), (0.6, -170), (d, 0))},
        "armF": {"rot": keys((0, 0), (0.3, 100), (0.45, -10), (0.6, -15), (d, 0))},
        "hat": {"rot": keys((0, 0), (0.3, 10), (0.5, -20), (d, 0))},
        "brows": {"rot": [[0, -14]]},
    }, {"mouthOpen": {"scale": keys((0, 1, 1), (0.2, 1, 1), (0.26, SHOW * 1.2, SHOW * 1.2),
                                    (0.7, SHOW * 1.2, SHOW * 1.2), (0.76, 1, 1), (d, 1, 1))}}))
    d = 2.4
    # Knocked apart: the head flies off and rolls to a stop on the ground, the
    # hat tumbles off the other way, the middle ball slumps off the base.
    # The paths are laid out in the base's frame; each bone's keys are what
    # puts it there given where its parent is at that moment.
    def arc(a, b, top, u):
        return (a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u + top * 4 * u * (1 - u))

    flight = [i / 10 for i in range(11)]
    times = [0.5 * u for u in flight] + [0.6, 0.7, d]
    mid_rot = [65 * u for u in flight] + [70, 65, 65]
    mid_off = [(-0.16 * u, -0.04 * u) for u in flight] + [(-0.16, -0.04)] * 3
    head_at = [arc((0.03, 0.57), (0.42, -0.095), 0.35, u) for u in flight] + [(0.44, -0.04), (0.45, -0.095)] * 1 \
        + [(0.45, -0.095)]
    head_turn = [-300 * u for u in flight] + [-330, -345, -345]
    hat_at = [arc((0.03, 0.69), (-0.28, -0.09), 0.45, u) for u in flight] + [(-0.28, -0.06), (-0.28, -0.09),
                                                                               (-0.28, -0.09)]
    hat_turn = [90 * u for u in flight] + [85, 90, 90]

    def into(frame_deg, v):
        a_ = math.radians(-frame_deg)
        return (v[0] * math.cos(a_) - v[1] * math.sin(a_), v[0] * math.sin(a_) + v[1] * math.cos(a_))

    mk, hk, hpk, tk, tpk = [], [], [], [], []
    for i, t in enumerate(times):
        mc = (0.01 + mid_off[i][0], 0.3 + mid_off[i][1])
        rel = into(mid_rot[i], (head_at[i][0] - mc[0], head_at[i][1] - mc[1]))
        hpk.append((t, rel[0] - 0.02, rel[1] - 0.27))
        hk.append((t, head_turn[i] - mid_rot[i]))
        mk.append((t, mid_rot[i]))
        hr_ = into(head_turn[i], (hat_at[i][0] - head_at[i][0], hat_at[i][1] - head_at[i][1]))
        tpk.append((t, hr_[0], hr_[1] - 0.12))
        tk.append((t, hat_turn[i] - head_turn[i]))
    r.clip("die", d, 4, False, merge({
        "mid": {"rot": keys(*mk), "pos": keys(*[(t, o[0], o[1]) for t, o in zip(times, mid_off)])},
        "head": {"rot": keys(*hk), "pos": keys(*hpk)},
        "hat": {"rot": keys(*tk), "pos": keys(*tpk)},
        "base": {"scale": keys((0, 1, 1), (0.5, 1.04, 0.96), (d, 1.04, 0.96))},
        "armB": {"rot": keys((0, 0), (0.3, 40), (0.6, 90), (d, 90))},
        "armF": {"rot": keys((0, 0), (0.3, -60), (0.6, -90), (d, -90))},
    }, {"eyes": hide_at(0.1)}, {"eyesDead": show_at(0.1)}, {"mouthOpen": show_at(0.05)}, {"mouth": hide_at(0.05)}))
    r.write("snowman.json")
    write_prefab("SnowMan", "SnowMan", "ideal", (0.5, 1.1), (0.0, 0), burst_at=(0.02, 0.3), soul_at=(0.0, 0.1))


# --- the snake ------------------------------------------------------------------------


def make_snake():
    """A cobra: coils along the ground, neck reared, hood spread."""
    r = CastRig("SheepSnake")
    r.bone("root", None, (0, -0.385))
    seg = 0.15
    names = ["s0", "s1", "s2", "s3", "s4"]
    r.bone("s0", "root", (-0.5, 0.12), rot=-4)
    for i in range(1, 5):
        r.bone(names[i], names[i - 1], (seg, 0), rot=(6, -8, 4, 0)[i - 1])
    r.bone("neck1", "s4", (seg, 0.0), rot=78)
    r.bone("neck2", "neck1", (0.3, 0.0), rot=8)
    r.bone("hood", "neck2", (0.08, 0.0))
    r.bone("head", "neck2", (0.3, 0.0), rot=-86)
    r.bone("jaw", "head", (-0.02, -0.035))
    r.bone("tongue", "head", (0.1, -0.01), scale=(HIDE, HIDE))
    r.bone("eyes", "head", (0.04, 0.035))
    r.bone("pupils", "eyes", (0.004, 0))
    r.bone("eyesDead", "head", (0.04, 0.035), scale=(HIDE, HIDE))
    r.bone("brows", "head", (0.04, 0.065))
    top, low, belly, band = "#9c27b0", "#4a148c", "#ffe082", "#ffca28"
    widths = [0.08, 0.115, 0.14, 0.16, 0.17]
    for i, n in enumerate(names):
        w = widths[i]
        r.slot(n, rrect([seg / 2, 0], [seg + w * 0.9, w], w / 2, gradient=[top, low], outline=OL, width=LW),
               rrect([seg / 2, -w * 0.27], [seg + w * 0.45, w * 0.32], w * 0.16, belly),
               line([(seg * 0.5, w * 0.47), (seg * 0.56, w * 0.02)], 0.022, band))
    # The tail ends in a point.
    r.slot("s0", poly([(0.02, 0.034), (-0.1, 0.0), (0.02, -0.034)], gradient=[top, low], outline=OL, width=LW))
    r.slot("hood",
           ellipse([0.04, 0.0], [0.4, 0.32], gradient=[top, low], outline=OL, width=LW),
           ellipse([0.05, 0.0], [0.28, 0.2], "#ce93d8"),
           # The spectacle mark on the hood.
           ellipse([0.04, 0.05], [0.07, 0.05], "#fff59d", outline="#4a148c", width=0.01),
           ellipse([0.04, -0.05], [0.07, 0.05], "#fff59d", outline="#4a148c", width=0.01))
    neck = [rrect([0.13, 0], [0.33, 0.16], 0.08, gradient=[top, low], outline=OL, width=LW),
            rrect([0.13, -0.05], [0.29, 0.05], 0.025, belly)]
    r.slot("neck1", *neck, line([(0.12, 0.075), (0.14, -0.02)], 0.022, band))
    r.slot("neck2", *neck)
    r.slot("tongue", *shifted([line([(0, 0), (0.08, 0), (0.11, 0.025)], 0.014, "#e53935"),
                               line([(0.08, 0), (0.11, -0.025)], 0.014, "#e53935")], 0.05, -0.02))
    r.slot("jaw", poly([(-0.06, 0.02), (0.12, 0.02), (0.14, -0.01), (-0.04, -0.01)], "#880e4f"),
           poly([(-0.08, 0.0), (0.16, -0.01), (0.13, -0.05), (-0.06, -0.055)], belly, outline=OL, width=LW),
           poly([(0.1, -0.005), (0.11, 0.03), (0.12, -0.005)], "#ffffff"))
    r.slot("head",
           # Two long fangs.
           poly([(0.07, -0.03), (0.08, -0.09), (0.09, -0.03)], "#ffffff", outline="#00000070", width=0.006),
           poly([(0.11, -0.03), (0.118, -0.075), (0.126, -0.03)], "#ffffff", outline="#00000070", width=0.006),
           poly([(-0.1, 0.02), (-0.06, 0.07), (0.04, 0.08), (0.14, 0.05), (0.18, 0.0), (0.16, -0.035), (0.0, -0.045),
                 (-0.1, -0.03)], gradient=[top, low], outline=OL, width=LW),
           ellipse([0.0, 0.055], [0.12, 0.03], "#ffffff26"),
           circle([0.15, 0.015], 0.008, "#1b1b1b"))
    profile_slots = [ellipse([0, 0], [0.07, 0.06], "#ffeb3b", outline="#00000080", width=0.009)]
    r.slot("eyes", *profile_slots)
    r.slot("pupils", ellipse([0, 0], [0.014, 0.05], "#111111"))
    r.slot("eyesDead", line([(-0.025, -0.025), (0.025, 0.025)], 0.018, "#1b1b1b"),
           line([(-0.025, 0.025), (0.025, -0.025)], 0.018, "#1b1b1b"))
    r.slot("brows", line([(-0.045, 0.02), (0.045, -0.012)], 0.022, "#311b92"))

    d = 1.6
    r.clip("idle", d, 2, True, {
        # Sways, hood breathing, the tongue tasting the air.
        "neck1": {"rot": cyc(d, [-6, 6])},
        "neck2": {"rot": cyc(d, [8, -8])},
        "head": {"rot": cyc(d, [-3, 3])},
        "hood": {"scale": cyc(d, [(1, 0.9), (1, 1.0)])},
        "s0": {"rot": cyc(d, [0, 12])},
        "s1": {"rot": cyc(d, [0, -6])},
        "tongue": {"scale": keys((0, 1, 1), (0.5, 1, 1), (0.55, SHOW, SHOW), (0.65, SHOW * 0.6, SHOW),
                                 (0.75, SHOW, SHOW), (0.8, 1, 1), (d, 1, 1))},
        "eyes": blink(d, 1.3),
    })
    d = 0.9
    r.clip("FIGHT", d, 0, False, {
        # Spreads its hood, rears back, strikes with fangs bared.
        "hood": {"scale": keys((0, 1, 0.9), (0.15, 1.15, 1.35), (0.6, 1.15, 1.35), (d, 1, 0.9))},
        "root": {"pos": keys((0, 0, 0), (0.3, -0.05, 0), (0.45, 0.12, 0), (0.6, 0.1, 0), (d, 0, 0))},
        "neck1": {"rot": keys((0, 0), (0.3, 14), (0.45, -18), (0.6, -15), (d, 0))},
        "neck2": {"rot": keys((0, 0), (0.3, 16), (0.45, -10), (0.6, -8), (d, 0))},
        "head": {"rot": keys((0, 0), (0.3, 10), (0.45, 24), (0.6, 20), (d, 0))},
        "jaw": {"rot": keys((0, 0), (0.25, -25), (0.42, -60), (0.55, -52), (0.7, 0), (d, 0))},
        "s4": {"rot": keys((0, 0), (0.3, 10), (0.45, -8), (d, 0))},
        "s3": {"rot": keys((0, 0), (0.3, 6), (0.45, -6), (d, 0))},
        "brows": {"rot": [[0, -10]], "pos": [[0, 0, -0.006]]},
        "tongue": {"scale": keys((0, 1, 1), (0.1, SHOW, SHOW), (0.3, SHOW, SHOW), (0.35, 1, 1), (d, 1, 1))},
    })
    d = 0.6
    wave = {n: {"rot": cyc(d, [(14, -14)[(i % 2)], (-14, 14)[(i % 2)]])} for i, n in enumerate(names)}
    r.clip("running", d, 3, True, merge(wave, {
        # Slithers with its head low and thrust forward.
        "neck1": {"rot": cyc(d, [-34, -28])},
        "neck2": {"rot": cyc(d, [-12, -6])},
        "head": {"rot": cyc(d, [40, 34])},
        "hood": {"scale": [[0, 0.8, 0.7]]},
        "jaw": {"rot": [[0, -10]]},
        "tongue": {"scale": cyc(d, [(SHOW, SHOW), (SHOW * 0.5, SHOW)])},
        "brows": {"rot": [[0, -8]]},
    }))
    r.write("sheepsnake.json")
    write_prefab("Snake", "SheepSnake", "idle", (0.8, 0.77), (0.0, 0), burst_at=(0.1, 0.15), soul_at=(0.0, -0.05))


# --- the biting plant and its bullet -------------------------------------------------------


# Where the bullet waits in the plant's mouth, from the plant's origin.
PLANT_MOUTH = (0.34, 0.3)


def make_plant():
    """A biting plant in a clay pot: a stem, a pair of toothed jaws and two mean
    little eyes, facing +x."""
    r = CastRig("Plant")
    r.bone("root", None, (0, -0.5))
    r.bone("pot", "root")
    r.bone("leafB", "pot", (-0.04, 0.27), rot=168)
    r.bone("leafF", "pot", (0.04, 0.27), rot=12)
    r.bone("stem1", "pot", (0.0, 0.27))
    r.bone("stem2", "stem1", (0.05, 0.22))
    r.bone("head", "stem2", (0.02, 0.26))
    r.bone("jawBot", "head", (-0.1, 0.0))
    r.bone("jawTop", "head", (-0.1, 0.0))
    r.bone("eyes", "jawTop", (0.1, 0.13))
    r.bone("eyesDead", "jawTop", (0.1, 0.13), scale=(HIDE, HIDE))
    r.bone("brows", "jawTop", (0.1, 0.17))
    r.bone("spit", "head", (0.02, 0.0), scale=(HIDE, HIDE))
    clay, clay_d = "#e07b39", "#a0481a"
    green, green_d = "#7cb342", "#33691e"
    red, red_d = "#e53935", "#8e0000"
    r.slot("leafB", ellipse([0.18, 0.0], [0.38, 0.13], gradient=[green, green_d], outline=OL, width=LW),
           line([(0.02, 0.0), (0.34, 0.0)], 0.008, "#c5e1a5"))
    r.slot("stem1", line([(0, 0), (0.03, 0.12), (0.05, 0.23)], 0.075, green_d),
           line([(0, 0), (0.03, 0.12), (0.05, 0.23)], 0.05, green))
    r.slot("stem2", line([(0, 0), (0.0, 0.13), (0.02, 0.27)], 0.07, green_d),
           line([(0, 0), (0.0, 0.13), (0.02, 0.27)], 0.046, green))
    r.slot("pot",
           poly([(-0.2, 0.24), (0.2, 0.24), (0.15, 0.0), (-0.15, 0.0)], gradient=[clay, clay_d], outline=OL,
                width=LW),
           rrect([0, 0.25], [0.46, 0.08], 0.02, gradient=["#f4a06b", clay], outline=OL, width=LW),
           ellipse([-0.08, 0.14], [0.05, 0.14], "#ffffff30"),
           ellipse([0, 0.29], [0.38, 0.04], "#5d4037"))
    r.slot("leafF", ellipse([0.18, 0.0], [0.38, 0.13], gradient=[green, green_d], outline=OL, width=LW),
           line([(0.02, 0.0), (0.34, 0.0)], 0.008, "#c5e1a5"))
    # The open mouth: pink inside, teeth on both jaws.
    r.slot("head", ellipse([0.02, 0.0], [0.2, 0.1], "#f06292"), ellipse([0.0, 0.0], [0.1, 0.06], "#ad1457"))
    bot_teeth = [poly([(x - 0.018, 0.0), (x, 0.045), (x + 0.018, 0.0)], "#ffffff", outline="#00000060", width=0.006)
                 for x in (0.06, 0.12, 0.18, 0.24)]
    r.slot("jawBot", *bot_teeth,
           poly([(0.0, 0.01), (0.3, 0.01), (0.27, -0.06), (0.18, -0.11), (0.06, -0.1), (-0.02, -0.05)],
                gradient=[red, red_d], outline=OL, width=LW),
           *[circle([x, -0.05], 0.015, "#ffcdd2") for x in (0.08, 0.18)])
    top_teeth = [poly([(x - 0.018, 0.0), (x, -0.045), (x + 0.018, 0.0)], "#ffffff", outline="#00000060", width=0.006)
                 for x in (0.09, 0.15, 0.21, 0.27)]
    r.slot("jawTop", *top_teeth,
           poly([(-0.02, 0.02), (0.04, 0.13), (0.16, 0.17), (0.26, 0.12), (0.32, 0.05), (0.32, -0.0), (0.0, -0.005)],
                gradient=[red, red_d], outline=OL, width=LW),
           *[circle([x, y], r_, "#ffcdd2") for x, y, r_ in ((0.05, 0.06, 0.02), (0.2, 0.11, 0.018), (0.26, 0.05,
                                                                                               0.013))],
           ellipse([0.12, 0.12], [0.14, 0.04], "#ffffff30"))
    r.slot("eyes", ellipse([-0.035, 0], [0.05, 0.06], "#ffffff", outline="#00000080", width=0.008),
           ellipse([0.03, 0], [0.05, 0.06], "#ffffff", outline="#00000080", width=0.008),
           circle([-0.028, -0.005], 0.014, "#1b1b1b"), circle([0.037, -0.005], 0.014, "#1b1b1b"))
    r.slot("eyesDead", *[line(seg, 0.014, "#1b1b1b") for cx in (-0.035, 0.03)
                         for seg in ([(cx - 0.017, -0.017), (cx + 0.017, 0.017)],
                                     [(cx - 0.017, 0.017), (cx + 0.017, -0.017)])])
    r.slot("brows", line([(-0.065, 0.018), (-0.01, -0.004)], 0.016, green_d),
           line([(0.0, -0.004), (0.06, 0.018)], 0.016, green_d))
    r.slot("spit", *shifted([poly(star(7, 0.09, 0.045), "#c6ff00aa", outline="#64dd17", width=0.01),
                             circle([0, 0], 0.04, "#f4ff81")], 0.24, 0.0))
    d = 1.6
    r.clip("ideal", d, 0, True, {
        # Sways on its stem, chomping, eyes on its prey.
        "stem1": {"rot": cyc(d, [-4, 4])},
        "stem2": {"rot": cyc(d, [5, -5])},
        "head": {"rot": cyc(d, [-4, 4])},
        "jawTop": {"rot": keys((0, 8), (0.3, 22), (0.5, 2), (0.8, 8), (1.1, 20), (1.3, 2), (d, 8))},
        "jawBot": {"rot": keys((0, -6), (0.3, -18), (0.5, -1), (0.8, -6), (1.1, -16), (1.3, -1), (d, -6))},
        "leafB": {"rot": cyc(d, [0, 8])},
        "leafF": {"rot": cyc(d, [0, -8])},
        "eyes": blink(d, 0.9),
    })
    d = 1.5
    # Played at 2.5 times its speed: the seed leaves the mouth at 0.75 (0.3 s).
    r.clip("shoot", d, 1, False, merge({
        "stem1": {"rot": keys((0, 0), (0.55, 16), (0.75, -18), (0.95, -10), (d, 0))},
        "stem2": {"rot": keys((0, 0), (0.55, 14), (0.75, -20), (0.95, -12), (d, 0))},
        "head": {"rot": keys((0, 0), (0.55, 18), (0.75, -12), (0.95, -6), (d, 0)),
                 "scale": keys((0, 1, 1), (0.55, 1.12, 1.12), (0.72, 0.95, 0.95), (0.9, 1, 1), (d, 1, 1))},
        "jawTop": {"rot": keys((0, 0), (0.55, 0), (0.72, 38), (0.9, 30), (1.1, 4), (d, 0))},
        "jawBot": {"rot": keys((0, 0), (0.55, 0), (0.72, -30), (0.9, -22), (1.1, -2), (d, 0))},
        "leafB": {"rot": keys((0, 0), (0.75, 15), (d, 0))},
        "leafF": {"rot": keys((0, 0), (0.75, -15), (d, 0))},
        "brows": {"rot": [[0, -6]]},
        "spit": {"scale": keys((0, 1, 1), (0.7, 1, 1), (0.76, SHOW, SHOW), (0.9, SHOW * 1.3, SHOW * 1.3),
                               (0.96, 1, 1), (d, 1, 1))},
    }))
    r.write("plant.json")
    bullet = {"prefab": "Bullet", "name": "Bullet", "active": False, "pos": [PLANT_MOUTH[0], PLANT_MOUTH[1], 0.5]}
    write_prefab("Plant", "Plant", "ideal", (0.5, 0.98), (0.0, -0.01), children_first=[bullet], burst_at=(0.08, 0.3),
                 soul_at=(0.05, 0.1))


def make_bullet():
    """The seed the plant spits: a hard green pellet with a streak behind it."""
    r = CastRig("PlantBullet")
    r.bone("root")
    r.bone("trail", "root", (-0.04, 0))
    r.bone("seed", "root")
    r.slot("trail", poly([(0.0, 0.05), (-0.24, 0.015), (-0.26, 0.0), (-0.24, -0.015), (0.0, -0.05)], "#ccff9066"),
           poly([(0.0, 0.03), (-0.15, 0.008), (-0.15, -0.008), (0.0, -0.03)], "#f4ff81aa"))
    r.slot("seed", poly(star(8, 0.07, 0.055, rot=11), "#33691e", outline="#1b5e20", width=0.008),
           circle([0, 0], 0.055, gradient=["#c5e1a5", "#558b2f"], outline="#1b5e20", width=0.01),
           ellipse([-0.015, 0.02], [0.03, 0.018], "#ffffffaa"))
    d = 0.3
    r.clip("fly", d, 0, True, {
        "seed": {"scale": cyc(d, [(1.08, 0.93), (0.95, 1.06)]), "rot": cyc(d, [0, 15, 0, -15])},
        "trail": {"scale": cyc(d, [(1, 1), (1.25, 0.85)])},
    })
    r.write("plantbullet.json")
    write_prefab("Bullet", "PlantBullet", "fly", None, marks=False, body={"bodyType": "kinematic"},
                 collider={"type": "CircleCollider2D", "radius": 0.065})


# --- the scorpion --------------------------------------------------------------------------


def make_scorpion():
    r = CastRig("Scorpion")
    r.bone("root", None, (0, -0.4), scale=(1.45, 1.45))
    r.bone("body", "root", (0, 0.15))
    legs = []
    for side, dx, dy in (("B", 0.03, 0.012), ("F", 0.0, 0.0)):
        for i in range(4):
            n = "leg%s%d" % (side, i)
            r.bone(n, "body", (-0.13 + i * 0.075 + dx, -0.03 + dy))
            legs.append(n)
    r.bone("tail1", "body", (-0.22, 0.03), rot=96)
    for i in range(2, 6):
        r.bone("tail%d" % i, "tail%d" % (i - 1), (0.13, 0), rot=-34 if i < 5 else -50)
    r.bone("sting", "tail5", (0.12, 0), rot=-45)
    for side, y in (("B", 0.02), ("F", -0.01)):
        r.bone("arm" + side, "body", (0.2, y), rot=30)
        r.bone("hand" + side, "arm" + side, (0.15, 0), rot=-45)
        r.bone("finger" + side, "hand" + side, (0.05, 0.025))
    r.bone("eyes", "body", (0.19, 0.07))
    r.bone("eyesDead", "body", (0.19, 0.07), scale=(HIDE, HIDE))
    r.bone("brows", "body", (0.19, 0.1))
    shell, shell_d = "#d9762a", "#7a3108"
    ol = OL

    def leg(shade, i):
        # Each leg bends up at the knee and splays out, the back ones backward.
        c = shell_d if shade else "#b55a1a"
        reach = (-0.13, -0.06, 0.05, 0.11)[i]
        pts = [(0, 0), (reach * 0.5, 0.06), (reach, -0.11)]
        return [line(pts, 0.03 if not shade else 0.026, c), line(pts, 0.008, "#00000040")]

    def claw(shade):
        c = [shell, shell_d] if not shade else [shell_d, "#4e1e04"]
        return [ellipse([0.05, 0.0], [0.14, 0.09], gradient=c, outline=ol, width=LW),
                poly([(0.06, -0.03), (0.17, -0.02), (0.2, 0.0), (0.12, -0.0)], c[1], outline=ol, width=LW)]

    def finger(shade):
        c = shell_d if shade else shell
        return [poly([(-0.02, -0.005), (0.1, 0.01), (0.15, -0.03), (0.1, 0.03), (0.0, 0.03)], c, outline=ol,
                     width=LW)]

    def arm(shade):
        c = shell_d if shade else "#c2651f"
        return [rrect([0.075, 0], [0.17, 0.055], 0.027, c, outline=ol, width=LW)]

    for i, n in enumerate(legs[:4]):
        r.slot(n, *leg(True, i))
    r.slot("armB", *arm(True))
    r.slot("handB", *claw(True))
    r.slot("fingerB", *finger(True))
    for i in range(1, 6):
        w = 0.085 - i * 0.006
        r.slot("tail%d" % i, ellipse([0.065, 0], [0.165, w], gradient=[shell, shell_d], outline=ol, width=LW),
               line([(0.12, w * 0.45), (0.12, -w * 0.45)], 0.008, "#00000040"))
    r.slot("sting", ellipse([0.03, 0], [0.09, 0.07], gradient=[shell, shell_d], outline=ol, width=LW),
           poly([(0.05, 0.02), (0.14, -0.02), (0.06, -0.03)], "#263238", outline="#000000", width=0.008),
           circle([0.145, -0.035], 0.012, "#76ff03"))
    body = [ellipse([0, 0], [0.5, 0.19], gradient=[shell, shell_d], outline=ol, width=LW)]
    body += [line([(x, 0.09), (x + 0.01, -0.08)], 0.01, "#00000038") for x in (-0.12, -0.04, 0.04, 0.12)]
    body += [ellipse([-0.04, 0.05], [0.3, 0.05], "#ffffff30")]
    r.slot("body", *body)
    for i, n in enumerate(legs[4:]):
        r.slot(n, *leg(False, i))
    r.slot("armF", *arm(False))
    r.slot("handF", *claw(False))
    r.slot("fingerF", *finger(False))
    r.slot("eyes", circle([-0.02, 0], 0.022, "#ffffff", outline="#00000080", width=0.007),
           circle([0.025, 0], 0.024, "#ffffff", outline="#00000080", width=0.007),
           circle([-0.014, -0.003], 0.012, "#b71c1c"), circle([0.032, -0.003], 0.013, "#b71c1c"))
    r.slot("eyesDead", *[line(seg, 0.012, "#1b1b1b") for cx in (-0.02, 0.025)
                         for seg in ([(cx - 0.015, -0.015), (cx + 0.015, 0.015)],
                                     [(cx - 0.015, 0.015), (cx + 0.015, -0.015)])])
    r.slot("brows", line([(-0.045, 0.012), (0.0, -0.006)], 0.014, "#3e1200"),
           line([(0.005, -0.006), (0.05, 0.014)], 0.014, "#3e1200"))
    d = 1.4
    idle = {
        "fingerF": {"rot": cyc(d, [0, 25, 0, 25])},
        "fingerB": {"rot": cyc(d, [20, 0, 20, 0])},
        "armF": {"rot": cyc(d, [0, 6])},
        "armB": {"rot": cyc(d, [4, -4])},
        "tail1": {"rot": cyc(d, [0, 5])},
        "tail3": {"rot": cyc(d, [0, -5])},
        "sting": {"rot": cyc(d, [0, 12])},
        "body": {"pos": cyc(d, [(0, 0), (0, 0.008)])},
        "eyes": blink(d, 1.0),
    }
    for i, n in enumerate(legs):
        idle[n] = {"rot": cyc(d, [0, 6 if i % 2 else -6])}
    r.clip("Idle", d, 1, True, idle)
    d = 1.2
    # Played at 1.5 times its speed: the sting lands at 0.6 (0.4 s).
    r.clip("attack", d, 3, False, {
        "body": {"pos": keys((0, 0, 0), (0.4, -0.05, 0.0), (0.6, 0.1, 0.0), (0.8, 0.06, 0), (d, 0, 0))},
        "tail1": {"rot": keys((0, 0), (0.4, 18), (0.6, -20), (0.8, -15), (d, 0))},
        "tail2": {"rot": keys((0, 0), (0.4, 10), (0.6, -15), (0.8, -10), (d, 0))},
        "tail3": {"rot": keys((0, 0), (0.4, 10), (0.6, -12), (0.8, -8), (d, 0))},
        "tail4": {"rot": keys((0, 0), (0.4, 12), (0.6, -14), (0.8, -10), (d, 0))},
        "tail5": {"rot": keys((0, 0), (0.4, 10), (0.6, -20), (0.8, -14), (d, 0))},
        "sting": {"rot": keys((0, 0), (0.4, 20), (0.6, -30), (0.8, -20), (d, 0))},
        "armF": {"rot": keys((0, 0), (0.3, 25), (0.6, -15), (d, 0))},
        "armB": {"rot": keys((0, 0), (0.3, 30), (0.6, -10), (d, 0))},
        "fingerF": {"rot": keys((0, 0), (0.3, 40), (0.6, -5), (0.7, 30), (0.8, -5), (d, 0))},
        "fingerB": {"rot": keys((0, 0), (0.3, 40), (0.6, -5), (0.7, 30), (0.8, -5), (d, 0))},
        "brows": {"rot": [[0, -10]]},
    })
    d = 2.0
    die = {
        "root": {"rot": keys((0, 0), (0.15, 10), (0.5, 182), (0.62, 176), (0.72, 180), (d, 180)),
                 "pos": keys((0, 0, 0), (0.15, 0, 0.12), (0.3, 0, 0.6), (0.5, 0, 0.44), (0.62, 0, 0.48),
                             (0.72, 0, 0.44), (d, 0, 0.44))},
        # The tail goes limp and straight.
        "tail1": {"rot": keys((0, 0), (0.5, -95), (d, -95))},
        "tail2": {"rot": keys((0, 0), (0.5, 38), (d, 38))},
        "tail3": {"rot": keys((0, 0), (0.5, 36), (d, 36))},
        "tail4": {"rot": keys((0, 0), (0.5, 34), (d, 34))},
        "tail5": {"rot": keys((0, 0), (0.5, 30), (d, 30))},
        "armF": {"rot": keys((0, 0), (0.5, -30), (d, -30))},
        "armB": {"rot": keys((0, 0), (0.5, -20), (d, -20))},
    }
    for i, n in enumerate(legs):
        # Legs up in the air, twitching once.
        die[n] = {"rot": keys((0, 0), (0.5, 8), (0.8, -6 + (i % 2) * 14), (1.0, 4), (d, 4))}
    r.clip("Die", d, 0, False, merge(die, {"eyes": hide_at(0.1)}, {"eyesDead": show_at(0.1)}))
    r.write("scorpion.json")
    write_prefab("Scrop", "Scorpion", "Idle", (0.78, 0.5), (0.06, -0.15), burst_at=(0.08, 0.0), soul_at=(0.05, -0.12))


# --- the chicken of level 16 -------------------------------------------------------------


def make_chicken():
    r = CastRig("Chicken")
    r.bone("root", None, (0, -0.38))
    r.bone("legB", "root", (-0.02, 0.22))
    r.bone("legF", "root", (0.06, 0.22))
    r.bone("body", "root", (0, 0.38))
    r.bone("tail", "body", (-0.25, 0.04))
    r.bone("wingB", "body", (0.06, 0.1))
    r.bone("neck", "body", (0.17, 0.1))
    r.bone("head", "neck", (0.05, 0.13))
    r.bone("beak", "head", (0.1, -0.0))
    r.bone("beakLow", "head", (0.1, -0.01))
    r.bone("eyes", "head", (0.04, 0.03))
    r.bone("pupils", "eyes", (0.005, 0))
    r.bone("eyesDead", "head", (0.04, 0.03), scale=(HIDE, HIDE))
    r.bone("wingF", "body", (0.06, 0.06))
    white, shade = "#ffffff", "#e0e0e0"
    red, orange = "#e53935", "#ffa000"

    def leg():
        return [line([(0, 0), (0.0, -0.2)], 0.025, orange),
                line([(-0.05, -0.21), (0.0, -0.2), (0.06, -0.22)], 0.022, orange),
                line([(0.0, -0.2), (0.03, -0.225)], 0.018, orange)]

    r.slot("legB", *leg())
    r.slot("tail", *[ellipse([-0.05 + i * 0.015, 0.07 + i * 0.02], [0.2, 0.08], gradient=[white, shade],
                             outline=OL, width=LW, rot=40 + i * 22) for i in range(3)])
    r.slot("wingB", ellipse([-0.11, 0.0], [0.24, 0.12], shade, outline=OL, width=LW, rot=12))
    r.slot("body", ellipse([0, 0], [0.56, 0.38], gradient=[white, shade], outline=OL, width=LW),
           ellipse([-0.08, 0.08], [0.26, 0.1], "#ffffff"))
    r.slot("legF", *leg())
    r.slot("neck", ellipse([0.0, 0.05], [0.16, 0.24], gradient=[white, shade], outline=OL, width=LW, rot=-15))
    r.slot("head", circle([0, 0], 0.1, gradient=[white, shade], outline=OL, width=LW),
           # The comb and the wattle.
           circle([-0.04, 0.1], 0.035, red, outline="#8e0000", width=0.008),
           circle([0.0, 0.115], 0.04, red, outline="#8e0000", width=0.008),
           circle([0.045, 0.1], 0.032, red, outline="#8e0000", width=0.008),
           ellipse([0.08, -0.08], [0.05, 0.07], red, outline="#8e0000", width=0.008))
    r.slot("beakLow", poly([(0.0, -0.005), (0.08, -0.01), (0.0, -0.035)], "#ff8f00", outline="#a35c00", width=0.008))
    r.slot("beak", poly([(0.0, 0.03), (0.11, -0.005), (0.0, -0.01)], "#ffca28", outline="#a35c00", width=0.008))
    r.slot("eyes", circle([0, 0], 0.028, "#ffffff", outline="#00000080", width=0.007))
    r.slot("pupils", circle([0, 0], 0.016, "#1b1b1b"), circle([0.005, 0.006], 0.005, "#ffffff"))
    r.slot("eyesDead", line([(-0.02, -0.02), (0.02, 0.02)], 0.014, "#1b1b1b"),
           line([(-0.02, 0.02), (0.02, -0.02)], 0.014, "#1b1b1b"))
    r.slot("wingF", ellipse([-0.11, -0.02], [0.26, 0.14], gradient=[white, shade], outline=OL, width=LW, rot=12),
           line([(-0.2, -0.04), (-0.04, -0.01)], 0.008, "#bdbdbd"),
           line([(-0.19, -0.07), (-0.05, -0.045)], 0.008, "#bdbdbd"))
    d = 1.6
    r.clip("idle", d, 0, True, {
        # Struts and pecks at the ground.
        "neck": {"rot": keys((0, 0), (0.4, 0), (0.55, -70), (0.65, -62), (0.75, -70), (0.95, 0), (d, 0))},
        "head": {"rot": keys((0, 0), (0.4, 0), (0.55, -20), (0.95, 0), (1.2, 10), (1.35, -5), (d, 0))},
        "body": {"rot": keys((0, 0), (0.55, -10), (0.95, 0), (d, 0))},
        "tail": {"rot": keys((0, 0), (1.1, 0), (1.2, 15), (1.3, -5), (1.4, 0), (d, 0))},
        "eyes": blink(d, 1.3),
    })
    d = 0.4
    r.clip("flap", d, 1, True, {
        # Flapping in a panic, squawking.
        "wingF": {"rot": cyc(d, [-75, 25])},
        "wingB": {"rot": cyc(d, [-85, 15])},
        "body": {"pos": cyc(d, [(0, 0.03), (0, -0.01)])},
        "neck": {"rot": cyc(d, [10, 0])},
        "beakLow": {"rot": cyc(d, [-25, -10])},
        "legF": {"rot": cyc(d, [15, -10])},
        "legB": {"rot": cyc(d, [-10, 15])},
        "tail": {"rot": cyc(d, [15, -10])},
        "pupils": {"scale": [[0, 0.7, 0.7]]},
    })
    r.write("chicken.json")
    write_prefab("Chiken", "Chicken", "idle", (0.55, 0.76), (0.0, 0), burst_at=(0.05, 0.2))


# --- the death marks --------------------------------------------------------------------


def make_hit_burst():
    """The first death mark: a comic burst that pops over the victim, with
    sparks flying out and fading."""
    r = CastRig("HitBurst")
    r.bone("root")
    r.bone("burst", "root")
    sparks = []
    for i in range(6):
        n = "spark%d" % i
        r.bone(n, "root", (0, 0), rot=i * 60 + 15)
        sparks.append(n)
    r.bone("cross", "burst")
    r.slot("burst", poly(star(9, 0.25, 0.16, rot=10), "#ffeb3b", outline="#f9a825", width=0.012),
           poly(star(9, 0.205, 0.125, rot=30), gradient=["#ff5252", "#c62828"], outline="#7f0000", width=0.014))
    for n in sparks:
        r.slot(n, poly([(0.0, 0.0), (0.09, 0.02), (0.15, 0.0), (0.09, -0.02)], "#fff59d", outline="#f57f1780",
                       width=0.008))
    r.slot("cross", line([(-0.08, -0.08), (0.08, 0.08)], 0.055, "#ffffff"),
           line([(-0.08, 0.08), (0.08, -0.08)], 0.055, "#ffffff"))
    d = 0.5
    bones = {
        "burst": {"scale": keys((0, 0.2, 0.2), (0.1, 1.25, 1.25), (0.18, 0.92, 0.92), (0.26, 1, 1), (d, 1, 1)),
                  "rot": keys((0, -20), (0.18, 5), (d, 0))},
        "cross": {"scale": keys((0, 0.2, 0.2), (0.12, 0.2, 0.2), (0.2, 1.2, 1.2), (0.28, 1, 1), (d, 1, 1))},
    }
    for i, n in enumerate(sparks):
        a = math.radians(i * 60 + 15)
        # Faded out, a spark goes back under the cross, where its speck is hidden.
        bones[n] = {"pos": keys((0, 0, 0), (0.08, math.cos(a) * 0.22, math.sin(a) * 0.22),
                                (0.4, math.cos(a) * 0.42, math.sin(a) * 0.42), (0.41, 0, 0), (d, 0, 0)),
                    "scale": keys((0, 0.2, 0.2), (0.08, 1.2, 1.2), (0.4, HIDE, HIDE), (d, HIDE, HIDE))}
    r.clip("pop", d, 0, False, bones)
    r.write("hitburst.json")


def make_soul():
    """The second death mark: the victim's ghost rising out of it with a halo
    and little wings, then hovering above, swaying."""
    r = CastRig("Soul")
    r.bone("root")
    r.bone("ghost", "root")
    r.bone("wingB", "ghost", (-0.1, 0.06))
    r.bone("wingF", "ghost", (0.09, 0.07))
    r.bone("halo", "ghost", (0.01, 0.23))
    r.bone("face", "ghost", (0.03, 0.08))
    glow = "#ffffffcc"
    r.slot("wingB", ellipse([-0.08, 0.02], [0.16, 0.09], "#e3f2fdcc", outline="#90caf9aa", width=0.01, rot=25))
    r.slot("ghost",
           circle([0, 0.02], 0.2, "#ffffff30"),
           poly([(-0.13, 0.1), (-0.12, 0.18), (-0.06, 0.23), (0.02, 0.24), (0.09, 0.21), (0.13, 0.14), (0.13, -0.04),
                 (0.1, -0.14), (0.06, -0.1), (0.03, -0.17), (-0.01, -0.11), (-0.05, -0.18), (-0.08, -0.11),
                 (-0.13, -0.16), (-0.13, 0.0)], gradient=["#ffffffee", "#cfe8ffaa"], outline="#90caf9cc", width=0.012))
    r.slot("wingF", ellipse([0.08, 0.02], [0.16, 0.09], "#e3f2fdee", outline="#90caf9cc", width=0.01, rot=-25))
    r.slot("halo", ellipse([0, 0], [0.17, 0.055], "#00000000", outline="#ffd54f", width=0.022),
           ellipse([0, 0], [0.17, 0.055], "#00000000", outline="#fff8e1", width=0.008))
    r.slot("face", line([(-0.07, 0.02), (-0.05, 0.0), (-0.03, 0.02)], 0.012, "#5c6bc0"),
           line([(0.02, 0.02), (0.04, 0.0), (0.06, 0.02)], 0.012, "#5c6bc0"),
           ellipse([-0.005, -0.045], [0.03, 0.035], "#5c6bc0"))
    d = 4.0
    bob = [(0.8 + 0.4 * i, 0.0, 0.42 + (0.025 if i % 2 else 0.0)) for i in range(8)]
    r.clip("rise", d, 0, False, {
        "ghost": {"pos": keys((0, 0, 0), *bob, (d, 0, 0.42)),
                  "scale": keys((0, 0.3, 0.3), (0.6, 1, 1), (d, 1, 1)),
                  "rot": keys((0, 0), *[(0.8 + 0.4 * i, 6 if i % 2 else -6) for i in range(8)], (d, 0))},
        "wingB": {"rot": keys((0, 0), *[(0.2 * i, 20 if i % 2 else -10) for i in range(1, 20)], (d, 0))},
        "wingF": {"rot": keys((0, 0), *[(0.2 * i, -20 if i % 2 else 10) for i in range(1, 20)], (d, 0))},
        "halo": {"scale": keys((0, 1, 1), (0.5, 1, 1), (0.7, 1.15, 1.15), (0.9, 1, 1), (d, 1, 1))},
    })
    r.write("soul.json")


def main():
    make_sheep()
    make_lamb()
    make_fox()
    make_dog()
    make_lion()
    make_tiger()
    make_snowman()
    make_snake()
    make_plant()
    make_bullet()
    make_scorpion()
    make_chicken()
    make_hit_burst()
    make_soul()


if __name__ == "__main__":
    main()
