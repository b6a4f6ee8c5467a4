/*
 * Handles what a lava particle does on contact: the first meeting with water frees all lava and
 * water from each other, and `burn` checks whoever was touched against the level's `Burns` row.
 * The skeletons to blacken are looked up once in `onStart`. The guards against burning twice live
 * in `GameManager`, so they hold across all the particles of a pile and not just for one.
 */
#include "game/mechanics/NewLava.h"

#include "engine/Engine.h"
#include "engine/Traced.h"
#include "game/feedback/Feedback.h"
#include "game/flow/GameManager.h"
#include "game/mechanics/Contacts.h"

namespace pf {

namespace {

SkeletonAnimation* animNamed(const char* name) {
  GameObject* o = engine().find(name);
  return o ? o->getComponent<SkeletonAnimation>() : nullptr;
}

// A null animation is skipped, because a level need not contain every character looked up in
// `onStart`.
void blacken(SkeletonAnimation* a, const std::string& clip, bool lp, float tm) {
  if (!a) return;
  a->setSkin("black");
  a->setLoop(lp);
  a->setAnimationName(clip);
  a->setTimeScale(tm);
}

}  // namespace

void NewLava::onStart() {
  LavaParticle::onStart();
  sAnim = Ref<SkeletonAnimation>(animNamed("Rumo"));
  SAnim2 = Ref<SkeletonAnimation>(animNamed("Lanko"));
  SAnimVillan = Ref<SkeletonAnimation>(animNamed("Villan"));
  SanimDog = Ref<SkeletonAnimation>(animNamed("Dog"));
  // Looked up by object name, whereas `burn` matches by tag: this one is named "Crocodile" but
  // tagged "Croco".
  SAnimCroco = Ref<SkeletonAnimation>(animNamed("Crocodile"));
}

void NewLava::onContactBegin(const Contact& c) {
  if (firstMeetWithWater(c)) IgnorWater();
  burn(c);
}

void NewLava::onContactStay(const Contact& c) {
  // Contact that lasts passes the change on: when `spreads` allows it, the lava touched registers
  // itself too.
  if (!spreads(*this, c)) return;
  if (auto* other = c.otherObject->getComponent<NewLava>()) other->SelfRegister();
}

void NewLava::IgnorWater() {
  passThroughAll(engine().findAllWithTag("Lava"), engine().findAllWithTag("Water"));
}

void NewLava::burn(const Contact& c) {
  LevelRules* level = LevelRules::current();
  std::span<const Burns> burns = level ? level->rows<Burns>() : std::span<const Burns>();
  if (burns.empty()) return;
  // Only the first row counts, so a level puts everything its lava burns into a single `Burns`.
  const Burns* b = &burns.front();
  const std::string& tag = c.otherTag();
  GameObject* who = c.otherObject;

  // The guard is set on the first burn, so the dozens of particles that touch the hero afterwards
  // do not restart the death clip or add hit markers.
  if (tag == "Rumo" && b->rumoDie && !GameManager::looponce) {
    GameManager::looponce = true;
    GameManager::isLevelFailed = true;
    if (!GameManager::isbibss) {
      GameManager::isbibss = true;
      sound(&SoundManager::OnMan);
    }
    *b->rumoDie = true;
    passThroughChildren(who, "LavaParent");
    BehaveRumo("Death", false, 1.5f);
    showHitMarker(who);
  } else if (tag == "Lanko" && b->lankoDie && !GameManager::LoopOnce1) {
    GameManager::LoopOnce1 = true;
    GameManager::isLevelFailed = true;
    // The cry flag is separate from the death guard: if something else has already set it, the
    // hero still burns but makes no sound. A null flag means no cry at all.
    if (b->lankoCry && !*b->lankoCry) {
      *b->lankoCry = true;
      sound(&SoundManager::OnMan);
    }
    *b->lankoDie = true;
    passThroughChildren(who, "LavaParent");
    BehaveLanko("Death", false, 1.5f);
    showHitMarker(who);
  } else if (b->threat.tag && tag == b->threat.tag && !GameManager::looponce3) {
    // A burned threat dies without failing the level.
    GameManager::looponce3 = true;
    if (b->threat.cry) sound(b->threat.cry);
    passThroughChildren(who, "LavaParent");
    (this->*b->threat.behave)("Death", false, b->threat.timeScale);
    showHitMarker(who);
    // Collider and body go at 0.3 s and the object at 1.0 s, which leaves the death clip time to
    // show. A "Dog" plays it at 1.2 speed and loses its body; a "Villan" keeps his until he is
    // removed.
    dropColliders(who, 0.3);
    if (b->threat.dropBody) dropBody(who, 0.3);
    engine().destroy(who, 1.0);
  }
}

void NewLava::BehaveRumo(const std::string& Name, bool lp, float tm) { blacken(sAnim.get(), Name, lp, tm); }
void NewLava::BehaveLanko(const std::string& Name, bool lp, float tm) { blacken(SAnim2.get(), Name, lp, tm); }
void NewLava::BehaveVillan(const std::string& Name, bool lp, float tm) { blacken(SAnimVillan.get(), Name, lp, tm); }
void NewLava::BehaveDog(const std::string& Name, bool lp, float tm) { blacken(SanimDog.get(), Name, lp, tm); }
void NewLava::BehaveSAnimCroco(const std::string& Name, bool lp, float tm) { blacken(SAnimCroco.get(), Name, lp, tm); }

PF_COMPONENT(NewLava);

}  // namespace pf
