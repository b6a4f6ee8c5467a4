#pragma once
// The scene's camera: the world point the screen is centred on. It starts at
// the centre of the scene's frame (WorldView) and scripts move its object to
// pan the view; the frame's width stays.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Camera : public Component {
 public:
  // The first active camera of the scene, if any.
  static Camera* main();

  void onCreate() override;
  static void describe(Describe<Camera>& d) {}
};

}  // namespace pf
