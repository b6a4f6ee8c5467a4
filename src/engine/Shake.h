#pragma once
// A short shake of the world view after a blast or a heavy impact. The
// renderer adds the offset to whatever the scene's view or camera shows, so
// the HUD and the backdrop stay still. It follows game time, so a shot taken
// during a shake shows it exactly as the window did.
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace pf {

namespace ScreenShake {
// Starts a shake of `amplitude` world units fading out over `duration`
// seconds; a weaker kick during a stronger shake leaves it as it is. The
// shake ends early with `source` (the effect that kicked it, gone with its
// scene).
void kick(float amplitude, float duration, const std::shared_ptr<Life>& source);
// Where the view stands off its place now (zero when nothing shakes).
Vec2 offset();
// The offset `t` seconds into a shake of that strength and length.
Vec2 offsetAt(float amplitude, float duration, double t);
}  // namespace ScreenShake

// Kicks a shake whenever its object appears: an effect shown at a blast.
class CameraShake : public Component {
 public:
  float amplitude = 0.06f;  // world units
  float duration = 0.35f;   // seconds

  void onStart() override;
  void onEnable() override;
  static void describe(Describe<CameraShake>& d);

 private:
  bool started_ = false;
};

}  // namespace pf
