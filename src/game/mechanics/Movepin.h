#pragma once
// A sheep-family pin. The pin object carries the colliders (the bar's
// blocking box and the ring the player taps); its first child is the bar,
// which has none and only slides. A tap pulls it: it stops blocking at once,
// the bar slides out along the pin's own -x axis, and the level's rule for
// this pin runs.
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"

namespace pf {

class Movepin : public Component {
 public:
  // A pin of this level has been pulled (read by the second sheep level).
  static inline LevelStatic Istaponpin{"Movepin", "Istaponpin"};
  // The tutorial's pin answers only once its sheep has reached its mark.
  static inline LevelStatic isclick{"Movepin", "isclick"};

  bool canmove = false;
  ObjRef ObjToMove;
  float Speed = 0;

  void CantapEnable();
  void SounBubble();
  void SounBubblelava();
  // Takes the pin's own colliders away: it blocks nothing and cannot be
  // tapped again.
  void dropColliders();

  void onStart() override;
  void fixedUpdate() override;
  bool onTap() override;
  static void describe(Describe<Movepin>& d);
};

}  // namespace pf
