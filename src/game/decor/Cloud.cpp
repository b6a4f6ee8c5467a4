#include "game/decor/Cloud.h"

#include "engine/Random.h"
#include "engine/Render.h"

namespace pf {

void Cloud::onStart() { speed = -Random::range(speedMin, speedMax); }

void Cloud::update() {
  GameObject* o = gameObject();
  Vec3 p = o->localPosition();
  if (p.x <= kLeaveX) o->setLocalPosition({kReturnX, p.y, p.z});
  // The drift is a fixed step a frame, not scaled by frame time: the sky
  // moves at the pace of the frame rate. It is given in scene units, which
  // the canvas shows at its own scale of layout units per scene unit.
  o->translateSelf({speed * ScreenFit::kCanvasPerWorld, 0});
}

void Cloud::describe(Describe<Cloud>& d) {
  d.field("speedMin", &Cloud::speedMin).field("speedMax", &Cloud::speedMax).field("speed", &Cloud::speed);
}

PF_COMPONENT(Cloud);

}  // namespace pf
