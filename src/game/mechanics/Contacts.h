#pragma once
// Small physics moves the collider scripts and the lava share: pinning a
// character where it landed, and letting two objects pass through each other.
#include <string>
#include <vector>

#include "engine/Object.h"

namespace pf {

// A delay that never comes: the action it would time does not happen.
inline constexpr double kNever = -1;

// Takes a character's physics away so it stays where it landed: its rigid
// body and its colliders go, both `delay` seconds later (at once for 0).
void pinDown(GameObject* o, double delay = 0);
// Removes the object's colliders (all of them) after `delay`.
void dropColliders(GameObject* o, double delay = 0);
// Removes the object's rigid body after `delay`.
void dropBody(GameObject* o, double delay = 0);
// Every collider of `a` stops colliding with every collider of `b`.
void passThrough(GameObject* a, GameObject* b);
// Every object of `as` stops colliding with every object of `bs`.
void passThroughAll(const std::vector<GameObject*>& as, const std::vector<GameObject*>& bs);
// `o` stops colliding with every child of the object named `parentName`.
void passThroughChildren(GameObject* o, const std::string& parentName);
// Switches on a character's hit marker (its first child).
void showHitMarker(GameObject* o);
// True when an active object of that name is in the scene.
bool exists(const std::string& name);
// True when the named object exists and its first child (its hit marker) is off.
bool existsUnhit(const std::string& name);

}  // namespace pf
