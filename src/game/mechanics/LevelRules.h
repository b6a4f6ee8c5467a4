#pragma once
// The rules of the level being played, as the pins, lava and collider
// scripts ask for them. A mechanic never knows which level it is in: it
// reports what happened, and the running level's script decides what that
// means for its story (which static it sets, who dies, what is pinned down).
#include <string>

#include "engine/Object.h"

namespace pf {

// What a shared mechanic reports to the level.
enum class Reaction {
  Landing,  // a character touched a base (`Lv1Base`)
  Bomb,     // a bomb touched something (`CommanBomb`; `BombLevel19` in sheep levels 19 and 20)
  Weight,   // a falling weight struck something (`Kg`)
  Blade,    // something touched a blade (`LvBlade`)
  Burn,     // lava touched something (`NewLava`; liquid `LavaToWater` touched a character)
  Zone,     // something entered a threat's reach (`VillanAttack`)
  PinBase,  // the biting plant landed on its pin base (`Basepin`)
  Knife,    // a knife struck something (`KnifeLevel4`, in sheep levels 4, 26 and 30)
  Fox,      // the fox touched something (`FoxLevel10`, in sheep levels 10 and 23)
  SnowMan,  // the snow man touched something (`ShowManLevel11`, in sheep levels 11 and 12)
};

class LevelRules : public Component {
 public:
  // The rules of the running level; null in a scene without a level script.
  static LevelRules* current() { return current_.get(); }

  // The pin object named `pinName` has just been pulled; `pin` is its
  // script, on which the rule may schedule the pin's own sounds.
  virtual void pinPulled(const std::string& pinName, Component& pin) {}
  // A tap on the pin `pinName` got past the tap lock (and closed it). A
  // level that plays the pull its own way (the sheep tutorial waits for its
  // sheep) does so here and returns true; the pin then does nothing more.
  virtual bool pinTapped(const std::string& pinName, Component& pin) { return false; }
  // A shared mechanic met something. `c` is the contact as `source` saw it
  // (its other object is what was met).
  virtual void react(Reaction what, const Contact& c, Component& source) {}

  void onCreate() override { current_ = Ref<LevelRules>(this); }

 private:
  static inline Ref<LevelRules> current_;
};

// "PinParent1" to "PinParent5" are pins 1 to 5; any other name is 0.
int pinNumber(const std::string& pinName);

}  // namespace pf
