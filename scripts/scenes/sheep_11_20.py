#!/usr/bin/env python3
"""Writes the scenes of sheep levels 11 to 20 (content/sheep/scenes/level11..20.json)
from the layouts below: each level is a list of walls, ledges, bases, pins,
liquids, characters and targets in world units, in the standard 4.5 x 8 view
of content/README.md (screen x -2.25 to 2.25 around the frame's centre, the
ground's top at the centre's y - 3). Edit the layouts here, not the JSON.

Run from the repository root:  python3 scripts/scenes/sheep_11_20.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "sheep", "scenes")

FRAME = "SheepFrame/LevelFrame"
GROUND_TOP = -3.0
WALL_FACE = 1.91          # inner faces of the side walls
TOP = 3.2                 # nothing of the puzzle above this
HANG = 3.3                # columns that hang from the top of the puzzle start here


def r(v):
    if isinstance(v, float):
        x = round(v, 3)
        return int(x) if x == int(x) else x
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    if isinstance(v, dict):
        return {k: r(x) for k, x in v.items()}
    return v


class Scene:
    def __init__(self, index, level_fields, sprites=None):
        self.index = index
        self.objects = [{"prefab": "SheepFrame"}]
        self.level = {"type": "Level%d" % index,
                      "FailedAnim": FRAME + "/Popups/FailedAnim",
                      "hartparticals": "Hearts",
                      "Exp": FRAME + "/Effects/Exp"}
        self.level.update(level_fields)
        self.objects.append({"name": "Level", "components": [self.level]})
        for name in ("LavaParent", "WaterParent", "StoneParent"):
            self.objects.append({"name": name})
        self.sprites = sprites or {}
        self.counter = {}
        self.hearts = (0, -2.0)

    def name(self, base):
        n = self.counter.get(base, 0)
        self.counter[base] = n + 1
        return base if n == 0 else "%s%d" % (base, n + 1)

    def add(self, o):
        self.objects.append(o)
        return o

    # --- scenery: boxes given by their corners
    def slab(self, base, x0, y0, x1, y1, sprite, z=0.0, friction=0.7, extra=()):
        w, h = x1 - x0, y1 - y0
        return self.add({"name": self.name(base), "pos": [(x0 + x1) / 2, (y0 + y1) / 2, z],
                         "components": [{"type": "BoxCollider2D", "size": [w, h], "friction": friction},
                                        {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h]}] + list(extra)})

    def wall(self, x0, y0, x1, y1, sprite="Wall"):
        return self.slab("Wall", x0, y0, x1, y1, self.sprites.get("Wall", sprite))

    def column(self, x0, x1, y0):
        """A column hanging from the top of the puzzle down to y0 (tank sides,
        what a rising gate slides into)."""
        return self.wall(x0, y0, x1, HANG)

    def ledge(self, x0, y0, x1, y1, sprite="Ledge"):
        return self.slab("Ledge", x0, y0, x1, y1, self.sprites.get("Ledge", sprite))

    def frame_walls(self, top=TOP):
        self.add({"name": "Ground", "pos": [0, GROUND_TOP - 0.6, 0],
                  "components": [{"type": "BoxCollider2D", "size": [6.0, 1.2], "friction": 0.7},
                                 {"type": "SpriteRenderer", "sprite": self.sprites.get("Ground", "Meadow"),
                                  "size": [6.0, 1.2]}]})
        self.slab("WallLeft", -2.29, GROUND_TOP, -WALL_FACE, HANG, self.sprites.get("Wall", "Wall"))
        self.slab("WallRight", WALL_FACE, GROUND_TOP, 2.29, HANG, self.sprites.get("Wall", "Wall"))

    def base(self, script, x0, x1, top=GROUND_TOP, feel=0.03, name="Base"):
        """A goal ground lying on what holds it up (the ground, a ledge): a
        strip of the Base sprite and, over it, the trigger its script feels
        a landing with, `feel` high (taller where stones may cover it)."""
        return self.add({"name": self.name(name), "pos": [(x0 + x1) / 2, top - 0.05, 0.2],
                         "components": [{"type": "SpriteRenderer", "sprite": self.sprites.get("Base", "Base"),
                                         "size": [x1 - x0, 0.1]},
                                        {"type": "BoxCollider2D", "size": [x1 - x0, 0.1 + feel],
                                         "offset": [0, feel / 2], "isTrigger": True},
                                        {"type": script}]})

    def raised_base(self, script, x0, y0, x1, y1, name="Base"):
        """A goal ground that is itself the floor (a step up from the ground)."""
        return self.slab(name, x0, y0, x1, y1, self.sprites.get("Base", "Base"), z=0.2, extra=[{"type": script}])

    def socket(self, x, y):
        self.add({"name": self.name("Socket"), "pos": [x, y, 0.1],
                  "components": [{"type": "SpriteRenderer", "sprite": "PinSocket", "size": [0.28, 0.28]}]})

    # --- pins: `x0..x1` (or y0..y1) is the bar; the ring is at the pulling
    # end, 0.2 beyond the bar, and the bar slides that way
    def hpin(self, n, x0, x1, y, ring="left", speed=1.5):
        length = x1 - x0
        return self.add({"prefab": "SheepPin", "name": "PinParent%d" % n, "pos": [(x0 + x1) / 2, y, -0.5],
                         **({"rot": 180} if ring == "right" else {}),
                         "components": [{"type": "Movepin", "Speed": speed},
                                        {"type": "PinShape", "length": length}]})

    def vpin(self, n, x, y0, y1, ring="top", speed=1.0):
        length = y1 - y0
        return self.add({"prefab": "SheepPin", "name": "PinParent%d" % n, "pos": [x, (y0 + y1) / 2, -0.5],
                         "rot": 270 if ring == "top" else 90,
                         "components": [{"type": "Movepin", "Speed": speed},
                                        {"type": "PinShape", "length": length}]})

    # --- liquids
    def pile(self, what, x0, y0, x1, y1, count):
        prefab, parent = {"lava": ("SheepLavaDrop", "LavaParent"), "water": ("WaterDrop", "WaterParent")}[what]
        return self.add({"name": self.name(what.capitalize()), "pos": [(x0 + x1) / 2, (y0 + y1) / 2, 0.8],
                         "components": [{"type": "ParticlePile", "prefab": prefab, "size": [x1 - x0, y1 - y0],
                                         "count": count, "parent": parent}]})

    # --- characters stand with their feet at `feet`
    HALF = {"Player": 0.46, "SmallSheep": 0.415, "SnowMan": 0.55, "Lion": 0.42, "Dog": 0.4, "Snake": 0.385,
            "Chiken": 0.38}

    def character(self, prefab, name, x, feet, scale=1.0, flip=False, comps=(), gravity=None, over=None):
        o = {"prefab": prefab, "name": name, "pos": [x, feet + self.HALF[prefab] * scale, 1]}
        if scale != 1.0 or flip:
            o["scale"] = [-scale if flip else scale, scale]
        cs = list(comps)
        if gravity is not None:
            cs.insert(0, {"type": "RigidBody2D", "fixedRotation": True, "gravityScale": gravity})
        if cs:
            o["components"] = cs
        if over:
            o.update(over)
        return self.add(o)

    def bomb(self, x, y):
        # The family's bomb, with the script of levels 19 and 20.
        return self.add({"name": "Bomb", "tag": "Bomb", "pos": [x, y, 1.5],
                         "components": [{"type": "RigidBody2D"},
                                        {"type": "CircleCollider2D", "radius": 0.3, "offset": [0, -0.05],
                                         "friction": 0.5, "density": 2.0},
                                        {"type": "SpriteRenderer", "sprite": "Bomb", "size": [0.75, 0.85]},
                                        {"type": "BombLevel19"}]})

    def target(self, name, x, y):
        self.add({"name": name, "pos": [x, y, 0]})

    def props(self, name, x, y, sprite, w, h, z=0.3):
        self.add({"name": self.name(name), "pos": [x, y, z],
                  "components": [{"type": "SpriteRenderer", "sprite": sprite, "size": [w, h]}]})

    def snow(self):
        """The snow man's weather: a cap of snow on every ledge and on the
        tops of the side walls, drifts along the ground."""
        for o in list(self.objects):
            name = o.get("name", "")
            comps = o.get("components", [])
            look = next((c for c in comps if c.get("type") == "SpriteRenderer"), None)
            if not look or look.get("sprite") not in ("Ledge", "Base"):
                continue
            (w, h), (x, y, _z) = look["size"], o["pos"]
            self.props("Snow", x, y + h / 2 + 0.08, "SnowCap", w + 0.04, 0.2, z=0.35)
        for x in (-1.3, 0.1, 1.4):
            self.props("Drift", x, GROUND_TOP + 0.1, "SnowDrift", 1.2, 0.26, z=0.35)

    def write(self, frame_center=(0, 0)):
        hearts = json.loads(json.dumps(HEARTS))
        hearts["pos"] = [self.hearts[0], self.hearts[1], 5]
        self.objects.append(hearts)
        scene = {"kind": "scene", "index": self.index, "name": "Level%d" % self.index,
                 "frame": {"center": list(frame_center), "width": 4.5}, "objects": self.objects}
        path = os.path.join(OUT, "level%02d.json" % self.index)
        with open(path, "w") as f:
            json.dump(r(scene), f, indent=1)
            f.write("\n")


# The hearts over a reunited pair at the clear (switched off until then).
HEARTS = {"name": "Hearts", "pos": [0, -1.2, 5], "active": False, "children": [
    {"name": "Rising", "components": [{
        "type": "ParticleEmitter", "burst": 14, "rate": 10, "duration": 1.4, "lifetime": 1.6, "lifetimeJitter": 0.3,
        "speedMin": 0.5, "speedMax": 1.3, "direction": 90, "spread": 70, "gravity": -0.4, "drag": 0.4,
        "startSize": 0.16, "endSize": 0.3, "sizeJitter": 0.4, "startColor": "#ff5a8a", "endColor": "#ff9ec000",
        "shape": "heart", "spinMax": 40, "area": [1.6, 0.4]}]},
    {"name": "Sparks", "components": [{
        "type": "ParticleEmitter", "burst": 10, "rate": 0, "duration": 0.1, "lifetime": 0.8,
        "speedMin": 0.6, "speedMax": 1.6, "direction": 90, "spread": 160, "gravity": 1, "startSize": 0.12,
        "endSize": 0.02, "startColor": "#fff3b0", "endColor": "#ffd54f00", "shape": "star", "additive": True,
        "area": [1.2, 0.3]}]}]}


LEVELS = {}

# The snow man's script and the sensor over its hat that feels lava coming.
SNOWMAN = [{"type": "ShowManLevel11"}]
SNOWMAN_HAT = {"children": [{"name": "Hat", "pos": [0, 0.9, 0],
                             "components": [{"type": "BoxCollider2D", "size": [0.7, 0.6], "isTrigger": True}]}]}


def level(fn):
    LEVELS[int(fn.__name__[5:])] = fn
    return fn


# ---------------------------------------------------------------------------
@level
def level11():
    s = Scene(11, {"Targetman": "Targetman", "Targetman2": "Targetman2", "Targetman3": "Targetman3",
                   "Hartparticals": "Hearts"})
    del s.level["hartparticals"]
    s.frame_walls()
    # The big sheep's ledge on the right, the lamb's stall under it, and the
    # ceiling over the big sheep's nook.
    s.ledge(0.0, -1.5, WALL_FACE, -0.9)
    s.ledge(0.0, 0.8, WALL_FACE, 1.1)
    # The snow man's perch: it weighs nothing until pin 2 goes.
    s.hpin(2, -2.0, -0.6, -0.98, ring="right", speed=1.1)
    s.character("SnowMan", "SnowMan", -1.35, -0.9, gravity=0, comps=SNOWMAN, over=SNOWMAN_HAT)
    s.vpin(3, 0.2, -0.9, 0.35, ring="top", speed=0.9)
    s.character("Player", "Sheep", 0.85, -0.9, flip=True)
    # The lava drops past the perch into the pit.
    s.column(-0.58, -0.46, 1.4)
    s.column(-0.12, 0.0, 1.4)
    s.pile("lava", -0.44, 1.42, -0.14, 2.3, 10)
    s.hpin(1, -0.62, -0.04, 1.32, ring="left", speed=1.0)
    s.vpin(4, 0.4, GROUND_TOP, -1.95, ring="top", speed=0.8)
    s.base("BaseLevel11", -1.91, 0.34, feel=0.6)
    s.character("SmallSheep", "Smallsheep", 1.25, GROUND_TOP, flip=True)
    s.target("Targetman", 0.1, -0.4)
    s.target("Targetman2", 0.3, -2.5)
    s.target("Targetman3", -1.3, -2.5)
    s.snow()
    s.hearts = (0.7, -2.2)
    return s


@level
def level12():
    s = Scene(12, {"Targetsmallsheep": "Targetsmallsheep"})
    s.frame_walls()
    # The two bases either side of the snow man, who stands in a dip
    # between them: what melts it, and its water, stay there.
    s.raised_base("BaseLevel12", -1.91, GROUND_TOP, -0.3, GROUND_TOP + 0.4, name="SheepBase")
    s.base("BaseLevel12", -1.91, -0.3, top=GROUND_TOP + 0.4, feel=0.4, name="SheepBaseFeel")
    s.raised_base("BaseLevel12", 0.3, GROUND_TOP, 1.91, GROUND_TOP + 0.4, name="LambBase")
    s.base("BaseLevel12", 0.3, 1.91, top=GROUND_TOP + 0.4, feel=0.4, name="LambBaseFeel")
    s.character("SnowMan", "SnowMan", 0.0, GROUND_TOP, comps=SNOWMAN, over=SNOWMAN_HAT)
    # The lava tank over its head.
    s.column(-0.26, -0.12, 1.58)
    s.column(0.22, 0.36, 1.58)
    s.pile("lava", -0.1, 1.6, 0.2, 2.3, 8)
    s.hpin(1, -0.29, 0.32, 1.5, ring="left", speed=0.9)
    # The big sheep over its base, half over the snow man; the lamb two
    # floors over its own.
    s.hpin(3, -2.0, -0.1, -1.5, ring="right", speed=1.3)
    s.character("Player", "Sheep", -0.68, -1.42)
    s.hpin(2, 0.55, 2.0, 0.9, ring="left", speed=1.1)
    s.hpin(4, 0.55, 2.0, -1.0, ring="left", speed=1.1)
    s.character("SmallSheep", "Smallsheep", 1.05, 0.98, flip=True)
    s.target("Targetsmallsheep", 0.08, -2.5)
    s.snow()
    s.hearts = (0.4, -2.2)
    return s


@level
def level13():
    s = Scene(13, {"Target1": "Target1"})
    s.frame_walls()
    s.base("BaseLevel13", -1.91, -0.2)
    # The big sheep on pin 1, the rock on pin 3 over its head.
    s.hpin(1, -2.0, -0.45, -0.6, ring="right", speed=1.2)
    s.character("Player", "Sheep", -1.2, -0.52)
    s.hpin(3, -2.0, -0.45, 1.05, ring="right", speed=1.2)
    s.add({"name": "Rock", "tag": "Stone", "pos": [-1.2, 1.45, 1.5],
           "components": [{"type": "RigidBody2D"},
                          {"type": "CircleCollider2D", "radius": 0.3, "friction": 0.6, "density": 3},
                          {"type": "SpriteRenderer", "sprite": "Boulder", "size": [0.66, 0.66]},
                          {"type": "RockLevel13"}]})
    # The lamb under its lava.
    s.character("SmallSheep", "Smallsheep", 1.2, GROUND_TOP, flip=True)
    s.column(0.5, 0.64, 0.7)
    s.pile("lava", 0.68, 0.72, 1.87, 1.3, 16)
    s.hpin(2, 0.47, 2.0, 0.62, ring="left", speed=1.3)
    s.target("Target1", 0.25, -2.5)
    s.hearts = (0.5, -2.2)
    return s


@level
def level14():
    s = Scene(14, {"Target1": "Target1"})
    s.frame_walls()
    # The basin of lava on its two floor pins.
    s.column(-1.37, -1.23, 0.08)
    s.column(1.23, 1.37, 0.08)
    s.pile("lava", -1.2, 0.12, 1.2, 0.5, 24)
    s.hpin(3, -1.37, 0.0, 0.0, ring="left", speed=1.0)
    s.hpin(4, 0.0, 1.37, 0.0, ring="right", speed=1.0)
    # The big sheep over the basin's left half, the water over its right.
    s.hpin(1, -2.0, -0.3, 1.3, ring="right", speed=1.2)
    s.character("Player", "Sheep", -0.75, 1.38)
    s.column(0.32, 0.46, 1.98)
    s.pile("water", 0.49, 2.0, 1.2, 2.5, 14)
    s.hpin(2, 0.3, 1.3, 1.9, ring="left", speed=1.0)
    s.base("BaseLevel14", -1.91, -0.1, feel=0.5)
    s.character("SmallSheep", "Smallsheep", 0.55, GROUND_TOP, flip=True)
    s.target("Target1", -0.42, -2.5)
    s.hearts = (0.0, -2.2)
    return s


@level
def level15():
    s = Scene(15, {"Target1": "Target1"})
    s.frame_walls()
    # Over the lamb: the lava on pin 2, and over the lava the water on pin 1.
    s.column(0.36, 0.5, -0.7)
    s.column(1.3, 1.44, -0.7)
    s.pile("lava", 0.53, -0.68, 1.27, -0.2, 12)
    s.hpin(2, 0.33, 1.4, -0.78, ring="left", speed=1.0)
    s.pile("water", 0.53, 1.02, 1.27, 1.6, 14)
    s.hpin(1, 0.33, 1.4, 0.92, ring="left", speed=1.0)
    s.character("SmallSheep", "Smallsheep", 1.35, GROUND_TOP, flip=True)
    # The big sheep over its base.
    s.hpin(3, -2.0, -0.35, -0.9, ring="right", speed=1.2)
    s.character("Player", "Sheep", -1.2, -0.82)
    s.base("BaseLevel15", -1.91, -0.4)
    s.target("Target1", 0.3, -2.5)
    s.hearts = (0.8, -2.2)
    return s


@level
def level16():
    s = Scene(16, {"Target1": "Target1", "Target2": "Target2", "Target3": "Target3"})
    s.frame_walls()
    s.base("BaseLevel16", -1.91, 0.9)
    # The big sheep high on the left.
    s.hpin(1, -2.0, -0.7, 0.7, ring="right", speed=1.2)
    s.character("Player", "Sheep", -1.35, 0.78)
    # The lamb's ledge, its gate, and the chicken under it.
    s.ledge(0.1, -0.9, WALL_FACE, -0.6)
    s.vpin(3, 0.24, -0.6, 0.45, ring="top", speed=0.7)
    s.column(0.17, 0.31, 0.9)
    s.character("SmallSheep", "Smallsheep", 1.2, -0.6, flip=True)
    s.hpin(2, 0.15, 2.0, -1.95, ring="left", speed=1.3)
    s.character("Chiken", "Chicken", 0.55, -1.87)
    s.props("Nest", 0.55, GROUND_TOP + 0.1, "Nest", 0.8, 0.3, z=0.4)
    s.character("Dog", "Dog", 1.45, GROUND_TOP, flip=True)
    s.target("Target1", -0.35, -2.5)
    s.target("Target2", -0.3, -2.5)
    s.target("Target3", 0.5, -2.5)
    s.hearts = (-0.9, -2.2)
    return s


@level
def level17():
    s = Scene(17, {"Target": "Target"})
    s.frame_walls()
    # The snake's den and its gate, the lamb beyond.
    s.ledge(-1.91, -1.85, -1.15, -1.6)
    s.character("Snake", "Snake", -1.52, GROUND_TOP)
    s.vpin(5, -1.05, GROUND_TOP, -2.3, ring="top", speed=0.6)
    s.character("SmallSheep", "Smallsheep", -0.62, GROUND_TOP, comps=[{"type": "SamllSheepLevel17"}], flip=True)
    s.target("Target", -1.4, -2.5)
    # The big sheep over the pocket of lava that is its base; the pocket's
    # gate (pin 2) lets the lava out into the sump on the right.
    s.wall(-0.14, GROUND_TOP, 0.0, -1.35)
    s.base("BaseLevel17", 0.0, 1.2)
    s.pile("lava", 0.05, -2.95, 1.15, -2.68, 14)
    s.wall(1.2, -2.12, 1.34, -0.1)
    s.vpin(2, 1.27, GROUND_TOP, -2.55, ring="top", speed=0.6)
    s.hpin(1, -0.05, 1.27, -0.4, ring="left", speed=1.2)
    s.character("Player", "Sheep", 0.6, -0.32)
    # The two troughs of water up on the left, and the slide that takes
    # their water down into the pocket.
    s.column(-1.27, -1.13, 1.3)
    s.column(-0.45, -0.31, 1.3)
    s.pile("water", -1.85, 1.32, -1.3, 1.9, 10)
    s.pile("water", -1.1, 1.32, -0.48, 1.9, 10)
    s.hpin(3, -2.0, -1.1, 1.22, ring="right", speed=1.0)
    s.hpin(4, -1.25, -0.29, 1.22, ring="right", speed=1.0)
    s.add({"name": "Slide", "pos": [-0.97, -0.38, 0], "rot": -34,
           "components": [{"type": "BoxCollider2D", "size": [2.36, 0.16], "friction": 0.05},
                          {"type": "SpriteRenderer", "sprite": "Ledge", "size": [2.36, 0.16]}]})
    s.hearts = (0.6, -2.0)
    return s


@level
def level18():
    s = Scene(18, {"Target": "Target"})
    s.frame_walls()
    # The lion waits in its pit between the sheep's two bases.
    s.raised_base("BaseLevel18", -1.91, GROUND_TOP, -0.3, GROUND_TOP + 0.5, name="SheepBase")
    s.raised_base("BaseLevel18", 0.7, GROUND_TOP, 1.91, GROUND_TOP + 0.5, name="LambBase")
    s.character("Lion", "Lion", 0.2, GROUND_TOP, comps=[{"type": "LionLevel18"}],
                over={"children": [{"name": "Mane", "pos": [0, 0.75, 0],
                                    "components": [{"type": "BoxCollider2D", "size": [0.8, 0.6],
                                                    "isTrigger": True}]}]})
    # The lamb over its base.
    s.hpin(2, 0.8, 2.0, -1.2, ring="left", speed=1.2)
    s.character("SmallSheep", "Smallsheep", 1.25, -1.12, flip=True)
    # The big sheep's ledge and its gate.
    s.ledge(0.6, 0.1, WALL_FACE, 0.4)
    s.vpin(3, 0.78, 0.4, 1.25, ring="top", speed=0.5)
    s.column(0.72, 0.84, 1.68)
    s.character("Player", "Sheep", 1.39, 0.4, flip=True)
    # Lava over the lion, and over the lava the water that cools it.
    s.column(-0.24, -0.1, 1.5)
    s.column(0.38, 0.5, 1.5)
    s.pile("lava", -0.08, 1.52, 0.36, 2.0, 10)
    s.hpin(4, -0.27, 0.47, 1.42, ring="left", speed=1.0)
    s.pile("water", -0.08, 2.32, 0.36, 2.9, 12)
    s.hpin(1, -0.27, 0.47, 2.22, ring="left", speed=1.0)
    s.target("Target", -1.2, -2.0)
    s.hearts = (0.1, -2.0)
    return s


@level
def level19():
    s = Scene(19, {"Target": "Target", "Target2": "Target2", "Target3": "Target3"})
    s.frame_walls()
    s.base("BaseLevel19", -0.4, WALL_FACE)
    s.character("Player", "Sheep", -1.35, GROUND_TOP)
    s.vpin(3, -0.52, GROUND_TOP, -1.85, ring="top", speed=0.8)
    # The lamb's ledge over its mother.
    s.ledge(-1.91, -0.9, -0.1, -0.6)
    s.character("SmallSheep", "Smallsheep", -0.62, -0.6)
    # The dog on the ground, the snake over it, the bomb over the snake.
    s.character("Dog", "Dog", 0.9, GROUND_TOP, flip=True)
    s.hpin(1, 0.35, 2.0, -1.3, ring="left", speed=1.2)
    s.character("Snake", "Snake", 0.9, -1.22, flip=True, comps=[{"type": "SnakeLevel19"}])
    s.hpin(2, 0.35, 2.0, 0.3, ring="left", speed=1.2)
    s.bomb(0.9, 0.7)
    s.target("Target", -0.42, -2.5)
    s.target("Target2", 1.2, -2.5)
    s.target("Target3", -0.38, -2.5)
    s.hearts = (-0.9, -2.2)
    return s


@level
def level20():
    s = Scene(20, {"Target": "Target"})
    s.frame_walls()
    # The lion's den and its gate.
    s.ledge(-1.91, -1.6, -0.12, -1.3)
    s.props("Den", -1.05, -2.32, "Den", 1.7, 1.36, z=-0.6)
    s.character("Lion", "Lion", -0.82, GROUND_TOP)
    s.vpin(3, -0.26, GROUND_TOP, -2.1, ring="top", speed=0.6)
    # The bomb on the big sheep's base, the big sheep over it.
    s.base("BaseLevel20", -0.1, 1.0)
    s.bomb(0.34, GROUND_TOP + 0.36)
    s.hpin(2, -0.3, 2.0, -0.6, ring="left", speed=1.3)
    s.character("Player", "Sheep", 0.4, -0.52)
    s.target("Target", 0.12, -2.5)
    # The lamb by its trough; pin 1 fills it.
    s.character("SmallSheep", "Smallsheep", 1.45, GROUND_TOP, flip=True)
    s.column(1.05, 1.19, 1.1)
    s.pile("water", 1.22, 1.12, 1.86, 1.6, 10)
    s.hpin(1, 0.98, 2.0, 1.0, ring="left", speed=1.0)
    s.hearts = (0.8, -2.2)
    return s


def main():
    import sys
    which = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in which:
        s = LEVELS[n]()
        s.write()


if __name__ == "__main__":
    main()
