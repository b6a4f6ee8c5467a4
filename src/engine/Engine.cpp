/*
 * Owns the running game: the object tree, the component lists, the services, and the loop that
 * drives them. A frame settles the pause state, starts new components, delivers input, steps
 * physics, updates, runs scheduled calls, and only then frees what was destroyed and changes
 * scene. Hooks therefore mostly queue their wishes (destroy, loadScene, switchPack, setPaused) and
 * the frame carries them out at a fixed point. Component lists keep null holes while loops may be
 * walking them and are compacted at the end of a frame. One Engine exists at a time, reached
 * through get().
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Content.h"
#include "engine/Physics.h"
#include "engine/Trace.h"
#include "engine/Ads.h"

namespace pf {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine()
    : prefs_(std::make_unique<MemoryPrefs>()),
      haptics_(std::make_unique<HapticService>()),
      app_(std::make_unique<RecordingAppServices>(true)),
      audio_(std::make_unique<RecordingAudio>()),
      content_(std::make_shared<Content>()),
      physics_(std::make_unique<PhysicsWorld>()) {
  // A throw here means this object's destructor does not run, so the engine already in place keeps
  // gCurrent and its trace clock.
  if (gCurrent) throw std::logic_error("only one Engine at a time");
  gCurrent = this;
  // The clock captures this engine, which is why the destructor has to take it away again.
  Trace::setClock([this] { return time_; });
  Trace::setPreEmit(&SkeletonAnimation::flushTrace);
  afterHook.push_back(&SkeletonAnimation::flushTrace);
  Rig::clearCache();
}

Engine::~Engine() {
  // Scheduled calls hold raw pointers to this engine and to objects, so they go before the objects
  // do.
  scheduler_.clear();
  roots_.clear();  // components tear down their bodies while physics exists
  physics_.reset();
  ads_.reset();
  Trace::setClock(nullptr);
  Trace::setPreEmit(nullptr);
  Rig::clearCache();
  gCurrent = nullptr;
}

Engine& Engine::get() {
  if (!gCurrent) throw std::logic_error("no Engine");
  return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

// Rigs cached from the former content must not be served for the new one.
void Engine::setContent(std::shared_ptr<Content> c) {
  content_ = std::move(c);
  Rig::clearCache();
}

void Engine::setAudio(std::unique_ptr<AudioService> a) { audio_ = std::move(a); }
void Engine::setAds(std::unique_ptr<AdsNetwork> a) { ads_ = std::move(a); }

// --- components ----------------------------------------------------------------

void Engine::ComponentList::add(Component* c, size_t Component::*slot) {
  // The slot is a pointer to a member, so this one list type can serve four lists, each with its
  // own index field in the component.
  c->*slot = items.size();
  items.push_back(c);
}

// Leaves a null in place instead of erasing, so that a loop walking the list by index neither
// skips nor repeats a neighbour. The slot is checked against the list first, so dropping a
// component that never joined it changes nothing but the slot, and size_t(-1) marks it as not
// listed.
void Engine::ComponentList::drop(Component* c, size_t Component::*slot) {
  size_t& at = c->*slot;
  if (at < items.size() && items[at] == c) {
    items[at] = nullptr;
    ++holes;
  }
  at = size_t(-1);
}

// Rebuilds the list, in the same order, once at least half of it is holes: 10 entries with 4 holes
// stay (12 > 10), with 5 holes they shrink to 5. Each survivor's slot is rewritten to its new
// index. This moves entries, so it must not run while a loop walks the list.
void Engine::ComponentList::squeeze(size_t Component::*slot) {
  if ((items.size() - holes) * 2 > items.size()) return;
  std::vector<Component*> next;
  next.reserve(items.size() - holes);
  for (Component* c : items)
    if (c) {
      c->*slot = next.size();
      next.push_back(c);
    }
  items.swap(next);
  holes = 0;
}

void Engine::registerComponent(Component* c) {
  components_.add(c, &Component::slot_);
  unstarted_.add(c, &Component::startSlot_);
  // Only components that have the hook enter these lists, so a frame does not visit the others.
  if (c->hasHook(kUpdateHook)) updaters_.add(c, &Component::updateSlot_);
  if (c->hasHook(kFixedUpdateHook)) fixedUpdaters_.add(c, &Component::fixedSlot_);
  if (c->hasHook(Hook(kContactBeginHook | kTriggerEnterHook))) physics_->listenersChanged(false);
  if (c->hasHook(kContactStayHook)) physics_->listenersChanged(true);
}

void Engine::unregisterComponent(Component* c) {
  components_.drop(c, &Component::slot_);
  unstarted_.drop(c, &Component::startSlot_);
  updaters_.drop(c, &Component::updateSlot_);
  fixedUpdaters_.drop(c, &Component::fixedSlot_);
}

void Engine::compact() {
  components_.squeeze(&Component::slot_);
  unstarted_.squeeze(&Component::startSlot_);
  updaters_.squeeze(&Component::updateSlot_);
  fixedUpdaters_.squeeze(&Component::fixedSlot_);
}

// --- objects -------------------------------------------------------------------

void Engine::adoptRoot(std::unique_ptr<GameObject> o) {
  GameObject::hierarchyChanged();
  o->parent_ = nullptr;
  roots_.push_back(std::move(o));
}

// Hands ownership to the caller, who decides when the object dies. Null when the object is not a
// root.
std::unique_ptr<GameObject> Engine::releaseRoot(GameObject* o) {
  GameObject::hierarchyChanged();
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& u) { return u.get() == o; });
  if (it == roots_.end()) return nullptr;
  auto u = std::move(*it);
  roots_.erase(it);
  return u;
}

// Brings a subtree into the scene in two passes. The first marks objects and lists them, parents
// before children; the second registers each object's components and then runs their onCreate, one
// object after another. The callers attach the subtree to the tree beforehand.
void Engine::runCreate(GameObject* root) {
  // Mark the subtree first, so changes made by creation hooks are traced.
  std::vector<GameObject*> order;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    o->inScene_ = true;
    order.push_back(o);
    for (auto& ch : o->children_) collect(ch.get());
  };
  collect(root);
  for (GameObject* o : order) {
    Ref<GameObject> alive(o);
    // Components are registered in the same order their hooks run.
    for (auto& c : o->components_) {
      // A component already in the list is passed over, since adding it twice would leave two
      // entries and only one slot.
      if (c->slot_ == size_t(-1)) registerComponent(c.get());
    }
    // Goes by index and reads the size anew each time because onCreate may add components. The
    // handle ends the loop if a hook gets the object itself freed.
    for (size_t i = 0; i < o->components_.size() && alive.exists(); ++i) {
      Component* c = o->components_[i].get();
      if (c->created_ || c->removed_) continue;
      // Set before the hook runs, so a nested runCreate over the same object does not call
      // onCreate a second time.
      c->created_ = true;
      invokeHook([c] { c->onCreate(); });
    }
  }
}

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
  GameObject::hierarchyChanged();
  auto o = std::make_unique<GameObject>(name);
  GameObject* raw = o.get();
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(std::move(o));
    // A new object counts as in the scene only if its parent does; a subtree still being built is
    // marked later by runCreate.
    raw->inScene_ = parent->inScene_;
  } else {
    adoptRoot(std::move(o));
    raw->inScene_ = true;
  }
  return raw;
}

GameObject* Engine::instantiate(const std::string& prefab, Vec3 worldPos, float worldRot, GameObject* parent) {
  std::unique_ptr<GameObject> o;
  try {
    // Uses the shared pack "" when content has no pack under the current name. A prefab that
    // cannot be built is logged and gives null, which callers must expect.
    o = content_->buildPrefab(content_->hasPack(pack) ? pack : "", prefab);
  } catch (const ContentError& e) {
    Log::error(e.what());
    return nullptr;
  }
  GameObject* raw = o.get();
  GameObject::hierarchyChanged();
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(std::move(o));
  } else {
    adoptRoot(std::move(o));
  }
  // World position and turn are set after the parent is linked, as they depend on it, and before
  // runCreate, so that onCreate already sees the object in its place.
  raw->setPosition(worldPos);
  raw->setRotation(worldRot);
  runCreate(raw);
  return raw;
}

// Only marks and queues; the object stays usable until flushDestroys. The mark keeps a second call
// in the same frame from queueing it twice. A delay above 0 schedules this same call again with 0,
// on game time, so it waits while the game is paused.
void Engine::destroy(GameObject* o, double delay) {
  if (!o) return;
  if (delay > 0) {
    scheduler_.call(o->life(), time_ + delay, [this, o] { destroy(o, 0); });
    return;
  }
  if (o->destroyPending_) return;
  o->destroyPending_ = true;
  destroyQueue_.push_back(o);
}

void Engine::removeComponent(Component* c, double delay) {
  if (!c) return;
  if (delay > 0) {
    scheduler_.call(c->life(), time_ + delay, [this, c] { removeComponent(c, 0); });
    return;
  }
  if (c->removed_) return;
  // Gone for lookups, physics and hooks at once; freed at the end of the frame.
  c->removed_ = true;
  // onDestroy is owed only to a component whose onCreate was begun. It runs while the component's
  // life still reads alive and its list slots still hold.
  if (c->created_) c->onDestroy();
  c->life_->alive = false;
  unregisterComponent(c);
  // (A destroyed object takes its colliders with it, so only a removed
  // component can change who listens to pairs that go on.)
  if (c->hasHook(Hook(kContactBeginHook | kTriggerEnterHook))) physics_->listenersChanged(false);
  if (c->hasHook(kContactStayHook)) physics_->listenersChanged(true);
  removeQueue_.push_back(c);
}

// loadSceneNow looks at the flag on roots alone, so it goes on the topmost ancestor: keeping a
// child keeps its whole tree.
void Engine::keepAcrossLoads(GameObject* o) {
  while (o && o->parent_) o = o->parent_;
  if (o) o->survivesSceneLoad = true;
}

void Engine::destroyNow(GameObject* o) {
  GameObject::hierarchyChanged();
  // Traced before unlinking, while the parents that make up the path are still there.
  if (Trace::enabled()) Trace::emit("destroy", {{"object", o->path()}});
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& u) { return u.get() == o; });
    if (it != sib.end()) {
      // Moved out and erased from the list before it is freed, so code that runs during the
      // teardown does not meet a half-erased entry among the siblings.
      auto hold = std::move(*it);
      sib.erase(it);
      hold.reset();
    }
  } else {
    auto hold = releaseRoot(o);
    hold.reset();
  }
}

void Engine::flushDestroys() {
  // Components first: their objects may be destroyed in the same frame.
  auto comps = std::move(removeQueue_);
  removeQueue_.clear();
  for (Component* c : comps) {
    GameObject* o = c->owner_;
    auto& v = o->components_;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& u) { return u.get() == c; });
    if (it != v.end()) v.erase(it);
  }
  // Raised while queued objects are freed. loadSceneNow frees the old scene's roots without
  // raising it, which lets an effect such as SpawnOnDestroy tell the two apart.
  destroying_ = true;
  // Repeats because teardown may queue further objects. Each pass works on a batch moved out of
  // the queue, so additions do not disturb the one being walked.
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Hold handles: destroying a parent destroys queued children with it.
    std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
    for (auto& r : refs)
      if (r.exists()) destroyNow(r.get());
  }
  destroying_ = false;
}

// Depth-first in child order, skipping inactive subtrees.
static bool dfs(GameObject* o, const std::function<bool(GameObject*)>& visit) {
  // False means "go on": the walk leaves this subtree and continues with the next sibling. A true
  // from visit ends the whole search.
  if (!o->activeSelf()) return false;
  if (visit(o)) return true;
  for (size_t i = 0; i < o->childCount(); ++i)
    if (dfs(o->child(i), visit)) return true;
  return false;
}

static void dfsFind(const std::vector<std::unique_ptr<GameObject>>& list,
                    const std::function<bool(GameObject*)>& visit, bool& stop) {
  for (auto& o : list)
    if (dfs(o.get(), visit)) {
      stop = true;
      return;
    }
}

// First match in depth-first order among active objects; an object under an inactive parent is not
// found.
GameObject* Engine::find(const std::string& name) const {
  GameObject* found = nullptr;
  bool stop = false;
  dfsFind(roots_, [&](GameObject* o) {
    if (o->name == name) {
      found = o;
      return true;
    }
    return false;
  }, stop);
  return found;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  bool stop = false;
  dfsFind(roots_, [&](GameObject* o) {
    if (o->tag == tag) {
      found = o;
      return true;
    }
    return false;
  }, stop);
  return found;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  bool stop = false;
  dfsFind(roots_, [&](GameObject* o) {
    if (o->tag == tag) out.push_back(o);
    // Never reports a match, so the walk goes on through the whole tree.
    return false;
  }, stop);
  return out;
}

// Follows names parted by "/": for "Level/Door" a root named Level, then its child Door. The first
// root with a matching name is taken, with no return to a later one if the rest of the path fails.
// Unlike find, the roots are matched whether active or not.
GameObject* Engine::findPath(const std::string& path) const {
  size_t start = 0;
  GameObject* cur = nullptr;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!cur) {
      for (auto& r : roots_)
        if (r->name == part) {
          cur = r.get();
          break;
        }
    } else {
      cur = cur->findChild(part);
    }
    if (!cur) return nullptr;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return cur;
}

// --- scenes ----------------------------------------------------------------------

bool Engine::loadScene(int buildIndex) {
  if (!content_->hasScene(pack, buildIndex)) {
    Log::error("no scene with build index " + std::to_string(buildIndex) + " in pack \"" + pack + "\"");
    return false;
  }
  // Only noted here; the frame loads it after its hooks and destroys are done, so the caller's
  // object is not freed under it. A later request in the same frame replaces this one.
  pendingScene_ = buildIndex;
  return true;
}

void Engine::loadSceneNow(int buildIndex) {
  Content::Built built = content_->buildScene(pack, buildIndex);  // throws before anything changes
  loading_ = true;
  // Everything but the survivors ends with the old scene.
  std::vector<GameObject*> doomed;
  // Collected first, because releaseRoot erases from roots_ and would upset this loop.
  for (auto& r : roots_)
    if (!r->survivesSceneLoad) doomed.push_back(r.get());
  for (GameObject* o : doomed) {
    auto hold = releaseRoot(o);
    hold.reset();
  }
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [&](GameObject* o) { return std::find(doomed.begin(), doomed.end(), o) != doomed.end(); }),
                      destroyQueue_.end());
  destroyQueue_.clear();
  sceneIndex_ = buildIndex;
  sceneName_ = built.name;
  // Set on both paths, so the gravity of the scene before does not carry over into one that names
  // none.
  if (built.settings.contains("gravity")) {
    auto& g = built.settings["gravity"];
    physics_->setGravity({g[0].get<float>(), g[1].get<float>()});
  } else {
    physics_->setGravity({0, -9.81f});
  }
  Trace::emit("scene", {{"index", buildIndex}, {"name", built.name}});
  std::vector<GameObject*> fresh;
  // Every root is adopted before any creation hook runs, so a hook in the first root can already
  // find objects in the last.
  for (auto& r : built.roots) {
    fresh.push_back(r.get());
    adoptRoot(std::move(r));
  }
  for (GameObject* o : fresh) runCreate(o);
  loading_ = false;
  if (onSceneLoaded) onSceneLoaded(buildIndex);
}

void Engine::applySceneLoad(int index) {
  // Cleared before loading, so a scene asked for by a creation hook stays pending for the next
  // frame instead of being wiped.
  pendingScene_ = -1;
  if (switchPrefs_) {
    applyPackSwitch();
    index = 0;
  }
  try {
    loadSceneNow(index);
  } catch (const ContentError& e) {
    Log::error(std::string("scene load failed: ") + e.what());
  }
}

// --- packs -------------------------------------------------------------------------

bool Engine::canSwitchPack(const std::string& to) const {
  // A switch needs pack stores, a different pack that content knows, and a scene 0 in it, since
  // applySceneLoad starts the new pack there.
  return packStores_ && to != pack && content_->hasPack(to) && content_->hasScene(to, 0);
}

bool Engine::switchPack(const std::string& to) {
  if (!canSwitchPack(to)) {
    Log::error("cannot switch to pack \"" + to + "\" from \"" + pack + "\"");
    return false;
  }
  // Broken content is found before anything of the pack being played goes.
  try {
    content_->validatePack(to);
  } catch (const ContentError& e) {
    Log::error(e.what());
    return false;
  }
  std::string why;
  std::unique_ptr<Prefs> store = packStores_->take(to, why);
  if (!store) {
    Log::error(why);
    return false;
  }
  // A second tap in the same frame: the store first taken goes back.
  if (switchPrefs_) packStores_->keep(switchPack_, std::move(switchPrefs_));
  // Store and name wait here until the scene changes; a store waiting in switchPrefs_ is what
  // tells applySceneLoad to switch pack. Until then prefs_ and pack still belong to the old one.
  switchPrefs_ = std::move(store);
  switchPack_ = to;
  pendingScene_ = 0;
  return true;
}

// Between the scenes, so that nothing of the old pack's home screen writes
// into the new pack's store, and everything of the new one reads its own.
void Engine::applyPackSwitch() {
  // The old store goes back under the old name, so this must come before pack is overwritten.
  packStores_->keep(pack, std::move(prefs_));
  prefs_ = std::move(switchPrefs_);
  pack = std::move(switchPack_);
  switchPack_.clear();
  Trace::emit("pack", {{"pack", pack}});
  packStores_->remember(pack);
}

// --- starts ------------------------------------------------------------------------

void Engine::runStarts() {
  std::vector<Component*>& list = unstarted_.items;
  // The count is taken once, so components registered by an onStart wait for the next call. One
  // that is inactive now stays in the list and is tried again each time.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || c->started_ || !c->created_ || !c->activeAndEnabled()) continue;
    // An object destroyed by its own creation hooks (a second copy of a
    // survivor) never starts: its music or its ad requests must not begin.
    bool doomed = false;
    for (const GameObject* o = c->owner_; o && !doomed; o = o->parent()) doomed = o->destroyPending();
    if (doomed) continue;
    // Marked and dropped before the hook, so that a nested startPending cannot start it twice.
    c->started_ = true;
    unstarted_.drop(c, &Component::startSlot_);
    invokeHook([c] { c->onStart(); });
  }
}

void Engine::startPending() { runStarts(); }

void Engine::queueInput(std::function<void()> fn) { inputQueue_.push_back(std::move(fn)); }

// One active component that runs while paused, on the object or any ancestor, is enough: a button
// under such a panel can be tapped.
bool Engine::reachableWhilePaused(const GameObject* o) const {
  for (; o; o = o->parent())
    for (auto& c : o->components())
      if (c->runsWhilePaused() && c->activeAndEnabled()) return true;
  return false;
}

// The trace records whether the tap was let through; the return value says whether some component
// acted on it. An object can accept a tap and still return false.
bool Engine::tapObject(GameObject* o) {
  if (!o) return false;
  bool blocked = inputBlocked && inputBlocked();
  bool reach = !blocked && o->activeInHierarchy() && (!paused() || reachableWhilePaused(o));
  Trace::emit("tap", {{"object", o->name}, {"accepted", reach}});
  if (!reach) return false;
  bool acted = false;
  // Handles rather than pointers, because one onTap may remove a component that is still to come.
  std::vector<Ref<Component>> comps;
  for (auto& c : o->components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->activeAndEnabled()) continue;
    // onTap stands to the left of ||, so each component gets the tap even after an earlier one has
    // acted.
    invokeHook([&] { acted = c->onTap() || acted; });
  }
  return acted;
}

// --- pause -------------------------------------------------------------------------

const char* pauseReasonName(PauseReason why) {
  switch (why) {
    case PauseReason::Hidden: return "hidden";
    case PauseReason::Focus: return "focus";
    case PauseReason::Ad: return "ad";
    case PauseReason::Panel: return "panel";
  }
  return "?";
}

// Records a wish, one bit per reason; applyPause makes it effective. Reasons are independent, so
// clearing one does not resume a game another still holds.
void Engine::setPaused(PauseReason why, bool on) {
  if (on) askedPause_ |= unsigned(why);
  else askedPause_ &= ~unsigned(why);
}

void Engine::applyPause() {
  // A full-screen ad holds the game for exactly as long as it covers it.
  setPaused(PauseReason::Ad, ads_ && ads_->overlayShowing());
  if (askedPause_ == heldPause_) return;
  bool was = paused();
  // Traces each reason that changed. With asked 0101 and held 0001, only the third bit gives a
  // "pause" line, and as the game was already paused the audio is left alone.
  for (unsigned i = 0; i < 4; ++i) {
    unsigned bit = 1u << i;
    bool asked = askedPause_ & bit, held = heldPause_ & bit;
    if (asked == held) continue;
    const char* reason = pauseReasonName(PauseReason(bit));
    if (asked) {
      pausedSince_[i] = runTime();
      Trace::emit("pause", {{"reason", reason}});
    } else {
      // How long it held, on the clock that ran meanwhile.
      Trace::emit("resume", {{"reason", reason}, {"seconds", Trace::num(runTime() - pausedSince_[i])}});
    }
  }
  heldPause_ = askedPause_;
  if (paused() != was) audio_->pauseAll(paused());
}

// The frame of a held game: only components that run while paused are updated. There are no
// starts, physics or scheduled calls, and time_ stands still while the unscaled and paused totals
// grow.
void Engine::pausedFrame(double dt) {
  deltaTime_ = 0;
  const std::vector<Component*>& updating = updaters_.items;
  size_t n = updating.size();
  for (size_t i = 0; i < n && i < updating.size(); ++i) {
    Component* c = updating[i];
    if (c && c->started_ && c->runsWhilePaused() && c->activeAndEnabled()) invokeHook([c] { c->update(); });
  }
  // What the player chose on the pause panel (the way home) still happens.
  flushDestroys();
  audio_->update();
  if (pendingScene_ >= 0) applySceneLoad(pendingScene_);
  compact();
  pausedTotal_ += dt;
  unscaledTime_ += dt;
  ++frame_;
}

// --- frames ------------------------------------------------------------------------

void Engine::frame(double dt) {
  // Settled first, so a component does not start in a frame that is already held.
  applyPause();
  deltaTime_ = paused() ? 0.f : float(dt * timeScale);
  if (!paused()) runStarts();

  // Moved out before running, so input queued by a handler waits for the next frame instead of
  // growing the list being walked.
  auto input = std::move(inputQueue_);
  inputQueue_.clear();
  for (auto& fn : input) fn();

  // A tap may have opened an ad or closed the pause panel.
  applyPause();
  if (paused()) return pausedFrame(dt);
  deltaTime_ = float(dt * timeScale);

  physicsAccum_ += double(deltaTime_);
  // Physics moves in whole fixed steps and the rest is carried over: a frame worth 2.5 steps runs
  // two and leaves half a step. The 1e-9 keeps rounding from putting off a step that is due.
  while (physicsAccum_ >= kFixedStep - 1e-9) {
    physicsAccum_ -= kFixedStep;
    const std::vector<Component*>& fixed = fixedUpdaters_.items;
    size_t n = fixed.size();
    for (size_t i = 0; i < n && i < fixed.size(); ++i) {
      Component* c = fixed[i];
      if (c && c->started_ && c->activeAndEnabled()) invokeHook([c] { c->fixedUpdate(); });
    }
    physics_->step(kFixedStep);
  }

  const std::vector<Component*>& updating = updaters_.items;
  size_t n = updating.size();
  // Bounded by the count at the start, so components added by an update wait for the next frame.
  // Entries are null where one was dropped on the way.
  for (size_t i = 0; i < n && i < updating.size(); ++i) {
    Component* c = updating[i];
    if (c && c->started_ && c->activeAndEnabled()) invokeHook([c] { c->update(); });
  }

  scheduler_.runDue(time_, frame_);
  // Nothing walks the component lists from here on, so objects can be freed, the scene replaced
  // and, last, the lists compacted.
  flushDestroys();
  audio_->update();
  if (pendingScene_ >= 0) applySceneLoad(pendingScene_);
  compact();

  // Advanced last, so hooks in this frame, starts included, read the same time. time_ follows
  // timeScale, unscaledTime_ does not: at 0.5, a dt of 0.02 adds 0.01 and 0.02.
  time_ += deltaTime_;
  unscaledTime_ += dt;
  ++frame_;
}

}  // namespace pf
