#pragma once
// Effects that follow what happens in a scene without changing it: a blast
// where a bomb goes, dust where a weight lands, sparks where something
// strikes a blade, a puff of steam where a stone forms.
//
// They only draw. None touches physics, the game's random numbers or the
// trace, and their objects are never destroyed on their own: they fall idle
// and end with their scene.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

// One shared emitter per effect prefab in a scene, so a hundred drops
// hissing on stone cost one object, not a hundred.
namespace FxPool {
// Emits `count` particles of the prefab's emitters (in the order they lie in
// it) at a world point. The prefab's emitters should not play by themselves.
void burst(const std::string& prefab, Vec2 worldPos, int count, float z = 5);
}  // namespace FxPool

// When the game destroys its object (a bomb that went off, a weight that
// struck), the effect appears where the object was: a copy of `prefab`, or,
// with `pooled`, a burst of `count` particles from the scene's shared one.
class SpawnOnDestroy : public Component {
 public:
  PrefabName prefab;
  Vec2 offset{0, 0};       // world units from the object's place
  bool keepScale = false;  // the effect takes the object's own size and turn
  bool pooled = false;
  int count = 4;
  float z = 5;  // world depth: effects draw in front of the scene

  void onDestroy() override;
  static void describe(Describe<SpawnOnDestroy>& d);
};

// A pooled burst when its object starts: a stone forming in steam.
class BurstOnStart : public Component {
 public:
  PrefabName prefab;
  int count = 4;
  float z = 5;

  void onStart() override;
  static void describe(Describe<BurstOnStart>& d);
};

// A pooled burst where another collider first touches this one (sparks off
// a blade), at most one per `cooldown` seconds.
class ContactBurst : public Component {
 public:
  PrefabName prefab;
  std::vector<std::string> tags;  // empty: any other object
  int count = 10;
  float cooldown = 0.15f;
  float z = 5;

  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<ContactBurst>& d);

 private:
  double last_ = -1e9;
};

// Fades its object's sprites and rigs out after a pause: what is left of a
// struck weight, a crack in the ground.
class FadeOut : public Component {
 public:
  float delay = 0.5f;
  float duration = 0.5f;
  Vec2 sink{0, 0};  // world units moved over the fade

  void onStart() override;
  void update() override;
  static void describe(Describe<FadeOut>& d);

 private:
  double begun_ = 0;
  Vec3 from_;
  std::vector<float> alphas_;
};

}  // namespace pf
