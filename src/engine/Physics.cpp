#include "engine/Physics.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace pf {

namespace {
b2Vec2 bv(Vec2 v) { return {v.x, v.y}; }
Vec2 pv(b2Vec2 v) { return {v.x, v.y}; }
uint64_t fixtureId(b2Fixture* f) { return uint64_t(f->GetUserData().pointer); }
constexpr float kMoveEps = 1e-5f;
}  // namespace

struct PhysicsWorld::Listener : b2ContactListener {
  PhysicsWorld* w;
  explicit Listener(PhysicsWorld* w_) : w(w_) {}
  void BeginContact(b2Contact* c) override {
    b2WorldManifold m;
    c->GetWorldManifold(&m);
    Vec2 p = c->GetManifold()->pointCount > 0 ? pv(m.points[0])
                                              : (pv(c->GetFixtureA()->GetBody()->GetPosition()) +
                                                 pv(c->GetFixtureB()->GetBody()->GetPosition())) * 0.5f;
    w->beginContact(c->GetFixtureA(), c->GetFixtureB(), p);
  }
  void EndContact(b2Contact* c) override { w->endContact(c->GetFixtureA(), c->GetFixtureB()); }
};

struct PhysicsWorld::Filter : b2ContactFilter {
  PhysicsWorld* w;
  explicit Filter(PhysicsWorld* w_) : w(w_) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return b2ContactFilter::ShouldCollide(a, b) && w->shouldCollide(a, b);
  }
};

// --- RigidBody2D ---------------------------------------------------------------

BodyType RigidBody2D::bodyType() const {
  if (type == "static") return BodyType::Static;
  if (type == "kinematic") return BodyType::Kinematic;
  return BodyType::Dynamic;
}

Vec2 RigidBody2D::velocity() const { return body_ ? pv(body_->GetLinearVelocity()) : pendingVelocity_; }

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
    body_->SetAwake(true);
  }
}

void RigidBody2D::setBodyType(BodyType t) {
  type = t == BodyType::Static ? "static" : t == BodyType::Kinematic ? "kinematic" : "dynamic";
  if (body_) body_->SetType(t == BodyType::Static ? b2_staticBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
}

float RigidBody2D::mass() const { return body_ ? body_->GetMass() : 0.f; }

void RigidBody2D::applyImpulse(Vec2 impulse) {
  if (body_) body_->ApplyLinearImpulseToCenter(bv(impulse), true);
}

void RigidBody2D::onCreate() { engine().physics().addBody(this); }
void RigidBody2D::onDestroy() { engine().physics().removeBody(this); }
void RigidBody2D::onActiveChanged(bool on) {
  if (body_) body_->SetEnabled(on);
}

// --- Collider2D ------------------------------------------------------------------

void Collider2D::onCreate() { engine().physics().addCollider(this); }
void Collider2D::onDestroy() { engine().physics().removeCollider(this); }
void Collider2D::onActiveChanged(bool on) {
  if (!on) engine().physics().detachCollider(this);
  // Re-attached by the next prepare().
}

bool Collider2D::contains(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(bv(p))) return true;
  return false;
}

// --- PhysicsWorld ----------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(this)),
      filter_(std::make_unique<Filter>(this)) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  // No continuous collision: at the scene's scale nothing falls fast enough
  // to pass a pin in one 0.02 s step (a 0.08 particle at 14 units/s moves
  // 0.28, less than particle and pin together), and the time-of-impact pass
  // over every contact was most of a lava pile's step.
  world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity(bv(g)); }
Vec2 PhysicsWorld::gravity() const { return pv(world_->GetGravity()); }
size_t PhysicsWorld::bodyCount() const { return size_t(world_->GetBodyCount()); }

float PhysicsWorld::maxSpeed() const {
  float m = 0;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled())
      m = std::max(m, b->GetLinearVelocity().Length());
  return m;
}

void PhysicsWorld::addBody(RigidBody2D* rb) { bodies_.push_back(rb); }

void PhysicsWorld::removeBody(RigidBody2D* rb) {
  std::replace(bodies_.begin(), bodies_.end(), rb, static_cast<RigidBody2D*>(nullptr));
  if (!rb->body_) return;
  // Its colliders stay where they are, on static bodies of their own.
  for (Collider2D* c : colliders_)
    if (c && c->attachedRb_ == rb) detachCollider(c);
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
}

void PhysicsWorld::addCollider(Collider2D* c) {
  c->id_ = nextId_++;
  byId_[c->id_] = c;
  colliders_.push_back(c);
}

void PhysicsWorld::removeCollider(Collider2D* c) {
  detachCollider(c);
  std::replace(colliders_.begin(), colliders_.end(), c, static_cast<Collider2D*>(nullptr));
  byId_.erase(c->id_);
}

void PhysicsWorld::detachCollider(Collider2D* c) {
  if (c->ownBody_) {
    world_->DestroyBody(c->ownBody_);  // ends its contacts through the listener
    c->ownBody_ = nullptr;
  } else if (c->attachedRb_ && c->attachedRb_->body_) {
    b2Body* body = c->attachedRb_->body_;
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
  rb->lastPos_ = {p.x, p.y};
  rb->lastRot_ = o->rotation();
}

void PhysicsWorld::attach(Collider2D* c) {
  GameObject* o = c->gameObject();
  RigidBody2D* rb = o->getComponentInParent<RigidBody2D>();
  if (rb && !rb->body_) createBody(rb);
  b2Body* body = nullptr;
  Affine toBody;  // collider object's frame -> body frame
  Affine world = o->worldMatrix();
  if (rb && rb->body_) {
    body = rb->body_;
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
    toBody = Affine::trs({0, 0}, 0, world.scale());
  }

  b2FixtureDef fd;
  fd.density = c->density;
  fd.friction = c->friction;
  fd.restitution = c->restitution;
  fd.isSensor = c->isTrigger;
  fd.userData.pointer = uintptr_t(c->id_);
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
      if (b->edgeRadius > 0) s.m_radius = b->edgeRadius;
      add(s);
      break;
    }
    case Collider2D::Kind::Circle: {
      auto* ci = static_cast<CircleCollider2D*>(c);
      b2CircleShape s;
      s.m_p = tp(0, 0);
      Vec2 sc = toBody.scale();
      s.m_radius = ci->radius * std::max(sc.x, sc.y);
      add(s);
      break;
    }
    case Collider2D::Kind::Polygon: {
      auto* pg = static_cast<PolygonCollider2D*>(c);
      std::vector<b2Vec2> v;
      for (size_t i = 0; i + 1 < pg->points.size(); i += 2) v.push_back(tp(pg->points[i], pg->points[i + 1]));
      if (v.size() >= 3 && v.size() <= b2_maxPolygonVertices) {
        b2PolygonShape s;
        s.Set(v.data(), int(v.size()));
        add(s);
      }
      break;
    }
    case Collider2D::Kind::Edge: {
      auto* e = static_cast<EdgeCollider2D*>(c);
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

void PhysicsWorld::prepare() {
  for (RigidBody2D* rb : bodies_)
    if (rb && !rb->body_ && rb->gameObject()->activeInHierarchy()) createBody(rb);
  for (Collider2D* c : colliders_)
    if (c && c->fixtures_.empty() && c->activeAndEnabled()) attach(c);
}

void PhysicsWorld::syncIn() {
  // Scripted moves (walks, slides, placements) go into Box2D before the step.
  for (RigidBody2D* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    GameObject* o = rb->gameObject();
    Vec3 p = o->position();
    float r = o->rotation();
    if (std::fabs(p.x - rb->lastPos_.x) > kMoveEps || std::fabs(p.y - rb->lastPos_.y) > kMoveEps ||
        std::fabs(r - rb->lastRot_) > 1e-3f) {
      rb->body_->SetTransform({p.x, p.y}, degToRad(r));
      rb->body_->SetAwake(true);
      rb->lastPos_ = {p.x, p.y};
      rb->lastRot_ = r;
    }
  }
  for (Collider2D* c : colliders_) {
    if (!c || !c->ownBody_) continue;
    GameObject* o = c->gameObject();
    Vec3 p = o->position();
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
  for (RigidBody2D* rb : bodies_) {
    if (!rb || !rb->body_ || rb->body_->GetType() == b2_staticBody || !rb->body_->IsAwake()) continue;
    GameObject* o = rb->gameObject();
    b2Vec2 p = rb->body_->GetPosition();
    float r = radToDeg(rb->body_->GetAngle());
    o->setPosition({p.x, p.y, o->position().z});
    o->setRotation(r);
    rb->lastPos_ = {p.x, p.y};
    rb->lastRot_ = r;
  }
}

void PhysicsWorld::step(float dt) {
  prepare();
  syncIn();
  world_->Step(dt, 8, 3);
  syncOut();
  dispatch();
}

void PhysicsWorld::beginContact(b2Fixture* a, b2Fixture* b, Vec2 point) {
  PairKey k = key(fixtureId(a), fixtureId(b));
  auto& st = touching_[k];
  if (st.count++ == 0) {
    st.fresh = true;
    begins_.push_back({k, point});
  }
}

void PhysicsWorld::endContact(b2Fixture* a, b2Fixture* b) {
  PairKey k = key(fixtureId(a), fixtureId(b));
  auto it = touching_.find(k);
  if (it != touching_.end() && --it->second.count <= 0) touching_.erase(it);
}

bool PhysicsWorld::shouldCollide(b2Fixture* a, b2Fixture* b) const {
  return !ignored_.count(key(fixtureId(a), fixtureId(b)));
}

void PhysicsWorld::ignore(Collider2D* a, Collider2D* b, bool on) {
  if (!a || !b) return;
  PairKey k = key(a->id_, b->id_);
  if (!on) {
    if (!ignored_.erase(k)) return;
    // The pair may overlap already: Box2D has to look for it again.
    for (b2Fixture* f : a->fixtures_) f->Refilter();
    for (b2Fixture* f : b->fixtures_) f->Refilter();
    return;
  }
  if (!ignored_.insert(k).second) return;
  // New overlaps meet the filter in Box2D's broad phase; only a contact that
  // exists now between the two must be filtered again. (Refiltering whole
  // fixtures would re-query them in the broad phase: a pile of lava ignoring
  // a pool of water would cost a frame.)
  if (!a->fixtures_.empty() && !b->fixtures_.empty()) {
    b2Body* body = a->fixtures_.front()->GetBody();
    auto mine = [](const Collider2D* c, b2Fixture* f) {
      return std::find(c->fixtures_.begin(), c->fixtures_.end(), f) != c->fixtures_.end();
    };
    bool contact = false;
    for (b2ContactEdge* e = body->GetContactList(); e && !contact; e = e->next) {
      b2Fixture* fa = e->contact->GetFixtureA();
      b2Fixture* fb = e->contact->GetFixtureB();
      contact = (mine(a, fa) && mine(b, fb)) || (mine(a, fb) && mine(b, fa));
    }
    if (contact)
      for (b2Fixture* f : a->fixtures_) f->Refilter();
  }
  // The filtered contact ends at the next step; forget it now so no stay
  // event is sent for an ignored pair.
  touching_.erase(k);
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
      if (!self->life()->alive || !other->life()->alive) return;
      engine().invokeHook([&] {
        if (kind == 0) c->onContactBegin(ct);
        else if (kind == 1) c->onContactStay(ct);
        else c->onTriggerEnter(ct);
      });
    }
  };
  send(self->gameObject());
  if (self->attachedRb_ && self->attachedRb_->gameObject() != self->gameObject() && self->life()->alive)
    send(self->attachedRb_->gameObject());
}

void PhysicsWorld::dispatch() {
  auto lookup = [&](uint64_t id) -> Collider2D* {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
  };
  std::vector<Begin> begins;
  begins.swap(begins_);
  for (auto& b : begins) {
    Collider2D* a = lookup(b.key.first);
    Collider2D* c = lookup(b.key.second);
    if (!a || !c) continue;
    Ref<Component> ra(a), rc(c);
    int kind = (a->isTrigger || c->isTrigger) ? 2 : 0;
    dispatchTo(a, c, b.point, kind);
    if (ra.exists() && rc.exists() && !a->removed() && !c->removed()) dispatchTo(c, a, b.point, kind);
  }
  std::vector<PairKey> stays;
  for (auto& [k, st] : touching_) {
    if (st.fresh) {
      st.fresh = false;
      continue;
    }
    stays.push_back(k);
  }
  // Most touching pairs are particles resting on particles: skip those
  // whose objects have nothing listening for stays.
  auto listens = [](Collider2D* col) {
    auto any = [](GameObject* o) {
      for (auto& c : o->components())
        if (!c->ignoresContact(1) && !c->removed()) return true;
      return false;
    };
    GameObject* bodyObject = col->attachedRb_ ? col->attachedRb_->gameObject() : nullptr;
    return any(col->gameObject()) || (bodyObject && bodyObject != col->gameObject() && any(bodyObject));
  };
  for (auto& k : stays) {
    if (!touching_.count(k)) continue;
    Collider2D* a = lookup(k.first);
    Collider2D* c = lookup(k.second);
    if (!a || !c || a->isTrigger || c->isTrigger) continue;
    if (!listens(a) && !listens(c)) continue;
    // Removed components stay allocated until the end of the frame.
    dispatchTo(a, c, {}, 1);
    if (!a->removed() && !c->removed()) dispatchTo(c, a, {}, 1);
  }
}

Collider2D* PhysicsWorld::pick(Vec2 p) {
  prepare();
  Collider2D* best = nullptr;
  float bestZ = -1e30f;
  for (Collider2D* c : colliders_) {
    if (!c || c->removed() || !c->activeAndEnabled() || !c->contains(p)) continue;
    float z = c->gameObject()->position().z;
    if (!best || z >= bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

// --- registration ---------------------------------------------------------------

namespace {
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
