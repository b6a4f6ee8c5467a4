/*
 * Links, places, switches and tears down the tree of scene objects. Parents own their children and
 * objects own their components; both also share out a Life record, marked dead on destruction, so
 * that handles can tell the target is gone. Placement is stored relative to the parent and world
 * values are worked out by walking up on each call, while the active state is cached until the
 * hierarchy epoch moves.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Trace.h"

namespace pf {

const std::string& Contact::otherTag() const {
  static const std::string none;
  return otherObject ? otherObject->tag : none;
}

// --- Component ----------------------------------------------------------------

uint16_t nextComponentTypeIndex() {
  // Counts from 1, since index 0 means the class is not known.
  static uint16_t next = 0;
  return ++next;
}

Component::Component() : life_(std::make_shared<Life>()) {}

Component::~Component() {
  life_->alive = false;
  if (Engine::exists()) Engine::get().unregisterComponent(this);
}

bool Component::activeAndEnabled() const {
  return enabled && !removed_ && owner_ && owner_->activeInHierarchy();
}

void Component::callAfter(double seconds, std::function<void()> fn) {
  auto& e = Engine::get();
  e.scheduler().call(life_, e.time() + seconds, std::move(fn));
}

void Component::start(Sequence s) {
  auto h = s.release();
  h.promise().owner = life_;
  Engine::get().scheduler().step(h);
}

// --- GameObject ---------------------------------------------------------------

GameObject::GameObject(std::string n) : name(std::move(n)), life_(std::make_shared<Life>()) {}

GameObject::~GameObject() {
  life_->alive = false;
  // Children first, then components in reverse order of creation.
  children_.clear();
  // Components stay allocated until clear(), and each life ends only after its own onDestroy, so a
  // later component's hook can still reach an earlier one through a Ref.
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    Component* c = it->get();
    if (!c->removed_ && c->created_) c->onDestroy();
    c->life_->alive = false;
  }
  components_.clear();
}

GameObject* GameObject::findChild(const std::string& n) const {
  for (auto& c : children_)
    if (c->name == n) return c.get();
  return nullptr;
}

std::string GameObject::path() const {
  if (!parent_) return name;
  return parent_->path() + "/" + name;
}

bool GameObject::workOutActive() const {
  activeCached_ = true;
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) {
      activeCached_ = false;
      break;
    }
  // Stamped with the epoch, the answer lets activeInHierarchy() skip this walk until
  // hierarchyChanged() is called.
  activeAt_ = hierarchyEpoch_;
  return activeCached_;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  // Must be read before the flag changes. Under an inactive parent both readings are false, and no
  // component is notified.
  bool before = activeInHierarchy();
  active_ = on;
  hierarchyChanged();
  if (inScene_ && Trace::enabled()) Trace::emit(on ? "show" : "hide", {{"object", path()}});
  bool after = activeInHierarchy();
  if (before != after && inScene_) notifyActive(after);
}

void GameObject::notifyActive(bool nowActive) {
  for (auto& c : components_) {
    if (c->removed_) continue;
    c->onActiveChanged(nowActive);
    if (nowActive && c->enabled) {
      Component* cp = c.get();
      Engine::get().invokeHook([cp] { cp->onEnable(); });
    }
  }
  // A child that is itself switched off stays inactive either way, so its subtree is skipped.
  for (auto& ch : children_)
    if (ch->active_) ch->notifyActive(nowActive);
}

Affine GameObject::worldMatrix() const {
  Affine m = localMatrix();
  for (const GameObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Vec3 GameObject::position() const {
  // x and y pass through the parents' turn and scale; z is a plain sum up the chain.
  Vec2 p = parent_ ? parent_->worldMatrix().apply(localPos_.xy()) : localPos_.xy();
  float z = localPos_.z;
  for (const GameObject* q = parent_; q; q = q->parent_) z += q->localPos_.z;
  return {p.x, p.y, z};
}

void GameObject::setPosition(Vec3 w) {
  if (!parent_) {
    localPos_ = w;
    return;
  }
  // Undoes the parent's transform: under an unturned parent at (10, 0) with scale 2, world (14, 0)
  // is stored as local (2, 0).
  Vec2 l = parent_->worldMatrix().inverse().apply(w.xy());
  float pz = parent_->position().z;
  localPos_ = {l.x, l.y, w.z - pz};
}

float GameObject::rotation() const {
  float r = localRot_;
  for (const GameObject* p = parent_; p; p = p->parent_) r += p->localRot_;
  return r;
}

void GameObject::setRotation(float worldDeg) {
  float pr = parent_ ? parent_->rotation() : 0.f;
  localRot_ = worldDeg - pr;
}

void GameObject::translateSelf(Vec2 d) {
  float r = degToRad(rotation());
  Vec2 w{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
  Vec3 p = position();
  setPosition({p.x + w.x, p.y + w.y, p.z});
}

void GameObject::setParent(GameObject* p, bool keepWorld) {
  if (p == parent_) return;
  hierarchyChanged();
  // Read while the old parent is still linked; the setters at the end then work against the new
  // one.
  Vec3 wp = position();
  float wr = rotation();
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == this; });
    self = std::move(*it);
    sib.erase(it);
  } else {
    self = Engine::get().releaseRoot(this);
  }
  parent_ = p;
  if (p) p->children_.push_back(std::move(self));
  else Engine::get().adoptRoot(std::move(self));
  if (keepWorld) {
    setPosition(wp);
    setRotation(wr);
  }
}

Component* GameObject::componentByType(const std::string& typeName) const {
  for (auto& c : components_)
    if (!c->removed_ && c->typeName_ == typeName) return c.get();
  return nullptr;
}

// The owner is set and the component registered before onCreate, so the hook can use gameObject().
// With `create` false or the object not yet in the scene, the hook is not run here.
void GameObject::attach(std::unique_ptr<Component> c, bool create) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (create && inScene_) {
    Engine::get().registerComponent(raw);
    raw->created_ = true;
    Engine::get().invokeHook([raw] { raw->onCreate(); });
  }
}

}  // namespace pf
