#!/usr/bin/env python3
"""Writes the scenes of sheep levels 2 to 10 (content/sheep/scenes/level02.json
to level10.json). Each level is laid out here as chambers of posts, beams and
blocks, its pins, liquids, cast and targets, in world units of the standard
4.5-unit-wide view (content/README.md); edit this and run it rather than
editing the scenes by hand.

Run from the repository root:  python3 scripts/scenes/sheep_2_10.py [N ...]
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "sheep", "scenes")

FAILED = "SheepFrame/LevelFrame/Popups/FailedAnim"
HEARTS = "SheepFrame/LevelFrame/Effects/StarParticals"
EXP = "SheepFrame/LevelFrame/Effects/Exp"

GROUND = -3.0          # the main ground's top
WALL_X = 2.1           # the side walls' centres
WALL_T = 0.38
INNER = WALL_X - WALL_T / 2   # 1.91: the side walls' inner faces

HALF = {"Player": (0.96, 0.92), "SmallSheep": (0.8, 0.83), "Fox": (0.72, 0.72), "Lion": (0.86, 0.84),
        "Dog": (0.82, 0.8), "Plant": (0.5, 0.98)}


def rnd(v):
    if isinstance(v, float):
        x = round(v, 3)
        return int(x) if x == int(x) else x
    if isinstance(v, list):
        return [rnd(x) for x in v]
    if isinstance(v, dict):
        return {k: rnd(x) for k, x in v.items()}
    return v


def stand(tag, surface):
    """The y of a character's centre standing on a surface at `surface`."""
    return surface + HALF[tag][1] / 2


class Scene:
    def __init__(self, index, level_fields, backdrop="barn"):
        self.index = index
        self.objects = [None]  # the frame goes first, once its overrides are known
        self.frame_overrides = {}
        self.level = {"type": "Level%d" % index, "FailedAnim": FAILED}
        self.level.update(level_fields)
        self.serial = 0
        # The level object's own place and colliders (level 2 counts what
        # enters its trigger area).
        self.level_pos = [0, 0, 0]
        self.level_components = []
        self.backdrop(backdrop)

    def name(self, base):
        self.serial += 1
        return "%s%d" % (base, self.serial)

    def add(self, obj):
        self.objects.append(obj)
        return obj

    # --- scenery ----------------------------------------------------------------------
    def backdrop(self, kind):
        if kind == "barn":
            # Inside the barn, up to the roof beam under the HUD row.
            self.add({"name": "BarnInside", "pos": [0, -0.15, -1],
                      "components": [{"type": "SpriteRenderer", "sprite": "BarnInside", "size": [4.6, 6.5]}]})
            self.add({"name": "RoofBeam", "pos": [0, 3.1, -0.9],
                      "components": [{"type": "SpriteRenderer", "sprite": "Beam", "size": [4.6, 0.18]}]})

    def solid(self, name, x, y, w, h, sprite, z=0, rot=0, friction=0.7, extra=()):
        o = {"name": name, "pos": [x, y, z],
             "components": [{"type": "BoxCollider2D", "size": [w, h], "friction": friction},
                            {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h]}] + list(extra)}
        if rot:
            o["rot"] = rot
        return self.add(o)

    def ground(self, x0=-3.2, x1=3.2, top=GROUND, name="Ground", extra=()):
        return self.solid(name, (x0 + x1) / 2, top - 0.6, x1 - x0, 1.2, "Meadow", extra=extra)

    def walls(self):
        for side in (-1, 1):
            self.solid("Wall" + ("Left" if side < 0 else "Right"), side * WALL_X, 0.6, WALL_T, 7.2, "Post")

    def post(self, x, y0, y1, t=0.24, name=None):
        return self.solid(name or self.name("Post"), x, (y0 + y1) / 2, t, y1 - y0, "Post")

    def beam(self, x0, x1, y, t=0.2, name=None, extra=()):
        return self.solid(name or self.name("Beam"), (x0 + x1) / 2, y, x1 - x0, t, "Beam", extra=extra)

    def ramp(self, xa, ya, xb, yb, t=0.18, name=None):
        length = math.hypot(xb - xa, yb - ya)
        ang = math.degrees(math.atan2(yb - ya, xb - xa))
        return self.solid(name or self.name("Ramp"), (xa + xb) / 2, (ya + yb) / 2, length, t, "Beam", rot=ang,
                          friction=0.0)

    def block(self, x0, x1, y0, y1, name=None, sprite="Block", extra=()):
        return self.solid(name or self.name("Block"), (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0, sprite,
                          extra=extra)

    def straw(self, x0, x1, top, name, extra=(), h=0.22):
        """Goal ground: straw a sheep comes home to."""
        return self.solid(name, (x0 + x1) / 2, top - h / 2, x1 - x0, h, "Straw", z=0.3, extra=extra)

    def sprite(self, name, x, y, w, h, sprite, z=0.1, rot=0):
        o = {"name": name, "pos": [x, y, z], "components": [{"type": "SpriteRenderer", "sprite": sprite, "size": [w, h]}]}
        if rot:
            o["rot"] = rot
        return self.add(o)

    # --- pins ---------------------------------------------------------------------------
    def pin(self, name, x0, x1, y, slide, speed=2.2, extra=()):
        """A horizontal pin over x0..x1 whose ring is at the end it slides to
        ("left" or "right"); or, with slide "up"/"down", a vertical pin over
        y0 = x0 .. y1 = x1 at x = y."""
        if slide in ("left", "right"):
            length = x1 - x0
            pos = [(x0 + x1) / 2, y, -0.5]
            rot = 0 if slide == "left" else 180
        else:
            length = x1 - x0
            pos = [y, (x0 + x1) / 2, -0.5]
            rot = -90 if slide == "up" else 90
        o = {"prefab": "SheepPin", "name": name, "pos": pos,
             "components": [{"type": "Movepin", "Speed": speed}, {"type": "PinShape", "length": length}] + list(extra)}
        if rot:
            o["rot"] = rot
        return self.add(o)

    # --- liquids and the cast ----------------------------------------------------------
    def parents(self, lava=True, water=True):
        if lava:
            self.add({"name": "LavaParent", "pos": [0, 0, 0.8]})
        if water:
            self.add({"name": "WaterParent", "pos": [0, 0, 0.8]})
        self.add({"name": "StoneParent", "pos": [0, 0, 1.5]})

    def pile(self, name, prefab, parent, x0, x1, y0, y1, count):
        return self.add({"name": name, "pos": [(x0 + x1) / 2, (y0 + y1) / 2, 0.8],
                         "components": [{"type": "ParticlePile", "prefab": prefab, "size": [x1 - x0, y1 - y0],
                                         "count": count, "parent": parent}]})

    def cast(self, prefab, name, x, y, scale=None, components=(), override=None, body=None, children=()):
        o = {"prefab": prefab, "name": name, "pos": [x, y, 1]}
        if children:
            o["children"] = list(children)
        if scale is not None:
            o["scale"] = scale
        comps = list(components)
        if body:
            comps.insert(0, dict({"type": "RigidBody2D", "fixedRotation": True}, **body))
        if comps:
            o["components"] = comps
        if override:
            o["override"] = override
        return self.add(o)

    def boulder(self, x, y):
        return self.add({"name": "Stone", "tag": "Stone", "pos": [x, y, 1.5],
                         "components": [{"type": "RigidBody2D"},
                                        {"type": "CircleCollider2D", "radius": 0.3, "friction": 0.5, "density": 3},
                                        {"type": "SpriteRenderer", "sprite": "Boulder", "size": [0.64, 0.64]}]})

    def grass(self, x, y, extra=()):
        return self.add({"name": "Grass", "tag": "Grass", "pos": [x, y, 0.9],
                         "components": [{"type": "RigidBody2D", "fixedRotation": True},
                                        {"type": "BoxCollider2D", "size": [0.92, 0.5], "offset": [0, -0.07],
                                         "friction": 0.6},
                                        {"type": "SpriteRenderer", "sprite": "GrassBundle", "size": [1.0, 0.73]}]
                         + list(extra)})

    def bomb(self, x, y, gravity=None):
        body = {"type": "RigidBody2D", "fixedRotation": True}
        if gravity is not None:
            body["gravityScale"] = gravity
        return self.add({"name": "Bomb", "tag": "Bomb", "pos": [x, y, 1.5],
                         "components": [body,
                                        {"type": "CircleCollider2D", "radius": 0.22, "offset": [0, -0.02],
                                         "friction": 0.6},
                                        {"type": "SpriteRenderer", "sprite": "Bomb", "size": [0.46, 0.52]},
                                        {"type": "BombLevel8"}]})

    def knife(self, x, y, script):
        return self.add({"name": "Knife", "pos": [x, y, 1.2],
                         "components": [{"type": "BoxCollider2D", "size": [0.22, 0.78], "friction": 0.4},
                                        {"type": "SpriteRenderer", "sprite": "Knife", "size": [0.34, 0.9]}, script]})

    def target(self, name, x, y):
        return self.add({"name": name, "pos": [x, y, 0]})

    def exp_at(self, x, y):
        self.frame_overrides["LevelFrame/Effects/Exp"] = {"pos": [x, y, 5]}

    def effect(self, name, x, y, kind):
        """A small particle effect of the level's own, off until shown."""
        emit = {
            "sparks": {"burst": 26, "lifetime": 0.5, "speedMin": 1.5, "speedMax": 3.5, "direction": 90, "spread": 160,
                       "gravity": 4, "startSize": 0.07, "endSize": 0.02, "startColor": "#fff6b0",
                       "endColor": "#ff9a2a00", "shape": "star", "additive": True},
            "dust": {"burst": 22, "lifetime": 0.9, "speedMin": 0.4, "speedMax": 1.4, "direction": 90, "spread": 180,
                     "gravity": -0.3, "startSize": 0.22, "endSize": 0.45, "startColor": "#d9d2c5c0",
                     "endColor": "#b3a99600", "shape": "circle"},
            "flames": {"burst": 34, "lifetime": 0.8, "speedMin": 0.6, "speedMax": 1.8, "direction": 90, "spread": 70,
                       "gravity": -1.5, "startSize": 0.2, "endSize": 0.05, "startColor": "#ffd54f",
                       "endColor": "#e6511700", "shape": "circle", "additive": True},
        }[kind]
        comp = {"type": "ParticleEmitter", "rate": 0, "duration": 0.1, "area": [0.5, 0.3]}
        comp.update(emit)
        return self.add({"name": name, "active": False, "pos": [x, y, 5], "components": [comp]})

    def write(self, frame_center, width=4.5):
        frame = {"prefab": "SheepFrame"}
        if self.frame_overrides:
            frame["override"] = self.frame_overrides
        self.objects[0] = frame
        self.objects.insert(1, {"name": "Level", "pos": self.level_pos,
                                "components": [self.level] + self.level_components})
        scene = {"kind": "scene", "index": self.index, "name": "Level%d" % self.index,
                 "frame": {"center": frame_center, "width": width}, "objects": self.objects}
        path = os.path.join(OUT, "level%02d.json" % self.index)
        with open(path, "w") as f:
            json.dump(rnd(scene), f, indent=1)
            f.write("\n")


LEVELS = {}


def level(n):
    def reg(fn):
        LEVELS[n] = fn
        return fn
    return reg


# =====================================================================================
# Level 2: the thirsty sheep. The tank's floor is two pins; the right one pours into
# the trough by the sheep, the left one down a ramp into the drain.
@level(2)
def level2():
    s = Scene(2, {"LevelParticals": HEARTS, "LevelFaildAnim": FAILED})
    s.walls()
    s.ground(-3.2, -1.95, name="GroundLeft")
    s.ground(-1.3, 3.2, name="Ground")
    s.block(-1.95, -1.3, -4.6, -4.2, name="DrainFloor")
    s.sprite("DrainShaft", -1.62, -3.6, 0.66, 1.2, "Pit", z=-0.2)
    s.sprite("Drain", -1.62, -3.02, 0.72, 0.2, "Drain", z=1.6)
    # The tank, hung from the barn's top beam.
    s.beam(-INNER, INNER, 2.95, name="Rafter")
    s.post(-0.5, 1.28, 2.85, t=0.2, name="TankLeft")
    s.post(1.1, 1.28, 2.85, t=0.2, name="TankRight")
    s.parents(lava=False)
    s.pile("Water", "WaterDrop", "WaterParent", -0.38, 0.98, 1.3, 2.0, 30)
    s.pin("PinParentLeft", -0.65, 0.3, 1.2, "left", speed=1.6)
    s.pin("PinParentRight", 0.3, 1.3, 1.2, "right", speed=1.6)
    # Under the tank: the divider, the ramp to the drain.
    s.post(0.3, -0.35, 1.1, t=0.14, name="Divider")
    s.ramp(0.26, -0.3, -1.45, -1.1, name="Ramp")
    # The trough, and the sheep beside it.
    s.sprite("TubBack", 1.08, -2.62, 1.5, 0.75, "TubBack", z=0.3)
    s.add({"name": "Tub", "pos": [1.08, -2.92, 0.3],
           "components": [{"type": "BoxCollider2D", "size": [1.2, 0.16], "friction": 0.2}],
           "children": [{"name": "Front", "pos": [0, 0.3, 1.7],
                         "components": [{"type": "SpriteRenderer", "sprite": "TubFront", "size": [1.5, 0.75]}]}]})
    s.solid("TubSideLeft", 0.4, -2.66, 0.08, 0.56, "ChuteShade", z=0.2, rot=-12)
    s.solid("TubSideRight", 1.76, -2.66, 0.08, 0.56, "ChuteShade", z=0.2, rot=12)
    # What pours into the trough is counted by the level.
    s.level_pos = [1.08, -2.55, 0]
    s.level_components = [{"type": "BoxCollider2D", "size": [1.2, 0.62], "isTrigger": True}]
    s.cast("Player", "Sheep", -0.55, stand("Player", GROUND))
    s.write([0, 0])
    return s



# =====================================================================================
# Level 3: the dog between its two fences, the stone over it in a chute.
@level(3)
def level3():
    s = Scene(3, {"Target3": "Target3", "Pinkhart": HEARTS})
    s.walls()
    s.ground()
    # The chute the stone hangs in, from a beam across the barn.
    s.beam(-INNER, INNER, 1.0, name="Rafter")
    s.post(-0.42, -0.2, 0.9, t=0.2, name="ChuteLeft")
    s.post(0.62, -0.2, 0.9, t=0.2, name="ChuteRight")
    s.pin("PinParent", -0.55, 0.75, -0.28, "right", speed=1.6)
    s.boulder(0.1, 0.12)
    # The fences either side of the dog.
    s.pin("PinParent3", GROUND, -1.72, -0.7, "up", speed=1.4)
    s.pin("PinParent2", GROUND, -1.72, 0.9, "up", speed=1.4)
    s.cast("Player", "Sheep", -1.35, stand("Player", GROUND))
    s.cast("SmallSheep", "SmallSheep", 1.45, stand("SmallSheep", GROUND))
    s.cast("Dog", "Dog", 0.1, stand("Dog", GROUND),
           components=[{"type": "Dog_lv3", "StoneParticals": "StoneParticals", "Target": "DogTarget",
                        "Target2": "DogTarget2", "FailedAnim": FAILED}])
    s.target("DogTarget", 0.6, stand("Dog", GROUND))
    s.target("DogTarget2", -0.42, stand("Dog", GROUND))
    s.target("Target3", 0.55, stand("Player", GROUND))
    s.effect("StoneParticals", 0.1, -2.2, "dust")
    s.write([0, 0])
    return s


# =====================================================================================
# Level 4: the jail up on the left, the fox on its pin by the door, the knife below.
@level(4)
def level4():
    s = Scene(4, {"FoxTarget": "FoxTarget", "Fogpartical": "Fogpartical", "SheepTarget1": "SheepTarget1",
                  "SheepTarget2": "SheepTarget2", "SheepTarget3": "SheepTarget3", "HartParticals": HEARTS,
                  "FailedAmin": FAILED, "jail": "Jail"})
    del s.level["FailedAnim"]
    s.walls()
    s.ground()
    s.block(-INNER, -0.3, 0.1, 0.5, name="JailFloor")
    s.straw(-INNER, -0.05, GROUND + 0.13, "Meadow", h=0.13)
    # The door slides up slowly, so that it is gone before it reaches the HUD.
    s.pin("PinParent2", 0.5, 1.72, -0.3, "up", speed=0.75)
    s.pin("PinParent1", -0.2, 1.45, 0.42, "right", speed=1.8)
    s.knife(0.55, -2.6, {"type": "KnifeLevel4"})
    # Held by the script (gravity 0), a hair above the floor so that nothing it
    # touches nudges it off the marks it is moved to.
    s.cast("Player", "Sheep", -1.2, stand("Player", 0.5) + 0.02, body={"gravityScale": 0})
    s.sprite("Jail", -1.12, 1.1, 1.58, 1.22, "Jail", z=1.3)
    # It faces the jail door it will run through.
    s.cast("Fox", "Fox", 0.55, stand("Fox", 0.5) + 0.02, scale=[-1, 1], body={"gravityScale": 0},
           components=[{"type": "FoxLevel4"}])
    s.cast("SmallSheep", "SmallSheep", -1.4, stand("SmallSheep", GROUND + 0.13))
    s.target("FoxTarget", -0.36, stand("Fox", 0.5) + 0.02)
    s.target("SheepTarget1", -1.2, stand("Player", 0.5))
    s.target("SheepTarget3", 0.55, stand("Player", 0.5) + 0.02)
    # Where the leap ends, drawn smaller (0.8) on the straw by the lamb: just
    # above where the falling sheep comes to rest on the ground (its box's
    # skin keeps it 0.015 up), so that it passes below it as it lands.
    s.target("SheepTarget2", -0.6, GROUND + 0.13 + 0.46 * 0.8)
    s.effect("Fogpartical", 0.55, -2.3, "dust")
    s.write([0, 0])
    return s


# =====================================================================================
# Level 5: the lava tank up on the left with a pin for a floor (4) and a pin for its
# side (2), the grass on its shelf (1) over the sheep, the lava's basin behind its
# gate (3).
@level(5)
def level5():
    s = Scene(5, {"GrassParticals": "GrassParticals"})
    s.walls()
    s.ground()
    s.parents(water=False)
    s.pile("Lava", "SheepLavaDrop", "LavaParent", -1.88, -0.62, 0.65, 1.35, 30)
    s.beam(-INNER, -0.1, 2.2, name="TankLid")
    s.pin("PinParent4", -INNER, -0.42, 0.55, "right", speed=1.6)
    s.pin("PinParent2", 0.63, 1.62, -0.5, "up", speed=0.8)
    # The basin the lava may fall into, its gate toward the sheep.
    s.pin("PinParent3", GROUND, -1.62, -0.5, "up", speed=1.3)
    s.pin("PinParent1", -0.3, INNER, -0.4, "left", speed=1.6)
    s.grass(0.75, 0.0, extra=[{"type": "LavaLevel5"}])
    s.cast("Player", "Sheep", 1.3, stand("Player", GROUND), components=[{"type": "LavaLevel5"}])
    s.effect("GrassParticals", 0.75, 0.0, "flames")
    s.write([0, 0])
    return s


# =====================================================================================
# Level 6: lava between the sheep's gates, two tanks of water above it.
@level(6)
def level6():
    s = Scene(6, {"hartparticals": HEARTS})
    s.walls()
    s.ground(-3.2, -0.72, name="GroundLeft")
    s.ground(0.72, 3.2, name="GroundRight")
    # The scorched floor of the pool: the stones the lava turns into crumble
    # on it (BaseWall), so the way across is clear once the lava is gone.
    s.solid("PoolFloor", 0, GROUND - 0.6, 1.44, 1.2, "Ash", extra=[{"type": "BaseWall"}])
    s.parents()
    s.pile("Lava", "SheepLavaDrop", "LavaParent", -0.6, 0.6, GROUND + 0.02, GROUND + 0.62, 30)
    s.pin("PinParent3", GROUND, -2.12, -0.72, "up", speed=1.3)
    s.pin("PinParent4", GROUND, -2.12, 0.72, "up", speed=1.3)
    # The water tank up top (pin 1) pours into the funnel below it, whose
    # shutter (pin 2) lets it down onto the lava.
    s.beam(-INNER, INNER, 1.3, name="Rafter")
    s.post(-0.72, 0.05, 1.2, t=0.2, name="TankLeft")
    s.post(0.72, 0.05, 1.2, t=0.2, name="TankRight")
    s.pile("Water", "WaterDrop", "WaterParent", -0.6, 0.6, 0.3, 0.9, 20)
    s.pin("PinParent1", -0.82, 1.05, 0.22, "right", speed=1.6)
    s.ramp(-0.7, 0.05, -0.26, -0.62, name="FunnelLeft")
    s.ramp(0.26, -0.62, 0.7, 0.05, name="FunnelRight")
    s.pin("PinParent2", -0.95, 0.36, -0.74, "left", speed=1.6)
    s.cast("Player", "Sheep", -1.32, stand("Player", GROUND), components=[{"type": "LavaLevel5"}])
    s.straw(0.9, INNER, GROUND + 0.08, "LambBase", extra=[{"type": "LevelBase6"}], h=0.08)
    # The big sheep's walk ends where the lamb's second child stands: at its side.
    s.cast("SmallSheep", "SmallSheep", 1.36, stand("SmallSheep", GROUND + 0.08),
           components=[{"type": "LavaLevel5"}], override={"Soul": {"pos": [-0.9, 0, 2.5]}})
    s.write([0, 0])
    return s


# =====================================================================================
# Level 7: the sheep's ledge, the knife's pit, the meadow beyond; the stone over the
# pit, the grass over the meadow.
@level(7)
def level7():
    s = Scene(7, {"Target1": "Target1", "Target2": "Target2"})
    s.walls()
    s.ground()
    s.block(-INNER, -0.62, GROUND, -1.4, name="Ledge")
    s.block(0.62, INNER, GROUND, -1.4, name="Meadow")
    s.straw(0.62, INNER, -1.28, "MeadowStraw", extra=[{"type": "BaseLevel7"}], h=0.12)
    s.knife(0, -2.6, {"type": "KnifeLevel7", "ColideParticals": "ColideParticals"})
    s.pin("PinParent2", -1.4, -0.3, -0.72, "up", speed=1.4)
    # The stone's chute over the pit.
    s.beam(-INNER, INNER, 2.4, name="Rafter")
    s.post(-0.45, 1.35, 2.3, t=0.2, name="ChuteLeft")
    s.post(0.45, 1.35, 2.3, t=0.2, name="ChuteRight")
    s.pin("PinParent1", -0.65, 0.55, 1.27, "left", speed=1.6)
    s.boulder(0, 1.66)
    # The grass on its shelf over the meadow.
    s.pin("PinParent3", 0.75, INNER, 0.0, "left", speed=1.6)
    s.grass(1.3, 0.42)
    # Held by the script (gravity 0), a hair above its ledge so that nothing
    # it touches nudges it off its marks. Over the pit it falls onto the
    # knife; the leap across clears the grass and drops it in.
    s.cast("Player", "Sheep", -1.25, stand("Player", -1.4) + 0.03, body={"gravityScale": 0})
    s.target("Target1", 0.0, stand("Player", -1.4) + 0.03)
    s.target("Target2", 1.1, 0.1)
    s.effect("ColideParticals", 0, -2.2, "sparks")
    s.write([0, 0])
    return s


# =====================================================================================
# Level 8: the lamb over the lion over the bomb, on the right; the big sheep at home.
@level(8)
def level8():
    s = Scene(8, {"Target": "Target", "hartparticals": HEARTS, "Exp": EXP})
    s.walls()
    s.ground()
    s.straw(0.4, INNER, GROUND + 0.1, "LambBase", extra=[{"type": "BaseLevel8"}], h=0.1)
    s.beam(-INNER, INNER, 1.3, name="Rafter")
    s.post(0.28, -1.85, 1.2, t=0.24, name="Column")
    s.pin("PinParent2", 0.4, 1.48, -1.9, "right", speed=1.8)
    s.pin("PinParent1", 0.4, 1.48, -0.3, "right", speed=1.8)
    s.bomb(0.95, GROUND + 0.1 + 0.24)
    s.exp_at(0.95, -2.6)
    s.cast("Lion", "Lion", 0.95, stand("Lion", -1.82), body={"gravityScale": 0})
    s.cast("SmallSheep", "SmallSheep", 0.95, stand("SmallSheep", -0.22), body={"gravityScale": 1},
           components=[{"type": "SmallSheepLevel8", "FailedAnim": FAILED}])
    s.cast("Player", "Sheep", -1.3, stand("Player", GROUND))
    s.target("Target", -0.4, stand("SmallSheep", GROUND))
    s.write([0, 0])
    return s


# =====================================================================================
# Level 9: the plant's column on the left (pin 2 over its pin base, pin 4), the
# sheep's on the right: the lamb on pin 1, the fox on pin 3, the big sheep below.
@level(9)
def level9():
    s = Scene(9, {"Target": "Target", "hartparticals": HEARTS})
    s.walls()
    s.ground()
    # The column between the plant and the sheep, open where the seed flies.
    s.post(-0.1, GROUND, -1.55, t=0.24, name="ColumnLow")
    s.beam(-INNER, INNER, 1.8, name="Rafter")
    s.post(-0.1, -0.95, 1.7, t=0.24, name="ColumnHigh")
    s.pin("PinParent2", -1.48, -0.22, 0.4, "left", speed=1.4)
    # The plant's pin base: landing on it, the plant may fire.
    s.pin("PinParent4", -1.48, -0.22, -2.13, "left", speed=1.4, extra=[{"type": "Basepin"}])
    s.pin("PinParent3", 0.45, INNER, -1.7, "left", speed=1.6)
    s.pin("PinParent1", 0.45, INNER, 0.5, "left", speed=1.6)
    # The potted plant bounces as it lands on its base: it is still settling
    # when it fires.
    s.cast("Plant", "Plant", -0.55, stand("Plant", 0.48), body={"gravityScale": 0},
           components=[{"type": "BoxCollider2D", "restitution": 0.35}],
           override={"Bullet": {"components": [{"type": "BulletLevel9"}]}},
           # A second seed, for a plant that fires again.
           children=[{"prefab": "Bullet", "name": "Bullet", "active": False, "pos": [0.34, 0.3, 0.5],
                      "components": [{"type": "BulletLevel9"}]}])
    s.cast("Fox", "Fox", 0.8, stand("Fox", -1.62), body={"gravityScale": 0})
    s.cast("SmallSheep", "SmallSheep", 1.4, stand("SmallSheep", 0.58), body={"gravityScale": 0},
           components=[{"type": "SmallSheepLevel9", "FailedAnim": FAILED}])
    s.cast("Player", "Sheep", 0.5, stand("Player", GROUND), components=[{"type": "FoxLevel9", "FailedAnim": FAILED}])
    s.target("Target", 1.85, -1.3)
    s.write([0, 0])
    return s


# =====================================================================================
# Level 10: the tower: the lamb, the bomb, the fox, the lion, the big sheep.
@level(10)
def level10():
    s = Scene(10, {"hartparticals": HEARTS, "Exp": EXP})
    s.walls()
    s.ground()
    s.beam(-INNER, INNER, 2.6, name="Rafter")
    s.post(-1.0, -1.8, 2.5, t=0.24, name="Column")
    s.pin("PinParent4", -0.88, 1.48, -1.7, "right", speed=2.2)
    s.pin("PinParent3", -0.88, 1.48, -0.5, "right", speed=2.2)
    s.pin("PinParent2", -0.88, 1.48, 0.55, "right", speed=2.2)
    s.pin("PinParent1", -0.88, 1.48, 1.3, "right", speed=2.2)
    s.bomb(-0.1, 0.63 + 0.24, gravity=0)
    s.cast("SmallSheep", "SmallSheep", -0.4, stand("SmallSheep", 1.38), body={"gravityScale": 0})
    s.cast("Fox", "Fox", -0.1, stand("Fox", -0.42), body={"gravityScale": 0}, components=[{"type": "FoxLevel10"}])
    s.cast("Lion", "Lion", 0.3, stand("Lion", -1.62), body={"gravityScale": 0}, components=[{"type": "LionLevel10"}])
    s.cast("Player", "Sheep", 0.9, stand("Player", GROUND))
    s.write([0, 0])
    return s


def main(argv):
    todo = [int(a) for a in argv] or sorted(LEVELS)
    for n in todo:
        LEVELS[n]()


if __name__ == "__main__":
    main(sys.argv[1:])
