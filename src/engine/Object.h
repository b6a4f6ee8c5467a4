#pragma once
// Scene objects and the components attached to them.
//
// A GameObject owns its children and its components. Nothing else holds a raw
// pointer across frames: `Ref<T>` handles know when their target is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Sequence.h"

namespace pf {

class GameObject;
class Component;
class Collider2D;

// Shared liveness record of an object or component; handles keep it alive.
struct Life {
  bool alive = true;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}  // NOLINT: handles convert freely
  bool exists() const { return ptr_ && life_ && life_->alive; }
  T* get() const { return exists() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return exists(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  void reset() { ptr_ = nullptr; life_.reset(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

using ObjRef = Ref<GameObject>;

// What a contact or trigger event tells a component.
struct Contact {
  Collider2D* self = nullptr;
  Collider2D* other = nullptr;
  GameObject* otherObject = nullptr;
  Vec2 point;
  const std::string& otherTag() const;
};

// The hooks a component's class overrides. The registry and addComponent
// know the class and note them, so the engine calls only hooks that do
// something; a component made any other way is taken to have them all.
enum Hook : uint8_t {
  kUpdateHook = 1,
  kFixedUpdateHook = 2,
  kContactBeginHook = 4,
  kContactStayHook = 8,
  kTriggerEnterHook = 16,
  kAllHooks = 31,
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return owner_; }
  const std::shared_ptr<Life>& life() const { return life_; }
  // The registered type name ("TapPin"), set when created through the registry.
  const std::string& typeName() const { return typeName_; }
  bool activeAndEnabled() const;
  bool removed() const { return removed_; }

  // Hooks, named after the moments the game needs.
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  // The contact hooks' defaults note that this component ignores that kind
  // of event, so the physics stops sending it (a pile of particles touches
  // thousands of times a second). An override must not call them.
  virtual void onContactBegin(const Contact&) { ignoresContacts_ |= 1; }
  virtual void onContactStay(const Contact&) { ignoresContacts_ |= 2; }
  virtual void onTriggerEnter(const Contact&) { ignoresContacts_ |= 4; }
  // kind: 0 begin, 1 stay, 2 trigger
  bool ignoresContact(int kind) const {
    return !(hooks_ & (kContactBeginHook << kind)) || (ignoresContacts_ & (1 << kind));
  }
  bool hasHook(Hook h) const { return hooks_ & h; }
  // A small number for the component's class (0: not known), for type tests
  // without dynamic_cast.
  uint16_t typeIndex() const { return typeIndex_; }
  // Engine-internal: what the class is and overrides (see Hook).
  void setClassInfo(uint8_t hooks, uint16_t typeIndex) {
    hooks_ = hooks;
    typeIndex_ = typeIndex;
  }
  // A tap on this component's object; return true when it acted on it.
  virtual bool onTap() { return false; }
  virtual void onEnable() {}
  // Whether this component's every-frame hook still runs while the game is
  // paused, and taps still reach the objects below it (the pause panel).
  virtual bool runsWhilePaused() const { return false; }

  // Calls `method` of this component after `seconds` of scaled game time.
  // Never cancelled; dies with the object.
  template <class T>
  void after(double seconds, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    callAfter(seconds, [self, method] { (self->*method)(); });
  }
  void callAfter(double seconds, std::function<void()> fn);
  // Starts a timed sequence owned by this component.
  void start(Sequence s);

  // Engine-internal notifications.
  virtual void onActiveChanged(bool activeInHierarchy) {}
  virtual void onDestroy() {}

  bool enabled = true;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Registry;
  GameObject* owner_ = nullptr;
  std::shared_ptr<Life> life_;
  std::string typeName_;
  size_t slot_ = size_t(-1);  // index in the engine's creation-order list
  size_t updateSlot_ = size_t(-1), fixedSlot_ = size_t(-1);  // in its lists of hooks
  size_t startSlot_ = size_t(-1);                             // among those not started
  bool created_ = false;
  bool started_ = false;
  bool removed_ = false;  // removal requested; gone at the end of the frame
  unsigned char ignoresContacts_ = 0;
  uint8_t hooks_ = kAllHooks;
  uint16_t typeIndex_ = 0;
};

uint16_t nextComponentTypeIndex();

template <class T>
uint16_t componentTypeIndex() {
  static const uint16_t index = nextComponentTypeIndex();
  return index;
}

template <class T>
constexpr uint8_t hooksOf() {
  uint8_t h = 0;
  if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) h |= kUpdateHook;
  if (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) h |= kFixedUpdateHook;
  if (!std::is_same_v<decltype(&T::onContactBegin), void (Component::*)(const Contact&)>) h |= kContactBeginHook;
  if (!std::is_same_v<decltype(&T::onContactStay), void (Component::*)(const Contact&)>) h |= kContactStayHook;
  if (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(const Contact&)>) h |= kTriggerEnterHook;
  return h;
}

// Notes a freshly made component's class and hooks.
template <class T>
T* stampComponent(T* c) {
  c->setClassInfo(hooksOf<T>(), componentTypeIndex<T>());
  return c;
}

// Whether the component is a T. Each class is tested once per T and the
// answer kept, so lookups on hot paths cost no dynamic_cast.
template <class T>
bool isA(const Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return true;
  } else {
    const uint16_t i = c->typeIndex();
    if (i == 0) return dynamic_cast<const T*>(c) != nullptr;
    static std::vector<int8_t> known;  // by type index: -1 not yet tested
    if (i >= known.size()) known.resize(size_t(i) + 1, -1);
    if (known[i] < 0) known[i] = dynamic_cast<const T*>(c) != nullptr;
    return known[i] != 0;
  }
}

class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;

  const std::shared_ptr<Life>& life() const { return life_; }

  // --- hierarchy
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // The direct child of that name (active or not).
  GameObject* findChild(const std::string& n) const;
  // Moves this object under `p` (nullptr: a root), keeping its world placement.
  void setParent(GameObject* p, bool keepWorld = true);
  // "Canvas/LevelClearPopup/MultiRW"
  std::string path() const;

  // --- activation
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const {
    if (activeAt_ == hierarchyEpoch_) return activeCached_;
    return workOutActive();
  }
  // Something was switched on or off, moved to another parent, made or
  // destroyed: whether objects are active in the hierarchy is worked out again.
  static void hierarchyChanged() { ++hierarchyEpoch_; }
  void setActive(bool on);

  // --- transform: local position (with z for draw order), rotation in
  // degrees, scale; world values derived through the parents.
  Vec3 localPosition() const { return localPos_; }
  float localRotation() const { return localRot_; }
  Vec2 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { localPos_ = p; }
  void setLocalRotation(float deg) { localRot_ = deg; }
  void setLocalScale(Vec2 s) { localScale_ = s; }
  Affine localMatrix() const {
    // Most objects are not turned: the same matrix without the sine and
    // cosine of zero (and with its zeros signed as theirs would be).
    if (localRot_ == 0) {
      const float z = localRot_;
      return {localScale_.x, z * localScale_.x, -z * localScale_.y, localScale_.y, localPos_.x, localPos_.y};
    }
    return Affine::trs(localPos_.xy(), localRot_, localScale_);
  }
  Affine worldMatrix() const;
  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;
  void setRotation(float worldDeg);
  // Moves by `d` expressed in this object's own axes (rotation applies, scale
  // does not), as a walk does.
  void translateSelf(Vec2 d);
  // Moves by `d` in the parent's frame.
  void translateLocal(Vec2 d) { localPos_.x += d.x; localPos_.y += d.y; }

  // --- components
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->removed_ && isA<T>(c.get())) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->removed_ && isA<T>(c.get())) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* addComponent() {
    auto* c = stampComponent(new T());
    attach(std::unique_ptr<Component>(c), true);
    return c;
  }
  Component* componentByType(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Attach an already built component; `create` runs its creation hook now.
  void attach(std::unique_ptr<Component> c, bool create);

  bool survivesSceneLoad = false;
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  friend class Content;
  std::shared_ptr<Life> life_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPos_;
  float localRot_ = 0;
  Vec2 localScale_{1, 1};
  bool active_ = true;
  mutable bool activeCached_ = false;
  mutable uint64_t activeAt_ = 0;
  static inline uint64_t hierarchyEpoch_ = 1;
  bool workOutActive() const;
  bool destroyPending_ = false;
  bool inScene_ = false;  // created hooks have run

  void notifyActive(bool nowActive);
};

}  // namespace pf
