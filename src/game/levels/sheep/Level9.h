#pragma once
// Level 9: a biting plant on pin 2 over its pin base (pin 4), a fox on pin 3
// over the big sheep, the lamb on pin 1 over the fox. Pulled first, pin 2
// drops the plant onto its base and it spits its seed at the fox; then pin 3
// and pin 1 bring the lamb down to its mother. The lamb dropped onto the
// living fox, the fox dropped onto the big sheep, or the lamb dropped into
// the plant's line of fire all end the level.
#include "engine/Traced.h"
#include "game/levels/sheep/OwnFailSequence.h"
#include "game/levels/sheep/SheepLevel.h"

namespace pf {

class Level9 : public SheepLevel {
 public:
  static inline LevelStatic pin1{"Level9", "pin1"};
  static inline LevelStatic pin2{"Level9", "pin2"};
  static inline LevelStatic pin3{"Level9", "pin3"};
  static inline LevelStatic pin4{"Level9", "pin4"};
  // The plant has fired (nothing reads it), has landed on its pin base.
  static inline LevelStatic isshoot{"Level9", "isshoot"};
  static inline LevelStatic ishootbullet{"Level9", "ishootbullet"};
  // The bullet has hit the fox / the lamb.
  static inline LevelStatic isfoxdie{"Level9", "isfoxdie"};
  static inline LevelStatic issmalldiebullet{"Level9", "issmalldiebullet"};

  Role Sheep{this, Character::BigSheep, "Sheep"};
  Role Smallsheep{this, Character::SmallSheep, "Smallsheep"};
  Role Fox{this, Character::Fox, "Fox"};
  Role Flower{this, Character::Plant, "Flower"};
  ObjRef Target;
  Once Once1{this}, Once2{this}, once3{this}, once4{this}, once5{this};

  Level9() : SheepLevel(9) {}
  void BehaveSheep(int AnimIndex, const std::string& ClipName) { behave(Sheep, AnimIndex, ClipName); }
  void BehaveSmall(int AnimIndex, const std::string& ClipName) { behave(Smallsheep, AnimIndex, ClipName); }
  void BehaveFox(int AnimIndex, const std::string& ClipName) { behave(Fox, AnimIndex, ClipName); }
  void BehavePlant(int AnimIndex, const std::string& ClipName) { behave(Flower, AnimIndex, ClipName); }
  void PlantIdel() { BehavePlant(0, "ideal"); }
  void Shoot();
  void shootwait();

  void onStart() override { startSheep(); }
  void pinPulled(const std::string& pinName, Component& pin) override;
  void react(Reaction what, const Contact& c, Component& source) override;
  static void describe(Describe<Level9>& d);

 protected:
  void everyFrame() override;

 private:
  // The plant may fire: pin 2 out, pins 3 and 4 in, on its base.
  bool mayShoot() const;
};

// The plant's seed, in flight: it kills the fox or the lamb it hits.
class BulletLevel9 : public Component {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<BulletLevel9>& d) {}
};

// On the big sheep: the fox dropped onto it strikes.
class FoxLevel9 : public OwnFailSequence {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<FoxLevel9>& d) { describeFailedAnim(d); }
};

// On the lamb: dropped onto the living fox, it is struck; it falls past its
// mother.
class SmallSheepLevel9 : public OwnFailSequence {
 public:
  void onContactBegin(const Contact& c) override;
  void onTriggerEnter(const Contact& c) override { onContactBegin(c); }
  static void describe(Describe<SmallSheepLevel9>& d) { describeFailedAnim(d); }
};

}  // namespace pf
