#!/usr/bin/env python3
"""Writes the effects that follow what happens in a level: the blast of a
bomb, the dust and crack of a weight's impact, sparks off a blade, splashes
of landing drops, steam where lava turns to stone, the smoke puff, and the
sprites they use (content/common/sprites/effects.json).

Effects only draw: each is a prefab of particle emitters (world units, see
src/engine/Particles.h) that plays where the game places it, or, for the
pooled kinds (splashes, steam, sparks), waits with its emitters off and is
fed bursts at points by the engine (FxPool).

Run from the repository root:  python3 scripts/art/effects.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "common")


def r(v):
    if isinstance(v, float):
        x = round(v, 3)
        return int(x) if x == int(x) else x
    if isinstance(v, list):
        return [r(x) for x in v]
    if isinstance(v, dict):
        return {k: r(x) for k, x in v.items()}
    return v


def emitter(**kw):
    e = {"type": "ParticleEmitter"}
    e.update(kw)
    return e


def once(burst, **kw):
    """An emitter that throws `burst` particles when it appears, then rests."""
    return emitter(burst=burst, rate=0, duration=0.05, worldSpace=True, **kw)


def pooled(**kw):
    """An emitter fed bursts at points; it never plays by itself."""
    return emitter(emitting=False, burst=0, rate=0, worldSpace=True, **kw)


def obj(name, components=(), children=(), pos=None, active=True):
    o = {"name": name}
    if pos is not None:
        o["pos"] = pos
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def prefab(name, root):
    return {"kind": "prefab", "name": name, "object": root}


prefabs = {}

# A bomb going off: a white flash, a shock ring, a ball of fire that rolls up
# into dark smoke, debris and sparks thrown out, and the view shaken.
prefabs["Blast"] = prefab("Blast", obj("Blast", [{"type": "CameraShake", "amplitude": 0.075, "duration": 0.42}], [
    obj("Glow", [once(1, speedMin=0, speedMax=0, lifetime=0.32, startSize=2.0, endSize=3.0, shape="glow",
                      startColor="#ffd98ac0", endColor="#ff8a0000", additive=True)]),
    obj("Flash", [once(1, speedMin=0, speedMax=0, lifetime=0.14, startSize=1.2, endSize=1.8, shape="glow",
                       startColor="#fffbe6ff", endColor="#ffcc8000", additive=True)]),
    obj("Ring", [once(1, speedMin=0, speedMax=0, lifetime=0.32, startSize=0.4, endSize=2.4,
                      startColor="#fff3e0e0", endColor="#ffe0b200", shape="ring")]),
    obj("Smoke", [once(11, speedMin=0.3, speedMax=1.1, spread=360, drag=1.6, gravity=-1.1, lifetime=1.4,
                       lifetimeJitter=0.35, startSize=0.45, endSize=1.05, sizeJitter=0.3, area=[0.3, 0.3],
                       startColor="#4e4440d8", endColor="#9e9e9e00")]),
    obj("Fire", [once(26, speedMin=1.0, speedMax=3.6, spread=360, drag=3.8, gravity=-1.2, lifetime=0.6,
                      lifetimeJitter=0.45, startSize=0.55, endSize=0.18, sizeJitter=0.4,
                      startColor="#ff9d1e", endColor="#c6280000")]),
    obj("Core", [once(16, speedMin=0.3, speedMax=1.4, spread=360, drag=3.5, gravity=-0.8, lifetime=0.4,
                      lifetimeJitter=0.4, startSize=0.5, endSize=0.12, sizeJitter=0.4,
                      startColor="#fff59d", endColor="#ff980000", additive=True)]),
    obj("Debris", [once(14, speedMin=2.2, speedMax=4.8, direction=90, spread=230, gravity=8, lifetime=0.95,
                        lifetimeJitter=0.2, startSize=0.11, endSize=0.08, sizeJitter=0.5, shape="square",
                        spinMax=720, startColor="#2d2420", endColor="#2d242000")]),
    obj("Sparks", [once(22, speedMin=3.0, speedMax=6.5, spread=360, drag=1.2, gravity=5, lifetime=0.5,
                        lifetimeJitter=0.4, startSize=0.08, endSize=0.03, shape="spark",
                        startColor="#fff3b0", endColor="#ff6d0000", additive=True)]),
]))

# A weight striking: it stays a moment where it hit, then sinks into the
# dust it raised; a comic crack flashes under it and chips fly.
prefabs["WeightImpact"] = prefab("WeightImpact", obj("WeightImpact",
    [{"type": "CameraShake", "amplitude": 0.04, "duration": 0.28}], [
    obj("Crack", [{"type": "SpriteRenderer", "sprite": "ImpactCrack", "size": [1.5, 0.6]},
                  {"type": "FadeOut", "delay": 0.45, "duration": 0.4}], pos=[0, -0.5, -0.1]),
    obj("Ghost", [{"type": "SpriteRenderer", "sprite": "Weight", "size": [1.0, 0.9]},
                  {"type": "FadeOut", "delay": 0.4, "duration": 0.35, "sink": [0, -0.12]}], pos=[0, 0, 0]),
    obj("DustLeft", [once(7, speedMin=0.9, speedMax=2.2, direction=175, spread=30, drag=2.6, gravity=-0.35,
                          lifetime=0.9, lifetimeJitter=0.3, startSize=0.28, endSize=0.7, sizeJitter=0.35,
                          area=[0.4, 0.1], startColor="#e6dccfd8", endColor="#cfc3b300")], pos=[-0.3, -0.42, 0.1]),
    obj("DustRight", [once(7, speedMin=0.9, speedMax=2.2, direction=5, spread=30, drag=2.6, gravity=-0.35,
                           lifetime=0.9, lifetimeJitter=0.3, startSize=0.28, endSize=0.7, sizeJitter=0.35,
                           area=[0.4, 0.1], startColor="#e6dccfd8", endColor="#cfc3b300")], pos=[0.3, -0.42, 0.1]),
    obj("DustUp", [once(5, speedMin=0.3, speedMax=0.9, direction=90, spread=120, drag=1.8, gravity=-0.5,
                        lifetime=1.1, lifetimeJitter=0.3, startSize=0.35, endSize=0.9, sizeJitter=0.35,
                        area=[0.9, 0.1], startColor="#ded3c4c0", endColor="#cfc3b300")], pos=[0, -0.35, 0.1]),
    obj("Chips", [once(12, speedMin=1.5, speedMax=3.4, direction=90, spread=150, gravity=9, lifetime=0.7,
                       startSize=0.07, endSize=0.05, sizeJitter=0.5, shape="square", spinMax=600,
                       area=[0.8, 0.05], startColor="#6d5a4a", endColor="#6d5a4a00")], pos=[0, -0.45, 0.1]),
]))

# Pooled: fed at points by the engine.
prefabs["Sparks"] = prefab("Sparks", obj("Sparks", [pooled(
    speedMin=1.6, speedMax=4.2, direction=90, spread=200, drag=0.8, gravity=7, lifetime=0.38, lifetimeJitter=0.4,
    startSize=0.07, endSize=0.025, shape="spark", startColor="#ffe082", endColor="#ff6d0000",
    maxParticles=160)], [
    obj("Glint", [pooled(speedMin=0, speedMax=0, lifetime=0.14, startSize=0.22, endSize=0.05,
                         startColor="#fff8d0d0", endColor="#ffd54f00", shape="star", additive=True,
                         maxParticles=20)])]))

prefabs["Splash"] = prefab("Splash", obj("Splash", [pooled(
    speedMin=0.7, speedMax=1.9, direction=90, spread=130, gravity=7, lifetime=0.42, lifetimeJitter=0.35,
    startSize=0.07, endSize=0.035, sizeJitter=0.4, startColor="#d4f1ffe8", endColor="#86d6ff00",
    maxParticles=120)]))

prefabs["LavaSplash"] = prefab("LavaSplash", obj("LavaSplash", [pooled(
    speedMin=0.6, speedMax=1.6, direction=90, spread=120, gravity=6, lifetime=0.5, lifetimeJitter=0.35,
    startSize=0.07, endSize=0.03, sizeJitter=0.4, startColor="#ffe066", endColor="#ff572200", additive=True,
    maxParticles=120)]))

prefabs["Steam"] = prefab("Steam", obj("Steam", [pooled(
    speedMin=0.15, speedMax=0.55, direction=90, spread=80, drag=1.4, gravity=-0.9, lifetime=1.1,
    lifetimeJitter=0.4, startSize=0.14, endSize=0.5, sizeJitter=0.35, area=[0.12, 0.06],
    startColor="#ffffff80", endColor="#eceff100", maxParticles=260)]))

# The puff the rules make where a drop hisses away on stone and where lava
# is cleared: a small cloud that swells, rises and thins out within the 1.5 s
# its object lives.
prefabs["Smoke"] = prefab("Smoke", obj("Smoke", [once(
    4, speedMin=0.15, speedMax=0.45, direction=90, spread=100, drag=1.0, gravity=-0.7, lifetime=1.2,
    lifetimeJitter=0.3, startSize=0.22, endSize=0.7, sizeJitter=0.3, area=[0.15, 0.1],
    startColor="#f4f4f490", endColor="#d0d0d000")], pos=[0, 0, 0.5]))


def crack():
    """A comic crack: jagged rays out from the point of impact."""
    shapes = [{"type": "ellipse", "size": [150, 40], "color": "#3e2f2540"}]
    rays = [(-70, 4, -42, 14, -24, 6), (-52, -12, -30, -6), (68, 6, 44, 15, 26, 5), (55, -13, 30, -5),
            (-10, 22, -4, 12), (12, 24, 6, 12)]
    for ray in rays:
        pts = list(ray) + [0, 0]
        shapes.append({"type": "line", "points": pts, "width": 5, "color": "#2b2019"})
        shapes.append({"type": "line", "points": pts, "width": 2, "color": "#fff3d9a0"})
    for i in range(8):
        a = math.radians(i * 45 + 22)
        shapes.append({"type": "line", "points": [math.cos(a) * 20, math.sin(a) * 8, math.cos(a) * 36, math.sin(a) * 14],
                       "width": 3, "color": "#fff8e0c0"})
    return {"size": [150, 60], "shapes": shapes}


sprites = {"ImpactCrack": crack()}

for name, p in prefabs.items():
    with open(os.path.join(ROOT, "prefabs", name + ".json"), "w") as f:
        json.dump(r(p), f, indent=1)
        f.write("\n")
with open(os.path.join(ROOT, "sprites", "effects.json"), "w") as f:
    json.dump({"kind": "sprites", "sprites": r(sprites)}, f, indent=1)
    f.write("\n")
