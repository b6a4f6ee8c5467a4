#pragma once
// A cloud image that drifts leftwards across the sky and comes round again
// from the right.
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

class Cloud : public Component {
 public:
  // Where a cloud leaves the sky and where it comes back in, in the canvas
  // layout units of the cloud's parent.
  static constexpr float kLeaveX = -1500, kReturnX = 1439;

  float speedMin = 0.005f;  // slowest drift, scene units a frame
  float speedMax = 0.009f;  // fastest drift, scene units a frame
  float speed = 0;          // the drift picked at start; negative is leftwards

  void onStart() override;
  void update() override;
  static void describe(Describe<Cloud>& d);
};

}  // namespace pf
