#pragma once
// The physics bridge: rigid bodies and colliders as components over Box2D.
//
// A collider attaches to the nearest RigidBody2D on its object or an
// ancestor, or to a static body of its own when there is none. Removing a
// body leaves its colliders in place as static ones; removing a collider lets
// its body fall through everything. Contact events reach the components of
// both objects after each step, never from inside Box2D.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/PhysicsFilter.h"
#include "engine/Registry.h"

class b2Body;
class b2Fixture;
class b2World;
class b2Contact;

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
  friend class PassFilter;
  uint64_t id_ = 0;
  uint32_t filterClass_ = 0;   // its memberships in the pass-through rules
  uint64_t mark_ = 0;          // scratch for set tests while ignoring many pairs
  // Which contact hooks its object or its body's object has (1 begin, 2 stay,
  // 4 trigger), worked out at the listener epochs noted (0: not yet).
  uint8_t hears_ = 0;
  uint64_t heardAt_[2] = {0, 0};  // begins and triggers, stays
  bool excepted_ = false;      // in a pair that collides again after a rule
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
  // Every collider of `as` stops colliding with every collider of `bs`:
  // as ignore(a, b) for each a in turn with each b, in one rule.
  void ignoreEach(const std::vector<Collider2D*>& as, const std::vector<Collider2D*>& bs);
  // The topmost collider (highest z) under a world point.
  Collider2D* pick(Vec2 worldPoint);
  // Creates pending bodies and fixtures now.
  void prepare();
  size_t bodyCount() const;
  // The fastest linear speed of any awake dynamic body (0 when all rest).
  float maxSpeed() const;
  size_t touchingPairs() const { return pairs_.size(); }
  size_t passRules() const { return filter_.ruleCount(); }
  // A contact hook (a stay hook, or a begin or trigger hook) was added or
  // removed somewhere: who listens for those is worked out again.
  void listenersChanged(bool stays) { ++listenEpoch_[stays]; }

  // Internal, from the components.
  void addBody(RigidBody2D* rb);
  void removeBody(RigidBody2D* rb);
  void addCollider(Collider2D* c);
  void removeCollider(Collider2D* c);
  void detachCollider(Collider2D* c);
  void beginContact(b2Contact* contact);
  void endContact(b2Fixture* a, b2Fixture* b);
  bool shouldCollide(b2Fixture* a, b2Fixture* b);

 private:
  struct Listener;
  struct Filter;
  using PairKey = uint64_t;  // the lower collider id in the high half
  // Pairs of colliders that are touching now, dense, with an index by key.
  struct Pair {
    PairKey key;
    Collider2D* a;  // the lower id
    Collider2D* b;
    int count;       // touching fixtures of the two
    uint64_t began;  // the step it began in: stays are sent from the next on
    bool stays;      // someone on either side listens for stays
  };
  // Open addressing from a pair's key to its place in `pairs_`.
  class PairIndex {
   public:
    int find(PairKey k) const;
    void put(PairKey k, int at);
    void erase(PairKey k);
    void clear();
   private:
    static constexpr uint64_t kEmpty = 0, kGone = ~uint64_t(0);
    std::vector<uint64_t> keys_;
    std::vector<int> at_;
    size_t used_ = 0;
    size_t slot(PairKey k) const;
    void grow();
  };
  // Pairs that collide again after a rule separated them (ignore(a, b, false)).
  class PairSet {
   public:
    bool contains(PairKey k) const { return std::binary_search(keys_.begin(), keys_.end(), k); }
    bool insert(PairKey k);
    bool erase(PairKey k);
    bool empty() const { return keys_.empty(); }
   private:
    std::vector<PairKey> keys_;
  };
  struct Begin {
    Collider2D* a;
    Collider2D* b;
    Vec2 point;
  };
  struct StayPair {
    PairKey key;
    Collider2D* a;
    Collider2D* c;
  };

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> boxFilter_;
  std::vector<RigidBody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  size_t holes_ = 0;  // null entries in the two
  std::vector<Pair> pairs_;
  PairIndex pairIndex_;
  std::vector<PairKey> stayKeys_;  // sorted: stays go out in the order of the colliders' ids
  uint64_t stayEpoch_ = 0;         // the listeners `stayKeys_` was made for
  uint64_t listenEpoch_[2] = {1, 1};
  uint64_t stepCount_ = 0;
  PassFilter filter_;
  PairSet excepted_;
  std::vector<Begin> begins_;
  std::vector<StayPair> stays_;  // kept between steps for its capacity
  uint64_t nextId_ = 1;
  uint64_t nextMark_ = 1;

  static PairKey key(uint64_t a, uint64_t b) { return a < b ? a << 32 | b : b << 32 | a; }
  static PairKey key(const Collider2D* a, const Collider2D* b) { return key(a->id_, b->id_); }
  bool separated(const Collider2D* a, const Collider2D* b);
  // kind: 0 begin, 1 stay, 2 trigger
  bool listens(Collider2D* c, int kind);
  void restay();
  void forgetPair(PairKey k);
  void createBody(RigidBody2D* rb);
  void attach(Collider2D* c);
  void syncIn();
  void syncOut();
  void dispatch();
  void dispatchTo(Collider2D* self, Collider2D* other, Vec2 point, int kind);
};

}  // namespace pf
