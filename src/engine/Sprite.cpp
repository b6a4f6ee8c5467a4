/*
 * Sets a renderer's sprite by name after checking it against the loaded content, and registers the
 * component with its editable fields.
 */
#include "engine/Sprite.h"

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Trace.h"

namespace pf {

void SpriteRenderer::setSprite(const std::string& name) {
  // An empty name skips the lookup and clears the sprite; an unknown one is logged and the current
  // sprite stays.
  if (!name.empty() && !Engine::get().content().resource("sprite", name)) {
    Log::error("no sprite \"" + name + "\" for " + gameObject()->path());
    return;
  }
  sprite.name = name;
}

void SpriteRenderer::describe(Describe<SpriteRenderer>& d) {
  d.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("size", &SpriteRenderer::size)
      .field("flipX", &SpriteRenderer::flipX);
}

PF_COMPONENT(SpriteRenderer);

}  // namespace pf
