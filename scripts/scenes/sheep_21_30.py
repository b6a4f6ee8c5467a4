#!/usr/bin/env python3
"""Writes the scenes of sheep levels 21 to 30 (content/sheep/scenes/level21.json
to level30.json): the paddock's timber frames, the pins, the cast, the lava,
water, boulders, bombs and knives each level's script expects, its targets
and effects. Edit the layouts here and run this instead of editing the JSON.

Positions are world units; the standard view is 4.5 wide and 8 tall, centred
on the frame's centre, with the meadow's top 3 below the centre (see
content/README.md). Characters are placed by their feet.

Run from the repository root:  python3 scripts/scenes/sheep_21_30.py [LEVEL ...]
"""
import json
import os
import sys

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sheep", "scenes")

GROUND = -3.0        # the meadow's top
EDGE = 2.1           # the side posts' centres
INNER = EDGE - 0.19  # their inner faces
TOP = 3.2            # nothing of the puzzle above this
ROOF = 3.2           # the barn's boards end here, under the HUD row

# The cast's colliders: half height and centre offset (prefab units), to
# stand a character on a floor by its feet.
CAST = {
    "Player": (0.46, 0.0), "SmallSheep": (0.415, 0.0), "Fox": (0.36, 0.0), "Lion": (0.42, 0.0),
    "Dog": (0.40, 0.0), "SnowMan": (0.55, 0.0), "Snake": (0.385, 0.0), "Scrop": (0.25, -0.15),
    "Tiger": (0.40, 0.0),
}


def R(v):
    if isinstance(v, float):
        x = round(v, 3)
        return int(x) if x == int(x) else x
    if isinstance(v, (list, tuple)):
        return [R(x) for x in v]
    if isinstance(v, dict):
        return {k: R(x) for k, x in v.items()}
    return v


class Scene:
    def __init__(self, index, center=(0.0, 0.0), width=4.5):
        self.index = index
        self.center = center
        self.width = width
        self.objects = [{"prefab": "SheepFrame"}]

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def write(self):
        scene = {"kind": "scene", "index": self.index, "name": "Level%d" % self.index,
                 "frame": {"center": list(self.center), "width": self.width}, "objects": self.objects}
        path = os.path.join(OUT_DIR, "level%02d.json" % self.index)
        with open(path, "w") as f:
            json.dump(R(scene), f, indent=1)
            f.write("\n")


def obj(name, pos, components=(), children=(), **kw):
    o = {"name": name, "pos": list(pos)}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(name, w, h, **kw):
    c = {"type": "SpriteRenderer", "sprite": name, "size": [w, h]}
    c.update(kw)
    return c


def box(w, h, friction=0.7, **kw):
    c = {"type": "BoxCollider2D", "size": [w, h], "friction": friction}
    c.update(kw)
    return c


# --- scenery -------------------------------------------------------------------------

def meadow(s, x0=-3.2, x1=3.2, name="Ground", top=GROUND):
    w = x1 - x0
    s.add(obj(name, ((x0 + x1) / 2, top - 0.6, 0), [box(w, 1.2), sprite("Meadow", w, 1.2)]))


def ditch(s, x0, x1, depth, name="Ditch"):
    """The meadow with a ditch cut into it from x0 to x1 (one side may run
    past the screen's edge)."""
    if x0 > -3.2:
        meadow(s, -3.2, x0, name + "Left")
    if x1 < 3.2:
        meadow(s, x1, 3.2, name + "Right")
    meadow(s, x0 - 0.01 if x0 > -3.2 else -3.2, x1 + 0.01 if x1 < 3.2 else 3.2, name + "Floor",
           top=GROUND - depth)


def sides(s, top=TOP + 0.6, bottom=GROUND - 1.2):
    """The paddock's frame: a post at each side, the barn's boards behind the
    puzzle and its eave over it."""
    # The boards and the eave stop under the HUD row; only the side walls
    # run on up behind it, as the frame's own walls do.
    s.add(obj("BarnBack", (0, (GROUND + ROOF) / 2, -1), [sprite("BarnInside", 2 * EDGE, ROOF - GROUND)]))
    s.add(obj("Eave", (0, ROOF - 0.09, 0.05), [sprite("BarnLintel", 2 * EDGE + 0.4, 0.18)]))
    h = top - bottom
    for name, x in (("WallLeft", -EDGE), ("WallRight", EDGE)):
        s.add(obj(name, (x, (top + bottom) / 2, 0), [box(0.38, h), sprite("Post", 0.38, h)]))


def post(s, name, x, y0, y1, w=0.2, z=0.0):
    """An upright timber from y0 to y1."""
    h = y1 - y0
    s.add(obj(name, (x, (y0 + y1) / 2, z), [box(w, h), sprite("Post", w, h)]))


def beam(s, name, x0, x1, y, h=0.2, rot=0, friction=0.7, z=0.0):
    """A timber ledge whose top is at y (before any rotation)."""
    w = x1 - x0
    s.add(obj(name, ((x0 + x1) / 2, y - h / 2, z), [box(w, h, friction), sprite("Beam", w, h)], rot=rot))


def base(s, name, x0, x1, top, script, sensor=None, h=0.3):
    """A clover pad (drawn) carrying the level's base script. `sensor` is
    (x0, x1, y0, y1) for a goal the sheep enter rather than stand on; with
    no height, no pad is drawn (the lamb of level 30 lands on the boulder)."""
    w = x1 - x0
    if sensor is None:
        s.add(obj(name, ((x0 + x1) / 2, top - h / 2, 0.2), [box(w, h), sprite("Clover", w, h), {"type": script}]))
        return
    if h > 0:
        s.add(obj(name + "Pad", ((x0 + x1) / 2, top - h / 2, 0.2), [sprite("Clover", w, h)]))
    sx0, sx1, sy0, sy1 = sensor
    s.add(obj(name, ((sx0 + sx1) / 2, (sy0 + sy1) / 2, 0),
              [box(sx1 - sx0, sy1 - sy0, isTrigger=True), {"type": script}]))


def socket(s, name, x, y):
    s.add(obj(name, (x, y, 0.1), [sprite("PinSocket", 0.26, 0.26)]))


def pin(s, n, x, y, length, slide="left", speed=2.0, at_wall=None, tilt=0):
    """Pin n, its bar centred on (x, y), sliding out toward its ring (tilted
    by `tilt` degrees). A socket is drawn where it enters `at_wall` (the wall
    face's x or y)."""
    rot = {"left": 0, "right": 180, "up": -90, "down": 90}[slide] + tilt
    s.add({"prefab": "SheepPin", "name": "PinParent%d" % n, "pos": [x, y, -0.5], "rot": rot,
           "components": [{"type": "Movepin", "Speed": speed}, {"type": "PinShape", "length": length}]})
    if at_wall is not None:
        if slide in ("left", "right"):
            socket(s, "Socket%d" % n, at_wall, y)
        else:
            socket(s, "Socket%d" % n, x, at_wall)


def hpin(s, n, x0, x1, y, ring="left", speed=1.6, socket_at=None):
    """A lying pin whose bar spans x0..x1 at height y (the bar's middle),
    its ring beyond the `ring` end, sliding out that way."""
    pin(s, n, (x0 + x1) / 2, y, x1 - x0, slide=ring, speed=speed, at_wall=socket_at)


def vpin(s, n, x, y0, y1, ring="top", speed=1.0, socket_at=None):
    """A standing pin whose bar spans y0..y1, its ring beyond the `ring` end."""
    pin(s, n, x, (y0 + y1) / 2, y1 - y0, slide="up" if ring == "top" else "down", speed=speed, at_wall=socket_at)


RING_L = -INNER + 0.43   # a bar's end whose ring sits by the left post
RING_R = INNER - 0.43    # ... by the right post


def decor(s, name, x, y, w, h, look, z=0.0):
    """Scenery drawn only: nothing collides with it."""
    s.add(obj(name, (x, y, z), [sprite(look, w, h)]))


def target(s, name, x, y=GROUND + 0.5):
    s.add(obj(name, (x, y, 0)))


# --- the cast and the hazards ---------------------------------------------------------

def character(s, prefab, x, feet, name=None, scale=1.0, flip=False, components=(), **kw):
    half, off = CAST[prefab]
    o = {"prefab": prefab, "name": name or prefab, "pos": [x, feet + (half - off) * scale, 1],
         "scale": [-scale if flip else scale, scale]}
    if components:
        o["components"] = list(components)
    o.update(kw)
    return s.add(o)


def boulder(s, x, y, radius=0.3, name="Stone", density=3.0):
    s.add(obj(name, (x, y, 1.5), [
        {"type": "RigidBody2D"},
        {"type": "CircleCollider2D", "radius": radius, "friction": 0.8, "density": density},
        sprite("Boulder", 2 * radius, 2 * radius), {"type": "StoneLevel21"}], tag="Stone"))


def bomb(s, x, y, script=None, name="Bomb"):
    comps = [{"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.26, "offset": [0, -0.04],
                                       "friction": 0.5, "density": 2.0}, sprite("Bomb", 0.66, 0.74)]
    if script:
        comps.append({"type": script})
    s.add(obj(name, (x, y, 1.5), comps, tag="Bomb"))


def knife(s, x, y, rot=0, name="Knife", friction=0.05, steady=False):
    """A knife; a `steady` one keeps its angle as it slides and flies."""
    s.add(obj(name, (x, y, 1.2), [
        {"type": "RigidBody2D", "bullet": True, "fixedRotation": steady},
        box(1.0, 0.2, friction, density=4.0), sprite("FlyingKnife", 1.2, 0.3), {"type": "KnifeLevel4"}],
        tag="Knife", rot=rot))


def parents(s, lava=True, water=True):
    for name, on in (("LavaParent", lava), ("WaterParent", water), ("StoneParent", lava)):
        if on:
            s.add(obj(name, (0, 0, 0)))


def pile(s, name, liquid, x, y, w, h, count):
    prefab, parent = {"lava": ("SheepLavaDrop", "LavaParent"), "water": ("WaterDrop", "WaterParent")}[liquid]
    s.add(obj(name, (x, y, 0.8), [{"type": "ParticlePile", "prefab": prefab, "size": [w, h], "count": count,
                                   "parent": parent}]))


# --- effects --------------------------------------------------------------------------

def emitter(**kw):
    c = {"type": "ParticleEmitter", "rate": 0, "duration": 0.1}
    c.update(kw)
    return c


def hearts(s, x, y):
    """The hearts of a clear, over the reunited sheep."""
    s.add(obj("Hearts", (x, y, 5), [emitter(
        burst=16, rate=10, duration=1.2, lifetime=1.4, lifetimeJitter=0.4, speedMin=0.4, speedMax=1.2, direction=90,
        spread=70, gravity=-0.6, drag=0.5, startSize=0.26, endSize=0.1, sizeJitter=0.4, startColor="#ff5c8a",
        endColor="#ff9ec000", shape="circle", area=[1.4, 0.3])],
        [obj("Sparkles", (0, 0, 0), [emitter(
            burst=12, lifetime=0.9, speedMin=0.5, speedMax=1.6, direction=90, spread=160, gravity=0.4,
            startSize=0.2, endSize=0.02, startColor="#fff0f6", endColor="#ff7fa800", shape="star", spinMax=240,
            area=[1.2, 0.3])])], active=False))


def dust(s, name="StoneExp"):
    """A boulder's impact: a puff of dust and chips of stone."""
    s.add(obj(name, (0, 0, 5), [emitter(
        burst=24, lifetime=0.8, lifetimeJitter=0.3, speedMin=0.6, speedMax=2.2, direction=90, spread=170,
        gravity=2.5, drag=1.2, startSize=0.22, endSize=0.4, sizeJitter=0.5, startColor="#cfc4b4d0",
        endColor="#a0958600", shape="circle", area=[0.5, 0.2])],
        [obj("Chips", (0, 0, 0), [emitter(
            burst=14, lifetime=0.7, speedMin=1.5, speedMax=3.0, direction=90, spread=150, gravity=7,
            startSize=0.1, endSize=0.06, startColor="#8a8f93", endColor="#5e636680", shape="square", spinMax=400,
            area=[0.3, 0.1])])], active=False))


def spark(s, name="Exp"):
    """Steel on stone: a flash and sparks where the knife strikes."""
    s.add(obj(name, (0, 0, 5), [emitter(
        burst=26, lifetime=0.5, lifetimeJitter=0.2, speedMin=1.5, speedMax=3.5, spread=360, gravity=3,
        startSize=0.14, endSize=0.02, startColor="#fff59d", endColor="#ff980000", shape="star", spinMax=600,
        additive=True, area=[0.1, 0.1])],
        [obj("Flash", (0, 0, 0), [emitter(
            burst=3, lifetime=0.25, speedMin=0, speedMax=0.1, spread=360, startSize=0.9, endSize=0.2,
            startColor="#ffffffd0", endColor="#fff17600", shape="circle", additive=True)])], active=False))


FAILED = "SheepFrame/LevelFrame/Popups/FailedAnim"
BLAST = "SheepFrame/LevelFrame/Effects/Exp"


def script(s, cls, **fields):
    comp = {"type": cls, "FailedAnim": FAILED, "hartparticals": "Hearts"}
    comp.update(fields)
    s.add({"name": "Level", "components": [comp]})


# --- the levels -----------------------------------------------------------------------

def level26():
    s = Scene(26)
    script(s, "Level26", Exp="Exp", Target="Target")
    meadow(s)
    sides(s)
    # The knife lies at the top of its chute, held back by pin 1; the chute
    # runs down to the floor by the big sheep.
    beam(s, "Chute", 0.08, 2.48, -1.77, rot=54, friction=0.05)
    knife(s, 1.52, -1.2, rot=234)
    pin(s, 1, 1.05, -1.45, 0.8, slide="up", speed=1.2)
    # The boulder on pin 2, over the chute's foot.
    post(s, "ShelfPost", 0.05, -0.3, 1.1)
    pin(s, 2, 0.98, -0.2, 0.75, slide="left", speed=1.6, at_wall=0.15)
    boulder(s, 1.0, 0.12)
    character(s, "Player", -0.25, GROUND, name="Sheep", scale=0.85)
    target(s, "Target", -0.75)
    character(s, "SmallSheep", -1.5, GROUND, name="Smallsheep", scale=0.85)
    hearts(s, -1.0, -2.2)
    spark(s)
    # The barn's hay loft over the sheep.
    decor(s, "HayLoft", -0.95, 2.2, 1.8, 1.2, "HayLoft", z=-0.8)
    return s


def level24():
    s = Scene(24)
    script(s, "Level24", Exp=BLAST, Target="Target")
    meadow(s)
    sides(s)
    # The scorpion in the middle of the floor, the boulder in its hopper
    # over it; the lamb's ledge left, the big sheep's right.
    character(s, "Scrop", 0.0, GROUND, scale=0.95, components=[{"type": "ScropLevel24"}])
    post(s, "ShaftLeft", -0.42, -0.1, 2.3)
    post(s, "ShaftRight", 0.42, -0.1, 2.3)
    pin(s, 2, 0.15, 1.2, 0.95, slide="right", speed=1.6)
    boulder(s, 0.0, 1.5, radius=0.28)
    pin(s, 1, -1.0, -0.1, 0.9, slide="left", speed=1.6, at_wall=-INNER)
    character(s, "SmallSheep", -1.0, -0.02, name="Smallsheep", scale=0.85)
    pin(s, 3, 1.0, -0.1, 0.9, slide="right", speed=1.6, at_wall=INNER)
    character(s, "Player", 1.05, -0.02, name="Sheep", scale=0.85)
    base(s, "LambBase", -1.6, -0.5, GROUND + 0.08, "BaseLevel24")
    base(s, "SheepBase", 0.5, 1.65, GROUND + 0.08, "BaseLevel24")
    target(s, "Target", 0.0)
    hearts(s, 0.0, -2.2)
    return s


def level22():
    s = Scene(22)
    script(s, "Level22", Exp=BLAST, Target="Target")
    parents(s)
    sides(s)
    ditch(s, -3.2, -0.2, 0.45)
    # Left: the water tank in the corner, the big sheep's ledge under it and
    # the lava ditch below.
    post(s, "TankWall", -0.9, 1.03, 2.4)
    hpin(s, 5, -INNER, -0.77, 0.95, ring="right")
    pile(s, "WaterPile", "water", -1.45, 1.45, 0.85, 0.75, 22)
    hpin(s, 1, RING_L, -0.5, -0.6, socket_at=-INNER)
    character(s, "Player", -1.0, -0.52, name="Sheep", scale=0.85)
    pile(s, "LavaPile", "lava", -1.08, -3.22, 1.62, 0.42, 30)
    base(s, "SheepBase", -1.9, -0.25, GROUND - 0.45, "BaseLevel22", sensor=(-1.88, -0.28, -3.45, -2.6))
    # Right: the lamb on top; under it, at the side of its way down, the
    # lion on its own pin with the boulder over it.
    post(s, "TowerPost", 0.15, -1.8, 3.0)
    hpin(s, 4, 0.27, RING_R, 2.15, ring="right", socket_at=INNER)
    character(s, "SmallSheep", 0.75, 2.23, name="Smallsheep", scale=0.85)
    hpin(s, 2, 1.16, RING_R, 1.2, ring="right", socket_at=INNER)
    boulder(s, 1.42, 1.54, radius=0.26)
    hpin(s, 3, 1.16, RING_R, -0.1, ring="right", socket_at=INNER)
    character(s, "Lion", 1.3, -0.02, scale=0.85, components=[{"type": "LionLevel22"}])
    base(s, "LambBase", 0.35, 1.8, GROUND + 0.08, "BaseLevel22")
    target(s, "Target", 0.1)
    hearts(s, 0.5, -2.2)
    return s


def level21():
    s = Scene(21)
    script(s, "Level21", Exp=BLAST, StoneExp="StoneExp", Target="Target", Target2="Target2")
    meadow(s)
    sides(s)
    # Left: the boulder over the snow man.
    post(s, "PostA", -1.0, -1.5, 3.0)
    hpin(s, 1, RING_L, -1.1, 2.1, socket_at=-INNER)
    boulder(s, -1.32, 2.45, radius=0.26)
    character(s, "SnowMan", -1.48, GROUND, scale=0.88, components=[{"type": "RigidBody2D", "gravityScale": 0}])
    # Middle: the bomb over the snake; shut, pin 4 turns it aside onto the
    # lamb's ledge.
    post(s, "PostB", 0.5, -1.5, 0.45)
    post(s, "PostBTop", 0.5, 1.62, 3.0)
    hpin(s, 3, -0.9, -0.05, 2.2, ring="right")
    bomb(s, -0.3, 2.56, script="BombLevel21")
    pin(s, 4, -0.04, 1.0, 0.88, slide="left", speed=1.6, tilt=-24)
    character(s, "Snake", -0.2, GROUND, scale=0.8)
    # Right: the lamb on its ledge, the big sheep on pin 2 over its base.
    beam(s, "LambLedge", 0.6, 2.0, 0.45)
    character(s, "SmallSheep", 1.15, 0.45, name="Smallsheep", scale=0.75)
    hpin(s, 2, 0.6, RING_R, -0.95, ring="right", socket_at=INNER)
    character(s, "Player", 1.05, -0.87, name="Sheep", scale=0.75)
    base(s, "SheepBase", 0.6, 1.95, GROUND + 0.08, "BaseLevel21")
    target(s, "Target", 1.7)
    target(s, "Target2", 0.5)
    hearts(s, 0.6, -2.2)
    dust(s)
    return s


def level23():
    s = Scene(23)
    script(s, "Level23", Exp=BLAST, Target="Target")
    parents(s)
    sides(s)
    ditch(s, -3.2, -0.35, 0.45)
    # Left: the big sheep over the lava ditch, the water tank beside it.
    hpin(s, 1, RING_L, -0.75, -0.35, socket_at=-INNER)
    character(s, "Player", -1.2, -0.27, name="Sheep", scale=0.85)
    post(s, "TankLeft", -0.72, 1.03, 2.2)
    post(s, "TankRight", -0.08, 1.03, 2.2)
    hpin(s, 4, -0.8, 0.15, 0.95, ring="right")
    pile(s, "WaterPile", "water", -0.4, 1.45, 0.44, 0.7, 14)
    pile(s, "LavaPile", "lava", -1.13, -3.22, 1.54, 0.42, 28)
    base(s, "SheepBase", -1.9, -0.4, GROUND - 0.45, "BaseLevel23", sensor=(-1.88, -0.4, -3.45, -2.6))
    # Middle: the fox on the floor, the bomb over it.
    character(s, "Fox", 0.5, GROUND, scale=0.9, components=[{"type": "FoxLevel10"}])
    post(s, "BombPost", 1.25, 0.6, 2.6)
    hpin(s, 3, 0.45, 1.15, 1.2, ring="left")
    bomb(s, 0.78, 1.56)
    # Right: the lamb over its base.
    hpin(s, 2, 1.05, RING_R, -0.35, ring="right", socket_at=INNER)
    character(s, "SmallSheep", 1.4, -0.27, name="Smallsheep", scale=0.85)
    base(s, "LambBase", 0.85, 1.9, GROUND + 0.08, "BaseLevel23")
    target(s, "Target", 0.5)
    hearts(s, 0.8, -2.2)
    return s


def level25():
    s = Scene(25)
    script(s, "Level25", Exp=BLAST, Target="Target", Target2="Target2")
    parents(s)
    meadow(s)
    sides(s)
    LEDGE = -0.8
    # The loft: the dog's pen on the left behind its gate (pin 4), a drain
    # in the boards, the big sheep on its base at the far end, looking back
    # at the pen it will walk to.
    beam(s, "PenFloor", -2.0, 0.85, LEDGE, h=0.24)
    beam(s, "LoftFloor", 1.05, 2.0, LEDGE, h=0.24)
    base(s, "LambBase", -1.5, -0.3, LEDGE + 0.06, "BaseLevel25", h=0.16)
    base(s, "SheepBase", 1.1, 1.88, LEDGE + 0.06, "BaseLevel25", h=0.16)
    vpin(s, 4, 0.7, LEDGE + 0.02, LEDGE + 1.05, socket_at=LEDGE)
    post(s, "GatePost", 0.7, 1.45, 2.8)
    character(s, "Dog", -1.1, LEDGE + 0.06, scale=0.85, components=[{"type": "DogLevel25"}])
    character(s, "Player", 1.5, LEDGE + 0.06, name="Sheep", scale=0.85, flip=True)
    target(s, "Target", 0.45, LEDGE + 0.5)
    target(s, "Target2", -0.1, LEDGE + 0.5)
    # Over the pen: the boulder on its shelf in the corner (pin 3 holds it
    # back), the lamb high on pin 1, the water tank on pin 2.
    beam(s, "BoulderShelf", -2.0, -1.28, 0.38, rot=-10)
    vpin(s, 3, -1.4, 0.3, 0.95, speed=0.9)
    boulder(s, -1.68, 0.55, radius=0.24)
    hpin(s, 1, -1.25, -0.5, 1.75, ring="left")
    character(s, "SmallSheep", -0.9, 1.83, name="Smallsheep", scale=0.85)
    post(s, "TankLeft", -0.32, 1.05, 1.95)
    post(s, "TankRight", 0.3, 1.05, 1.95)
    hpin(s, 2, -0.42, 0.45, 1.0, ring="right")
    pile(s, "WaterPile", "water", -0.01, 1.4, 0.42, 0.6, 12)
    # Under the loft: the lava basin the drain runs into.
    post(s, "BasinLeft", 0.55, GROUND, -2.45)
    post(s, "BasinRight", 1.75, GROUND, -2.45)
    pile(s, "LavaPile", "lava", 1.15, -2.8, 1.0, 0.35, 16)
    hearts(s, -0.6, -0.1)
    return s


def level27():
    s = Scene(27)
    script(s, "Level27", Target="Target", Target2="Target2")
    parents(s)
    meadow(s)
    sides(s)
    # The middle floor: a basin of lava the big sheep must cross, its base
    # at the floor's far end.
    beam(s, "MiddleFloor", -2.0, -0.4, 0.0, h=0.24)
    beam(s, "BasinFloor", -0.42, 2.0, -0.45, h=0.24)
    pile(s, "LavaPile", "lava", 0.72, -0.24, 2.2, 0.42, 34)
    base(s, "SheepBase", -1.75, -0.75, 0.06, "BaseLevel27", sensor=(-1.75, -1.45, 0.06, 0.7), h=0.16)
    target(s, "Target2", -1.6, 0.5)
    hpin(s, 1, -0.55, 0.3, 1.05, ring="left")
    character(s, "Player", -0.12, 1.13, name="Sheep", scale=0.85, flip=True)
    # The water tank high on the right, its shutters below (pins 4 and 2):
    # shut, they run the water off into the gutter.
    post(s, "TankLeft", 0.42, 2.22, 3.0)
    post(s, "TankRight", 1.3, 2.22, 3.0)
    hpin(s, 3, 0.22, 1.45, 2.15, ring="left")
    pile(s, "WaterPile", "water", 0.86, 2.6, 0.7, 0.6, 16)
    pin(s, 4, 1.05, 1.55, 0.8, slide="left", speed=1.4, tilt=-22)
    pin(s, 2, 1.05, 0.85, 0.8, slide="left", speed=1.4, tilt=-22)
    post(s, "GutterLip", 1.52, 0.3, 1.25, w=0.14)
    beam(s, "GutterFloor", 1.45, 2.0, 0.3, h=0.2)
    s.add(obj("Gutter", (1.72, 0.5, 0.9), [sprite("Gutter", 0.4, 0.4)]))
    # The lamb on the meadow, facing its base far left.
    character(s, "SmallSheep", -0.15, GROUND, name="Smallsheep", scale=0.85, flip=True)
    base(s, "LambBase", -1.75, -0.75, GROUND + 0.08, "BaseLevel27", sensor=(-1.75, -1.45, GROUND + 0.08, GROUND + 0.7))
    target(s, "Target", -1.6)
    hearts(s, -1.2, -1.0)
    return s


def level28():
    s = Scene(28)
    script(s, "Level28", Target="Target")
    parents(s)
    sides(s)
    ditch(s, -3.2, -0.5, 0.45)
    # Left: the lamb over the lava pit, the water beside it behind two
    # shutters (pin 3 under the tank, pin 2 under that).
    hpin(s, 1, RING_L, -0.95, 0.3, socket_at=-INNER)
    character(s, "SmallSheep", -1.3, 0.38, name="Smallsheep", scale=0.85)
    pile(s, "LavaPile", "lava", -1.2, -3.22, 1.4, 0.42, 26)
    base(s, "LambBase", -1.9, -0.55, GROUND - 0.45, "BaseLevel28", sensor=(-1.88, -0.55, -3.45, -2.6))
    post(s, "TankLeft", -0.95, 1.5, 2.8)
    post(s, "TankRight", -0.25, 1.5, 2.8)
    hpin(s, 3, -1.05, -0.1, 1.45, ring="right", speed=1.2)
    pile(s, "WaterPile", "water", -0.6, 1.95, 0.5, 0.7, 14)
    hpin(s, 2, -0.95, -0.1, 0.75, ring="right", speed=1.2)
    post(s, "ChuteRight", -0.25, -0.2, 0.68)
    # Right: the big sheep on its ledge; it walks off to its base by the pit
    # once the lamb is down.
    beam(s, "SheepLedge", 0.25, 2.0, -1.2, h=0.24)
    character(s, "Player", 1.1, -1.2, name="Sheep", scale=0.85, flip=True)
    base(s, "SheepBase", -0.45, 0.5, GROUND + 0.08, "BaseLevel28")
    target(s, "Target", -0.3)
    hearts(s, -0.6, -2.0)
    return s


def level29():
    s = Scene(29)
    script(s, "Level29", Target="Target")
    parents(s)
    sides(s)
    ditch(s, 0.25, 1.25, 0.45)
    # Left: the lamb behind its gate (pin 3) on the meadow.
    character(s, "SmallSheep", -1.5, GROUND, name="Smallsheep", scale=0.8)
    vpin(s, 3, -1.02, GROUND + 0.02, GROUND + 1.05, speed=1.0, socket_at=GROUND)
    base(s, "LambBase", -0.45, 0.2, GROUND + 0.08, "BaseLevel28", sensor=(-0.02, 0.2, GROUND + 0.08, GROUND + 0.6))
    target(s, "Target", -0.2)
    # Right: the tiger by the lava pit, the big sheep over the pit, the
    # water beside it.
    character(s, "Tiger", 1.58, GROUND, scale=0.8, components=[{"type": "TigerLevel29"}])
    pile(s, "LavaPile", "lava", 0.75, -3.22, 0.96, 0.42, 18)
    base(s, "SheepBase", 0.26, 1.24, GROUND - 0.45, "BaseLevel28", sensor=(0.27, 1.23, -3.45, -2.6))
    hpin(s, 1, 0.35, 1.0, 0.2, ring="left")
    character(s, "Player", 0.65, 0.28, name="Sheep", scale=0.8)
    post(s, "TankLeft", 1.15, 1.33, 2.6)
    hpin(s, 2, 0.95, INNER, 1.25, ring="left")
    pile(s, "WaterPile", "water", 1.57, 1.75, 0.6, 0.7, 14)
    hearts(s, 0.2, -2.0)
    return s


def level30():
    s = Scene(30)
    script(s, "Level30", Exp="Exp", Target="Target")
    meadow(s)
    sides(s)
    X = -0.95
    # One shaft, top to bottom: the knife point down on pin 1, the lamb on
    # pin 3, the boulder on pin 2 over the pond.
    hpin(s, 1, -1.35, -0.55, 1.95, ring="right", speed=1.2)
    knife(s, X, 2.5, rot=-90)
    hpin(s, 3, RING_L, -0.35, 0.55, ring="left", speed=1.4, socket_at=-INNER)
    character(s, "SmallSheep", X, 0.63, name="Smallsheep", scale=0.8)
    hpin(s, 2, RING_L, -0.45, -1.0, ring="left", speed=1.4, socket_at=-INNER)
    boulder(s, X, -0.63, radius=0.28)
    base(s, "LambPad", X - 0.3, X + 0.3, -0.27, "BaseLevel30", sensor=(X - 0.28, X + 0.28, -0.36, -0.14), h=0)
    # The pond under it all.
    post(s, "PondRight", -0.3, GROUND, -1.8, w=0.14)
    s.add(obj("Pond", (-1.1, -2.35, 0.7), [sprite("Pond", 1.62, 1.2)]))
    # Right: the ledge the lamb walks along to the big sheep.
    beam(s, "Ledge", -0.6, 2.0, -0.38, h=0.24)
    target(s, "Target", 0.6, 0.0)
    character(s, "Player", 1.45, -0.38, name="Sheep", scale=0.85, flip=True)
    hearts(s, 1.1, 0.4)
    spark(s)
    # The last level of the flock is a party: pennants under the eave and
    # over the big sheep, lanterns, a garland along the ledge and hay bales
    # on the meadow below it.
    decor(s, "BuntingHigh", 0.0, 2.9, 4.1, 0.42, "Bunting", z=-0.8)
    decor(s, "BuntingLow", 0.95, 1.05, 2.0, 0.34, "Bunting", z=-0.8)
    for i, x in enumerate((0.25, 1.65)):
        decor(s, "Lantern%d" % (i + 1), x, 2.35, 0.3, 0.45, "Lantern", z=-0.7)
    decor(s, "Garland", 0.7, -0.52, 2.6, 0.24, "Garland", z=0.4)
    for i, (x, w) in enumerate(((0.55, 0.9), (1.5, 0.8))):
        decor(s, "HayBale%d" % (i + 1), x, GROUND + 0.26, w, 0.52, "Straw", z=-0.5)
    return s


LEVELS = {21: level21, 23: level23, 25: level25, 27: level27, 28: level28, 29: level29, 30: level30, 22: level22, 24: level24, 26: level26}

if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]().write()
