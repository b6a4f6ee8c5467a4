#pragma once
// The holes a level's pins sit in: where a pin's tip rests inside a wall, and
// where the wall behind its ring takes the pin back when it is pulled, a dark
// socket is cut into the stone, so a pin reads as held by the wall rather than
// floating over it. Worked out from the level's own walls and pins when the
// level starts, so a re-laid level keeps its sockets in the right places.
#include <string>

#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class PinSockets : public Component {
 public:
  std::string prefab = "WallSocket";
  // How far behind its ring a wall may stand and still take the pulled pin.
  float reach = 0.6f;

  void onStart() override;
  static void describe(Describe<PinSockets>& d);
};

}  // namespace pf
