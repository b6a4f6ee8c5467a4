#pragma once
// Level 5: the sheep waits for its grass, which hangs over a tank of lava.
// Pins 1 and 4 bring the grass down and send the lava away; the level is
// cleared once both are out while the grass is still there. The other pins
// let the lava out onto the grass or the sheep (LavaLevel5 tells the level
// what the lava touched).
#include "engine/Traced.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level5 : public SheepLevel {
 public:
  static inline LevelStatic Pin1{"Level5", "Pin1"};
  static inline LevelStatic Pin2{"Level5", "Pin2"};
  static inline LevelStatic Pin3{"Level5", "Pin3"};  // no rule sets it
  static inline LevelStatic Pin4{"Level5", "Pin4"};
  // The lava has reached the grass (isgrass) or the sheep (issheep), and
  // which object it reached.
  static inline LevelStatic isgrass{"Level5", "isgrass"};
  static inline LevelStatic issheep{"Level5", "issheep"};
  static inline LevelStatic isgrasshit{"Level5", "isgrasshit"};  // nothing reads it
  static inline ObjRef Grass;
  static inline ObjRef Sheep;

  ObjRef GrassParticals;
  Role Sheepa{this, Character::BigSheep, "Sheepa"};
  Once isOnceSheepwin{this}, isOnceSheepFailed{this};

  Level5() : SheepLevel(5) {}
  void BehaveSheep2(int AnimIndex, const std::string& ClipName) { behave(Sheepa, AnimIndex, ClipName); }

  void onStart() override;
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level5>& d);

 protected:
  void everyFrame() override;
};

// On the grass and on the sheep of levels 5 and 6: the lava touching them
// is told to the running level (Reaction::Burn, the lava as the contact's
// other object), which decides what it burns.
class LavaLevel5 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<LavaLevel5>& d) {}
};

}  // namespace pf
