#pragma once
// Water that flows through the characters: at level start every character
// stops colliding with every water particle.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class WaterLevel6 : public Component {
 public:
  ObjRef Villan;
  ObjRef Rumo;
  ObjRef Lanko;
  ObjRef Dog;
  ObjRef Croco;

  void onStart() override;
  static void describe(Describe<WaterLevel6>& d) {}
};

}  // namespace pf
