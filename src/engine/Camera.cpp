/*
 * Moves the camera's object to the centre of the scene's frame when it is created, keeping its z;
 * without a scene or a frame it stays put.
 */
#include "engine/Camera.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Render.h"

namespace pf {

Camera* Camera::main() { return Engine::exists() ? engine().findObjectOfType<Camera>() : nullptr; }

void Camera::onCreate() {
  Engine& e = engine();
  const Json* scene = e.sceneIndex() >= 0 ? e.content().sceneJson(e.pack, e.sceneIndex()) : nullptr;
  if (!scene || !scene->contains("frame")) return;
  Vec2 c = WorldView::framed().center;
  Vec3 p = gameObject()->position();
  gameObject()->setPosition({c.x, c.y, p.z});
}

PF_COMPONENT(Camera);

}  // namespace pf
