/*
 * Turns a tap point into the method calls bound to a button. Binding lists are read from JSON and
 * checked against the component registry at load time; uiHitTest later finds the topmost button
 * under a point, and press() looks each target and component up again before calling. Hit testing
 * works on world matrices through canvasRect. A press also starts a timed dip, which update()
 * plays out over the following frames.
 */
#include "engine/UI.h"

#include <algorithm>
#include <functional>

#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Trace.h"

namespace pf {

ObjRef EventSystem::selected_;

void Canvas::describe(Describe<Canvas>& d) {
  d.field("referenceSize", &Canvas::referenceSize).field("sortOrder", &Canvas::sortOrder);
}

void UIRect::describe(Describe<UIRect>& d) { d.field("size", &UIRect::size); }

// Without a UIRect the result is false, but the centre is still filled in and the size is zero. A
// 100 x 50 element under a total scale of 2 comes out as 200 x 100.
bool UIRect::canvasRect(const GameObject* o, Vec2& centre, Vec2& size) {
  auto* r = o->getComponent<UIRect>();
  Vec2 s = r ? r->size : Vec2{0, 0};
  Affine m = o->worldMatrix();
  centre = m.apply({0, 0});
  Vec2 sc = m.scale();
  size = {s.x * sc.x, s.y * sc.y};
  return r != nullptr;
}

Vec2 spriteSize(const std::string& sprite) {
  if (!Engine::exists()) return {0, 0};
  const Json* j = Engine::get().content().resource("sprite", sprite);
  // A sprite that is unknown or has no "size" counts as 100 x 100, the size a new UIRect starts
  // with.
  if (!j || !j->contains("size")) return {100, 100};
  return {(*j)["size"][0].get<float>(), (*j)["size"][1].get<float>()};
}

void Image::setSprite(const std::string& name) {
  if (name == sprite.name) return;
  // An empty name skips the lookup and clears the sprite. An unknown name is logged and the old
  // sprite stays.
  if (!name.empty() && !Engine::get().content().resource("sprite", name)) {
    Log::error("no sprite \"" + name + "\" for " + gameObject()->path());
    return;
  }
  sprite.name = name;
}

void Image::setNativeSize() {
  auto* r = gameObject()->getComponent<UIRect>();
  if (!r) r = gameObject()->addComponent<UIRect>();
  r->size = spriteSize(sprite.name);
}

void Image::describe(Describe<Image>& d) {
  d.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("blocksTaps", &Image::blocksTaps)
      .field("preserveAspect", &Image::preserveAspect);
}

void Text::setText(const std::string& t) { text = t; }

void Text::describe(Describe<Text>& d) {
  d.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("align", &Text::align)
      .field("bold", &Text::bold)
      .field("outline", &Text::outline)
      .field("outlineWidth", &Text::outlineWidth);
}

void Button::press() {
  if (!interactable) return;
  // Set before the bindings run, so a bound method can ask EventSystem which button called it.
  EventSystem::setSelected(gameObject());
  if (animatePress && Engine::exists()) {
    // A second press during the dip keeps the first rest scale. Reading the scale again would take
    // the shrunken size for the resting one, and quick taps would leave the button smaller.
    if (!dipping_) rest_ = gameObject()->localScale();
    dipping_ = true;
    pressedAt_ = engine().time();
  }
  for (auto& b : onClick) {
    GameObject* t = b.target.get();
    // A target that is gone is skipped silently, a missing component is logged, and the remaining
    // bindings still run.
    if (!t) continue;
    Component* c = t->componentByType(b.component);
    if (!c) {
      Log::error(gameObject()->path() + ": no " + b.component + " on " + t->path());
      continue;
    }
    const ComponentType* type = Registry::get().find(b.component);
    auto m = type->methods.find(b.method);
    if (m != type->methods.end()) m->second(*c);
  }
}

float Button::pressScale() const {
  if (!dipping_ || !Engine::exists()) return 1;
  float t = float(engine().time() - pressedAt_);
  const float down = 0.07f, dip = 0.12f;
  if (t < 0 || t >= kPressTime) return 1;
  // Falls in a straight line to 0.88 at 0.07 s. The curve below starts from that same 0.88, peaks
  // near 1.006 at about 0.19 s and ends on exactly 1.
  if (t < down) return 1 - dip * t / down;
  // Springs back a touch past its size, then settles.
  float u = (t - down) / (kPressTime - down), v = u - 1;
  return 1 - dip + dip * (1 + 2.2f * v * v * v + 1.2f * v * v);
}

void Button::update() {
  if (!dipping_) return;
  bool done = engine().time() - pressedAt_ >= kPressTime;
  // When another component drives the scale, only the timer is handled here.
  if (!scaleDrivenElsewhere) {
    float k = done ? 1.f : pressScale();
    gameObject()->setLocalScale({rest_.x * k, rest_.y * k});
  }
  if (done) dipping_ = false;
}

bool Button::onTap() {
  if (!interactable) return false;
  press();
  return true;
}

void Button::describe(Describe<Button>& d) {
  d.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .field("animatePress", &Button::animatePress);
}

void FieldCodec<std::vector<Binding>>::set(std::vector<Binding>& v, const Json& j, LoadContext& c,
                                           const std::string& f) {
  expectType(j, j.is_array(), "a list of {\"target\": path, \"call\": \"Component.Method\"}", c, f);
  // Sized once, before the loop: the fixups keep pointers to the elements, so the list must not be
  // resized until they have run.
  v.assign(j.size(), Binding{});
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& e = j[i];
    if (!e.is_object() || !e.contains("target") || !e.contains("call") || !e["call"].is_string())
      c.fail(f, "expected {\"target\": path, \"call\": \"Component.Method\"}");
    std::string call = e["call"];
    // Splits at the first dot, so "A.B.C" means component "A" and method "B.C".
    auto dot = call.find('.');
    if (dot == std::string::npos) c.fail(f, "a call is \"Component.Method\", found \"" + call + "\"");
    Binding* b = &v[i];
    b->component = call.substr(0, dot);
    b->method = call.substr(dot + 1);
    const ComponentType* type = Registry::get().find(b->component);
    if (!type) c.fail(f, "unknown component \"" + b->component + "\"");
    if (!type->methods.count(b->method)) c.fail(f, b->component + " has no method \"" + b->method + "\"");
    FieldCodec<ObjRef>::set(b->target, e["target"], c, f + ".target");
    // Checked once the target is resolved (fixups run in order).
    std::string file = c.file, path = c.objectPath;
    c.fixups.push_back([b, file, path, f] {
      GameObject* t = b->target.get();
      // A null target passes here; press() skips it.
      if (t && !t->componentByType(b->component)) {
        LoadContext where{file, path};
        where.fail(f, t->name + " has no " + b->component);
      }
    });
  }
}

GameObject* uiHitTest(Vec2 p, bool& blocked) {
  blocked = false;
  std::vector<std::pair<int, GameObject*>> canvases;
  for (Canvas* c : Engine::get().findObjectsOfType<Canvas>()) canvases.push_back({c->sortOrder, c->gameObject()});
  // Canvases with equal sortOrder keep the order they were found in, and the last of them is
  // tested first.
  std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
  // Draw order is depth-first; the topmost element is the last drawn.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<GameObject*> order;
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
      // An inactive object hides its whole subtree from taps.
      if (!o->activeSelf()) return;
      order.push_back(o);
      for (size_t k = 0; k < o->childCount(); ++k) collect(o->child(k));
    };
    collect(it->second);
    for (auto o = order.rbegin(); o != order.rend(); ++o) {
      Vec2 c, s;
      if (!UIRect::canvasRect(*o, c, s)) continue;
      bool inside = std::abs(p.x - c.x) <= s.x / 2 && std::abs(p.y - c.y) <= s.y / 2;
      if (!inside) continue;
      // The button is tested before the image on the same object, so a button with a tap-blocking
      // image still wins. A disabled one falls through to that image.
      if (auto* b = (*o)->getComponent<Button>(); b && b->interactable && b->enabled) return *o;
      if (auto* img = (*o)->getComponent<Image>(); img && img->blocksTaps) {
        // Tells this nullptr apart from the one for a point that hits nothing.
        blocked = true;
        return nullptr;
      }
    }
  }
  return nullptr;
}

PF_COMPONENT(Canvas);
PF_COMPONENT(UIRect);
PF_COMPONENT(Image);
PF_COMPONENT(Text);
PF_COMPONENT(Button);

}  // namespace pf
