#pragma once
// The running game: the current scene and its objects, game time, the frame
// order, and the platform services.
//
// One frame, in order: pending start hooks; input (taps); fixed 0.02 s physics
// steps; every-frame hooks in creation order; due delayed calls and
// sequences; deferred destroys; a requested scene load; drawing (by the app).
//
// While the game is paused a frame runs only the input, the every-frame hooks
// of components that run while paused, destroys and a requested scene load:
// game time, physics, delayed calls and sequences stand still and the audio
// is paused, while the run's clock (and with it the ads network's) goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Services.h"

namespace pf {

class PhysicsWorld;
class Content;
class AudioService;
class AdsNetwork;

// Why the game stands still; while any one holds, it is paused.
enum class PauseReason : unsigned {
  Hidden = 1,  // the window is minimised or hidden, the app in the background
  Focus = 2,   // the window lost the keyboard focus
  Ad = 4,      // a full-screen ad covers the game
  Panel = 8,   // the player opened the pause panel
};
const char* pauseReasonName(PauseReason why);

class Engine {
 public:
  Engine();
  ~Engine();
  static Engine& get();
  static bool exists();

  // --- services (owned; set by the app before the first scene)
  Prefs& prefs() { return *prefs_; }
  HapticService& haptics() { return *haptics_; }
  AppServices& app() { return *app_; }
  AudioService& audio() { return *audio_; }
  AdsNetwork* ads() { return ads_.get(); }
  void setPrefs(std::unique_ptr<Prefs> p) { prefs_ = std::move(p); }
  void setHaptics(std::unique_ptr<HapticService> h) { haptics_ = std::move(h); }
  void setApp(std::unique_ptr<AppServices> a) { app_ = std::move(a); }
  void setAudio(std::unique_ptr<AudioService> a);
  void setAds(std::unique_ptr<AdsNetwork> a);
  Content& content() { return *content_; }
  // Shares already loaded content (many runs in one process).
  void setContent(std::shared_ptr<Content> c);
  PhysicsWorld& physics() { return *physics_; }
  Scheduler& scheduler() { return scheduler_; }

  // --- time (scaled game seconds)
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  static constexpr float kFixedStep = 0.02f;
  float fixedDeltaTime() const { return kFixedStep; }
  float timeScale = 1.f;
  uint64_t frameCount() const { return frame_; }
  double unscaledTime() const { return unscaledTime_; }
  // Game time plus the seconds the game stood paused: the clock that runs on
  // through a pause (the ads network's, a scripted run's).
  double runTime() const { return time_ + pausedTotal_; }

  // --- pause
  // Asks for (or lifts) one reason to pause. The change takes hold at the
  // next phase boundary of a frame (its start, or the end of its input), so
  // the trace's "pause" and "resume" of one reason share their game time.
  void setPaused(PauseReason why, bool on);
  // Whether the game stands still (the reasons that have taken hold).
  bool paused() const { return heldPause_ != 0; }

  // --- scenes
  std::string pack = "heroes";  // the content pack scenes are loaded from
  // Loads the scene with that build index of the current pack at the end of
  // this frame. Returns false (and logs) when the pack has no such scene.
  bool loadScene(int buildIndex);
  // Loads at once (boot, tests). Throws ContentError on bad content.
  void loadSceneNow(int buildIndex);
  int sceneIndex() const { return sceneIndex_; }
  const std::string& sceneName() const { return sceneName_; }
  std::function<void(int)> onSceneLoaded;

  // --- packs the player switches between (each with its own stored preferences)
  void setPackStores(std::unique_ptr<PackStores> s) { packStores_ = std::move(s); }
  // Whether the game can move to `pack` now: switching is set up, the pack
  // has a home screen, and it is not the pack being played.
  bool canSwitchPack(const std::string& pack) const;
  // Moves the game to the home screen of `pack` at the end of this frame,
  // with that pack's own stored preferences; the store of the pack left is
  // kept for a switch back, and the choice remembered. False (and one error
  // line) when the pack or its store cannot be had; nothing changes then.
  bool switchPack(const std::string& pack);

  // --- objects
  // Lookups see only objects that are active in the hierarchy.
  GameObject* find(const std::string& name) const;
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  // By path from the scene root ("Canvas/LevelClearPopup"), active or not.
  GameObject* findPath(const std::string& path) const;
  template <class T>
  T* findObjectOfType() const {
    for (Component* c : components_.items)
      if (c && !c->removed_ && isA<T>(c) && c->owner_->activeInHierarchy() && !c->owner_->destroyPending())
        return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_.items)
      if (c && !c->removed_ && isA<T>(c) && c->owner_->activeInHierarchy() && !c->owner_->destroyPending())
        out.push_back(static_cast<T*>(c));
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // A new empty object (a root when `parent` is null); its components'
  // creation hooks run as they are added.
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  // A copy of a named prefab, placed at a world position.
  GameObject* instantiate(const std::string& prefab, Vec3 worldPos, float worldRot = 0,
                          GameObject* parent = nullptr);
  // Deferred to the end of the frame, or `delay` game seconds later.
  void destroy(GameObject* o, double delay = 0);
  void removeComponent(Component* c, double delay = 0);
  // Marks an object (a root) to survive scene loads.
  void keepAcrossLoads(GameObject* o);

  // --- frames
  void frame(double dt);
  // Runs the start hooks of everything created so far (boot, tests).
  void startPending();
  // Input handlers run in the input phase of the next frame.
  void queueInput(std::function<void()> fn);
  // Taps: by object (headless) or by point in screen pixels (window).
  // Returns whether a handler acted on it.
  bool tapObject(GameObject* o);
  std::function<GameObject*(float x, float y)> hitTest;  // set by the renderer
  // While true (an ad overlay shows), taps do not reach the scene.
  std::function<bool()> inputBlocked;
  // Wraps every call into game code (hooks, delayed calls), so batched trace
  // state is flushed after it.
  template <class F>
  void invokeHook(F&& fn) {
    fn();
    for (auto& h : afterHook) h();
  }
  std::vector<std::function<void()>> afterHook;

  // --- internal, used by Object.cpp and Content.cpp
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  void adoptRoot(std::unique_ptr<GameObject> o);
  std::unique_ptr<GameObject> releaseRoot(GameObject* o);
  void runCreate(GameObject* o);  // creation hooks of a freshly built subtree
  bool loading() const { return loading_; }
  // True while the frame's deferred destroys run: an object going then was
  // destroyed by the game, not swept away with its scene.
  bool destroyingInPlay() const { return destroying_; }

 private:
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<HapticService> haptics_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<AudioService> audio_;
  std::unique_ptr<AdsNetwork> ads_;
  std::shared_ptr<Content> content_;
  std::unique_ptr<PhysicsWorld> physics_;
  Scheduler scheduler_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  // Components in creation order, null where gone; squeezed at the end of a
  // frame once half are gone.
  struct ComponentList {
    std::vector<Component*> items;
    size_t holes = 0;
    void add(Component* c, size_t Component::*slot);
    void drop(Component* c, size_t Component::*slot);
    void squeeze(size_t Component::*slot);
  };
  ComponentList components_;
  // The ones with an every-frame or a physics-step hook, and the ones not
  // started yet, in the same order.
  ComponentList updaters_, fixedUpdaters_, unstarted_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> removeQueue_;
  std::vector<std::function<void()>> inputQueue_;
  double time_ = 0, unscaledTime_ = 0;
  float deltaTime_ = 0;
  double physicsAccum_ = 0;
  uint64_t frame_ = 0;
  int sceneIndex_ = -1;
  std::string sceneName_;
  int pendingScene_ = -1;
  bool loading_ = false;
  bool destroying_ = false;
  unsigned askedPause_ = 0, heldPause_ = 0;
  double pausedTotal_ = 0;
  double pausedSince_[4] = {0, 0, 0, 0};  // run time each held reason began

  void runStarts();
  // Brings the held pause reasons up to the asked ones (and the ad overlay).
  void applyPause();
  void pausedFrame(double dt);
  // Whether a tap on `o` may act while the game is paused.
  bool reachableWhilePaused(const GameObject* o) const;
  void flushDestroys();
  void destroyNow(GameObject* o);
  void applySceneLoad(int index);
  std::unique_ptr<PackStores> packStores_;
  std::unique_ptr<Prefs> switchPrefs_;  // the store of the pack a switch goes to
  std::string switchPack_;
  void applyPackSwitch();
  void compact();
};

// Shorthands for game code.
inline Engine& engine() { return Engine::get(); }
inline GameObject* find(const std::string& name) { return Engine::get().find(name); }

}  // namespace pf
