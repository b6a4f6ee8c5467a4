#pragma once
// The physics bridge: rigid bodies and colliders as components over Box2D.
//
// A collider attaches to the nearest RigidBody2D on its object or an
// ancestor, or to a static body of its own when there is none. Removing a
// body leaves its colliders in place as static ones; removing a collider lets
// its body fall through everything. Contact events reach the components of
// both objects after each step, never from inside Box2D.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_set>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Registry.h"

class b2Body;
class b2Fixture;
class b2World;

namespace pf {

class RigidBody2D;
class Collider2D;

enum class BodyType { Static, Kinematic, Dynamic };

class RigidBody2D : public Component {
 public:
  std::string type = "dynamic";  // "dynamic", "kinematic" or "static" ("bodyType" in content)
  float gravityScale = 1.f;
  float linearDamping = 0.f;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  bool bullet = false;

  BodyType bodyType() const;
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setGravityScale(float g);
  void setBodyType(BodyType t);
  float mass() const;
  void applyImpulse(Vec2 impulse);
  bool hasBody() const { return body_ != nullptr; }
  static void describe(Describe<RigidBody2D>& d);

  void onCreate() override;
  void onDestroy() override;
  void onActiveChanged(bool on) override;

 private:
  friend class PhysicsWorld;
  b2Body* body_ = nullptr;
  Vec2 lastPos_;
  float lastRot_ = 0;
  Vec2 pendingVelocity_;
  bool hasPendingVelocity_ = false;
};

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  float density = 1.f;
  float friction = 0.4f;
  float restitution = 0.f;
  Vec2 offset;

  GameObject* object() const { return gameObject(); }
  RigidBody2D* attachedBody() const { return attachedRb_; }
  uint64_t id() const { return id_; }
  bool hasFixture() const { return !fixtures_.empty(); }
  // True when the world point lies inside this collider.
  bool contains(Vec2 worldPoint) const;

  void onCreate() override;
  void onDestroy() override;
  void onActiveChanged(bool on) override;

  // Shape outlines in the collider object's own frame (before scale).
  enum class Kind { Box, Circle, Polygon, Edge };
  virtual Kind kind() const = 0;

 private:
  friend class PhysicsWorld;
  uint64_t id_ = 0;
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;  // static body when no RigidBody2D carries us
  RigidBody2D* attachedRb_ = nullptr;
  Vec2 lastPos_;
  float lastRot_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  float edgeRadius = 0;
  Kind kind() const override { return Kind::Box; }
  static void describe(Describe<BoxCollider2D>& d);
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  Kind kind() const override { return Kind::Circle; }
  static void describe(Describe<CircleCollider2D>& d);
};

// A convex polygon (Box2D allows up to 8 vertices).
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<float> points;  // x0, y0, x1, y1, ...
  Kind kind() const override { return Kind::Polygon; }
  static void describe(Describe<PolygonCollider2D>& d);
};

// A chain of segments: ground lines and slopes.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<float> points;
  Kind kind() const override { return Kind::Edge; }
  static void describe(Describe<EdgeCollider2D>& d);
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  void setGravity(Vec2 g);
  Vec2 gravity() const;
  // One fixed step: physics-step hooks are the engine's job; this moves
  // transforms into Box2D, steps, moves results back and dispatches events.
  void step(float dt);
  // Two colliders stop (or start again) colliding with each other.
  void ignore(Collider2D* a, Collider2D* b, bool on = true);
  // The topmost collider (highest z) under a world point.
  Collider2D* pick(Vec2 worldPoint);
  // Creates pending bodies and fixtures now.
  void prepare();
  size_t bodyCount() const;
  // The fastest linear speed of any awake dynamic body (0 when all rest).
  float maxSpeed() const;
  size_t touchingPairs() const { return touching_.size(); }

  // Internal, from the components.
  void addBody(RigidBody2D* rb);
  void removeBody(RigidBody2D* rb);
  void addCollider(Collider2D* c);
  void removeCollider(Collider2D* c);
  void detachCollider(Collider2D* c);
  void beginContact(b2Fixture* a, b2Fixture* b, Vec2 point);
  void endContact(b2Fixture* a, b2Fixture* b);
  bool shouldCollide(b2Fixture* a, b2Fixture* b) const;

 private:
  struct Listener;
  struct Filter;
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct PairHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second); }
  };
  struct PairState {
    int count = 0;
    bool fresh = true;
  };
  struct Begin {
    PairKey key;
    Vec2 point;
  };

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::vector<RigidBody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::unordered_map<uint64_t, Collider2D*> byId_;
  std::map<PairKey, PairState> touching_;
  // Asked about by Box2D for every new overlap, so a hash set.
  std::unordered_set<PairKey, PairHash> ignored_;
  std::vector<Begin> begins_;
  uint64_t nextId_ = 1;

  static PairKey key(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
  void createBody(RigidBody2D* rb);
  void attach(Collider2D* c);
  void syncIn();
  void syncOut();
  void dispatch();
  void dispatchTo(Collider2D* self, Collider2D* other, Vec2 point, int kind);
};

}  // namespace pf
