#pragma once
// A hero-pair pin. A tap pulls it: it stops blocking at once, its bar slides
// out along its own -x axis, and the level's rule for this pin runs.
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Traced.h"

namespace pf {

class TapPin : public Component {
 public:
  static inline LevelStatic Istaponpin{"TapPin", "Istaponpin"};
  static inline LevelStatic isclick{"TapPin", "isclick"};

  bool canmove = false;
  ObjRef ObjToMove;
  float Speed = 0;

  void Pinit();
  void CantapEnable();
  void SounBubble();
  void SounBubblelava();

  void onStart() override;
  void fixedUpdate() override;
  bool onTap() override;
  static void describe(Describe<TapPin>& d);
};

// Forwards a tap on the pin's bar to the pin.
class PinChild : public Component {
 public:
  bool onTap() override;
  static void describe(Describe<PinChild>& d) {}
};

}  // namespace pf
