/*
 * Carries game objects through a Box2D world and back. step() makes missing bodies and fixtures,
 * pushes scripted moves in, steps the world, writes the placements back and then sends contact
 * events. The contact callbacks only keep a table of touching pairs and a list of begins; handlers
 * run later, from dispatch(), when the world may be changed again. A removed body or collider
 * leaves a null in its list until step() closes the gaps, so loops over the lists must check for
 * null.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace pf {

namespace {
b2Vec2 bv(Vec2 v) { return {v.x, v.y}; }
Vec2 pv(b2Vec2 v) { return {v.x, v.y}; }
// Relies on attach() having stored the collider in the user data of each fixture it makes.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
bool owns(const std::vector<b2Fixture*>& fixtures, const b2Fixture* f) {
  return std::find(fixtures.begin(), fixtures.end(), f) != fixtures.end();
}
// Smaller differences do not count as a scripted move, so float rounding on the way through a
// parent's frame does not push a body back into Box2D.
constexpr float kMoveEps = 1e-5f;
}  // namespace

// Box2D also reports an end when a touching fixture is destroyed or its body disabled, so
// endContact() can run outside a step, from detachCollider() for example.
struct PhysicsWorld::Listener : b2ContactListener {
  PhysicsWorld* w;
  explicit Listener(PhysicsWorld* w_) : w(w_) {}
  void BeginContact(b2Contact* c) override { w->beginContact(c); }
  void EndContact(b2Contact* c) override { w->endContact(c->GetFixtureA(), c->GetFixtureB()); }
};

// Box2D's own category and group test comes first; the ignore rules can only take further pairs
// away.
struct PhysicsWorld::Filter : b2ContactFilter {
  PhysicsWorld* w;
  explicit Filter(PhysicsWorld* w_) : w(w_) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) && w->shouldCollide(a, b);
  }
};

// --- RigidBody2D ---------------------------------------------------------------

BodyType RigidBody2D::bodyType() const {
  // Text other than these two, a misspelt kind included, gives a dynamic body.
  if (type == "static") return BodyType::Static;
  if (type == "kinematic") return BodyType::Kinematic;
  return BodyType::Dynamic;
}

Vec2 RigidBody2D::velocity() const { return body_ ? pv(body_->GetLinearVelocity()) : pendingVelocity_; }

// Before the body exists the velocity waits here; createBody() hands it over, and velocity()
// returns it until then.
void RigidBody2D::setVelocity(Vec2 v) {
  if (body_) body_->SetLinearVelocity(bv(v));
  else {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
  }
}

float RigidBody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() : 0.f; }

void RigidBody2D::setGravityScale(float g) {
  gravityScale = g;
  if (body_) {
    body_->SetGravityScale(g);
    // A sleeping body is not moved by gravity, so without this the new scale would show only once
    // something else woke it.
    body_->SetAwake(true);
  }
}

void RigidBody2D::setBodyType(BodyType t) {
  // The text is kept in step so that a body made later by createBody() has the same kind.
  type = t == BodyType::Static ? "static" : t == BodyType::Kinematic ? "kinematic" : "dynamic";
  if (body_) body_->SetType(t == BodyType::Static ? b2_staticBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
}

float RigidBody2D::mass() const { return body_ ? body_->GetMass() : 0.f; }

// Without a body the impulse is dropped; unlike a velocity it is not kept for later.
void RigidBody2D::applyImpulse(Vec2 impulse) {
  if (body_) body_->ApplyLinearImpulseToCenter(bv(impulse), true);
}

void RigidBody2D::onCreate() { engine().physics().addBody(this); }
void RigidBody2D::onDestroy() { engine().physics().removeBody(this); }
// Disabling takes the body out of collision and ends its contacts through the listener, while its
// fixtures stay attached.
void RigidBody2D::onActiveChanged(bool on) {
  if (body_) body_->SetEnabled(on);
}

// --- Collider2D ------------------------------------------------------------------

void Collider2D::onCreate() { engine().physics().addCollider(this); }
void Collider2D::onDestroy() { engine().physics().removeCollider(this); }
// Detaching empties the fixture list, which is the sign prepare() goes by when it looks for
// colliders to attach.
void Collider2D::onActiveChanged(bool on) {
  if (!on) engine().physics().detachCollider(this);
  // Re-attached by the next prepare().
}

// False while the collider is detached. Box2D's edge shapes have no inside, so an edge collider
// contains no point.
bool Collider2D::contains(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(bv(p))) return true;
  return false;
}

// --- PhysicsWorld ----------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(this)),
      boxFilter_(std::make_unique<Filter>(this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(boxFilter_.get());
}

// The world holds plain pointers to the listener and the filter, so both are unhooked before the
// members are destroyed.
PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(bv(g)); }
Vec2 PhysicsWorld::gravity() const { return pv(world_->GetGravity()); }
size_t PhysicsWorld::bodyCount() const { return size_t(world_->GetBodyCount()); }

// Sleeping, disabled, static and kinematic bodies are left out, so a world at rest gives 0.
float PhysicsWorld::maxSpeed() const {
  float m = 0;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled())
      m = std::max(m, b->GetLinearVelocity().Length());
  return m;
}

void PhysicsWorld::addBody(RigidBody2D* rb) { bodies_.push_back(rb); }

// The slot is set to null rather than erased, which keeps the order of the others and any index
// into the list. Colliders must be detached before the body goes: destroying it frees its
// fixtures, and their lists would be left pointing at them.
void PhysicsWorld::removeBody(RigidBody2D* rb) {
  std::replace(bodies_.begin(), bodies_.end(), rb, static_cast<RigidBody2D*>(nullptr));
  ++holes_;
  if (!rb->body_) return;
  // Its colliders stay where they are, on static bodies of their own.
  for (Collider2D* c : colliders_)
    if (c && c->attachedRb_ == rb) detachCollider(c);
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
}

void PhysicsWorld::addCollider(Collider2D* c) {
  // Ids rise in order of creation. Pair keys are built from them, and through the keys they set
  // the order in which stay events are sent.
  c->id_ = nextId_++;
  colliders_.push_back(c);
}

// Detaching comes first, so the contacts end and their pairs leave the table while the collider
// can still be reached.
void PhysicsWorld::removeCollider(Collider2D* c) {
  detachCollider(c);
  std::replace(colliders_.begin(), colliders_.end(), c, static_cast<Collider2D*>(nullptr));
  ++holes_;
  filter_.forget(c);
}

// A collider with a body of its own takes that whole body away; one on a rigid body removes only
// its own fixtures, since other colliders may share the body. With neither, only the fields are
// reset.
void PhysicsWorld::detachCollider(Collider2D* c) {
  if (c->ownBody_) {
    world_->DestroyBody(c->ownBody_);  // ends its contacts through the listener
    c->ownBody_ = nullptr;
  } else if (c->attachedRb_ && c->attachedRb_->body_) {
    b2Body* body = c->attachedRb_->body_;
    // Read before the loop, because each DestroyFixture() works the mass out again from the
    // fixtures that are left.
    b2MassData before;
    body->GetMassData(&before);
    for (b2Fixture* f : c->fixtures_) body->DestroyFixture(f);
    // Box2D leaves a body without fixtures massless, so gravity would no
    // longer move it; it keeps its mass and falls through everything.
    if (!body->GetFixtureList() && body->GetType() == b2_dynamicBody) body->SetMassData(&before);
    body->SetAwake(true);
  }
  c->fixtures_.clear();
  c->attachedRb_ = nullptr;
  // The cached answer of listens() took in the body's object, which no longer hears for this
  // collider.
  c->heardAt_[0] = c->heardAt_[1] = 0;
}

void PhysicsWorld::createBody(RigidBody2D* rb) {
  GameObject* o = rb->gameObject();
  b2BodyDef d;
  BodyType t = rb->bodyType();
  d.type = t == BodyType::Static ? b2_staticBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
  Vec3 p = o->position();
  d.position = {p.x, p.y};
  d.angle = degToRad(o->rotation());
  d.gravityScale = rb->gravityScale;
  d.linearDamping = rb->linearDamping;
  d.angularDamping = rb->angularDamping;
  d.fixedRotation = rb->fixedRotation;
  d.bullet = rb->bullet;
  d.enabled = o->activeInHierarchy();
  rb->body_ = world_->CreateBody(&d);
  if (rb->hasPendingVelocity_) rb->body_->SetLinearVelocity(bv(rb->pendingVelocity_));
  // Recording the starting placement keeps the next syncIn() from taking it for a scripted move.
  rb->lastPos_ = {p.x, p.y};
  rb->lastRot_ = o->rotation();
}

// Makes the fixtures of one collider, on the rigid body found for its object or else on a static
// body of its own. A Box2D body has a position and an angle but no scale, so the object's scale
// goes into the shapes through toBody.
void PhysicsWorld::attach(Collider2D* c) {
  GameObject* o = c->gameObject();
  RigidBody2D* rb = o->getComponentInParent<RigidBody2D>();
  // prepare() makes bodies for active objects only, so one may still be missing here.
  if (rb && !rb->body_) createBody(rb);
  b2Body* body = nullptr;
  Affine toBody;  // collider object's frame -> body frame
  Affine world = o->worldMatrix();
  if (rb && rb->body_) {
    body = rb->body_;
    // Built with scale 1, so the scale stays in toBody: for a collider on the body's own object,
    // scaled by 2, the corner (0.5, 0.5) becomes (1, 1) in the body's frame.
    Affine bodyWorld = Affine::trs(pv(body->GetPosition()), radToDeg(body->GetAngle()), {1, 1});
    toBody = bodyWorld.inverse() * world;
    c->attachedRb_ = rb;
  } else {
    b2BodyDef d;
    d.type = b2_staticBody;
    Vec3 p = o->position();
    d.position = {p.x, p.y};
    d.angle = degToRad(o->rotation());
    d.enabled = o->activeInHierarchy();
    body = world_->CreateBody(&d);
    c->ownBody_ = body;
    c->lastPos_ = {p.x, p.y};
    c->lastRot_ = o->rotation();
    // This body already has the object's position and angle, so only the scale is left to apply.
    toBody = Affine::trs({0, 0}, 0, world.scale());
  }

  b2FixtureDef fd;
  fd.density = c->density;
  fd.friction = c->friction;
  fd.restitution = c->restitution;
  fd.isSensor = c->isTrigger;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  c->heardAt_[0] = c->heardAt_[1] = 0;  // its body's object may listen
  // CreateFixture() copies the shape, so the shapes below can live on the stack.
  auto add = [&](const b2Shape& s) {
    fd.shape = &s;
    c->fixtures_.push_back(body->CreateFixture(&fd));
  };
  auto tp = [&](float x, float y) { return bv(toBody.apply(Vec2{x, y} + c->offset)); };

  switch (c->kind()) {
    case Collider2D::Kind::Box: {
      auto* b = static_cast<BoxCollider2D*>(c);
      float hx = b->size.x / 2, hy = b->size.y / 2;
      b2Vec2 v[4] = {tp(-hx, -hy), tp(hx, -hy), tp(hx, hy), tp(-hx, hy)};
      b2PolygonShape s;
      s.Set(v, 4);
      // The radius is a skin around the corners: a box of size 1 with an edge radius of 0.1
      // reaches 1.2 across.
      if (b->edgeRadius > 0) s.m_radius = b->edgeRadius;
      add(s);
      break;
    }
    case Collider2D::Kind::Circle: {
      auto* ci = static_cast<CircleCollider2D*>(c);
      b2CircleShape s;
      s.m_p = tp(0, 0);
      Vec2 sc = toBody.scale();
      // Box2D circles cannot be stretched, so the larger axis decides: radius 0.5 under a scale of
      // (2, 3) becomes 1.5.
      s.m_radius = ci->radius * std::max(sc.x, sc.y);
      add(s);
      break;
    }
    case Collider2D::Kind::Polygon: {
      auto* pg = static_cast<PolygonCollider2D*>(c);
      std::vector<b2Vec2> v;
      // The list holds x and y in turn; a last number without a partner is left out.
      for (size_t i = 0; i + 1 < pg->points.size(); i += 2) v.push_back(tp(pg->points[i], pg->points[i + 1]));
      if (v.size() >= 3 && v.size() <= b2_maxPolygonVertices) {
        b2PolygonShape s;
        // Set() builds the convex hull of the points, so a hollow in the outline is filled.
        s.Set(v.data(), int(v.size()));
        add(s);
      }
      break;
    }
    case Collider2D::Kind::Edge: {
      auto* e = static_cast<EdgeCollider2D*>(c);
      // Neighbouring segments share a point: the six numbers of three points give two segments, at
      // i = 0 and i = 2.
      for (size_t i = 0; i + 3 < e->points.size(); i += 2) {
        b2EdgeShape s;
        s.SetTwoSided(tp(e->points[i], e->points[i + 1]), tp(e->points[i + 2], e->points[i + 3]));
        add(s);
      }
      break;
    }
  }
  body->SetAwake(true);
}

// Does nothing for what is already attached, so pick() can call it between steps. Bodies go first,
// and both lists are walked in their order, which sets the order of creation in Box2D.
void PhysicsWorld::prepare() {
  for (RigidBody2D* rb : bodies_)
    if (rb && !rb->body_ && rb->gameObject()->activeInHierarchy()) createBody(rb);
  for (Collider2D* c : colliders_)
    if (c && c->fixtures_.empty() && c->activeAndEnabled()) attach(c);
}

namespace {
// The world placement of the parent of the bodies being synced, worked out
// once for siblings that come one after another (a pile's particles), by
// the same sums the objects' own accessors do, so the results are the same.
class ParentFrame {
 public:
  // The parent must not be null: null is the mark for an empty cache, so take() would return
  // without working anything out.
  const Affine& world(const GameObject* parent) {
    take(parent);
    return world_;
  }
  // Also fills in z_ and rotation_, so z() and rotation() may be read only after this call for the
  // same parent.
  const Affine& inverse(const GameObject* parent) {
    take(parent);
    if (!haveInverse_) {
      inverse_ = world_.inverse();
      z_ = parent->position().z;
      rotation_ = parent->rotation();
      haveInverse_ = true;
    }
    return inverse_;
  }
  float z() const { return z_; }
  float rotation() const { return rotation_; }
  // `o` was moved: what was worked out for it or below it is stale.
  void moved(const GameObject* o) {
    // Walks up from the cached parent, because moving any ancestor moves its world placement too.
    for (const GameObject* q = parent_; q; q = q->parent())
      if (q == o) parent_ = nullptr;
  }

 private:
  const GameObject* parent_ = nullptr;
  Affine world_, inverse_;
  float z_ = 0, rotation_ = 0;
  bool haveInverse_ = false;
  void take(const GameObject* parent) {
    if (parent == parent_) return;
    parent_ = parent;
    world_ = parent->worldMatrix();
    // The inverse is worked out on demand, since syncIn() needs only the forward matrix.
    haveInverse_ = false;
  }
};
}  // namespace

void PhysicsWorld::syncIn() {
  // Scripted moves (walks, slides, placements) go into Box2D before the step.
  ParentFrame frame;
  // Compares each object with the placement last exchanged with Box2D and pushes only real
  // differences. Setting each transform in each step would wake every body, and piles could not
  // fall asleep.
  for (RigidBody2D* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    GameObject* o = rb->gameObject();
    const GameObject* parent = o->parent();
    Vec2 p = parent ? frame.world(parent).apply(o->localPosition().xy()) : o->localPosition().xy();
    float r = o->rotation();
    if (std::fabs(p.x - rb->lastPos_.x) > kMoveEps || std::fabs(p.y - rb->lastPos_.y) > kMoveEps ||
        std::fabs(r - rb->lastRot_) > 1e-3f) {
      rb->body_->SetTransform({p.x, p.y}, degToRad(r));
      rb->body_->SetAwake(true);
      rb->lastPos_ = {p.x, p.y};
      rb->lastRot_ = r;
    }
  }
  // Only colliders with a static body of their own; those on a rigid body move along with it.
  for (Collider2D* c : colliders_) {
    if (!c || !c->ownBody_) continue;
    GameObject* o = c->gameObject();
    const GameObject* parent = o->parent();
    Vec2 p = parent ? frame.world(parent).apply(o->localPosition().xy()) : o->localPosition().xy();
    float r = o->rotation();
    if (std::fabs(p.x - c->lastPos_.x) > kMoveEps || std::fabs(p.y - c->lastPos_.y) > kMoveEps ||
        std::fabs(r - c->lastRot_) > 1e-3f) {
      c->ownBody_->SetTransform({p.x, p.y}, degToRad(r));
      c->lastPos_ = {p.x, p.y};
      c->lastRot_ = r;
    }
  }
}

void PhysicsWorld::syncOut() {
  ParentFrame frame;
  for (RigidBody2D* rb : bodies_) {
    // A sleeping body has not moved since its last placement was written, and a static one is not
    // moved by the step.
    if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody || !rb->body_->IsAwake()) continue;
    GameObject* o = rb->gameObject();
    b2Vec2 p = rb->body_->GetPosition();
    float r = radToDeg(rb->body_->GetAngle());
    // As setPosition and setRotation would place it, keeping its world z.
    const GameObject* parent = o->parent();
    float z = o->localPosition().z;
    // World z is the sum of the local z values up the chain; frame.z() is taken off again below to
    // get the local value.
    for (const GameObject* q = parent; q; q = q->parent()) z += q->localPosition().z;
    if (!parent) {
      o->setLocalPosition({p.x, p.y, z});
      o->setLocalRotation(r - 0.f);
    } else {
      Vec2 l = frame.inverse(parent).apply({p.x, p.y});
      o->setLocalPosition({l.x, l.y, z - frame.z()});
      o->setLocalRotation(r - frame.rotation());
    }
    // The next body may hang below this object, and a cached frame from before the move would
    // misplace it.
    frame.moved(o);
    // Without this the next syncIn() would take the simulation's own movement for a scripted one
    // and wake the body again.
    rb->lastPos_ = {p.x, p.y};
    rb->lastRot_ = r;
  }
}

void PhysicsWorld::step(float dt) {
  // Counted up first, so pairs that begin in this step carry the number dispatch() compares with.
  ++stepCount_;
  // Scene after scene leaves gaps where bodies and colliders were; once they
  // are most of the lists, the lists close up (in their order, which is the
  // order bodies and fixtures are made in).
  if (holes_ * 2 > bodies_.size() + colliders_.size()) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    holes_ = 0;
  }
  prepare();
  syncIn();
  // Runs 8 velocity and 3 position iterations. Box2D is locked during this call, and bodies cannot
  // be made or destroyed inside its callbacks, which is why handlers wait for dispatch().
  world_->Step(dt, 8, 3);
  syncOut();
  dispatch();
}

// Box2D reports contacts by fixture, while events go out by collider, so a pair counts its
// touching fixtures. A ball on two segments of one edge collider brings the count to 2, sends one
// begin, and ends only when both contacts have ended.
void PhysicsWorld::beginContact(b2Contact* contact) {
  Collider2D* a = colliderOf(contact->GetFixtureA());
  Collider2D* b = colliderOf(contact->GetFixtureB());
  // The lower id comes first, so the order of the two sides does not depend on how Box2D orders
  // the fixtures.
  if (b->id_ < a->id_) std::swap(a, b);
  const PairKey k = key(a, b);
  int at = pairIndex_.find(k);
  if (at < 0) {
    at = int(pairs_.size());
    // Pairs with a trigger get no stay events.
    bool stays = !a->isTrigger && !b->isTrigger && (listens(a, 1) || listens(b, 1));
    pairs_.push_back({k, a, b, 0, stepCount_, stays});
    pairIndex_.put(k, at);
    if (stays) stayKeys_.insert(std::lower_bound(stayKeys_.begin(), stayKeys_.end(), k), k);
  }
  Pair& p = pairs_[size_t(at)];
  if (p.count++ != 0) return;
  p.began = stepCount_;
  // Most particles have no one listening for their begins: nothing is sent.
  const int kind = (a->isTrigger || b->isTrigger) ? 2 : 0;
  if (!listens(a, kind) && !listens(b, kind)) return;
  b2WorldManifold m;
  contact->GetWorldManifold(&m);
  // Contacts with a sensor have no manifold points; the middle between the two bodies stands in,
  // (1, 2) for bodies at (0, 0) and (2, 4).
  Vec2 point = contact->GetManifold()->pointCount > 0
                   ? pv(m.points[0])
                   : (pv(contact->GetFixtureA()->GetBody()->GetPosition()) +
                      pv(contact->GetFixtureB()->GetBody()->GetPosition())) * 0.5f;
  begins_.push_back({a, b, point});
}

void PhysicsWorld::endContact(b2Fixture* fa, b2Fixture* fb) {
  const PairKey k = key(colliderOf(fa), colliderOf(fb));
  int at = pairIndex_.find(k);
  // The pair may be gone already, since ignoreEach() forgets pairs before Box2D ends their
  // contact.
  if (at >= 0 && --pairs_[size_t(at)].count <= 0) forgetPair(k);
}

// Removes a pair by moving the last one into its place: of five pairs, dropping index 1 moves
// index 4 there, and the index must then be pointed at 1. So pairs_ has no lasting order, and an
// index into it is good only until the next removal.
void PhysicsWorld::forgetPair(PairKey k) {
  int at = pairIndex_.find(k);
  if (at < 0) return;
  // Must come before the move below, which overwrites the entry and its flag.
  if (pairs_[size_t(at)].stays) {
    auto it = std::lower_bound(stayKeys_.begin(), stayKeys_.end(), k);
    if (it != stayKeys_.end() && *it == k) stayKeys_.erase(it);
  }
  pairIndex_.erase(k);
  if (size_t(at) + 1 != pairs_.size()) {
    pairs_[size_t(at)] = pairs_.back();
    pairIndex_.put(pairs_[size_t(at)].key, at);
  }
  pairs_.pop_back();
}

// Says whether a component on the collider's object or its body's object takes this kind of event.
// Answers are cached in two groups, begin with trigger (bits 1 and 4) and stay (bit 2), each with
// its own epoch, so a change in one does not throw away the other. Disabled components count as
// listening here; dispatchTo() checks that when it sends.
bool PhysicsWorld::listens(Collider2D* c, int kind) {
  const int group = kind == 1 ? 1 : 0;
  const uint8_t bits = group ? 2 : 5;
  if (c->heardAt_[group] != listenEpoch_[group]) {
    uint8_t hears = 0;
    auto collect = [&](GameObject* o) {
      for (auto& comp : o->components())
        if (!comp->removed())
          for (int k = 0; k < 3; ++k)
            if ((bits & (1 << k)) && !comp->ignoresContact(k)) hears |= uint8_t(1 << k);
    };
    collect(c->gameObject());
    GameObject* bodyObject = c->attachedRb_ ? c->attachedRb_->gameObject() : nullptr;
    if (bodyObject && bodyObject != c->gameObject()) collect(bodyObject);
    // Replaces only this group's bits: if hears_ is 7 and stay is no longer heard, 7 becomes 5.
    c->hears_ = uint8_t((c->hears_ & ~bits) | hears);
    c->heardAt_[group] = listenEpoch_[group];
  }
  return c->hears_ & (1 << kind);
}

// Works the stay list out again after the stay epoch has changed. The keys need sorting because
// pairs_ is in no fixed order, while forgetPair() and beginContact() search the list by halving.
void PhysicsWorld::restay() {
  stayKeys_.clear();
  for (Pair& p : pairs_) {
    p.stays = !p.a->isTrigger && !p.b->isTrigger && (listens(p.a, 1) || listens(p.b, 1));
    if (p.stays) stayKeys_.push_back(p.key);
  }
  std::sort(stayKeys_.begin(), stayKeys_.end());
  stayEpoch_ = listenEpoch_[1];
}

bool PhysicsWorld::shouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* a = colliderOf(fa);
  Collider2D* b = colliderOf(fb);
  // Two colliders of class 0 skip the lookup, which matters because Box2D asks for each candidate
  // pair.
  if ((a->filterClass_ | b->filterClass_) == 0) return true;
  return !separated(a, b);
}

// True when an ignore rule keeps the two apart and no exception from ignore(..., false) lets them
// meet again. The two flags spare the search for colliders that have no exception.
bool PhysicsWorld::separated(const Collider2D* a, const Collider2D* b) {
  if (filter_.collide(a->filterClass_, b->filterClass_)) return false;
  return !(a->excepted_ && b->excepted_ && excepted_.contains(key(a, b)));
}

// --- pair tables -----------------------------------------------------------------

// Collider ids count up from 1 within a world and stay far below 2^32, so a
// key is never 0 (empty) nor all ones (gone).
size_t PhysicsWorld::PairIndex::slot(PairKey k) const {
  // Works as a remainder only because the table's size is a power of two: grow() starts at 256 and
  // doubles.
  const size_t mask = keys_.size() - 1;
  size_t i = size_t((k * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (keys_[i] != kEmpty && keys_[i] != k) i = (i + 1) & mask;
  return i;
}

int PhysicsWorld::PairIndex::find(PairKey k) const {
  if (keys_.empty()) return -1;
  size_t i = slot(k);
  return keys_[i] == k ? at_[i] : -1;
}

// Growing comes first, since it moves the entries and a slot found earlier would be wrong. It also
// keeps at least half the table empty, without which the search in slot() might not end.
void PhysicsWorld::PairIndex::put(PairKey k, int at) {
  if ((used_ + 1) * 2 > keys_.size()) grow();
  size_t i = slot(k);
  if (keys_[i] == k) {
    at_[i] = at;
    return;
  }
  // The first gone slot on the way serves as well.
  const size_t mask = keys_.size() - 1;
  size_t j = size_t((k * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (j != i && keys_[j] != kGone) j = (j + 1) & mask;
  // A gone slot is still counted in used_, so taking it over does not raise the count.
  if (keys_[j] != kGone) ++used_;
  keys_[j] = k;
  at_[j] = at;
}

void PhysicsWorld::PairIndex::erase(PairKey k) {
  if (keys_.empty()) return;
  size_t i = slot(k);
  // Marked as gone rather than empty: if B was stored one slot further because A held its place,
  // an empty slot at A would end the search before B is found.
  if (keys_[i] == k) keys_[i] = kGone;
}

void PhysicsWorld::PairIndex::grow() {
  std::vector<uint64_t> oldKeys;
  std::vector<int> oldAt;
  oldKeys.swap(keys_);
  oldAt.swap(at_);
  // Mostly gone slots are cleaned rather than doubled.
  size_t live = 0;
  for (uint64_t k : oldKeys) live += k != kEmpty && k != kGone;
  // With 512 slots, 100 live keys keep the size (400 is not above 512) and 200 double it to 1024.
  // Only live keys are put back, so used_ starts again without the gone ones.
  size_t size = std::max<size_t>(256, oldKeys.size());
  while (live * 4 > size) size *= 2;
  keys_.assign(size, kEmpty);
  at_.assign(size, -1);
  used_ = 0;
  for (size_t n = 0; n < oldKeys.size(); ++n)
    if (oldKeys[n] != kEmpty && oldKeys[n] != kGone) {
      size_t i = slot(oldKeys[n]);
      keys_[i] = oldKeys[n];
      at_[i] = oldAt[n];
      ++used_;
    }
}

// The keys are a sorted list without duplicates; the result tells whether the set changed.
bool PhysicsWorld::PairSet::insert(PairKey k) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k);
  if (it != keys_.end() && *it == k) return false;
  keys_.insert(it, k);
  return true;
}

bool PhysicsWorld::PairSet::erase(PairKey k) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k);
  if (it == keys_.end() || *it != k) return false;
  keys_.erase(it);
  return true;
}

// --- passing through ----------------------------------------------------------------

void PhysicsWorld::ignore(Collider2D* a, Collider2D* b, bool on) {
  if (!a || !b) return;
  if (on) {
    ignoreEach({a}, {b});
    return;
  }
  // A pair that already collides needs no exception.
  if (!separated(a, b)) return;
  excepted_.insert(key(a, b));
  a->excepted_ = b->excepted_ = true;
  // The pair may overlap already: Box2D has to look for it again.
  for (b2Fixture* f : a->fixtures_) f->Refilter();
  for (b2Fixture* f : b->fixtures_) f->Refilter();
}

void PhysicsWorld::ignoreEach(const std::vector<Collider2D*>& as, const std::vector<Collider2D*>& bs) {
  if (as.empty() || bs.empty()) return;
  // Fresh numbers for each call make old marks void without clearing them, and testing whether a
  // collider is in `bs` takes one comparison.
  const uint64_t inB = nextMark_++, seenA = nextMark_++;
  for (Collider2D* b : bs)
    if (b) b->mark_ = inB;
  for (Collider2D* a : as)
    if (a && a->mark_ == inB) {
      // A collider on both sides: pair by pair, in the same order.
      for (Collider2D* x : as)
        for (Collider2D* y : bs) ignoreEach({x}, {y});
      return;
    }
  // New overlaps meet the filter in Box2D's broad phase; only a contact that
  // exists now between a newly ignored pair must be filtered again, and its
  // fixtures of `a` are refiltered as the pairs come up, a before a. (Refiltering
  // whole piles would re-query them in the broad phase and cost a frame.)
  for (Collider2D* a : as) {
    if (!a || a->mark_ == seenA) continue;  // met again: nothing of it is left to ignore
    a->mark_ = seenA;
    if (a->fixtures_.empty()) continue;
    bool refilter = false;
    // The fixtures of one collider share a body, so the first one leads to all its contacts.
    for (b2ContactEdge* e = a->fixtures_.front()->GetBody()->GetContactList(); e; e = e->next) {
      b2Fixture* fa = e->contact->GetFixtureA();
      b2Fixture* fb = e->contact->GetFixtureB();
      // The body may carry other colliders too; contacts that touch none of this collider's
      // fixtures are passed over.
      b2Fixture* other = owns(a->fixtures_, fa) ? fb : owns(a->fixtures_, fb) ? fa : nullptr;
      if (!other) continue;
      Collider2D* o = colliderOf(other);
      if (o->mark_ != inB || separated(a, o)) continue;
      refilter = true;
      // The filtered contact ends at the next step; forget it now so no
      // stay event is sent for an ignored pair.
      forgetPair(key(a, o));
    }
    if (refilter)
      for (b2Fixture* f : a->fixtures_) f->Refilter();
  }
  // An exception left over from ignore(..., false) would outweigh the new rule. It is erased only
  // after the loop above, where separated() still has to see that the pair collides.
  if (!excepted_.empty())
    for (Collider2D* a : as)
      if (a && a->excepted_)
        for (Collider2D* b : bs)
          if (b && b->excepted_) excepted_.erase(key(a, b));
  // Added last, because the loop above asks separated() which pairs are newly ignored; with the
  // rule already in place it would skip them all.
  filter_.add(as, bs);
}

// kind: 0 begin, 1 stay, 2 trigger
void PhysicsWorld::dispatchTo(Collider2D* self, Collider2D* other, Vec2 point, int kind) {
  Contact ct{self, other, other->gameObject(), point};
  auto send = [&](GameObject* o) {
    // By index over the components there were when the event arrived: a
    // handler may add components (appended), and removed ones stay in the
    // list, flagged, until the end of the frame.
    const size_t n = o->components().size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = o->components()[i].get();
      if (c->ignoresContact(kind) || !c->activeAndEnabled()) continue;
      // An earlier handler may have ended either collider, and then the remaining components hear
      // nothing more.
      if (!self->life()->alive || !other->life()->alive) return;
      engine().invokeHook([&] {
        if (kind == 0) c->onContactBegin(ct);
        else if (kind == 1) c->onContactStay(ct);
        else c->onTriggerEnter(ct);
      });
    }
  };
  send(self->gameObject());
  // The body's object hears the event as well, unless it is the collider's own object, which would
  // then get it twice.
  if (self->attachedRb_ && self->attachedRb_->gameObject() != self->gameObject() && self->life()->alive)
    send(self->attachedRb_->gameObject());
}

// Sends the begins in the order they were recorded, then the stays, each to both sides. The begins
// are swapped out first, so the member list is empty and does not change under the loop while
// handlers run.
void PhysicsWorld::dispatch() {
  std::vector<Begin> begins;
  begins.swap(begins_);
  for (auto& b : begins) {
    Collider2D* a = b.a;
    Collider2D* c = b.b;
    // A handler may have removed one of them (removed components stay
    // allocated until the end of the frame).
    if (a->removed() || c->removed()) continue;
    Ref<Component> ra(a), rc(c);
    int kind = (a->isTrigger || c->isTrigger) ? 2 : 0;
    dispatchTo(a, c, b.point, kind);
    // The handlers of the first side may have removed either collider, so both are checked again
    // before the second side hears.
    if (ra.exists() && rc.exists() && !a->removed() && !c->removed()) dispatchTo(c, a, b.point, kind);
  }
  // Most touching pairs are particles resting on particles: only pairs with
  // something listening for stays are sent, in the order of their ids.
  if (stayEpoch_ != listenEpoch_[1]) restay();
  // The pairs are copied out first, because a handler can end contacts and so change stayKeys_ and
  // pairs_ during the sending.
  stays_.clear();
  for (PairKey k : stayKeys_) {
    // The key is found, since forgetPair() takes a staying pair out of both tables.
    const Pair& p = pairs_[size_t(pairIndex_.find(k))];
    if (p.began == stepCount_) continue;  // its begin went out this step
    stays_.push_back({k, p.a, p.b});
  }
  for (const auto& [k, a, c] : stays_) {
    // A handler may have ended the pair, or removed one of them.
    if (a->removed() || c->removed() || pairIndex_.find(k) < 0) continue;
    dispatchTo(a, c, {}, 1);
    if (!a->removed() && !c->removed()) dispatchTo(c, a, {}, 1);
  }
}

Collider2D* PhysicsWorld::pick(Vec2 p) {
  // Colliders made or shown since the last step have no fixtures yet and would be missed.
  prepare();
  Collider2D* best = nullptr;
  float bestZ = -1e30f;
  for (Collider2D* c : colliders_) {
    if (!c || c->removed() || !c->activeAndEnabled() || !c->contains(p)) continue;
    float z = c->gameObject()->position().z;
    // At equal z the later collider in the list wins, which is the one created later.
    if (!best || z >= bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

// --- registration ---------------------------------------------------------------

namespace {
// The fields shared by the collider kinds, registered for each concrete class ahead of its own.
template <class T>
void colliderFields(Describe<T>& d) {
  d.field("isTrigger", &T::isTrigger)
      .field("density", &T::density)
      .field("friction", &T::friction)
      .field("restitution", &T::restitution)
      .field("offset", &T::offset);
}
}  // namespace

void RigidBody2D::describe(Describe<RigidBody2D>& d) {
  // "type" names the component in content, so the body kind is "bodyType".
  d.field("bodyType", &RigidBody2D::type)
      .field("gravityScale", &RigidBody2D::gravityScale)
      .field("linearDamping", &RigidBody2D::linearDamping)
      .field("angularDamping", &RigidBody2D::angularDamping)
      .field("fixedRotation", &RigidBody2D::fixedRotation)
      .field("bullet", &RigidBody2D::bullet);
}
void BoxCollider2D::describe(Describe<BoxCollider2D>& d) {
  colliderFields(d);
  d.field("size", &BoxCollider2D::size).field("edgeRadius", &BoxCollider2D::edgeRadius);
}
void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
  colliderFields(d);
  d.field("radius", &CircleCollider2D::radius);
}
// attach() reads `points` as x and y in turn, in the collider object's own units and before
// `offset` is added.
void PolygonCollider2D::describe(Describe<PolygonCollider2D>& d) {
  colliderFields(d);
  d.field("points", &PolygonCollider2D::points);
}
void EdgeCollider2D::describe(Describe<EdgeCollider2D>& d) {
  colliderFields(d);
  d.field("points", &EdgeCollider2D::points);
}

PF_COMPONENT(RigidBody2D);
PF_COMPONENT(BoxCollider2D);
PF_COMPONENT(CircleCollider2D);
PF_COMPONENT(PolygonCollider2D);
PF_COMPONENT(EdgeCollider2D);

}  // namespace pf
